#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

#include "BusTestSupport.h"
#include "platform/GpibLayer.h"
#include "core/GpibGlobals.h"
#include "link/drivers/gpib/GpibModels.h"
#include "link/drivers/gpib/frmPortGPIB.h"

namespace
{

constexpr int kTavrel3 = 1, kTavrel4 = 2, kTavrel5 = 3, kYokogawa = 6, kWatlowF4 = 7;

// A GPIB chamber (method 4) on board 0 at the given address.
std::unique_ptr<TestChamber> GpibChamber(int interfaceId, int pad = 5, const QString &setup = "GPIB0;0")
{
    auto ch = std::make_unique<TestChamber>(4, setup, interfaceId, pad);
    ch->link.setPTimeOut(300);
    return ch;
}

bool Unloaded(TestChamber &ch)
{
    return WaitFor([&] { return ch.unloads == 1; }, 15000);
}

} // namespace

TEST(GpibAnswer, repliesFromWhatWasRead)
{
    struct Case {
        int model;
        const char *command;
        QByteArray read;
        const char *reply;
    } cases[] = {
        { kTavrel3, "1:Q:1:300", "25.0\n", "OK:300:25.0" },
        { kTavrel3, "1:Q:1:300", "25.0", "Error:90103:Q" },
        { kTavrel3, "1:Q:1:300", "  12:30 \n", "OK:300:1230" },
        { kTavrel3, "1:Q:1:300", "1\n2\n", "OK:300:1" },
        { kTavrel5, "1:Q:1:300", "7\r", "OK:300:7" },
        { kTavrel5, "1:Q:1:300", "7\n", "Error:90103:Q" },
        { kYokogawa, "1:Q:3:600", "1,2,3\n", "OK:600:1,2,3" },
        { kYokogawa, "1:Q:2:600", "1,2,3\n", "Error:80201:COMMAND_FORMAT" },
        { kYokogawa, "1:S:1:WRITE", "OK\r\n", "OK:WRITE:OK" },
        { kYokogawa, "1:S:2:WRITE", "OK\n", "Error:80201:COMMAND_FORMAT" },
        { kYokogawa, "1:Q:1:600", "Timeout\n", "Error:80210:CONTOLLER_TIMEOUT" },
        { kYokogawa, "1:Q:0:600", "\n", "OK:600:" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " <- " + c.read.toStdString());
        EXPECT_EQ(FGpibAnswerReply(FGpibModel(c.model), QString::fromLatin1(c.command).split(u':'), c.read),
            QString::fromLatin1(c.reply));
    }
}

TEST(GpibAnswer, errorCodesFromTheStatusWords)
{
    EXPECT_EQ(FGPIBErrCode(IbstaCMPL, EABO), 0) << "without ERR the error number means nothing";
    EXPECT_EQ(FGPIBErrCode(IbstaERR, ENOL), 20002);
    EXPECT_EQ(FGPIBErrCode(IbstaERR | IbstaTIMO, EABO), 20006);
    EXPECT_EQ(FGPIBErrCode(IbstaERR, ETAB), 20020);
    // Never the catalogue's "GPIB Interface OK" for a failure it does not know.
    for (int unknown : { 8, 9, 13, 17, 21, 99 })
        EXPECT_EQ(FGPIBErrCode(IbstaERR, unknown), 20022) << unknown;
}

TEST(GpibDriver, setsUpTheCardPollsAndClosesInOrder)
{
    GpibSim sim;
    ASSERT_TRUE(sim.start({ "--gpib-device", "5=1", "--reply", "Q=>25.0", "--reply", "R=>1;2" }));
    auto ch = GpibChamber(kTavrel3);
    ch->link.setPollInterval(0);
    ch->link.script = { "5:Q:1:300", "5: R :2: 301 " };
    ASSERT_TRUE(ch->connect());
    auto *d = qobject_cast<frmPortGPIB *>(ch->driver.data());
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->FirstOpen());
    EXPECT_EQ(d->PollIntervalMs(), 250);
    EXPECT_EQ(d->CloseWaitMs(), 200);
    EXPECT_TRUE(ch->link.PortOpen());
    EXPECT_TRUE(ch->link.ComPortLoaded());
    // The first command's write follows both clears: waiting for it finds both logged.
    ASSERT_TRUE(sim.waitFor("RX 5 Q\\r"));
    EXPECT_EQ(sim.calls().mid(0, 14),
        QStringList({ "CONFIG 0 7 0", "CONFIG 0 17 1", "CONFIG 0 3 13", "SRE 0 1", "IFC 0", "DEV 0 5 -> 16",
            "ASK 16 1", "ASK 16 512", "ASK 0 1", "CONFIG 16 15 10", "CONFIG 16 12 1", "CONFIG 16 13 0",
            "CLR 5", "CLR 5" }));

    ASSERT_TRUE(ch->waitReplies(3));
    ASSERT_TRUE(sim.waitFor("TX 5 1;2\\n"));
    EXPECT_EQ(ch->host.replies.mid(0, 3), QStringList({ "OK:300:25.0", "OK:301:1;2", "OK:300:25.0" }));
    // Written with a carriage return, read, and the device cleared after each command.
    EXPECT_EQ(sim.calls(14).mid(0, 6),
        QStringList({ "RX 5 Q\\r", "TX 5 25.0\\n", "CLR 5", "RX 5 R\\r", "TX 5 1;2\\n", "CLR 5" }));

    ASSERT_TRUE(ch->disconnect());
    EXPECT_EQ(ch->host.statusSequence(), QStringList({ "90004:0", "90007:0" }));
    EXPECT_EQ(ch->host.statuses, ch->host.statusSequence()) << "an unchanged status is sent once";
    EXPECT_FALSE(ch->link.ComPortLoaded());
    EXPECT_TRUE(sim.waitFor("ONL 5 0"));

    // The main window's unload releases what the GPIB calls registered, once.
    EXPECT_TRUE(GpibGlobalsRegistered());
    PReleaseGpibGlobals();
    EXPECT_FALSE(GpibGlobalsRegistered());
}

TEST(GpibDriver, aSecondChamberOnTheCardOpensItsOwnDeviceWithoutResettingTheCard)
{
    GpibSim sim;
    ASSERT_TRUE(sim.start({ "--gpib-device", "5=1", "--gpib-device", "6=1", "--reply", "Q=>$S" }));
    auto first = GpibChamber(kTavrel3, 5);
    auto second = GpibChamber(kTavrel3, 6);
    first->link.script = { "5:Q:1:300" };
    second->link.script = { "6:Q:1:300" };
    ASSERT_TRUE(first->connect());
    ASSERT_TRUE(second->connect());
    ASSERT_NE(first->driver, second->driver);
    EXPECT_FALSE(qobject_cast<frmPortGPIB *>(second->driver.data())->FirstOpen());
    ASSERT_TRUE(first->waitReplies(2));
    ASSERT_TRUE(second->waitReplies(2));
    EXPECT_EQ(first->host.replies.first(), "OK:300:5");
    EXPECT_EQ(second->host.replies.first(), "OK:300:6");
    EXPECT_EQ(sim.calls().count("IFC 0"), 1);
    EXPECT_TRUE(sim.calls().contains("DEV 0 6 -> 17"));
}

TEST(GpibDriver, writesGetNoAnswerReadExceptOnTheYokogawa)
{
    GpibSim sim;
    ASSERT_TRUE(sim.start(
        { "--gpib-device", "5=2", "--gpib-device", "6=6", "--reply", "S 25=>OK", "--reply", "Q=>1" }));
    // Tavrel 4: written, no read, the link released by the driver, the device addressed to listen.
    auto t4 = GpibChamber(kTavrel4, 5);
    t4->link.script = { "5:S 25:1:WRITE", "5:Q:1:200" };
    t4->link.repeat = false;
    ASSERT_TRUE(t4->connect());
    ASSERT_TRUE(t4->waitReplies(1));
    EXPECT_EQ(t4->host.replies.mid(0, 1), QStringList({ "OK:200:1" }));
    ASSERT_TRUE(sim.waitFor("TX 5 1\\n"));
    const QStringList calls = sim.calls(sim.calls().indexOf("RX 5 S 25\\r"));
    EXPECT_EQ(calls.mid(0, 4), QStringList({ "RX 5 S 25\\r", "CMD 0 %", "RX 5 Q\\r", "TX 5 1\\n" }));
    ASSERT_TRUE(t4->disconnect());

    // Yokogawa: the same write is answered and the answer checked.
    auto yoko = GpibChamber(kYokogawa, 6);
    yoko->link.script = { "6:S 25:1:WRITE", "6:S 25:2:WRITE" };
    yoko->link.repeat = false;
    ASSERT_TRUE(yoko->connect());
    ASSERT_TRUE(yoko->waitReplies(2));
    EXPECT_EQ(yoko->host.replies.mid(0, 2), QStringList({ "OK:WRITE:OK", "Error:80201:COMMAND_FORMAT" }));
}

TEST(GpibDriver, failedCallsAreRepliesAndTheModelRecovers)
{
    GpibSim sim;
    ASSERT_TRUE(sim.start({ "--gpib-device", "5=7", "--gpib-device", "6=1", "--reply", "Q=>1" }));
    // Watlow F4: a read that gets nothing ends after its 3 s device time-out; the error queue is read
    // and cleared.
    auto f4 = GpibChamber(kWatlowF4, 5);
    f4->link.script = { "5:X:1:700" };
    ASSERT_TRUE(f4->connect());
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(f4->waitReplies(1));
    EXPECT_GE(t.elapsed(), 2900);
    EXPECT_EQ(f4->host.replies.first(), "Error:20006:No Desc");
    ASSERT_TRUE(sim.waitFor("RX 5 *CLS\\r"));
    ASSERT_TRUE(sim.waitFor("CMD 0 %"));
    // The read is tried in slices until the 3 s have passed; the last slice's time-out ends it.
    const QStringList calls = sim.calls();
    const int recovery = calls.indexOf("RX 5 E?\\r");
    ASSERT_GT(recovery, 0);
    EXPECT_EQ(calls.mid(recovery - 1, 5), QStringList({ "TIMEOUT", "RX 5 E?\\r", "TX 5 ", "RX 5 *CLS\\r", "CLR 5" }));
    ASSERT_TRUE(f4->disconnect());

    // Tavrel 3: an error number the library does not document, on a read and on a write.
    auto t3 = GpibChamber(kTavrel3, 6);
    t3->link.script = { "6:Q:1:300" };
    ASSERT_TRUE(sim.control("gpib-fail rd 8"));
    ASSERT_TRUE(t3->connect());
    ASSERT_TRUE(t3->waitReplies(1));
    EXPECT_EQ(t3->host.replies.first(), "Error:20022:No Desc");
    ASSERT_TRUE(sim.control("gpib-fail rd -1"));
    ASSERT_TRUE(sim.control("gpib-fail wrt 2"));
    // The poll goes on while the switches are set: a command written before this one took effect is
    // still answered, so the failure is waited for, not taken from the next reply.
    ASSERT_TRUE(WaitFor([&] { return t3->host.replies.last() == "Error:20002:No Desc"; }, 15000))
        << t3->host.replies.join(u' ').toStdString();
    ASSERT_TRUE(sim.control("gpib-fail wrt -1"));
    // Each failure released the link: the poll goes on.
    ASSERT_TRUE(WaitFor([&] { return t3->host.replies.last() == "OK:300:1"; }));
    EXPECT_TRUE(t3->link.PortOpen());
}

TEST(GpibDriver, aSilentDeviceDoesNotHoldUpTheWindows)
{
    GpibSim sim;
    ASSERT_TRUE(sim.start({ "--gpib-device", "5=7", "--silent" }));
    // Watlow F4: each read waits out its 3 s device time-out on the bus. Meanwhile the GUI thread
    // keeps serving its timers; the longest gap between two ticks of a 5 ms timer is its worst stall.
    auto f4 = GpibChamber(kWatlowF4, 5);
    f4->link.script = { "5:X:1:700" };
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = qMax(longest, now - last);
        last = now;
    });
    clock.start();
    tick.start();
    ASSERT_TRUE(f4->connect());
    ASSERT_TRUE(f4->waitReplies(1));
    EXPECT_EQ(f4->host.replies.first(), "Error:20006:No Desc");
    tick.stop();
    EXPECT_GE(clock.elapsed(), 2900);
    // Blocking on the bus would stall it for the whole device time-out; the bound leaves room for a
    // loaded machine.
    EXPECT_LT(longest, 500);
    ASSERT_TRUE(f4->disconnect());
}

TEST(GpibDriver, anAnswerWithoutTerminatorClearsTheDeviceExceptOnTheTavrel5)
{
    GpibSim sim;
    ASSERT_TRUE(
        sim.start({ "--gpib-device", "5=1", "--gpib-device", "6=3", "--reply", "Q=>25.0", "--no-term" }));
    for (const int model : { kTavrel3, kTavrel5 }) {
        SCOPED_TRACE(model);
        const int pad = model == kTavrel3 ? 5 : 6;
        auto ch = GpibChamber(model, pad);
        ch->link.script = { QStringLiteral("%1:Q:1:300").arg(pad) };
        ch->link.repeat = false;
        const int from = sim.calls().size();
        ASSERT_TRUE(ch->connect());
        ASSERT_TRUE(ch->waitReplies(1));
        ASSERT_TRUE(sim.waitFor(QStringLiteral("TX %1 25.0").arg(pad)));
        // What the empty command after the script is answered is not this test's concern.
        EXPECT_EQ(ch->host.replies.mid(0, 1), QStringList({ "Error:90103:Q" }));
        ASSERT_TRUE(ch->disconnect());
        const QStringList calls = sim.calls(from);
        const int read = calls.indexOf(QStringLiteral("TX %1 25.0").arg(pad));
        ASSERT_GE(read, 0);
        if (model == kTavrel3)
            EXPECT_EQ(calls.mid(read + 1, 2), QStringList({ "CLR 5", "CLR 5" }))
                << "recovery, then the end of the command";
        else
            EXPECT_EQ(calls.mid(read + 1, 1), QStringList({ "CMD 0 &" })) << "only the end of the command";
        // The Tavrel 5 stays online. The simulator may log the last calls a moment after the driver
        // has let go, so the Tavrel 3's going offline is waited for.
        if (model == kTavrel3)
            EXPECT_TRUE(sim.waitFor(QStringLiteral("ONL %1 0").arg(pad)));
        else
            EXPECT_FALSE(sim.calls(from).contains(QStringLiteral("ONL %1 0").arg(pad)));
    }
}

TEST(GpibDriver, refusedSetUpReportsAndClosesAtTheFirstTick)
{
    GpibSim sim;
    ASSERT_TRUE(sim.start({ "--gpib-device", "5=1" }));
    struct Case {
        const char *setup;
        int model;
        int pad;
        QStringList statuses;
    } cases[] = {
        { "GPIB0", kTavrel3, 5, { "90001:3", "90007:0" } },
        { "GPIB0;0;5", kTavrel3, 5, { "90001:3", "90007:0" } },
        { "GPIB1;1", kTavrel3, 5, { "90006:1:20007", "90007:0" } }, // no board 1
        { "GPIB0;0", kTavrel3, 9, { "90006:1:20002", "90007:0" } }, // nobody listens at 9
        { "GPIB0;0", 0, 5, { "90006:1:20004", "90007:0" } }, // no GPIB settings for the controller
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            std::string(c.setup) + " model " + std::to_string(c.model) + " pad " + std::to_string(c.pad));
        auto ch = GpibChamber(c.model, c.pad, QString::fromLatin1(c.setup));
        ch->link.script = { "5:Q:1:300" };
        const int from = sim.calls().size();
        ASSERT_TRUE(ch->connect());
        EXPECT_FALSE(ch->link.ComPortLoaded());
        ASSERT_TRUE(Unloaded(*ch));
        EXPECT_EQ(ch->host.statusSequence(), c.statuses);
        EXPECT_EQ(ch->link.taken, 0);
        // Nothing is written, and nothing acts on a device that was never opened (descriptor 0 would
        // be the first board).
        for (const QString &call : sim.calls(from))
            EXPECT_FALSE(call.startsWith("RX") || call == "ONL -1 0" || call == "CLR -1")
                << call.toStdString();
    }
}

TEST(GpibDriver, withoutABusTheCardIsNotThere)
{
    qunsetenv("MERVANE32_GPIB");
    if (GpibLibraryBackend())
        GTEST_SKIP() << "this machine has the GPIB library";
    UnregisterGpibGlobalsForThread();
    auto ch = GpibChamber(kTavrel3);
    ASSERT_TRUE(ch->connect());
    ASSERT_TRUE(Unloaded(*ch));
    EXPECT_EQ(ch->host.statusSequence(), QStringList({ "90006:1:20007", "90007:0" }));
    UnregisterGpibGlobalsForThread();
}

TEST(GpibDriver, badCommandsAreAnsweredWithoutTouchingTheBus)
{
    GpibSim sim;
    ASSERT_TRUE(sim.start({ "--gpib-device", "5=1", "--reply", "Q=>1" }));
    auto ch = GpibChamber(kTavrel3);
    ch->link.script = { "", "5:Q:1", "5:Q:1:300:x", "5:Q:1:300" };
    ch->link.repeat = false;
    ASSERT_TRUE(ch->connect());
    ASSERT_TRUE(ch->waitReplies(4));
    EXPECT_EQ(ch->host.replies,
        QStringList({ "Error:90101:Re --> ", "Error:90101:Re --> ", "Error:90101:Re --> ", "OK:300:1" }));
    int written = 0;
    for (const QString &c : sim.calls())
        written += c.startsWith("RX") ? 1 : 0;
    EXPECT_EQ(written, 1);
}

TEST(GpibDriver, aYokogawaHoldPausesOnceAndAClosePlacedInThePauseWaitsForTheCommand)
{
    GpibSim sim;
    ASSERT_TRUE(sim.start({ "--gpib-device", "5=6", "--reply", "S=>OK" }));
    auto ch = GpibChamber(kYokogawa);
    ch->link.script = { "5:S:1:WRITE" };
    ch->link.setConnected(true);
    ch->link.setProfileDownloadHold(true); // the next write is followed by a 2500 ms pause, once
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(ch->connect());
    // The chamber window's disconnect comes while the driver pauses inside the command, placed by the
    // write reaching the bus: the poll tick that would close is the one running the command, so the
    // close follows the command.
    ASSERT_TRUE(sim.waitFor("RX 5 S\\r"));
    ASSERT_TRUE(ch->host.replies.isEmpty()) << "the close is placed before the command's end";
    ch->link.PortClose();
    ASSERT_TRUE(WaitFor([&] { return ch->unloads == 1; }, 15000));
    EXPECT_GE(t.elapsed(), 2400);
    EXPECT_FALSE(ch->link.ProfileDownloadHold());
    ASSERT_TRUE(sim.waitFor("ONL 5 0"));
    EXPECT_EQ(sim.calls(sim.calls().indexOf("RX 5 S\\r")),
        QStringList({ "RX 5 S\\r", "TX 5 OK\\n", "CMD 0 %", "ONL 5 0" }));
    EXPECT_EQ(ch->host.replies, QStringList({ "OK:WRITE:OK" }));
    EXPECT_EQ(ch->host.statusSequence().last(), "90007:0");
}

namespace
{

// Every call succeeds, except that a read breaks down.
class BrokenReadBus : public GpibBackend
{
public:
    QString Name() const override { return QStringLiteral("broken read"); }
    int Dev(int, int, int, int, int, int, GpibCall &r) override
    {
        r.sta = IbstaCMPL;
        return 16;
    }
    void Config(int, int, int, GpibCall &r) override { r.sta = IbstaCMPL; }
    void Ask(int, int, int *, GpibCall &r) override { r.sta = IbstaCMPL; }
    void Clr(int, GpibCall &r) override { r.sta = IbstaCMPL; }
    void Cmd(int, const QByteArray &, GpibCall &r) override { r.sta = IbstaCMPL; }
    void Wrt(int, const QByteArray &, GpibCall &r) override { r.sta = IbstaCMPL; }
    QByteArray Rd(int, long, GpibCall &) override { throw std::runtime_error("read broke down"); }
    void Sre(int, int, GpibCall &r) override { r.sta = IbstaCMPL; }
    void Onl(int, int, GpibCall &r) override { r.sta = IbstaCMPL; }
    void IFC(int, GpibCall &r) override { r.sta = IbstaCMPL; }
};

} // namespace

TEST(GpibDriver, aFailureInsideACommandStillReleasesTheLink)
{
    GpibUseBackend(std::make_unique<BrokenReadBus>());
    {
        auto ch = GpibChamber(kTavrel3);
        ch->link.script = { "5:Q:1:300" };
        ASSERT_TRUE(ch->connect());
        ASSERT_TRUE(ch->waitReplies(2));
        EXPECT_EQ(ch->host.replies.mid(0, 2),
            QStringList({ "Error:20022:UnHandled Error", "Error:20022:UnHandled Error" }));
        ASSERT_TRUE(ch->disconnect());
    }
    UnregisterGpibGlobalsForThread();
}
