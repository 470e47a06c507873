#include "coreui/ControlNames.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace
{

class ButtonAccessible : public QAccessibleWidget
{
public:
    explicit ButtonAccessible(QAbstractButton *b)
        : QAccessibleWidget(b, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(object()); }

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (s.isEmpty() && t == QAccessible::Name)
            s = button()->text().remove(u'&');
        return s;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        s.pressed = button()->isDown() || button()->isChecked();
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList { pressAction() } + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (!widget()->isEnabled())
            return;
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

} // namespace

void NameInContext(QWidget *control, const QString &context)
{
    auto *b = qobject_cast<QAbstractButton *>(control);
    const QString caption = b ? b->text().remove(u'&').trimmed() : QString();
    control->setAccessibleName(caption.isEmpty() ? context : context + u' ' + caption);
}

void ReadAsButton(QAbstractButton *button)
{
    // Qt's own interface for the class would be made first; one registered for the object is used
    // before any is made, and goes with the object.
    QAccessible::registerAccessibleInterface(new ButtonAccessible(button));
}
