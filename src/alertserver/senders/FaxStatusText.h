#pragma once
// The fax sender's texts made from the fax layer's records: the log line of each progress event and
// the name of a device found by the search.
#include <QString>
#include <QStringList>

struct FaxDevice;
struct FaxStatus;

// A number in decimal, preceded by one blank when it is 0 or more and by "-" when negative.
QString SignedNumberText(qint64 value);

// The log line of a status record by its kind: "Fax Status: ...", "Negotiated Parameters: ...",
// "Page  1 of  2", "StartTime: ...", "End Time: ...", "All Done: ...", "FileName: ..."; "" for kind 8
// (whose cancel the caller performs) and for unknown kinds.
QString FaxStatusLine(const FaxStatus &status);

// "Class 1 2 2.0 Modem on Port  3." for a device offering all three classes on port 3.
QString FDeviceText(const FaxDevice &device);

// The lines that close a fax in the fax log, from "Completed Fax" to the result (the status line of
// the record first).
QStringList FaxCompletionLines(const FaxStatus &status);
