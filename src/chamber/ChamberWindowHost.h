#pragma once
// The chamber window as the code around it sees it: the one seam through which the status decoders,
// the command builders, the key pad, logging, the alarm monitor and the sensor box read and write a
// chamber window, without a widget in sight.
//
// How the parts attach:
// - The window model (ChamberWindowModel) implements this interface and owns the state: the controls
//   (ControlStore: every control by system name and index, list views, the run grid, status-bar
//   panels, tool buttons), the point store over them (PointStore: lblData / lblDispData / lblcaption /
//   cmdChange by data code), the window's own members (ChamberWindowState) and the controller link
//   (clsChamberCntrl). The Qt window frmChamber only renders that state and forwards clicks.
// - Decoders (src/decoders) register a StatusDecoders maker in ChamberServiceRegistry(); the reply
//   intake routes every value of a reply, by data code, to Decode. A decoder writes points through
//   Points(), other controls through Controls(), link properties through Cntrlr(), and reports through
//   PLogChamberMsg, PSetStatusPanel and PShowStatusMsg; it gives buttons back with PEnableCmdButton and
//   follows a run with PSelectRunProfileStep, FResetRunControl and PSetRunControlState. A control the
//   panel lacks raises RuntimeError 340 (platform/RuntimeErrors.h), which the decoder's own error path
//   catches (FCaughtRuntimeError gives number and text for its category 5002 message).
// - Command builders (src/chamber/builders/<model>) are tables the window's dispatcher applies; the
//   key-pad commit reads State() (m_intKeyPadMode, m_strKeyPadCmdIndex) and the key-pad readout
//   control "lblReadout", and queues writes through Cntrlr().WriteInit.
// - Logging, the trend chart, the alarm monitor, the Quarlex box, the unit-under-test controls, the
//   profile editor and the alert hand-off are ChamberServices (chamber/ChamberServices.h): each
//   library registers a maker and receives this host to work on.
// - Panels: one table per model in src/chamber/panels (PanelTable.h); adding a point is one row.
#include <QString>

class clsChamberCntrl;
class ControlStore;
class PointStore;
struct ChamberWindowState;
struct ChamberServices;

class ChamberWindowHost
{
public:
    virtual ~ChamberWindowHost() = default;

    // ----- state -----
    virtual clsChamberCntrl &Cntrlr() = 0;
    virtual ControlStore &Controls() = 0;
    virtual PointStore &Points() = 0;
    virtual ChamberWindowState &State() = 0;
    virtual ChamberServices &Services() = 0;

    // ----- reports -----
    // The chamber message logger: stores the message with its alert text in the error log, lists it
    // (category 5007 only stored) and shows it on the message line. Codes below 0 are listed as eight
    // hexadecimal digits.
    virtual void PLogChamberMsg(
        qint32 lngErrCode, const QString &strSource, const QString &sMessage, qint32 lngErrCat)
        = 0;
    // Kind 1 "Status", 2 "Chamber", 3 "Program" panel of stsChamber(intPanel), mirrored into the link's
    // texts; only while the link is connected.
    virtual void PSetStatusPanel(int intKind, int intPanel, const QString &strText) = 0;
    // The message line: newest below the previous one (two lines at most); blnHold keeps it ten ticks
    // longer; an empty text clears the line.
    virtual void PShowStatusMsg(const QString &strMessage, bool blnHold) = 0;
    // True puts the key pad in place of the model's panel (the caller has set the key-pad request in
    // State() and the labels lblDataTitle and lblDataValue); false puts the panel back.
    virtual void PShowKeyPad(bool blnShow) = 0;

    // ----- buttons and run control -----
    // Gives a command button back once its point was read again: enabled only while connected and
    // when the option EnableChanges is on. A missing button is ignored.
    virtual void PEnableCmdButton(int intIndex) = 0;
    // Puts the run-control view into its state without a run; true when the model has run control.
    virtual bool FResetRunControl() = 0;
    // The run-control buttons for a run state (Watlow F4 2 running, 3 holding).
    virtual void PSetRunControlState(int intRunState) = 0;
    // Selects the run-profile row of a step and shows its detail (a step that changed only).
    virtual void PSelectRunProfileStep(const QString &strStep) = 0;
};
