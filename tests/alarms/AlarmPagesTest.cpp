// The alarm monitor's pages as the operator moves through them: tabs before and after the set-up,
// the key pad taking the place of the pages, the switches' locks and messages, the info line, and
// "Clr Value" on an item whose alarm is active.
#include <gtest/gtest.h>

#include "alarms/AlarmDeviation.h"

namespace
{
struct Pages : ::testing::Test {
    // A Celsius chamber of mode 5 with the set-up text taken.
    void load(const QString &setup)
    {
        m.cFPCHamberConfig(true, true, 5);
        m.cFPCTLSetup(setup);
    }
    AlarmDeviation m;
    QStringList messages;
    void SetUp() override
    {
        QObject::connect(
            &m, &AlarmDeviation::StatusMsgUpdate, &m, [this](const QString &s) { messages << s; });
    }
};
} // namespace

TEST_F(Pages, tabsMoveOnlyTheSelectionUntilTheSetupIsTaken)
{
    EXPECT_EQ(m.PageShown(), 1);
    m.tbAlarmControl_Click(3);
    EXPECT_EQ(m.SelectedTab(), 3);
    EXPECT_EQ(m.PageShown(), 1);

    load(QString());
    m.tbAlarmControl_Click(2);
    EXPECT_EQ(m.PageShown(), 2);

    // A "Set" button puts the key pad in the page's place and locks the tab strip until OK or Cancel.
    m.OpenEntry(AlarmDeviation::Target::Limit, 4);
    EXPECT_TRUE(m.KeyPadShown());
    EXPECT_FALSE(m.TabStripEnabled());
    EXPECT_EQ(m.EntryKind(), 8);
    EXPECT_EQ(m.DataTitle(), QStringLiteral("CH 2 Low")) << "the title names the channel";
    m.tbAlarmControl_Click(4);
    EXPECT_EQ(m.SelectedTab(), 2);
    m.cmdCntrl_Click(0);
    EXPECT_FALSE(m.KeyPadShown());
    EXPECT_EQ(m.PageShown(), 2);
    EXPECT_EQ(m.EntryKind(), 0);

    // A refused value closes the key pad too, back to the page it came from.
    m.tbAlarmControl_Click(3);
    m.OpenEntry(AlarmDeviation::Target::Deviation, 1);
    m.KeyPress('\r');
    EXPECT_EQ(messages.last(), QStringLiteral("Invalid Entry try again."));
    EXPECT_FALSE(m.KeyPadShown());
    EXPECT_EQ(m.PageShown(), 3);
    m.SetLimitText(true, 1, QStringLiteral("2.0"));
    m.SetDevEnable(1, 1);
    m.SetDelayText(true, 1, QStringLiteral("15"));
    m.OpenEntry(AlarmDeviation::Target::DeviationDelay, 1);
    EXPECT_EQ(m.DataTitle(), QStringLiteral("CH 1 High Delay Secs"));
    EXPECT_EQ(m.DataValue(), QStringLiteral("15"));
    m.cmdCntrl_Click(0);

    // uPageSet chooses a page only while the monitor is laid out.
    m.setUPageSet(4);
    EXPECT_EQ(m.PageShown(), 3);
    EXPECT_EQ(m.uPageSet(), 0);
    m.SetDesignTime(true);
    m.setUPageSet(4);
    EXPECT_EQ(m.SelectedTab(), 4);
    EXPECT_EQ(m.PageShown(), 4);
    m.setUPageSet(5);
    EXPECT_TRUE(m.KeyPadShown());
    EXPECT_EQ(m.uPageSet(), 5);
    m.setUPageSet(9);
    EXPECT_EQ(m.uPageSet(), 5);
}

TEST_F(Pages, switchesLockTheDelaysAndPutMessagesInPlaceOfTheClearButtons)
{
    // Before the set-up is taken a tick is only a tick.
    m.SetLimitCheck(true);
    EXPECT_TRUE(m.ControlTicked(0));
    EXPECT_FALSE(m.LimitCheckOn());
    m.SetLimitCheck(false);

    load(QString());
    m.SetLimitCheck(true);
    EXPECT_FALSE(m.ControlTicked(0)) << "no item enabled: the box unticks itself";
    EXPECT_EQ(messages.last(), QStringLiteral("At least one Alarm check must be activated...."));
    EXPECT_TRUE(m.ClearButtonVisible(1));

    // Any one item suffices, channel 2's low limit here.
    m.SetLimitText(false, 4, QStringLiteral("10.0"));
    m.SetAlarmEnable(4, 1);
    m.SetLimitCheck(true);
    EXPECT_TRUE(m.ControlTicked(0));
    EXPECT_TRUE(m.LimitCheckOn());
    EXPECT_TRUE(m.TimerRunning());
    EXPECT_FALSE(m.ClearButtonVisible(1));
    EXPECT_TRUE(m.ClearButtonVisible(2));
    EXPECT_FALSE(m.ClearButtonVisible(3)) << "the status summary cannot be cleared while checking";
    EXPECT_TRUE(m.DelaysLocked(false));
    EXPECT_FALSE(m.DelaysLocked(true));
    EXPECT_FALSE(m.ShowOnGraphEnabled());
    // The delay "Set" buttons are locked, the value "Set" buttons are not.
    m.OpenEntry(AlarmDeviation::Target::LimitDelay, 4);
    EXPECT_EQ(m.EntryKind(), 0);
    m.OpenEntry(AlarmDeviation::Target::Limit, 2);
    EXPECT_EQ(m.EntryKind(), 7);
    m.cmdCntrl_Click(0);

    m.SetLimitCheck(false);
    EXPECT_TRUE(m.ClearButtonVisible(3));
    EXPECT_FALSE(m.TimerRunning());
    EXPECT_TRUE(m.ShowOnGraphEnabled());
    messages.clear();
    m.OpenEntry(AlarmDeviation::Target::LimitDelay, 3);
    EXPECT_EQ(messages, QStringList { QStringLiteral("Must enable CH 2 High limit check first.....") });
    m.OpenEntry(AlarmDeviation::Target::DeviationDelay, 4);
    EXPECT_EQ(messages.last(), QStringLiteral("Must enable CH 2 Low deviation check first....."))
        << "the caption \" Low\" is trimmed";
}

TEST_F(Pages, infoLineDescribesTheItemUnderTheMouse)
{
    load(QStringLiteral("-1;85.0,,,;1,0,0,0;30,,,;0,0,0,0|2.0,1.5,,;1,0,0,0;,7,,;0,1,0,0"));
    struct Case {
        bool deviation;
        int item;
        const char *info;
    } cases[] = {
        // The texts run together exactly as they always have.
        { false, 1, " Set to 85.0, is ENABLED.delay is 30 secs, is DISABLED." },
        { true, 1, " Set to 2.0, is ENABLED, , no DELAY set." },
        { true, 2, " Set to 1.5, is DISABLED, delay set to 7 secs, is ENABLED." },
        { false, 2, "" },
    };
    for (const Case &c : cases) {
        m.ShowSetInfo(c.deviation, c.item);
        EXPECT_EQ(m.SetInfo(), QLatin1String(c.info)) << c.deviation << c.item;
        EXPECT_EQ(m.InfoCursor(), *c.info != 0);
    }
    m.ShowSetInfo(false, 1);
    m.PClearSetInfo();
    EXPECT_EQ(m.SetInfo(), QString());
    EXPECT_FALSE(m.InfoCursor());
}

TEST_F(Pages, clearValueOfAnActiveItemEndsItsAlarm)
{
    load(QStringLiteral("-1;80.0,,,;1,0,0,0;5,,,;0,0,0,0|,,,;0,0,0,0;,,,;0,0,0,0"));
    std::vector<std::pair<qint32, qint16>> events; // clr, type
    QObject::connect(&m, &AlarmDeviation::AlarmStatusUpdate, &m,
        [&](bool, const QDateTime &, qint32, qint32 clr, qint16 type, qint32, const QString &) {
            events.emplace_back(clr, type);
        });
    m.SetLimitCheck(true);
    m.cCH1_Actual(90.0f);
    m.tmrStatus_Timer();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(m.cPAlarmStatus().startsWith(QStringLiteral("1,")));

    m.OpenEntry(AlarmDeviation::Target::Limit, 1);
    m.cmdCntrl_Click(4);
    ASSERT_EQ(events.size(), 2u) << "the cleared item's alarm ends with its clear event";
    EXPECT_EQ(events[1], std::make_pair(qint32(1), qint16(1)));
    EXPECT_FALSE(m.cPAlarmStatus().contains(u'1'));
    EXPECT_EQ(m.cPCTLSetup(), QStringLiteral("-1;,,,;0,0,0,0;,,,;0,0,0,0|,,,;0,0,0,0;,,,;0,0,0,0"));
    EXPECT_EQ(m.AlarmItem(1).stat, AlarmDeviation::Paint {});
    // Limit checking stays on with no item left; the next tick raises nothing.
    m.tmrStatus_Timer();
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(Pages, faxEmailBoxFollowsTheHostsAnswer)
{
    bool hostAnswer = false;
    int requests = 0;
    QObject::connect(&m, &AlarmDeviation::FaxEmailAlertEnable, &m, [&](bool &on) {
        ++requests;
        on = hostAnswer;
    });
    m.SetFaxEmailAlert(true);
    EXPECT_EQ(requests, 0) << "nothing asked before the set-up is taken";
    m.SetFaxEmailAlert(false);

    load(QString());
    m.SetFaxEmailAlert(true);
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(m.ControlTicked(2)) << "the host said no";
    hostAnswer = true;
    m.SetFaxEmailAlert(true);
    EXPECT_TRUE(m.ControlTicked(2));
    m.uFaxEmailAlertSet(true);
    EXPECT_TRUE(m.ControlTicked(2));
    m.uFaxEmailAlertSet(false);
    EXPECT_FALSE(m.ControlTicked(2));
    EXPECT_EQ(requests, 2) << "the host's own switch-off asks nothing";
    // Unticking by hand asks the host to switch over.
    hostAnswer = true;
    m.SetFaxEmailAlert(true);
    hostAnswer = false;
    m.SetFaxEmailAlert(false);
    EXPECT_EQ(requests, 4);
    EXPECT_FALSE(m.ControlTicked(2));
}
