#include "coreui/CloseReason.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace
{

// The close in progress through PCloseWindow. Closes nest (the main window closes its children from
// inside its own close), so each call keeps the outer one and puts it back; outer points to the copy
// a call keeps, so the whole chain of closes under way can be read.
struct PendingClose {
    const QWidget *window = nullptr;
    CloseReason reason = crCloseBox;
    const PendingClose *outer = nullptr;
};
PendingClose g_pending;

// The widget that receives the close: an MDI child's sub-window frame forwards it to the child.
QWidget *CloseTarget(QWidget *window)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()); sub && sub->widget() == window)
        return sub;
    return window;
}

} // namespace

void PRunAsClose(QWidget *window, CloseReason reason, const std::function<void()> &work)
{
    const PendingClose outer = g_pending;
    g_pending = { window, reason, &outer };
    struct Restore {
        const PendingClose &outer;
        ~Restore() { g_pending = outer; }
    } restore { outer };
    work();
}

bool PCloseWindow(QWidget *window, CloseReason reason)
{
    if (!window)
        return false;
    bool closed = false;
    PRunAsClose(window, reason, [&] { closed = CloseTarget(window)->close(); });
    return closed;
}

CloseReason FCloseReason(const QWidget *window)
{
    if (!window || !g_pending.window)
        return crCloseBox;
    if (g_pending.window == window)
        return g_pending.reason;
    // The sub-window frame of an MDI child stands for the child and the other way round.
    if (auto *sub = qobject_cast<const QMdiSubWindow *>(g_pending.window); sub && sub->widget() == window)
        return g_pending.reason;
    if (auto *sub = qobject_cast<const QMdiSubWindow *>(window); sub && sub->widget() == g_pending.window)
        return g_pending.reason;
    return crCloseBox;
}

bool FClosingFor(CloseReason reason)
{
    for (const PendingClose *p = &g_pending; p && p->window; p = p->outer)
        if (p->reason == reason)
            return true;
    return false;
}
