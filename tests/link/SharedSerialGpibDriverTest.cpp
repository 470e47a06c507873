#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "BusTestSupport.h"
#include "link/drivers/gpib/frmPortGPIB_SVR.h"
#include "link/drivers/shared/frmPortRS232_SVR.h"

namespace
{

constexpr int kSharedRs232 = 10, kSharedGpib = 12;
constexpr int kSharedTavrel5 = 3, kSharedYokogawa = 6;

bool Closed(QPointer<PortForm> driver)
{
    return WaitFor([&] { return !driver || !driver->IsLoaded(); }, 15000);
}

// A shared serial line: the simulator on one end of a null modem, the driver's port 1 on the other.
struct SharedLine {
    NullModem cable;
    SerialHome home { cable.pathA() };
    Sim sim;
    bool Start(const QStringList &args)
    {
        return cable.ok()
            && sim.startSerial("ascii-serial", cable.pathB(), QStringList { "--terminator", "cr" } + args);
    }
};

const QString kSharedSerialSetup = QStringLiteral("1;9600,N,8,1;0;0");

} // namespace

TEST(SharedRs232Driver, stationsAreFramedAsGivenAndSplitAnswersJoined)
{
    SharedLine line;
    ASSERT_TRUE(line.Start({ "--reply", "PV?=>$S.5;1", "--split", "--silent-station", "5" }));
    SharedChamber one(kSharedRs232, kSharedSerialSetup, 101, 3);
    one.link.script = { "03:PV?:2:100", "03:PV?:3:100" };
    one.link.repeat = false;
    SharedChamber two(kSharedRs232, kSharedSerialSetup, 102, 4);
    two.link.script = { "4:PV?:2:100" };
    SharedChamber five(kSharedRs232, kSharedSerialSetup, 105, 5);
    five.link.script = { "5:PV?:2:100" };
    ASSERT_TRUE(one.connect());
    ASSERT_TRUE(two.connect());
    ASSERT_TRUE(five.connect());
    EXPECT_EQ(one.driver, two.driver);
    ASSERT_TRUE(one.waitReplies(2));
    ASSERT_TRUE(two.waitReplies(2));
    // The station field goes out unchanged, "03" included.
    EXPECT_TRUE(line.sim.requests().contains("C 03;PV?\\r"));
    EXPECT_EQ(one.host.replies.mid(0, 2), QStringList({ "OK:100:3.5;1", "Error:90104:3.5;1" }));
    EXPECT_EQ(two.host.replies.count("OK:100:4.5;1"), two.host.replies.size());
    // The silent controller's command times out after the first chamber's time-out.
    ASSERT_TRUE(five.waitReplies(1));
    EXPECT_EQ(five.host.replies.first(), "Error:90103:Timeout No Response..");
    // Every tick tells the current chamber the port is open.
    EXPECT_EQ(two.host.statusSequence().first(), "90004:0");

    QPointer<PortForm> driver = one.driver;
    one.disconnect();
    two.disconnect();
    five.disconnect();
    ASSERT_TRUE(Closed(driver));
    EXPECT_EQ(one.host.statusSequence(), QStringList({ "90004:0", "90007:0" }));
    // Each chamber is told an unchanged status once, though the port's ticks take turns among them.
    for (const SharedChamber *c : { &one, &two, &five })
        EXPECT_EQ(c->host.statuses, c->host.statusSequence());
}

TEST(SharedRs232Driver, aYokogawaWriteIsReleasedAfterItsPause)
{
    SharedLine line;
    ASSERT_TRUE(line.Start({}));
    SharedChamber one(kSharedRs232, kSharedSerialSetup, 101, 1, kSharedYokogawa);
    one.link.script = { "1:SP 1:1:WRITE" };
    one.link.setProfileDownloadHold(true);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(one.connect());
    // The fourth write goes out after 2500 ms once for the held download step, then 250 ms twice.
    ASSERT_TRUE(WaitFor([&] { return one.link.taken >= 4; }, 15000));
    EXPECT_GE(t.elapsed(), 2500 + 250 + 250);
    EXPECT_FALSE(one.link.ProfileDownloadHold());
    EXPECT_TRUE(one.host.replies.isEmpty()) << "writes are released without a reply";
    EXPECT_TRUE(line.sim.requests().contains("C 1;SP 1\\r"));
}

TEST(SharedRs232Driver, aLineThatCannotBeOpenedIsNotHeld)
{
    SerialHome home(MissingSerialDevice());
    for (const QString &setup : { QStringLiteral("1;9600,N,8,1;0;0"), QStringLiteral("1;9600,N,8,1;0") }) {
        SCOPED_TRACE(setup.toStdString());
        SharedChamber one(kSharedRs232, setup, 101, 1);
        ASSERT_TRUE(one.connect());
        EXPECT_EQ(one.host.statuses.first(), setup.count(u';') == 3 ? "90007:3" : "90001:3");
        EXPECT_FALSE(one.link.ComPortLoaded());
        EXPECT_TRUE(PortForm::LoadedDrivers().isEmpty());
    }
}

TEST(SharedGpibDriver, twoStationsBehindOneDeviceTakeTurns)
{
    GpibSim sim;
    ASSERT_TRUE(sim.start({ "--gpib-device", "5=1", "--reply", "Q=>$S.5", "--reply", "S=>x" }));
    SharedChamber one(kSharedGpib, "GPIB0;0;5", 101, 1);
    SharedChamber two(kSharedGpib, "GPIB0;0;5", 102, 2);
    one.link.script = { "1:Q:1:300", "01:S:1:WRITE" };
    two.link.script = { "2:Q:1:300" };
    ASSERT_TRUE(one.connect());
    ASSERT_TRUE(two.connect());
    auto *d = qobject_cast<frmPortGPIB_SVR *>(one.driver.data());
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->FirstOpen()) << "the shared GPIB driver keeps the flag it was opened with";
    ASSERT_TRUE(one.waitReplies(2));
    ASSERT_TRUE(two.waitReplies(3));
    EXPECT_EQ(one.host.replies.count("OK:300:1.5"), one.host.replies.size()) << "writes get no reply";
    EXPECT_EQ(two.host.replies.count("OK:300:2.5"), two.host.replies.size());
    ASSERT_TRUE(sim.waitFor("RX 5 C 1;S\\r"));
    const QStringList calls = sim.calls();
    const int first = calls.indexOf("RX 5 C 1;Q\\r");
    ASSERT_GE(first, 0);
    // Both to the device at address 5; the turn passes after each answer.
    EXPECT_EQ(calls.mid(first, 6),
        QStringList({ "RX 5 C 1;Q\\r", "TX 5 1.5\\n", "CLR 5", "RX 5 C 2;Q\\r", "TX 5 2.5\\n", "CLR 5" }));

    QPointer<PortForm> driver = one.driver;
    one.disconnect();
    two.disconnect();
    ASSERT_TRUE(Closed(driver));
    EXPECT_TRUE(sim.waitFor("ONL 5 0"));
    EXPECT_EQ(one.host.statusSequence(), QStringList({ "90004:0", "90007:0" }));
}

TEST(SharedGpibDriver, aStationThatDoesNotAnswerTimesOutOnTheBusAndThePortGoesOn)
{
    GpibSim sim;
    ASSERT_TRUE(sim.start({ "--gpib-device", "5=7", "--reply", "Q=>$S", "--silent-station", "2" }));
    SharedChamber one(kSharedGpib, "GPIB0;0;5", 101, 1, 7);
    SharedChamber two(kSharedGpib, "GPIB0;0;5", 102, 2, 7);
    one.link.script = { "1:Q:1:700" };
    two.link.script = { "2:Q:1:700" };
    ASSERT_TRUE(one.connect());
    ASSERT_TRUE(two.connect());
    // The Watlow F4's 3 s device time-out ends the read; its error queue is read and cleared.
    ASSERT_TRUE(two.waitReplies(1));
    EXPECT_EQ(two.host.replies.first(), "Error:20006:No Desc");
    ASSERT_TRUE(sim.waitFor("RX 5 *CLS\\r"));
    ASSERT_TRUE(one.waitReplies(1));
    EXPECT_EQ(one.host.replies.count("OK:700:1"), one.host.replies.size());
    EXPECT_TRUE(two.link.PortOpen());
}

TEST(SharedGpibDriver, aChamberThatLeavesDuringItsCommandGetsNothingAndNobodyElseGetsItsAnswer)
{
    GpibSim sim;
    ASSERT_TRUE(sim.start({ "--gpib-device", "5=6", "--reply", "Q=>$S" }));
    SharedChamber one(kSharedGpib, "GPIB0;0;5", 101, 1, kSharedYokogawa);
    SharedChamber two(kSharedGpib, "GPIB0;0;5", 102, 2, kSharedYokogawa);
    one.link.script = { "1:Q:1:300" };
    two.link.script = { "2:Q:1:300" };
    two.link.setProfileDownloadHold(true); // its first command pauses 2500 ms after the write
    ASSERT_TRUE(one.connect());
    ASSERT_TRUE(two.connect());
    // Chamber 2 leaves while the driver pauses inside its command.
    bool left = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!left && sim.calls().contains("RX 5 C 2;Q\\r")) {
            left = true;
            two.disconnect();
        }
    });
    poll.start(10);
    ASSERT_TRUE(WaitFor([&] { return left; }, 15000));
    ASSERT_TRUE(sim.waitFor("TX 5 2\\n", 15000));
    const int before = one.host.replies.size();
    ASSERT_TRUE(one.waitReplies(before + 2));
    EXPECT_TRUE(two.host.replies.isEmpty());
    EXPECT_TRUE(two.host.ignored.isEmpty());
    EXPECT_EQ(one.host.replies.count("OK:300:1"), one.host.replies.size());
    QPointer<PortForm> driver = one.driver;
    one.disconnect();
    ASSERT_TRUE(Closed(driver));
}

TEST(SharedGpibDriver, aTavrel5IsGivenTheChamberTimeOutAfterEveryWrite)
{
    GpibSim sim;
    ASSERT_TRUE(sim.start({ "--gpib-device", "5=3", "--reply", "Q=>7" }));
    SharedChamber one(kSharedGpib, "GPIB0;0;5", 101, 1, kSharedTavrel5);
    one.link.setPTimeOut(0);
    one.link.script = { "1:Q:1:300" };
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(one.connect());
    ASSERT_TRUE(one.waitReplies(1));
    EXPECT_GE(t.elapsed(), 2500);
    EXPECT_EQ(one.host.replies.first(), "OK:300:7");
}

TEST(SharedGpibDriver, aDeviceThatCannotBeSetUpIsNotHeld)
{
    GpibSim sim;
    ASSERT_TRUE(sim.start({ "--gpib-device", "5=1" }));
    struct Case {
        const char *setup;
        const char *status;
    } cases[] = {
        { "GPIB0;0", "90001:3" }, { "GPIB0;0;9", "90006:1:20002" }, // nobody listens at address 9
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setup);
        SharedChamber one(kSharedGpib, QString::fromLatin1(c.setup), 101, 1);
        ASSERT_TRUE(one.connect());
        EXPECT_EQ(one.host.statuses, QStringList({ QString::fromLatin1(c.status) }));
        EXPECT_FALSE(one.link.ComPortLoaded());
        EXPECT_TRUE(PortForm::LoadedDrivers().isEmpty());
        // A second chamber then gets a driver of its own, which sets the card up again.
        SharedChamber again(kSharedGpib, QString::fromLatin1(c.setup), 102, 2);
        ASSERT_TRUE(again.connect());
        EXPECT_EQ(again.host.statuses, QStringList({ QString::fromLatin1(c.status) }));
    }
}

TEST(SharedGpibDriver, anAnswerThatComesAfterItsTimeOutReachesNobody)
{
    GpibSim sim;
    // A Watlow F4 gateway (3 s bus time-out): station 3 answers 4 s after its command, a second after
    // its time-out; station 4 answers inside its deadline, 1.5 s after its command, so station 3's
    // late answer would be in the device first.
    ASSERT_TRUE(sim.start({ "--gpib-gateway", "--gpib-device", "5=7", "--reply", "Q=>$S", "--station-delay",
        "3=4000", "--station-delay", "4=1500" }));
    SharedChamber one(kSharedGpib, "GPIB0;0;5", 101, 3, 7);
    SharedChamber two(kSharedGpib, "GPIB0;0;5", 102, 4, 7);
    one.link.script = { "3:Q:1:300" };
    two.link.script = { "4:Q:1:300" };
    QElapsedTimer clock;
    qint64 written = -1, timedOut = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (written < 0 && sim.calls().contains("RX 5 C 3;Q\\r"))
            written = clock.elapsed();
        if (timedOut < 0 && !one.host.replies.isEmpty())
            timedOut = clock.elapsed();
    });
    clock.start();
    watch.start(5);
    ASSERT_TRUE(one.connect());
    ASSERT_TRUE(two.connect());
    ASSERT_TRUE(two.waitReplies(2, 30000));
    watch.stop();
    // The late answer went to nobody: each chamber has only its own value or its time-out.
    EXPECT_EQ(two.host.replies.count("OK:300:4"), two.host.replies.size()) << two.host.replies.join(u' ').toStdString();
    EXPECT_EQ(one.host.replies.count("Error:20006:No Desc"), one.host.replies.size())
        << one.host.replies.join(u' ').toStdString();
    // The time-out itself is reported when the bus gives up, as before.
    ASSERT_GE(written, 0);
    ASSERT_GE(timedOut, 0);
    EXPECT_GE(timedOut - written, 2900);
    EXPECT_LT(timedOut - written, 5000);
}

TEST(SharedGpibDriver, aDeviceThatSaysNothingIsGuardedAfterEveryTimeOut)
{
    GpibSim sim;
    // A Watlow F4 gateway that says nothing: every read ends after the 3 s bus time-out.
    ASSERT_TRUE(sim.start({ "--gpib-gateway", "--gpib-device", "5=7", "--silent" }));
    SharedChamber one(kSharedGpib, "GPIB0;0;5", 101, 1, 7);
    SharedChamber two(kSharedGpib, "GPIB0;0;5", 102, 2, 7);
    one.link.script = { "1:Q:1:700" };
    two.link.script = { "2:Q:1:700" };
    QElapsedTimer clock;
    std::vector<qint64> at; // when each time-out came, to either chamber
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        while (qsizetype(at.size()) < one.host.replies.size() + two.host.replies.size())
            at.push_back(clock.elapsed());
    });
    clock.start();
    watch.start(5);
    ASSERT_TRUE(one.connect());
    ASSERT_TRUE(two.connect());
    ASSERT_TRUE(WaitFor([&] { return at.size() >= 3; }, 40000));
    watch.stop();
    // Each time-out is followed by its guard (3 s more) before the next command goes, and by no more
    // than that one guard.
    for (size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(at[i] - at[i - 1], 5800);
        EXPECT_LT(at[i] - at[i - 1], 9000);
    }
}

namespace
{

// The replies of a chamber at a station of the gateway below: its time-outs, or its own answer to
// each data code (300 asks "Q", 301 asks "R").
bool OwnReply(const QString &reply, int station)
{
    return reply == "Error:20006:No Desc" || reply == QStringLiteral("OK:300:q%1").arg(station)
        || reply == QStringLiteral("OK:301:r%1").arg(station);
}

const QStringList kGatewayReplies
    = { "--gpib-gateway", "--gpib-device", "5=7", "--reply", "Q=>q$S", "--reply", "R=>r$S" };

} // namespace

TEST(SharedGpibDriver, answersThatKeepComingLateAreNeverStoredUnderAnotherCommandOrChamber)
{
    GpibSim sim;
    // A Watlow F4 gateway (3 s bus time-out). Stations 3 and 4 answer every command late, 1.2 and 1.8
    // time-outs after it; station 3 is asked two commands in turn. Station 5 answers in time.
    ASSERT_TRUE(sim.start(kGatewayReplies
        + QStringList {
            "--station-delay", "3=3600", "--station-delay", "4=5400", "--station-delay", "5=500" }));
    SharedChamber three(kSharedGpib, "GPIB0;0;5", 103, 3, 7);
    SharedChamber four(kSharedGpib, "GPIB0;0;5", 104, 4, 7);
    SharedChamber five(kSharedGpib, "GPIB0;0;5", 105, 5, 7);
    three.link.script = { "3:Q:1:300", "3:R:1:301" };
    four.link.script = { "4:Q:1:300", "4:R:1:301" };
    five.link.script = { "5:Q:1:300", "5:R:1:301" };
    ASSERT_TRUE(three.connect());
    ASSERT_TRUE(four.connect());
    ASSERT_TRUE(five.connect());
    // Half a minute, and every chamber asked both of its commands: time-outs come several in a row.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(WaitFor(
        [&] {
            return clock.elapsed() >= 30000 && three.host.replies.size() >= 2 && four.host.replies.size() >= 2
                && five.host.replies.size() >= 2;
        },
        90000));
    for (const auto &[chamber, station] : { std::pair { &three, 3 }, { &four, 4 }, { &five, 5 } }) {
        SCOPED_TRACE(station);
        const QStringList &replies = chamber->host.replies;
        EXPECT_EQ(std::count_if(
                      replies.begin(), replies.end(), [&](const QString &r) { return OwnReply(r, station); }),
            replies.size())
            << replies.join(u' ').toStdString();
    }
    // The station that answers in time is still served.
    EXPECT_TRUE(five.host.replies.contains("OK:300:q5") || five.host.replies.contains("OK:301:r5"))
        << five.host.replies.join(u' ').toStdString();
}

TEST(SharedGpibDriver, aStationThatAnswersInTimeAgainIsPolledAfterOneGuard)
{
    GpibSim sim;
    // A Watlow F4 gateway (3 s bus time-out) whose station answers 4.5 s after each command, a time-out
    // and a half, until it is switched to answer in 2 s.
    ASSERT_TRUE(sim.start(kGatewayReplies + QStringList { "--station-delay", "3=4500" }));
    SharedChamber three(kSharedGpib, "GPIB0;0;5", 103, 3, 7);
    three.link.script = { "3:Q:1:300", "3:R:1:301" };
    QElapsedTimer clock;
    std::vector<qint64> at; // when each reply came
    bool switched = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        while (qsizetype(at.size()) < three.host.replies.size())
            at.push_back(clock.elapsed());
        // Two late answers in a row, then answers in time: the second command's late answer is still
        // on its way when the next command goes.
        if (!switched && sim.calls().contains("RX 5 C 3;R\\r")) {
            switched = true;
            sim.control("station-delay 3 2000");
        }
    });
    clock.start();
    watch.start(5);
    ASSERT_TRUE(three.connect());
    ASSERT_TRUE(WaitFor([&] { return three.host.replies.filter(QStringLiteral("OK:")).size() >= 2; }, 40000))
        << three.host.replies.join(u' ').toStdString();
    watch.stop();
    const QStringList &replies = three.host.replies;
    EXPECT_EQ(std::count_if(replies.begin(), replies.end(), [](const QString &r) { return OwnReply(r, 3); }),
        replies.size())
        << replies.join(u' ').toStdString();
    // The first answer in time follows the last time-out after one guard (3 s) and its own 2 s, and
    // not after a further time-out and guard.
    qsizetype first = 1;
    while (first < replies.size()
        && !(replies.at(first).startsWith("OK:") && replies.at(first - 1).startsWith("Error:")))
        ++first;
    ASSERT_LT(size_t(first), at.size()) << replies.join(u' ').toStdString();
    const qint64 gap = at[size_t(first)] - at[size_t(first - 1)];
    EXPECT_GE(gap, 2900 + 1900);
    EXPECT_LT(gap, 9000);
}
