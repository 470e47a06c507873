// The check that the keyboard's focus never lands on a control the operator cannot see.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "FocusWalk.h"

namespace
{

QPushButton *Button(QWidget *parent, const char *name, QRect at)
{
    auto *b = new QPushButton(QString::fromLatin1(name), parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(at);
    return b;
}

// A window with a button, and a tab control whose tab row can be taken away.
struct TabWindow {
    TabWindow()
    {
        window.setObjectName(QStringLiteral("frmTest"));
        window.resize(400, 300);
        first = Button(&window, "cmdFirst", QRect(10, 10, 80, 24));
        tabs = new QTabWidget(&window);
        tabs->setObjectName(QStringLiteral("sstPages"));
        tabs->setGeometry(10, 50, 380, 200);
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("picPage"));
        onPage = Button(page, "cmdOnPage", QRect(10, 10, 80, 24));
        tabs->addTab(page, QStringLiteral("Page"));
        last = Button(&window, "cmdLast", QRect(100, 10, 80, 24));
    }
    bool Show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    QWidget window;
    QPushButton *first = nullptr;
    QPushButton *last = nullptr;
    QPushButton *onPage = nullptr;
    QTabWidget *tabs = nullptr;
};

} // namespace

TEST(FocusWalk, aShownTabControlWithItsTabRowHiddenHandsTheFocusToAHiddenControl)
{
    TabWindow w;
    ASSERT_TRUE(w.Show());
    w.first->setFocus();
    EXPECT_EQ(HiddenFocusFaults(&w.window), QStringList());
    EXPECT_EQ(QApplication::focusWidget(), w.first) << "the focus is put back";

    // The tab row hidden (a panel over the pages, a page stack without tabs): Tab still goes to the tab
    // control, which hands the focus on to its hidden row; a screen reader hears it as focused, and
    // the focus goes no further.
    w.tabs->tabBar()->hide();
    w.tabs->widget(0)->hide();
    EXPECT_EQ(HiddenFocusFaults(&w.window),
        QStringList { QStringLiteral("focus on a hidden control: sstPages/QTabBar (Tab from cmdFirst)") });

    // Out of the Tab order while hidden, the row is passed by.
    w.tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    EXPECT_EQ(HiddenFocusFaults(&w.window), QStringList());
}

TEST(FocusWalk, aFocusLeftOnAControlSinceHiddenIsAFault)
{
    TabWindow w;
    ASSERT_TRUE(w.Show());
    w.onPage->setFocus();
    // Qt moves the focus off a control hidden only when it finds a shown one after it: here none is.
    w.first->setEnabled(false);
    w.last->setEnabled(false);
    w.tabs->hide();
    ASSERT_EQ(QApplication::focusWidget(), w.onPage);
    EXPECT_EQ(HiddenFocusFaults(&w.window),
        QStringList {
            QStringLiteral("focus on a hidden control: sstPages/picPage/cmdOnPage (before any key)") });
}

TEST(FocusWalk, aWindowNotShownIsNotWalked)
{
    TabWindow w;
    EXPECT_EQ(HiddenFocusFaults(&w.window), QStringList());
}
