// The conversation with the box simulator: connect, the sweep over the units, the readings stored,
// the time-outs and errors counted, every fault switch survived, and a bounded disconnect.
#include "QuarlexBoxFixture.h"

namespace
{
// Builds the unit label as the control shows it, the Latin-1 degree sign followed by the unit
// letter, so the expectations match the control's labels character for character.
QString Degrees(const char *unit)
{
    return QChar(176) + QLatin1String(unit);
}
} // namespace

TEST_F(QuarlexBoxFixture, connectsWalksItsUnitsAndDisconnectsBounded)
{
    QuarlexSimProcess sim;
    // Two slaves make units 0 to 2 answer, so unit 3 is the first one the simulator rejects, and
    // the expected command list below turns there.
    ASSERT_TRUE(sim.Start({ QStringLiteral("--slaves"), QStringLiteral("2") }));
    ASSERT_TRUE(connectTo(sim.Port()));
    EXPECT_EQ(connected, 1);
    // Waits on both sides, first for the control's count of sent commands and then for the
    // simulator's printed RX lines, because the simulator may print a command after the control
    // has counted it.
    ASSERT_TRUE(waitCommands(10));
    ASSERT_TRUE(WaitFor([&] { return sim.Commands().size() >= 10; }));
    // The sweep turns at the first unit the box rejects and at the master.
    EXPECT_EQ(sim.Commands().mid(0, 10),
        QStringList({ "QUARLEXM00?", "QUARLEXM01?", "QUARLEXM02?", "QUARLEXM03?", "QUARLEXM02?",
            "QUARLEXM01?", "QUARLEXM00?", "QUARLEXM01?", "QUARLEXM02?", "QUARLEXM03?" }));
    EXPECT_TRUE(box->Quarlex_ConnectStatus());
    // The print list ends with the model, two unit labels, the slave count padded to two
    // characters and the peer's address.
    EXPECT_TRUE(box->Quarlex_PrintList().endsWith(
        QStringLiteral(",QX100,") + Degrees("C") + u',' + Degrees("C") + QStringLiteral(", 2,127.0.0.1,")))
        << box->Quarlex_PrintList().toStdString();
    // The master and its two slaves are active; unit 3 stays inactive because the simulator
    // rejected it during the sweep.
    for (int u = 0; u < 3; ++u)
        EXPECT_TRUE(box->Unit(u).blnActive) << u;
    EXPECT_FALSE(box->Unit(3).blnActive);
    EXPECT_EQ(box->StatusCount(1), 2) << "Connected Slaves";
    EXPECT_EQ(box->View().lblquarlex[4], QStringLiteral(" 2"));
    EXPECT_EQ(box->View().lblquarlex[1], QStringLiteral("QX100"));
    EXPECT_EQ(box->View().lblquarlex[2], Degrees("C"));
    // Slave 2, sensor 0 reads 22.0 in the chamber's unit, under column UUT035.
    EXPECT_EQ(box->Unit(2).strValue[0], QStringLiteral("22.0"));
    EXPECT_EQ(box->Unit(2).strUUTField[0], QStringLiteral("UUT035"));
    EXPECT_EQ(box->Unit(0).strSensorName[16], QStringLiteral("AMB")) << "names as sent, in upper case";
    EXPECT_EQ(box->View().promptBack, QuarlexColor::Lit);
    // Counters 2 and 3, which the later tests read as time-outs and parse errors, stay at zero in
    // a clean conversation, and so do 4 and 5.
    EXPECT_EQ(box->StatusCount(2) + box->StatusCount(3) + box->StatusCount(4) + box->StatusCount(5), 0);

    disconnectBounded();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(box->Quarlex_PrintList(), QString()) << "nothing valid since the connection";
    EXPECT_FALSE(box->Unit(0).blnActive) << "units back to their defaults";
    // -10000 is the default reading, and it stays until a valid value replaces it; the next test
    // shows it kept for sensors that report a state instead of a number.
    EXPECT_EQ(box->Unit(0).strValue[0], QStringLiteral("-10000"));
    EXPECT_TRUE(box->View().connectEnabled);
    EXPECT_FALSE(box->View().disconnectEnabled);
    EXPECT_EQ(box->View().lblquarlex[3], Degrees("C"));
    // The simulator prints DISCONNECTED once the close reaches it, so this checks the peer as well
    // as the control's own state.
    EXPECT_TRUE(WaitFor([&] { return sim.Output().contains("DISCONNECTED"); }));
}

TEST_F(QuarlexBoxFixture, sensorStatesAndUnitConversionAgainstTheSimulator)
{
    QuarlexSimProcess sim;
    // The simulator reports in F with one slave. Master sensor 0 sends 68, sensors 1 to 3 send
    // states or a renamed sensor, and slave sensor 5 sends COMER.
    ASSERT_TRUE(sim.Start({ "--slaves", "1", "--unit", "F", "--value", "0", "0", "68", "--value", "0", "1",
        "OPEN", "--name", "0", "2", "OFF2", "--value", "0", "3", "VALER", "--value", "1", "5", "COMER" }));
    ASSERT_TRUE(connectTo(sim.Port()));
    // With one slave, the sweep 00, 01, 02 (rejected), 01 reads both units within four commands.
    ASSERT_TRUE(waitCommands(4));
    const QuarlexUnit &m = box->Unit(0);
    // (68 - 32) * 5 / 9 = 20, and it is shown with one decimal. Label 3's background is yellow
    // while the box's unit and the chamber's differ, and white once they match.
    EXPECT_EQ(m.strValue[0], QStringLiteral("20.0")) << "68 F in a chamber in C";
    EXPECT_EQ(box->View().lblquarlexBack[3], QuarlexColor::Yellow);
    EXPECT_EQ(m.strDisplay[1], QStringLiteral("OPEN"));
    EXPECT_EQ(m.strDisplay[2], QStringLiteral("OFF"));
    EXPECT_EQ(m.strDisplay[3], QStringLiteral("VALER"));
    // Sensors that report a state keep the default value and get no export column, while sensor 0
    // gets UUT001.
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(m.strValue[size_t(s)], QStringLiteral("-10000")) << s;
        EXPECT_TRUE(m.strExportCol[size_t(s)].isEmpty()) << s;
    }
    EXPECT_EQ(m.strExportCol[0], QStringLiteral("UUT001"));
    EXPECT_EQ(m.strExportTitle[0], QStringLiteral("M00-T00"));
    EXPECT_TRUE(box->View().chkEnabled[0]);
    EXPECT_EQ(box->View().lblUnit[0], QStringLiteral("Export OFF"));
    // One sensor in communication error keeps the whole slave from the export.
    EXPECT_EQ(box->Unit(1).strDisplay[5], QStringLiteral("COMER"));
    EXPECT_FALSE(box->View().chkEnabled[1]);
    // The chamber switched to F: readings in F are stored as sent.
    box->QUARLEX_ChamberTempMode(false);
    // Takes the count before waiting so that four fresh commands, a full sweep, run after the mode
    // change.
    const int n = box->StatusCount(0);
    ASSERT_TRUE(waitCommands(n + 4));
    EXPECT_EQ(box->Unit(0).strValue[0], QStringLiteral("68"));
    EXPECT_EQ(box->View().lblquarlexBack[3], QuarlexColor::White);
    disconnectBounded();
}

TEST_F(QuarlexBoxFixture, silenceTimesOutCountsAndRestartsAtTheMaster)
{
    // The reply time-out drops to 400 ms, so two time-outs fit well inside the 10 s wait.
    useTiming({ 40, 400, 3000, 3000 });
    QuarlexSimProcess sim;
    ASSERT_TRUE(sim.Start({ QStringLiteral("--slaves"), QStringLiteral("3") }));
    ASSERT_TRUE(connectTo(sim.Port()));
    ASSERT_TRUE(waitCommands(3));
    // Control waits for the simulator's ACK, so the silence is in force before the time-outs are
    // counted.
    ASSERT_TRUE(sim.Control(QStringLiteral("silent on")));
    ASSERT_TRUE(WaitFor([&] { return box->StatusCount(2) >= 2; }, 10000));
    EXPECT_TRUE(logHas(QStringLiteral("Comm Timeout"), QStringLiteral("Data Request Timed Out")));
    EXPECT_EQ(box->CurrentCommand(), QStringLiteral("QUARLEXM00")) << "the master after every time-out";
    EXPECT_FALSE(box->View().tabsEnabled);
    EXPECT_EQ(box->View().selectedTab, 1);
    ASSERT_TRUE(sim.Control(QStringLiteral("silent off")));
    // The time-out count returns to 0 only on a complete reply, so it can stay above 0 between the
    // switch and the next full answer.
    ASSERT_TRUE(WaitFor([&] { return box->StatusCount(2) == 0 && box->View().tabsEnabled; }, 10000))
        << "a complete reply sets the time-outs back to 0";
    EXPECT_TRUE(box->Quarlex_ConnectStatus());
    disconnectBounded();
}

TEST_F(QuarlexBoxFixture, faultSwitchesAreSurvived)
{
    const struct {
        const char *name;
        const char *on;
        const char *off;
        // This is a lower bound. Garbage must produce at least one parse error, while split and
        // slow replies must parse cleanly.
        int parseErrors; // at least
    } cases[] = {
        { "split", "split 40", "split 0", 0 },
        { "slow", "slow 200", "slow 0", 0 },
        { "garbage", "garbage on", "garbage off", 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh control with its counters zeroed, so closed == 1 below counts
        // only this case's close.
        makeBox();
        QuarlexSimProcess sim;
        ASSERT_TRUE(sim.Start({ QStringLiteral("--slaves"), QStringLiteral("1") }));
        // The fault is switched on before connecting, so the first replies already arrive faulty.
        ASSERT_TRUE(sim.Control(QLatin1String(c.on)));
        ASSERT_TRUE(connectTo(sim.Port()));
        ASSERT_TRUE(waitCommands(5));
        EXPECT_GE(box->StatusCount(3), c.parseErrors);
        ASSERT_TRUE(sim.Control(QLatin1String(c.off)));
        // Back to normal, the sweep finds both units again.
        ASSERT_TRUE(WaitFor([&] { return box->Unit(0).blnActive && box->Unit(1).blnActive; }, 10000));
        // The simulator's slave n reads 20 + n on sensor 0 (slave 2 read 22.0 in the first test),
        // so slave 1 reads 21.0.
        EXPECT_EQ(box->Unit(1).strValue[0], QStringLiteral("21.0"));
        disconnectBounded();
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(QuarlexBoxFixture, garbageIsCountedAndLoggedOnce)
{
    QuarlexSimProcess sim;
    // Every reply is garbage, so no unit ever becomes active, but the parse errors keep coming.
    ASSERT_TRUE(sim.Start({ QStringLiteral("--garbage") }));
    ASSERT_TRUE(connectTo(sim.Port()));
    ASSERT_TRUE(WaitFor([&] { return box->StatusCount(3) >= 3; }));
    int rows = 0;
    // At least three parse errors occurred, yet the log must hold a single row for that message.
    for (const QuarlexLogRow &r : box->View().log)
        rows += r.message == u"Bad Command Packet, parse error ...";
    EXPECT_EQ(rows, 1) << "a repeated message refreshes its row";
    EXPECT_FALSE(box->Unit(0).blnActive);
    disconnectBounded();
}

TEST_F(QuarlexBoxFixture, droppedConnectionClosesOnTheNextTick)
{
    QuarlexSimProcess sim;
    // The simulator drops the connection on its own, so the control must see the close without
    // logging a connection error of its own.
    ASSERT_TRUE(sim.Start({ QStringLiteral("--drop-at"), QStringLiteral("4") }));
    ASSERT_TRUE(connectTo(sim.Port()));
    ASSERT_TRUE(WaitFor([&] { return closed == 1; }, 10000));
    EXPECT_FALSE(box->Quarlex_ConnectStatus());
    EXPECT_FALSE(logHas(QStringLiteral("Port Status"), QStringLiteral("Connection Error, closing Port...")))
        << "the box closed it itself";
    EXPECT_FALSE(box->Unit(0).blnActive);
    EXPECT_TRUE(box->View().connectEnabled);
    EXPECT_EQ(box->SocketState(), 0);
    // It can be connected again.
    ASSERT_TRUE(box->Quarlex_Connect());
    ASSERT_TRUE(WaitFor([&] { return box->Unit(0).blnActive; }));
    disconnectBounded();
    EXPECT_EQ(closed, 2);
}

TEST_F(QuarlexBoxFixture, refusedConnectReturnsFalseAfterTheConnectTimeOut)
{
    QElapsedTimer t;
    t.start();
    // FreeTcpPort gives a port with no listener, so the connect is refused well before the 5 s
    // bound.
    EXPECT_FALSE(connectTo(FreeTcpPort()));
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_GE(errors, 1);
    EXPECT_TRUE(logHas(QStringLiteral("TCPIP ERROR"), QStringLiteral("Connection refused")));
    EXPECT_FALSE(box->Quarlex_ConnectStatus());
    EXPECT_EQ(box->SocketState(), 0);
    EXPECT_TRUE(box->View().connectEnabled);
    EXPECT_TRUE(box->View().txtEnabled);
}

TEST_F(QuarlexBoxFixture, lateReplyIsCountedAndNeverStoredUnderTheNextUnit)
{
    // The master answers only after its time-out has been handled, in the tick's pause before the next
    // command; the others answer at once.
    useTiming({ 800, 300, 3000, 3000 });
    ScriptedBox peer;
    ASSERT_TRUE(peer.Listen());
    peer.reply = [&](int n, const QByteArray &cmd) -> QByteArray {
        // The master's first command gets no answer and times out at 300 ms. The 800 ms pause that
        // follows leaves a window in which no command is waiting.
        if (n == 0)
            return {};
        if (cmd == "QUARLEXM01?")
            return BoxReply(DataLine("C", {}, "\"SLAVE\"", 50));
        return BoxReply("INVALID UNIT");
    };
    ASSERT_TRUE(connectTo(peer.Port()));
    ASSERT_TRUE(WaitFor([&] { return box->StatusCount(2) == 1; }));
    // The first answer arrives now: it belongs to the master's given-up command.
    QTcpSocket *sock = peer.Client();
    ASSERT_TRUE(sock);
    // The late reply goes straight out on the accepted socket. Its sensor 0 reads 99, which is
    // what would show up if the reply were stored under a unit.
    sock->write(BoxReply(DataLine("C", {}, "\"LATE\"", 99)));
    ASSERT_TRUE(WaitFor([&] { return box->StatusCount(3) == 1; }));
    EXPECT_TRUE(
        logHas(QStringLiteral("Process Data"), QStringLiteral("Late reply dropped, no command waiting ...")));
    // Checks units 0 to 9, so the late value has landed under none of them.
    for (int u = 0; u < 10; ++u)
        EXPECT_NE(box->Unit(u).strValue[0], QStringLiteral("99")) << u;
    disconnectBounded();
}

TEST_F(QuarlexBoxFixture, oversizedReplyIsABadPacketAndTheConversationGoesOn)
{
    ScriptedBox peer;
    ASSERT_TRUE(peer.Listen());
    peer.reply = [](int n, const QByteArray &cmd) -> QByteArray {
        if (n == 0)
            return QByteArray(QuarlexControl::kMaxReplyBytes + 100, 'x') + "\r\nQUARLEX>";
        return BoxReply(cmd == "QUARLEXM00?" ? DataLine() : "INVALID UNIT");
    };
    ASSERT_TRUE(connectTo(peer.Port()));
    ASSERT_TRUE(WaitFor([&] { return box->Unit(0).blnActive; }));
    EXPECT_EQ(box->StatusCount(3), 1) << "Command Parse Err, once for the whole oversized reply";
    EXPECT_EQ(box->StatusCount(2), 0) << "no time-out";
    // Box and chamber both use C, so the scripted T0=20 is stored as sent, without a decimal.
    EXPECT_EQ(box->Unit(0).strValue[0], QStringLiteral("20"));
    disconnectBounded();
}
