#include "SimServer.h"

#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

struct SimServer::Connection {
    QPointer<QIODevice> device;
    std::unique_ptr<SimProtocol> protocol;
};

void SimSay(const QString &line)
{
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString SimEscape(const QByteArray &bytes)
{
    QString out;
    for (char ch : bytes) {
        const auto c = quint8(ch);
        if (c == '\r')
            out += QLatin1String("\\r");
        else if (c == '\n')
            out += QLatin1String("\\n");
        else if (c >= 0x20 && c < 0x7F && c != '\\')
            out += QChar(c);
        else
            out += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
    }
    return out;
}

SimServer::SimServer(SimProtocol::Kind kind, SimController &controller, SimFaults &faults)
    : m_kind(kind)
    , m_controller(controller)
    , m_faults(faults)
{
}

SimServer::~SimServer()
{
    for (Connection *c : m_connections)
        delete c;
}

quint16 SimServer::listenTcp(quint16 port)
{
    m_tcp = new QTcpServer(this);
    if (!m_tcp->listen(QHostAddress::LocalHost, port))
        return 0;
    connect(m_tcp, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_tcp->nextPendingConnection()) {
            s->setParent(this);
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            SimSay(QStringLiteral("CONNECTED"));
            attach(s);
        }
    });
    return m_tcp->serverPort();
}

bool SimServer::openSerial(const QString &path, const QString &settings, QString *error)
{
    m_serial = new QSerialPort(path, this);
    const QStringList f = settings.split(u',');
    m_serial->setBaudRate(f.value(0).toInt());
    const QString parity = f.value(1).toUpper();
    m_serial->setParity(parity == u'E' ? QSerialPort::EvenParity
            : parity == u'O'           ? QSerialPort::OddParity
                                       : QSerialPort::NoParity);
    m_serial->setDataBits(static_cast<QSerialPort::DataBits>(f.value(2, QStringLiteral("8")).toInt()));
    m_serial->setStopBits(f.value(3) == QLatin1String("2") ? QSerialPort::TwoStop : QSerialPort::OneStop);
    if (!m_serial->open(QIODevice::ReadWrite)) {
        *error = m_serial->errorString();
        return false;
    }
    attach(m_serial);
    return true;
}

bool SimServer::reopenSerial()
{
    if (!m_serial || m_serial->isOpen())
        return m_serial != nullptr;
    if (!m_serial->open(QIODevice::ReadWrite))
        return false;
    attach(m_serial);
    return true;
}

void SimServer::attach(QIODevice *device)
{
    auto *c = new Connection { device, SimProtocol::make(m_kind, m_controller) };
    m_connections.append(c);
    connect(device, &QIODevice::readyRead, this, [this, c] { received(c); });
    connect(device, &QObject::destroyed, this, [this, c] {
        m_connections.removeAll(c);
        delete c;
    });
}

void SimServer::received(Connection *c)
{
    if (!c->device)
        return;
    const QList<SimExchange> exchanges = c->protocol->feed(c->device->readAll());
    for (const SimExchange &ex : exchanges) {
        ++m_requests;
        SimSay(QStringLiteral("RX ") + SimEscape(ex.request));
        if (m_faults.dropAt > 0 && m_requests >= m_faults.dropAt) {
            SimSay(QStringLiteral("DROP"));
            drop(c);
            return;
        }
        if (m_faults.silent || (ex.reply.isEmpty() && !m_faults.garbage))
            continue;
        const QByteArray reply = m_faults.garbage ? c->protocol->garbage() : ex.reply;
        QPointer<QIODevice> device = c->device;
        if (m_faults.delayMs > 0)
            QTimer::singleShot(m_faults.delayMs, this, [this, device, reply] { send(device, reply); });
        else
            send(device, reply);
    }
}

void SimServer::send(QPointer<QIODevice> device, const QByteArray &bytes)
{
    if (!device || !device->isOpen())
        return;
    SimSay(QStringLiteral("TX ") + SimEscape(bytes));
    if (!m_faults.split || bytes.size() < 2) {
        device->write(bytes);
        return;
    }
    // Two packets with a pause between them, so the receiver sees two arrivals.
    const qsizetype half = bytes.size() / 2;
    device->write(bytes.left(half));
    if (auto *s = qobject_cast<QTcpSocket *>(device.data()))
        s->flush();
    else if (auto *p = qobject_cast<QSerialPort *>(device.data()))
        p->flush();
    const QByteArray rest = bytes.mid(half);
    QTimer::singleShot(m_faults.splitGapMs, this, [device, rest] {
        if (device && device->isOpen())
            device->write(rest);
    });
}

void SimServer::drop(Connection *c)
{
    if (!c->device)
        return;
    if (auto *s = qobject_cast<QTcpSocket *>(c->device.data())) {
        // An orderly close, as a converter that resets or a controller that is switched off does.
        s->disconnectFromHost();
        return;
    }
    // A serial line cannot be unplugged from here: the device is closed and nothing more is read or
    // answered until it is reopened.
    disconnect(c->device, nullptr, this, nullptr);
    c->device->close();
    m_connections.removeAll(c);
    delete c;
}

void SimServer::dropAll()
{
    const QList<Connection *> all = m_connections;
    for (Connection *c : all)
        drop(c);
}
