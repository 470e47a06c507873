#include "coreui/ChildWindowFrame.h"

#include <QApplication>
#include <QMdiArea>

namespace
{

bool TabStop(const QWidget *frame, const QWidget *w)
{
    return w != frame && frame->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible()
        && w->isEnabled() && !w->focusProxy();
}

} // namespace

ChildWindowFrame::ChildWindowFrame(QWidget *parent, Qt::WindowFlags flags)
    : QMdiSubWindow(parent, flags)
{
    // A click on the frame still activates the window; Tab never stops on the frame itself.
    setFocusPolicy(Qt::ClickFocus);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, &ChildWindowFrame::OnFocusChanged);
}

ChildWindowFrame::~ChildWindowFrame()
{
    // The frame's own take-down moves the focus (its base clears it) after this object is no longer
    // a ChildWindowFrame: it stops watching first.
    disconnect(m_focusWatch);
}

void ChildWindowFrame::OnFocusChanged(QWidget *old, QWidget *now)
{
    if (now && now != this && isAncestorOf(now))
        m_lastFocus = now;
    if (now || !old || !isAncestorOf(old) || m_takeBackQueued)
        return;
    // Taken back once the change that dropped it is complete (the focus change is still under way).
    m_takeBackQueued = true;
    QMetaObject::invokeMethod(this, &ChildWindowFrame::TakeFocusBack, Qt::QueuedConnection);
}

void ChildWindowFrame::TakeFocusBack()
{
    m_takeBackQueued = false;
    // Not when the focus has gone somewhere since, the program is no longer the active one, or
    // another child window is in front.
    if (QApplication::focusWidget() || !isVisible() || !window()->isActiveWindow()
        || (mdiArea() && mdiArea()->activeSubWindow() != this))
        return;
    // The control after the one the operator last used, as if the focus had stayed there; else the
    // window itself.
    QWidget *to = m_lastFocus && isAncestorOf(m_lastFocus) ? NextStopFrom(m_lastFocus, true) : nullptr;
    if (to)
        to->setFocus(Qt::OtherFocusReason);
    else
        MoveFocus(true);
}

QWidget *ChildWindowFrame::NextStop(bool next) const
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus))
        focus = focusWidget() ? focusWidget() : const_cast<ChildWindowFrame *>(this);
    return NextStopFrom(focus, next);
}

QWidget *ChildWindowFrame::NextStopFrom(QWidget *focus, bool next) const
{
    // The focus chain is the main window's, through every child window: the walk keeps to this one's
    // controls and comes round to the start.
    for (QWidget *w = next ? focus->nextInFocusChain() : focus->previousInFocusChain(); w && w != focus;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain())
        if (TabStop(this, w))
            return w;
    return nullptr;
}

bool ChildWindowFrame::focusNextPrevChild(bool next)
{
    // A frame being hidden (closed, minimised) lets the area choose where the focus goes.
    if (!isVisible())
        return QMdiSubWindow::focusNextPrevChild(next);
    return MoveFocus(next);
}

bool ChildWindowFrame::MoveFocus(bool next)
{
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (QWidget *to = NextStop(next)) {
        to->setFocus(reason);
        return true;
    }
    // Nothing here takes the focus now: the window keeps it, so the keys still reach the window in
    // front and no other.
    QWidget *self = widget() && widget()->isVisible() && widget()->isEnabled() ? widget() : this;
    if (QApplication::focusWidget() != self && QApplication::focusWidget() != this)
        self->setFocus(reason);
    return true;
}

ChildWindowFrame *AddChildWindow(QMdiArea *area, QWidget *window, Qt::WindowFlags flags)
{
    auto *frame = new ChildWindowFrame(area->viewport(), flags);
    frame->setWidget(window);
    area->addSubWindow(frame);
    return frame;
}

bool FocusActiveChild(QMdiArea *area, bool next)
{
    QMdiSubWindow *sub = area ? area->activeSubWindow() : nullptr;
    if (!sub || !sub->isVisible())
        return false;
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != sub && sub->isAncestorOf(focus))
        return false;
    if (auto *frame = qobject_cast<ChildWindowFrame *>(sub))
        return frame->MoveFocus(next);
    return false;
}
