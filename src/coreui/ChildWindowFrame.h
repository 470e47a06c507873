#pragma once
// The frame of a child window of the main window (an MDI sub-window). A child window is one keyboard
// world: Tab and Shift+Tab go round all of its shown, enabled controls, both ways, and never leave it;
// a control it disables or hides while it has the focus hands the focus to another of its own, or,
// when none takes it (every control disabled while a chamber connects), to the window itself. Qt's
// own frame is a Tab stop of its own and, when the focus finds no next control inside it, drops the
// focus to nothing; the main window's next Tab then lands in whichever child comes first in its
// focus chain, often a window behind the one in front.
#include <QMdiSubWindow>
#include <QPointer>

class QMdiArea;

class ChildWindowFrame : public QMdiSubWindow
{
    Q_OBJECT
public:
    ChildWindowFrame(QWidget *parent, Qt::WindowFlags flags);
    ~ChildWindowFrame() override;

    // The control Tab (next) or Shift+Tab reaches from the focus, going round this window's shown,
    // enabled Tab stops in their Tab order; nullptr when there is none.
    QWidget *NextStop(bool next) const;
    // Gives the focus to NextStop, or, when there is none, to the window itself. Always true.
    bool MoveFocus(bool next);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    // The focus has gone from this window to nothing, as Qt leaves it when the control with the
    // focus is disabled together with its parents: the window takes it back.
    void OnFocusChanged(QWidget *old, QWidget *now);
    void TakeFocusBack();
    QWidget *NextStopFrom(QWidget *focus, bool next) const;

    QMetaObject::Connection m_focusWatch; // the application's focus changes, until the frame goes
    QPointer<QWidget> m_lastFocus; // the control of this window that last had the focus
    bool m_takeBackQueued = false;
};

// Adds the window to the area inside a ChildWindowFrame, with the flags QMdiArea::addSubWindow takes.
ChildWindowFrame *AddChildWindow(QMdiArea *area, QWidget *window, Qt::WindowFlags flags = Qt::SubWindow);

// The main window's half of the ring: a Tab typed while nothing has the focus goes round the active
// child window, as a Tab inside it does; false when no child window is active.
bool FocusActiveChild(QMdiArea *area, bool next);
