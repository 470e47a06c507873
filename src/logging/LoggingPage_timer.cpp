// The logging timer: once a second it stamps the log record and, when the interval is due, builds and
// stores one row of the chamber's values.
#include <QLabel>
#include <QPushButton>

#include "core/AppGlobals.h"
#include "core/DbFailure.h"
#include "core/clsDBMain.h"
#include "logging/ChamberLinkView.h"
#include "logging/ChamberPageHost.h"
#include "logging/DisplayUUT.h"
#include "logging/LogRecord.h"
#include "logging/LogUUTCTL.h"
#include "logging/LoggingPage.h"
#include "platform/TextRules.h"

namespace
{
const QString kSource = QStringLiteral("Timer Logging Function");
} // namespace

void LoggingPage::OnLogDataTimer()
{
    m_logData.setLogTime(m_cntrlr.CurrentTime());
    if (!m_cntrlr.LogEnable()) {
        m_tmrLogData.stop();
        enableButtons(0, 6, true);
        m_cntrlr.setLogTimerStopped(true);
        return;
    }
    if (!m_logData.FLogInterValCheck())
        return;
    // The file is checked before the row is numbered: a row in a data log made anew is its first.
    m_logData.FCheckLogFile();
    PTellLogFileChange();
    // No data log can be written at its path, and this window has said why: a row would only fail,
    // and its "Log Table not Open" at every interval would push that reason out of the message panel.
    if (m_logData.FLogFileLost())
        return;
    const qint32 limit = GO_objDBMain ? GO_objDBMain->GL_MAXLOGRECORDS() : 65535;
    // The limit holds for the chamber's whole stored log: the count started from the store's.
    if (Val(m_lblLogInfo[1]->text()) + 1 > limit) {
        m_host.ShowStatusMsg(QStringLiteral("Reached Limit of %1, Logging Stopped").arg(limit), false);
        OnLogButtonClick(0);
        return;
    }
    const qint32 logId = count() + 1;
    setCount(logId);
    m_logData.setLogID(logId);
    m_logData.setCntrlrTempMode(m_cntrlr.TempModeCelsius());

    LogRecordInput in;
    in.interfaceId = m_cntrlr.InterfaceID();
    in.codes = m_logFieldCodes.value_or(LogFieldCodeList {});
    in.dataText = [this](qint32 code) { return m_host.DataText(code); };
    for (qint16 n = 1; n <= 8; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        in.uutInstalled[i] = m_uutSelection && m_uutSelection->UUT_DEV_INSTALLED(n);
        in.uutSensors[i] = m_uutDisplays[i] ? m_uutDisplays[i]->SensorCSVString() : QString();
    }
    in.extraSources = m_sources;
    QString values, names;
    if (!m_logFieldCodes || !FBuildLogRecord(in, values, names)) {
        m_host.LogChamberMsg(ChamberPageHost::kApplicationError, kSource,
            QStringLiteral("Bad Log Data Retrieval"), ChamberPageHost::kApplicationError);
        setCount(count() - 1);
        return;
    }
    m_logData.setLogDataStr(values);
    m_logData.setLogFieldStr(names);
    // The row is counted only once it is stored; the next due row then reuses the LogID. The failure
    // keeps the store's number and is told by what happened (a full disk as a full disk).
    QString failure;
    const qint32 err = m_logData.FUpdateLog(&failure);
    if (err != 0) {
        m_host.LogChamberMsg(err, kSource, failure, ChamberPageHost::kApplicationError);
        setCount(count() - 1);
    }
    PTellLogFileChange();
}

// The store found its file no longer the data log at its path and writes the data log there now: the
// operator learns it here, and the rows counted before, which went with that file, no longer count.
void LoggingPage::PTellLogFileChange()
{
    if (m_logData.FLogFileChanges() == m_logFileChanges)
        return;
    m_logFileChanges = m_logData.FLogFileChanges();
    const DbFailure notice = m_logData.FLogFileNotice();
    m_host.LogChamberMsg(notice.number, kSource, notice.text, ChamberPageHost::kApplicationError);
    setCount(m_logData.FGetCountByChamberID());
}

// The store's file changed while another window wrote: a logging window tells its operator now rather
// than at its next row, and a window that does not log shows what the file at the path holds for it.
void LoggingPage::onLogFileChanged()
{
    if (m_cntrlr.LogEnable()) {
        PTellLogFileChange();
        return;
    }
    m_logFileChanges = m_logData.FLogFileChanges();
    setCount(m_logData.FGetCountByChamberID());
}
