#include "shell/clsHyperLink.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "shell/ShellOpen.h"
#include "platform/TextRules.h"

clsHyperLink::clsHyperLink(QObject *parent)
    : QObject(parent)
{
}

void clsHyperLink::CreateHyper(QLabel *obj)
{
    if (mlblTarget)
        mlblTarget->removeEventFilter(this);
    mlblTarget = obj;
    if (!obj)
        return;
    QFont f = obj->font();
    f.setUnderline(true);
    obj->setFont(f);
    SetColor(LinkColor);
    // The pointer is per widget: it is the hand over the label and the normal one everywhere else.
    obj->setCursor(Qt::PointingHandCursor);
    obj->installEventFilter(this);
}

void clsHyperLink::SetColor(const QColor &c)
{
    QPalette pal = mlblTarget->palette();
    pal.setColor(QPalette::WindowText, c);
    mlblTarget->setPalette(pal);
}

bool clsHyperLink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mlblTarget && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
        && mlblTarget->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
        Click();
    return QObject::eventFilter(watched, event);
}

void clsHyperLink::Click()
{
    if (!mlblTarget)
        return;
    const qint32 error = FOpenWebAddress(TrimBlanks(mlblTarget->text()));
    const double result = error == 0 ? kOpened : (error == 87 ? kNotAWebAddress : kNoBrowser);
    if (result > 32)
        SetColor(VisitedColor);
    emit ClickErr(result);
}
