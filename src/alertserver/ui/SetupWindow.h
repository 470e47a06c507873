#pragma once
// The set-up pages on the server window: puts the Recipients, Comm Setup, Alarm Setup and Alarm
// Priority pages on the window's tab control beside the history pages, lays the panels over it, runs
// the change guard on every tab change, and keeps the widgets showing the pages' state.
#include <QObject>

#include "alertserver/ui/SetupFrame.h"

class AlarmPriorityView;
class AlarmSetupView;
class CommSetupView;
class RecipientsView;
class SetupPanels;
class QTabWidget;
class frmFaxEmail;

class SetupWindow : public QObject
{
    Q_OBJECT
public:
    // Builds the pages on window (after the engine has loaded) and fills them from the loaded set-up.
    explicit SetupWindow(frmFaxEmail &window);

    SetupFrame state;
    RecipientsView *recipients = nullptr;
    CommSetupView *comm = nullptr;
    AlarmSetupView *alarms = nullptr;
    AlarmPriorityView *priority = nullptr;
    SetupPanels *panels = nullptr;

    // Shows every widget as the state stands.
    void render();
    // Asks for a render once the handler that changed the state has done all it does: a handler that
    // marks its page changed and then lays out more fields is drawn with those fields. Every change of
    // the state (the pages', the set-up's, the engine's) asks through here; several asks give one
    // render, when the event that made them has been handled.
    void requestRender();
    // The Setup menu entry: the window comes up on the Recipients page (or stays on a page the guard
    // holds).
    void show();

    // The one instance on the window, if the pages were added.
    static SetupWindow *of(frmFaxEmail &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmFaxEmail &m_window;
    QTabWidget *m_tabs = nullptr; // the window's tab control
    QWidget *m_pages = nullptr; // the tab control's stack of pages
    int m_focusApplied = 0;
    Qt::FocusPolicy m_rowFocusPolicy = Qt::TabFocus; // the tab row's own, while no panel covers it
    bool m_rendering = false;
    bool m_renderRequested = false;
};

// Registers the pages with the server window (RegisterSetupPages); the program calls it before the
// window loads.
void RegisterOvelinSetupPages();
