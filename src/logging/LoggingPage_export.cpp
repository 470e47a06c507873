// The export of a chamber's log: the file panel, the name checks and the hand-over to the store.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "core/AppGlobals.h"
#include "core/DbFailure.h"
#include "core/clsDBMain.h"
#include "logging/ChamberLinkView.h"
#include "logging/ChamberPageHost.h"
#include "logging/ExportClearBusy.h"
#include "logging/LogExport.h"
#include "logging/LogUUTCTL.h"
#include "logging/LoggingPage.h"
#include "platform/ProgramFolder.h"
#include "platform/TextRules.h"

namespace
{

const QString kBusyText
    = QStringLiteral("Export or Clear Log function being performed by another chamber.  ");
const QString kInvalidCharsText
    = QStringLiteral("Invalid Chars in found in filename ... \\ / . : * ?  < > | \"");
const QString kExportSource = QStringLiteral("Export Log Function");
const QString kExportFolderSource = QStringLiteral("Export Folder Save");

QString programFolderWithSeparator()
{
    return QDir(ProgramFolder()).absolutePath() + u'/';
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString LoggingPage::exportFolderOption() const
{
    return GO_objDBMain ? GO_objDBMain->GS_strExportFolderName() : programFolderWithSeparator();
}

void LoggingPage::setExportFolderOption(const QString &folder)
{
    if (!GO_objDBMain)
        return;
    OpError error;
    GO_objDBMain->setGS_strExportFolderName(folder, &error);
    // The folder is the one exports use until the program ends; the next start does not bring it back.
    if (error.IsSet())
        m_host.LogChamberMsg(error.number, kExportFolderSource,
            QStringLiteral("Export folder in use but not saved: ") + error.description,
            ChamberPageHost::kApplicationError);
}

void LoggingPage::actionExportOpen()
{
    if (Val(m_lblLogInfo[1]->text()) <= 0) {
        m_host.ShowStatusMsg(QStringLiteral("No Logs to Export...."), false);
        m_host.FocusTabControl();
        return;
    }
    if (!anyBoxChecked()) {
        m_host.ShowStatusMsg(QStringLiteral("At least one item must be chosen for Exporting ..."), false);
        m_host.FocusTabControl();
        return;
    }
    showPage(false, true, false);
    m_lblExportSts->clear();
    enableButtons(0, 4, false);
    cmdlog(5)->setEnabled(true);
    const QString option = exportFolderOption();
    if (isFolder(option)) {
        m_lblExportFolderName->setText(option);
    } else {
        m_lblExportFolderName->setText(programFolderWithSeparator());
        setExportFolderOption(programFolderWithSeparator());
    }
    m_txtExportFilename->setText(FDefaultExportName(m_cntrlr.ChamberName(), m_cntrlr.CurrentTime()));
    m_txtExportFilename->setReadOnly(false);
    m_txtExportFilename->setFocus();
}

void LoggingPage::onNameChanged()
{
    const QString name = m_txtExportFilename->text();
    if (!FExportNameLengthOk(name, exportFolderOption())) {
        cmdlog(4)->setEnabled(false);
    } else if (FHasForbiddenChar(name)) {
        cmdlog(4)->setEnabled(false);
        m_host.ShowStatusMsg(kInvalidCharsText, false);
    } else {
        cmdlog(4)->setEnabled(true);
    }
}

bool LoggingPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A forbidden character's key is discarded as it is typed.
        if (watched == m_txtExportFilename && key->text().size() == 1 && FIsForbiddenNameChar(key->text()[0]))
            return true;
        if (watched == m_expDir && onDirKey(*key))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LoggingPage::onNameEnter()
{
    const QString name = m_txtExportFilename->text();
    if (FExportNameLengthOk(name, exportFolderOption())) {
        OnLogButtonClick(4);
    } else if (name.isEmpty()) {
        const QString text = QStringLiteral("Filename length must be at least 1 character(s) long ");
        m_lblExportSts->setText(text);
        m_host.ShowStatusMsg(text, false);
        m_txtExportFilename->setFocus();
    } else if (name.size() > 127) {
        m_lblExportSts->setText(QStringLiteral("Length of Filename exceeds 127 chars Limit "));
        m_host.ShowStatusMsg(QStringLiteral("Length of Filename exceeds 127 chars Limit...."), false);
        m_txtExportFilename->setFocus();
    }
}

void LoggingPage::actionExport()
{
    const QString name = m_txtExportFilename->text();
    if (name.isEmpty() || !FExportNameLengthOk(name, exportFolderOption())) {
        m_lblExportSts->setText(QStringLiteral("Filename does not meet char limits >= 1 and <= 254 .."));
        m_txtExportFilename->setFocus();
        return;
    }
    // The name is checked again where the file is made: a pasted name can hold what typing cannot.
    if (FExportFilePath(exportFolderOption(), name).isEmpty()) {
        m_lblExportSts->setText(kInvalidCharsText);
        m_txtExportFilename->setFocus();
        return;
    }
    m_txtExportFilename->setFocus();
    if (!ExportClearBusy::Take(this)) {
        m_host.ShowStatusMsg(kBusyText, false);
        return;
    }
    QPointer<LoggingPage> self(this);
    m_txtExportFilename->setReadOnly(true);
    m_host.ShowStatusMsg(QStringLiteral("Creating Export File .... Please wait ... "), false);
    m_host.SetLogSetPanel(QStringLiteral("Log Exporting"));
    m_lblExportSts->setText(QStringLiteral("Log Exporting ... "));
    QCoreApplication::processEvents();
    if (!self)
        return;
    cmdlog(4)->setEnabled(false);
    cmdlog(6)->setEnabled(false);
    cmdlog(7)->setEnabled(false);
    m_logData.setExportEnable(true);
    startProgress(count());
    // The store yields while it writes: Cancel Export stays usable, and the window may even go.
    DbFailure failure;
    const bool written = FExportLogData(TrimBlanks(name), &failure);
    if (!self)
        return;
    stopProgress();
    if (written) {
        ExportClearBusy::Release(this);
        m_txtExportFilename->clear();
        showPage(true, false, false);
        m_lblExportSts->clear();
        m_host.SetLogSetPanel(QString());
        enableButtons(0, 9, true);
        m_host.ShowStatusMsg(QStringLiteral("*** Export file created. ***"), false);
    } else {
        ExportClearBusy::Release(this);
        // An export the database or the disk refused says why, as a clear does; a file of the same
        // name from before is left as it was. The message panel keeps two lines and starts again on a
        // third: the waiting line goes first, so the reason stays beside the outcome.
        m_host.ShowStatusMsg(QString(), false);
        if (failure.number != 0)
            m_host.LogChamberMsg(
                failure.number, kExportSource, failure.text, ChamberPageHost::kApplicationError);
        m_host.ShowStatusMsg(QStringLiteral("*** Export file not created. ***"), false);
        m_host.SetLogSetPanel(QString());
        m_lblExportSts->clear();
        cmdlog(4)->setEnabled(true);
        cmdlog(6)->setEnabled(true);
        cmdlog(7)->setEnabled(true);
    }
    m_logData.setExportEnable(false);
    m_txtExportFilename->setReadOnly(false);
}

void LoggingPage::onExportProgress(qint32 rows)
{
    if (m_progress->isVisible())
        m_progress->setValue(std::min(rows, m_progress->maximum()));
}

bool LoggingPage::FExportLogData(const QString &fileName, DbFailure *failure)
{
    std::array<ExportBox, 8> boxes;
    for (size_t i = 0; i < 8; ++i)
        // The box's own enabled state: the selection frame is disabled while logging runs.
        boxes[i] = { m_chkField[i]->isEnabledTo(m_fraDataLog), m_chkField[i]->isChecked(),
            m_chkField[i]->property("Tag").toString() };
    std::array<bool, 8> uut {};
    for (qint16 n = 1; n <= 8; ++n)
        uut[static_cast<size_t>(n - 1)] = m_uutSelection && m_uutSelection->UUT_EXPORT_ENABLED(n);
    const ExportColumns cols = FExportColumns(boxes, m_cntrlr.InterfaceID(), uut, m_sources);
    if (cols.titleFromSources)
        m_logData.setLogTitleStr(cols.title);
    const QString file = FExportFilePath(exportFolderOption(), fileName);
    if (file.isEmpty())
        return false;
    return m_logData.FGetExportData(cols.list, file, failure);
}

void LoggingPage::actionCancelExport()
{
    showPage(true, false, false);
    m_lblExportSts->clear();
    m_host.SetLogSetPanel(QString());
    m_txtExportFilename->setReadOnly(false);
    m_txtExportFilename->clear();
    enableButtons(0, 9, true);
    // A running export stops at its next row; only this window's own work is stopped.
    m_logData.setExportEnable(false);
    ExportClearBusy::Release(this);
}
