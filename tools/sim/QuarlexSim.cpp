#include "QuarlexSim.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

namespace
{
void report(const QString &line)
{
    QTextStream out(stdout);
    out << line << '\n';
    out.flush();
}
} // namespace

QuarlexSim::QuarlexSim(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    for (int u = 0; u < 10; ++u)
        for (int s = 0; s < 17; ++s) {
            m_units[size_t(u)].names[size_t(s)]
                = s == 16 ? QStringLiteral("Amb") : QStringLiteral("T%1").arg(s, 2, 10, QLatin1Char('0'));
            m_units[size_t(u)].values[size_t(s)] = QString::number(20 + u + s / 10.0, 'f', 1);
        }
    connect(m_server, &QTcpServer::newConnection, this, &QuarlexSim::onConnection);
}

bool QuarlexSim::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 QuarlexSim::port() const
{
    return m_server->serverPort();
}

void QuarlexSim::onConnection()
{
    while (QTcpSocket *s = m_server->nextPendingConnection()) {
        report(QStringLiteral("CONNECTED"));
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadable(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QObject::destroyed, this, [this, s] { m_pending.remove(s); });
        connect(s, &QTcpSocket::disconnected, this, [] { report(QStringLiteral("DISCONNECTED")); });
    }
}

void QuarlexSim::onReadable(QTcpSocket *s)
{
    QByteArray &pending = m_pending[s];
    pending += s->readAll();
    // One command per carriage return; a line feed the client may add is no part of it.
    for (qsizetype cr; (cr = pending.indexOf('\r')) >= 0;) {
        const QByteArray command = pending.left(cr).replace('\n', QByteArray());
        pending.remove(0, cr + 1);
        ++m_commands;
        report(QStringLiteral("RX ") + QString::fromLatin1(command));
        if (dropAt > 0 && m_commands >= dropAt) {
            dropAt = 0;
            report(QStringLiteral("DROP"));
            m_pending.remove(s);
            s->disconnectFromHost();
            return;
        }
        if (silent)
            continue;
        const QByteArray reply = answer(command);
        if (slowMs > 0) {
            QPointer<QTcpSocket> guard(s);
            QTimer::singleShot(slowMs, this, [this, guard, reply] {
                if (guard)
                    send(guard, reply);
            });
        } else {
            send(s, reply);
        }
    }
}

bool QuarlexSim::control(const QString &line)
{
    const QStringList w = line.simplified().split(u' ', Qt::SkipEmptyParts);
    if (w.isEmpty())
        return false;
    const QString key = w[0].toLower();
    bool ok = true;
    auto num = [&](int i) { return w.value(i).toInt(&ok); };
    auto unitSensor = [&](int &u, int &s) {
        bool a = false, b = false;
        u = w.value(1).toInt(&a);
        s = w.value(2).toInt(&b);
        return a && b && u >= 0 && u < 10 && s >= 0 && s < 17;
    };
    int u = 0, s = 0;
    if (key == u"silent")
        silent = w.value(1) != u"off";
    else if (key == u"garbage")
        garbage = w.value(1) != u"off";
    else if (key == u"slow")
        slowMs = num(1);
    else if (key == u"split")
        splitBytes = num(1);
    else if (key == u"drop-at")
        dropAt = m_commands + num(1);
    else if (key == u"slaves")
        slaves = qBound(0, num(1), 9);
    else if (key == u"unit")
        unit = w.value(1);
    else if (key == u"value" && w.size() == 4 && unitSensor(u, s))
        m_units[size_t(u)].values[size_t(s)] = w[3];
    else if (key == u"name" && w.size() == 4 && unitSensor(u, s))
        m_units[size_t(u)].names[size_t(s)] = w[3];
    else if (key == u"boxname" && w.size() >= 2)
        name = line.simplified().mid(8);
    else
        return false;
    return ok;
}

QString QuarlexSim::dataLine(int unitNo) const
{
    const QuarlexSimUnit &u = m_units[size_t(unitNo)];
    QString line = u'"' + name + (unitNo ? QStringLiteral(" S%1").arg(unitNo) : QString())
        + QStringLiteral("\",") + id + u',' + unit;
    for (int s = 0; s < 17; ++s)
        line += u',' + u.names[size_t(s)] + u'=' + u.values[size_t(s)];
    return line;
}

QByteArray QuarlexSim::answer(const QByteArray &command) const
{
    QString line;
    const QByteArray c = command.trimmed().toUpper();
    if (c == "EXIT") {
        line = QStringLiteral("EXIT SUCCESSFUL");
    } else if (c.startsWith("QUARLEXM") && c.endsWith('?') && c.size() == 11) {
        bool ok = false;
        const int n = c.mid(8, 2).toInt(&ok);
        if (!ok)
            line = QStringLiteral("INVALID COMMAND");
        else if (n > slaves)
            line = QStringLiteral("INVALID UNIT");
        else
            line = dataLine(n);
    } else {
        line = QStringLiteral("INVALID COMMAND");
    }
    if (garbage)
        line = QStringLiteral("#&%GARBLED*!");
    return line.toLatin1() + "\r\nQUARLEX>";
}

void QuarlexSim::send(QTcpSocket *s, const QByteArray &reply)
{
    if (splitBytes <= 0) {
        s->write(reply);
        return;
    }
    // Each piece in its own segment: the client must join them in order.
    QPointer<QTcpSocket> guard(s);
    for (qsizetype at = 0, i = 0; at < reply.size(); at += splitBytes, ++i) {
        const QByteArray piece = reply.mid(at, splitBytes);
        QTimer::singleShot(int(i) * 30, this, [guard, piece] {
            if (guard) {
                guard->write(piece);
                guard->flush();
            }
        });
    }
}
