// bench-libs: link
//
// The program's own cost of one poll exchange: command out of the driver, reply in, reply text to the
// chamber window, against a bare loop that does the same exchange on its own descriptors (write the
// command, poll, read the reply, count its values). Rounds of the two alternate in one run, so both
// see the same machine. The controllers are answered by a peer thread (TCP sockets and
// pseudo-terminals) whose work is not counted: only the CPU time of the measuring thread is.
//
// Counters (--benchmark_format=json): extra_us_per_exchange is the program's CPU per exchange less
// the bare loop's; extra_wire_pct is that as a percentage of the time the same bytes take on the wire
// at 9600 baud. The aim is under 0.5% at 1, 8, 32 and 64 chambers.
//
// It runs on the event dispatcher the program uses; --glib runs it on the GLib one, to compare.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <sys/resource.h>
#include <memory>
#include <thread>
#include <vector>

#include "core/ControllerModels.h"
#include "link/FLoadComPort.h"
#include "link/LinkParts.h"
#include "link/ChamberHost.h"
#include "link/PortClient.h"
#include "link/clsChamberCntrl.h"
#include "core/clsChamber.h"
#include "platform/EventDispatcher.h"
#include "platform/YieldingWait.h"

namespace
{

const QByteArray kCommand = "PV?\r";
const QByteArray kReply = "25.0;30.0\r\n";

// Answers every carriage-return-ended request on its descriptors with the reply, from its own thread.
class Peer
{
public:
    Peer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_listen, 64);
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~Peer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (const Fd &f : m_fds)
            ::close(f.fd);
        for (int fd : m_ptySlaves)
            ::close(fd);
        ::close(m_listen);
    }
    // A pseudo-terminal; answers its master side and gives the device path of the slave. With
    // slaveFd, the slave stays open for the caller (the bare loop) and is handed over.
    QString addPty(int *slaveFd = nullptr)
    {
        int master = -1, slave = -1;
        char name[256] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
            return {};
        termios t {};
        ::tcgetattr(slave, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slave, TCSANOW, &t);
        m_fds.push_back({ master, {} });
        if (slaveFd)
            *slaveFd = slave;
        else
            m_ptySlaves.push_back(slave);
        return QString::fromLocal8Bit(name);
    }
    void start()
    {
        m_thread = std::thread([this] { run(); });
    }
    quint16 port = 0;

private:
    struct Fd {
        int fd;
        QByteArray pending;
    };
    void run()
    {
        std::vector<Fd> fds = m_fds;
        char buf[4096];
        while (!m_stop) {
            std::vector<pollfd> p { { m_listen, POLLIN, 0 } };
            for (const Fd &f : fds)
                p.push_back({ f.fd, POLLIN, 0 });
            if (::poll(p.data(), p.size(), 50) <= 0)
                continue;
            if (p[0].revents & POLLIN)
                fds.push_back({ ::accept(m_listen, nullptr, nullptr), {} });
            for (size_t i = 1; i < p.size(); ++i) {
                if (!(p[i].revents & POLLIN))
                    continue;
                const ssize_t n = ::read(fds[i - 1].fd, buf, sizeof buf);
                if (n <= 0)
                    continue;
                QByteArray &pending = fds[i - 1].pending;
                pending.append(buf, n);
                qsizetype cr;
                while ((cr = pending.indexOf('\r')) >= 0) {
                    pending.remove(0, cr + 1);
                    if (::write(fds[i - 1].fd, kReply.constData(), kReply.size()) < 0)
                        break;
                }
            }
        }
        for (size_t i = m_fds.size(); i < fds.size(); ++i)
            ::close(fds[i].fd);
    }
    int m_listen = -1;
    std::vector<Fd> m_fds;
    std::vector<int> m_ptySlaves;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

// The measuring loop: runs until the replies reach the target.
struct Round {
    long replies = 0;
    long target = 0;
    // While the bare loop runs, the drivers are held: no chamber lets its link go on.
    bool held = false;
    QEventLoop loop;
};

// A chamber as the driver sees it: one poll command, and replies taken the way the chamber window
// takes them (counted, and the link let go on).
class PollClient : public QObject, public PortClient
{
public:
    PollClient(Round *round, qint32 method, qint32 portId, qint32 pollMs, const QString &setup)
        : m_round(round)
        , m_method(method)
        , m_portId(portId)
        , m_pollMs(pollMs)
        , m_setup(setup)
    {
    }
    QObject *ClientObject() override { return this; }
    qint32 ChamberID() const override { return m_portId; }
    qint32 InterfaceID() const override { return ToId(InterfaceId::QY3); }
    qint32 CommPortType() const override { return m_method; }
    QString CommMethodName() const override { return QString(); }
    qint32 CommPortID() const override { return m_portId; }
    qint16 StationID() const override { return 1; }
    QString PortSetup() const override { return m_setup; }
    qint32 PollInterval() const override { return m_pollMs; }
    qint32 PTimeOut() const override { return 2000; }
    bool PortOpen() const override { return m_open; }
    void setPortOpen(bool v) override { m_open = v; }
    bool ComPortLoaded() const override { return m_loaded; }
    void setComPortLoaded(bool v) override { m_loaded = v; }
    bool DataAck() const override { return m_ack; }
    void setDataAck(bool v) override { m_ack = v; }
    bool ConStatus() const override { return false; }
    bool ProfileDownloadHold() const override { return false; }
    void setProfileDownloadHold(bool) override { }
    bool SVRHold() const override { return false; }
    QString NextCMD() override
    {
        m_currCmd = QStringLiteral("1:PV?:2:100");
        return m_currCmd;
    }
    QString TS_CurrCmd() const override { return m_currCmd; }
    void DataRcv(const QString &reply) override
    {
        if (reply.startsWith(QLatin1String("OK")) && ++m_round->replies == m_round->target)
            m_round->loop.quit();
        m_ack = !m_round->held;
    }
    void CommPortStatus(const QString &) override { }
    void PortClose() { m_open = false; }
    void Release() { m_ack = true; }

private:
    Round *m_round;
    qint32 m_method, m_portId, m_pollMs;
    QString m_setup, m_currCmd;
    bool m_open = false, m_loaded = false, m_ack = true;
};

// CPU time of the calling thread (the program's own work, without the peer's): user and kernel.
struct CpuUs {
    double user = 0, system = 0;
};
CpuUs ThreadCpuUs()
{
    rusage r {};
    ::getrusage(RUSAGE_THREAD, &r);
    return { r.ru_utime.tv_sec * 1e6 + r.ru_utime.tv_usec, r.ru_stime.tv_sec * 1e6 + r.ru_stime.tv_usec };
}

// The same exchange without the program: one command written to each descriptor, then poll until
// every reply line is in, each read and its values counted. Answers false when a reply did not come.
class BareLoop
{
public:
    ~BareLoop()
    {
        for (int fd : m_fds)
            ::close(fd);
    }
    void add(int fd) { m_fds.push_back(fd); }
    bool connectTcp(quint16 port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            ::close(fd);
            return false;
        }
        m_fds.push_back(fd);
        return true;
    }
    bool round()
    {
        std::vector<pollfd> p;
        for (int fd : m_fds) {
            if (::write(fd, kCommand.constData(), size_t(kCommand.size())) != kCommand.size())
                return false;
            p.push_back({ fd, POLLIN, 0 });
        }
        std::vector<QByteArray> got(m_fds.size());
        size_t done = 0;
        char buf[256];
        while (done < m_fds.size()) {
            if (::poll(p.data(), p.size(), 5000) <= 0)
                return false;
            for (size_t i = 0; i < p.size(); ++i) {
                if (!(p[i].revents & POLLIN))
                    continue;
                const ssize_t n = ::read(p[i].fd, buf, sizeof buf);
                if (n <= 0)
                    return false;
                got[i].append(buf, n);
                if (got[i].endsWith('\n')) {
                    m_values += got[i].count(';') + 1;
                    got[i].clear();
                    p[i].events = 0;
                    ++done;
                }
            }
        }
        return true;
    }
    long values() const { return m_values; }

private:
    std::vector<int> m_fds;
    long m_values = 0;
};

struct Chamber {
    std::unique_ptr<PollClient> link;
    QPointer<PortForm> driver;
};

void PollExchange(benchmark::State &state)
{
    const bool overPty = state.range(0) == 1;
    const int drivers = static_cast<int>(state.range(1));
    // 1 ms keeps the drivers busy back to back; 20 ms lets each exchange start from an idle program,
    // as a real poll interval does.
    const int pollMs = static_cast<int>(state.range(2));
    QTemporaryDir home;
    qputenv("MERVANE32_HOME", home.path().toLocal8Bit());
    Peer peer;
    QByteArray ini = "[Ports]\n";
    for (int i = 0; overPty && i < drivers; ++i)
        ini += QByteArray::number(i + 1) + "=" + peer.addPty().toLocal8Bit() + "\n";
    BareLoop bare;
    for (int i = 0; overPty && i < drivers; ++i) {
        int slave = -1;
        peer.addPty(&slave);
        bare.add(slave);
    }
    QFile f(QDir(home.path()).filePath(QStringLiteral("comports.ini")));
    f.open(QIODevice::WriteOnly);
    f.write(ini);
    f.close();
    peer.start();
    for (int i = 0; !overPty && i < drivers; ++i) {
        if (!bare.connectTcp(peer.port)) {
            state.SkipWithError("the bare loop could not connect");
            return;
        }
    }

    Round round;
    long &replies = round.replies;
    std::vector<std::unique_ptr<Chamber>> chambers;
    for (int i = 0; i < drivers; ++i) {
        auto c = std::make_unique<Chamber>();
        const CommMethod method = overPty ? CommMethod::Rs232 : CommMethod::TcpIp;
        c->link = std::make_unique<PollClient>(&round, ToId(method), i + 1, pollMs,
            overPty ? QStringLiteral("%1;9600,N,8,1;0;0").arg(i + 1)
                    : QStringLiteral("%1;127.0.0.1").arg(peer.port));
        if (!FLoadComPort(static_cast<qint16>(ToId(method)), c->link.get(), c->driver, {})
            || !c->link->PortOpen()) {
            state.SkipWithError("a driver did not open");
            return;
        }
        chambers.push_back(std::move(c));
    }
    // Warm up: every driver has had its first exchange.
    YieldUntil([&] { return replies >= drivers * 2; }, 10000);

    // One iteration is one round of exchanges: as many as there are drivers. A watchdog ends a round
    // whose replies stopped coming.
    long exchanges = 0;
    bool stalled = false;
    long seen = -1;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        stalled = replies == seen;
        seen = replies;
        if (stalled)
            round.loop.quit();
    });
    watchdog.start(5000);
    // Each iteration: a round of the program's exchanges, then, with the drivers held, the same
    // number on the bare loop. Only the program's rounds count toward the benchmark's time; the CPU
    // time of each side is summed apart.
    double userUs = 0, cpuUs = 0, bareUs = 0;
    for (auto _ : state) {
        const CpuUs a = ThreadCpuUs();
        round.target = replies + drivers;
        round.loop.exec();
        const CpuUs b = ThreadCpuUs();
        if (stalled) {
            state.SkipWithError("replies stopped");
            break;
        }
        exchanges += drivers;
        userUs += b.user - a.user;
        cpuUs += b.user - a.user + b.system - a.system;
        state.PauseTiming();
        // The drivers finish what they have out (a round may end with a command already sent), then
        // stay quiet while the bare loop runs.
        round.held = true;
        YieldUntil([] { return false; }, 3 * pollMs + 5);
        const CpuUs c = ThreadCpuUs();
        const bool ok = bare.round();
        const CpuUs d = ThreadCpuUs();
        bareUs += d.user - c.user + d.system - c.system;
        round.held = false;
        for (auto &ch : chambers)
            ch->link->Release();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the bare loop got no reply");
            break;
        }
    }
    for (auto &c : chambers)
        c->link->PortClose();
    YieldUntil([&] { return PortForm::LoadedDrivers().isEmpty(); }, 20000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const double wireUs = (kCommand.size() + kReply.size()) * 10.0 / 9600.0 * 1e6;
    const double perExchange = exchanges ? cpuUs / exchanges : 0;
    const double barePerExchange = exchanges ? bareUs / exchanges : 0;
    const double extra = perExchange - barePerExchange;
    state.SetItemsProcessed(exchanges);
    state.counters["cpu_us_per_exchange"] = perExchange;
    // The user-space part: the program's own code, without the kernel's wake-ups and device I/O.
    state.counters["user_us_per_exchange"] = exchanges ? userUs / exchanges : 0;
    state.counters["wire_us_9600"] = wireUs;
    state.counters["pct_of_wire"] = 100.0 * perExchange / wireUs;
    state.counters["bare_us_per_exchange"] = barePerExchange;
    state.counters["extra_us_per_exchange"] = extra;
    state.counters["extra_wire_pct"] = 100.0 * extra / wireUs;
    benchmark::DoNotOptimize(bare.values());
}

// The chamber window's real link in front of the drivers: a clsChamberCntrl on a chamber record,
// its poll command fixed, and a host that takes replies as the window does. Counts exchanges for the
// time of one iteration; a round whose replies stop for 5 s is an error (a driver that stalls behind
// real links).
class FixedPollLink : public clsChamberCntrl
{
public:
    QString NextCMD() override
    {
        clsChamberCntrl::NextCMD();
        return QStringLiteral("1:PV?:2:100");
    }
};

class ReleasingHost : public ChamberHost
{
public:
    explicit ReleasingHost(clsChamberCntrl *link, long *replies)
        : m_link(link)
        , m_replies(replies)
    {
    }
    void DataRcv(const QString &reply) override
    {
        if (reply.startsWith(QLatin1String("OK")))
            ++*m_replies;
        m_link->setDataAck(true);
    }
    void PortStatus(const QString &) override { }

private:
    clsChamberCntrl *m_link;
    long *m_replies;
};

void PollExchangeLink(benchmark::State &state)
{
    const bool overPty = state.range(0) == 1;
    const int drivers = static_cast<int>(state.range(1));
    const int pollMs = static_cast<int>(state.range(2));
    QTemporaryDir home;
    qputenv("MERVANE32_HOME", home.path().toLocal8Bit());
    Peer peer;
    QByteArray ini = "[Ports]\n";
    for (int i = 0; overPty && i < drivers; ++i)
        ini += QByteArray::number(i + 1) + "=" + peer.addPty().toLocal8Bit() + "\n";
    QFile f(QDir(home.path()).filePath(QStringLiteral("comports.ini")));
    f.open(QIODevice::WriteOnly);
    f.write(ini);
    f.close();
    peer.start();

    long replies = 0;
    struct LinkChamber {
        FixedPollLink link;
        std::unique_ptr<ReleasingHost> host;
        QPointer<PortForm> driver;
    };
    std::vector<std::unique_ptr<LinkChamber>> chambers;
    const CommMethod method = overPty ? CommMethod::Rs232 : CommMethod::TcpIp;
    for (int i = 0; i < drivers; ++i) {
        auto c = std::make_unique<LinkChamber>();
        auto record = std::make_shared<clsChamber>();
        record->setChamberID(i + 1);
        record->setControllerID(ToId(InterfaceId::QY3));
        record->setCommMethodID(ToId(method));
        record->setStationID(1);
        record->setComPortID(i + 1);
        record->setChamberPoll(pollMs);
        record->setChamberTimeout(2000);
        record->setPortSetup(overPty ? QStringLiteral("%1;9600,N,8,1;0;0").arg(i + 1)
                                     : QStringLiteral("%1;127.0.0.1").arg(peer.port));
        c->link.ChamberInfo(record);
        c->host = std::make_unique<ReleasingHost>(&c->link, &replies);
        c->link.HostChamber(c->host.get());
        if (!FLoadComPort(static_cast<qint16>(ToId(method)), &c->link, c->driver, {}) || !c->link.PortOpen()) {
            state.SkipWithError("a driver did not open");
            return;
        }
        chambers.push_back(std::move(c));
    }
    long exchanges = 0;
    bool stalled = false;
    for (auto _ : state) {
        const long before = replies;
        long seen = replies;
        QElapsedTimer quiet;
        quiet.start();
        // One round: every driver once, by count.
        YieldUntil(
            [&] {
                if (replies != seen) {
                    seen = replies;
                    quiet.restart();
                }
                stalled = quiet.elapsed() > 5000;
                return replies >= before + drivers || stalled;
            },
            600000);
        if (stalled) {
            state.SkipWithError("replies stopped");
            break;
        }
        exchanges += replies - before;
    }
    for (auto &c : chambers)
        c->link.PortClose();
    YieldUntil([&] { return PortForm::LoadedDrivers().isEmpty(); }, 20000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.SetItemsProcessed(exchanges);
}

} // namespace

BENCHMARK(PollExchangeLink)
    ->ArgNames({ "pty", "drivers", "poll_ms" })
    ->ArgsProduct({ { 0, 1 }, { 8 }, { 1 } })
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(1.0);

BENCHMARK(PollExchange)
    ->ArgNames({ "pty", "drivers", "poll_ms" })
    ->ArgsProduct({ { 0, 1 }, { 1, 8, 32, 64 }, { 1, 20 } })
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(1.0);

int main(int argc, char **argv)
{
    // The program's event dispatcher unless --glib asks for the GLib one (to compare the two).
    bool glib = false;
    for (int i = 1; i < argc; ++i)
        glib = glib || qstrcmp(argv[i], "--glib") == 0;
    if (!glib)
        SelectEventDispatcher();
    else
        qunsetenv("QT_NO_GLIB");
    QCoreApplication app(argc, argv);
    benchmark::AddCustomContext("event_dispatcher",
        QAbstractEventDispatcher::instance()->metaObject()->className());
    RegisterLinkParts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
