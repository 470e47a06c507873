#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

#include "DriverTestSupport.h"
#include "link/FLoadComPort.h"
#include "link/drivers/tcpip/frmPortTCPIP.h"

namespace
{

QString DirectTcpSetup(const Sim &sim)
{
    return QStringLiteral("%1;127.0.0.1").arg(sim.port());
}

} // namespace

TEST(TcpipDriver, connectsPollsAndClosesWithStatusesInOrder)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>25.0;30.0", "--reply", "SP?=>12:30" }));
    TestChamber ch(1, DirectTcpSetup(sim));
    ch.link.script = { "1:PV?:2:100", "1:SP?:1:200" };
    ASSERT_TRUE(ch.connect());
    EXPECT_TRUE(ch.link.PortOpen());
    EXPECT_TRUE(ch.link.ComPortLoaded());
    ASSERT_TRUE(ch.waitReplies(4));
    // Values pass as received, less every ":" (the window splits the reply on ":").
    EXPECT_EQ(ch.host.replies.mid(0, 4),
        QStringList({ "OK:100:25.0;30.0", "OK:200:1230", "OK:100:25.0;30.0", "OK:200:1230" }));
    EXPECT_EQ(sim.requests().mid(0, 2), QStringList({ "PV?\\r", "SP?\\r" }));

    ASSERT_TRUE(ch.disconnect());
    EXPECT_EQ(ch.host.statusSequence(), QStringList({ "90004:0", "50007:0", "90007:0" }));
    EXPECT_EQ(ch.host.statuses, ch.host.statusSequence()) << "an unchanged status is sent once";
    EXPECT_FALSE(ch.link.ComPortLoaded());
    EXPECT_EQ(ch.unloads, 1);
}

TEST(TcpipDriver, defaultsApplyWhenTheChamberLeavesThemUnset)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({}));
    TestChamber ch(5, DirectTcpSetup(sim));
    ch.link.setPollInterval(0);
    ch.link.setPTimeOut(-1);
    ASSERT_TRUE(ch.connect());
    auto *d = qobject_cast<frmPortTCPIP *>(ch.driver.data());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->PollIntervalMs(), 250);
    EXPECT_EQ(d->TimeOutMs(), 3000);
    EXPECT_EQ(d->ComPortID(), 1);
}

TEST(TcpipDriver, refusedSetupReportsAndUnloads)
{
    for (const char *setup : { "5000", "5000;127.0.0.1;x", "" }) {
        SCOPED_TRACE(setup);
        TestChamber ch(1, QString::fromLatin1(setup));
        ASSERT_TRUE(ch.connect());
        // It unloads inside its load handler, before any poll tick.
        EXPECT_TRUE(PortForm::LoadedDrivers().isEmpty());
        EXPECT_TRUE(!ch.driver || !ch.driver->IsLoaded());
        EXPECT_EQ(ch.host.statuses, QStringList({ "90001:3" }));
        EXPECT_FALSE(ch.link.PortOpen());
        EXPECT_FALSE(ch.link.ComPortLoaded());
        EXPECT_EQ(ch.link.taken, 0);
    }
}

TEST(TcpipDriver, nobodyListeningIsNotConnected)
{
    TestChamber ch(1, QStringLiteral("%1;127.0.0.1").arg(FreeTcpPort()));
    ASSERT_TRUE(ch.connect());
    EXPECT_FALSE(ch.link.PortOpen());
    ASSERT_TRUE(WaitFor([&] { return ch.unloads == 1; }));
    EXPECT_EQ(ch.host.statusSequence(), QStringList({ "90007:3", "90007:0" }));
    // The socket's own error came while the link was not loaded, so the window ignores it.
    EXPECT_EQ(ch.host.ignored, QStringList({ "Error: 60061 :Connection refused" }));
    EXPECT_TRUE(ch.host.replies.isEmpty());
    EXPECT_EQ(ch.link.taken, 0);
}

TEST(TcpipDriver, commandsRefusedBeforeSending)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>1" }));
    TestChamber ch(1, DirectTcpSetup(sim), 1, 2);
    ch.link.repeat = false;
    ch.link.script = { "", "1:PV?:1:100", "2:PV?:1", "2:PV?:1:100:x", "2:PV?:1:100" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(5));
    EXPECT_EQ(ch.host.replies.mid(0, 5),
        QStringList({ "Error:90105:CMD --> ", "Error:90101:CMD -->PV?", "Error:90101:CMD -->PV?",
            "Error:90101:CMD -->PV?", "OK:100:1" }));
    EXPECT_EQ(sim.requests(), QStringList({ "PV?\\r" }));
}

TEST(TcpipDriver, replyChecksByInterface)
{
    const struct {
        int interfaceId;
        const char *reply;
        const char *command;
        const char *expected;
    } cases[] = {
        { 1, "1;2", "1:Q?:2:100", "OK:100:1;2" },
        { 1, "1;2", "1:Q?:3:100", "Error:90104:1;2" },
        { 1, "", "1:Q?:1:100", "Error:90104:" },
        { 6, "1,2", "1:Q?:2:600", "OK:600:1,2" },
        { 6, "1;2", "1:Q?:2:600", "Error:80201:COMMAND_FORMAT" },
        { 6, "Comm TimeOut", "1:Q?:2:600", "Error:80210:CONTOLLER_TIMEOUT" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        Sim sim;
        ASSERT_TRUE(sim.startTcp({ "--reply", QStringLiteral("Q?=>") + QString::fromLatin1(c.reply) }));
        TestChamber ch(1, DirectTcpSetup(sim), c.interfaceId);
        ch.link.script = { QString::fromLatin1(c.command) };
        ASSERT_TRUE(ch.connect());
        ASSERT_TRUE(ch.waitReplies(1));
        EXPECT_EQ(ch.host.replies.first(), QString::fromLatin1(c.expected));
    }
}

TEST(TcpipDriver, twoLinesInOneArrivalAreTwoRepliesInOrder)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "A?=>1;2\\r\\n3;4" }));
    TestChamber ch(1, DirectTcpSetup(sim));
    ch.link.repeat = false;
    ch.link.script = { "1:A?:2:100" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(2));
    EXPECT_EQ(ch.host.replies.mid(0, 2), QStringList({ "OK:100:1;2", "OK:100:3;4" }));
}

TEST(TcpipDriver, splitReplyIsOneReply)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>25.0;30.0", "--split", "--split-gap", "150" }));
    TestChamber ch(1, DirectTcpSetup(sim));
    ch.link.script = { "1:PV?:2:100" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(2));
    EXPECT_EQ(ch.host.replies.mid(0, 2), QStringList({ "OK:100:25.0;30.0", "OK:100:25.0;30.0" }));
}

TEST(TcpipDriver, overlongUnterminatedRunIsDroppedAndTheCommandTimesOut)
{
    Sim sim;
    // Replies end in a carriage return only; the second one carries its own line feed.
    ASSERT_TRUE(sim.startTcp(
        { "--terminator", "cr", "--reply", "BIG?=>" + QString(1100, u'A'), "--reply", "PV?=>7\\n" }));
    TestChamber ch(1, DirectTcpSetup(sim));
    ch.link.repeat = false;
    ch.link.script = { "1:BIG?:1:100", "1:PV?:1:200" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(2));
    // Had the run been kept, it would have been glued in front of the 7.
    EXPECT_EQ(ch.host.replies.mid(0, 2), QStringList({ "Error:90103:Timeout No Response..", "OK:200:7" }));
}

TEST(TcpipDriver, faultSwitchesGiveTheirReplies)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>25.0;30.0" }));
    TestChamber ch(1, DirectTcpSetup(sim));
    ch.link.script = { "1:PV?:2:100" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(1));
    const struct {
        const char *fault;
        const char *reply;
    } steps[] = {
        { "silent 1", "Error:90103:Timeout No Response.." },
        { "silent 0", "OK:100:25.0;30.0" },
        { "garbage 1", "Error:90104:\x15#~?@!" },
        { "garbage 0", "OK:100:25.0;30.0" },
        { "er 3", "Error:90104:ER03" },
        { "er 0", "OK:100:25.0;30.0" },
        { "delay 200", "OK:100:25.0;30.0" }, // slow but within the time-out
        { "delay 0", "OK:100:25.0;30.0" },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.fault);
        ASSERT_TRUE(sim.control(QString::fromLatin1(step.fault)));
        // Replies already on their way may still come in the old form; the new one follows them.
        const int from = ch.host.replies.size() + 2;
        ASSERT_TRUE(ch.waitReplies(from + 1));
        EXPECT_EQ(ch.host.replies.at(from), QString::fromLatin1(step.reply));
    }
    EXPECT_TRUE(ch.link.PortOpen());
}

TEST(TcpipDriver, timeOutIsReportedOnceAndPollingGoesOn)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--silent" }));
    TestChamber ch(1, DirectTcpSetup(sim));
    ch.link.setPTimeOut(200);
    ch.link.script = { "1:PV?:2:100" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(3));
    // One error per command, with a detail the window can log (no ":" of the command in it).
    EXPECT_EQ(ch.host.replies.mid(0, 3), QStringList(3, "Error:90103:Timeout No Response.."));
    EXPECT_GE(sim.requests().size(), 3);
}

TEST(TcpipDriver, aReplyAfterTheTimeOutWasReportedAnswersNoCommand)
{
    // Each reply comes 1.5 s late: after its command's time-out (0.2 s) was reported on the next tick
    // (1 s), and before the next command goes out (2 s). It must not become the next command's reply.
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>25.0", "--delay", "1500" }));
    TestChamber ch(1, DirectTcpSetup(sim));
    ch.link.setPollInterval(1000);
    ch.link.setPTimeOut(200);
    ch.link.script = { "1:PV?:1:100" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(3, 20000));
    EXPECT_EQ(ch.host.replies.mid(0, 3), QStringList(3, "Error:90103:Timeout No Response.."));
    ASSERT_TRUE(ch.disconnect());
}

TEST(TcpipDriver, noNewCommandWhileTheReplyIsNotRouted)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>1" }));
    TestChamber ch(1, DirectTcpSetup(sim));
    ch.host.autoAck = false;
    ch.link.script = { "1:PV?:1:100" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(1));
    WaitFor([] { return false; }, 300); // many poll ticks
    EXPECT_EQ(ch.link.taken, 1);
    EXPECT_EQ(sim.requests().size(), 1);
    ch.link.setDataAck(true);
    ASSERT_TRUE(ch.waitReplies(2));
}

TEST(TcpipDriver, writesWithoutReplyReleaseTheLinkAtOnce)
{
    for (int interfaceId : { 5, 7 }) {
        SCOPED_TRACE(interfaceId);
        Sim sim;
        ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>1" }));
        TestChamber ch(1, DirectTcpSetup(sim), interfaceId);
        ch.link.script = { "1:SP 5:1:write", "1:PV?:1:100" };
        ASSERT_TRUE(ch.connect());
        ASSERT_TRUE(ch.waitReplies(2));
        EXPECT_EQ(ch.host.replies.mid(0, 2), QStringList({ "OK:100:1", "OK:100:1" }));
        EXPECT_TRUE(sim.requests().contains("SP 5\\r"));
    }
}

TEST(TcpipDriver, yokogawaWritePausesBeforeTheNextCommandAndTimesOut)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "W*=>OK" }));
    TestChamber ch(1, DirectTcpSetup(sim), 6);
    ch.link.setPTimeOut(800);
    ch.link.script = { "1:W 1,5:1:WRITE" };
    ch.link.setProfileDownloadHold(true);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(WaitFor([&] { return sim.requests().size() >= 3; }, 15000));
    // The hold gives the first write a long pause, the next ones the short one; the controller's
    // reply during a pause does not let the next write out early.
    EXPECT_GE(t.elapsed(), 2500 + 250);
    EXPECT_FALSE(ch.link.ProfileDownloadHold());
    EXPECT_EQ(ch.host.replies.mid(0, 2), QStringList(2, "OK:WRITE:OK"));

    // A controller that stays silent after a write is timed out once the pause is over.
    ASSERT_TRUE(sim.control(QStringLiteral("silent 1")));
    ASSERT_TRUE(
        WaitFor([&] { return ch.host.replies.contains("Error:90103:Timeout No Response.."); }, 15000));
    ASSERT_TRUE(sim.control(QStringLiteral("silent 0")));
    const int n = ch.host.replies.size();
    ASSERT_TRUE(ch.waitReplies(n + 2));
    EXPECT_EQ(ch.host.replies.last(), QStringLiteral("OK:WRITE:OK"));
}

TEST(TcpipDriver, droppedConnectionClosesTheDriver)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>1", "--drop-at", "3" }));
    TestChamber ch(1, DirectTcpSetup(sim));
    ch.link.script = { "1:PV?:1:100" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(WaitFor([&] { return ch.unloads == 1; }, 15000));
    EXPECT_EQ(ch.host.replies.mid(0, 2), QStringList({ "OK:100:1", "OK:100:1" }));
    // The peer's close is an action-1 status (the window disconnects), then the driver closes.
    EXPECT_EQ(ch.host.statusSequence().mid(0, 2), QStringList({ "90004:0", "50007:0" }));
    EXPECT_EQ(ch.host.statusSequence().mid(2), QStringList({ "50008:1", "90007:0" }));
    EXPECT_FALSE(ch.link.ComPortLoaded());
}

TEST(TcpipDriver, replyAfterClosingBeganIsNotPassedOn)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>1", "--delay", "300" }));
    TestChamber ch(1, DirectTcpSetup(sim));
    ch.link.setPTimeOut(2000);
    ch.link.script = { "1:PV?:1:100" };
    ch.link.setConnected(true);
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(WaitFor([&] { return sim.requests().size() == 1; }));
    ASSERT_TRUE(ch.disconnect());
    // The close waited for the outstanding command (to its time-out: replies are no longer taken).
    EXPECT_TRUE(ch.host.replies.isEmpty());
    EXPECT_EQ(ch.host.statuses.last(), QStringLiteral("90007:0"));
}

// A chamber window that goes away without disconnecting takes its link with it: the driver must not
// reach the gone link again, and leaves at its next tick.
TEST(TcpipDriver, aClientThatGoesAwayIsDroppedAndTheDriverUnloads)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>25.0;30.0" }));
    auto client = std::make_unique<ScriptedClient>();
    RecordingHost host(client.get());
    client->setCommMethodID(1);
    client->setCommPortType(1);
    client->setPortSetup(DirectTcpSetup(sim));
    client->setInterfaceID(1);
    client->setStationID(1);
    client->setCommPortID(1);
    client->setPollInterval(20);
    client->setPTimeOut(1500);
    client->setHost(&host);
    client->script = { "1:PV?:2:100" };
    QPointer<PortForm> driver;
    ASSERT_TRUE(FLoadComPort(1, client.get(), driver, {}));
    ASSERT_TRUE(WaitFor([&] { return host.replies.size() >= 2; }, 15000));
    client.reset();
    EXPECT_TRUE(WaitFor([&] { return !driver || !driver->IsLoaded(); }, 15000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(driver.isNull());
}
