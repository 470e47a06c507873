// The port wizard's probes against real peers: pty serial ports (a modem-like responder, a device that
// answers without OK, one that answers too late, silence, a port another program holds, a device that
// does not exist) and the simulated GPIB bus.
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "NullModem.h"
#include "PortWizardFixture.h"
#include "platform/GpibLayer.h"

namespace
{

// A pty whose far end answers every "AT" carriage return with a reply, after a delay.
class PtyResponder
{
public:
    PtyResponder(QByteArray reply, int delayMs)
        : m_reply(std::move(reply))
        , m_delayMs(delayMs)
        , m_thread([this] { run(); })
    {
    }
    ~PtyResponder()
    {
        m_stop = true;
        m_thread.join();
    }
    QString path() const { return m_pty.slavePath(); }
    bool ok() const { return m_pty.ok(); }

private:
    void run()
    {
        QByteArray seen;
        while (!m_stop) {
            pollfd p { m_pty.master(), POLLIN, 0 };
            if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
                continue;
            char buf[64];
            const ssize_t n = ::read(m_pty.master(), buf, sizeof buf);
            if (n <= 0)
                continue;
            seen.append(buf, int(n));
            if (!seen.contains("AT\r") || m_reply.isEmpty())
                continue;
            seen.clear();
            std::this_thread::sleep_for(std::chrono::milliseconds(m_delayMs));
            [[maybe_unused]] const ssize_t w
                = ::write(m_pty.master(), m_reply.constData(), size_t(m_reply.size()));
        }
    }

    PtyPair m_pty;
    QByteArray m_reply;
    int m_delayMs;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

struct PortProbing : PortWizardFixture {
    void MapPorts(const QMap<int, QString> &ports)
    {
        QFile ini(home.file(QStringLiteral("comports.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Text));
        ini.write("[Ports]\n");
        for (auto it = ports.begin(); it != ports.end(); ++it)
            ini.write(QStringLiteral("%1=%2\n").arg(it.key()).arg(it.value()).toLocal8Bit());
    }
    // The entry of a port number as "Name|Status", or "none".
    static QString EntryOf(const WizList &l, int n)
    {
        for (const WizRow &r : l.rows)
            if (r.tag.toInt() == n)
                return r.Cell(1) + u'|' + r.Cell(2);
        return QStringLiteral("none");
    }
};

struct GpibProbing : PortWizardFixture {
    QTemporaryDir dir;
    ChildProcess sim;
    bool StartBus()
    {
        const QString socket = dir.filePath(QStringLiteral("bus"));
        qputenv("MERVANE32_GPIB", ("sim:" + socket).toLocal8Bit());
        UnregisterGpibGlobalsForThread();
        return sim.start(BuiltProgram(QStringLiteral("mervane32-sim")),
                   { "--mode", "gpib", "--socket", socket, "--gpib-device", "5=1" })
            && sim.waitForOutput("READY ");
    }
    void TearDown() override
    {
        UnregisterGpibGlobalsForThread();
        qunsetenv("MERVANE32_GPIB");
        PortWizardFixture::TearDown();
    }
    static QStringList Rows(const WizList &l)
    {
        QStringList out;
        for (const WizRow &r : l.rows)
            out << r.cells.mid(1).join(u'|');
        return out;
    }
};

} // namespace

TEST_F(PortProbing, serialStatesFromRealPorts)
{
    PtyResponder modem("\r\nok\r\n", 0);
    PtyResponder chatty("READY>", 0);
    PtyResponder late("OK\r\n", 600);
    PtyResponder silent(QByteArray(), 0);
    PtyPair held;
    ASSERT_TRUE(modem.ok() && chatty.ok() && late.ok() && silent.ok() && held.ok());
    MapPorts({ { 3, modem.path() }, { 4, chatty.path() }, { 5, late.path() }, { 6, silent.path() },
        { 7, held.slavePath() }, { 8, QStringLiteral("/dev/mervane32-no-such-port") } });
    QSerialPort other;
    other.setPortName(held.slavePath());
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));

    ASSERT_TRUE(StartDatabases());
    PortProbe probe;
    WizList list;
    EXPECT_EQ(probe.FScanComPorts(list), 0);
    EXPECT_EQ(EntryOf(list, 3), QStringLiteral("Com3|Modem?"));
    EXPECT_EQ(EntryOf(list, 4), QStringLiteral("Com4|Avail?"));
    EXPECT_EQ(EntryOf(list, 5), QStringLiteral("Com5|Avail")) << "an answer after the wait counts as silence";
    EXPECT_EQ(EntryOf(list, 6), QStringLiteral("Com6|Avail"));
    EXPECT_EQ(EntryOf(list, 7), QStringLiteral("Com7|IN USE*"));
    EXPECT_EQ(EntryOf(list, 8), QStringLiteral("none"));
    // Entries are numbered by their position and tagged with the port number; no entry stays chosen.
    for (int i = 0; i < list.rows.size(); ++i)
        EXPECT_EQ(list.rows[i].Cell(0), QString::number(i + 1));
    EXPECT_EQ(list.selected, -1);
    // Every port the probe opened is closed again.
    QSerialPort again;
    again.setPortName(modem.path());
    EXPECT_TRUE(again.open(QIODevice::ReadWrite));
}

TEST(PortProbeStatus, gpibStatusCodeOfTheInterfaceClear)
{
    EXPECT_EQ(FGPIBStatusCode(IbstaERR, ENEB), 20007);
    EXPECT_EQ(FGPIBStatusCode(IbstaERR, EDVR), 20000);
    EXPECT_EQ(FGPIBStatusCode(IbstaERR, ETAB), 20020);
    EXPECT_EQ(FGPIBStatusCode(IbstaERR, EDMA), 20022);
    EXPECT_EQ(FGPIBStatusCode(IbstaERR, 13), 20022);
    EXPECT_EQ(FGPIBStatusCode(IbstaCMPL, 0), 20021);
    EXPECT_EQ(FGPIBStatusCode(IbstaCMPL, ENOL), 0);
}

TEST_F(GpibProbing, boardsOnTheSimulatedBus)
{
    ASSERT_TRUE(StartBus());
    AddPort(CommMethod::GpibCard, QStringLiteral("GPIB0;0"), QStringLiteral("CARD"));
    ASSERT_TRUE(StartDatabases());
    PortProbe probe;
    WizList list;
    EXPECT_EQ(probe.FProbeGPIBCards(list), 0);
    EXPECT_EQ(Rows(list),
        QStringList({ "GPIB0|Installed|In Use|GPIB Interface OK ",
            "GPIB1|Not Installed|Not Used|ENEB -  None existent GPIB Interface" }));
    EXPECT_EQ(list.rows[1].tag.toInt(), 1);
    EXPECT_TRUE(sim.waitForOutput("IFC 1"));
    EXPECT_TRUE(sim.output().contains("IFC 0"));
}

TEST_F(GpibProbing, aBoardALoadedChamberUsesIsNeverCleared)
{
    ASSERT_TRUE(StartBus());
    const qint32 card = AddPort(CommMethod::GpibCard, QStringLiteral("GPIB0;0"), QStringLiteral("CARD"));
    const qint32 chamber = AddChamber(CommMethod::GpibDevice, card, 5);
    ASSERT_TRUE(StartDatabases());
    // The chamber's window is open.
    Sql({ QStringLiteral("UPDATE tblAChamberlist SET Loaded = -1 WHERE ChamberID = %1").arg(chamber) });
    PortProbe probe;
    WizList list;
    probe.FProbeGPIBCards(list);
    ASSERT_EQ(list.rows.size(), 2);
    EXPECT_EQ(list.rows[0].cells.mid(1, 3), QStringList({ "GPIB0", "Installed", "In Use" }));
    ASSERT_TRUE(sim.waitForOutput("IFC 1"));
    EXPECT_FALSE(sim.output().contains("IFC 0"));
}

TEST_F(GpibProbing, withoutAGpibLayerBothBoardsAreNotInstalled)
{
    qputenv("MERVANE32_GPIB", "sim:" + dir.filePath(QStringLiteral("nobody")).toLocal8Bit());
    UnregisterGpibGlobalsForThread();
    ASSERT_TRUE(StartDatabases());
    PortProbe probe;
    WizList list;
    EXPECT_EQ(probe.FProbeGPIBCards(list), 0);
    EXPECT_EQ(Rows(list),
        QStringList({ "GPIB0|Not Installed|Not Used|EDVR - GPIB System Error",
            "GPIB1|Not Installed|Not Used|EDVR - GPIB System Error" }));
}
