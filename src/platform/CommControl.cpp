#include "platform/CommControl.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QLoggingCategory>

#include "platform/CommitSaveFile.h"
#include "platform/ProgramFolder.h"

Q_LOGGING_CATEGORY(lcComm, "mervane.platform.comm", QtInfoMsg)

namespace
{

// comports.ini is the site's own file, often kept by hand in an editor of another code page: it is
// read and changed as bytes, so that a Latin-1 comment or site name and the file's CR LF or LF line
// ends come through the wizard's additions byte for byte. The names the program looks for are ASCII;
// a device path is a file name, read and written as the system codes file names.
struct IniLine {
    QByteArray text; // trimmed, line end dropped
    qsizetype next = 0; // offset of the byte after the line's line end (the file's size for the last)
    bool ended = false; // the line has a line end
};

QList<IniLine> IniLines(const QByteArray &file)
{
    QList<IniLine> lines;
    // An editor's UTF-8 mark before the first line is no part of it.
    qsizetype pos = file.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < file.size()) {
        const qsizetype nl = file.indexOf('\n', pos);
        const qsizetype end = nl < 0 ? file.size() : nl;
        lines.append({ file.mid(pos, end - pos).trimmed(), nl < 0 ? end : nl + 1, nl >= 0 });
        pos = lines.last().next;
    }
    return lines;
}

bool IsPortsHeader(const QByteArray &line)
{
    return line.compare("[Ports]", Qt::CaseInsensitive) == 0;
}

bool ReadComPorts(const QString &path, QByteArray *file)
{
    QFile in(path);
    if (!in.exists()) {
        file->clear();
        return true;
    }
    if (!in.open(QIODevice::ReadOnly))
        return false;
    *file = in.readAll();
    return in.error() == QFile::NoError;
}

} // namespace

QMap<int, QString> CommPortMap()
{
    // comports.ini lets an installation name USB adapters and other devices by port number; section
    // and key names are compared without letter case, as the old profile files were.
    QMap<int, QString> map;
    QByteArray file;
    if (!ReadComPorts(ProgramFile(QStringLiteral("comports.ini")), &file))
        return map;
    bool inPorts = false;
    for (const IniLine &l : IniLines(file)) {
        const QByteArray &line = l.text;
        if (line.startsWith('[')) {
            inPorts = IsPortsHeader(line);
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inPorts || eq <= 0 || line.startsWith(';'))
            continue;
        bool ok = false;
        const int key = line.left(eq).trimmed().toInt(&ok);
        const QString path = QFile::decodeName(line.mid(eq + 1).trimmed());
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
    QByteArray file;
    if (!ReadComPorts(path, &file))
        return 0;
    const QList<IniLine> lines = IniLines(file);
    // The entry goes after the last entry of the first [Ports] section, so the readers' first-entry
    // rule sees it; a file without the section gets one at its end.
    qsizetype at = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i).text;
        if (line.startsWith('[')) {
            if (at >= 0)
                break;
            if (IsPortsHeader(line))
                at = i + 1;
        } else if (at >= 0 && !line.isEmpty()) {
            at = i + 1;
        }
    }
    // The new lines end as the file's lines do; a new file, or one of a single unended line, gets LF.
    const qsizetype firstEnd = file.indexOf('\n');
    const QByteArray eol = firstEnd > 0 && file.at(firstEnd - 1) == '\r' ? "\r\n" : "\n";
    QByteArray entry = QByteArray::number(number) + '=' + QFile::encodeName(devicePath) + eol;
    if (at < 0)
        entry.prepend("[Ports]" + eol);
    const qsizetype pos = at < 0 ? file.size() : lines.at(at - 1).next;
    // After a last line without a line end the entry needs one of its own to start on.
    const bool unended = at < 0 ? !lines.isEmpty() && !lines.last().ended : !lines.at(at - 1).ended;
    if (unended)
        entry.prepend(eol);
    file.insert(pos, entry);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !CommitSaveFile(out)) {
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
