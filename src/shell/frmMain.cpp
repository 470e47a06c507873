// The main window's life cycle: load, layout on resize, which windows are loaded, and the shut-down
// (the close request with its refusals, the preparation that saves settings and closes the other
// windows, and the unload that releases the program-wide objects and ends the program).
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>

#include <exception>

#include "core/AppGlobals.h"
#include "coreui/ChamberWindowView.h"
#include "coreui/ChildWindowFrame.h"
#include "coreui/EndAfterLoops.h"
#include "core/Logs.h"
#include "core/OpError.h"
#include "core/GpibGlobals.h"
#include "core/ProgramParts.h"
#include "coreui/MainWindowPeers.h"
#include "shell/MainWindowStandIns.h"
#include "platform/ProgramFolder.h"
#include "platform/StringResources.h"
#include "platform/TextRules.h"
#include "core/clsDBMain.h"
#include "shell/ChildAccessKeys.h"
#include "shell/ChildWindowKeys.h"
#include "core/modACSupport.h"
#include "coreui/modACSupportUi.h"

namespace
{

const QString kCategory = QStringLiteral("Full Release Version");

// The program's icon, drawn: the other windows take theirs from the main window.
QIcon ProgramIcon()
{
    QPixmap pm(32, 32);
    pm.fill(QColor(0x1f, 0x4e, 0x8c));
    QPainter p(&pm);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("M"));
    return QIcon(pm);
}

} // namespace

bool frmMain::focusNextPrevChild(bool next)
{
    return FocusActiveChild(m_mdi, next) || QMainWindow::focusNextPrevChild(next);
}

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
    , m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmMain"));
    m_mdi->setObjectName(QStringLiteral("mdiClient"));
    setCentralWidget(m_mdi);
    new ChildWindowKeys(m_mdi);
    new ChildAccessKeys(m_mdi);
    setWindowTitle(LoadResString(100));
    setWindowIcon(ProgramIcon());
    BuildMenus();
    BuildBottomStrip();

    tmrMain = new QTimer(this);
    tmrMain->setObjectName(QStringLiteral("tmrMain"));
    tmrMain->setInterval(1000);
    connect(tmrMain, &QTimer::timeout, this, &frmMain::tmrMain_Timer);

    // Opens maximised. The size is also set outright, so that the window fills the screen where no
    // window manager acts on the maximised state (a bare X server).
    if (const QScreen *s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

frmMain::~frmMain()
{
    if (GetMainWindowServices() == this)
        SetMainWindowServices(nullptr);
}

void frmMain::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    SetMainWindowServices(this);
    const ProgramParts &peers = Parts();
    m_wizards = peers.wizards ? peers.wizards() : nullptr;
    if (!m_wizards)
        m_wizards = std::make_shared<ConfigWizardsStandIn>();
    m_objAlertServer = peers.alertServer ? peers.alertServer() : nullptr;
    if (!m_objAlertServer)
        m_objAlertServer = std::make_unique<AlertServerClientStandIn>();
    // The desktop session ending closes the program as the operating system's request does, without
    // asking the operator.
    connect(qApp, &QGuiApplication::commitDataRequest, this,
        [this](QSessionManager &) { PEndForSystem(crSessionEnd); });

    try {
        PInitMainWindow(this);
        if (const QScreen *s = screen())
            m_resizeBase = FResizeBase(s->size());
        m_intMsgAge = 0;
        m_blnExitRequested = false;
        tmrMain->start();
        PUpdateStatusBar();
        PBuildChamberMenu();
        PBuildPortMenu();
        PCheckExportFolder();
        show();
        CheckForAutoLoad();
        PLogSession(
            QStringLiteral("MDIFORM Load"), kCategory, QStringLiteral("Program Startup Completed"), -1);
        PBuildPDFMenus();
        m_tag = QString::number(height()) + u';' + QString::number(width());
    } catch (const std::exception &e) {
        // The window stays open with what was built so far.
        PLogLoadError(ErrorOfException(e, ProgramName()));
    }
}

// "General Handler Error: <number> From <source>,  <description>", for an error with a number.
void frmMain::PLogLoadError(const OpError &error)
{
    if (error.number != 0)
        PLogError(QStringLiteral("General Handler Error: ") + QString::number(error.number)
            + QStringLiteral(" From ") + error.source + QStringLiteral(",  ") + error.description
            + QStringLiteral("\r\n"));
}

QSize frmMain::FResizeBase(const QSize &screenPixels)
{
    const int w = screenPixels.width() * 15;
    const int h = screenPixels.height() * 15;
    if (w > 11520 && h > 8640)
        return QSize(11520, 8920);
    return QSize(w / 2, h / 2);
}

bool frmMain::IsFormOpen(const QString &strFrmName) const
{
    return ::IsFormOpen(strFrmName);
}

qint16 frmMain::FCountChamberWindows() const
{
    qint16 n = 0;
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        if (FChamberWindowOf(sub->widget()))
            ++n;
    return n;
}

void frmMain::PCheckExportFolder()
{
    if (!GO_objDBMain)
        return;
    const QString folder = GO_objDBMain->GS_strExportFolderName();
    if (folder.isEmpty() || !QFileInfo::exists(folder))
        GO_objDBMain->setGS_strExportFolderName(GS_strAppPath + u'/');
}

void frmMain::mnuCExit_Click()
{
    m_blnExitRequested = true;
    PCloseWindow(this, crProgram);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    // A second request while a close runs (the main timer repeats it) is decided by the running one.
    if (m_inClose) {
        event->ignore();
        return;
    }
    m_inClose = true;
    const bool cancel = Form_QueryUnload(FCloseReason(this));
    if (cancel) {
        m_inClose = false;
        event->ignore();
        return;
    }
    Form_Unload();
    m_inClose = false;
    event->accept();
}

void frmMain::PEndForSystem(CloseReason reason)
{
    if (m_unloaded || m_endingForSystem)
        return;
    m_endingForSystem = true;
    // The shut-down closes and deletes windows, so it waits until no dialog, menu or drag waits under
    // it (coreui/EndAfterLoops.h).
    const QPointer<frmMain> self(this);
    PEndAfterLoops(
        [self, reason] {
            if (self)
                self->PShutDownForSystem(reason);
        },
        [self] {
            if (self)
                self->PEndLeavingWindows();
        });
}

void frmMain::PShutDownForSystem(CloseReason reason)
{
    // With no close running, the window's own close does it, as it always has.
    if (!m_inClose && PCloseWindow(this, reason) && m_unloaded)
        return;
    // A close of this window is already running: the operator's exit, which lets events run between the
    // windows it closes. Qt would answer a second close at once without an event (and take the window
    // off the screen), so the shut-down runs here, inside that close, and the program ends before the
    // exit goes on.
    PRunAsClose(this, reason, [this, reason] {
        m_inClose = true;
        Form_QueryUnload(reason); // never refuses the system's request
        Form_Unload();
    });
}

void frmMain::PEndLeavingWindows()
{
    // A loop still runs under the end: closing the windows could free what it waits in. The databases
    // are closed as the unload closes them, so they hold every change; the windows go with the process.
    m_unloaded = true;
    tmrMain->stop();
    PLogError(ProgramName()
        + QStringLiteral(" ended at the operating system's request without closing its windows: a dialog "
                         "or other wait of the program had not returned after %1 s.")
              .arg(kEndLoopsBoundMs / 1000));
    PTellAlertServerToStop();
    PReleaseDBObjects();
    PEndProgram(0);
}

void frmMain::PTellAlertServerToStop()
{
    if (mnuOvelinStart->isChecked() && GB_blnAlertServerOn && m_objAlertServer)
        m_objAlertServer->ServerCmd(ProgramName(), 3);
    GB_blnAlertServerOn = false;
}

bool frmMain::Form_QueryUnload(CloseReason reason)
{
    switch (reason) {
    case crCloseBox:
    case crProgram:
        if (FCountChamberWindows() > 0) {
            m_blnExitRequested = false;
            PShowStatusMsg(QStringLiteral("Please Close all Chambers .... Thanks."), false);
            return true;
        }
        // The editors ask about their unsaved steps before the shut-down starts: one the operator
        // keeps open cancels the exit.
        if (!FCloseProfileEditors()) {
            m_blnExitRequested = false;
            return true;
        }
        m_blnExitRequested = true;
        if (FPrepareShutdown(m_blnExitRequested))
            return true;
        PShowStatusMsg(ProgramName() + QStringLiteral(" Shutdown in Progress .... Please wait.... "), false);
        FAlertServerStop(true);
        return false;
    case crSessionEnd:
    case crOsRequest: {
        m_blnExitRequested = true;
        const bool cancel = FPrepareShutdown(m_blnExitRequested);
        FAlertServerStop(true);
        PShowStatusMsg(
            QStringLiteral("Mervane32 Shutdown due to OS request in Progress .... Please wait.. "), false);
        return cancel;
    }
    default:
        m_blnExitRequested = false;
        PShowStatusMsg(QStringLiteral("Please use Exit Command on the File Menu Please .... Thanks."), false);
        return true;
    }
}

bool frmMain::FPrepareShutdown(bool blnGo)
{
    if (!blnGo)
        return true;
    PLogSession(
        QStringLiteral("MDIFORM QueryUnLoad"), kCategory, QStringLiteral("Program Shutdown Started"), -1);
    if (GO_objDBMain)
        GO_objDBMain->FSetOption(1, QStringLiteral("ProfilePath"), GS_strProfileFolder);
    PCheckExportFolder();
    // Each window applies its own close rules: a connected chamber window stays open here and is
    // closed again, as a child of the closing main window, by the unload.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : FLoadedWindows())
        if (w != this && TrimBlanks(w->objectName()).toUpper() != QLatin1String("FRMMAIN"))
            windows << w;
    for (const QPointer<QWidget> &w : windows) {
        if (w)
            PCloseWindow(w, crProgram);
        QCoreApplication::processEvents();
    }
    return false;
}

bool frmMain::FCloseProfileEditors()
{
    QList<QPointer<QWidget>> editors;
    for (QWidget *w : FLoadedWindows())
        if (w->isVisible() && TrimBlanks(w->objectName()).toUpper() == QLatin1String("FRMPROFILE"))
            editors << w;
    for (const QPointer<QWidget> &w : editors)
        if (w && !PCloseWindow(w, crProgram))
            return false;
    return true;
}

void frmMain::Form_Unload()
{
    m_unloaded = true;
    // The child windows still open close as children of the closing main window.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : FLoadedWindows())
        if (w != this)
            windows << w;
    for (const QPointer<QWidget> &w : windows)
        if (w)
            PCloseWindow(w, crParentClosing);

    tmrMain->stop();
    PReleaseGpibGlobals();
    PLogSession(
        QStringLiteral("MDIFORM UnLoad"), kCategory, QStringLiteral("Program Shutdown Completed"), -1);
    PReleaseDBObjects();
    m_objAlertServer.reset();
    if (m_frmProfileEditor && !m_frmProfileEditor->Visible())
        m_frmProfileEditor->Unload();
    m_frmProfileEditor.reset();
    SetMainWindowServices(nullptr);
    PEndProgram(0);
}

bool frmMain::FAlertServerStop(bool blnShutdown)
{
    Q_UNUSED(blnShutdown)
    PTellAlertServerToStop();
    mnuOvelinStart->setChecked(false);
    if (QWidget *status = FFindForm(QStringLiteral("frmAlertStatus")))
        PCloseWindow(status, crProgram);
    return true;
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::Form_Resize()
{
    const QStringList parts = m_tag.split(u';');
    if (m_tag.isEmpty() || parts.size() != 2)
        return;
    PlaceAlertStatusWindow();
    // A window smaller in both directions than at its load gets the smaller status-line font.
    QFont f = lblMessage->font();
    f.setPointSize(height() != parts[0].toInt() && width() != parts[1].toInt() ? 7 : 8);
    lblMessage->setFont(f);
}

void frmMain::PlaceAlertStatusWindow()
{
    QWidget *status = FFindForm(QStringLiteral("frmAlertStatus"));
    if (!status)
        return;
    QWidget *frame = status;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(status->parentWidget()))
        frame = sub;
    frame->move(m_mdi->viewport()->width() - frame->width(), 0);
}
