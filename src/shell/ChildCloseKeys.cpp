#include "shell/ChildCloseKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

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

// A child shows a close button unless it was made with its own choice of title-bar buttons that
// leaves it out.
bool HasCloseButton(const QMdiSubWindow *sub)
{
    const Qt::WindowFlags flags = sub->windowFlags();
    return !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowCloseButtonHint);
}

} // namespace

ChildCloseKeys::ChildCloseKeys(QMdiArea *area)
    : QObject(area)
    , m_area(area)
{
    // The keys are looked at before any control of the window sees them, and before any shortcut:
    // a child's own close shortcut reaches only a focus inside that child, and would make this one
    // ambiguous where it does.
    qApp->installEventFilter(this);
}

ChildCloseKeys::~ChildCloseKeys()
{
    qApp->removeEventFilter(this);
}

bool ChildCloseKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!IsCloseKey(key))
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
    QMdiSubWindow *sub = m_area->activeSubWindow();
    if (!sub)
        sub = m_area->currentSubWindow();
    if (sub && HasCloseButton(sub))
        sub->close();
    return true;
}
