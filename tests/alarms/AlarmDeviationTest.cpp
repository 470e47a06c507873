// The alarm and deviation monitor: evaluation from fed point series (limits, deviation bands,
// on-delays, clears, what goes to the chart marks), the set-up text and the channel configuration.
#include <gtest/gtest.h>

#include "alarms/AlarmDeviation.h"

namespace
{
// One captured AlarmStatusUpdate emission, with the signal's arguments in their order.
struct Event {
    bool graph;
    QDateTime time;
    qint32 index;
    qint32 clr;
    qint16 type;
    qint32 code;
    QString status;
};

// The empty set-up texts for Fahrenheit (unit field 0) and Celsius (-1): an alarm part of limits,
// enables, delays and delay enables, four each, then after the bar the same four lists for
// deviations.
const QString kNothingSetF = QStringLiteral("0;,,,;0,0,0,0;,,,;0,0,0,0|,,,;0,0,0,0;,,,;0,0,0,0");
const QString kNothingSetC = QStringLiteral("-1;,,,;0,0,0,0;,,,;0,0,0,0|,,,;0,0,0,0;,,,;0,0,0,0");

// 24 points with the given ones active.
QString Points(std::initializer_list<int> active)
{
    // Example: Points({5, 8}) sets entries 5 and 8, which are 1-based, to "1" and leaves the other
    // 22 at "0".
    QStringList p(24, QStringLiteral("0"));
    for (int a : active)
        p[a - 1] = QStringLiteral("1");
    return p.join(u',');
}

class Monitor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The connection uses m as its context, so it goes when the fixture's monitor does.
        QObject::connect(&m, &AlarmDeviation::AlarmStatusUpdate, &m,
            [this](bool g, const QDateTime &t, qint32 i, qint32 clr, qint16 type, qint32 code,
                const QString &s) {
                events.push_back({ g, t, i, clr, type, code, s });
            });
        QObject::connect(
            &m, &AlarmDeviation::AlarmSetupUpdate, &m, [this](const QString &s) { setups << s; });
    }
    // A connected Celsius chamber of mode 5 with the set-up text, checking of both kinds on.
    void load(const QString &setup)
    {
        m.cFPCHamberConfig(true, true, 5);
        m.cFPCTLSetup(setup);
        m.SetLimitCheck(true);
        m.SetDevCheck(true);
        // Only texts handed back after the load stay in setups.
        setups.clear();
    }
    // One fed sample and one tick.
    void tick(float ch1, float sp1 = 0, float ch2 = 0, float sp2 = 0)
    {
        ++sample;
        m.cCH1_SetPT(sp1);
        m.cCH1_Actual(ch1);
        m.cCH2_SetPT(sp2);
        m.cCH2_Actual(ch2);
        // Sample n is stamped 13:05:00 plus n seconds with time index n, so the third tick reads
        // 13:05:03 and index 3.
        m.cCH_DateTime(QDateTime(QDate(2026, 3, 4), QTime(13, 5, 0)).addSecs(sample));
        m.cCH_TimeIndex(sample);
        m.tmrStatus_Timer();
    }
    AlarmDeviation m;
    std::vector<Event> events;
    QStringList setups;
    int sample = 0;
};
} // namespace

TEST_F(Monitor, limitsAreStrictAndOneStartAndOneClearAreReported)
{
    // Limit 1 (ch1 high) 80.0 and limit 2 (ch1 low) 10.0, both enabled without delay; marks on.
    load(QStringLiteral("-1;80.0,10.0,,;1,1,0,0;,,,;0,0,0,0|,,,;0,0,0,0;,,,;0,0,0,0"));
    m.SetShowOnGraph(true);
    // Readings equal to the limits, 80.0 high and 10.0 low, raise nothing; only strictly beyond a
    // limit counts.
    tick(80.0f);
    tick(10.0f);
    EXPECT_TRUE(events.empty()) << "equality raises nothing";
    tick(80.1f);
    ASSERT_EQ(events.size(), 1u);
    const Event &start = events[0];
    EXPECT_TRUE(start.graph);
    EXPECT_EQ(start.time, QDateTime(QDate(2026, 3, 4), QTime(13, 5, 3)));
    EXPECT_EQ(start.index, 3);
    EXPECT_EQ(start.clr, 0);
    EXPECT_EQ(start.type, 1);
    // Point 1 is reported with code 2001 and point 2 below with 2002.
    EXPECT_EQ(start.code, 2001);
    EXPECT_EQ(start.status, Points({ 1 }));
    tick(95.0f);
    tick(95.0f);
    EXPECT_EQ(events.size(), 1u) << "an alarm that holds starts once";
    EXPECT_EQ(m.cPAlarmStatus(), Points({ 1 }));
    tick(50.0f);
    ASSERT_EQ(events.size(), 2u);
    // clr holds the cleared point on a clear and 0 on a start.
    EXPECT_EQ(events[1].clr, 1);
    EXPECT_EQ(events[1].type, 1);
    EXPECT_EQ(events[1].status, Points({}));
    // The summary row got the sample times.
    EXPECT_EQ(m.StatusList()[0].started, QStringLiteral("3/4/2026 1:05:03 p"));
    EXPECT_EQ(m.StatusList()[0].cleared, QStringLiteral("3/4/2026 1:05:06 p"));

    tick(9.9f);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].type, 2);
    EXPECT_EQ(events[2].code, 2002);
    EXPECT_EQ(events[2].clr, 0);
    // Only point 2 is active, since point 1 cleared two ticks earlier.
    EXPECT_EQ(events[2].status, QStringLiteral("0,1") + QStringLiteral(",0").repeated(22));
}

TEST_F(Monitor, deviationBandsFollowTheSetPoint)
{
    // Deviation 1 (ch1 above set point) 2.0, deviation 4 (ch2 below) 5.0.
    load(QStringLiteral("-1;,,,;0,0,0,0;,,,;0,0,0,0|2.0,,,5.0;1,0,0,1;,,,;0,0,0,0"));
    // 52.0 is exactly set point 50.0 + 2.0, and 45.0 exactly 50.0 - 5.0, so neither band is
    // crossed.
    tick(52.0f, 50.0f, 45.0f, 50.0f);
    EXPECT_TRUE(events.empty());
    tick(52.1f, 50.0f, 44.9f, 50.0f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, 5);
    EXPECT_EQ(events[0].code, 2005);
    EXPECT_EQ(events[1].type, 8);
    // Deviation items 1 and 4 report as points 5 and 8.
    EXPECT_EQ(events[1].status, Points({ 5, 8 }));
    // A higher set point carries the band with it: the same reading clears.
    tick(52.1f, 51.0f, 44.9f, 50.0f);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].type, 5);
    EXPECT_EQ(events[2].clr, 5);
}

TEST_F(Monitor, onDelaysCountConsecutiveTicks)
{
    struct Case {
        const char *delay;
        int ticksBeforeStart;
    } cases[] = { { "5", 5 }, { "0", 1 }, { "", 1 }, { "-3", 1 }, { "2.5", 2 } };
    for (const Case &c : cases) {
        AlarmDeviation mon;
        int starts = 0;
        QObject::connect(&mon, &AlarmDeviation::AlarmStatusUpdate, &mon,
            [&](bool, const QDateTime &, qint32, qint32 clr, qint16, qint32, const QString &) {
                // Only emissions with clr 0, the starts, are counted.
                starts += clr == 0;
            });
        mon.cFPCHamberConfig(true, true, 5);
        mon.cFPCTLSetup(QStringLiteral("-1;80.0,,,;1,0,0,0;%1,,,;1,0,0,0|,,,;0,0,0,0;,,,;0,0,0,0")
                            .arg(QLatin1String(c.delay)));
        mon.SetLimitCheck(true);
        mon.cCH1_Actual(90.0f);
        for (int t = 0; t < c.ticksBeforeStart; ++t)
            mon.tmrStatus_Timer();
        EXPECT_EQ(starts, 0) << "delay " << c.delay;
        // The first tick past the delay raises the start.
        mon.tmrStatus_Timer();
        EXPECT_EQ(starts, 1) << "delay " << c.delay;
    }

    // One tick without the condition starts the count again.
    load(QStringLiteral("-1;80.0,,,;1,0,0,0;5,,,;1,0,0,0|,,,;0,0,0,0;,,,;0,0,0,0"));
    for (int t = 0; t < 4; ++t)
        tick(90.0f);
    // The reading under the limit resets the count, so the following five ticks only reach the
    // delay again.
    tick(70.0f);
    for (int t = 0; t < 5; ++t)
        tick(90.0f);
    EXPECT_TRUE(events.empty());
    // An item that is counting down shows its delay as red on white.
    EXPECT_EQ(
        m.AlarmItem(1).delayStat, (AlarmDeviation::Paint { AlarmDeviation::kRed, AlarmDeviation::kWhite }));
    // The sixth consecutive tick over the limit starts the alarm.
    tick(90.0f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, 1);
}

TEST_F(Monitor, disabledItemsAndDisabledMonitorRaiseNothing)
{
    // Limit 1 set but its Enable box off; limit 3 enabled.
    load(QStringLiteral("-1;80.0,,50.0,;0,0,1,0;,,,;0,0,0,0|,,,;0,0,0,0;,,,;0,0,0,0"));
    // Limit 3 is channel 2's high limit; channel 2 at 10.0 stays under 50.0.
    tick(90.0f, 0, 10.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(m.AlmRow(1).condition, -1) << "the condition is kept for a disabled item too";
    tick(90.0f, 0, 60.0f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, 3);

    m.setEnabled(false);
    // The monitor is disabled, so the 10.0 fed here is dropped.
    tick(90.0f, 0, 10.0f); // ignored feed, no evaluation
    EXPECT_EQ(events.size(), 1u) << "disabling keeps the point without a clear";
    EXPECT_EQ(m.cPAlarmStatus(), Points({ 3 }));
    // Value(1) still holds channel 2's 60.0 from the last enabled tick.
    EXPECT_FLOAT_EQ(m.Value(1), 60.0f);
    m.setEnabled(true);
    m.tmrStatus_Timer();
    EXPECT_EQ(events.size(), 1u) << "the last value fed while enabled still holds";
}

TEST_F(Monitor, checkingSwitchesAndStateCalls)
{
    EXPECT_FLOAT_EQ(m.Value(0), AlarmDeviation::kNoValue);
    m.cFPCHamberConfig(true, true, 5);
    m.cFPCTLSetup(QStringLiteral("-1;80.0,,,;1,0,0,0;,,,;0,0,0,0|1.0,,,;1,0,0,0;,,,;0,0,0,0"));
    // Limit checking reads as 1, deviation checking as 2, and both together as 3.
    EXPECT_EQ(m.cPAlarmCheckEnabled(), 0);
    m.SetLimitCheck(true);
    EXPECT_EQ(m.cPAlarmCheckEnabled(), 1);
    EXPECT_TRUE(m.TimerRunning());
    m.SetDevCheck(true);
    EXPECT_EQ(m.cPAlarmCheckEnabled(), 3);
    // 90.0 is over limit 1 (80.0) and over set point 50.0 + 1.0, so one limit and one deviation
    // alarm start.
    tick(90.0f, 50.0f);
    ASSERT_EQ(events.size(), 2u);
    // Switching limit checking off clears its active alarms with their events.
    m.SetLimitCheck(false);
    EXPECT_EQ(m.cPAlarmCheckEnabled(), 2);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].clr, 1);
    m.SetDevCheck(false);
    EXPECT_EQ(m.cPAlarmCheckEnabled(), 0);
    // The status timer runs only while at least one kind of checking is on.
    EXPECT_FALSE(m.TimerRunning());

    // Out-of-range calls change nothing but the clear marker.
    m.PSetAlarmState(25, 1);
    m.PSetAlarmState(1, 2);
    EXPECT_EQ(m.LastAlarmClr(), -2);
    // The fourth event is the deviation clear from SetDevCheck(false), not from these calls.
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(m.cPAlarmStatus(), Points({}));

    // Checking with no item enabled refuses, with a message.
    AlarmDeviation bare;
    QStringList messages;
    QObject::connect(
        &bare, &AlarmDeviation::StatusMsgUpdate, &bare, [&](const QString &s) { messages << s; });
    bare.cFPCTLSetup(QString());
    // An empty text gives the default with no item enabled, so limit checking is refused.
    bare.SetLimitCheck(true);
    EXPECT_EQ(bare.cPAlarmCheckEnabled(), 0);
    EXPECT_EQ(messages, QStringList { QStringLiteral("At least one Alarm check must be activated....") });
}

TEST_F(Monitor, setupTextRoundTripsAndDamagedTextsAreReplaced)
{
    const QString example = QStringLiteral("-1;80.0,,,;1,0,0,0;5,,,;1,0,0,0|2.0,,,;1,0,0,0;,,,;0,0,0,0");
    struct Case {
        const char *what;
        bool celsius;
        QString text;
        // When the monitor replaces a text it hands the replacement back through AlarmSetupUpdate.
        QString handedBack; // empty: not handed back
        QString after;
    } cases[] = {
        { "a valid text is kept as it is", true, example, QString(), example },
        { "an empty text in Celsius", true, QString(), kNothingSetC, kNothingSetC },
        { "an empty text in Fahrenheit", false, QString(), kNothingSetF, kNothingSetF },
        { "no deviation part", true, example.section(u'|', 0, 0), kNothingSetC, kNothingSetC },
        { "alarm part of four fields", true,
            QStringLiteral("-1;80.0,,,;1,0,0,0;5,,,|2.0,,,;1,0,0,0;,,,;0,0,0,0"),
            QStringLiteral("-1;,,,;0,0,0,0;,,,;0,0,0,0|2.0,,,;1,0,0,0;,,,;0,0,0,0"),
            QStringLiteral("-1;,,,;0,0,0,0;,,,;0,0,0,0|2.0,,,;1,0,0,0;,,,;0,0,0,0") },
        { "a list with too few values leaves that part off", true,
            QStringLiteral("-1;80.0,;1,0,0,0;5,,,;1,0,0,0|2.0,,,;1,0,0,0;,,,;0,0,0,0"),
            QStringLiteral("-1;,,,;0,0,0,0;,,,;0,0,0,0|2.0,,,;1,0,0,0;,,,;0,0,0,0"),
            QStringLiteral("-1;,,,;0,0,0,0;,,,;0,0,0,0|2.0,,,;1,0,0,0;,,,;0,0,0,0") },
        { "field T of 1 means Celsius", false, QStringLiteral("1;,,,;0,0,0,0;,,,;0,0,0,0|x;0"), kNothingSetC,
            kNothingSetC },
    };
    for (const Case &c : cases) {
        AlarmDeviation mon;
        QStringList handed;
        QObject::connect(
            &mon, &AlarmDeviation::AlarmSetupUpdate, &mon, [&](const QString &s) { handed << s; });
        // Before any text is taken the monitor reports an empty set-up.
        EXPECT_EQ(mon.cPCTLSetup(), QString()) << c.what;
        mon.cFPCHamberConfig(c.celsius, true, 5);
        mon.cFPCTLSetup(c.text);
        EXPECT_EQ(handed, c.handedBack.isEmpty() ? QStringList() : QStringList { c.handedBack }) << c.what;
        EXPECT_EQ(mon.cPCTLSetup(), c.after) << c.what;
        mon.cFPCTLSetup(example);
        // Only the first text is taken; later ones are ignored.
        EXPECT_EQ(mon.cPCTLSetup(), c.after) << c.what << ": a second text is ignored";
    }

    // The loaded example: items, delays and the armed delay row.
    load(example);
    EXPECT_EQ(m.AlarmItem(1).limit, QStringLiteral("80.0"));
    EXPECT_EQ(m.AlarmItem(1).enable, 1);
    // The third field is the delay in whole seconds, 5 from the text's "5".
    EXPECT_EQ(m.AlmRow(1), (AlarmDeviation::ItemRow { 0, -1, 5, 0 }));
    EXPECT_EQ(m.DevItem(1).limit, QStringLiteral("2.0"));
    // Ticking a box and unticking it again hands the text over twice.
    m.SetLimitCheck(false);
    m.SetDevCheck(false);
    // Checking is switched off first so that the items can be edited.
    m.SetAlarmDelayEnable(2, 1); // no delay text: the box goes off again
    EXPECT_TRUE(setups.isEmpty());
    m.SetDevEnable(1, 0);
    m.SetDevEnable(1, 1);
    ASSERT_EQ(setups.size(), 2);
    // Unticking deviation 1 hands over the text with its enable at 0; ticking it again restores
    // the example exactly.
    EXPECT_EQ(setups[0], QStringLiteral("-1;80.0,,,;1,0,0,0;5,,,;1,0,0,0|2.0,,,;0,0,0,0;,,,;0,0,0,0"));
    EXPECT_EQ(setups[1], example);
}

TEST_F(Monitor, unitChangeConvertsTheTemperatureLimitsOfTheMode)
{
    struct Case {
        qint32 mode;
        QString after;
    } cases[] = {
        { 5, QStringLiteral("-1;100.0,0.0,212.0,;1,1,1,0;,,,;0,0,0,0|3.0,,,;1,0,0,0;,,,;0,0,0,0") },
        { 4, QStringLiteral("-1;100.0,0.0,100.0,;1,1,1,0;,,,;0,0,0,0|3.0,,,;1,0,0,0;,,,;0,0,0,0") },
    };
    for (const Case &c : cases) {
        AlarmDeviation mon;
        QStringList handed;
        QObject::connect(
            &mon, &AlarmDeviation::AlarmSetupUpdate, &mon, [&](const QString &s) { handed << s; });
        mon.cFPCHamberConfig(false, true, c.mode);
        // (212 - 32) * 5 / 9 = 100 and (32 - 32) * 5 / 9 = 0.
        mon.cFPCTLSetup(QStringLiteral("0;212.0,32.0,212.0,;1,1,1,0;,,,;0,0,0,0|3.0,,,;1,0,0,0;,,,;0,0,0,0"));
        EXPECT_TRUE(handed.isEmpty());
        mon.cFPCHamberConfig(false, true, c.mode);
        EXPECT_TRUE(handed.isEmpty()) << "the same unit converts nothing";
        mon.cFPCHamberConfig(true, true, c.mode);
        // Mode 5 converts only channel 1's limits and leaves limit 3 at 212.0, while mode 4
        // converts limit 3 too; the deviation 3.0 stays 3.0 in both.
        EXPECT_EQ(handed, QStringList { c.after }) << "mode " << c.mode;
    }
    AlarmDeviation back;
    back.cFPCHamberConfig(true, true, 1);
    back.cFPCTLSetup(QStringLiteral("-1;37.8,,,;1,0,0,0;,,,;0,0,0,0|,,,;0,0,0,0;,,,;0,0,0,0"));
    back.cFPCHamberConfig(false, true, 1);
    // 37.8 * 9 / 5 + 32 = 100.04, kept to one decimal.
    EXPECT_EQ(back.AlarmItem(1).limit, QStringLiteral("100.0"));
    EXPECT_EQ(back.Ch1Caption(), QStringLiteral("Channel 1 ") + QChar(0xB0) + u'F');

    // Before a text is taken a unit change converts nothing.
    AlarmDeviation early;
    early.cFPCHamberConfig(false, true, 5);
    early.cFPCHamberConfig(true, true, 5);
    early.cFPCTLSetup(QStringLiteral("0;212.0,,,;1,0,0,0;,,,;0,0,0,0|,,,;0,0,0,0;,,,;0,0,0,0"));
    // No text had been taken when the unit changed, so the limit stays 212.0 as written.
    EXPECT_EQ(early.AlarmItem(1).limit, QStringLiteral("212.0"));
}

TEST_F(Monitor, channelTwoFollowsModeAndDualFlag)
{
    struct Case {
        bool dual;
        qint32 mode;
        bool ch2;
        int rows;
        const char *ch2Caption;
    } cases[] = {
        { true, 2, false, 4, "Channel 2" },
        { false, 5, false, 4, "Channel 2 %RH" },
        { true, 5, true, 8, "Channel 2 %RH" },
        { true, 8, true, 8, "Channel 2 Kft" },
        { true, 7, true, 8, "Channel 2" },
    };
    for (const Case &c : cases) {
        AlarmDeviation mon;
        // Channel 2 shows only for the dual chambers of modes 5, 8 and 7; otherwise four status
        // rows remain.
        mon.cFPCHamberConfig(true, c.dual, c.mode);
        EXPECT_EQ(mon.Ch2Visible(), c.ch2) << c.mode;
        EXPECT_EQ(mon.StatusList().size(), c.rows) << c.mode;
        EXPECT_EQ(mon.Ch2Caption(), QLatin1String(c.ch2Caption)) << c.mode;
    }
    // The print text: a heading and one line per row, 90 characters and a carriage return each.
    AlarmDeviation mon;
    mon.cFPCTLSetup(QString());
    const QStringList lines = mon.cPAlarmPrintList().split(u'\r', Qt::SkipEmptyParts);
    // The heading plus eight rows.
    ASSERT_EQ(lines.size(), 9);
    for (const QString &line : lines)
        EXPECT_EQ(line.size(), 90);
    // Columns are padded: the number to 10 characters, the state to 10, the name to 25, then the
    // delay.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1") + QString(9, u' ') + QStringLiteral("No")
        + QString(8, u' ') + QStringLiteral("CH1 ALARM HIGH") + QString(11, u' ') + QStringLiteral("None")))
        << lines[1].toStdString();
}

TEST_F(Monitor, keyPadBoundsAndEntries)
{
    load(QString());
    m.SetLimitCheck(false);
    m.SetDevCheck(false);
    QStringList messages;
    QObject::connect(&m, &AlarmDeviation::StatusMsgUpdate, &m, [&](const QString &s) { messages << s; });
    // The host's range for channel 1: -40 to 180.
    QObject::connect(&m, &AlarmDeviation::ValidateInput, &m, [](qint16 mode, float v, QString &error) {
        // Only channel 1 (mode 7) is range-checked; an empty error accepts the value.
        error = mode == 7 && (v < -40.0f || v > 180.0f) ? QStringLiteral("out") : QString();
    });
    const auto type = [&](const char *keys) {
        for (const char *k = keys; *k; ++k)
            m.KeyPress(*k);
    };

    // Seven digits at most; every number key is refused then.
    m.OpenEntry(AlarmDeviation::Target::Deviation, 1);
    type("1234567");
    type("8.-");
    EXPECT_EQ(m.Readout(), QStringLiteral("1234567"));
    // Each of the three refused keys, '8', '.' and '-', adds the limit message.
    EXPECT_EQ(messages.size(), 3);
    EXPECT_EQ(messages.last(), QStringLiteral("Entry has reached its 7 number limit...."));
    // Button 1 empties the readout for the next entry.
    m.cmdCntrl_Click(1);
    type("12.50-");
    // A minus sign typed at the end is put in front of the number.
    EXPECT_EQ(m.Readout(), QStringLiteral("-12.50"));
    type("-");
    EXPECT_EQ(m.Readout(), QStringLiteral("12.5"));
    m.cmdCntrl_Click(1);
    type("0.0-");
    EXPECT_EQ(m.Readout(), QStringLiteral("0.0")) << "zero cannot be signed";
    EXPECT_FALSE(m.KeyPress(27)) << "Escape passes";
    m.cmdCntrl_Click(1);
    // Return takes the entry, closes it, stores the limit with one decimal, ticks its enable and
    // hands the set-up text over.
    type("5\r");
    EXPECT_EQ(m.EntryKind(), 0);
    EXPECT_EQ(m.DevItem(1).limit, QStringLiteral("5.0"));
    EXPECT_EQ(m.DevItem(1).enable, 1);
    ASSERT_FALSE(setups.isEmpty());
    EXPECT_EQ(setups.last().section(u'|', 1), QStringLiteral("5.0,,,;1,0,0,0;,,,;0,0,0,0"));

    struct Case {
        AlarmDeviation::Target target;
        int item;
        const char *keys;
        const char *message; // "" when accepted
    } cases[] = {
        { AlarmDeviation::Target::Deviation, 1, "1000\r",
            "Entry is Out of Bound Limits.., Low = -999.9 , Hi = 999.9" },
        { AlarmDeviation::Target::DeviationDelay, 1, "0\r",
            "Entry is Out of Bound Limits.., Low = 1 , Hi = 9999" },
        { AlarmDeviation::Target::DeviationDelay, 1, "10000\r",
            "Entry is Out of Bound Limits.., Low = 1 , Hi = 9999" },
        { AlarmDeviation::Target::Limit, 1, "181\r", "out" },
        { AlarmDeviation::Target::Limit, 2, "\r", "Invalid Entry try again." },
        { AlarmDeviation::Target::LimitDelay, 3, "", "Must enable CH 2 High limit check first....." },
        // Both ends of every range are taken.
        { AlarmDeviation::Target::DeviationDelay, 1, "1\r", "" },
        { AlarmDeviation::Target::DeviationDelay, 1, "9999\r", "" },
        { AlarmDeviation::Target::Deviation, 2, "999.9-\r", "" },
        { AlarmDeviation::Target::Deviation, 2, "999.9\r", "" },
        { AlarmDeviation::Target::Limit, 2, "40-\r", "" },
        { AlarmDeviation::Target::Limit, 2, "41-\r", "out" },
    };
    for (const Case &c : cases) {
        messages.clear();
        m.OpenEntry(c.target, c.item);
        type(c.keys);
        EXPECT_EQ(messages, *c.message ? QStringList { QLatin1String(c.message) } : QStringList()) << c.keys;
        EXPECT_EQ(m.EntryKind(), 0) << c.keys;
    }
    EXPECT_EQ(m.DevItem(1).delay, QStringLiteral("9999"));
    // The delay text "9999" also sets the whole-second count.
    EXPECT_EQ(m.DevRow(1).delaySeconds, 9999);
    EXPECT_EQ(m.DevItem(2).limit, QStringLiteral("999.9"));
    EXPECT_EQ(m.AlarmItem(2).limit, QStringLiteral("-40.0"));
    // Each refused value closed its entry and left the stored one as it was.
    EXPECT_EQ(m.DevItem(1).limit, QStringLiteral("5.0")) << "a refused value keeps the old one";
    EXPECT_EQ(m.AlarmItem(1).limit, QString());

    m.OpenEntry(AlarmDeviation::Target::Limit, 1);
    type("180\r");
    EXPECT_EQ(m.AlarmItem(1).limit, QStringLiteral("180.0"));
    EXPECT_EQ(m.AlarmItem(1).enable, 1);
    m.OpenEntry(AlarmDeviation::Target::LimitDelay, 1);
    // Delays take no sign, so the sign keys are hidden.
    EXPECT_FALSE(m.SignKeysVisible());
    type("2.5\r");
    EXPECT_EQ(m.AlarmItem(1).delay, QStringLiteral("2.5"));
    EXPECT_EQ(m.AlmRow(1), (AlarmDeviation::ItemRow { 0, -1, 2, 0 }));
    m.OpenEntry(AlarmDeviation::Target::LimitDelay, 1);
    type("3.5\r");
    // Delays round half to even: "2.5" gave 2 seconds, and "3.5" gives 4.
    EXPECT_EQ(m.AlmRow(1).delaySeconds, 4);

    // "Clr Value" on a limit empties the limit and its delay.
    m.OpenEntry(AlarmDeviation::Target::Limit, 1);
    m.cmdCntrl_Click(4);
    EXPECT_EQ(m.AlarmItem(1).limit, QString());
    EXPECT_EQ(m.AlarmItem(1).enable, 0);
    EXPECT_EQ(m.AlarmItem(1).delay, QString());
    EXPECT_EQ(m.AlarmItem(1).delayEnable, 0);
    // Every field of the row goes back to 0 once the limit is cleared.
    EXPECT_EQ(m.AlmRow(1), (AlarmDeviation::ItemRow { 0, 0, 0, 0 }));
}
