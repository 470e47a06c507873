#include "coreui/LabelButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "coreui/ControlNames.h"

namespace
{

class LabelButtonAccessible : public QAccessibleWidget
{
public:
    explicit LabelButtonAccessible(LabelButton *label)
        : QAccessibleWidget(label, QAccessible::Button)
    {
    }
    LabelButton *label() const { return static_cast<LabelButton *>(object()); }

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (s.isEmpty() && t == QAccessible::Name)
            s = ShownText(label());
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList { pressAction() } + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            label()->Press();
        else
            QAccessibleWidget::doAction(action);
    }
};

} // namespace

LabelButton::LabelButton(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    // Tab only: a click acts without taking the focus, as it did on the label.
    setFocusPolicy(Qt::TabFocus);
    // Registered for the object before Qt makes its own label interface; it goes with the label.
    QAccessible::registerAccessibleInterface(new LabelButtonAccessible(this));
}

void LabelButton::Press()
{
    if (isEnabled())
        emit activated();
}

void LabelButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Held down, the key acts once.
        if (!event->isAutoRepeat())
            Press();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LabelButton::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    update();
}

void LabelButton::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    update();
}

void LabelButton::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The focus drawn inside the label's frame, as a button draws it inside its face.
    QStylePainter p(this);
    QStyleOptionFocusRect o;
    o.initFrom(this);
    o.rect = contentsRect().adjusted(1, 1, -1, -1);
    o.backgroundColor = palette().color(backgroundRole());
    p.drawPrimitive(QStyle::PE_FrameFocusRect, o);
}
