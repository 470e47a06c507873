#pragma once
// The box's columns as a source of the chamber's log rows and exports: all 170 values with every row,
// the exported units' sensors with an export.
#include "logging/LogColumnSource.h"
#include "quarlex/QuarlexControl.h"

class QuarlexLogColumns : public LogColumnSource
{
public:
    explicit QuarlexLogColumns(QuarlexControl &control)
        : m_control(control)
    {
    }
    bool AppendLogData(QString &values, QString &names) override
    {
        int size = 0;
        return m_control.Quarlex_FCSVLogData(values, names, size);
    }
    bool AppendExportColumns(QString &columns, QString &titles) override
    {
        int size = 0;
        return m_control.Quarlex_FCSVLogExport(columns, titles, size);
    }

private:
    QuarlexControl &m_control;
};
