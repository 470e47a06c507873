#include "coreui/FocusInSight.h"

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
