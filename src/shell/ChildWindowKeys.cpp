#include "shell/ChildWindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

#include "coreui/ChildWindowFrame.h"

#include <algorithm>

namespace
{

bool IsCloseKey(const QKeyEvent *event)
{
    const QKeyCombination pressed(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
    if (pressed == QKeyCombination(Qt::ControlModifier, Qt::Key_F4))
        return true;
    const QList<QKeySequence> desktop = QKeySequence::keyBindings(QKeySequence::Close);
    return std::any_of(desktop.cbegin(), desktop.cend(),
        [&](const QKeySequence &k) { return k.count() == 1 && k[0] == pressed; });
}

// +1 for Ctrl+F6 (the next child window), -1 for Ctrl+Shift+F6 (the one before), else 0.
int SwitchStep(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() != Qt::Key_F6)
        return 0;
    if (mods == Qt::ControlModifier)
        return 1;
    return mods == (Qt::ControlModifier | Qt::ShiftModifier) ? -1 : 0;
}

// A child shows a close button unless it was made with its own choice of title-bar buttons that
// leaves it out.
bool HasCloseButton(const QMdiSubWindow *sub)
{
    const Qt::WindowFlags flags = sub->windowFlags();
    return !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowCloseButtonHint);
}

} // namespace

ChildWindowKeys::ChildWindowKeys(QMdiArea *area)
    : QObject(area)
    , m_area(area)
{
    // The keys are looked at before any control of the window sees them, and before any shortcut:
    // a child's own close shortcut reaches only a focus inside that child, and would make this one
    // ambiguous where it does.
    qApp->installEventFilter(this);
}

ChildWindowKeys::~ChildWindowKeys()
{
    qApp->removeEventFilter(this);
}

bool ChildWindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const int step = SwitchStep(key);
    if (!step && !IsCloseKey(key))
        return false;
    // Only keys typed in the main window itself (not in a menu, a message box or another window).
    QWidget *mainWindow = m_area->window();
    const QWidget *w = watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
    if (w ? w->window() != mainWindow : watched != mainWindow->windowHandle())
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Delivered as a key press, which is taken below.
        event->accept();
        return true;
    }
    if (step) {
        Switch(step);
        return true;
    }
    QMdiSubWindow *sub = m_area->activeSubWindow();
    if (!sub)
        sub = m_area->currentSubWindow();
    if (sub && HasCloseButton(sub))
        sub->close();
    return true;
}

void ChildWindowKeys::Switch(int step)
{
    // The children the operator can work in, in the area's order; with none active, Ctrl+F6 starts
    // at the first.
    QList<QMdiSubWindow *> children;
    for (QMdiSubWindow *sub : m_area->subWindowList(m_area->activationOrder()))
        if (sub->isVisible() && sub->isEnabled())
            children << sub;
    if (children.isEmpty())
        return;
    const qsizetype at = children.indexOf(m_area->activeSubWindow());
    const qsizetype n = children.size();
    const qsizetype to = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
    QMdiSubWindow *next = children.at(to);
    if (next->isMinimized())
        next->showNormal();
    m_area->setActiveSubWindow(next);
    next->raise();
    FocusActiveChild(m_area, true);
}
