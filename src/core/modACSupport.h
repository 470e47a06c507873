#pragma once
// Start-up services and program-wide housekeeping. The program entry calls PCheckPrevInstance,
// FInitAppPaths and FInitDBObjects in that order before any window exists; each of them ends the
// program itself, after a numbered "...PROGRAM TERMINATING..." message, when it fails.
#include <QString>
#include <QStringList>

#include <functional>

// Refuses a second running instance for the same program folder (error 1000). The instance lock is
// held until the process ends. Returns false when the program was ended.
bool PCheckPrevInstance();
// Gives up the instance lock; every end of the program does this.
void PReleaseInstance();

// Sets the program's paths (GS_str... values) from the program folder and checks that the three
// database files exist, in the order configuration (1001), support (1009), data log (1002). Returns
// false when the program was ended.
bool FInitAppPaths();

// Creates the configuration, data-log and support database objects, loads the options of appId and
// clears the chambers' Loaded marks; copies the three connections. Returns false when the program was
// ended.
bool FInitDBObjects(qint32 appId);

// Releases the database objects and forgets their connections; harmless when nothing was created.
void PReleaseDBObjects();

// The text for the configuration operation in progress (chamber operation first, then port), or an
// empty text when none runs.
QString FGetOpInProgressMsg();

// The fatal start-up exit: a critical message box titled "<program> Critical Error!!" whose text is the
// lines followed by "...PROGRAM TERMINATING...", joined by CR LF; the same text as one error-log
// record; the database objects released; the process ended with a non-zero exit code.
void PFatalExit(const QStringList &lines);
// How the fatal message reaches the operator: the window library registers its message box at start.
// Until one is registered the title and text go to standard error.
using FatalNotice = std::function<void(const QString &title, const QString &text)>;
void PSetFatalNotice(FatalNotice notice);
QString FCriticalTitle();

// Ends the process at once with exitCode: no window is closed and no further handler runs. Files still
// being written under a temporary name (platform/UnfinishedFiles.h) are removed first. Tests install a
// hook in place of the end, which runs after that removal; the hook returns and the caller then
// returns too.
void PEndProgram(int exitCode);
void PSetProgramEndHook(std::function<void(int exitCode)> hook);

// The check of a database object's error-info text ("number,description,procedure,module"): an empty
// list when the object started, else the message lines of its fatal exit (without the closing
// "...PROGRAM TERMINATING..."). longFirst heads the message when the text has four parts; shortFirst
// and shortItem make the short form used when the parts cannot be told apart.
QStringList FCheckDBObjectInfo(
    const QString &errorInfo, const QString &longFirst, const QString &shortFirst, const QString &shortItem);
