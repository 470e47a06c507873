#pragma once
// A Quarlex control against a real peer on a free port: the box simulator (mervane32-quarlexsim) or,
// where a test needs replies the box never gives, a scripted peer in the test's own process that
// answers each command with the next reply of a list. The control runs on short periods so that time-
// outs come quickly; everything else is as in the program.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>

#include "TestSupport.h"
#include "quarlex/QuarlexControl.h"

// The simulator with its arguments; control() sends a run-time switch and waits for its ACK.
class QuarlexSimProcess
{
public:
    bool Start(const QStringList &args = {})
    {
        if (!m_proc.start(BuiltProgram(QStringLiteral("mervane32-quarlexsim")), args)
            || !m_proc.waitForOutput("LISTENING "))
            return false;
        const QByteArray out = m_proc.output();
        const qsizetype at = out.indexOf("LISTENING ") + 10;
        m_port = quint16(out.mid(at, out.indexOf('\n', at) - at).toUInt());
        return m_port != 0;
    }
    quint16 Port() const { return m_port; }
    bool Control(const QString &line)
    {
        m_proc.process().write((line + u'\n').toLocal8Bit());
        return m_proc.waitForOutput("ACK " + line.toLocal8Bit());
    }
    // The commands received, as the simulator printed them.
    QStringList Commands() const
    {
        QStringList rx;
        for (const QByteArray &line : m_proc.output().split('\n'))
            if (line.startsWith("RX "))
                rx << QString::fromLatin1(line.mid(3));
        return rx;
    }
    QByteArray Output() const { return m_proc.output(); }

private:
    mutable ChildProcess m_proc;
    quint16 m_port = 0;
};

// A peer that answers command n (from 0) with reply(n, command); an empty answer sends nothing.
class ScriptedBox : public QObject
{
public:
    std::function<QByteArray(int, const QByteArray &)> reply;
    bool Listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 Port() const { return m_server.serverPort(); }
    int Commands() const { return m_count; }
    QTcpSocket *Client() const { return m_client; }
    ScriptedBox()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                m_client = s;
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    m_pending += s->readAll();
                    for (qsizetype cr; (cr = m_pending.indexOf('\r')) >= 0;) {
                        const QByteArray cmd = m_pending.left(cr);
                        m_pending.remove(0, cr + 1);
                        const QByteArray r = reply ? reply(m_count++, cmd) : QByteArray();
                        if (!r.isEmpty())
                            s->write(r);
                    }
                });
            }
        });
    }

private:
    QTcpServer m_server;
    QByteArray m_pending;
    int m_count = 0;
    QTcpSocket *m_client = nullptr;
};

// A box reply: one line and the prompt.
inline QByteArray BoxReply(const QByteArray &line)
{
    return line + "\r\nQUARLEX>";
}

// A data line of seventeen sensors: sensor s is T<s>=<first + s>, unless given in sensors.
inline QByteArray DataLine(const QByteArray &unit = "C", const QList<QByteArray> &sensors = {},
    const QByteArray &name = "\"LAB BOX\"", double first = 20)
{
    QByteArray line = name + ",QX100," + unit;
    for (int s = 0; s < 17; ++s)
        line += ','
            + (s < sensors.size() ? sensors[s]
                                  : "T" + QByteArray::number(s) + '=' + QByteArray::number(first + s));
    return line;
}

struct QuarlexBoxFixture : ::testing::Test {
    std::unique_ptr<QuarlexControl> box;
    // The periods the box runs on; useTiming() changes them.
    QuarlexTiming timing;
    int closed = 0, connected = 0, errors = 0;
    QStringList savedEnables;

    void SetUp() override { makeBox(); }

    void makeBox()
    {
        box = std::make_unique<QuarlexControl>();
        closed = connected = errors = 0;
        savedEnables.clear();
        // Replies get a generous time-out on a loaded machine; the tests of time-outs shorten it.
        useTiming({ 40, 3000, 3000, 3000 });
        QObject::connect(box.get(), &QuarlexControl::QuarlexSocketClosed, [this] { ++closed; });
        QObject::connect(box.get(), &QuarlexControl::QuarlexSocketConnected, [this] { ++connected; });
        QObject::connect(box.get(), &QuarlexControl::QuarlexSocketError, [this] { ++errors; });
        QObject::connect(
            box.get(), &QuarlexControl::QuarlexSaveLogEnables, [this](const QString &text, bool &ok) {
                savedEnables << text;
                ok = true;
            });
        box->QUARLEX_ChamberTempMode(true);
        box->setEnabled(true);
    }
    void useTiming(const QuarlexTiming &t)
    {
        timing = t;
        box->setTiming(t);
    }
    // Points the control at a peer and connects.
    bool connectTo(quint16 port)
    {
        box->setRemotePort(port);
        box->Quarlex_SetIPAddr(QStringLiteral("127.0.0.1"));
        return box->Quarlex_Connect();
    }
    bool waitCommands(int n)
    {
        return WaitFor([&] { return box->StatusCount(0) >= n; }, 15000);
    }
    bool logHas(const QString &source, const QString &message) const
    {
        for (const QuarlexLogRow &r : box->View().log)
            if (r.source == source && r.message == message)
                return true;
        return false;
    }
    // A disconnect waits at most the close wait for the socket to close. The bound leaves as much
    // again for a loaded machine, so a close that waits its whole wait still passes and one that hangs
    // does not. A test that calls this holds wall time to a bound: name it in timing_tests.txt.
    void disconnectBounded()
    {
        QElapsedTimer t;
        t.start();
        box->Quarlex_DisConnect();
        EXPECT_LT(t.elapsed(), 2 * timing.closeWaitMs);
        EXPECT_FALSE(box->Quarlex_ConnectStatus());
    }
};
