#include "AccessibleNames.h"
#include "FocusWalk.h"
#include "OutOfSight.h"
#include "WidgetPath.h"
#include "WindowPages.h"
#include "coreui/ControlNames.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QMetaEnum>
#include <QSet>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

namespace
{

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

// A label's text as Qt reads it for its name: without the marks of a shortcut letter ("&&" is one
// "&"), its white space folded, so that "&Port:" is read as "Port:".
QString Said(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out.simplified();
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
        const bool control = IsControlRole(role);
        // A tool bar's buttons are read as buttons, also those that stay down to show a state.
        if (qobject_cast<QAbstractButton *>(w) && qobject_cast<QToolBar *>(w->parentWidget())
            && role != QAccessible::Button && role != QAccessible::ButtonMenu
            && role != QAccessible::ButtonDropDown)
            report(QStringLiteral("tool bar button read as %1: %2").arg(RoleName(role), Path(w, window)));
        // A label read by a name of its own still tells what it shows, as its description.
        if (auto *l = qobject_cast<QLabel *>(w); l && role == QAccessible::StaticText) {
            const QString shown = ShownText(l);
            const QStringList read { name.simplified(), a->text(QAccessible::Description).simplified() };
            if (!shown.isEmpty() && !read.contains(shown.simplified()) && !read.contains(Said(shown)))
                report(QStringLiteral("text not read \"%1\": %2").arg(shown, Path(w, window)));
        }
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
    for (const QString &fault : HiddenFocusFaults(window)) // nor does the keyboard's focus land on it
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

// Qt tells of accessibility changes only while an assistive technology is there: the platform's
// accessibility object is switched on by its bridge to the accessibility bus when a screen reader
// asks. The offscreen platform the tests run on has no bridge, only Qt's stand-in object, which the
// test switches on as the bridge would, as Qt's own tests do. That object belongs to Qt's platform
// API, whose headers are not installed here: the calls are declared as Qt exports them.
class QPlatformAccessibility
{
public:
    void setActive(bool active);
};
class QPlatformIntegration
{
public:
    QPlatformAccessibility *accessibility() const; // the stand-in; the offscreen platform has no other
};
class QGuiApplicationPrivate
{
public:
    static QPlatformIntegration *platform_integration;
};

namespace
{
// The listeners alive, in the order they came; the handler and the switch they found.
QList<const std::function<void(QAccessibleEvent *)> *> g_listeners;
QAccessible::UpdateHandler g_previous = nullptr;
bool g_wasOn = false;

void SetAccessibilityOn(bool on)
{
    if (QPlatformIntegration *platform = QGuiApplicationPrivate::platform_integration)
        if (QPlatformAccessibility *a = platform->accessibility())
            a->setActive(on);
}

void HearAll(QAccessibleEvent *event)
{
    for (const auto *hear : QList(g_listeners))
        (*hear)(event);
}
} // namespace

AccessibilityEvents::AccessibilityEvents(std::function<void(QAccessibleEvent *)> hear)
    : m_hear(std::move(hear))
{
    if (g_listeners.isEmpty()) {
        g_previous = QAccessible::installUpdateHandler(&HearAll);
        g_wasOn = QAccessible::isActive();
        SetAccessibilityOn(true);
    }
    g_listeners << &m_hear;
}

AccessibilityEvents::~AccessibilityEvents()
{
    g_listeners.removeOne(&m_hear);
    if (g_listeners.isEmpty()) {
        SetAccessibilityOn(g_wasOn);
        QAccessible::installUpdateHandler(g_previous);
    }
}

bool AccessibilityEvents::Listening() const
{
    return QAccessible::isActive();
}

DescriptionChanges::DescriptionChanges()
    : m_events([this](QAccessibleEvent *event) {
        if (event->type() != QAccessible::DescriptionChanged)
            return;
        QAccessibleInterface *a = event->accessibleInterface();
        m_heard.emplace_back(event->object(), a ? a->text(QAccessible::Description) : QString());
    })
{
}

QStringList DescriptionChanges::Of(const QObject *object) const
{
    QStringList out;
    for (const auto &[o, description] : m_heard)
        if (o == object)
            out << description;
    return out;
}

namespace
{
QAccessibleInterface *InterfaceOf(QObject *object, int child)
{
    QAccessibleInterface *a = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    return a && child >= 0 ? a->child(child) : a;
}
} // namespace

NameChanges::NameChanges()
    : m_reader(std::make_unique<QObject>())
    , m_events([this](QAccessibleEvent *event) { Hear(event); })
{
    // What each widget reads now: what a screen reader that came across it would know of it.
    for (QWidget *w : QApplication::allWidgets())
        if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w))
            m_known.insert({ w, -1 }, { w, a->text(QAccessible::Name), a->text(QAccessible::Description) });
}

void NameChanges::Hear(QAccessibleEvent *event)
{
    const QAccessible::Event kind = event->type();
    if (!event->object() || (kind != QAccessible::NameChanged && kind != QAccessible::DescriptionChanged))
        return;
    if (m_pending.isEmpty())
        QMetaObject::invokeMethod(m_reader.get(), [this] { Read(); }, Qt::QueuedConnection);
    m_pending.append({ event->object(), event->object(), event->child(), kind });
}

void NameChanges::Read()
{
    const QList<Pending> pending = std::exchange(m_pending, {});
    QSet<std::pair<const QObject *, int>> made; // objects made since the start, first read now
    for (const Pending &p : pending) {
        QAccessibleInterface *a = p.object ? InterfaceOf(p.object, p.child) : nullptr;
        if (!a)
            continue; // gone before a screen reader could ask
        const bool name = p.kind == QAccessible::NameChanged;
        const QString text = a->text(name ? QAccessible::Name : QAccessible::Description);
        Known &known = m_known[{ p.key, p.child }];
        if (known.object != p.object) { // made since the start, maybe where a gone one was
            known = { p.object, std::nullopt, std::nullopt };
            made.insert({ p.key, p.child });
        }
        std::optional<QString> &had = name ? known.name : known.description;
        // What an object is told as it is made (its text, then its name) reaches a screen reader as
        // its first texts, not as changes.
        const bool repeat = had == text && !made.contains({ p.key, p.child });
        had = text;
        auto *w = qobject_cast<QWidget *>(p.object.data());
        QString where = w ? Path(w, w->window()) : QString::fromLatin1(p.object->metaObject()->className());
        if (p.child >= 0)
            where += QStringLiteral(" child %1").arg(p.child);
        m_heard.append({ p, { p.kind, text, repeat }, where });
    }
}

QList<NameChanges::Heard> NameChanges::Of(const QObject *object)
{
    Read();
    QList<Heard> out;
    for (const Event &e : m_heard)
        if (e.pending.key == object && e.pending.child < 0)
            out << e.heard;
    return out;
}

QStringList NameChanges::Repeats()
{
    Read();
    QHash<QString, int> count;
    QStringList order;
    for (const Event &e : m_heard) {
        if (!e.heard.repeat)
            continue;
        const QString line
            = QStringLiteral("%1 \"%2\": %3")
                  .arg(e.heard.kind == QAccessible::NameChanged ? QStringLiteral("name")
                                                                : QStringLiteral("description"),
                      e.heard.text, e.where);
        if (!count.contains(line))
            order << line;
        ++count[line];
    }
    std::stable_sort(
        order.begin(), order.end(), [&](const QString &a, const QString &b) { return count[a] > count[b]; });
    QStringList out;
    for (const QString &line : order)
        out << QStringLiteral("%1 x %2").arg(count[line]).arg(line);
    return out;
}

HiddenFocusHeard::HiddenFocusHeard()
    : m_events([this](QAccessibleEvent *e) {
        auto *w = qobject_cast<QWidget *>(e->object());
        if (e->type() == QAccessible::Focus && w && !w->isVisible())
            m_heard << w->objectName();
    })
{
}
