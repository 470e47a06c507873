#include <gtest/gtest.h>

#include "DriverTestSupport.h"
#include "link/drivers/serial/frmPortSerialMod.h"

namespace
{

const QStringList kRegisters
    = { "--reg", "100=5", "--reg", "101=-3", "--reg", "102=32767", "--settings", "19200,N,8,1" };
const char *kSetup = "1;19200,N,8,1;0;1";

} // namespace

TEST(ModbusRtuDriver, readsAndWritesRegisters)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("modbus-rtu", kRegisters));
    TestChamber ch(3, kSetup, 1, 9);
    ch.link.repeat = false;
    ch.link.script = { "4:3:100:3:300", "4:6:101:1:-200", "4:3:101:1:301" };
    ASSERT_TRUE(ch.connect());
    auto *d = qobject_cast<frmPortSerialMod *>(ch.driver.data());
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->ModbusMode());
    EXPECT_EQ(ch.host.statuses.first(), QStringLiteral("90004:0"));
    ASSERT_TRUE(ch.waitReplies(3));
    // The station field is the slave address; it need not be the chamber's station.
    EXPECT_EQ(ch.host.replies.mid(0, 3), QStringList({ "OK:300:5,-3,32767", "Write:0", "OK:301:-200" }));
    ASSERT_TRUE(ch.disconnect());
    EXPECT_EQ(ch.host.statusSequence(), QStringList({ "90004:0", "90007:0" }));
}

TEST(ModbusRtuDriver, requestsRefusedBeforeSending)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("modbus-rtu", kRegisters));
    TestChamber ch(2, kSetup);
    ch.link.repeat = false;
    ch.link.script = { "", "0:3:100:1:300", "1:4:100:1:300", "1:3:40000:1:300", "1:3:100:33:300",
        "1:6:100:1:40000", "1:3:100:1", "1:3:100:1:300" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(8));
    // The request rides along as the detail, without the ":" that would keep the window from
    // logging it.
    EXPECT_EQ(ch.host.replies.mid(0, 8),
        QStringList({ "Error:90003:", "Error:90102:0 3 100 1 300", "Error:90102:1 4 100 1 300",
            "Error:90102:1 3 40000 1 300", "Error:90102:1 3 100 33 300", "Error:90102:1 6 100 1 40000",
            "Error:90101:1 3 100 1", "OK:300:5" }));
    EXPECT_EQ(rig.sim.requests().size(), 1);
}

TEST(ModbusRtuDriver, slaveErrorsAndFaultsGiveOneReplyPerRequest)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("modbus-rtu", kRegisters));
    TestChamber ch(2, kSetup);
    ch.link.setPTimeOut(800);
    ch.link.script = { "1:3:100:2:300" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(1));
    // A lost answer is the port's time-out, as on the other drivers, reported once.
    const QStringList lost = { "Error:90103:Timeout No Response.." };
    const struct {
        const char *fault;
        QStringList replies;
    } steps[] = {
        { "er 2", { "Error:10002:ADDR- 100" } },
        { "er 4", { "Error:10004:ADDR- 100" } },
        { "er 0", { "OK:300:5,-3" } },
        { "silent 1", lost },
        { "silent 0", { "OK:300:5,-3" } },
        { "wrong-address 1", lost },
        { "wrong-address 0", { "OK:300:5,-3" } },
        { "garbage 1", lost },
        { "garbage 0", { "OK:300:5,-3" } },
        { "split 1", { "OK:300:5,-3" } },
        { "split 0", { "OK:300:5,-3" } },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.fault);
        ASSERT_TRUE(rig.sim.control(QString::fromLatin1(step.fault)));
        const int from = ch.host.replies.size() + 2;
        ASSERT_TRUE(ch.waitReplies(from + 2));
        EXPECT_TRUE(step.replies.contains(ch.host.replies.at(from)))
            << ch.host.replies.at(from).toStdString();
        EXPECT_TRUE(step.replies.contains(ch.host.replies.at(from + 1)))
            << ch.host.replies.at(from + 1).toStdString();
    }
    // Exactly one reply per request: a late master completion never adds a second one, so the
    // commands taken never fall behind the replies, nor run more than one ahead.
    ASSERT_TRUE(rig.sim.control("silent 1"));
    bool inStep = true;
    WaitFor(
        [&] {
            const int ahead = ch.link.taken - static_cast<int>(ch.host.replies.size());
            inStep = inStep && (ahead == 0 || ahead == 1);
            return false;
        },
        2500);
    EXPECT_TRUE(inStep);
}

TEST(ModbusRtuDriver, missingPortFailsTheOpen)
{
    SerialHome home(MissingSerialDevice());
    TestChamber ch(2, kSetup);
    ASSERT_TRUE(ch.connect());
    EXPECT_EQ(ch.host.statuses.first(), QStringLiteral("38002:3"));
    EXPECT_FALSE(ch.link.PortOpen());
    EXPECT_FALSE(ch.link.ComPortLoaded());
}
