#include "alertserver/ui/SetupWindow.h"

#include <QTabBar>
#include <QTabWidget>

#include "alertserver/engine/AlertEngine.h"
#include "alertserver/ui/SetupViews.h"
#include "alertserver/ui/frmFaxEmail.h"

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
    connect(&state, &SetupFrame::changed, this, &SetupWindow::render);
    connect(&engine.setup(), &AlertSetup::changed, this, &SetupWindow::render);
    connect(&engine, &AlertEngine::setupChanged, this, &SetupWindow::render);
    render();
}

SetupWindow *SetupWindow::of(frmFaxEmail &window)
{
    return window.findChild<SetupWindow *>(QStringLiteral("SetupWindow"), Qt::FindDirectChildrenOnly);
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
    // While a panel covers the pages the tab bar takes no clicks either.
    const bool covered = state.recipients.picContacts.visible || state.picStatus.visible;
    tabs->tabBar()->setEnabled(!covered && !state.comm.picAdvModemSetup.visible && !state.engine().picMsgBoxVisible);
    if (m_focusApplied != state.focusRequests) {
        m_focusApplied = state.focusRequests;
        if (!state.focus.isEmpty())
            if (QWidget *w = m_window.findChild<QWidget *>(state.focus))
                w->setFocus(Qt::OtherFocusReason);
    }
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
