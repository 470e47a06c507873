#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>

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
