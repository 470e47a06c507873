// The Quarlex page renders the control's view and hands the operator's input back: buttons, tabs,
// export boxes, the address box's key filter, and the Communication Status page.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include "AccessibleNames.h"
#include "QuarlexBoxFixture.h"
#include "quarlex/QuarlexPage.h"

TEST_F(QuarlexBoxFixture, pageFollowsTheControlAndForwardsInput)
{
    QuarlexPage page(*box);
    page.resize(700, 420);
    page.show();
    page.txtTCPIP()->setFocus();
    QTest::keyClicks(page.txtTCPIP(), QStringLiteral("x"));
    page.txtTCPIP()->clear();
    QTest::keyClicks(page.txtTCPIP(), QStringLiteral("12a7.0.0.1"));
    EXPECT_EQ(page.txtTCPIP()->text(), QStringLiteral("127.0.0.1")) << "only digits and points are typed";
    ASSERT_TRUE(WaitFor([&] { return page.cmdConnect(2)->isEnabled(); }));

    QuarlexSimProcess sim;
    ASSERT_TRUE(sim.Start({ "--slaves", "1", "--value", "0", "4", "OPEN" }));
    box->setRemotePort(sim.Port());
    QObject::connect(
        box.get(), &QuarlexControl::QuarlexSaveIPAddr, [](const QString &, bool &ok) { ok = true; });
    QTest::keyClick(page.txtTCPIP(), Qt::Key_Return); // Accept
    ASSERT_TRUE(WaitFor([&] { return page.cmdConnect(0)->isEnabled(); }));
    page.cmdConnect(0)->click();
    ASSERT_TRUE(WaitFor([&] { return box->Unit(1).blnActive && page.tbQuarlex()->isEnabled(); }));
    EXPECT_FALSE(page.cmdConnect(0)->isVisible() && page.cmdConnect(0)->isEnabled());
    EXPECT_TRUE(page.cmdConnect(1)->isEnabled());

    page.tbQuarlex()->tabBarClicked(2); // "Master"
    ASSERT_TRUE(WaitFor([&] { return box->View().sensorLabelsVisible; }));
    EXPECT_EQ(box->View().lblSenVal[4], QStringLiteral("OPEN"));
    EXPECT_EQ(box->View().senValBack[4], QuarlexColor::Yellow);

    page.tbQuarlex()->tabBarClicked(1); // "Export Enables"
    ASSERT_TRUE(WaitFor([&] { return page.chkLogEnable(0)->isEnabled(); }));
    page.chkLogEnable(0)->click();
    EXPECT_TRUE(box->Unit(0).blnExport);
    EXPECT_EQ(savedEnables.last(), QStringLiteral("1,0,0,0,0,0,0,0,0,0,"));

    // A look at the pages as an operator sees them, when asked for.
    if (const QString shot = qEnvironmentVariable("MERVANE32_QUARLEX_SHOT"); !shot.isEmpty()) {
        for (int tab : { 0, 2 }) {
            page.tbQuarlex()->tabBarClicked(tab);
            QTest::qWait(100);
            page.grab().save(shot + QStringLiteral("-%1.png").arg(tab));
        }
    }

    // The COMM lamp opens the Communication Status page over the whole control; a click returns.
    QTest::mouseClick(page.lblLeds(0), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !page.tbQuarlex()->isVisible(); }));
    QWidget *status = page.findChild<QWidget *>(QStringLiteral("fratabs0"));
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->isVisible());
    EXPECT_FALSE(page.lvwMessageLog()->isVisible());
    // The counters shown are a snapshot taken at the last refresh; the box counts on meanwhile.
    bool shownIsNumber = false;
    const qint64 shown = box->View().lblStsValue[0].toLongLong(&shownIsNumber);
    EXPECT_TRUE(shownIsNumber);
    EXPECT_GT(shown, 0);
    EXPECT_LE(shown, box->StatusCount(0));
    QTest::mouseClick(status, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return page.tbQuarlex()->isVisible(); }));
    EXPECT_FALSE(status->isVisible());

    page.cmdConnect(1)->click();
    EXPECT_FALSE(box->Quarlex_ConnectStatus());
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(WaitFor([&] { return page.cmdConnect(0)->isEnabled(); }));
    EXPECT_FALSE(page.cmdConnect(1)->isEnabled());
    EXPECT_GE(page.lvwMessageLog()->topLevelItemCount(), 1);
    // Not connected, the lamp opens nothing.
    QTest::mouseClick(page.lblLeds(0), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_TRUE(page.tbQuarlex()->isVisible());
    // Disabling the control empties its log down to the socket state.
    box->setEnabled(false);
    ASSERT_TRUE(WaitFor([&] { return !page.isEnabled(); }));
    ASSERT_EQ(page.lvwMessageLog()->topLevelItemCount(), 1);
    EXPECT_EQ(page.lvwMessageLog()->topLevelItem(0)->text(2), QStringLiteral("Closed"));
}

// The page by keys: Tab leaves the address box; Connect and Disconnect pressed from the keyboard each
// hand the focus to the other as they hide or go grey, once it is there to take it (Disconnect when
// the box has answered), and a screen reader is never told of a hidden control.
TEST_F(QuarlexBoxFixture, keysLeaveTheAddressAndConnectDisconnectHandTheFocusOn)
{
    QuarlexPage page(*box);
    page.resize(700, 420);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    QWindow *keys = page.windowHandle();
    HiddenFocusHeard hidden;
    ASSERT_TRUE(hidden.Listening());
    QuarlexSimProcess sim;
    ASSERT_TRUE(sim.Start({ "--slaves", "1" }));
    box->setRemotePort(sim.Port());
    QObject::connect(
        box.get(), &QuarlexControl::QuarlexSaveIPAddr, [](const QString &, bool &ok) { ok = true; });
    page.txtTCPIP()->setFocus();
    page.txtTCPIP()->clear();
    for (const QChar c : QStringLiteral("127.0.0.1"))
        QTest::keyClick(keys, c.toLatin1());
    QTest::keyClick(keys, Qt::Key_Return); // Accept
    ASSERT_TRUE(WaitFor([&] { return page.cmdConnect(0)->isEnabled(); }));
    // Tab and Shift+Tab leave the address box: it takes only the characters of an address.
    QTest::keyClick(keys, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), page.txtTCPIP());
    page.txtTCPIP()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keys, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), page.txtTCPIP());
    EXPECT_EQ(page.txtTCPIP()->text(), QStringLiteral("127.0.0.1"));

    // A port nobody listens on, for a connect the box refuses.
    QTcpServer gone;
    ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
    const quint16 refusing = gone.serverPort();
    gone.close();
    const struct {
        int pressed, then;
        quint16 port;
    } presses[] = { { 0, 1, sim.Port() }, { 1, 0, sim.Port() }, { 0, 0, refusing } };
    for (const auto &p : presses) {
        SCOPED_TRACE(page.cmdConnect(p.pressed)->text().toStdString() + " on port " + std::to_string(p.port));
        box->setRemotePort(p.port);
        page.cmdConnect(p.pressed)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(keys, Qt::Key_Space);
        ASSERT_TRUE(WaitFor([&] { return page.cmdConnect(p.then)->isVisible() && page.cmdConnect(p.then)->isEnabled(); }));
        EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == page.cmdConnect(p.then); }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
    EXPECT_EQ(hidden.Take(), QStringList());
}
