#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "DriverTestSupport.h"
#include "link/drivers/pclink/frmPortPCLINK.h"

namespace
{

constexpr int kPclinkYokogawa = 6;
const QStringList kPclinkRegisters = { "--reg", "1=25", "--reg", "2=-3", "--reg", "3=-32768" };

frmPortPCLINK *Pclink(const TestChamber &ch)
{
    return qobject_cast<frmPortPCLINK *>(ch.driver.data());
}

} // namespace

TEST(PclinkDriver, framesReadsAndWritesOnRs232AndRs485)
{
    for (int method : { 2, 3 }) {
        SCOPED_TRACE(method);
        SerialRig rig;
        ASSERT_TRUE(rig.start("pclink", kPclinkRegisters));
        TestChamber ch(method, "1;9600,N,8,1;0;0", kPclinkYokogawa, 1);
        ch.link.repeat = false;
        ch.link.script = { "1:R? 1,3:3:600", "1:W 2,-200:1:WRITE", "1:R? 2,1:1:601" };
        ASSERT_TRUE(ch.connect());
        auto *d = Pclink(ch);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->FrameMode(), 1);
        EXPECT_EQ(d->Caption(), QStringLiteral("Station ID: 1, Mode: 1 PCL No CHK"));
        ASSERT_TRUE(ch.waitReplies(3));
        EXPECT_EQ(
            ch.host.replies.mid(0, 3), QStringList({ "OK:600:25,-3,-32768", "OK:WRITE:OK", "OK:601:-200" }));
        EXPECT_EQ(rig.sim.requests().first(), QStringLiteral("\\x0201010WRDD0001,03\\x03\\r"));
        ASSERT_TRUE(ch.disconnect());
        EXPECT_EQ(ch.host.statusSequence(), QStringList({ "90004:0", "90007:0" }));
    }
}

TEST(PclinkDriver, converterOnMethod8GetsPlainLines)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("ascii-serial", { "--reply", "PV?=>25.0,30.0", "--reply", "T?=>timeout" }));
    TestChamber ch(8, "1;9600,N,8,1;0;0", kPclinkYokogawa);
    ch.link.repeat = false;
    ch.link.script = { "1:PV?:2:600", "1:PV?:3:600", "1:T?:1:600" };
    ASSERT_TRUE(ch.connect());
    EXPECT_EQ(Pclink(ch)->FrameMode(), 0);
    ASSERT_TRUE(ch.waitReplies(3));
    EXPECT_EQ(ch.host.replies.mid(0, 3),
        QStringList({ "OK:600:25.0,30.0", "Error:80201:COMMAND_FORMAT", "Error:80210:CONTOLLER_TIMEOUT" }));
}

TEST(PclinkDriver, commandsRefusedBeforeSending)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("pclink", kPclinkRegisters));
    TestChamber ch(2, "1;9600,N,8,1;0;0", kPclinkYokogawa, 1);
    ch.link.repeat = false;
    ch.link.script = { "", "2:R? 1,1:1:600", "1:R? 1 1:1:600", "1:R?1,1:1:600", "1:R? 1,1:1:600" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(5));
    EXPECT_EQ(ch.host.replies.mid(0, 5),
        QStringList({ "Error:90105:", "Error:90101:R? 1,1", "Error:80203:R? 1 1", "Error:80204:R?1,1",
            "OK:600:25" }));
    EXPECT_EQ(rig.sim.requests().size(), 1);
}

TEST(PclinkDriver, faultSwitchesGiveTheirReplies)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("pclink", kPclinkRegisters));
    TestChamber ch(2, "1;9600,N,8,1;0;0", kPclinkYokogawa, 1);
    ch.link.setPTimeOut(800);
    ch.link.script = { "1:R? 1,2:2:600" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(1));
    const struct {
        const char *fault;
        QString reply;
    } steps[] = {
        { "er 3", "Error:80003:CMD-WRDPARM-01" },
        { "er 2", "Error:80002:CMD-WRD" },
        { "er 0", "OK:600:25,-3" },
        { "wrong-address 1", "Error:80206:RESPONSE_PARSE" },
        { "wrong-address 0", "OK:600:25,-3" },
        { "garbage 1", "Error:80202:RESPONSE_FORMAT" },
        { "garbage 0", "OK:600:25,-3" },
        { "split 1", "OK:600:25,-3" },
        { "split 0", "OK:600:25,-3" },
        { "silent 1", kTimeout },
        { "silent 0", "OK:600:25,-3" },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.fault);
        ASSERT_TRUE(rig.sim.control(QString::fromLatin1(step.fault)));
        const int from = ch.host.replies.size() + 2;
        ASSERT_TRUE(ch.waitReplies(from + 1));
        EXPECT_EQ(ch.host.replies.at(from), step.reply);
    }
}

TEST(PclinkDriver, unsetRegisterIsTheControllersErrorReply)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("pclink", kPclinkRegisters));
    TestChamber ch(2, "1;9600,N,8,1;0;0", kPclinkYokogawa, 1);
    ch.link.script = { "1:R? 50,1:1:600" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(ch.waitReplies(1));
    EXPECT_EQ(ch.host.replies.first(), QStringLiteral("Error:80003:CMD-WRDPARM-01"));
}

TEST(PclinkDriver, profileDownloadHoldPausesTheNextFrame)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("pclink", kPclinkRegisters));
    TestChamber ch(2, "1;9600,N,8,1;0;0", kPclinkYokogawa, 1);
    ch.link.script = { "1:W 1,5:1:WRITE" };
    ch.link.setProfileDownloadHold(true);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(WaitFor([&] { return rig.sim.requests().size() >= 2; }, 15000));
    EXPECT_GE(t.elapsed(), 2500);
    EXPECT_FALSE(ch.link.ProfileDownloadHold());
    EXPECT_EQ(ch.host.replies.first(), QStringLiteral("OK:WRITE:OK"));
}

TEST(PclinkDriver, modbusModeServesRegisters)
{
    SerialRig rig;
    ASSERT_TRUE(rig.start("modbus-rtu", { "--reg", "100=5", "--reg", "101=-3" }));
    TestChamber ch(2, "1;9600,N,8,1;0;1", kPclinkYokogawa, 1);
    ch.link.repeat = false;
    ch.link.script = { "1:3:100:2:600", "1:3:200:1:600", "1:4:100:2:600" };
    ASSERT_TRUE(ch.connect());
    ASSERT_TRUE(Pclink(ch)->ModbusMode());
    ASSERT_TRUE(ch.waitReplies(3));
    EXPECT_EQ(ch.host.replies.mid(0, 3),
        QStringList({ "OK:600:5,-3", "Error:10002:ADDR- 200", "Error:90102:1 4 100 2 600" }));
}
