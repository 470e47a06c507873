#include "OutOfSight.h"
#include "WidgetPath.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QWidget>

namespace
{

// What the operator meets with a screen reader or the Tab key: a control, a label, an image, a group
// box, or anything Tab stops on.
bool Met(QWidget *w)
{
    if (w->focusPolicy() & Qt::TabFocus)
        return true;
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    if (!a)
        return false;
    const QAccessible::Role role = a->role();
    if (IsControlRole(role))
        return true;
    switch (role) {
    case QAccessible::PageTabList:
    case QAccessible::ProgressBar:
    case QAccessible::StaticText:
    case QAccessible::Graphic:
    case QAccessible::Link:
    case QAccessible::Grouping:
        return true;
    default:
        return false;
    }
}

// The widgets shown inside w in its own window, w first.
QList<QWidget *> ShownWithin(QWidget *w)
{
    QList<QWidget *> shown { w };
    for (QWidget *d : w->findChildren<QWidget *>())
        if (d->window() == w->window() && d->isVisibleTo(w))
            shown << d;
    return shown;
}

bool HoldsMet(QWidget *w)
{
    for (QWidget *d : ShownWithin(w))
        if (Met(d))
            return true;
    return false;
}

bool TakesFocus(QWidget *w, const QWidget *window)
{
    for (QWidget *d : ShownWithin(w))
        if ((d->focusPolicy() & Qt::TabFocus) && d->isEnabledTo(window))
            return true;
    return false;
}

// Controls whose children are not the window's: Qt's parts of the control (a combo box's text box, a
// tab bar's arrows, a list's header and scroll bars), what a scroll area scrolls (its contents, the
// MDI area's windows) and what Qt moves into a menu bar's or tool bar's extension when it overflows.
bool LooksInside(const QWidget *w)
{
    return !(qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QTabBar *>(w) || qobject_cast<const QAbstractButton *>(w)
        || qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QCalendarWidget *>(w)
        || qobject_cast<const QToolBar *>(w) || qobject_cast<const QMenuBar *>(w)
        || qobject_cast<const QMenu *>(w));
}

// A panel hides what lies under it: it paints its whole background, or it is a container (a group
// box, a tab or stacked widget, or a frame or plain widget holding shown widgets of its own) laid
// over a page. A control that paints nothing behind its text (a label over a label) is no panel.
bool Panel(const QWidget *s)
{
    if (s->autoFillBackground() || s->testAttribute(Qt::WA_OpaquePaintEvent))
        return true;
    if (qobject_cast<const QGroupBox *>(s) || qobject_cast<const QTabWidget *>(s)
        || qobject_cast<const QStackedWidget *>(s))
        return true;
    if (!LooksInside(s))
        return false;
    for (const QWidget *c : s->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!c->isHidden() && !c->isWindow())
            return true;
    return false;
}

struct Cover {
    QRect rect; // in the window's coordinates
    const QWidget *panel;
};

// The shown children of parent, whose top left corner lies at origin and of which the window shows
// the part visible (both in the window's coordinates), each under the panels of covers.
void Walk(QWidget *parent, QPoint origin, QRect visible, const QList<Cover> &covers, QWidget *window,
    QStringList &faults)
{
    // A parent's children are stacked in the order of its list, the last one on top.
    QList<QWidget *> children;
    for (QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && !w->isWindow())
            children << w;
    QList<qsizetype> panels;
    for (qsizetype j = 0; j < children.size(); ++j)
        if (Panel(children[j]))
            panels << j;
    for (qsizetype i = 0; i < children.size(); ++i) {
        QWidget *w = children[i];
        const QRect rect = w->geometry().translated(origin);
        const QRect seen = rect & visible;
        QList<Cover> over = covers;
        for (qsizetype j : std::as_const(panels))
            if (j > i)
                over << Cover { children[j]->geometry().translated(origin), children[j] };
        const Cover *under = nullptr;
        for (const Cover &c : std::as_const(over))
            if (!seen.isEmpty() && c.rect.contains(seen)) {
                under = &c;
                break;
            }
        // A widget of no size (an empty label a layout gave nothing) is not judged by itself; a Qt
        // part (a tab widget's page stack) is judged through its control.
        const bool judged = !rect.isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
        if (judged && (seen.isEmpty() || under) && HoldsMet(w)) {
            QString fault = QStringLiteral("out of sight%1: %2")
                                .arg(TakesFocus(w, window) ? QStringLiteral(", takes focus") : QString(),
                                    Path(w, window));
            if (under)
                fault += QStringLiteral(" (under %1)").arg(Path(under->panel, window));
            faults << fault;
            continue;
        }
        if (LooksInside(w))
            Walk(w, rect.topLeft(), seen, over, window, faults);
    }
}

} // namespace

QStringList OutOfSightFaults(QWidget *window)
{
    // A window not shown yet has not laid out its controls: their places say nothing.
    if (!window->isVisible())
        return { QStringLiteral("not shown, so not judged: %1").arg(window->objectName()) };
    QStringList faults;
    Walk(window, QPoint(0, 0), window->rect(), {}, window, faults);
    return faults;
}
