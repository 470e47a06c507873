// The Quarlex page renders the control's view and hands the operator's input back: buttons, tabs,
// export boxes, the address box's key filter, and the Communication Status page.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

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
