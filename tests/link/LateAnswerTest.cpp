// Answers that come after their command timed out, against a peer written apart from the simulator
// (late_peer.py) that answers in order, each command after its own delay. An answer names no command
// and, behind a shared device, no station: a late one must reach nobody, while an answer inside its
// time-out is always taken.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BusTestSupport.h"

namespace
{

// The peer as a child process: a TCP port or a pseudo-terminal of its own.
class LatePeer
{
public:
    bool start(bool tcp, const QStringList &args)
    {
        const QStringList all = QStringList { QStringLiteral(MERVANE32_SOURCE_DIR "/tests/link/late_peer.py"),
                                    tcp ? QStringLiteral("--tcp") : QStringLiteral("--pty") }
            + args;
        if (!m_proc.start(QStringLiteral("/usr/bin/python3"), all) || !m_proc.waitForOutput("READY "))
            return false;
        const QByteArray out = m_proc.output();
        const qsizetype at = out.indexOf("READY ") + 6;
        m_where = QString::fromLatin1(out.mid(at, out.indexOf('\n', at) - at));
        return !m_where.isEmpty();
    }
    // The TCP port or the device path.
    QString where() const { return m_where; }
    QByteArray output() const { return m_proc.output(); }

private:
    mutable ChildProcess m_proc;
    QString m_where;
};

enum class Wire { Tcp, Pty };

// One chamber of a case: its station, its commands, and what it must end up with.
struct Expect {
    int station;
    QStringList script;
    QStringList allowed; // every reply it gets is one of these
    QString wanted;      // and this one at least twice
};

struct LateCase {
    const char *name;
    int method;
    int interfaceId;
    Wire wire;
    QString setupTail; // behind the port (TCP) or in place of it (serial: port 1 maps to the pty)
    QStringList peer;
    std::vector<Expect> chambers;
};

const QString kTcpSetupTail = QStringLiteral(";127.0.0.1");
const QString kSerialSetup = QStringLiteral("1;9600,N,8,1;0;0");
const QString kRtuSetup = QStringLiteral("1;9600,N,8,1;0;1");

// The shared device answers station 3 with "3;SLOW" and station 4 with "4;FAST"; each client has its
// own tag (300, 400).
const QStringList kStations = { "--protocol", "shared", "--answer", "3=3;SLOW", "--answer", "4=4;FAST" };
// A direct controller answers PV? with "7;8" and SP? with "1;2" (with "," for the PC-LINK pass-through).
const QStringList kDirect = { "--answer", "PV?=7;8", "--answer", "SP?=1;2" };
const QStringList kPassThru = { "--answer", "PV?=7,8", "--answer", "SP?=1,2" };
// A Modbus slave: register 100 holds 100, register 200 holds 200.
const QStringList kRtu = { "--protocol", "rtu" };

const Expect kThreeLate { 3, { "3:PV?:2:300" }, { kTimeout }, kTimeout };
const Expect kFourInTime { 4, { "4:PV?:2:400" }, { "OK:400:4;FAST" }, "OK:400:4;FAST" };
const Expect kThreeInTime { 3, { "3:PV?:2:300" }, { "OK:300:3;SLOW" }, "OK:300:3;SLOW" };
const Expect kFourLate { 4, { "4:PV?:2:400" }, { kTimeout }, kTimeout };

std::vector<LateCase> Cases()
{
    const QStringList late = { "--late", "3=1200" }, late4 = { "--late", "4=1200" };
    const QStringList pvLate = { "--late", "PV?=1200" };
    const QStringList slow = { "--delay", "500" };
    const QStringList direct = { "1:PV?:2:30", "1:SP?:2:40" };
    return {
        // Station 3 answers 1.2 s after its command, after its 0.8 s time-out and after station 4's
        // command would have gone out: station 4 must never get station 3's value.
        { "sharedTcpLateThree", 11, 1, Wire::Tcp, kTcpSetupTail, kStations + late, { kThreeLate, kFourInTime } },
        // Station 3 inside its deadline, station 4 after it: the two values must not be swapped.
        { "sharedTcpLateFour", 11, 1, Wire::Tcp, kTcpSetupTail, kStations + late4, { kThreeInTime, kFourLate } },
        { "sharedSerialLateThree", 10, 1, Wire::Pty, kSerialSetup, kStations + late + QStringList { "--eol", "cr" },
            { kThreeLate, kFourInTime } },
        // A direct controller answers PV? 1.2 s late: its "7;8" must not be stored under SP?'s code.
        { "directTcp", 1, 1, Wire::Tcp, kTcpSetupTail, kDirect + pvLate,
            { { 1, direct, { kTimeout, "OK:40:1;2" }, "OK:40:1;2" } } },
        { "directSerial", 2, 1, Wire::Pty, kSerialSetup, kDirect + pvLate + QStringList { "--eol", "cr" },
            { { 1, direct, { kTimeout, "OK:40:1;2" }, "OK:40:1;2" } } },
        { "pclinkPassThru", 8, 6, Wire::Pty, kSerialSetup, kPassThru + pvLate + QStringList { "--eol", "cr" },
            { { 1, direct, { kTimeout, "OK:40:1,2" }, "OK:40:1,2" } } },
        // A Modbus RTU reply carries the slave and the function only: one late to register 100 must
        // not be taken for the next read of the same slave.
        { "modbusRtu", 2, 1, Wire::Pty, kRtuSetup, kRtu + QStringList { "--late", "100=1200" },
            { { 1, { "3:3:100:1:300", "3:3:200:1:301" }, { kTimeout, "OK:301:200" }, "OK:301:200" } } },
        // A controller that is merely slow (0.5 s, inside the 0.8 s time-out) loses nothing.
        { "sharedTcpSlow", 11, 1, Wire::Tcp, kTcpSetupTail, kStations + slow, { kThreeInTime, kFourInTime } },
        { "sharedSerialSlow", 10, 1, Wire::Pty, kSerialSetup, kStations + slow + QStringList { "--eol", "cr" },
            { kThreeInTime, kFourInTime } },
        { "directTcpSlow", 1, 1, Wire::Tcp, kTcpSetupTail, kDirect + slow,
            { { 1, direct, { "OK:30:7;8", "OK:40:1;2" }, "OK:40:1;2" } } },
        { "directSerialSlow", 2, 1, Wire::Pty, kSerialSetup, kDirect + slow + QStringList { "--eol", "cr" },
            { { 1, direct, { "OK:30:7;8", "OK:40:1;2" }, "OK:40:1;2" } } },
        { "modbusRtuSlow", 2, 1, Wire::Pty, kRtuSetup, kRtu + slow,
            { { 1, { "3:3:100:1:300", "3:3:200:1:301" }, { "OK:300:100", "OK:301:200" }, "OK:301:200" } } },
    };
}

class LateAnswer : public testing::TestWithParam<LateCase>
{
};

} // namespace

TEST_P(LateAnswer, reachesNobodyAndAnAnswerInTimeIsAlwaysTaken)
{
    const LateCase &c = GetParam();
    LatePeer peer;
    ASSERT_TRUE(peer.start(c.wire == Wire::Tcp, c.peer));
    const QString setup = c.wire == Wire::Tcp ? peer.where() + c.setupTail : c.setupTail;
    std::unique_ptr<SerialHome> home;
    if (c.wire == Wire::Pty)
        home = std::make_unique<SerialHome>(peer.where());
    const bool shared = c.method == 10 || c.method == 11;

    // Chambers of a shared port join one driver; a direct one has its own.
    std::vector<std::unique_ptr<SharedChamber>> sharedChambers;
    std::vector<std::unique_ptr<TestChamber>> directChambers;
    std::vector<ScriptedClient *> links;
    std::vector<RecordingHost *> hosts;
    for (const Expect &e : c.chambers) {
        ScriptedClient *link = nullptr;
        bool connected = false;
        if (shared) {
            sharedChambers.push_back(
                std::make_unique<SharedChamber>(c.method, setup, 100 + e.station, e.station, c.interfaceId));
            link = &sharedChambers.back()->link;
            hosts.push_back(&sharedChambers.back()->host);
        } else {
            directChambers.push_back(std::make_unique<TestChamber>(c.method, setup, c.interfaceId, e.station));
            link = &directChambers.back()->link;
            hosts.push_back(&directChambers.back()->host);
        }
        link->script = e.script;
        // The first chamber's values serve a shared port.
        link->setPTimeOut(800);
        link->setPollInterval(50);
        links.push_back(link);
        connected = shared ? sharedChambers.back()->connect() : directChambers.back()->connect();
        ASSERT_TRUE(connected) << peer.output().toStdString();
    }

    const auto strays = [&] {
        QStringList out;
        for (size_t i = 0; i < c.chambers.size(); ++i) {
            for (const QString &reply : hosts[i]->replies) {
                if (!c.chambers[i].allowed.contains(reply))
                    out << QStringLiteral("station %1 got %2").arg(c.chambers[i].station).arg(reply);
            }
        }
        return out;
    };
    const auto served = [&] {
        for (size_t i = 0; i < c.chambers.size(); ++i) {
            if (hosts[i]->replies.count(c.chambers[i].wanted) < 2)
                return false;
        }
        return true;
    };
    // Until each chamber has its own answer twice, or one got what is not its own.
    WaitFor([&] { return served() || !strays().isEmpty(); }, 30000);
    // Answers still on their way land before the check.
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(strays(), QStringList());
    EXPECT_TRUE(served()) << peer.output().toStdString();
    for (auto &ch : sharedChambers)
        ch->disconnect();
    for (auto &ch : directChambers)
        EXPECT_TRUE(ch->disconnect());
}

INSTANTIATE_TEST_SUITE_P(Drivers, LateAnswer, testing::ValuesIn(Cases()),
    [](const testing::TestParamInfo<LateCase> &info) { return std::string(info.param.name); });
