#include "FocusWalk.h"
#include "AccessibleNames.h"
#include "WidgetPath.h"

#include <QAccessible>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>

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

QStringList TabRingFaults(QWidget *child)
{
    QWidget *frame = child;
    for (QWidget *up = child; up && !up->isWindow(); up = up->parentWidget())
        if (qobject_cast<QMdiSubWindow *>(up)) {
            frame = up;
            break;
        }
    if (!frame->isVisible())
        return { QStringLiteral("not shown, so its Tab ring not walked: %1").arg(child->objectName()) };
    QWidget *window = frame->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return { QStringLiteral("not active, so its Tab ring not walked: %1").arg(child->objectName()) };
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(frame); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    // The controls the ring must hold, in Tab order.
    QList<QWidget *> ring;
    for (QWidget *w = frame->nextInFocusChain(); w && w != frame; w = w->nextInFocusChain())
        if (w != frame && frame->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible()
            && w->isEnabled() && !w->focusProxy() && !ring.contains(w))
            ring << w;
    if (ring.isEmpty())
        return {};
    const QPointer<QWidget> before = QApplication::focusWidget();
    QStringList faults;
    QWindow *keys = window->windowHandle();
    for (const bool forward : { true, false }) {
        const QString key = forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
        // From the first control round the ring in order (backwards the other way) and back to it.
        ring.first()->setFocus(Qt::OtherFocusReason);
        QList<QWidget *> expected = ring.mid(1);
        if (!forward)
            std::reverse(expected.begin(), expected.end());
        expected << ring.first();
        for (qsizetype i = 0; i < expected.size(); ++i) {
            if (forward)
                QTest::keyClick(keys, Qt::Key_Tab);
            else
                QTest::keyClick(keys, Qt::Key_Backtab, Qt::ShiftModifier);
            QWidget *now = QApplication::focusWidget();
            if (now == expected.at(i))
                continue;
            if (!now || !frame->isAncestorOf(now))
                faults << QStringLiteral("%1 leaves the window for: %2")
                              .arg(key, now ? Named(now, window) : QStringLiteral("nothing"));
            else if (now == frame)
                faults << QStringLiteral("%1 stops on the window's frame").arg(key);
            else
                faults << QStringLiteral("%1 reaches %2 where %3 comes next")
                              .arg(key, Path(now, frame), Path(expected.at(i), frame));
            break;
        }
    }
    if (before)
        before->setFocus(Qt::OtherFocusReason);
    return faults;
}
