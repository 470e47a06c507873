// The scheduler: which PortCommandString the driver gets next, and when the chamber counts as
// connected.
#include "LinkTestSupport.h"

class LinkScheduler : public LinkDb
{
protected:
    // A Tavrel 4 on a GPIB port (ASCII texts), three polled rows and two writable ones.
    clsChamberCntrl &Tavrel4(int method = 4)
    {
        AddCmd(2, { 200, QStringLiteral(":R? 200,1:1:200"), {}, QStringLiteral(":3:200:1:200") });
        AddCmd(2, { 201, QStringLiteral(":R? 201,1:1:201"), {}, QStringLiteral(":3:201:1:201") });
        AddCmd(2, { 202, QStringLiteral(":R? 202,1:1:202"), {}, QStringLiteral(":3:202:1:202") });
        AddCmd(2,
            { 210, QStringLiteral(":R? 210,1:1:210"), QStringLiteral(":W 210,#:1:WRITE"),
                QStringLiteral(":3:210:1:210"), QStringLiteral(":6:210:1:#"), false, true, true });
        AddCmd(2,
            { 211, QString(), QStringLiteral(":W 211,1:1:WRITE"), {}, QStringLiteral(":6:211:1:1"), false,
                false, false });
        clsChamberCntrl &l = MakeLink(2, method);
        l.ChamberInit();
        return l;
    }
};

TEST_F(LinkScheduler, aCleanPollCycleConnectsBeforeTheNextCycleStarts)
{
    clsChamberCntrl &l = Tavrel4();
    LinkEventLog events(l);
    EXPECT_EQ(Next(3), QStringList({ "1:R? 200,1:1:200", "1:R? 201,1:1:201", "1:R? 202,1:1:202" }));
    EXPECT_TRUE(events.names.isEmpty());
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:R? 200,1:1:200"));
    EXPECT_EQ(events.take(), QStringList({ "Connected" }));
    EXPECT_TRUE(l.ConStatus());
    Next(6);
    EXPECT_TRUE(events.names.isEmpty()); // raised once per connection
    // Once connected, errors are no longer recorded.
    l.CMDERROR(true);
    Next(3);
    EXPECT_TRUE(l.ConStatus());
}

TEST_F(LinkScheduler, anErrorInACycleDelaysTheConnectionByOneCycle)
{
    clsChamberCntrl &l = Tavrel4();
    LinkEventLog events(l);
    Next(2);
    l.CMDERROR(true);
    Next(2); // the wrap clears the error instead of connecting
    EXPECT_FALSE(l.ConStatus());
    Next(2);
    EXPECT_TRUE(events.names.isEmpty());
    l.NextCMD();
    EXPECT_EQ(events.take(), QStringList({ "Connected" }));
}

TEST_F(LinkScheduler, aWriteGoesOutNextAndTheCycleContinuesWhereItLeftOff)
{
    clsChamberCntrl &l = Tavrel4();
    l.NextCMD();
    EXPECT_FALSE(l.SVRHold());
    ASSERT_TRUE(l.WriteInit(210, 25.5f));
    EXPECT_TRUE(l.WriteMode());
    EXPECT_TRUE(l.SVRHold());
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:W 210,25.5:1:WRITE"));
    EXPECT_TRUE(l.SVRHold());
    // The read-back is the last entry: the write mode ends as it is handed out.
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:R? 210,1:1:210"));
    EXPECT_FALSE(l.WriteMode());
    EXPECT_FALSE(l.SVRHold());
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:R? 201,1:1:201"));
    // The trace names the poll entry current when each command went out.
    EXPECT_EQ(l.TS_CurrCmdIndex(), 201);
    EXPECT_EQ(l.TS_LastCmd(), QStringLiteral("1:R? 210,1:1:210"));
    EXPECT_EQ(l.TS_LastCmdIndex(), 200);
}

TEST_F(LinkScheduler, writeTextsAndValuesFollowThePortKind)
{
    struct Case {
        int method;
        int key;
        float value;
        QStringList expected;
    };
    const Case cases[] = {
        { 4, 210, 25.0f, { "1:W 210,25:1:WRITE", "1:R? 210,1:1:210" } },
        { 7, 210, -10.0f, { "1:W 210,-10:1:WRITE", "1:R? 210,1:1:210" } },
        { 2, 210, 0.1f, { "1:6:210:1:0.1", "1:3:210:1:210" } },
        { 4, 211, 99.0f, { "1:W 211,1:1:WRITE" } },
        // No write text on this port: the driver gets the station alone and answers with an error.
        { 3, 211, 1.0f, { "1" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " key " << c.key);
        if (!link) // rows once
            Tavrel4(c.method);
        clsChamberCntrl &l = MakeLink(2, c.method);
        l.ChamberInit();
        ASSERT_TRUE(l.WriteInit(c.key, c.value));
        EXPECT_EQ(Next(int(c.expected.size())), c.expected);
        EXPECT_FALSE(l.WriteMode());
    }
}

TEST_F(LinkScheduler, unknownKeyQueuesNothing)
{
    clsChamberCntrl &l = Tavrel4();
    EXPECT_FALSE(l.WriteInit(999, 1));
    EXPECT_FALSE(l.WriteMode());
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:R? 200,1:1:200"));
}

TEST_F(LinkScheduler, yokogawaWriteListIsSentOnlyAfterItsLastWrite)
{
    AddCmd(6, { 600, QStringLiteral(":R? 600,1:1:600") });
    for (int k : { 601, 602, 603 })
        AddCmd(6, { k, {}, QStringLiteral(":W %1,#:1:WRITE").arg(k), {}, {}, false });
    clsChamberCntrl &l = MakeLink(6, 2);
    l.ChamberInit();
    l.WriteInit(601, 1, {}, true);
    l.WriteInit(602, 2, {}, true);
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:R? 600,1:1:600"));
    l.WriteInit(603, 3.5f, {}, false);
    EXPECT_EQ(Next(4),
        QStringList({ "1:W 601,1:1:WRITE", "1:W 602,2:1:WRITE", "1:W 603,3.5:1:WRITE", "1:R? 600,1:1:600" }));
}

TEST_F(LinkScheduler, tavrel5StartsAStoredProfileByItsNameOnlyWhenTheNameIsSafe)
{
    AddCmd(3, { 394, {}, QStringLiteral(":PRUN #:1:901"), {}, {}, false, true });
    clsChamberCntrl &l = MakeLink(3, 1);
    l.ChamberInit();
    ASSERT_TRUE(l.WriteInit(394, 0, QStringLiteral("SOAK 2")));
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:PRUN SOAK 2:1:901"));
    for (const char *bad : { "A:B", "A;B", "A\"B", "A\rB" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(l.WriteInit(394, 0, QString::fromLatin1(bad)));
        EXPECT_FALSE(l.WriteMode());
    }
}

TEST_F(LinkScheduler, watlowF4StartTestSequence)
{
    AddCmd(7, { 700, QStringLiteral(":R? 700,1:1:700"), {}, QStringLiteral(":3:700:1:700") });
    struct Case {
        int method;
        QStringList expected;
    };
    const Case cases[] = {
        { 4, { "1:W 4000,1:1:WRITE", "1:W 4001,1:1:WRITE", "1:R? 4003,1:1:756" } },
        { 6, { "1:6:4000:1:1", "1:6:4001:1:1", "1:3:4003:1:756" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        clsChamberCntrl &l = MakeLink(7, c.method);
        l.ChamberInit();
        l.setRunStatus(0);
        l.setProfileOneExists(5);
        l.SpecialCMDReadEnable(1);
        EXPECT_EQ(l.ProfileOneExists(), -2);
        EXPECT_TRUE(l.SVRHold());
        EXPECT_EQ(Next(3), c.expected);
        EXPECT_FALSE(l.SVRHold());
        EXPECT_EQ(l.NextCMD().right(3), QStringLiteral("700"));
    }
    // A second request while one is pending cancels it; a running controller gets none.
    clsChamberCntrl &l = MakeLink(7, 4);
    l.ChamberInit();
    l.setRunStatus(0);
    l.SpecialCMDReadEnable(1);
    l.SpecialCMDReadEnable(1);
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:R? 700,1:1:700"));
    l.setRunStatus(2);
    l.SpecialCMDReadEnable(1);
    EXPECT_FALSE(l.SVRHold());
}

TEST_F(LinkScheduler, commandLineIsSentPartByPartWithItsTag)
{
    clsChamberCntrl &l = Tavrel4();
    ASSERT_TRUE(l.CmdModeInit(QStringLiteral("VER?;ID?"), 950));
    EXPECT_TRUE(l.SVRHold());
    EXPECT_EQ(Next(3), QStringList({ "1:VER?:1:950", "1:ID?:1:950", "1:R? 200,1:1:200" }));
    EXPECT_FALSE(l.SVRHold());
    // A part that would change the framing refuses the whole line.
    for (const char *bad : { "A:B", "VER?;X\r", "ID?\n" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(l.CmdModeInit(QString::fromLatin1(bad), 950));
        EXPECT_FALSE(l.SVRHold());
    }
    EXPECT_FALSE(l.CmdModeInit(QStringLiteral("VER?"), 0));
}

TEST_F(LinkScheduler, resetRestartsThePollListAndClearsTheConnection)
{
    clsChamberCntrl &l = Tavrel4();
    Next(5);
    ASSERT_TRUE(l.ConStatus());
    l.setDataAck(false);
    l.Reset(true);
    EXPECT_FALSE(l.ConStatus());
    EXPECT_TRUE(l.DataAck());
    EXPECT_TRUE(l.TS_CurrCmd().isEmpty());
    EXPECT_EQ(l.TS_CurrCmdIndex(), 0);
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:R? 200,1:1:200"));
    l.Reset(false);
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:R? 201,1:1:201"));
}

TEST_F(LinkScheduler, queuesAreServedInPriorityOrder)
{
    // A Watlow F4 over Modbus: a write, a command line, a download with prefix and suffix, the
    // start-test reads and the poll, all pending at once.
    AddCmd(7, { 700, QStringLiteral(":R? 700,1:1:700"), {}, QStringLiteral(":3:700:1:700") });
    AddCmd(7, { 710, {}, QStringLiteral(":W 710,#:1:WRITE"), {}, QStringLiteral(":6:710:1:#"), false });
    AddOptions(7,
        { .prefix = true,
            .prefixCmd = QStringLiteral(":6:4000:1:9|:W 4000,9:1:WRITE"),
            .suffix = true,
            .suffixCmd = QStringLiteral(":6:4001:1:9|:W 4001,9:1:WRITE") });
    ScriptedCompiler compiler;
    Exec(sup,
        QStringLiteral("insert into tblZModBusAddressList (ChamberID, ControllerID, CmdNum, "
                       "StepNum, P_MODSTRING, P_MODDISPLAY) values (7, 7, 1, 1, ':6:4100:1:5', "
                       "'Step 1')"));
    clsChamberCntrl &l = MakeLink(7, 6);
    l.setProfileCompiler(&compiler);
    l.ChamberInit();
    l.setRunStatus(0);
    l.SpecialCMDReadEnable(1);
    ASSERT_TRUE(l.ProfileDownload(QStringLiteral("steps"), QStringLiteral("/p/x.mvp")));
    l.CmdModeInit(QStringLiteral("A?"), 950);
    l.WriteInit(710, 3);
    EXPECT_EQ(Next(9),
        QStringList({ "1:6:710:1:3", "1:A?:1:950", "1:6:4000:1:9", "1:6:4100:1:5", "1:6:4001:1:9",
            "1:6:4000:1:1", "1:6:4001:1:1", "1:3:4003:1:756", "1:3:700:1:700" }));
}

TEST_F(LinkScheduler, aWriteThatMustSettleIsHeldBackByDataAckNotByAWaitInNextCMD)
{
    // The Y750 on a GPIB device port needs 200 ms before a queued write goes out. The link holds the
    // write back by answering not ready, so the driver takes it at a later tick of its own and no
    // wait runs inside NextCMD, where every other chamber's driver would have to wait for it.
    AddCmd(6, { 600, QStringLiteral(":R? 600,1:1:600") });
    AddCmd(6, { 601, {}, QStringLiteral(":W 601,#:1:WRITE"), {}, {}, false });
    clsChamberCntrl &l = MakeLink(6, 4);
    l.ChamberInit();
    l.setDataAck(true);
    EXPECT_TRUE(l.DataAck());
    ASSERT_TRUE(l.WriteInit(601, 1, {}, false));
    QElapsedTimer settle;
    settle.start();
    EXPECT_FALSE(l.DataAck());
    ASSERT_TRUE(WaitFor([&] { return l.DataAck(); }, 5000));
    EXPECT_GE(settle.elapsed(), 195);
    QElapsedTimer next;
    next.start();
    EXPECT_EQ(l.NextCMD(), QStringLiteral("1:W 601,1:1:WRITE"));
    EXPECT_LT(next.elapsed(), 100) << "the pause has already run";
    // The poll that follows needs no pause.
    EXPECT_TRUE(l.DataAck());
}
