#pragma once
// A source of log columns beyond the chamber's own: the multi-sensor box logs its sensors with every
// row of the chamber and offers them to the export. The chamber window hands its sources to the log
// row builder and to the export, in a fixed order.
#include <QString>

class LogColumnSource
{
public:
    virtual ~LogColumnSource() = default;
    // Appends this source's values and their column names to a row, both ","-separated, the caller's
    // texts ending with "," (nothing is inserted before the first). False when the source's own counts
    // of values and names differ.
    virtual bool AppendLogData(QString &values, QString &names) = 0;
    // Appends the source's export columns to the select list and their titles to the title line, each
    // preceded by ","; nothing when it has none to export. False when the two counts differ.
    virtual bool AppendExportColumns(QString &columns, QString &titles) = 0;
};
