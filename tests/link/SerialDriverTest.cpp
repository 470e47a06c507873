#include <gtest/gtest.h>

#include "DriverTestSupport.h"
#include "link/drivers/serial/frmPortSerialMod.h"

namespace
{

frmPortSerialMod *SerialDriver(const TestChamber &ch)
{
    return qobject_cast<frmPortSerialMod *>(ch.driver.data());
}

} // namespace

TEST(SerialAsciiDriver, opensPollsAndClosesWithStatusesInOrder)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("ascii-serial", { "--reply", "PV?=>25.0;30.0", "--reply", "T?=>12:30" }));
    TestChamber ch(2, "1;9600,N,8,1;0;0");
    ch.link.script = { "1:PV?:2:100", "1:T?:1:200" };
    ASSERT_TRUE(ch.connect());
    auto *d = SerialDriver(ch);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Title(), QStringLiteral("RS232 / MODBUS"));
    EXPECT_FALSE(d->ModbusMode());
    EXPECT_EQ(d->SerialControl().Settings(), QStringLiteral("9600,N,8,1"));
    EXPECT_EQ(d->SerialControl().Handshaking(), 0);
    EXPECT_FALSE(d->SerialControl().RTSEnable());
    EXPECT_TRUE(ch.link.PortOpen());
    EXPECT_TRUE(ch.link.ComPortLoaded());
    // CR LF endings: the line feed left behind starts the next line and is removed with it.
    ASSERT_TRUE(ch.waitReplies(4));
    EXPECT_EQ(ch.host.replies.mid(0, 4),
        QStringList({ "OK:100:25.0;30.0", "OK:200:1230", "OK:100:25.0;30.0", "OK:200:1230" }));
    EXPECT_EQ(rig.sim.requests().mid(0, 2), QStringList({ "PV?\\r", "T?\\r" }));
    ASSERT_TRUE(ch.disconnect());
    EXPECT_EQ(ch.host.statusSequence(), QStringList({ "90004:0", "90007:0" }));
    EXPECT_EQ(ch.host.statuses.count("90007:0"), 1);
    EXPECT_FALSE(ch.link.ComPortLoaded());
    EXPECT_EQ(ch.unloads, 1);
}

TEST(SerialAsciiDriver, flowControlField)
{
    const struct {
        const char *flow;
        int handshaking;
        bool rts;
    } cases[]
        = { { "0", 0, false }, { "1", 1, false }, { "2", 2, true }, { "3", 3, true }, { "5", 0, false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flow);
        SerialRig rig;
        ASSERT_TRUE(rig.start("ascii-serial", {}));
        TestChamber ch(3, QStringLiteral("1;9600,N,8,1;%1;0").arg(c.flow));
        ASSERT_TRUE(ch.connect());
        auto *d = SerialDriver(ch);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Title(), QStringLiteral("RS485 / MODBUS"));
        EXPECT_EQ(d->SerialControl().Handshaking(), c.handshaking);
        EXPECT_EQ(d->SerialControl().RTSEnable(), c.rts);
        EXPECT_EQ(ch.host.statuses.first(), QStringLiteral("90004:0"));
    }
}

TEST(SerialAsciiDriver, setupAndOpenFailures)
{
    SerialHome home(MissingSerialDevice());
    const struct {
        const char *setup;
        const char *status;
    } cases[] = {
        { "1;9600,N,8,1;0", "90001:3" },
        { "1;9600,N,8,1;0;0;0", "90001:3" },
        { "1;9600,N,8,1;0;2", "90000:3" },
        { "1;9600,N,8,1;0;0", "38002:3" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setup);
        TestChamber ch(2, QString::fromLatin1(c.setup));
        ASSERT_TRUE(ch.connect());
        EXPECT_EQ(ch.host.statuses.first(), QString::fromLatin1(c.status));
        EXPECT_FALSE(ch.link.PortOpen());
        EXPECT_FALSE(ch.link.ComPortLoaded());
        // Nothing was opened: the first tick (a second later) closes and unloads.
        ASSERT_TRUE(WaitFor([&] { return ch.unloads == 1; }, 10000));
        EXPECT_EQ(ch.host.statusSequence(), QStringList({ QString::fromLatin1(c.status), "90007:0" }));
        EXPECT_EQ(ch.link.taken, 0);
    }
}

TEST(SerialAsciiDriver, settingsTheDeviceRefusesAbandonTheConnection)
{
    for (const char *setup : { "1;9600,N,8;0;0", "0;9600,N,8,1;0;0", "1;9600,N,8,1;-1;0", "1;fast;0;1" }) {
        SCOPED_TRACE(setup);
        TestChamber ch(2, QString::fromLatin1(setup));
        EXPECT_FALSE(ch.connect());
        EXPECT_TRUE(ch.driver.isNull());
        EXPECT_TRUE(ch.host.statuses.isEmpty());
        EXPECT_TRUE(ch.portInfo.isEmpty());
        EXPECT_TRUE(PortForm::LoadedDrivers().isEmpty());
    }
}

TEST(SerialAsciiDriver, commandsRefusedBeforeSending)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("ascii-serial", { "--reply", "PV?=>1" }));
    TestChamber ch(2, "1;9600,N,8,1;0;0", 1, 1);
    ch.link.repeat = false;
    ch.link.script = { "", "2:PV?:1:100", "1:PV?:1", "1:PV?:1:100" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(4));
    EXPECT_EQ(ch.host.replies.mid(0, 4),
        QStringList({ "Error:90105:", "Error:90101:PV?", "Error:90101:PV?", "OK:100:1" }));
    EXPECT_EQ(rig.sim.requests(), QStringList({ "PV?\\r" }));
}

TEST(SerialAsciiDriver, replyLinesTable)
{
    const struct {
        const char *reply;
        const char *command;
        const char *expected;
    } cases[] = {
        { "1;2", "1:Q?:2:100", "OK:100:1;2" },
        { "1;2", "1:Q?:3:100", "Error:90104:1;2" },
        { "a:b;c", "1:Q?:2:100", "OK:100:ab;c" },
        { "\\r", "1:Q?:1:100", "Error:90105:\r" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        SerialRig rig;
        ASSERT_TRUE(
            rig.start("ascii-serial", { "--terminator", "cr", "--reply", QStringLiteral("Q?=>") + c.reply }));
        TestChamber ch(2, "1;9600,N,8,1;0;0");
        ch.link.script = { QString::fromLatin1(c.command) };
        ASSERT_TRUE(ch.connect());
        ASSERT_TRUE(ch.waitReplies(1));
        EXPECT_EQ(ch.host.replies.first(), QString::fromLatin1(c.expected));
    }
}

TEST(SerialAsciiDriver, twoLinesInOneArrivalAreTwoRepliesInOrder)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("ascii-serial", { "--reply", "A?=>1;2\\r\\n3;4" }));
    TestChamber ch(2, "1;9600,N,8,1;0;0");
    ch.link.repeat = false;
    ch.link.script = { "1:A?:2:100" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(2));
    EXPECT_EQ(ch.host.replies.mid(0, 2), QStringList({ "OK:100:1;2", "OK:100:3;4" }));
}

TEST(SerialAsciiDriver, aReplyAfterTheTimeOutWasReportedAnswersNoCommand)
{
    // Each reply comes 1.5 s late: after its command's time-out (0.2 s) was reported on the next tick
    // (1 s), and before the next command goes out (2 s). It must not become the next command's reply.
    SerialRig rig;
    ASSERT_TRUE(rig.start("ascii-serial", { "--reply", "A?=>25.0", "--delay", "1500" }));
    TestChamber ch(2, "1;9600,N,8,1;0;0");
    ch.link.setPollInterval(1000);
    ch.link.setPTimeOut(200);
    ch.link.script = { "1:A?:1:100" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(3, 20000));
    EXPECT_EQ(ch.host.replies.mid(0, 3), QStringList(3, "Error:90103:Timeout No Response.."));
    ASSERT_TRUE(ch.disconnect());
}

TEST(SerialAsciiDriver, replySplitAcrossArrivalsIsJoined)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("ascii-serial", { "--reply", "A?=>25.0;30.0", "--split", "--split-gap", "150" }));
    TestChamber ch(2, "1;9600,N,8,1;0;0");
    ch.link.script = { "1:A?:2:100" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(2));
    EXPECT_EQ(ch.host.replies.mid(0, 2), QStringList(2, "OK:100:25.0;30.0"));
}

TEST(SerialAsciiDriver, overlongRunWithoutCarriageReturnIsDiscarded)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("ascii-serial",
        { "--terminator", "lf", "--reply", "BIG?=>" + QString(1100, u'A'), "--reply", "PV?=>7\\r" }));
    TestChamber ch(2, "1;9600,N,8,1;0;0");
    ch.link.repeat = false;
    ch.link.script = { "1:BIG?:1:100", "1:PV?:1:200" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(2));
    EXPECT_EQ(ch.host.replies.mid(0, 2), QStringList({ kTimeout, "OK:200:7" }));
}

TEST(SerialAsciiDriver, faultSwitchesGiveTheirReplies)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("ascii-serial", { "--reply", "PV?=>25.0;30.0" }));
    TestChamber ch(2, "1;9600,N,8,1;0;0");
    ch.link.setPTimeOut(800);
    ch.link.script = { "1:PV?:2:100" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(1));
    const struct {
        const char *fault;
        QString reply;
    } steps[] = {
        { "silent 1", kTimeout },
        { "silent 0", "OK:100:25.0;30.0" },
        { "garbage 1", "Error:90104:\x15#~?@!" },
        { "garbage 0", "OK:100:25.0;30.0" },
        { "delay 150", "OK:100:25.0;30.0" },
        { "delay 0", "OK:100:25.0;30.0" },
        { "drop", kTimeout },
        { "reopen", "OK:100:25.0;30.0" },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.fault);
        ASSERT_TRUE(rig.sim.control(QString::fromLatin1(step.fault)));
        const int from = ch.host.replies.size() + 2;
        ASSERT_TRUE(ch.waitReplies(from + 1));
        EXPECT_EQ(ch.host.replies.at(from), step.reply);
    }
    EXPECT_TRUE(ch.link.PortOpen());
}

TEST(SerialAsciiDriver, writesReleaseTheLinkWithoutWaiting)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("ascii-serial", { "--reply", "PV?=>1" }));
    TestChamber ch(2, "1;9600,N,8,1;0;0");
    ch.link.setPTimeOut(5000);
    ch.link.script = { "1:SP 5:1:Write", "1:PV?:1:100" };
    ASSERT_TRUE(ch.connect());
    // Well inside one time-out, although the controller never answers the write.
    ASSERT_TRUE(ch.waitReplies(2, 2500));
    EXPECT_EQ(ch.host.replies.mid(0, 2), QStringList({ "OK:100:1", "OK:100:1" }));
    EXPECT_TRUE(rig.sim.requests().contains("SP 5\\r"));
}

TEST(SerialAsciiDriver, tavrel5PartialAnswerReleasesTheLink)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("ascii-serial", { "--terminator", "lf", "--reply", "GO=>*" }));
    TestChamber ch(2, "1;9600,N,8,1;0;0", 3);
    ch.link.setPTimeOut(5000);
    ch.link.script = { "1:GO:1:100" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(WaitFor([&] { return rig.sim.requests().size() >= 3; }, 2500));
    EXPECT_TRUE(ch.host.replies.isEmpty());
}

TEST(SerialAsciiDriver, closeWithASilentControllerIsBoundedByTheTimeOut)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("ascii-serial", { "--silent" }));
    TestChamber ch(2, "1;9600,N,8,1;0;0");
    ch.link.setPTimeOut(800);
    ch.link.setConnected(true);
    ch.link.script = { "1:PV?:1:100" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(WaitFor([&] { return rig.sim.requests().size() == 1; }));
    ASSERT_TRUE(ch.disconnect());
    EXPECT_EQ(ch.host.statuses.last(), QStringLiteral("90007:0"));
    EXPECT_TRUE(ch.host.replies.isEmpty());
}
