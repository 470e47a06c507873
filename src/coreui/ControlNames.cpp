#include "coreui/ControlNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTextDocument>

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

// A combo box as Qt gives it, named by its caption: on Linux Qt's own answers the current text for the
// name, so a screen reader never says which list it is in. The box is asked for at every call: an
// interface can outlive its box for a moment while the box is being destroyed.
class ComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit ComboBoxAccessible(QWidget *w)
        : QAccessibleWidget(w, QAccessible::ComboBox)
    {
    }
    QComboBox *comboBox() const { return qobject_cast<QComboBox *>(object()); }
    QLineEdit *textBox() const
    {
        QComboBox *box = comboBox();
        return box && box->isEditable() ? box->lineEdit() : nullptr;
    }

    // The list that drops down, and the text box of an editable one.
    int childCount() const override
    {
        if (!comboBox())
            return 0;
        return textBox() ? 2 : 1;
    }
    QAccessibleInterface *child(int index) const override
    {
        QComboBox *box = comboBox();
        if (box && index == 0)
            return QAccessible::queryAccessibleInterface(box->view());
        if (index == 1 && textBox())
            return QAccessible::queryAccessibleInterface(textBox());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        QComboBox *box = comboBox();
        if (!box || !child || !child->object())
            return -1;
        if (child->object() == box->view())
            return 0;
        if (child->object() == textBox())
            return 1;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QLineEdit *text = textBox();
        if (text && QRect(text->mapToGlobal(QPoint(0, 0)), text->size()).contains(x, y))
            return child(1);
        return nullptr;
    }
    // An editable combo box takes the focus for its text box, where the typing goes.
    QAccessibleInterface *focusChild() const override
    {
        return textBox() ? child(1) : QAccessibleWidget::focusChild();
    }

    QString text(QAccessible::Text t) const override
    {
        QComboBox *box = comboBox();
        if (!box)
            return QString();
        switch (t) {
        case QAccessible::Value:
            return textBox() ? textBox()->text() : box->currentText();
        case QAccessible::Accelerator:
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        default:
            // The name: the accessible name, else the buddy label or the group box's title.
            return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (QComboBox *box = comboBox()) {
            s.expandable = true;
            s.expanded = box->view()->isVisible();
            s.editable = box->isEditable();
        }
        return s;
    }

    QStringList actionNames() const override { return { showMenuAction(), pressAction() }; }
    QString localizedActionDescription(const QString &action) const override
    {
        if (action == showMenuAction() || action == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return QString();
    }
    void doAction(const QString &action) override
    {
        QComboBox *box = comboBox();
        if (!box || (action != showMenuAction() && action != pressAction()))
            return;
        if (box->view()->isVisible())
            box->hidePopup();
        else
            box->showPopup();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

QAccessibleInterface *ComboBoxInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
        return new ComboBoxAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

// The name Qt reads for a tab row: the page in front, by its accessible name or its caption.
QString TabRowName(const QTabBar *row)
{
    const int tab = row->currentIndex();
    QString name = row->accessibleTabName(tab);
    if (name.isEmpty())
        name = row->tabText(tab).remove(u'&');
    return name;
}

// Tells a screen reader each change of one tab row's name. Qt reads the row's name afresh when asked;
// the screen reader asks again only when told of a change.
class TabRowNameTeller : public QObject
{
public:
    explicit TabRowNameTeller(QTabBar *row)
        : QObject(row)
        , m_row(row)
        , m_told(TabRowName(row))
    {
        setObjectName(QStringLiteral("TabRowNameTeller"));
        // Told once the change is complete: a window that turns a page back at once (a guard that
        // keeps unsaved changes in front) has changed nothing the screen reader should hear.
        connect(row, &QTabBar::currentChanged, this, [this] {
            if (m_queued)
                return;
            m_queued = true;
            QMetaObject::invokeMethod(this, [this] { Tell(); }, Qt::QueuedConnection);
        });
        // A window that sets its row's page with the row's signals blocked still draws it anew.
        row->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_row && event->type() == QEvent::Paint)
            Tell();
        return false;
    }

private:
    void Tell()
    {
        m_queued = false;
        const QString name = TabRowName(m_row);
        if (name == m_told)
            return;
        m_told = name;
        // Setting the name is what tells the change; Qt reads the row by its page in front all the same.
        SetAccessibleName(m_row, name);
    }

    QTabBar *m_row;
    QString m_told;
    bool m_queued = false;
};

// Asked for the interface of every object a screen reader meets: a tab row met the first time gets its
// teller, then Qt makes its own interface for it. (Before a screen reader has met a row it has no name
// of it to keep, so nothing needs telling.)
QAccessibleInterface *TabRowInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("QTabBar"))
        if (auto *row = qobject_cast<QTabBar *>(object);
            row && !row->findChild<QObject *>(QStringLiteral("TabRowNameTeller"), Qt::FindDirectChildrenOnly))
            new TabRowNameTeller(row);
    return nullptr;
}

} // namespace

void SetAccessibleName(QWidget *control, const QString &name)
{
    if (control->accessibleName() != name)
        control->setAccessibleName(name);
}

void SetAccessibleDescription(QWidget *control, const QString &description)
{
    if (control->accessibleDescription() != description)
        control->setAccessibleDescription(description);
}

void NameInContext(QWidget *control, const QString &context)
{
    auto *b = qobject_cast<QAbstractButton *>(control);
    const QString caption = b ? b->text().remove(u'&').trimmed() : QString();
    SetAccessibleName(control, caption.isEmpty() ? context : context + u' ' + caption);
}

void ReadAsButton(QAbstractButton *button)
{
    // Qt's own interface for the class would be made first; one registered for the object is used
    // before any is made, and goes with the object.
    QAccessible::registerAccessibleInterface(new ButtonAccessible(button));
}

void ReadComboBoxesByCaption()
{
    QAccessible::installFactory(ComboBoxInterface);
}

void ReadTabRowsByPageInFront()
{
    QAccessible::installFactory(TabRowInterface);
}

void NameComboBox(QComboBox *box, const QString &caption)
{
    SetAccessibleName(box, caption);
    if (QLineEdit *text = box->lineEdit())
        SetAccessibleName(text, caption + QStringLiteral(" text"));
}

QString ShownText(const QLabel *label)
{
    const QString text = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        return doc.toPlainText().trimmed();
    }
    return text.trimmed();
}

void SetDisplayText(QLabel *display, const QString &text)
{
    display->setText(text);
    SetAccessibleDescription(display, display->accessibleName().isEmpty() ? QString() : ShownText(display));
}
