#include "AccessibleNames.h"
#include "OutOfSight.h"
#include "WidgetPath.h"
#include "WindowPages.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QMetaEnum>
#include <QSet>
#include <QToolBar>
#include <QWidget>

namespace
{

// The roles of what an operator acts on or reads a value from.
bool IsControl(QAccessible::Role role)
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

bool QtPart(const QWidget *w)
{
    return w && w->objectName().startsWith(QLatin1String("qt_"));
}

// Parts Qt builds inside a control (a list's scroll bars, a spin box's text box, a tab widget's tab
// row) are named through the control they belong to. A part the control hands a screen reader as a
// child of its own (an editable combo box's text box) is met as a control, and needs its own name.
bool InsideAControl(QWidget *w)
{
    QWidget *parent = w->parentWidget();
    if (qobject_cast<QComboBox *>(parent) || qobject_cast<QAbstractSpinBox *>(parent)) {
        QAccessibleInterface *control = QAccessible::queryAccessibleInterface(parent);
        QAccessibleInterface *part = QAccessible::queryAccessibleInterface(w);
        return !control || !part || control->indexOfChild(part) < 0;
    }
    if (QtPart(w))
        return true;
    return QtPart(parent) && parent->objectName() != QLatin1String("qt_scrollarea_viewport");
}

// A label drawn as a box is a display: shown empty, it still tells the operator a value belongs there.
bool DrawnAsBox(const QWidget *w)
{
    auto *f = qobject_cast<const QFrame *>(w);
    return f && f->frameShape() != QFrame::NoFrame;
}

QString RoleName(QAccessible::Role role)
{
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

void Inspect(QWidget *window, const QString &page, QSet<QString> &seen, QStringList &faults)
{
    auto report = [&](const QString &fault) {
        if (!seen.contains(fault)) {
            seen.insert(fault);
            faults << (page.isEmpty() ? fault : QStringLiteral("on %1: %2").arg(page, fault));
        }
    };
    QHash<QString, QStringList> byName;
    QStringList order;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->isWindow() || InsideAControl(w))
            continue;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        if (!a)
            continue;
        const QAccessible::Role role = a->role();
        const QString name = a->text(QAccessible::Name).trimmed();
        const bool control = IsControl(role);
        // A tool bar's buttons are read as buttons, also those that stay down to show a state.
        if (qobject_cast<QAbstractButton *>(w) && qobject_cast<QToolBar *>(w->parentWidget())
            && role != QAccessible::Button && role != QAccessible::ButtonMenu
            && role != QAccessible::ButtonDropDown)
            report(QStringLiteral("tool bar button read as %1: %2").arg(RoleName(role), Path(w, window)));
        if (name.isEmpty() && (control || (role == QAccessible::StaticText && DrawnAsBox(w)))) {
            report(QStringLiteral("unnamed %1: %2").arg(RoleName(role), Path(w, window)));
        } else if (role == QAccessible::ComboBox && name == a->text(QAccessible::Value).trimmed()) {
            // Said as "10" or "Sunday", the list does not tell which one it is.
            report(QStringLiteral("read by its value \"%1\": %2").arg(name, Path(w, window)));
        } else if (control) {
            if (!byName.contains(name))
                order << name;
            byName[name] << Path(w, window);
        }
    }
    for (const QString &name : order)
        if (byName[name].size() > 1)
            report(
                QStringLiteral("shared name \"%1\": %2").arg(name, byName[name].join(QStringLiteral("; "))));
    for (const QString &fault : OutOfSightFaults(window)) // nothing out of sight is read or met by Tab
        report(fault);
}

} // namespace

QStringList AccessibleNameFaults(QWidget *window)
{
    QSet<QString> seen;
    QStringList faults;
    Inspect(window, QString(), seen, faults);
    return faults;
}

QStringList AccessibleNameFaultsOnEveryPage(QWidget *window)
{
    QSet<QString> seen;
    QStringList faults;
    VisitEveryPage(window, [&](const QString &page) { Inspect(window, page, seen, faults); });
    return faults;
}
