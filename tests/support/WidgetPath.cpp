#include "WidgetPath.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

QString Path(const QWidget *w, const QWidget *window)
{
    QStringList parts;
    for (const QWidget *p = w; p && p != window; p = p->parentWidget()) {
        if (p->objectName().isEmpty() || p->objectName().startsWith(QLatin1String("qt_"))) {
            if (p == w)
                parts.prepend(QString::fromLatin1(p->metaObject()->className()));
            continue;
        }
        const QVariant index = p->property("index");
        parts.prepend(index.isValid() ? QStringLiteral("%1[%2]").arg(p->objectName(), index.toString())
                                      : p->objectName());
    }
    return parts.join(u'/');
}

bool IsControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::ScrollBar:
    case QAccessible::HotkeyField:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ToolBar:
        return true;
    default:
        return false;
    }
}
