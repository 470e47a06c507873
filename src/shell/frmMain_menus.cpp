// The main window's menus: the Chambers and Ports lists built from the configuration database, and the
// commands (open a chamber, the wizards, auto-load set-up, splash option, profile editor, window
// arrangement, About, the debug items). Only one configuration operation runs at a time: the
// commands that start one check GI_intChamberOp and GI_intPortOp first.
#include "shell/frmMain.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>

#include <exception>

#include "core/AppGlobals.h"
#include "core/JoinedRows.h"
#include "coreui/ChamberWindowView.h"
#include "coreui/MsgBox.h"
#include "core/Logs.h"
#include "core/ProgramParts.h"
#include "coreui/MainWindowPeers.h"
#include "shell/MainWindowStandIns.h"
#include "shell/MainMenuTexts.h"
#include "platform/TextRules.h"
#include "core/clsDBMain.h"
#include "shell/frmAbout.h"
#include "shell/frmDebugSwitchSetup.h"
#include "core/modACSupport.h"

namespace
{

QString ItemTag(const QAction *a)
{
    return a->data().toString();
}

bool OperationRunning()
{
    return GI_intPortOp != 0 || GI_intChamberOp != 0;
}

} // namespace

void frmMain::PBuildChamberMenu()
{
    TrimList(mnuDCList);
    QAction *first = mnuDCList.first();
    auto placeholder = [first] {
        first->setText(QStringLiteral("No Chambers defined ..."));
        first->setEnabled(true);
        first->setVisible(true);
        first->setData(QStringLiteral("0"));
    };
    placeholder();
    const QString list = GO_objDBMain ? GO_objDBMain->FGetChamberList() : QString();
    if (list.toUpper().contains(QLatin1String("*****NO"))) {
        placeholder();
        return;
    }
    // ID | Name | Description | Controller | Status | AutoLoad
    const QList<QStringList> records = FSplitRecords(list, kChamberListFields);
    for (int p = 0; p < records.size(); ++p) {
        const QStringList &f = records[p];
        while (mnuDCList.size() <= p)
            AddListItem(
                mnuChambers, mnuSF9, QStringLiteral("mnuDCList"), mnuDCList, &frmMain::mnuDCList_Click);
        QAction *item = mnuDCList[p];
        item->setText(FListItemCaption(p, f.value(1)));
        item->setEnabled(f.value(4).toUpper() == QLatin1String("NOT LOADED"));
        item->setVisible(true);
        item->setData(f.value(0));
    }
}

void frmMain::PBuildPortMenu()
{
    TrimList(mnuDPList);
    QAction *first = mnuDPList.first();
    first->setText(QStringLiteral("No Comm Ports defined ..."));
    first->setEnabled(true);
    first->setVisible(true);
    first->setData(QStringLiteral("0"));
    const QString list = GO_objDBMain ? GO_objDBMain->FGetDefinedSystemPorts() : QStringLiteral("*****NONE");
    if (list.toUpper().contains(QLatin1String("*****NONE")))
        return;
    // Group Name | Method Name | CommMethodID | Port | Settings | Port ID
    const QList<QStringList> records = FSplitRecords(list, kSystemPortFields);
    for (int p = 0; p < records.size(); ++p) {
        const QStringList &f = records[p];
        while (mnuDPList.size() <= p)
            AddListItem(mnuPortS, mnuS3, QStringLiteral("mnuDPList"), mnuDPList, &frmMain::mnuDPList_Click);
        QAction *item = mnuDPList[p];
        item->setText(FListItemCaption(p, FPortItemName(f.value(2), f.value(1), f.value(0))));
        item->setEnabled(true);
        item->setVisible(true);
    }
}

void frmMain::mnuDCList_Click(int index)
{
    if (index < 0 || index >= mnuDCList.size())
        return;
    QAction *item = mnuDCList[index];
    if (OperationRunning()) {
        PShowStatusMsg(QStringLiteral("Chamber or Port action being performed ...."), false);
        mnuChambers->menuAction()->setEnabled(true);
        return;
    }
    try {
        GI_intChamberOp = 4;
        mnuChambers->menuAction()->setEnabled(false);
        const QString caption = TrimBlanks(item->text());
        const qint32 id = CheckedInt32(Val(ItemTag(item)));
        if (id == 0) {
            PShowStatusMsg(QStringLiteral("No Chambers Available. Define a chamber first..."), false);
        } else {
            PShowStatusMsg(QStringLiteral("Loading Chamber '") + caption
                    + QStringLiteral("'  Definition ...  Please wait ..."),
                false);
            OpError error;
            const bool loaded = GO_objDBMain && GO_objDBMain->FLoadChamber(id, &error);
            // A window that failed to open is an error of the opening, not an answer: the status line
            // and the error log say why, and it is then passed over like any other error here.
            if (error.IsSet()) {
                const QString text = QStringLiteral("Chamber '") + caption
                    + QStringLiteral("' was not opened: ") + error.description;
                PShowStatusMsg(text, true);
                PLogError(text);
                throw OpException(error);
            }
            if (loaded)
                PShowStatusMsg(
                    QStringLiteral("Chamber '") + caption + QStringLiteral("'  Loaded  ..."), false);
            else
                PShowStatusMsg(QStringLiteral("Chamber '") + caption
                        + QStringLiteral("' Loaded already. Try another selection ..."),
                    false);
        }
        PBuildChamberMenu();
        GI_intChamberOp = 0;
    } catch (const std::exception &) {
        GI_intChamberOp = 0;
    }
    mnuChambers->menuAction()->setEnabled(true);
}

void frmMain::mnuDCTitle_Click()
{
    PShowStatusMsg(QStringLiteral(" Please click on a chamber name to start the selected chamber. "), false);
}

void frmMain::mnuDPList_Click(int)
{
    PShowStatusMsg(
        QStringLiteral(
            " No action will be preformed clicking a port name item. Please use 'Port Setup' menus. "),
        false);
}

void frmMain::mnuCControl_Click(int index)
{
    static const char *const captions[] = { "Define A Chamber", "Edit A Chamber", "Delete A Chamber" };
    if (OperationRunning()) {
        PShowStatusMsg(FGetOpInProgressMsg(), false);
        return;
    }
    if (index < 1 || index > 3)
        return;
    if (index == 3 && FCountChamberWindows() != 0) {
        GI_intChamberOp = 0;
        PShowStatusMsg(
            QStringLiteral(
                "There must be no chamber windows loaded to perform this operation, PLEASE close all "
                "chamber windows first and try again. "),
            false);
        return;
    }
    GI_intChamberOp = qint16(index);
    m_wizards->ShowChamberWizard(qint16(index), QLatin1String(captions[index - 1]));
}

void frmMain::mnuCPort_Click(int index)
{
    static const char *const captions[] = { "Define A Port", "Edit A Port", "Delete A Port" };
    if (OperationRunning()) {
        PShowStatusMsg(FGetOpInProgressMsg(), false);
        return;
    }
    if (index < 1 || index > 3)
        return;
    GI_intPortOp = qint16(index);
    m_wizards->ShowPortWizard(qint16(index), QLatin1String(captions[index - 1]));
}

void frmMain::mnuSAutoload_Click()
{
    if (OperationRunning()) {
        PShowStatusMsg(FGetOpInProgressMsg(), false);
        return;
    }
    GI_intChamberOp = 6;
    m_wizards->ShowAutoLoadWizard(QStringLiteral("AutoLoad Setup"));
}

void frmMain::PSetSplashOption(bool blnShow)
{
    Form_Load();
    mnuSplashScreen->setChecked(blnShow);
    m_blnSplashOption = blnShow;
}

void frmMain::mnuSplashScreen_Click()
{
    const bool wanted = !mnuSplashScreen->isChecked();
    OpError error;
    if (GO_objDBMain && GO_objDBMain->FSetOption(1, QStringLiteral("ShowSplashScreen"), wanted, &error)) {
        m_blnSplashOption = wanted;
        mnuSplashScreen->setChecked(wanted);
        return;
    }
    // The mark keeps the choice the database holds: it shows what the next start does.
    const QString text = QStringLiteral(
        "...There was an Database Error ...  Error: 1007 ...Please Call Technical Support... ");
    PShowStatusMsg(text, false);
    // The status line has no room for the reason; the error log keeps it and a box tells it.
    PLogError(text + error.description);
    if (error.IsSet())
        MsgBox(QStringLiteral("SplashScreen On Start Up not saved: ") + error.description, QMessageBox::Ok,
            windowTitle(), QMessageBox::Warning, QMessageBox::Ok, this);
}

void frmMain::mnuStartEditor_Click()
{
    if (!mnuStartEditor->isChecked() && !m_frmProfileEditor) {
        const auto &factory = Parts().profileEditor;
        m_frmProfileEditor = factory ? factory() : nullptr;
        if (!m_frmProfileEditor)
            m_frmProfileEditor = std::make_unique<ProfileEditorStandIn>();
        mnuStartEditor->setChecked(true);
    }
    if (m_frmProfileEditor)
        m_frmProfileEditor->Show();
}

void frmMain::mnuOvelinStart_Click()
{
    if (m_objAlertServer)
        m_objAlertServer->StartClick(mnuOvelinStart);
}

void frmMain::mnuWWindow_Click(int index)
{
    if (index != 0 && index != 1)
        return;
    // The main window counts as one of the loaded windows.
    const QList<QWidget *> loaded = FLoadedWindows();
    if (loaded.size() + (loaded.contains(this) ? 0 : 1) <= 1)
        return;
    // The chamber windows and the alert status window are cascaded; every other child stays where it
    // is. Each moves by one title-bar height from the one before, keeping its size.
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    int k = 0;
    QMdiSubWindow *alertStatus = nullptr;
    bool chamberFound = false;
    for (QMdiSubWindow *sub : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        QWidget *w = sub->widget();
        const bool chamber = FChamberWindowOf(w) != nullptr;
        const bool status
            = w && w->objectName().compare(QLatin1String("frmAlertStatus"), Qt::CaseInsensitive) == 0;
        chamberFound = chamberFound || chamber;
        if (status)
            alertStatus = sub;
        if (chamber || status) {
            if (sub->isMinimized() || sub->isMaximized())
                sub->showNormal();
            sub->move(k * step, k * step);
            sub->raise();
            ++k;
        }
    }
    if (!chamberFound)
        return;
    if (alertStatus)
        PlaceAlertStatusWindow();
}

void frmMain::mnuHAbout_Click()
{
    frmAbout *about = frmAbout::SharedAbout(this);
    about->PSetAboutMode(0);
    about->show();
    about->raise();
}

void frmMain::mnuShowForm_Click()
{
    if (!mnuShowForm->isChecked())
        frmDebugSwitchSetup::PShowForm(this);
}

void frmMain::mnuWindowTileVertical_Click()
{
    m_mdi->tileSubWindows();
}
