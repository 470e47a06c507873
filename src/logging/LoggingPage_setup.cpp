// The logging page's set-up: the stored set-up, the button handler, logging on and off, the clear
// of the chamber's log and the interval.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/AppGlobals.h"
#include "core/DbFailure.h"
#include "core/clsDBMain.h"
#include "logging/ChamberLinkView.h"
#include "logging/ChamberPageHost.h"
#include "logging/ExportClearBusy.h"
#include "logging/LogSetupString.h"
#include "logging/LoggingPage.h"
#include "platform/TextRules.h"

namespace
{

constexpr qint32 kDefaultMaxLogRecords = 65535;
const QString kClearSource = QStringLiteral("Clear Log Function");
const QString kLogSetupSource = QStringLiteral("Log Setup Save");

qint32 maxLogRecords()
{
    return GO_objDBMain ? GO_objDBMain->GL_MAXLOGRECORDS() : kDefaultMaxLogRecords;
}

} // namespace

qint32 LoggingPage::count() const
{
    return static_cast<qint32>(Val(m_lblLogInfo[1]->text()));
}

void LoggingPage::setCount(qint32 n)
{
    m_lblLogInfo[1]->setText(QString::number(n));
}

std::array<int, 8> LoggingPage::boxValues() const
{
    std::array<int, 8> v {};
    for (size_t i = 0; i < 8; ++i)
        v[i] = m_chkField[i]->isChecked() ? 1 : 0;
    return v;
}

bool LoggingPage::anyBoxChecked() const
{
    for (const QCheckBox *c : m_chkField)
        if (c->isChecked())
            return true;
    return false;
}

void LoggingPage::PLoadLogSetup()
{
    m_cntrlr.setLogSetupFlag(false);
    m_logData.setActiveChamberID(m_cntrlr.ChamberID());
    const LogSetupFields f = FParseLogSetup(m_cntrlr.LogSetup());
    m_cntrlr.setLogEnable(false);
    m_host.SetLogSetPanel(QString());
    m_lblLogInfo[0]->setText(QStringLiteral("Logging Disabled"));
    m_lblLogInfo[1]->setText(FormatNumber(m_logData.FGetCountByChamberID(), QStringLiteral("#####0")));
    m_lblLogInfo[2]->setText(f.intervalText);
    m_logData.setLog_IntervalSet(0);
    for (size_t i = 0; i < 8; ++i)
        m_chkField[i]->setChecked(f.boxes[i] != 0);
    m_logFieldCodes = FLogFieldCodes(m_cntrlr.InterfaceID());
    m_cntrlr.setLogSetupFlag(true);
}

void LoggingPage::PSaveLogSetup()
{
    const DbFailure failure = m_cntrlr.SaveLogSetup(
        FFormatLogSetup(m_lblLogInfo[2]->text(), boxValues(), m_lblLogInfo[1]->text()));
    // The page goes on with the set-up it shows; the operator learns that the next start will not
    // bring it back.
    if (failure.number != 0)
        m_host.LogChamberMsg(failure.number, kLogSetupSource,
            QStringLiteral("Log setup in use but not saved: ") + failure.text,
            ChamberPageHost::kApplicationError);
}

void LoggingPage::onFieldToggled()
{
    // The box keeps its state either way; the next save stores it.
    if (m_cntrlr.LogSetupFlag() && m_cntrlr.ConStatus()) {
        PSaveLogSetup();
        m_host.FocusTabControl();
    }
}

void LoggingPage::OnLogButtonClick(int index)
{
    if (!m_cntrlr.ConStatus()) {
        m_host.ShowStatusMsg(
            QStringLiteral("Chamber must be communicating to log data, connect to a chamber first."), false);
        m_host.FocusTabControl();
        return;
    }
    if (!m_cntrlr.ScaleSet()) {
        m_host.ShowStatusMsg(
            QStringLiteral("Please set the unit of measurement code for this controller, then try again."),
            false);
        return;
    }
    QPointer<LoggingPage> self(this);
    PLogAction(index);
    // An export or a clear lets other events run: the window may be gone by now.
    if (self && index != 2 && m_host.WindowEnabled())
        m_host.FocusTabControl();
}

void LoggingPage::PLogAction(int index)
{
    switch (index) {
    case 0:
        actionLogging();
        break;
    case 1:
        actionClear();
        break;
    case 2:
        actionExportOpen();
        break;
    case 3:
        actionClearSelections();
        break;
    case 4:
        actionExport();
        break;
    case 5:
        actionCancelExport();
        break;
    case 6:
        m_host.ShowIntervalKeyPad(m_lblLogInfo[2]->text());
        break;
    case 7:
        actionChangeFolder();
        break;
    case 8:
        actionFolderOk();
        break;
    case 9:
        actionFolderCancel();
        break;
    default:
        break;
    }
}

void LoggingPage::actionLogging()
{
    if (cmdlog(0)->text() == QLatin1String("Enable Logging")) {
        const qint32 limit = maxLogRecords();
        if (Val(m_lblLogInfo[1]->text()) + 1 > limit) {
            m_host.ShowStatusMsg(QStringLiteral("Reached Limit of %1, Logging Stopped").arg(limit), false);
            return;
        }
        if (!anyBoxChecked()) {
            m_host.ShowStatusMsg(
                QStringLiteral("At least one item must be chosen to enable logging..."), false);
            return;
        }
        // A general controller has no panel values: there would be nothing to put in a row.
        if (!m_logFieldCodes) {
            m_host.ShowStatusMsg(
                QStringLiteral("Logging is not available for this controller: it has no values to log."),
                false);
            return;
        }
        cmdlog(0)->setText(QStringLiteral("Disable Logging"));
        m_lblLogInfo[0]->setText(QStringLiteral("Logging Enabled"));
        m_cntrlr.setLogEnable(true);
        enableButtons(0, 6, false);
        m_fraDataLog->setEnabled(false);
        setCount(m_logData.FGetCountByChamberID());
        // A data log replaced while this window did not log is no news to it; that none can be written
        // at its path now is, at its first row.
        m_logFileChanges = m_logData.FLogFileChanges() - (m_logData.FLogFileLost() ? 1 : 0);
        m_logData.setLog_IntervalSet(FLogIntervalTicks(m_lblLogInfo[2]->text()));
        PSaveLogSetup();
        m_tmrLogData.start();
        m_cntrlr.setLogTimerStopped(false);
        m_host.SetLogSetPanel(QStringLiteral("Logging Enabled"));
        cmdlog(0)->setEnabled(true);
        return;
    }
    m_tmrLogData.stop();
    cmdlog(0)->setText(QStringLiteral("Enable Logging"));
    m_lblLogInfo[0]->setText(QStringLiteral("Logging Disabled"));
    m_cntrlr.setLogEnable(false);
    enableButtons(0, 6, false);
    // The tick that finds logging off enables the buttons again and marks the timer stopped.
    OnLogDataTimer();
    m_fraDataLog->setEnabled(true);
    m_logData.setLog_IntervalSet(0);
    setCount(m_logData.FGetCountByChamberID());
    PSaveLogSetup();
    m_host.SetLogSetPanel(QString());
}

void LoggingPage::actionClear()
{
    if (!ExportClearBusy::Take(this)) {
        m_host.ShowStatusMsg(
            QStringLiteral("Export or Clear Log function being performed by another chamber.  "), false);
        return;
    }
    QPointer<LoggingPage> self(this);
    enableButtons(0, 9, false);
    m_host.ShowStatusMsg(QStringLiteral("Clearing Log Records Now.... Please Wait..."), false);
    m_host.SetLogSetPanel(QStringLiteral("Clearing Records"));
    const qint32 before = count();
    m_progressBase = before;
    startProgress(before);
    // Other windows go on polling and logging while the rows are freed.
    DbFailure failure;
    const bool hadRows = m_logData.FClrLogEntry(&failure);
    if (!self)
        return;
    stopProgress();
    const qint32 left = m_logData.FGetCountByChamberID();
    if (failure.number != 0) {
        // A clear the database refused is told by what happened, as a row that cannot be logged is,
        // never as a log without rows; the rows it freed before stay free.
        m_host.LogChamberMsg(failure.number, kClearSource, failure.text, ChamberPageHost::kApplicationError);
        if (left > 0)
            m_host.ShowStatusMsg(QStringLiteral("Clear Log stopped, %1 records remain.").arg(left), false);
    } else if (!hadRows)
        m_host.ShowStatusMsg(QStringLiteral("No Entrys to clear!!!"), false);
    else if (left == 0)
        m_host.ShowStatusMsg(QStringLiteral("Operation Complete..."), false);
    else
        m_host.ShowStatusMsg(QStringLiteral("Clear Log stopped, %1 records remain.").arg(left), false);
    setCount(left);
    PSaveLogSetup();
    m_host.SetLogSetPanel(QString());
    enableButtons(0, 9, true);
    ExportClearBusy::Release(this);
}

void LoggingPage::onUpdateRecCount(qint32 remaining)
{
    m_lblLogInfo[1]->setText(QString::number(remaining));
    if (m_progress->isVisible())
        m_progress->setValue(std::clamp(m_progressBase - remaining, 0, m_progress->maximum()));
}

void LoggingPage::actionClearSelections()
{
    for (QCheckBox *c : m_chkField)
        c->setChecked(false);
    cmdlog(0)->setText(QStringLiteral("Enable Logging"));
    cmdlog(4)->setEnabled(false);
    m_lblLogInfo[0]->setText(QStringLiteral("Logging Disabled"));
    m_cntrlr.setLogEnable(false);
    PSaveLogSetup();
}

QString LoggingPage::FCommitLogInterval(const QString &entry)
{
    double v = 0;
    if (entry.isEmpty() || !TextToNumber(entry, &v))
        return QStringLiteral("Invalid Entry try again.");
    // Compared in single precision: 0.1 is the single nearest to it.
    const float minutes = static_cast<float>(v);
    if (minutes < static_cast<float>(kLogIntervalMinMinutes)
        || minutes > static_cast<float>(kLogIntervalMaxMinutes))
        return QStringLiteral("Entry should be between 0.1 and 100 minutes...Try again.....");
    m_lblLogInfo[2]->setText(FormatNumber(minutes, QStringLiteral("#0.0")));
    PSaveLogSetup();
    return {};
}

void LoggingPage::PEnableLogSelect(bool enable)
{
    m_fraDataLog->setEnabled(enable);
}

void LoggingPage::PStopForDisconnect()
{
    // Off at once: the button's checks would refuse a chamber that no longer answers.
    if (m_cntrlr.LogEnable())
        actionLogging();
    if (m_logData.ExportEnable())
        m_logData.setExportEnable(false);
    // Only this window's own export or clear is stopped.
    ExportClearBusy::Release(this);
}
