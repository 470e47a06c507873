#include "platform/CommControl.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QLoggingCategory>
#include <QTextStream>

#include "platform/ProgramFolder.h"

Q_LOGGING_CATEGORY(lcComm, "mervane.platform.comm", QtInfoMsg)

QMap<int, QString> CommPortMap()
{
    // comports.ini lets an installation name USB adapters and other devices by port number; section
    // and key names are compared without letter case, as the old profile files were.
    QMap<int, QString> map;
    QFile ini(ProgramFile(QStringLiteral("comports.ini")));
    if (!ini.open(QIODevice::ReadOnly | QIODevice::Text))
        return map;
    QTextStream in(&ini);
    bool inPorts = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inPorts = line.compare(QStringLiteral("[Ports]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inPorts || eq <= 0 || line.startsWith(u';'))
            continue;
        bool ok = false;
        const int key = line.left(eq).trimmed().toInt(&ok);
        const QString path = line.mid(eq + 1).trimmed();
        // The first entry of a number counts, as the profile-string reader takes the first key.
        if (ok && key >= 1 && !path.isEmpty() && !map.contains(key))
            map.insert(key, path);
    }
    return map;
}

int AddCommPortMapping(const QString &devicePath, const QList<int> &reserved)
{
    constexpr int kMaxPort = 16;
    const QMap<int, QString> map = CommPortMap();
    const QString device = QFileInfo(devicePath).canonicalFilePath();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it.value() == devicePath
            || (!device.isEmpty() && QFileInfo(it.value()).canonicalFilePath() == device))
            return it.key();
    }
    int number = 0;
    for (int n = 1; n <= kMaxPort && number == 0; ++n)
        if (!map.contains(n) && !reserved.contains(n))
            number = n;
    if (number == 0)
        return 0;

    const QString path = ProgramFile(QStringLiteral("comports.ini"));
    QStringList lines;
    {
        QFile in(path);
        if (in.exists() && !in.open(QIODevice::ReadOnly | QIODevice::Text))
            return 0;
        if (in.isOpen()) {
            QTextStream text(&in);
            while (!text.atEnd())
                lines << text.readLine();
        }
    }
    // The entry goes after the last entry of the first [Ports] section, so the readers' first-entry
    // rule sees it; a file without the section gets one at its end.
    qsizetype at = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(u'[')) {
            if (at >= 0)
                break;
            if (line.compare(QStringLiteral("[Ports]"), Qt::CaseInsensitive) == 0)
                at = i + 1;
        } else if (at >= 0 && !line.isEmpty()) {
            at = i + 1;
        }
    }
    const QString entry = QStringLiteral("%1=%2").arg(number).arg(devicePath);
    if (at < 0)
        lines << QStringLiteral("[Ports]") << entry;
    else
        lines.insert(at, entry);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return 0;
    out.write((lines.join(u'\n') + u'\n').toLocal8Bit());
    if (!out.commit()) {
        qCWarning(lcComm) << "comports.ini not written:" << out.errorString();
        return 0;
    }
    qCInfo(lcComm) << "comports.ini maps port" << number << "to" << devicePath;
    return number;
}

QString CommPortDevicePath(int portNumber)
{
    if (portNumber < 1)
        return QString();
    const QString mapped = CommPortMap().value(portNumber);
    return mapped.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(portNumber - 1) : mapped;
}

CommSettings ParseCommSettings(const QString &settings)
{
    CommSettings s;
    const QStringList f = settings.split(u',');
    if (f.size() != 4)
        return s;
    bool ok = false;
    s.baud = f[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0)
        return s;
    static const struct {
        char letter;
        QSerialPort::Parity parity;
    } parities[]
        = { { 'N', QSerialPort::NoParity }, { 'E', QSerialPort::EvenParity }, { 'O', QSerialPort::OddParity },
              { 'M', QSerialPort::MarkParity }, { 'S', QSerialPort::SpaceParity } };
    const QString p = f[1].trimmed().toUpper();
    bool parityOk = false;
    for (const auto &row : parities)
        if (p == QLatin1Char(row.letter)) {
            s.parity = row.parity;
            parityOk = true;
        }
    if (!parityOk)
        return s;
    const int data = f[2].trimmed().toInt(&ok);
    if (!ok || data < 5 || data > 8)
        return s;
    s.dataBits = static_cast<QSerialPort::DataBits>(data);
    const QString stop = f[3].trimmed();
    if (stop == QLatin1String("1"))
        s.stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5"))
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;
    else
        return s;
    s.ok = true;
    return s;
}

CommControl::CommControl(QObject *parent)
    : QObject(parent)
    , m_port(new QSerialPort(this))
{
    connect(m_port, &QSerialPort::readyRead, this, [this] { raise(comEvReceive); });
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // Linux reports no break, framing or parity events through the serial layer; what it does
        // report while the port is open is lost input and failed output.
        if (!m_port->isOpen())
            return;
        if (e == QSerialPort::ReadError || e == QSerialPort::ResourceError)
            raise(comEventOverrun);
        else if (e == QSerialPort::WriteError)
            raise(comEventTxFull);
    });
}

CommControl::~CommControl()
{
    if (m_port->isOpen())
        m_port->close();
}

int CommControl::setCommPort(int port)
{
    if (port < 1 || port > 255)
        return comInvalidPropertyValue;
    if (m_port->isOpen())
        return comPortAlreadyOpen;
    m_commPort = port;
    return 0;
}

int CommControl::setSettings(const QString &settings)
{
    const CommSettings s = ParseCommSettings(settings);
    if (!s.ok)
        return comInvalidPropertyValue;
    m_settings = settings;
    if (m_port->isOpen()) {
        m_port->setBaudRate(s.baud);
        m_port->setParity(s.parity);
        m_port->setDataBits(s.dataBits);
        m_port->setStopBits(s.stopBits);
    }
    return 0;
}

int CommControl::setHandshaking(int mode)
{
    if (mode < comNone || mode > comRTSXOnXOff)
        return comInvalidPropertyValue;
    m_handshaking = mode;
    return 0;
}

void CommControl::setRTSEnable(bool on)
{
    m_rtsEnable = on;
    // Under RTS handshaking the line belongs to the flow control; pseudo-terminals have no modem
    // lines at all. Either way the property is kept and the refusal is harmless.
    if (m_port->isOpen() && m_port->flowControl() != QSerialPort::HardwareControl)
        m_port->setRequestToSend(on);
}

bool CommControl::PortOpen() const
{
    return m_port->isOpen();
}

int CommControl::setPortOpen(bool open)
{
    if (!open) {
        if (m_port->isOpen())
            m_port->close();
        return 0;
    }
    if (m_port->isOpen())
        return comPortAlreadyOpen;
    const CommSettings s = ParseCommSettings(m_settings);
    m_port->setPortName(DevicePath());
    m_port->setBaudRate(s.baud);
    m_port->setParity(s.parity);
    m_port->setDataBits(s.dataBits);
    m_port->setStopBits(s.stopBits);
    // The serial layer has one flow control at a time: RTS with XON/XOFF runs on RTS/CTS alone.
    m_port->setFlowControl(m_handshaking == comXOnXoff ? QSerialPort::SoftwareControl
            : m_handshaking == comRTS                  ? QSerialPort::HardwareControl
            : m_handshaking == comRTSXOnXOff           ? QSerialPort::HardwareControl
                                                       : QSerialPort::NoFlowControl);
    if (!m_port->open(QIODevice::ReadWrite)) {
        const auto e = m_port->error();
        qCDebug(lcComm) << "open failed" << DevicePath() << m_port->errorString();
        m_port->clearError();
        switch (e) {
        case QSerialPort::DeviceNotFoundError:
            return comInvalidPortNumber;
        case QSerialPort::OpenError:
            return comPortAlreadyOpen;
        case QSerialPort::UnsupportedOperationError:
            return comSetCommStateFailed;
        default:
            return comHardwareUnavailable;
        }
    }
    if (m_port->flowControl() != QSerialPort::HardwareControl)
        m_port->setRequestToSend(m_rtsEnable);
    m_port->clearError();
    return 0;
}

int CommControl::Output(const QByteArray &data)
{
    if (!m_port->isOpen())
        return comPortNotOpen;
    qCDebug(lcComm) << "out" << data.toHex(' ');
    m_port->write(data);
    // Out at once, not on the next writable event. The second call finds the buffer empty and ends
    // the write, which turns the writable notifier off; left on, it wakes the event loop once more
    // with nothing to write.
    m_port->flush();
    m_port->flush();
    return 0;
}

QByteArray CommControl::Input()
{
    return m_port->isOpen() ? m_port->readAll() : QByteArray();
}

void CommControl::DiscardInput()
{
    if (!m_port->isOpen())
        return;
    m_port->readAll();
    m_port->clear(QSerialPort::Input);
}

int CommControl::OutBufferCount() const
{
    return m_port->isOpen() ? int(m_port->bytesToWrite()) : 0;
}

void CommControl::setOutBufferCount(int count)
{
    if (count == 0 && m_port->isOpen())
        m_port->clear(QSerialPort::Output);
}

void CommControl::raise(int event)
{
    m_commEvent = event;
    emit OnComm();
}
