#include "core/clsCLogData.h"

#include "core/AppGlobals.h"
#include "core/clsDBSupport.h"
#include "core/texts/SysErrorTexts.h"

namespace
{
// FUpdateLog's answer when the log table cannot be reached.
constexpr qint32 kLogTableNotOpen = 15000;
} // namespace

clsCLogData::clsCLogData(QObject *parent)
    : QObject(parent)
{
    // After the write that found the change has run to its end.
    connect(&DataLogFileEvents::Instance(), &DataLogFileEvents::LogFileChanged, this,
        &clsCLogData::EvLogFileChanged, Qt::QueuedConnection);
}

bool clsCLogData::FLogInterValCheck()
{
    if (m_ticks + 1 < m_interval) {
        ++m_ticks;
        return false;
    }
    m_ticks = 0;
    return true;
}

bool clsCLogData::ExpCLrBusy() const
{
    return GO_objDBSupport && GO_objDBSupport->ExpClrBusyFlag();
}

void clsCLogData::setExpCLrBusy(bool blnBusy)
{
    if (GO_objDBSupport)
        GO_objDBSupport->setExpClrBusyFlag(blnBusy);
}

qint32 clsCLogData::FUpdateLog(QString *failureText)
{
    if (GO_objDBSupport)
        return GO_objDBSupport->FUpdateLog(*this, failureText);
    if (failureText)
        *failureText = FGetSysErrorMsg(kLogTableNotOpen);
    return kLogTableNotOpen;
}

void clsCLogData::FQueueLog(std::function<void(qint32)> written)
{
    if (GO_objDBSupport)
        GO_objDBSupport->FQueueLog(*this, this, std::move(written));
    else if (written)
        written(kLogTableNotOpen);
}

bool clsCLogData::FClrLogEntry(DbFailure *failure)
{
    return GO_objDBSupport && GO_objDBSupport->FClrLogEntry(*this, failure);
}

bool clsCLogData::FGetExportData(const QString &strLogQuery, const QString &strFileName, DbFailure *failure)
{
    if (!m_exportEnable || !GO_objDBSupport)
        return false;
    return GO_objDBSupport->FGetExportData(*this, strLogQuery, strFileName, failure);
}

qint32 clsCLogData::FGetCountByChamberID()
{
    return GO_objDBSupport ? GO_objDBSupport->FGetCountByChamberID(*this) : 0;
}

bool clsCLogData::FCheckLogFile()
{
    return GO_objDBSupport && GO_objDBSupport->FCheckLogFile();
}

int clsCLogData::FLogFileChanges() const
{
    return GO_objDBSupport ? GO_objDBSupport->LogFileChanges() : 0;
}

DbFailure clsCLogData::FLogFileNotice() const
{
    return GO_objDBSupport ? GO_objDBSupport->LogFileNotice() : DbFailure();
}

bool clsCLogData::FLogFileLost() const
{
    return GO_objDBSupport && GO_objDBSupport->LogFileLost();
}

void clsCLogData::FNewRecCount(qint32 lngNewRecCount)
{
    if (ExpCLrBusy())
        emit EvUpdateRecCount(lngNewRecCount);
}
