#pragma once
// What the controller link knows of each controller model and communication method, as tables: which
// of a command row's texts (Modbus or ASCII) fits a chamber's port, which form of the compiled profile
// rows a download sends, and how the profile option lists and the profile commands are shaped.
// What the tables know per model is in the model's row (core/ControllerModels.h); these functions
// answer the link's questions from it.
#include <QString>

#include "core/ControllerModels.h"

enum class CmdTextKind { None, Modbus, Ascii };

// The read text a poll entry takes.
CmdTextKind PollTextKind(int controllerId, int commMethodId);
// The write (and read-back) text a queued write takes.
CmdTextKind WriteTextKind(int controllerId, int commMethodId);
// The column pair a register model's download reads (P_MODSTRING or P_ASCSTRING); None for models
// whose download does not read tblZModBusAddressList, and for ports without a command source.
CmdTextKind DownloadTextKind(int controllerId, int commMethodId);
// True for the models whose download reads tblZModBusAddressList.
bool IsRegisterModel(int controllerId);

// A profile option list given as "<Modbus form>|<ASCII form>": which alternative a port takes.
// 0 = first, 1 = second, -1 = none. Only the P1460 and WF4 have such lists.
int OptionAlternative(int controllerId, int commMethodId);

// How a prefix or suffix entry of the profile options goes to the controller.
enum class ListCmdForm {
    None, // no download on this model
    StationWrite, // station ":" entry ":1:WRITE"
    Tavrel5, // station ":" trimmed entry ":1:901" (with the QY5 rewrites)
    Tail, // station entry: the entry is a whole command tail beginning with ":"
};
ListCmdForm ProfileListForm(int controllerId);

// How a compiled step row goes to the controller, and the texts of the step phase.
struct StepForm {
    InterfaceId model;
    const char *table; // the profile input table read for the download
    bool stpCommand; // "= STP " + field list (QY3, QY5, W942), else a tail
    const char *stpTag; // the tag after the "= STP" command: "WRITE", or "901" on the QY5
    bool sendsAscColumn; // the QY5 sends its P_ASCSTRING, trimmed
    const char *endText; // ProfileMsg when the last row was sent and no suffix follows
    const char *endTextSuffix; // ... when a suffix follows
    const char *noRowText; // ProfileMsg when the step phase finds no unsent row
};
// nullptr for models without a download (General, T4800 and unknown ids).
const StepForm *ProfileStepForm(int controllerId);

// Settling pauses after some commands, in milliseconds (0: none). These controllers need time to act
// on the command before the next one reaches them; the pause yields to the event loop so that other
// chambers and timers carry on meanwhile.
int SettleAfterWriteMs(int controllerId, int commMethodId); // a queued write entry
int SettleAfterSpecialReadMs(int controllerId, int commMethodId); // a start-test command
int SettleAfterProfileListMs(int controllerId, int commMethodId); // a prefix or suffix command
// A settling pause of that length, yielding to the event loop (nothing for 0 or less).
void PSettle(int ms);

// A profile name goes into controller commands inside double quotes and the command's own framing:
// a name holding ":", ";", a double quote or a control character cannot be sent.
bool FProfileNameUsable(const QString &name);
QString BadProfileNameMsg();
