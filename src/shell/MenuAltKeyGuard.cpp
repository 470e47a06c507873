#include "shell/MenuAltKeyGuard.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

MenuAltKeyGuard::MenuAltKeyGuard(QObject *parent)
    : QObject(parent)
{
}

void MenuAltKeyGuard::Install(QMenuBar *bar)
{
    auto *guard = new MenuAltKeyGuard(bar);
    for (QAction *a : bar->actions())
        if (QMenu *menu = a->menu())
            guard->Guard(menu, true);
}

void MenuAltKeyGuard::Guard(QMenu *menu, bool fromBar)
{
    menu->installEventFilter(this);
    // The modifiers are those of the key that opened the menu (Alt with the access key), or none for
    // a menu opened by the mouse or from the bar's keyboard mode.
    if (fromBar)
        connect(menu, &QMenu::aboutToShow, this,
            [this] { m_altDown = QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier); });
    for (QAction *a : menu->actions())
        if (QMenu *sub = a->menu())
            Guard(sub, false);
}

bool MenuAltKeyGuard::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Alt)
        return false;
    if (event->type() == QEvent::KeyRelease) {
        m_altDown = false;
        return false;
    }
    return m_altDown;
}
