#include "FocusWalk.h"
#include "AccessibleNames.h"
#include "WidgetPath.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace
{

bool Reachable(const QWidget *w, const QWidget *window)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabledTo(window);
}

// The controls Tab may stop on: at most one round of the walk each way, plus the cells a table
// steps through before it lets the focus go (bounded).
int Stops(QWidget *window)
{
    int stops = 0;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (Reachable(w, window))
            ++stops;
    return qMin(stops * 2 + 8, 600);
}

QString Named(const QWidget *w, const QWidget *window)
{
    return window->isAncestorOf(w) || w == window ? Path(w, window) : w->objectName();
}

} // namespace

QStringList HiddenFocusFaults(QWidget *window)
{
    if (!window->isVisible())
        return {};
    QWindow *handle = window->window()->windowHandle();
    if (!handle)
        return {};
    // The keys of an operator go to the active window.
    if (!window->isActiveWindow()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return { QStringLiteral("not active, so its focus not walked: %1").arg(window->objectName()) };
    }
    QStringList faults;
    const QPointer<QWidget> before = QApplication::focusWidget();
    QWidget *start = before && window->isAncestorOf(before) ? before.data() : nullptr;
    if (start && !start->isVisible()) {
        faults << QStringLiteral("focus on a hidden control: %1 (before any key)").arg(Path(start, window));
        start = nullptr;
    }
    if (!start) {
        for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
            if (window->isAncestorOf(w) && Reachable(w, window) && !w->focusProxy()) {
                start = w;
                break;
            }
        if (!start)
            return faults;
        start->setFocus(Qt::TabFocusReason);
    }

    QString from;
    AccessibilityEvents focus([&](QAccessibleEvent *event) {
        auto *w = qobject_cast<QWidget *>(event->object());
        if (event->type() != QAccessible::Focus || !w || w->isVisible() || w->window() != window->window())
            return;
        const QString fault
            = QStringLiteral("focus on a hidden control: %1 (%2)").arg(Named(w, window), from);
        if (!faults.contains(fault))
            faults << fault;
    });
    if (!focus.Listening())
        return faults
            << QStringLiteral("accessibility off, so its focus not walked: %1").arg(window->objectName());
    const int stops = Stops(window);
    for (const bool back : { false, true }) {
        for (int i = 0; i < stops; ++i) {
            QWidget *at = QApplication::focusWidget();
            if (!at || !window->isAncestorOf(at))
                break;
            from = QStringLiteral("%1 from %2")
                       .arg(back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"), Named(at, window));
            QTest::keyClick(handle, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            if (QApplication::focusWidget() == start)
                break;
        }
    }
    if (before && before->isVisible())
        before->setFocus(Qt::OtherFocusReason);
    return faults;
}
