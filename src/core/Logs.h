#pragma once
#include <QString>

// The plain-text error and session logs beside the program. Each record opens, appends and closes its
// file; a failed write is dropped silently so that logging never disturbs its caller.

// Appends "CR LF, stamp CR LF, text CR LF" to the error log (GS_strErrLogFile).
void PLogError(const QString &text);

// Appends a session record when bit 1 of the debug mask is set; otherwise does nothing.
void PLogSession(const QString &procedure, const QString &category, const QString &message,
                 long chamberId = -1);

// Appends an error-log shaped record to any file.
void PLogToFile(const QString &text, const QString &path);
