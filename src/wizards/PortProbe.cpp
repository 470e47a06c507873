#include "wizards/PortProbe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QSet>

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/clsDBMain.h"
#include "core/texts/PortCodeTexts.h"
#include "platform/CommControl.h"
#include "platform/GpibLayer.h"
#include "platform/YieldingWait.h"

Q_LOGGING_CATEGORY(lcPortProbe, "mervane.wizards.portprobe", QtInfoMsg)

namespace
{

constexpr int kMaxComPort = 16;

WizRow Entry(int position, const QVariant &tag, const QStringList &columns)
{
    WizRow r;
    r.cells << QString::number(position) << columns;
    r.tag = tag;
    return r;
}

} // namespace

qint32 FGPIBStatusCode(int ibsta, int iberr)
{
    static const int known[] = { 0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 14, 15, 16, 20 };
    if (ibsta & IbstaERR) {
        for (int e : known)
            if (e == iberr)
                return 20000 + iberr;
        return 20022;
    }
    return iberr == 0 ? 20021 : 0;
}

QString FProbeSerialDevice(const QString &devicePath, int waitMs)
{
    QSerialPort port;
    port.setPortName(devicePath);
    // The probe never sets line settings of its own: every port is asked at 9600,N,8,1.
    port.setBaudRate(9600);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!port.open(QIODevice::ReadWrite)) {
        // Held by another program (its lock, or an exclusive open) or closed to this user: the port
        // exists and is listed, but as in use. Anything else means there is no such port.
        const bool held = port.error() == QSerialPort::PermissionError;
        qCDebug(lcPortProbe) << "not opened" << devicePath << port.errorString();
        return held ? QString::fromLatin1(kComInUse) : QString();
    }
    port.clear();
    port.write("AT\r");
    port.flush();
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    // The first bytes of an answer end the wait; the bound is real time, whatever the machine's speed.
    YieldUntil(
        [&] {
            port.waitForReadyRead(0);
            return port.bytesAvailable() > 0;
        },
        waitMs);
    reply = port.readAll();
    port.close();
    qCDebug(lcPortProbe) << devicePath << "answered" << reply << "after" << clock.elapsed() << "ms";
    if (reply.isEmpty())
        return QString::fromLatin1(kComAvail);
    return QString::fromLatin1(reply).toUpper().trimmed().contains(QLatin1String("OK"))
        ? QString::fromLatin1(kComModem)
        : QString::fromLatin1(kComAvailAnswer);
}

QList<int> FComPortCandidates()
{
    const QMap<int, QString> mapped = CommPortMap();
    QSet<QString> listed;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        listed.insert(info.systemLocation());
    QList<int> ports;
    for (int n = 1; n <= kMaxComPort; ++n) {
        if (mapped.contains(n) || listed.contains(QStringLiteral("/dev/ttyS%1").arg(n - 1)))
            ports << n;
    }
    return ports;
}

QString FDefaultDeviceRoot()
{
    const QString root = qEnvironmentVariable("MERVANE32_DEVICE_ROOT");
    return root.isEmpty() ? QStringLiteral("/dev") : root;
}

QList<UsbSerialDevice> FUsbSerialDevices(const QString &deviceRoot)
{
    QList<UsbSerialDevice> devices;
    QSet<QString> reached;
    const QDir byId(deviceRoot + QStringLiteral("/serial/by-id"));
    for (const QFileInfo &link : byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString device = link.canonicalFilePath();
        if (device.isEmpty())
            continue; // a link left behind by an unplugged device
        reached.insert(device);
        // The list is narrow: it shows the kernel's name of the node the link names (ttyUSB0), the
        // mapping keeps the link itself.
        devices.append({ link.absoluteFilePath(), QFileInfo(link.symLinkTarget()).fileName() });
    }
    const QDir dev(deviceRoot);
    const QStringList patterns { QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*") };
    for (const QFileInfo &node :
        dev.entryInfoList(patterns, QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString device = node.canonicalFilePath();
        if (device.isEmpty() || reached.contains(device))
            continue;
        reached.insert(device);
        devices.append({ node.absoluteFilePath(), node.fileName() });
    }
    std::sort(devices.begin(), devices.end(),
        [](const UsbSerialDevice &a, const UsbSerialDevice &b) { return a.name < b.name; });
    return devices;
}

QVector<WizColumn> FComPortColumns()
{
    return { { QStringLiteral("Index"), WizColumn::Design, 0 },
        { QStringLiteral("Name"), WizColumn::OfRest, 0.5 },
        { QStringLiteral("Status"), WizColumn::OfRest, 0.5 } };
}

QVector<WizColumn> FGpibCardColumns()
{
    // The status columns are sized for their longest texts ("Not Installed"); the driver's status text
    // takes what is left.
    return { { QStringLiteral("Index"), WizColumn::Design, 0 },
        { QStringLiteral("Name"), WizColumn::Design, 0 },
        { QStringLiteral("PC Status"), WizColumn::OfRest, 0.25 },
        { QStringLiteral("APP Status"), WizColumn::OfRest, 0.2 },
        { QStringLiteral("GPIB Status"), WizColumn::Fill, 0 } };
}

PortProbe::~PortProbe() = default;

qint32 PortProbe::FScanComPorts(WizList &list)
{
    list.Clear();
    for (const int n : FComPortCandidates()) {
        const QString path = CommPortDevicePath(n);
        const QString state = FProbeSerialDevice(path, waitMs);
        if (!state.isEmpty()) {
            WizRow row
                = Entry(int(list.rows.size()) + 1, qint16(n), { QStringLiteral("Com%1").arg(n), state });
            row.toolTip = path;
            list.Add(row);
        }
        if (yield)
            yield();
    }
    // Adapters comports.ini already maps are listed above under their number.
    QSet<QString> mapped;
    for (const QString &path : CommPortMap())
        mapped.insert(QFileInfo(path).canonicalFilePath());
    for (const UsbSerialDevice &device : FUsbSerialDevices(deviceRoot)) {
        if (mapped.contains(QFileInfo(device.path).canonicalFilePath()))
            continue;
        const QString state = FProbeSerialDevice(device.path, waitMs);
        if (!state.isEmpty()) {
            WizRow row = Entry(int(list.rows.size()) + 1, device.path, { device.name, state });
            row.toolTip = device.path;
            list.Add(row);
        }
        if (yield)
            yield();
    }
    list.SetColumns(FComPortColumns());
    list.ClearSelection();
    return 0;
}

qint32 PortProbe::FProbeGPIBCards(WizList &list)
{
    list.Clear();
    for (int b = 0; b <= 1; ++b) {
        const QString name = QStringLiteral("GPIB%1").arg(b);
        if (GO_objDBMain && GO_objDBMain->FGpibBoardInUse(b)) {
            list.Add(Entry(int(list.rows.size()) + 1, qint16(b),
                { name, QStringLiteral("Installed"), QStringLiteral("In Use"),
                    QStringLiteral("In use by a loaded chamber") }));
        } else {
            SendIFC(b);
            const int sta = ThreadIbsta(), err = ThreadIberr();
            const QString status = FGetErrCodeMsg(FGPIBStatusCode(sta, err));
            const bool used = !(sta & IbstaERR) && GO_objDBMain && GO_objDBMain->FFindGPIBPort(name);
            if (sta & IbstaERR)
                list.Add(Entry(int(list.rows.size()) + 1, qint16(b),
                    { name, QStringLiteral("Not Installed"), QStringLiteral("Not Used"), status }));
            else
                list.Add(Entry(int(list.rows.size()) + 1, qint16(b),
                    { name, QStringLiteral("Installed"),
                        used ? QStringLiteral("In Use") : QStringLiteral("Not Used"), status }));
        }
        if (yield)
            yield();
    }
    list.SetColumns(FGpibCardColumns());
    list.ClearSelection();
    return 0;
}
