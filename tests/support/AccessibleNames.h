#pragma once
// What a screen reader or a GUI automation tool can tell apart in a window. Every control an operator
// uses (button, check box, input box, the text box of an editable combo box, list, scroll bar, tool
// bar) carries a name (a combo box its caption, not its value), and so does every display (a label
// drawn as a box) shown empty, still waiting for its value; no two controls shown together carry the
// same name; a tool bar's buttons are read as buttons; a label shown with text lets a screen reader
// have that text, as its name or, where it has a name of its own ("Status Message"), as its
// description; nothing the operator cannot see is shown to a screen reader or reached by Tab
// (OutOfSight.h), and Tab and Shift+Tab never put the focus on a hidden control (FocusWalk.h). The
// check reads what a screen reader reads, from Qt's accessibility interfaces as the accessibility bus
// does, over the widgets the window shows now.
#include <QAccessible>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QAccessibleEvent;
class QObject;
class QWidget;

// One line a fault: "unnamed <role>: <path>", "read by its value "<value>": <path>" (a combo box),
// "shared name "<name>": <path>; <path>", "tool bar button read as <role>: <path>" or "text not read
// "<text>": <path>" (a label whose shown text, the plain text of rich text, is neither its name nor
// its description), and the faults of OutOfSightFaults and HiddenFocusFaults. A path is the object
// names from the window down to the control, with its index where it has one.
QStringList AccessibleNameFaults(QWidget *window);

// The same on every page the window shows through its tab controls: each tab of each tab widget and
// tab bar, nested ones too, turned to once and back. A fault seen on a page other than the first
// says which ("on <tab caption>: ...").
QStringList AccessibleNameFaultsOnEveryPage(QWidget *window);

// While it lives, Qt's accessibility is on, as with a screen reader there, and every accessibility
// event Qt sends is handed to hear, in place of the platform's own delivery. Several may live at once
// (nested): each hears every event; the last one gone puts back what was there before.
class AccessibilityEvents
{
public:
    explicit AccessibilityEvents(std::function<void(QAccessibleEvent *)> hear);
    ~AccessibilityEvents();
    AccessibilityEvents(const AccessibilityEvents &) = delete;
    AccessibilityEvents &operator=(const AccessibilityEvents &) = delete;

    // Whether Qt's accessibility could be switched on: without it, nothing is heard.
    bool Listening() const;

private:
    std::function<void(QAccessibleEvent *)> m_hear;
};

// While it lives, the object names of the controls a screen reader is told have the focus while they
// are hidden: the keyboard focus left on, or handed to, something the operator cannot see.
class HiddenFocusHeard
{
public:
    HiddenFocusHeard();

    // Whether Qt's accessibility could be switched on: without it, nothing is heard.
    bool Listening() const { return m_events.Listening(); }
    // What was heard since the last call, in order.
    QStringList Take() { return std::exchange(m_heard, {}); }

private:
    QStringList m_heard;
    AccessibilityEvents m_events;
};

// While it lives, each change of a description an assistive technology is told of is kept with the
// description it then reads: what a screen reader hears of a display's changing text.
class DescriptionChanges
{
public:
    DescriptionChanges();

    // Whether Qt's accessibility could be switched on: without it, nothing is heard.
    bool Listening() const { return m_events.Listening(); }
    // The descriptions announced for the object, in order.
    QStringList Of(const QObject *object) const;

private:
    QList<std::pair<const QObject *, QString>> m_heard;
    AccessibilityEvents m_events;
};

// While it lives, Qt's accessibility is on, as with a screen reader there, and each event that tells
// an assistive technology of a name or a description is kept with the text a screen reader then
// reads, and whether that text is the one the object already had. The bridge to the accessibility
// bus hands an event on without its text; the screen reader asks for the text when it gets to the
// event, after the program has gone back to its event loop. So each event is read as it stands then:
// a text set to something else and back within one redraw is read as the text it had, twice. A
// screen reader speaks the focused control's name again on each such event. What an object "already
// had" is what was read for it last, or what it read when the recorder was made (for every widget
// there is then); the events of an object made since, up to the first time its texts are read, tell
// its first texts.
class NameChanges
{
public:
    NameChanges();

    struct Heard {
        QAccessible::Event kind; // NameChanged or DescriptionChanged
        QString text; // as read once the event loop ran again
        bool repeat; // the text the object already had
    };

    // Whether Qt's accessibility could be switched on: without it, nothing is heard.
    bool Listening() const { return m_events.Listening(); }
    // The events heard for the object (its own, not a child's of an item view), in order.
    QList<Heard> Of(const QObject *object);
    // The events that told an object what it already had, one line per object and text, most
    // first: "<count> x <name|description> "<text>": <path>", the path from the object's window.
    QStringList Repeats();

private:
    struct Pending {
        QPointer<QObject> object;
        const QObject *key;
        int child;
        QAccessible::Event kind;
    };
    struct Known {
        QPointer<QObject> object;
        std::optional<QString> name, description; // none until read
    };
    struct Event {
        Pending pending;
        Heard heard;
        QString where; // the object's path when it was read
    };
    QList<Pending> m_pending;
    QList<Event> m_heard;
    QHash<std::pair<const QObject *, int>, Known> m_known;
    std::unique_ptr<QObject> m_reader; // reads the pending events on the next turn of the event loop
    AccessibilityEvents m_events;
    void Hear(QAccessibleEvent *event);
    void Read();
};
