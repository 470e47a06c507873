// The port wizard's probes against real peers: pty serial ports (a modem-like responder, a device that
// answers without OK, one that answers too late, silence, a port another program holds, a device that
// does not exist) and the simulated GPIB bus.
#include <QDir>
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
#include "platform/CommControl.h"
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

// A device folder standing in for /dev: ttyUSB and ttyACM nodes as links to pty slaves, and
// serial/by-id links to them as udev makes them (relative, "../../ttyUSB0").
struct DeviceFolder {
    QTemporaryDir dir;
    DeviceFolder() { QDir(dir.path()).mkpath(QStringLiteral("serial/by-id")); }
    QString root() const { return dir.path(); }
    QString node(const QString &name) const { return dir.filePath(name); }
    bool Add(const QString &name, const QString &target) { return QFile::link(target, node(name)); }
    bool AddById(const QString &idName, const QString &node)
    {
        return QFile::link(
            QStringLiteral("../../") + node, dir.filePath(QStringLiteral("serial/by-id/") + idName));
    }
};

struct UsbAdapters : PortProbing {
    DeviceFolder dev;
    // The probe the wizard runs: the real one, on the stand-in device folder.
    void UseRealProbe()
    {
        auto real = std::make_shared<PortProbe>();
        real->deviceRoot = dev.root();
        probe.reset();
        realProbe = real;
    }
    std::shared_ptr<PortProbe> realProbe;
    // The port wizard, on the real probe, at the serial set-up step of a new RS-232 port.
    void OpenSerialSetup()
    {
        UseRealProbe();
        if (!started) {
            ASSERT_TRUE(StartDatabases());
            started = true;
        }
        w = std::make_unique<PortWizard>(realProbe);
        GI_intPortOp = wmDefine;
        w->setControlMode(wmDefine);
        w->Form_Load();
        DefineToSetup(CommMethod::Rs232);
    }
    static int RowNamed(const WizList &l, const QString &name)
    {
        for (int i = 0; i < l.rows.size(); ++i)
            if (l.rows[i].Cell(1) == name)
                return i;
        return -1;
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

TEST_F(UsbAdapters, theScanListsEveryAdapterOnceUnderItsDeviceName)
{
    PtyResponder modem("\r\nOK\r\n", 0);
    PtyResponder silent(QByteArray(), 0);
    PtyResponder mapped(QByteArray(), 0);
    ASSERT_TRUE(modem.ok() && silent.ok() && mapped.ok());
    ASSERT_TRUE(dev.Add(QStringLiteral("ttyUSB0"), modem.path()));
    ASSERT_TRUE(dev.AddById(QStringLiteral("usb-Acme_RS485_A1B2-if00-port0"), QStringLiteral("ttyUSB0")));
    ASSERT_TRUE(dev.Add(QStringLiteral("ttyACM0"), silent.path()));
    ASSERT_TRUE(dev.Add(QStringLiteral("ttyUSB1"), mapped.path()));
    // A link an unplugged adapter left behind leads nowhere and is no device.
    ASSERT_TRUE(dev.AddById(QStringLiteral("usb-Gone_Adapter-if00-port0"), QStringLiteral("ttyUSB9")));
    // The installation already maps ttyUSB1 to port 4: it is listed under its number only.
    MapPorts({ { 4, dev.node(QStringLiteral("ttyUSB1")) } });

    ASSERT_TRUE(StartDatabases());
    PortProbe probe;
    probe.deviceRoot = dev.root();
    WizList list;
    EXPECT_EQ(probe.FScanComPorts(list), 0);
    QStringList entries;
    for (const WizRow &r : list.rows)
        if (r.Cell(1) != QStringLiteral("Com%1").arg(r.tag.toInt()) || r.tag.toInt() == 4)
            entries << r.Cell(1) + u'|' + r.Cell(2) + u'|' + r.tag.toString();
    const QString byId = dev.root() + QStringLiteral("/serial/by-id/usb-Acme_RS485_A1B2-if00-port0");
    EXPECT_EQ(entries,
        QStringList({ QStringLiteral("Com4|Avail|4"),
            QStringLiteral("ttyACM0|Avail|") + dev.node(QStringLiteral("ttyACM0")),
            QStringLiteral("ttyUSB0|Modem?|") + byId }))
        << "an adapter is named by its node and mapped by its by-id link; a mapped adapter is not offered "
           "twice";
    for (int i = 0; i < list.rows.size(); ++i)
        EXPECT_EQ(list.rows[i].Cell(0), QString::number(i + 1));
}

TEST_F(UsbAdapters, choosingAnAdapterMapsItUnderTheNextFreeNumber)
{
    PtyResponder adapter(QByteArray(), 0);
    PtyResponder first(QByteArray(), 0);
    ASSERT_TRUE(adapter.ok() && first.ok());
    ASSERT_TRUE(dev.Add(QStringLiteral("ttyUSB0"), adapter.path()));
    ASSERT_TRUE(dev.AddById(QStringLiteral("usb-FTDI_FT232R_X1-if00-port0"), QStringLiteral("ttyUSB0")));
    // Port 1 is mapped, and a stored serial port uses 2 (its device is missing today): neither is free.
    {
        QFile ini(home.file(QStringLiteral("comports.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Text));
        ini.write(QStringLiteral("; lab adapters\n[Ports]\n1=%1\n\n[Site]\nName=Lab 2\n")
                      .arg(first.path())
                      .toLocal8Bit());
    }
    AddPort(CommMethod::Rs232, QStringLiteral("2;9600,N,8,1;0;0"), QStringLiteral("COM2 9600 8N1 None None"));
    QList<int> taken = FComPortCandidates();
    taken << 1 << 2;
    int expected = 1;
    while (taken.contains(expected))
        ++expected;
    ASSERT_LE(expected, 16);

    ASSERT_NO_FATAL_FAILURE(OpenSerialSetup());
    const int row = RowNamed(w->List(kPwComPorts), QStringLiteral("ttyUSB0"));
    ASSERT_GE(row, 0);
    Click(kPwComPorts, row);

    const QString byId = dev.root() + QStringLiteral("/serial/by-id/usb-FTDI_FT232R_X1-if00-port0");
    EXPECT_EQ(CommPortMap().value(expected), byId);
    EXPECT_EQ(CommPortDevicePath(expected), byId) << "the drivers find the adapter by its number";
    EXPECT_EQ(CommPortMap().value(1), first.path());
    EXPECT_TRUE(home.read(QStringLiteral("comports.ini")).contains("[Site]\nName=Lab 2"))
        << "the rest of the file is kept";
    const WizRow &entry = w->List(kPwComPorts).rows[row];
    EXPECT_EQ(entry.Cell(1), QStringLiteral("Com%1").arg(expected));
    EXPECT_EQ(entry.toolTip, byId);
    EXPECT_EQ(w->List(kPwComPorts).selected, row);

    w->cboPreset_Click(1);
    ASSERT_TRUE(Next()) << Status().toStdString();
    w->NavClick(3);
    const qint32 id = Value(QStringLiteral("SELECT max(ComPortID) FROM tblSCommPortList")).toInt();
    EXPECT_EQ(Value(QStringLiteral("SELECT PortSetup FROM tblSCommPortList WHERE ComPortID = %1").arg(id))
                  .toString(),
        QStringLiteral("%1;19200,N,8,1;0;1").arg(expected));

    // The next scan lists the adapter under its number, once.
    WizList again;
    realProbe->FScanComPorts(again);
    EXPECT_EQ(RowNamed(again, QStringLiteral("ttyUSB0")), -1);
    EXPECT_GE(RowNamed(again, QStringLiteral("Com%1").arg(expected)), 0);
}

TEST_F(UsbAdapters, anAdapterWithoutAFreeNumberIsNotChosen)
{
    PtyResponder adapter(QByteArray(), 0);
    ASSERT_TRUE(adapter.ok());
    ASSERT_TRUE(dev.Add(QStringLiteral("ttyACM0"), adapter.path()));
    QMap<int, QString> all;
    for (int n = 1; n <= 16; ++n)
        all.insert(n, QStringLiteral("/dev/mervane32-no-such-port-%1").arg(n));
    MapPorts(all);
    const QByteArray before = home.read(QStringLiteral("comports.ini"));

    ASSERT_NO_FATAL_FAILURE(OpenSerialSetup());
    const int row = RowNamed(w->List(kPwComPorts), QStringLiteral("ttyACM0"));
    ASSERT_GE(row, 0);
    Click(kPwComPorts, row);
    EXPECT_EQ(w->List(kPwComPorts).selected, -1);
    EXPECT_EQ(home.read(QStringLiteral("comports.ini")), before);
    EXPECT_TRUE(Status().contains(QStringLiteral("No Com Port number could be given to this device")))
        << Status().toStdString();
    EXPECT_FALSE(Next());
}
