#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "BusTestSupport.h"
#include "link/drivers/shared/frmPortTCPIP_SVR.h"

namespace
{

constexpr int kSharedTcp = 11;

QString TcpSetup(const Sim &sim)
{
    return QStringLiteral("%1;127.0.0.1").arg(sim.port());
}

// Chambers 101.. with stations 1.. on one shared TCP/IP port, each polling "<station>:PV?:1:100".
struct Port {
    std::vector<std::unique_ptr<SharedChamber>> chambers;

    SharedChamber &Add(const QString &setup, int station, int interfaceId = 1)
    {
        chambers.push_back(
            std::make_unique<SharedChamber>(kSharedTcp, setup, 100 + station, station, interfaceId));
        SharedChamber &c = *chambers.back();
        c.link.script = { QStringLiteral("%1:PV?:1:100").arg(station) };
        return c;
    }
    // Every chamber leaves; the driver closes at its next tick.
    bool CloseAll()
    {
        QPointer<PortForm> driver;
        for (auto &c : chambers) {
            if (c->driver)
                driver = c->driver;
            c->disconnect();
        }
        return WaitFor([&] { return !driver || !driver->IsLoaded(); }, 15000);
    }
};

} // namespace

TEST(SharedTcpipDriver, fiveChambersShareOnePortAndEachGetsOnlyItsOwnAnswers)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>$S.5" }));
    Port port;
    for (int station = 1; station <= 5; ++station) {
        SharedChamber &c = port.Add(TcpSetup(sim), station);
        ASSERT_TRUE(c.connect()) << station;
        EXPECT_TRUE(c.link.ComPortLoaded());
        EXPECT_TRUE(c.link.PortOpen());
    }
    PortForm *driver = port.chambers.front()->driver;
    for (auto &c : port.chambers)
        EXPECT_EQ(c->driver, driver) << "the later chambers join the first one's driver";
    // A sixth chamber, and a second chamber on a station already served, are refused.
    SharedChamber &sixth = port.Add(TcpSetup(sim), 6);
    EXPECT_FALSE(sixth.connect());
    EXPECT_EQ(sixth.portInfo, "Method 11 : Connection Problem or Too many connected already.");
    EXPECT_FALSE(sixth.link.ComPortLoaded());
    port.chambers.pop_back();

    for (auto &c : port.chambers)
        ASSERT_TRUE(c->waitReplies(3)) << c->link.StationID();
    for (auto &c : port.chambers) {
        const QString own = QStringLiteral("OK:100:%1.5").arg(c->link.StationID());
        EXPECT_EQ(c->host.replies.count(own), c->host.replies.size()) << own.toStdString();
    }
    EXPECT_TRUE(sim.requests().contains("C 4;PV?\\r"));
    // Only the first chamber is told the port opened; every tick tells the current one the socket state.
    EXPECT_EQ(port.chambers.front()->host.statuses.first(), "90004:0");
    EXPECT_EQ(port.chambers.at(1)->host.statuses.first(), "50007:0");

    ASSERT_TRUE(port.CloseAll());
    EXPECT_EQ(port.chambers.front()->host.statusSequence(), QStringList({ "90004:0", "50007:0", "90007:0" }));
    for (auto &c : port.chambers) {
        EXPECT_EQ(c->host.statuses, c->host.statusSequence()) << "an unchanged status is sent once";
        EXPECT_EQ(c->host.statuses.last(), "90007:0");
        EXPECT_FALSE(c->link.ComPortLoaded());
    }
}

TEST(SharedTcpipDriver, anAnswerForAChamberThatLeftMidCommandReachesNobody)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>$S.5", "--reply", "SP?=>sp$S", "--station-delay", "2=700" }));
    Port port;
    SharedChamber &one = port.Add(TcpSetup(sim), 1);
    SharedChamber &two = port.Add(TcpSetup(sim), 2);
    one.link.setPTimeOut(3000); // the first chamber's time-out serves every client
    ASSERT_TRUE(one.connect());
    ASSERT_TRUE(two.connect());
    ASSERT_TRUE(WaitFor([&] { return sim.requests().contains("C 2;PV?\\r"); }, 15000));
    // Chamber 2 leaves while its command is out; a newcomer takes its slot and station at once.
    two.disconnect();
    SharedChamber &newcomer = port.Add(TcpSetup(sim), 2);
    newcomer.link.script = { "2:SP?:1:200" };
    ASSERT_TRUE(newcomer.connect());
    ASSERT_TRUE(WaitFor([&] { return sim.output().contains("TX 2.5\\r\\n"); }, 15000));
    ASSERT_TRUE(newcomer.waitReplies(2));
    ASSERT_TRUE(one.waitReplies(4));

    EXPECT_TRUE(two.host.replies.isEmpty());
    EXPECT_TRUE(two.host.ignored.isEmpty());
    EXPECT_EQ(newcomer.host.replies.count("OK:200:sp2"), newcomer.host.replies.size());
    EXPECT_EQ(one.host.replies.count("OK:100:1.5"), one.host.replies.size());
    ASSERT_TRUE(port.CloseAll());
}

TEST(SharedTcpipDriver, anAnswerAfterItsTimeOutIsDroppedAndTheNextChamberGetsOnlyItsOwn)
{
    // Station 3 answers 0.6 s late: after its time-out (0.2 s) and before the tick that reports it
    // (1 s). The answer goes to nobody; chamber 4 still gets only its own values.
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>$S.5", "--station-delay", "3=600" }));
    Port port;
    SharedChamber &three = port.Add(TcpSetup(sim), 3);
    SharedChamber &four = port.Add(TcpSetup(sim), 4);
    three.link.setPollInterval(1000); // the first chamber's values serve every client
    three.link.setPTimeOut(200);
    ASSERT_TRUE(three.connect());
    ASSERT_TRUE(four.connect());
    ASSERT_TRUE(three.waitReplies(2, 20000));
    ASSERT_TRUE(four.waitReplies(2, 20000));
    // The same detail as the direct drivers' time-out: the command's own ":" are not in it.
    EXPECT_EQ(three.host.replies.mid(0, 2), QStringList(2, "Error:90103:Timeout No Response.."));
    EXPECT_EQ(four.host.replies.count("OK:100:4.5"), four.host.replies.size());
    ASSERT_TRUE(port.CloseAll());
}

TEST(SharedTcpipDriver, timeOutsPartialAnswersAndWrites)
{
    Sim sim;
    ASSERT_TRUE(
        sim.startTcp({ "--reply", "PV?=>$S.5", "--silent-station", "3", "--split", "--split-gap", "150" }));
    Port port;
    SharedChamber &one = port.Add(TcpSetup(sim), 1);
    one.link.setPollInterval(0);
    one.link.setPTimeOut(0);
    one.link.script = { "1:PV?:1:100", "1:SP 5:1:WRITE" };
    SharedChamber &three = port.Add(TcpSetup(sim), 3);
    ASSERT_TRUE(one.connect());
    auto *d = qobject_cast<frmPortTCPIP_SVR *>(one.driver.data());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->PollIntervalMs(), 250);
    EXPECT_EQ(d->TimeOutMs(), 5000);
    three.link.setPTimeOut(100); // the first chamber's values serve every client
    ASSERT_TRUE(three.connect());

    // Chamber 3 never answers: its command times out after 5 s; chamber 1's answers come split in two
    // packets and are joined, and its writes are released at once without a reply.
    ASSERT_TRUE(three.waitReplies(1, 20000));
    EXPECT_EQ(three.host.replies.first(), "Error:90103:Timeout No Response..");
    three.disconnect();
    ASSERT_TRUE(one.waitReplies(2, 20000));
    EXPECT_EQ(one.host.replies.count("OK:100:1.5"), one.host.replies.size());
    EXPECT_TRUE(sim.requests().contains("C 1;SP 5\\r"));
    ASSERT_TRUE(port.CloseAll());
}

TEST(SharedTcpipDriver, anAnswerWithoutItsLineFeedWaitsForTheTimeOut)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>1.5", "--terminator", "cr" }));
    Port port;
    SharedChamber &one = port.Add(TcpSetup(sim), 1);
    one.link.setPTimeOut(400);
    ASSERT_TRUE(one.connect());
    ASSERT_TRUE(one.waitReplies(1));
    EXPECT_EQ(one.host.replies.first(), "Error:90103:Timeout No Response..");
    ASSERT_TRUE(port.CloseAll());
}

TEST(SharedTcpipDriver, yokogawaAnswersAreChecked)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>Timeout", "--reply", "SP?=>1,2" }));
    Port port;
    SharedChamber &one = port.Add(TcpSetup(sim), 1, 6);
    one.link.script = { "1:PV?:1:100", "1:SP?:2:200", "1:SP?:1:201" };
    one.link.repeat = false;
    ASSERT_TRUE(one.connect());
    ASSERT_TRUE(one.waitReplies(3));
    // The script ends there; what the empty command after it is answered is not this test's concern.
    EXPECT_EQ(one.host.replies.mid(0, 3),
        QStringList({ "Error:80210:CONTOLLER_TIMEOUT", "OK:200:1,2", "Error:80201:COMMAND_FORMAT" }));
    ASSERT_TRUE(port.CloseAll());
}

TEST(SharedTcpipDriver, aPortThatCannotBeOpenedIsNotHeld)
{
    struct Case {
        QString setup;
        const char *status;
    } cases[] = {
        { QStringLiteral("%1;127.0.0.1").arg(FreeTcpPort()), "90007:3" },
        { QStringLiteral("5000"), "90001:3" },
        { QStringLiteral("5000;127.0.0.1;x"), "90001:3" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setup.toStdString());
        Port port;
        SharedChamber &one = port.Add(c.setup, 1);
        ASSERT_TRUE(one.connect());
        EXPECT_TRUE(one.host.statuses.contains(QString::fromLatin1(c.status)));
        EXPECT_FALSE(one.link.ComPortLoaded());
        EXPECT_FALSE(one.link.PortOpen());
        // The driver let go of the port at once: the next chamber gets a driver of its own.
        EXPECT_TRUE(!one.driver || !one.driver->IsLoaded());
        EXPECT_TRUE(PortForm::LoadedDrivers().isEmpty());
        EXPECT_EQ(one.link.taken, 0);
    }
}

TEST(SharedTcpipDriver, aDroppedConnectionDisconnectsEveryChamber)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>$S.5" }));
    Port port;
    SharedChamber &one = port.Add(TcpSetup(sim), 1);
    SharedChamber &two = port.Add(TcpSetup(sim), 2);
    ASSERT_TRUE(one.connect());
    ASSERT_TRUE(two.connect());
    ASSERT_TRUE(two.waitReplies(1));
    QPointer<PortForm> driver = one.driver;
    ASSERT_TRUE(sim.control("drop"));
    // Each chamber hears the socket state with action 1 in its turn and leaves; then the driver closes.
    ASSERT_TRUE(WaitFor([&] { return !driver || !driver->IsLoaded(); }, 15000));
    for (SharedChamber *c : { &one, &two }) {
        EXPECT_FALSE(c->link.ComPortLoaded());
        const bool closedState = c->host.statuses.contains("50008:1") || c->host.statuses.contains("50000:1");
        EXPECT_TRUE(closedState) << c->host.statuses.join(' ').toStdString();
    }
}
