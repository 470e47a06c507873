#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>

#include <functional>

#include "AccessibleNames.h"
#include "coreui/ControlNames.h"

// A tool bar's toggle (the chamber window's CON) is read as a button that tells its state and can be
// pressed through the accessibility bus.
TEST(ControlNames, toolBarToggleReadAsAPressableButton)
{
    QToolBar bar;
    auto *b = new QToolButton(&bar);
    b->setCheckable(true);
    b->setText(QStringLiteral("C&ON"));
    ReadAsButton(b);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(b);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("CON"));
    EXPECT_FALSE(a->state().pressed);
    b->setChecked(true);
    EXPECT_TRUE(a->state().pressed);
    EXPECT_TRUE(a->state().checked);
    b->setAccessibleName(QStringLiteral("Connect"));
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Connect"));

    QSignalSpy clicks(b, &QToolButton::clicked);
    ASSERT_TRUE(a->actionInterface());
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 1);
    b->setEnabled(false);
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 1) << "a disabled button is not pressed";
}

TEST(ControlNames, aRepeatedControlIsReadWithWhatTellsItApart)
{
    QToolButton set;
    set.setText(QStringLiteral("&Set"));
    NameInContext(&set, QStringLiteral("CH 1 Alarm High Limit"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&set)->text(QAccessible::Name),
        QStringLiteral("CH 1 Alarm High Limit Set"));
    QLineEdit box;
    NameInContext(&box, QStringLiteral("Channel 1 Setpoint Minimum"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Name),
        QStringLiteral("Channel 1 Setpoint Minimum"));
}

// A window names its controls again at every redraw: each way of naming tells a screen reader of a
// new name or description, and of nothing when it is the one the control has. A label's text set to
// something else and back within one redraw is read by a screen reader, which reads once the event
// loop runs, as what it was, on each of the two events.
TEST(ControlNames, namingAgainTellsAScreenReaderNothing)
{
    QWidget window;
    QPushButton button(QStringLiteral("Change"), &window);
    QLineEdit box(&window);
    QComboBox list(&window);
    list.setEditable(true);
    QLabel display(&window);
    display.setAccessibleName(QStringLiteral("Port"));
    QLabel title(QStringLiteral(" WARM START"), &window);
    const struct {
        const char *what;
        QWidget *widget;
        std::function<void(const QString &)> name;
    } ways[] = {
        { "in context", &button, [&](const QString &s) { NameInContext(&button, s); } },
        { "a name", &box, [&](const QString &s) { SetAccessibleName(&box, s); } },
        { "a combo box", &list, [&](const QString &s) { NameComboBox(&list, s); } },
        { "a description", &box, [&](const QString &s) { SetAccessibleDescription(&box, s); } },
        { "a display's text", &display, [&](const QString &s) { SetDisplayText(&display, s); } },
    };
    NameChanges heard;
    ASSERT_TRUE(heard.Listening());
    for (const auto &w : ways) {
        SCOPED_TRACE(w.what);
        const int before = int(heard.Of(w.widget).size());
        for (const char *s : { "Chan. 1", "Chan. 1", "Chan. 2", "Chan. 2" }) {
            w.name(QLatin1String(s));
            QCoreApplication::processEvents(); // a redraw each, each read before the next
        }
        EXPECT_EQ(heard.Of(w.widget).size() - before, 2) << "one event for each new name";
    }
    EXPECT_EQ(heard.Of(list.lineEdit()).size(), 2);
    EXPECT_EQ(heard.Repeats().join(u'\n'), QString());

    title.setText(QStringLiteral(" -"));
    title.setText(QStringLiteral(" WARM START"));
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.Repeats().join(u'\n'), QStringLiteral("2 x name \" WARM START\": QLabel"));
}

// A combo box is read by the caption the operator sees beside it, whether it is editable or not and
// however that caption reaches it; its current text is its value, never its name. Without a caption
// it is unnamed rather than named by its value.
TEST(ControlNames, aComboBoxIsReadByItsCaptionAndItsTextIsItsValue)
{
    ReadComboBoxesByCaption();
    enum class Caption { Own, Buddy, GroupBox, None };
    const struct {
        Caption caption;
        bool editable;
        const char *name;
    } cases[] = {
        { Caption::Own, true, "High Priority Set Time Hours" },
        { Caption::Own, false, "High Priority Set Time Hours" },
        { Caption::Buddy, true, "Port:" },
        { Caption::Buddy, false, "Port:" },
        { Caption::GroupBox, false, "Reset at" },
        { Caption::None, true, "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.caption) << (c.editable ? " editable" : " list"));
        QGroupBox frame(c.caption == Caption::GroupBox ? QStringLiteral("Reset at") : QString());
        auto *box = new QComboBox(&frame);
        box->setEditable(c.editable);
        box->addItems({ QStringLiteral("10"), QStringLiteral("12") });
        box->setCurrentIndex(1);
        if (c.caption == Caption::Own)
            box->setAccessibleName(QStringLiteral("High Priority Set Time Hours"));
        if (c.caption == Caption::Buddy)
            (new QLabel(QStringLiteral("&Port:"), &frame))->setBuddy(box);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(box);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->role(), QAccessible::ComboBox);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromLatin1(c.name));
        EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("12"));
        if (c.editable) {
            box->lineEdit()->setText(QStringLiteral("15"));
            EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("15")) << "what was typed";
        }
    }
}

// Read by its caption, the combo box keeps what a screen reader works it by: its list and the text box
// inside it as its children, its editable and open states, and the action that opens its list.
TEST(ControlNames, aComboBoxReadByItsCaptionKeepsItsPartsStateAndAction)
{
    ReadComboBoxesByCaption();
    QWidget window;
    auto *box = new QComboBox(&window);
    box->setAccessibleName(QStringLiteral("Reset on"));
    box->addItems({ QStringLiteral("Sunday"), QStringLiteral("Monday") });
    window.show();
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(box);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Reset on"));
    ASSERT_EQ(a->childCount(), 1);
    EXPECT_EQ(a->child(0)->object(), box->view());
    EXPECT_FALSE(a->state().editable);

    box->setEditable(true);
    ASSERT_EQ(a->childCount(), 2);
    QAccessibleInterface *text = a->child(1);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->object(), box->lineEdit());
    EXPECT_EQ(text->role(), QAccessible::EditableText);
    EXPECT_EQ(a->indexOfChild(text), 1);
    EXPECT_EQ(a->indexOfChild(a->child(0)), 0);
    EXPECT_EQ(text->parent()->object(), box);
    EXPECT_TRUE(a->state().editable);
    EXPECT_TRUE(a->state().expandable);
    EXPECT_EQ(a->focusChild(), text) << "typing goes to the text box";
    const QPoint inText = box->lineEdit()->mapToGlobal(box->lineEdit()->rect().center());
    EXPECT_EQ(a->childAt(inText.x(), inText.y()), text);

    ASSERT_TRUE(a->actionInterface());
    EXPECT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    a->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(box->view()->isVisible());
    EXPECT_TRUE(a->state().expanded);
    a->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(box->view()->isVisible());
}

// The text box inside an editable combo box is met by a screen reader as a control of its own: it is
// named with the caption, apart from the combo box around it, and follows a new caption.
TEST(ControlNames, anEditableComboBoxAndItsTextBoxAreNamedApart)
{
    ReadComboBoxesByCaption();
    QComboBox box;
    box.setEditable(true);
    box.addItem(QStringLiteral("10"));
    NameComboBox(&box, QStringLiteral("Mid Priority Send First Times"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Name),
        QStringLiteral("Mid Priority Send First Times"));
    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(box.lineEdit());
    EXPECT_EQ(text->text(QAccessible::Name), QStringLiteral("Mid Priority Send First Times text"));
    EXPECT_EQ(text->text(QAccessible::Value), QStringLiteral("10"));
    NameComboBox(&box, QStringLiteral("Low Priority Send First Times"));
    EXPECT_EQ(text->text(QAccessible::Name), QStringLiteral("Low Priority Send First Times text"));
}

// A display read by a name of its own tells what it shows as its description, and a screen reader is
// told of each new text; one read by its text needs no description.
TEST(ControlNames, aNamedDisplayTellsItsTextAsItsDescriptionAsItChanges)
{
    QWidget window;
    auto *line = new QLabel(QStringLiteral(" "), &window);
    line->setAccessibleName(QStringLiteral("Status Message"));
    auto *plain = new QLabel(&window);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(line);
    ASSERT_TRUE(a);
    DescriptionChanges heard;
    ASSERT_TRUE(heard.Listening());
    SetDisplayText(line, QStringLiteral(" Please Close all Chambers .... Thanks."));
    EXPECT_EQ(line->text(), QStringLiteral(" Please Close all Chambers .... Thanks."));
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Status Message"));
    EXPECT_EQ(a->text(QAccessible::Description), QStringLiteral("Please Close all Chambers .... Thanks."));
    SetDisplayText(line, QStringLiteral(" Please Close all Chambers .... Thanks."));
    SetDisplayText(line, QStringLiteral("<b>Door</b> open"));
    EXPECT_EQ(a->text(QAccessible::Description), QStringLiteral("Door open"))
        << "the plain text of rich text";
    SetDisplayText(line, QStringLiteral(" "));
    EXPECT_EQ(a->text(QAccessible::Description), QString());
    EXPECT_EQ(heard.Of(line),
        (QStringList { QStringLiteral("Please Close all Chambers .... Thanks."), QStringLiteral("Door open"),
            QString() }))
        << "each new text once";

    SetDisplayText(plain, QStringLiteral("12.5"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(plain)->text(QAccessible::Name), QStringLiteral("12.5"));
    EXPECT_EQ(plain->accessibleDescription(), QString());
    EXPECT_TRUE(heard.Of(plain).isEmpty());
}

// The names check finds a label shown with a text a screen reader cannot have: read by a name of its
// own, with neither that text nor its plain text as its description.
TEST(ControlNames, theNamesCheckFindsALabelWhoseTextIsNotRead)
{
    const struct {
        const char *text;
        const char *name;
        const char *description;
        const char *fault;
    } cases[] = {
        { " Please Close all Chambers .... Thanks.", "Status Message", "",
            "text not read \"Please Close all Chambers .... Thanks.\": lblMessage" },
        { " Please Close all Chambers .... Thanks.", "Status Message",
            "Please Close all Chambers .... Thanks.", "" },
        { "<b>Door</b> open", "Status Message", "", "text not read \"Door open\": lblMessage" },
        { "<b>Door</b> open", "Status Message", "Door open", "" },
        { "Ready", "", "", "" }, // read by its text
        { "&Port:", "Port:", "", "" }, // a shortcut letter's mark is not said
        { "Key Pad Entry", "Key Pad Entry", "", "" }, // a name that is its text
        { "", "Status Message", "", "" }, // nothing shown
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.name << " / " << c.description);
        QWidget window;
        auto *l = new QLabel(QString::fromUtf8(c.text), &window);
        l->setObjectName(QStringLiteral("lblMessage"));
        l->setAccessibleName(QString::fromUtf8(c.name));
        l->setAccessibleDescription(QString::fromUtf8(c.description));
        l->resize(360, 30);
        window.resize(400, 100);
        window.show(); // the check judges what a shown window shows
        EXPECT_EQ(AccessibleNameFaults(&window).join(u'\n'), QString::fromUtf8(c.fault));
        l->hide();
        EXPECT_TRUE(AccessibleNameFaults(&window).isEmpty()) << "a hidden label is not read";
    }
    // Kept current by the helper, the text is read.
    QWidget window;
    auto *l = new QLabel(&window);
    l->setObjectName(QStringLiteral("lblMessage"));
    l->setAccessibleName(QStringLiteral("Status Message"));
    l->resize(360, 30);
    window.resize(400, 100);
    window.show();
    SetDisplayText(l, QStringLiteral(" Please Close all Chambers .... Thanks."));
    EXPECT_TRUE(AccessibleNameFaults(&window).isEmpty()) << AccessibleNameFaults(&window).join(u'\n').toStdString();
}
