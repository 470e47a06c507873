#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QSysInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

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

bool WriteLockFile(
    const QString &path, qint64 pid, const QString &program, const QString &host, const QByteArray &machineId)
{
    QByteArray content = QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + host.toUtf8() + '\n';
    if (!machineId.isEmpty())
        content += machineId + '\n';
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

QVariantList FileColumn(const QString &file, const QString &statement)
{
    QVariantList out;
    const QString name = QStringLiteral("file-column-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(statement))
                while (q.next())
                    out << q.value(0);
        }
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

QByteArray FileBytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteFileBytes(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

bool TakeFileFromPath(FileTaken how, const QString &path, const QString &moved, const QString &backup)
{
    switch (how) {
    case FileTaken::RenamedAway:
        return QFile::rename(path, moved);
    case FileTaken::Deleted:
        return QFile::remove(path);
    case FileTaken::BackupPutInPlace:
        return QFile::rename(path, moved) && QFile::rename(backup, path);
    case FileTaken::BackupRenamedOver:
        // Over the file: the one that was there has no name left.
        return ::rename(QFile::encodeName(backup).constData(), QFile::encodeName(path).constData()) == 0;
    }
    return false;
}

namespace
{
// The user and group nobody of Debian.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
} // namespace

AsOrdinaryUser::AsOrdinaryUser()
    : m_switched(::geteuid() == 0)
{
    if (m_switched && (::setresgid(kNogroup, kNogroup, 0) != 0 || ::setresuid(kNobody, kNobody, 0) != 0))
        qFatal("cannot run as the user nobody: %s", std::strerror(errno));
}

AsOrdinaryUser::~AsOrdinaryUser()
{
    // Root, the saved id, may be taken back by the user it became.
    if (m_switched && (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0))
        qFatal("cannot run as root again: %s", std::strerror(errno));
}

void StartAsOrdinaryUser(QProcess &process)
{
    if (::geteuid() != 0)
        return;
    process.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
            ::_exit(126);
    });
}

bool LeaveAsAnotherUsersFile(const QString &path, int mode)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const mode_t others = mode_t(mode) & 07;
    const mode_t applied = ::geteuid() == 0 ? mode_t(mode) & 0777 : others << 6 | others << 3 | others;
    return ::chmod(folder.constData(), 0777) == 0 && ::chmod(file.constData(), applied) == 0;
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

namespace
{
// How long a child has to end in order after SIGTERM before it is killed: long enough for a sanitizer
// build's orderly end and leak check on a loaded machine. Killing is the last resort, and a failure.
constexpr int kOrderlyEndMs = 30000;
} // namespace

ChildProcess::ChildProcess()
    : m_proc(std::make_unique<QProcess>())
{
}

ChildProcess::~ChildProcess()
{
    stop();
}

bool ChildProcess::start(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    m_proc->setProcessEnvironment(env);
    m_proc->start(program, args);
    return m_proc->waitForStarted(10000);
}

void ChildProcess::drain() const
{
    m_out += m_proc->readAllStandardOutput();
    // With the channels merged everything comes on standard output; asking for standard error would
    // only print Qt's warning.
    if (m_proc->processChannelMode() != QProcess::MergedChannels)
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
    const bool running = m_proc->state() != QProcess::NotRunning;
    if (running) {
        m_proc->terminate();
        if (!m_proc->waitForFinished(kOrderlyEndMs)) {
            m_proc->kill();
            m_proc->waitForFinished(10000);
            drain();
            ADD_FAILURE() << qPrintable(m_proc->program()) << " did not end within " << kOrderlyEndMs / 1000
                          << " s of SIGTERM and was killed\n"
                          << lastWords().constData();
            m_judged = true;
            return;
        }
    }
    drain();
    if (m_judged)
        return;
    m_judged = true;
    judgeEnd(running);
}

void ChildProcess::judgeEnd(bool terminatedHere)
{
    const QString program = m_proc->program();
    // The project's own programs end in order on SIGTERM: their leak check at exit depends on it.
    const bool ours = program.startsWith(QStringLiteral(MERVANE32_BIN_DIR) + u'/');
    const char *why = nullptr;
    if (m_proc->exitStatus() == QProcess::CrashExit) {
        // On a crash the exit code is the signal. SIGKILL is only ever a test's own doing; a program
        // of another project (a Python peer) may have no handler for SIGTERM.
        const int signal = m_proc->exitCode();
        if (signal == SIGTERM && ours)
            why = "died of SIGTERM instead of ending in order";
        else if (signal != SIGKILL && signal != SIGTERM)
            why = "crashed (a fault, or a sanitizer's finding)";
        else if (signal == SIGKILL && terminatedHere)
            why = "was killed";
    } else if (terminatedHere && ours && m_proc->exitCode() != 0) {
        why = "ended with a failure code after SIGTERM (a sanitizer's finding at exit?)";
    }
    if (why)
        ADD_FAILURE() << qPrintable(program) << ' ' << why
                      << (m_proc->exitStatus() == QProcess::CrashExit ? " (signal " : " (exit code ")
                      << m_proc->exitCode() << ")\n"
                      << lastWords().constData();
}

QByteArray ChildProcess::lastWords() const
{
    // Standard error, or the output when the two are merged.
    return (m_err.isEmpty() ? m_out : m_err).right(4000);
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
    : m_oldHome(qgetenv("MERVANE32_HOME"))
    , m_hadHome(qEnvironmentVariableIsSet("MERVANE32_HOME"))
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

SmallFileSystem::SmallFileSystem(const QString &size)
{
    const QByteArray where = QFile::encodeName(m_dir.path());
    const QByteArray options = "size=" + size.toLatin1();
    m_mounted = ::mount("tmpfs", where.constData(), "tmpfs", 0, options.constData()) == 0;
    if (!m_mounted)
        m_reason = QString::fromLocal8Bit(std::strerror(errno));
}

SmallFileSystem::~SmallFileSystem()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool SmallFileSystem::Fill(qint64 room)
{
    const QByteArray name = QFile::encodeName(file(QStringLiteral("filler")));
    std::FILE *f = std::fopen(name.constData(), "wb");
    if (!f)
        return false;
    const QByteArray block(4096, '\0');
    while (std::fwrite(block.constData(), 1, size_t(block.size()), f) == size_t(block.size())
        && std::fflush(f) == 0) { }
    std::fclose(f);
    const qint64 size = QFileInfo(file(QStringLiteral("filler"))).size();
    return room <= 0 || ::truncate(name.constData(), std::max<qint64>(0, size - room)) == 0;
}

void SmallFileSystem::Unfill()
{
    QFile::remove(file(QStringLiteral("filler")));
}

std::vector<UntakeableLock> UntakeableLocks(const QString &lock, const QString &program)
{
    const QString deleteIt = QStringLiteral(
        "...If the program runs on no computer using this folder, delete the lock file and start again ...");
    const QString namesNone = QStringLiteral(
        "...It names no program (it is empty or damaged), so whether the program runs cannot be told ...");
    const auto bytes = [lock](const QByteArray &content) {
        return [lock, content] { return WriteFileBytes(lock, content); };
    };
    return {
        // A folder restored onto this computer from another one's backup: the program may still run
        // there on a shared folder.
        { "made on another computer",
            [lock, program] { return WriteLockFile(lock, 4242, program, QStringLiteral("labpc-2")); }, false,
            { QStringLiteral("...It was made by process 4242 on the computer labpc-2 ..."),
                QStringLiteral("...If the program no longer runs there, delete the lock file and start again ...") } },
        // A power cut just after a start.
        { "empty", bytes(QByteArray()), false, { namesNone, deleteIt } },
        { "64 bytes of garbage", bytes(QByteArray(64, '\xA5')), false, { namesNone, deleteIt } },
        // A copy started once with sudo, then killed.
        { "left by an ended copy that ran as another user",
            [lock, program] {
                return WriteLockFile(lock, 2147483646, program, QSysInfo::machineHostName())
                    && LeaveAsAnotherUsersFile(lock, 0644);
            },
            true,
            { QStringLiteral("...It was made by process 2147483646 on this computer, which has ended, but it "
                             "cannot be removed: Permission denied ..."),
                deleteIt } },
    };
}
