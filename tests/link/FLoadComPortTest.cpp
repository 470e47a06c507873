#include <gtest/gtest.h>

#include "core/ProgramParts.h"
#include "link/FLoadComPort.h"
#include "DriverTestSupport.h"

namespace
{

// Stands in for the GPIB and shared-port drivers, which are built elsewhere: it keeps a client table
// the way those drivers do, so the selection's joining and refusing can be watched.
class FakeDriver : public PortForm
{
public:
    FakeDriver(Kind kind, bool shared)
        : m_kind(kind)
        , m_shared(shared)
    {
        made().append(this);
    }
    ~FakeDriver() override { made().removeAll(this); }
    static QList<FakeDriver *> &made()
    {
        static QList<FakeDriver *> list;
        return list;
    }

    Kind DriverKind() const override { return m_kind; }
    qint32 ComPortID() const override { return m_port; }
    qint16 StationID() const override { return 0; }
    void setFirstOpen(bool on) override { firstOpen << on; }
    bool PAddCntrl(PortClient *cntrl) override
    {
        if (!m_shared) {
            clients = { cntrl };
            return true;
        }
        bool ok = clients.size() < 5;
        for (PortClient *c : clients)
            ok = ok && c->StationID() != cntrl->StationID();
        if (ok)
            clients << cntrl;
        cntrl->setComPortLoaded(ok);
        cntrl->setPortOpen(ok);
        return ok;
    }
    void close() { Unload(); }

    QList<bool> firstOpen;
    QList<PortClient *> clients;
    int loads = 0;

protected:
    bool OnLoad() override
    {
        ++loads;
        m_port = clients.first()->CommPortID();
        return true;
    }

private:
    Kind m_kind;
    bool m_shared;
    qint32 m_port = 0;
};

class FLoadComPortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Parts().portDrivers[PortForm::Kind::GPIB]
            = [] { return new FakeDriver(PortForm::Kind::GPIB, false); };
        Parts().portDrivers[PortForm::Kind::TCPIP_SVR]
            = [] { return new FakeDriver(PortForm::Kind::TCPIP_SVR, true); };
    }
    void TearDown() override
    {
        for (FakeDriver *d : QList<FakeDriver *>(FakeDriver::made()))
            delete d;
    }
    ScopedParts realParts;
};

} // namespace

TEST(FPortDriverKind, methodAndControllerTable)
{
    using K = PortForm::Kind;
    const struct {
        int method, interfaceId;
        bool has;
        K kind;
    } cases[] = {
        { 1, 6, true, K::TCPIP },
        { 5, 1, true, K::TCPIP },
        { 2, 1, true, K::RS232Mod },
        { 8, 3, true, K::RS232Mod },
        { 2, 6, true, K::PCLINK },
        { 8, 6, true, K::PCLINK },
        { 3, 1, true, K::RS485Mod },
        { 3, 6, true, K::PCLINK },
        { 4, 6, true, K::GPIB },
        { 7, 1, true, K::GPIB },
        { 6, 6, true, K::ModTCP },
        { 10, 6, true, K::RS232_SVR },
        { 11, 6, true, K::TCPIP_SVR },
        { 12, 1, true, K::GPIB_SVR },
        { 9, 1, false, K::TCPIP },
        { 0, 1, false, K::TCPIP },
        { 13, 1, false, K::TCPIP },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << "/" << c.interfaceId);
        K kind = K::TCPIP;
        EXPECT_EQ(FPortDriverKind(c.method, c.interfaceId, &kind), c.has);
        if (c.has)
            EXPECT_EQ(kind, c.kind);
    }
}

TEST_F(FLoadComPortTest, methodsWithoutADriverAreRefusedSilently)
{
    // 9 is the GPIB card itself.
    for (int method : { 9, 13, -1 }) {
        SCOPED_TRACE(method);
        TestChamber ch(method, "502;127.0.0.1");
        ch.link.setComPortLoaded(true);
        EXPECT_FALSE(ch.connect());
        EXPECT_TRUE(ch.driver.isNull());
        EXPECT_TRUE(ch.portInfo.isEmpty());
        EXPECT_FALSE(ch.link.ComPortLoaded());
    }
}

TEST_F(FLoadComPortTest, directPortHeldByAnotherChamberIsInUse)
{
    Sim sim;
    ASSERT_TRUE(sim.startTcp({ "--reply", "PV?=>1" }));
    const QString setup = QStringLiteral("%1;127.0.0.1").arg(sim.port());
    TestChamber first(1, setup, 1, 1, 7);
    first.link.script = { "1:PV?:1:100" };
    ASSERT_TRUE(first.connect());
    {
        TestChamber second(5, setup, 1, 2, 7);
        EXPECT_FALSE(second.connect());
        EXPECT_EQ(second.portInfo, QStringLiteral("Method 5 : In use by another chamber."));
        EXPECT_TRUE(second.driver.isNull());
        EXPECT_TRUE(second.host.statuses.isEmpty());
    }
    EXPECT_EQ(PortForm::LoadedDrivers().size(), 1);
    const int before = first.host.replies.size();
    ASSERT_TRUE(first.waitReplies(before + 2));
    EXPECT_TRUE(first.link.PortOpen());

    // Once the first has let go, the second gets a driver of its own.
    ASSERT_TRUE(first.disconnect());
    TestChamber second(1, setup, 1, 2, 7);
    second.link.setStationID(1);
    second.link.script = { "1:PV?:1:100" };
    ASSERT_TRUE(second.connect());
    EXPECT_TRUE(second.portInfo.isEmpty());
    ASSERT_TRUE(second.waitReplies(1));
}

TEST_F(FLoadComPortTest, onlyDriversOfTheSameClassCount)
{
    NullModem cable;
    SerialHome home(cable.pathB());
    TestChamber rs232(2, "1;9600,N,8,1;0;0", 1);
    ASSERT_TRUE(rs232.connect());
    ASSERT_EQ(rs232.host.statuses.first(), QStringLiteral("90004:0"));

    // A Yokogawa on the same serial port gets past the selection (another class) and fails to open.
    TestChamber pclink(2, "1;9600,N,8,1;0;0", 6);
    ASSERT_TRUE(pclink.connect());
    ASSERT_FALSE(pclink.host.statuses.isEmpty());
    // The port is taken: "the hardware is not available".
    EXPECT_EQ(pclink.host.statuses.first(), QStringLiteral("38010:3"));
    EXPECT_FALSE(pclink.link.PortOpen());

    // Another RS-232 chamber (any RS-232 method) is refused by the selection itself.
    TestChamber again(8, "1;9600,N,8,1;0;0", 1);
    EXPECT_FALSE(again.connect());
    EXPECT_EQ(again.portInfo, QStringLiteral("Method 8 : In use by another chamber."));
}

TEST_F(FLoadComPortTest, everyGpibDeviceChamberGetsItsOwnDriver)
{
    TestChamber a(4, "0;1", 1, 1, 3), b(7, "0;2", 1, 2, 3);
    ASSERT_TRUE(a.connect());
    ASSERT_TRUE(b.connect());
    auto *da = static_cast<FakeDriver *>(a.driver.data());
    auto *db = static_cast<FakeDriver *>(b.driver.data());
    ASSERT_NE(da, db);
    EXPECT_EQ(da->firstOpen, QList<bool>({ true }));
    EXPECT_EQ(db->firstOpen, QList<bool>({ false }));
    EXPECT_EQ(da->loads, 1);
    EXPECT_EQ(db->loads, 1);
    da->close();
    db->close();
}

TEST_F(FLoadComPortTest, sharedPortTakesFiveChambersWithDistinctStations)
{
    QList<TestChamber *> chambers;
    for (int station = 1; station <= 7; ++station)
        chambers << new TestChamber(11, "5000;127.0.0.1", 1, station == 7 ? 2 : station, 9);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(chambers[i]->connect()) << i;
    auto *shared = static_cast<FakeDriver *>(chambers[0]->driver.data());
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(chambers[i]->driver.data(), shared);
    EXPECT_EQ(shared->firstOpen, QList<bool>({ true, false, false, false, false }));
    EXPECT_EQ(shared->loads, 1);
    EXPECT_EQ(shared->clients.size(), 5);
    EXPECT_TRUE(chambers[4]->link.ComPortLoaded());

    // The sixth does not fit; the seventh would share station 2.
    for (int i : { 5, 6 }) {
        EXPECT_FALSE(chambers[i]->connect());
        EXPECT_EQ(chambers[i]->portInfo,
            QStringLiteral("Method 11 : Connection Problem or Too many connected already."));
        EXPECT_TRUE(chambers[i]->driver.isNull());
        EXPECT_FALSE(chambers[i]->link.ComPortLoaded());
    }
    // The refused new drivers were never loaded and are gone.
    EXPECT_EQ(PortForm::LoadedDrivers().size(), 1);
    EXPECT_EQ(FakeDriver::made().size(), 1);
    shared->close();
    for (TestChamber *c : chambers) {
        c->driver = nullptr;
        delete c;
    }
}
