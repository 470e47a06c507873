#include "coreui/FocusInSight.h"

#include <QWidget>

void GiveFocus(QWidget *target)
{
    QWidget *w = target;
    if (w && !(w->focusPolicy() & Qt::TabFocus)) {
        w = nullptr;
        for (QWidget *next = target->nextInFocusChain(); next != target; next = next->nextInFocusChain())
            if (target->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isVisible()
                && next->isEnabled() && !next->focusProxy()) {
                w = next;
                break;
            }
    }
    if (w && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

void KeepFocusInSight(QWidget *to)
{
    const QWidget *focus = to ? to->window()->focusWidget() : nullptr;
    if (focus && !focus->isVisible())
        GiveFocus(to);
}
