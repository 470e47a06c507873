#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QRegularExpression>
#include <QFile>
#include <QTcpServer>
#include <QThread>

#include "DbSchema.h"

quint16 FreeTcpPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

QString BuiltProgram(const QString &name)
{
    return QDir(QStringLiteral(MERVANE32_BIN_DIR)).filePath(name);
}

bool WaitFor(const std::function<bool()> &cond, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!cond()) {
        if (deadline.hasExpired())
            return cond();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

QStringList ErrorLogTexts(const QByteArray &log)
{
    static const QRegularExpression record(QStringLiteral(R"(\r\n\d\d/\d\d/\d{4} \d\d:\d\d:\d\d [AP]M\r\n)"));
    QStringList texts = QString::fromUtf8(log).split(record);
    // Before the first record there is nothing; every record ends with CR LF.
    if (!texts.isEmpty() && texts.first().isEmpty())
        texts.removeFirst();
    for (QString &t : texts)
        if (t.endsWith(QStringLiteral("\r\n")))
            t.chop(2);
    return texts;
}

ChildProcess::ChildProcess() : m_proc(std::make_unique<QProcess>()) {}

ChildProcess::~ChildProcess()
{
    stop();
}

bool ChildProcess::start(const QString &program, const QStringList &args,
                         const QProcessEnvironment &env)
{
    m_proc->setProcessEnvironment(env);
    m_proc->start(program, args);
    return m_proc->waitForStarted(10000);
}

void ChildProcess::drain() const
{
    m_out += m_proc->readAllStandardOutput();
    m_err += m_proc->readAllStandardError();
}

bool ChildProcess::waitForOutput(const QByteArray &marker, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        drain();
        if (m_out.contains(marker))
            return true;
        if (deadline.hasExpired() || m_proc->state() == QProcess::NotRunning)
            return false;
        m_proc->waitForReadyRead(20);
    }
}

bool ChildProcess::waitForExit(int timeoutMs)
{
    const bool done = m_proc->state() == QProcess::NotRunning || m_proc->waitForFinished(timeoutMs);
    drain();
    return done;
}

void ChildProcess::stop()
{
    if (m_proc->state() != QProcess::NotRunning) {
        m_proc->terminate();
        if (!m_proc->waitForFinished(3000)) {
            m_proc->kill();
            m_proc->waitForFinished(3000);
        }
    }
    drain();
}

QByteArray ChildProcess::output() const
{
    drain();
    return m_out;
}

QByteArray ChildProcess::errorOutput() const
{
    drain();
    return m_err;
}

TempProgramFolder::TempProgramFolder(bool createDatabases)
    : m_oldHome(qgetenv("MERVANE32_HOME")), m_hadHome(qEnvironmentVariableIsSet("MERVANE32_HOME"))
{
    qputenv("MERVANE32_HOME", m_dir.path().toLocal8Bit());
    if (createDatabases) {
        QString error;
        if (!DbSchema::CreateMissing(m_dir.path(), nullptr, &error))
            qFatal("cannot create test databases: %s", qPrintable(error));
    }
}

TempProgramFolder::~TempProgramFolder()
{
    if (m_hadHome)
        qputenv("MERVANE32_HOME", m_oldHome);
    else
        qunsetenv("MERVANE32_HOME");
}

QByteArray TempProgramFolder::read(const QString &name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
