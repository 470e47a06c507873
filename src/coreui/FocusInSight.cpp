#include "coreui/FocusInSight.h"

#include <QApplication>
#include <QWidget>

QWidget *NextTabStop(QWidget *within, QWidget *from)
{
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
        if (within->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()
            && !w->focusProxy())
            return w;
    return nullptr;
}

void GiveFocus(QWidget *target)
{
    QWidget *w = target && !(target->focusPolicy() & Qt::TabFocus) ? NextTabStop(target, target) : target;
    if (w && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

void KeepFocusInSight(QWidget *to)
{
    const QWidget *focus = to ? to->window()->focusWidget() : nullptr;
    if (focus && !focus->isVisible())
        GiveFocus(to);
}

void KeepFocusInWindow(QWidget *lost)
{
    if (!lost || !lost->window()->isActiveWindow())
        return;
    const QWidget *focus = QApplication::focusWidget();
    if (focus && focus->isVisible() && focus->isEnabled())
        return;
    // The window Tab goes round: a sub-window keeps its own ring.
    QWidget *within = lost;
    while (!within->isWindow() && within->windowType() != Qt::SubWindow && within->parentWidget())
        within = within->parentWidget();
    if (focus && focus != within && !within->isAncestorOf(focus))
        return;
    if (QWidget *next = NextTabStop(within, lost))
        next->setFocus(Qt::OtherFocusReason);
    else if (within->isVisible() && within->isEnabled() && within->focusPolicy() != Qt::NoFocus)
        within->setFocus(Qt::OtherFocusReason);
}
