#include "platform/fax/FaxFinder.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>

#include "platform/CommControl.h"

Q_LOGGING_CATEGORY(lcFaxFinder, "mervane.platform.fax.finder", QtInfoMsg)

namespace
{
// Sends one command and gathers the lines up to the final result, each wait bounded. Echoed commands
// and empty lines are left out of *info.
FaxResult Ask(QSerialPort &port, const QByteArray &command, int replyMs, QStringList *info)
{
    port.write(command + '\r');
    if (!port.waitForBytesWritten(replyMs))
        return FaxResult::None;
    QDeadlineTimer deadline(replyMs);
    QByteArray pending;
    for (;;) {
        qsizetype end;
        while ((end = pending.indexOf('\r')) >= 0 || (end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromLatin1(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (line.isEmpty() || line.toLatin1() == command)
                continue;
            const FaxResult r = FaxResultOf(line);
            if (r != FaxResult::None)
                return r;
            *info << line;
        }
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || !port.waitForReadyRead(int(left)))
            return FaxResult::None;
        pending += port.readAll();
        if (pending.size() > 4096)
            return FaxResult::None; // a device that streams is no modem in command mode
    }
}
} // namespace

QList<int> FaxCandidatePorts()
{
    const QMap<int, QString> mapped = CommPortMap();
    QList<int> ports = mapped.keys();
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        const QString name = info.portName();
        if (!name.startsWith(QLatin1String("ttyS")))
            continue;
        bool ok = false;
        const int n = name.mid(4).toInt(&ok) + 1;
        // A number comports.ini gives to another device does not reach this one.
        if (ok && !mapped.contains(n))
            ports << n;
    }
    std::sort(ports.begin(), ports.end());
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    return ports;
}

bool FaxProbePort(const QString &devicePath, int replyMs, FaxClasses *classes)
{
    QSerialPort port;
    port.setPortName(devicePath);
    if (!port.open(QIODevice::ReadWrite)) {
        qCDebug(lcFaxFinder) << "not opened" << devicePath << port.errorString();
        return false;
    }
    port.setBaudRate(19200);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    // No flow control while asking: a port with nothing on it must not hold the question back.
    port.setFlowControl(QSerialPort::NoFlowControl);
    port.clear();
    QStringList info;
    if (Ask(port, "AT", replyMs, &info) != FaxResult::Ok) {
        qCDebug(lcFaxFinder) << "no modem on" << devicePath;
        return false;
    }
    info.clear();
    const FaxResult r = Ask(port, "AT+FCLASS=?", replyMs, &info);
    port.close();
    if (r != FaxResult::Ok)
        return false;
    *classes = ParseFaxClasses(info.join(u','));
    qCInfo(lcFaxFinder) << "modem on" << devicePath << "classes" << info.join(u',');
    return classes->class1 || classes->class2 || classes->class20;
}

void FaxFinder::Search(const Progress &progress)
{
    m_devices.clear();
    QList<int> ports;
    QSet<QString> asked;
    for (const int n : FaxCandidatePorts()) {
        const QString path = CommPortDevicePath(n);
        if (asked.contains(path))
            continue;
        asked.insert(path);
        ports << n;
    }
    for (int i = 0; i < ports.size(); ++i) {
        if (progress && !progress(i, int(ports.size())))
            return;
        const int n = ports[i];
        const QString path = CommPortDevicePath(n);
        FaxClasses c;
        if (!FaxProbePort(path, m_replyMs, &c))
            continue;
        FaxDevice d;
        d.port = n;
        d.devicePath = path;
        d.class1 = c.class1 ? 1 : 0;
        d.class2 = c.class2 ? 1 : 0;
        d.class20 = c.class20 ? 1 : 0;
        m_devices << d;
    }
    if (progress)
        progress(int(ports.size()), int(ports.size()));
}

int FaxAutoSelectClass(const FaxDevice &device, int current)
{
    if (device.class2)
        return 2;
    if (device.class20)
        return 3;
    if (device.class1)
        return 1;
    return current;
}
