#include "alertserver/ui/SetupWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include "alertserver/engine/AlertEngine.h"
#include "alertserver/ui/SetupViews.h"
#include "alertserver/ui/frmFaxEmail.h"
#include "coreui/FocusInSight.h"

SetupWindow::SetupWindow(frmFaxEmail &window)
    : QObject(&window)
    , state(window.engine())
    , m_window(window)
{
    setObjectName(QStringLiteral("SetupWindow"));
    QTabWidget *tabs = window.SSTab1();
    // The pages are drawn in the small font the window was designed in, so the design's places hold.
    QFont small = tabs->font();
    small.setPointSizeF(8);
    // Six captions fit the window's width with narrow tabs, so no tab hides behind scroll arrows.
    tabs->tabBar()->setFont(small);
    tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 7px; }"));
    recipients = new RecipientsView(state);
    comm = new CommSetupView(state);
    alarms = new AlarmSetupView(state);
    priority = new AlarmPriorityView(state);
    const auto captions = SetupFrame::TabCaptions();
    int index = 2;
    for (QWidget *page : std::initializer_list<QWidget *> { recipients, comm, alarms, priority }) {
        page->setFont(small);
        tabs->insertTab(index, page, captions.at(index));
        ++index;
    }
    panels = new SetupPanels(state, tabs);
    m_rowFocusPolicy = tabs->tabBar()->focusPolicy();
    m_pages = tabs->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *p : { panels->picContacts, panels->picStatus, panels->picMsgBox, panels->picAdvModemSetup })
        p->setFont(small);

    state.Load();
    tabs->setCurrentIndex(state.SSTab1);
    // A tab change goes through the guard; the state says which tab stays in front.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_rendering)
            return;
        state.setTab(index);
        render();
    });
    AlertEngine &engine = window.engine();
    connect(&state, &SetupFrame::changed, this, &SetupWindow::requestRender);
    connect(&engine.setup(), &AlertSetup::changed, this, &SetupWindow::requestRender);
    connect(&engine, &AlertEngine::setupChanged, this, &SetupWindow::requestRender);
    connect(&engine.log(), &AlertLog::functErrChanged, this, &SetupWindow::requestRender);
    m_tabs = tabs;
    tabs->installEventFilter(this);
    render();
}

bool SetupWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+Tab and Ctrl+Shift+Tab turn the tab control's pages from anywhere inside it; under a panel
    // the tab row is not there, and the pages stay as they are until the panel closes.
    // The type first: while the window is taken down, the tab control still sends other events here.
    if (event->type() == QEvent::KeyPress && watched == m_tabs && !m_tabs->tabBar()->isVisibleTo(m_tabs)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & Qt::ControlModifier)
            && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_PageUp
                || key->key() == Qt::Key_PageDown))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

SetupWindow *SetupWindow::of(frmFaxEmail &window)
{
    return window.findChild<SetupWindow *>(QStringLiteral("SetupWindow"), Qt::FindDirectChildrenOnly);
}

void SetupWindow::requestRender()
{
    if (m_renderRequested)
        return;
    m_renderRequested = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_renderRequested = false;
            render();
        },
        Qt::QueuedConnection);
}

void SetupWindow::render()
{
    if (m_rendering)
        return;
    m_rendering = true;
    QTabWidget *tabs = m_window.SSTab1();
    if (tabs->currentIndex() != state.SSTab1)
        tabs->setCurrentIndex(state.SSTab1);
    recipients->render();
    comm->render();
    alarms->render();
    priority->render();
    panels->render();
    // While a panel covers the tab control, what lies under it (the tab row and the pages) is hidden:
    // out of sight, it is neither reached by Tab nor told to a screen reader as showing.
    const bool covered = state.recipients.picContacts.visible || state.picStatus.visible
        || state.comm.picAdvModemSetup.visible || state.engine().picMsgBoxVisible;
    QTabBar *row = tabs->tabBar();
    if (row->isVisibleTo(tabs) == covered) {
        row->setVisible(!covered);
        m_pages->setVisible(!covered);
        // Tab goes to the tab control, which hands the focus on to its row: hidden, the row would be
        // told to a screen reader as focused while the focus stayed put, and Tab got no further. Out
        // of the Tab order while covered, the row lets Tab go round the panel's own controls.
        row->setFocusPolicy(covered ? Qt::NoFocus : m_rowFocusPolicy);
        // The tab control lays out its row and pages again at once, as it was before the panel.
        QEvent relayout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(tabs, &relayout);
    }
    if (m_focusApplied != state.focusRequests) {
        m_focusApplied = state.focusRequests;
        if (!state.focus.isEmpty())
            if (QWidget *w = m_window.findChild<QWidget *>(state.focus))
                GiveFocus(w);
    }
    // A panel that opened without a focus of its own (the modem panel, the start-up notice) takes it,
    // since what had it lies hidden below; not from a message box over the window, which keeps its own.
    QWidget *focus = QApplication::focusWidget();
    if (QWidget *panel = panels->onTop();
        panel && (!focus || focus->window() == &m_window) && !panel->isAncestorOf(focus))
        GiveFocus(panel);
    m_rendering = false;
}

void SetupWindow::show()
{
    m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
    state.setTab(2);
    render();
}

void RegisterOvelinSetupPages()
{
    RegisterSetupPages({ [](frmFaxEmail &window) { new SetupWindow(window); },
        [](frmFaxEmail &window) {
            if (SetupWindow *setup = SetupWindow::of(window))
                setup->show();
        } });
}
