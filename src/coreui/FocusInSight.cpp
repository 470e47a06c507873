#include "coreui/FocusInSight.h"

#include <QWidget>

void KeepFocusInSight(QWidget *to)
{
    if (!to || !to->isVisible())
        return;
    const QWidget *focus = to->window()->focusWidget();
    if (focus && !focus->isVisible())
        to->setFocus(Qt::OtherFocusReason);
}
