#include "SenderTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

void RecordingSenderHost::DumpStr(const QString &text, int logTarget)
{
    QString t = text;
    t.remove(u'\r').remove(u'\n');
    if (logTarget >= 0 && logTarget <= 2)
        lines[logTarget] << t;
    all << t;
}

QString RecordingSenderHost::ProgramFile(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

ScriptedSmtpServer::ScriptedSmtpServer()
    : m_server(new QTcpServer(this))
{
    script = {
        { QStringLiteral("greeting"), "220 scripted.example ready\r\n" },
        { QStringLiteral("HELO"), "250 scripted.example\r\n" },
        { QStringLiteral("MAIL"), "250 sender ok\r\n" },
        { QStringLiteral("RCPT"), "250 recipient ok\r\n" },
        { QStringLiteral("DATA"), "354 end with <CRLF>.<CRLF>\r\n" },
        { QStringLiteral("BODY"), "250 queued\r\n" },
        { QStringLiteral("QUIT"), "221 bye\r\n" },
    };
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, [this] { onConnection(); });
}

ScriptedSmtpServer::~ScriptedSmtpServer() = default;

quint16 ScriptedSmtpServer::port() const
{
    return m_server->serverPort();
}

void ScriptedSmtpServer::onConnection()
{
    while (QTcpSocket *s = m_server->nextPendingConnection()) {
        ++connections;
        m_socket = s;
        m_pending.clear();
        m_inData = false;
        m_rcpts = 0;
        connect(s, &QTcpSocket::readyRead, this, [this] { onData(); });
        reply(script.value(QStringLiteral("greeting")));
    }
}

void ScriptedSmtpServer::onData()
{
    m_pending += m_socket->readAll();
    for (;;) {
        if (m_inData) {
            const qsizetype end = m_pending.indexOf("\r\n.\r\n");
            if (end < 0)
                return;
            data += m_pending.left(end + 5);
            m_pending.remove(0, end + 5);
            m_inData = false;
            reply(script.value(QStringLiteral("BODY")));
            continue;
        }
        const qsizetype end = m_pending.indexOf("\r\n");
        if (end < 0)
            return;
        const QString line = QString::fromLatin1(m_pending.left(end));
        m_pending.remove(0, end + 2);
        commands << line;
        QString verb = line.section(u' ', 0, 0).section(u':', 0, 0).toUpper();
        if (verb == QLatin1String("RCPT") && ++m_rcpts > 1
            && script.contains(verb + QString::number(m_rcpts)))
            verb += QString::number(m_rcpts);
        const QByteArray answer = script.value(verb, "500 unknown\r\n");
        if (verb == QLatin1String("DATA") && answer.startsWith("354")) {
            m_inData = true;
            // The message may already be waiting behind the command.
            data.clear();
        }
        reply(answer);
    }
}

void ScriptedSmtpServer::reply(const QByteArray &spec)
{
    if (!m_socket || spec == "<silent>")
        return;
    if (spec == "<close>") {
        m_socket->disconnectFromHost();
        return;
    }
    const QList<QByteArray> pieces = spec.split('|');
    for (int i = 0; i < pieces.size(); ++i) {
        QPointer<QTcpSocket> s = m_socket;
        const QByteArray piece = pieces[i];
        QTimer::singleShot(150 * i, this, [s, piece] {
            if (s)
                s->write(piece);
        });
    }
}

AiosmtpdServer::AiosmtpdServer()
{
    m_port = FreeTcpPort();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PYTHONPATH"), QStringLiteral(MERVANE32_SOURCE_DIR "/tests/alertserver"));
    if (!m_dir.isValid()
        || !m_proc.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"), QStringLiteral("-l"),
                QStringLiteral("127.0.0.1:%1").arg(m_port), QStringLiteral("-c"),
                QStringLiteral("smtp_capture.Capture"), m_dir.path() },
            env))
        return;
    // Ready once it takes a connection.
    m_ok = WaitFor(
        [&] {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, m_port);
            const bool up = probe.waitForConnected(200);
            probe.abort();
            return up;
        },
        15000);
}

int AiosmtpdServer::messageCount() const
{
    return int(QDir(m_dir.path()).entryList({ QStringLiteral("*.eml") }, QDir::Files).size());
}

QByteArray AiosmtpdServer::message(int n) const
{
    QFile f(QDir(m_dir.path()).filePath(QStringLiteral("%1.eml").arg(n)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList AiosmtpdServer::envelope(int n) const
{
    QFile f(QDir(m_dir.path()).filePath(QStringLiteral("%1.env").arg(n)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                       : QStringList();
}
