#include <QTest>

#include <gtest/gtest.h>

#include "BusTestSupport.h"
#include "link/drivers/modtcp/frmPortModTCP.h"

namespace
{

constexpr int kModbusTcp = 6;

// The simulator as a Modbus TCP controller (the last --mode wins).
bool StartModbus(Sim &sim, const QStringList &args)
{
    return sim.startTcp(QStringList { "--mode", "modbus-tcp" } + args);
}

QString ModbusSetup(const Sim &sim)
{
    return QStringLiteral("%1;127.0.0.1").arg(sim.port());
}

} // namespace

TEST(ModTcpDriver, connectsReadsWritesAndClosesInOrder)
{
    Sim sim;
    ASSERT_TRUE(StartModbus(sim,
        { "--reg", "100=1", "--reg", "101=2", "--reg", "102=3", "--reg", "103=-4", "--reg", "200=0",
            "--station", "1" }));
    TestChamber ch(kModbusTcp, ModbusSetup(sim));
    ch.link.script = { "1:3:100:4:300", "1:6:200:1:-5", "1:3:200:1:301" };
    ch.link.repeat = false;
    ASSERT_TRUE(ch.connect());
    auto *d = qobject_cast<frmPortModTCP *>(ch.driver.data());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Master().ConnectionText(), QStringLiteral("127.0.0.1,%1,1").arg(sim.port()));
    EXPECT_TRUE(ch.link.PortOpen());
    ASSERT_TRUE(ch.waitReplies(3));
    EXPECT_EQ(ch.host.replies.mid(0, 3), QStringList({ "OK:300:1,2,3,-4", "Write:0", "OK:301:-5" }));
    ASSERT_TRUE(ch.disconnect());
    EXPECT_EQ(ch.host.statusSequence(), QStringList({ "90004:0", "90007:0" }));
    EXPECT_EQ(ch.host.statuses, ch.host.statusSequence()) << "an unchanged status is sent once";
    EXPECT_FALSE(ch.link.ComPortLoaded());
}

TEST(ModTcpDriver, commandsThatCannotBeSentAreAnsweredAtOnce)
{
    Sim sim;
    ASSERT_TRUE(StartModbus(sim, { "--reg", "100=7" }));
    TestChamber ch(kModbusTcp, ModbusSetup(sim));
    ch.link.script = { "248:3:100:1:300", "1:4:100:1:300", "1:3:100:33:300", "1:3:100:1:40000", "1:3:100", "",
        "1:3:100:1:300" };
    ch.link.repeat = false;
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(7));
    // The command stands in the detail with its ":" as blanks, so the chamber window logs the failure.
    EXPECT_EQ(ch.host.replies.mid(0, 7),
        QStringList(
            { "Error:90102:248 3 100 1 300", "Error:90102:1 4 100 1 300", "Error:90102:1 3 100 33 300",
                "Error:90102:1 3 100 1 40000", "Error:90101:1 3 100", "Error:90003:", "OK:300:7" }));
    // Only the last one reached the controller.
    EXPECT_EQ(sim.requests().size(), 1);
}

TEST(ModTcpDriver, aFailedRequestCarriesTheMastersNumberAndText)
{
    Sim sim;
    ASSERT_TRUE(StartModbus(sim, { "--reg", "100=7", "--er", "2" }));
    TestChamber ch(kModbusTcp, ModbusSetup(sim));
    ch.link.script = { "1:3:100:1:300", "1:6:100:1:5" };
    ch.link.repeat = false;
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(2));
    for (const QString &reply : ch.host.replies.mid(0, 2)) {
        EXPECT_TRUE(reply.startsWith("Error:60002:")) << reply.toStdString();
        EXPECT_EQ(reply.count(u':'), 2) << "the master's text has no \":\" left";
    }
}

TEST(ModTcpDriver, aRequestWithoutAnswerTimesOutOnceAndTheNextOneIsAnsweredItself)
{
    Sim sim;
    ASSERT_TRUE(StartModbus(sim, { "--reg", "100=7", "--reg", "101=8", "--silent" }));
    TestChamber ch(kModbusTcp, ModbusSetup(sim));
    ch.link.setPTimeOut(0);
    ch.link.setPollInterval(0);
    ch.link.script = { "1:3:100:1:300", "1:3:101:1:301" };
    ch.link.repeat = false;
    ASSERT_TRUE(ch.connect());
    auto *d = qobject_cast<frmPortModTCP *>(ch.driver.data());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->TimeOutMs(), 2500);
    EXPECT_EQ(d->Master().ReplyTimeOut(), 2500);
    EXPECT_EQ(d->PollIntervalMs(), 250);
    ASSERT_TRUE(ch.waitReplies(1));
    EXPECT_EQ(ch.host.replies, QStringList({ "Error:90103:Timeout No Response.." }));
    ASSERT_TRUE(sim.control("silent 0"));
    ASSERT_TRUE(ch.waitReplies(2));
    // Past the master's own time-out: nothing more came for the first request.
    QTest::qWait(ModbusTcpMaster::kAnswerGraceMs + 500);
    EXPECT_EQ(ch.host.replies.mid(0, 2), QStringList({ "Error:90103:Timeout No Response..", "OK:301:8" }));
    for (const QString &reply : ch.host.replies)
        EXPECT_FALSE(reply.startsWith("Error:60")) << reply.toStdString();
}

TEST(ModTcpDriver, anAnswerAfterTheTimeOutFiredButBeforeTheTickIsTheOnlyReply)
{
    Sim sim;
    ASSERT_TRUE(StartModbus(sim, { "--reg", "100=7", "--delay", "600" }));
    TestChamber ch(kModbusTcp, ModbusSetup(sim));
    ch.link.setPTimeOut(300);
    ch.link.setPollInterval(1500);
    ch.link.script = { "1:3:100:1:300" };
    ch.link.repeat = false;
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(1));
    QTest::qWait(1800); // the next tick has come and gone
    EXPECT_EQ(ch.host.replies.first(), "OK:300:7");
    EXPECT_FALSE(ch.host.replies.contains("Error:90103:Timeout No Response.."));
}

TEST(ModTcpDriver, aConnectionThatFailsIsReportedWithItsNumber)
{
    struct Case {
        QString setup;
        QStringList statuses;
    } cases[] = {
        { QStringLiteral("%1;127.0.0.1").arg(FreeTcpPort()), { "70061:3", "90007:0" } },
        { QStringLiteral("502"), { "90001:3", "90007:0" } },
        { QStringLiteral("502;127.0.0.1;1"), { "90001:3", "90007:0" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setup.toStdString());
        TestChamber ch(kModbusTcp, c.setup);
        ASSERT_TRUE(ch.connect());
        EXPECT_FALSE(ch.link.ComPortLoaded());
        ASSERT_TRUE(WaitFor([&] { return ch.unloads == 1; }, 15000));
        EXPECT_EQ(ch.host.statusSequence(), c.statuses);
        EXPECT_EQ(ch.link.taken, 0);
    }
}
