#include "shell/ChildAccessKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace
{

// The access key a control answers to, as Qt gives it one: a button's from its caption (or set
// outright), a label's from its text only where it has a buddy to hand the key to.
QKeySequence AccessKey(const QWidget *w)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->shortcut();
    if (const auto *label = qobject_cast<const QLabel *>(w); label && label->buddy())
        return QKeySequence::mnemonic(label->text());
    return {};
}

// The control that takes the focus when an access key reaches w: a label hands it to its buddy.
QWidget *FocusTaker(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->buddy();
    return w;
}

// Acts on the control as its own access key does. Where several controls of the child share the key,
// no control is pressed: the focus goes to one of them, as among any window's clashing access keys.
void Press(QWidget *owner, bool ambiguous)
{
    QWidget *taker = FocusTaker(owner);
    auto *button = qobject_cast<QAbstractButton *>(taker);
    if (owner != taker || ambiguous) {
        if (taker->focusPolicy() != Qt::NoFocus)
            taker->setFocus(Qt::ShortcutFocusReason);
        if (!button || ambiguous) {
            owner->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            return;
        }
    }
    // A button already on its way down (a click in progress) is not pressed twice.
    if (!button->isDown())
        button->animateClick();
}

} // namespace

ChildAccessKeys::ChildAccessKeys(QMdiArea *area)
    : QObject(area)
    , m_area(area)
{
    // Looked at before the focused control and before Qt's shortcuts, where the menu bar's access
    // keys are matched.
    qApp->installEventFilter(this);
}

ChildAccessKeys::~ChildAccessKeys()
{
    qApp->removeEventFilter(this);
}

QList<QWidget *> ChildAccessKeys::Owners(QWidget *focus, const QKeyEvent *key) const
{
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return {};
    const int k = key->key();
    if (k == 0 || k == Qt::Key_unknown || k == Qt::Key_Alt)
        return {};
    QMdiSubWindow *child = nullptr;
    for (QWidget *w = focus; w && !child && !w->isWindow(); w = w->parentWidget())
        child = qobject_cast<QMdiSubWindow *>(w);
    if (!child || child->mdiArea() != m_area)
        return {};
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(k)));
    QList<QWidget *> owners;
    for (QWidget *w : child->findChildren<QWidget *>())
        if (w->isVisible() && w->isEnabled() && AccessKey(w) == pressed)
            owners << w;
    return owners;
}

bool ChildAccessKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType())
        return false;
    // The key as it reaches the control with the focus; a key meant for an open menu goes to the menu.
    auto *focus = static_cast<QWidget *>(watched);
    if (focus != QApplication::focusWidget() || QApplication::activePopupWidget())
        return false;
    const QList<QWidget *> owners = Owners(focus, static_cast<QKeyEvent *>(event));
    if (owners.isEmpty())
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Qt then delivers the key to the focus as a key press (taken below) instead of matching it
        // against the main window's shortcuts.
        event->accept();
        return true;
    }
    // A repeated key takes the focus on round the controls that share it.
    qsizetype next = 0;
    for (qsizetype i = 0; i < owners.size(); ++i)
        if (FocusTaker(owners.at(i)) == focus)
            next = (i + 1) % owners.size();
    Press(owners.at(next), owners.size() > 1);
    return true;
}
