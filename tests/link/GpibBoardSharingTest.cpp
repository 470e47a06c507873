// Many chambers on one GPIB board: each gets its share of the bus, its own answers, and the windows
// keep running. These run for ten seconds each, as the shares only show over many exchanges.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "BusTestSupport.h"

namespace
{

constexpr int kBoardTavrel3 = 1;

// The longest gap between two ticks of a 5 ms timer on the GUI thread: its worst stall. The time the
// thread only waited for a processor (the scheduler's run-queue wait, where the system tells it) is no
// stall of the program's and is left out, so that a machine busy with other work does not read as one;
// a call that blocks the thread, or work that keeps it busy, still counts whole.
class StallMeter
{
public:
    StallMeter()
        : m_schedstat(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC))
    {
        m_tick.setInterval(5);
        m_tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            const qint64 waited = RunQueueWaitMs();
            m_longest = qMax(m_longest, now - m_last - (waited - m_lastWaited));
            m_last = now;
            m_lastWaited = waited;
        });
        m_lastWaited = RunQueueWaitMs();
        m_clock.start();
        m_tick.start();
    }
    ~StallMeter()
    {
        if (m_schedstat >= 0)
            ::close(m_schedstat);
    }
    StallMeter(const StallMeter &) = delete;
    StallMeter &operator=(const StallMeter &) = delete;
    qint64 Longest() const { return m_longest; }

private:
    // "<ns on a processor> <ns waiting for one> <time slices>"; 0 where it cannot be read.
    qint64 RunQueueWaitMs() const
    {
        char text[96];
        const ssize_t n = m_schedstat >= 0 ? ::pread(m_schedstat, text, sizeof text - 1, 0) : -1;
        if (n <= 0)
            return 0;
        text[n] = '\0';
        unsigned long long running = 0, waiting = 0;
        return std::sscanf(text, "%llu %llu", &running, &waiting) == 2 ? qint64(waiting / 1000000) : 0;
    }

    int m_schedstat = -1;
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_lastWaited = 0;
    qint64 m_longest = 0;
};

// Runs the event loop for ms.
void RunFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Chambers at addresses 1..n of board 0, each polling its own address every 50 ms; the simulated
// device at each address answers with its address.
void EveryChamberGetsItsShare(int n)
{
    GpibSim sim;
    QStringList args { "--reply", "Q=>$S" };
    for (int pad = 1; pad <= n; ++pad)
        args << "--gpib-device" << QStringLiteral("%1=%2").arg(pad).arg(kBoardTavrel3);
    ASSERT_TRUE(sim.start(args));
    std::vector<std::unique_ptr<TestChamber>> chambers;
    for (int pad = 1; pad <= n; ++pad) {
        auto ch = std::make_unique<TestChamber>(4, "GPIB0;0", kBoardTavrel3, pad);
        ch->link.setPollInterval(50);
        ch->link.script = { QStringLiteral("%1:Q:1:300").arg(pad) };
        ASSERT_TRUE(ch->connect()) << pad;
        chambers.push_back(std::move(ch));
    }
    for (auto &ch : chambers)
        ASSERT_TRUE(ch->waitReplies(1));
    std::vector<qsizetype> before;
    for (auto &ch : chambers)
        before.push_back(ch->host.replies.size());

    StallMeter stall;
    RunFor(10000);

    QStringList counts;
    qsizetype fewest = std::numeric_limits<qsizetype>::max(), most = 0;
    for (int i = 0; i < n; ++i) {
        const QStringList &replies = chambers[size_t(i)]->host.replies;
        const QString mine = QStringLiteral("OK:300:%1").arg(i + 1);
        EXPECT_EQ(replies.count(mine), replies.size()) << "chamber " << i + 1 << " got another's answer";
        const qsizetype got = replies.size() - before[size_t(i)];
        counts << QString::number(got);
        fewest = std::min(fewest, got);
        most = std::max(most, got);
    }
    SCOPED_TRACE("replies in 10 s: " + counts.join(u'/').toStdString());
    // Enough exchanges for the shares to mean something, and none more than 20 % behind the most.
    EXPECT_GE(fewest, 20);
    EXPECT_GE(fewest * 5, most * 4);
    EXPECT_LT(stall.Longest(), 100);
    for (auto &ch : chambers)
        ch->disconnect();
}

} // namespace

TEST(GpibBoardSharing, sevenChambersOnOneBoardGetEqualShares)
{
    EveryChamberGetsItsShare(7);
}

TEST(GpibBoardSharing, fifteenChambersTheBoardsLimitGetEqualShares)
{
    EveryChamberGetsItsShare(15);
}

TEST(GpibBoardSharing, aSilentDeviceLetsTheHealthyOneOnItsBoardBeServed)
{
    GpibSim sim;
    // The Tavrel 3 at address 5 is asked what it has no answer for: each of its reads waits out the
    // 10 s device time-out.
    ASSERT_TRUE(sim.start({ "--gpib-device", "5=1", "--gpib-device", "6=1", "--reply", "Q=>$S" }));
    TestChamber silent(4, "GPIB0;0", kBoardTavrel3, 5);
    TestChamber healthy(4, "GPIB0;0", kBoardTavrel3, 6);
    silent.link.script = { "5:X:1:300" };
    healthy.link.script = { "6:Q:1:300" };
    for (TestChamber *ch : { &silent, &healthy })
        ch->link.setPollInterval(50);
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> at; // when the healthy chamber's replies came
    QTimer watch;
    qsizetype seen = 0;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (; seen < healthy.host.replies.size(); ++seen)
            at.push_back(clock.elapsed());
    });
    watch.start(5);
    ASSERT_TRUE(silent.connect());
    ASSERT_TRUE(healthy.connect());
    StallMeter stall;
    RunFor(12000);
    watch.stop();

    EXPECT_EQ(silent.host.replies.mid(0, 1), QStringList({ "Error:20006:No Desc" }))
        << "the silent device still gets its whole time-out";
    EXPECT_EQ(healthy.host.replies.count("OK:300:6"), healthy.host.replies.size());
    // Served all along, not only in the moments between the silent device's time-outs.
    qint64 longestGap = at.empty() ? 12000 : at.front();
    for (size_t i = 1; i < at.size(); ++i)
        longestGap = std::max(longestGap, at[i] - at[i - 1]);
    EXPECT_GE(at.size(), 20u);
    EXPECT_LT(longestGap, 2000);
    EXPECT_LT(stall.Longest(), 100);
    healthy.disconnect();
    silent.disconnect();
}
