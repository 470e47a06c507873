// The editor window: load, layout and unload, its three views and the toolbar that switches them, the
// saved state, the two-second limits check, and the commands New and Close.
#include "profiles/frmProfile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include "coreui/CloseReason.h"
#include "coreui/ControlNames.h"
#include "coreui/FocusInSight.h"
#include "coreui/MainWindowServices.h"
#include "profilemodel/EditorError.h"
#include "profilemodel/ProfilerIni.h"
#include "profiles/EditorBusy.h"
#include "profiles/ProfileChart.h"
#include "profiles/ProfileTexts.h"
#include "profiles/StepListView.h"

Q_LOGGING_CATEGORY(lcEditor, "mervane32.profiles.editor")

namespace
{

struct ToolButton {
    const char *key, *caption, *tip, *description;
};

// In toolbar order; a key without caption is a separator.
const ToolButton kButtons[] = {
    { "TB_BACK", "Close", "Close the Profile creator", "Close Profile Creator" },
    { "TB_SPACE1", nullptr, nullptr, nullptr },
    { "TB_NEW", "New", "Create a new profile", "New Profile" },
    { "TB_OPEN", "Open", "Open an existing profile", "Open a Profile" },
    { "TB_SAVE", "Save", "Save the current profile", "Save Profile" },
    { "TB_SAVEAS", "SaveAs", "", "Save As" },
    { "TB_PRINT", "Print", "Print the current profile", "Print Profile" },
    { "TB_SPACE2", nullptr, nullptr, nullptr },
    { "TB_ADD_RAMP", "Ramp", "Add a ramp step", "Add Ramp Step" },
    { "TB_HOLD", "Hold", "Add a hold step", "Add Hold Step" },
    { "TB_LOOP", "Loop", "Add a loop step", "Add Loop Step" },
    { "TB_START", "Start", "Add a start step", "Add a Start Step" },
    { "TB_STOP", "Stop", "Add a stop step", "Add Stop Step" },
    { "TB_SPACE3", nullptr, nullptr, nullptr },
    { "TB_COPY", "Copy", "Copy the currently selected step", "Copy a Step" },
    { "TB_INSERT", "Add", "Change from Add Step mode to Insert Step mode", "Insert" },
    { "TB_DELETE", "Delete", "Delete the currently selected step", "Delete Step" },
    { "TB_SPACE4", nullptr, nullptr, nullptr },
    { "TB_GRAPH", "Graph", "Graph the current profile", "Graph" },
    { "TB_EXTENTS", "Extents", "Zoom the graph out to show the full graph", "Zoom Extents" },
    { "TB_EDITMODE", "Edit", "Return to the Edit Mode", "Edit Mode" },
    { "TB_SPACE5", nullptr, nullptr, nullptr },
    { "TB_SETUP", "Setup", "Adjust profile limits", "Setup" },
    { "TB_OK", "OK", "Apply any changes and close the setup window", "OK" },
    { "TB_CANCEL", "Cancel", "Cancel any changes made to the setup", "Cancel" },
    { "TB_APPLY", "Apply", "Apply the Setup Changes", "Apply" },
};

const QStringList kEditButtons { "TB_SETUP", "TB_GRAPH", "TB_ADD_RAMP", "TB_HOLD", "TB_LOOP", "TB_START",
    "TB_STOP", "TB_DELETE", "TB_SPACE3", "TB_SPACE4", "TB_SPACE5", "TB_INSERT" };

constexpr int kListLeft = 120;
constexpr int kMinWidth = 9765;
constexpr int kMinHeight = 7635;

} // namespace

BusyScope::BusyScope(frmProfile &editor)
    : m_editor(editor)
{
    ++m_editor.m_busy;
}

BusyScope::~BusyScope()
{
    if (--m_editor.m_busy == 0 && m_editor.m_unloadPending)
        m_editor.finishPendingUnload();
}

frmProfile::frmProfile(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmProfile"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_list.setErrorReport([this](qint32 n, const QString &d, const QString &s) { GenericError(n, d, s); });
    resize(Px(10380), Px(7950));
    setMinimumSize(Px(kMinWidth), Px(kMinHeight));

    buildToolbar();
    m_pnlStatus = new QLabel(this);
    m_pnlStatus->setObjectName(QStringLiteral("PNL_STATUS"));
    m_pnlMode = new QLabel(this);
    m_pnlMode->setObjectName(QStringLiteral("PNL_MODE"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(m_pnlStatus, 1);
    statusBar()->addPermanentWidget(m_pnlMode);

    m_central = new QWidget(this);
    setCentralWidget(m_central);
    auto *list = new StepListView(this, m_central);
    ProgList = list;
    ProgList->setAccessibleName(QStringLiteral("Profile Steps"));
    progGraph = new ProfileChart(m_central);
    progGraph->setObjectName(QStringLiteral("progGraph"));
    progGraph->hide();
    cbStepType = new QComboBox(m_central);
    cbStepType->setObjectName(QStringLiteral("cbStepType"));
    // Laid over a row's Step Type cell, the box is read by the column it edits.
    cbStepType->setAccessibleName(QStringLiteral("Step Type"));
    cbStepType->hide();
    list->ForwardKeysOf(cbStepType);
    buildPanels(m_central);
    buildSetupPage(m_central);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(2000);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

frmProfile::~frmProfile()
{
    // The step list filters the step type box's keys for this editor: no event may reach the editor
    // through it once its destruction has begun (the widgets' last events come after this body).
    if (auto *list = qobject_cast<StepListView *>(ProgList))
        list->StopForwardingKeys();
}

void frmProfile::buildToolbar()
{
    auto *bar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar = bar;
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Fourteen captions share the width of the smallest window.
    bar->setStyleSheet(QStringLiteral("QToolButton { padding: 1px 2px; margin: 0px; font-size: 8pt; }"));
    for (const ToolButton &b : kButtons) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(b.key));
        if (!b.caption) {
            a->setSeparator(true);
        } else {
            a->setText(QLatin1String(b.caption));
            a->setToolTip(QLatin1String(b.tip));
            a->setWhatsThis(QLatin1String(b.description));
            const QString key = QLatin1String(b.key);
            connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        }
        bar->addAction(a);
        m_tb[QLatin1String(b.key)] = a;
    }
    // Every button is a Tab stop, as on the chamber window's tool bar, so that an operator on the
    // keyboard alone can add steps, save, open the set-up page and close the editor. Space presses the
    // button the focus is on, and so does Return, as it presses a focused button on the platform the
    // editor was designed on.
    for (QAction *a : bar->actions())
        if (QWidget *button = bar->widgetForAction(a); button && !a->isSeparator()) {
            button->setFocusPolicy(Qt::TabFocus);
            button->installEventFilter(this);
        }
    m_tb["TB_INSERT"]->setCheckable(true);
    // Add/Insert stays down in insert mode, and is still a button.
    ReadAsButton(qobject_cast<QAbstractButton *>(bar->widgetForAction(m_tb["TB_INSERT"])));
    setButtons({ "TB_EXTENTS", "TB_EDITMODE", "TB_OK", "TB_CANCEL", "TB_APPLY" }, false);
}

bool frmProfile::eventFilter(QObject *watched, QEvent *event)
{
    // The context-menu key reaches the window twice under X: as a menu request the platform sends at
    // once, and as the key itself, which comes in turn with the keys before it. While a screen reader
    // listens, those keys wait for its answer, so the request overtook a Tab still on its way and
    // reached the control the Tab was leaving (the tool bar, whose request opened the window's tool
    // bar menu, which then took the keys). Only the key counts here: the control that has the focus
    // once the key arrives opens its menu (keyPressEvent below).
    if (event->type() == QEvent::ContextMenu && watched == windowHandle()
        && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard)
        return true;
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *button = qobject_cast<QToolButton *>(watched);
        if (button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            button->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QAction *frmProfile::ToolbarButton(const QString &key) const
{
    const auto it = m_tb.find(key);
    return it == m_tb.end() ? nullptr : it->second;
}

void frmProfile::setButtons(const QStringList &keys, bool visible, QWidget *focusTo)
{
    for (const QString &k : keys)
        if (QAction *a = ToolbarButton(k)) {
            // A button taken away with the focus on it hands the focus over first: hidden, it would
            // pass the focus to the next button, perhaps one going too, and a screen reader would be
            // told of each.
            if (QWidget *button = m_toolbar->widgetForAction(a);
                !visible && focusTo && button && button->hasFocus())
                GiveFocus(focusTo);
            a->setVisible(visible);
        }
}

void frmProfile::Show()
{
    if (m_unloaded)
        return;
    if (isVisible()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        showNormal();
        raise();
        activateWindow();
        return;
    }
    show();
}

void frmProfile::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (QWindow *window = windowHandle())
        window->installEventFilter(this);
    if (!m_blnFormLoaded && !m_unloaded)
        Form_Load();
}

void frmProfile::Form_Load()
{
    try {
        if (QWidget *main = FFindForm(QStringLiteral("frmMain")))
            setWindowIcon(main->windowIcon());
        m_blnFormLoaded = true;
        m_list.ResetProfile();
        m_blnProfileSaved = false;
        m_blnUnsavedChanges = false;
        m_profileName.clear();
        m_blnInsertMode = false;
        LoadIniValues();
        m_pnlMode->setText(QStringLiteral("Add Step Mode"));
        MarkChanges(true);
        if (const QScreen *screen = this->screen()) {
            const QRect area = screen->geometry();
            move(width() >= area.width() ? 0 : (area.width() - width()) / 2,
                height() >= area.height() ? 0 : (area.height() - height()) / 2);
        }
        for (QGroupBox *panel : P.frmStepData)
            panel->setFixedHeight(Px(2815));
        S.tbSetup->move(0, Px(720));
        m_tb["TB_PRINT"]->setEnabled(false);
        m_tb["TB_PRINT"]->setVisible(false);
        m_tb["TB_COPY"]->setEnabled(false);
        m_tb["TB_COPY"]->setVisible(false);
        m_tb["TB_COPY"]->setText(QStringLiteral("This is a very long caption"));
        S.cboCH1Type->setCurrentIndex(Display.CH1Type);
        S.cboCH2Type->setCurrentIndex(Display.CH2Type);
        (Display.ShowCelcius ? S.optCelcius : S.optFahrenheit)->setChecked(true);
        RedrawProgramList(true);
        // The window opens on its steps. The tool bar comes first in the Tab order, and a Space meant
        // for the list must not press Close.
        ProgList->setFocus(Qt::OtherFocusReason);
        m_blnStepCopied = false;
        if (m_chamberName.isEmpty())
            m_chamberName = QStringLiteral("Generic");
        setWindowTitle(QStringLiteral("Profile Editor (") + m_chamberName + u')');
        Timer2->start();
        Form_Resize();
    } catch (const std::exception &e) {
        // A failed load leaves the window as far as it was built.
        qCWarning(lcEditor) << "frmProfile.Form.Load:" << e.what();
    }
}

void frmProfile::keyPressEvent(QKeyEvent *event)
{
    // A menu key that no control took. The step list takes the context-menu key and Shift+F10 itself,
    // but one can still come here with the focus on the list: a key held back while a screen reader
    // listens may be handed on to the control it was going to when it was pressed, the one a Tab just
    // before it leaves, and reaches the window through that control. The list opens its menu then as
    // it does for the key itself; it does not open it for a menu request, which the platform sends
    // ahead of the key under X.
    QWidget *focus = focusWidget();
    const bool menuKey = event->key() == Qt::Key_Menu
        || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey && focus == ProgList && ProgList->isEnabled()) {
        event->accept();
        ProgList_MenuKey();
        return;
    }
    // On any other control the context-menu key is its menu request, as the platform's own would have
    // been.
    if (event->key() == Qt::Key_Menu && focus && focus != this && focus->isEnabled()) {
        const QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(
            QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at), event->modifiers());
        QCoreApplication::sendEvent(focus, &request);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmProfile::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmProfile::Form_Resize()
{
    try {
        if (isMinimized())
            return;
        const int w = Twips(width());
        const int h = Twips(height());
        constexpr int top = 165;
        int listTop = top;
        int listHeight = h - 4300;
        if (m_graphView) {
            progGraph->setGeometry(Px(kListLeft), Px(top), Px(w - 350), Px(h - 4300));
            listTop = top + (h - 4300) + 120;
            listHeight = 2800;
        }
        ProgList->setGeometry(Px(kListLeft), Px(listTop), Px(w - 350), Px(listHeight));
        for (QGroupBox *panel : P.frmStepData)
            panel->setGeometry(Px(kListLeft), Px(listTop + listHeight + 120), Px(w - 350), Px(2815));
        if (S.tbSetup->isVisible())
            S.tbSetup->resize(Px(w - 720), std::max(Px(h - 2200), 300));
        if (ProgList->topLevelItemCount() > 0 && ProgList->currentItem())
            ProgList->scrollToItem(ProgList->currentItem());
        if (!ProgList->isEnabled() && ProgList->currentItem()) {
            const QRect cell = ProgList->visualItemRect(ProgList->currentItem());
            const int header = ProgList->header()->height();
            cbStepType->setGeometry(ProgList->x() + ProgList->header()->sectionPosition(1),
                ProgList->y() + header + cell.top(), ProgList->header()->sectionSize(1),
                cbStepType->sizeHint().height());
        }
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.Form.Resize"));
    }
}

void frmProfile::closeEvent(QCloseEvent *event)
{
    // Every close of a window the operator sees with unsaved changes asks as Close does: the window
    // manager's close box and Alt+F4, the program's exit, the chamber letting its editor go. Only an
    // end of the program nobody can answer (the operating system's request, the desktop session
    // ending) closes it at once.
    if (!m_unloaded && isVisible() && m_blnUnsavedChanges && !FClosingFor(crOsRequest)
        && !FClosingFor(crSessionEnd)) {
        // A question or file dialog of this editor is up: its answer decides, not a second one.
        if (m_busy > 0) {
            event->ignore();
            return;
        }
        bool mayClose = false;
        try {
            mayClose = FQueryClose();
        } catch (const std::exception &e) {
            qCWarning(lcEditor) << "frmProfile.Form.QueryUnload:" << e.what();
        }
        if (!mayClose) {
            event->ignore();
            return;
        }
    }
    event->accept();
    Unload();
}

void frmProfile::Unload()
{
    if (m_unloaded)
        return;
    hide();
    if (m_busy > 0) {
        m_unloadPending = true;
        return;
    }
    m_unloaded = true;
    Form_Unload();
    deleteLater();
}

void frmProfile::finishPendingUnload()
{
    m_unloadPending = false;
    Unload();
}

void frmProfile::Form_Unload()
{
    try {
        m_blnFormLoaded = false;
        Timer2->stop();
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.Form.Unload"));
    }
    m_list.ResetProfile();
}

QString frmProfile::StatusText() const
{
    return m_pnlStatus->text();
}

QString frmProfile::ModeText() const
{
    return m_pnlMode->text();
}

void frmProfile::MarkChanges(bool saved)
{
    m_blnProfileSaved = saved;
    m_blnUnsavedChanges = !saved;
    if (!m_blnFormLoaded)
        return;
    if (m_chamberId != 0)
        m_pnlStatus->setText(saved
                ? QStringLiteral("Ready to download to chamber")
                : QStringLiteral("You must save the profile before you can download it to a chamber"));
    else
        m_pnlStatus->setText(saved
                ? QStringLiteral("Generic Editor, cannot download directly.  Profile saved.")
                : QStringLiteral("Generic Editor, cannot download directly.  Profile must be saved."));
}

void frmProfile::Toolbar1_ButtonClick(const QString &key)
{
    const QString k = key.toUpper();
    try {
        if (k == QLatin1String("TB_BACK"))
            OnClose();
        else if (k == QLatin1String("TB_NEW"))
            OnNew();
        else if (k == QLatin1String("TB_OPEN"))
            OnNewOpen();
        else if (k == QLatin1String("TB_SAVE"))
            OnNewSave();
        else if (k == QLatin1String("TB_SAVEAS"))
            OnNewSaveAs();
        else if (k == QLatin1String("TB_ADD_RAMP"))
            addStep(clsSTEP::Ramp, "frmProfile.OnRamp");
        else if (k == QLatin1String("TB_HOLD"))
            addStep(clsSTEP::Hold, "frmProfile.OnHold");
        else if (k == QLatin1String("TB_LOOP"))
            addStep(clsSTEP::Loop, "frmProfile.OnLoop");
        else if (k == QLatin1String("TB_START"))
            addStep(clsSTEP::Start, "frmProfile.OnStart");
        else if (k == QLatin1String("TB_STOP"))
            addStep(clsSTEP::Stop, "frmProfile.OnStop");
        else if (k == QLatin1String("TB_COPY"))
            MnuPopupCopy_Click();
        else if (k == QLatin1String("TB_INSERT"))
            OnInsert();
        else if (k == QLatin1String("TB_DELETE"))
            OnDelete();
        else if (k == QLatin1String("TB_GRAPH"))
            OnGraph();
        else if (k == QLatin1String("TB_EDITMODE"))
            OnEditMode();
        else if (k == QLatin1String("TB_EXTENTS"))
            OnExtents();
        else if (k == QLatin1String("TB_SETUP"))
            OnSetup();
        else if (k == QLatin1String("TB_OK"))
            OnSetupOK();
        else if (k == QLatin1String("TB_CANCEL"))
            OnSetupCancel();
        else if (k == QLatin1String("TB_APPLY"))
            OnSetupApply();
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.Toolbar1.ButtonClick"));
    }
}

int frmProfile::firstVisiblePanel() const
{
    for (int i = 0; i < 5; ++i)
        if (P.frmStepData[size_t(i)]->isVisible())
            return i;
    return -1;
}

void frmProfile::hideAllPanels()
{
    for (QGroupBox *panel : P.frmStepData)
        panel->hide();
}

void frmProfile::focusAfterSwap(const QPointer<QWidget> &before, QWidget *to)
{
    // Qt moves the focus off a control it hides to the next shown one in the Tab order, the tool bar's
    // Close as often as not; the operator's next key belongs to what the editor now shows. (A tool bar
    // button the swap takes away has handed the focus over already, in setButtons.)
    if (before && !before->isVisible())
        GiveFocus(to);
    else
        KeepFocusInSight(to);
}

void frmProfile::OnNew()
{
    const QPointer<QWidget> before = focusWidget();
    try {
        if (m_list.StepCount() > 0) {
            if (m_blnUnsavedChanges
                && ProfileMsgBox(ProfileTexts::kNewUnsaved, 292, ProfileTexts::kWarning) == 7)
                return;
            cbStepType_KeyDown(27);
            m_currentTag.clear();
            m_list.ResetProfile();
            RedrawProgramList(false);
            setWindowTitle(QStringLiteral("Profile Editor (") + m_chamberName + u')');
            MarkChanges(true);
            m_profileName.clear();
            if (m_graphView)
                UpdateGraph();
        }
        hideAllPanels();
        focusAfterSwap(before, ProgList);
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.OnNew"));
    }
}

void frmProfile::OnClose()
{
    try {
        if (FQueryClose())
            Unload();
    } catch (const std::exception &e) {
        qCWarning(lcEditor) << "frmProfile.OnClose:" << e.what();
    }
}

bool frmProfile::FQueryClose()
{
    const qint16 answer
        = m_blnUnsavedChanges ? ProfileMsgBox(ProfileTexts::kCloseUnsaved, 291, ProfileTexts::kWarning) : 7;
    if (answer == 7)
        return true;
    if (answer != 6)
        return false; // Cancel, or no answer at all
    // The window closes only once the profile is really stored: a cancelled save dialog, a declined
    // overwrite or a failed write keeps it open with the edits.
    QString path = m_profileName;
    const bool ask = path.isEmpty();
    if (ask && !chooseCloseSavePath(path))
        return false;
    return WriteProfileFile(path, ask);
}

void frmProfile::OnGraph()
{
    const QPointer<QWidget> before = focusWidget();
    try {
        cbStepType_KeyDown(27);
        m_intHiddenPanel = -1;
        const int shown = firstVisiblePanel();
        if (shown >= 0) {
            P.frmStepData[size_t(shown)]->hide();
            m_intHiddenPanel = qint16(shown);
        }
        progGraph->show();
        UpdateGraph();
        m_graphView = true;
        setButtons(kEditButtons, false, ProgList);
        setButtons({ "TB_EDITMODE", "TB_EXTENTS" }, true);
        Form_Resize();
        focusAfterSwap(before, ProgList);
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.OnGraph"));
    }
}

void frmProfile::OnEditMode()
{
    const QPointer<QWidget> before = focusWidget();
    try {
        progGraph->hide();
        if (m_intHiddenPanel != -1)
            P.frmStepData[size_t(m_intHiddenPanel)]->show();
        m_graphView = false;
        setButtons(kEditButtons, true);
        setButtons({ "TB_EDITMODE", "TB_EXTENTS" }, false, ProgList);
        if (!m_currentTag.isEmpty())
            ShowStepData(currentStoredStep());
        Form_Resize();
        focusAfterSwap(before, ProgList);
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.OnEditMode"));
    }
}

void frmProfile::OnExtents()
{
    try {
        progGraph->SetExtents(
            m_graph.GraphStart, m_graph.GraphEnd, double(m_graph.GraphMin), double(m_graph.GraphMax));
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.OnExtents"));
    }
}

void frmProfile::OnSetup()
{
    const QPointer<QWidget> before = focusWidget();
    try {
        cbStepType_KeyDown(27);
        RefreshLimits();
        m_intHiddenPanel = -1;
        const int shown = firstVisiblePanel();
        if (shown >= 0) {
            P.frmStepData[size_t(shown)]->hide();
            m_intHiddenPanel = qint16(shown);
        }
        ProgList->hide();
        S.tbSetup->move(Px(360), Px(120));
        S.tbSetup->show();
        S.tbSetup->raise();
        S.cboCH1Type->setCurrentIndex(Display.CH1Type);
        S.cboCH2Type->setCurrentIndex(Display.CH2Type);
        setButtons({ "TB_SETUP", "TB_GRAPH", "TB_EDITMODE", "TB_ADD_RAMP", "TB_HOLD", "TB_LOOP", "TB_START",
                       "TB_STOP", "TB_DELETE", "TB_SPACE3", "TB_SPACE4", "TB_SPACE5", "TB_EXTENTS", "TB_NEW",
                       "TB_OPEN", "TB_SAVE", "TB_SAVEAS", "TB_PRINT", "TB_SPACE2", "TB_INSERT" },
            false, S.tbSetup);
        setButtons({ "TB_OK", "TB_CANCEL", "TB_APPLY" }, true);
        Form_Resize();
        focusAfterSwap(before, S.tbSetup);
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.OnSetup"));
    }
}

void frmProfile::tbSetup_Click(int tabBeingLeft)
{
    if (m_tabBusy)
        return;
    m_tabBusy = true;
    try {
        bool changed = false;
        if (tabBeingLeft == 0)
            changed = S.cboCH1Type->currentIndex() != Display.CH1Type
                || S.cboCH2Type->currentIndex() != Display.CH2Type
                || S.optCelcius->isChecked() != Display.ShowCelcius;
        else if (tabBeingLeft == 1)
            changed = CheckLimitChanges();
        if (changed) {
            ProfileMsgBox(
                QStringLiteral(
                    "Settings have changed on this tab.  You must apply the changes before changing "
                    "to the other tab"),
                64, QStringLiteral("Settings Must Be Applied"));
            S.tbSetup->setCurrentIndex(tabBeingLeft);
        }
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.tbSetup.Click"));
    }
    m_setupTab = S.tbSetup->currentIndex();
    m_tabBusy = false;
}

void frmProfile::Timer2_Timer()
{
    try {
        // A generation whose limits could not be read was reported once; it is tried again only when
        // another editor writes a newer one.
        if (LimitsGenerationSeen == LimitsGeneration || LimitsGeneration == m_failedLimitsGeneration)
            return;
        ReadProfileLimits();
        if (S.tbSetup->isVisible())
            RefreshLimits();
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        GenericError(info.number, info.description, QStringLiteral("frmProfile.Timer2.Timer"));
    }
}
