#include "BusTestSupport.h"

#include <QCoreApplication>

#include "link/FLoadComPort.h"
#include "platform/GpibLayer.h"
#include "link/drivers/SharedPortDriver.h"

GpibSim::GpibSim() = default;

GpibSim::~GpibSim()
{
    UnregisterGpibGlobalsForThread();
    qunsetenv("MERVANE32_GPIB");
}

bool GpibSim::start(const QStringList &args)
{
    const QString socket = m_dir.filePath(QStringLiteral("bus"));
    qputenv("MERVANE32_GPIB", ("sim:" + socket).toLocal8Bit());
    UnregisterGpibGlobalsForThread();
    return m_proc.start(BuiltProgram(QStringLiteral("mervane32-sim")),
               QStringList { "--mode", "gpib", "--socket", socket } + args)
        && m_proc.waitForOutput("READY ");
}

bool GpibSim::control(const QString &line)
{
    m_proc.process().write((line + u'\n').toLocal8Bit());
    const QByteArray ack = "ACK " + line.toLocal8Bit();
    return WaitFor([&] { return m_proc.output().contains(ack); }, 10000);
}

QStringList GpibSim::calls(int from) const
{
    static const char *kinds[]
        = { "DEV ", "CONFIG ", "ASK ", "CLR ", "CMD ", "RX ", "TX ", "ONL ", "SRE ", "IFC ", "TIMEOUT" };
    QStringList out;
    for (const QByteArray &line : m_proc.output().split('\n')) {
        // A read is made in slices, each under a short device time-out set just before it and put
        // back just after: those switches say nothing about the exchange and are left out.
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 4 && f.at(0) == "CONFIG" && f.at(1).toInt() >= 16 && f.at(2) == "3")
            continue;
        for (const char *k : kinds)
            if (line.startsWith(k)) {
                out << QString::fromLatin1(line);
                break;
            }
    }
    return out.mid(from);
}

bool GpibSim::waitFor(const QString &text, int ms) const
{
    return WaitFor([&] { return calls().contains(text); }, ms);
}

void SharedHost::PortStatus(const QString &status)
{
    statuses << status;
    const QStringList f = status.split(u':');
    if (f.size() >= 2 && (f.at(1) == QLatin1String("1") || f.at(1) == QLatin1String("3"))) {
        if (m_l->ComPortLoaded() && *m_d)
            (*m_d)->PRemCntrl(m_l);
        m_l->PortClose();
    }
}

SharedChamber::SharedChamber(int method, const QString &setup, int chamberId, int station, int interfaceId)
{
    link.setCommMethodID(method);
    link.setCommPortType(method);
    link.setCommMethodName(QStringLiteral("Method %1").arg(method));
    link.setPortSetup(setup);
    link.setInterfaceID(interfaceId);
    link.setStationID(static_cast<qint16>(station));
    link.setChamberID(chamberId);
    link.setCommPortID(1);
    link.setPollInterval(20);
    link.setPTimeOut(500);
    link.setHost(&host);
}

SharedChamber::~SharedChamber()
{
    QPointer<PortForm> d = driver;
    if (link.ComPortLoaded())
        disconnect();
    // The last chamber to leave waits for the driver to close, so that no driver outlives its test.
    if (auto *shared = qobject_cast<SharedPortDriver *>(d.data()); shared && shared->Clients().Count() == 0)
        WaitFor([&] { return !d || !d->IsLoaded(); }, 15000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool SharedChamber::connect()
{
    return FLoadComPort(static_cast<qint16>(link.CommMethodID()), &link, driver,
        [this](const QString &text) { portInfo = text; });
}

void SharedChamber::disconnect()
{
    if (link.ComPortLoaded() && driver)
        driver->PRemCntrl(&link);
    link.PortClose();
}

bool SharedChamber::waitReplies(int n, int ms)
{
    return WaitFor([this, n] { return host.replies.size() >= n; }, ms);
}
