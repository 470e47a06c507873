#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why a file cannot be made in folder, in the system's words: QLockFile does not say, so a probe file
// of our own is made (and removed) the same way. fallback: what is said when the probe is made.
QString CreateFailureReason(const QString &folder, const QString &name, const QString &fallback)
{
    const QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".%1.probe").arg(name)));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return SystemReason(errno);
    ::close(fd);
    ::unlink(probe.constData());
    return fallback;
}

struct LockOwner {
    qint64 pid = 0;
    QString program;
    QString host;
    QByteArray machineId;
    QByteArray bootId;
    bool operator==(const LockOwner &) const = default;
};

// What a lock file says. Its lines as QLockFile writes them: process id, program name, host name and,
// from Qt 5.10 on, the machine id and the boot id. Read here because QLockFile::getLockInfo gives
// neither of the ids, which decide the computer and whether it was made before the last start.
struct LockContent {
    enum class State {
        Gone, // no file (its holder ended this moment)
        Unreadable, // reason says why
        NoProcess, // empty, damaged, or still being written by a copy starting this moment
        Named, // owner holds what it names
    } state
        = State::Gone;
    QString reason;
    LockOwner owner;
};

LockContent ReadLock(const QString &fileName)
{
    LockContent content;
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error != ENOENT) {
            content.state = LockContent::State::Unreadable;
            content.reason = SystemReason(error);
        }
        return content;
    }
    char buffer[4096];
    ssize_t size;
    do
        size = ::read(fd, buffer, sizeof buffer);
    while (size < 0 && errno == EINTR);
    const int error = errno;
    ::close(fd);
    if (size < 0) {
        content.state = LockContent::State::Unreadable;
        content.reason = SystemReason(error);
        return content;
    }
    QList<QByteArray> lines = QByteArray(buffer, size).split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    LockOwner &owner = content.owner;
    bool ok = false;
    owner.pid = lines.value(0).toLongLong(&ok);
    if (!ok || owner.pid <= 0) {
        content.state = LockContent::State::NoProcess;
        return content;
    }
    owner.program = QString::fromUtf8(lines.value(1));
    owner.host = QString::fromUtf8(lines.value(2));
    owner.machineId = lines.value(3);
    owner.bootId = lines.value(4);
    content.state = LockContent::State::Named;
    return content;
}

// The judgement QLockFile makes before it takes a dead owner's lock over: the machine ids when both
// are known (a computer renamed keeps its lock; another computer of the same name does not share
// it), else the host names. Only a lock on this computer can be found stale.
bool OnThisComputer(const LockOwner &owner)
{
    bool same = owner.host.isEmpty() || owner.host == QSysInfo::machineHostName();
    if (!owner.machineId.isEmpty()) {
        const QByteArray ours = QSysInfo::machineUniqueId();
        if (!ours.isEmpty())
            same = ours == owner.machineId;
    }
    return same;
}

// Whether the process a lock on this computer names still runs, judged as QLockFile judges it with
// two exceptions: a process whose program file the system does not show (another user's) runs, where
// QLockFile takes it for a process id handed out again; one that has ended but is not yet collected by
// its parent does not.
bool StillRuns(const LockOwner &owner)
{
    // Made before this computer last started.
    if (!owner.bootId.isEmpty() && owner.bootId != QSysInfo::bootUniqueId())
        return false;
    if (owner.pid > INT_MAX || (::kill(pid_t(owner.pid), 0) == -1 && errno == ESRCH))
        return false;
    // Ended, and only waiting for its parent to collect it (a killed copy a moment after its end).
    QFile stat(QStringLiteral("/proc/%1/stat").arg(owner.pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        if (line.mid(line.lastIndexOf(')') + 1).trimmed().startsWith('Z'))
            return false;
    }
    // The process id handed out again, to another program.
    char target[PATH_MAX];
    const QByteArray exe = "/proc/" + QByteArray::number(owner.pid) + "/exe";
    const ssize_t length = ::readlink(exe.constData(), target, sizeof target);
    if (length <= 0)
        return true;
    QFileInfo named(owner.program);
    if (named.isSymLink())
        named.setFile(named.symLinkTarget());
    return QFileInfo(QFile::decodeName(QByteArray(target, int(length)))).fileName() == named.fileName();
}

enum class Removal {
    Removed,
    Changed, // the file changed or went meanwhile, or another start is removing it
    Locked, // a running process holds it
    Refused, // the system refused it (reason)
};

// Removes the lock of an ended copy on this computer the way QLockFile removes a stale lock, so that
// a refusal can say why it failed: one start at a time (its .rmlock), only while the file still names
// that process, opened for writing, and only when no process holds it locked (a running copy does
// from the moment it makes the file).
Removal RemoveEndedLock(
    const QString &fileName, const LockOwner &owner, const QString &folder, QString *reason)
{
    QLockFile removing(fileName + QStringLiteral(".rmlock"));
    if (!removing.tryLock(0)) {
        if (removing.error() == QLockFile::LockFailedError)
            return Removal::Changed;
        *reason = CreateFailureReason(folder, QFileInfo(removing.fileName()).fileName(),
            QStringLiteral("a file could not be written beside it"));
        return Removal::Refused;
    }
    const LockContent now = ReadLock(fileName);
    if (now.state != LockContent::State::Named || !(now.owner == owner))
        return Removal::Changed;
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return Removal::Changed;
        *reason = SystemReason(error);
        return Removal::Refused;
    }
    Removal result = Removal::Removed;
    if (::flock(fd, LOCK_EX | LOCK_NB) == -1) {
        const int error = errno;
        result = error == EWOULDBLOCK ? Removal::Locked : Removal::Refused;
        *reason = SystemReason(error);
    } else if (::unlink(path.constData()) == -1) {
        const int error = errno;
        result = error == ENOENT ? Removal::Changed : Removal::Refused;
        *reason = SystemReason(error);
    }
    ::close(fd);
    return result;
}

} // namespace

SingleInstance::SingleInstance(const QString &folder, const QString &name)
    : m_lock(std::make_unique<QLockFile>(QDir(folder).filePath(name + QStringLiteral(".lock"))))
    , m_folder(folder)
{
    // A lock never goes stale by age: only a dead owner frees it.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Result SingleInstance::Acquire()
{
    if (m_lock->isLocked())
        return Result::Acquired;
    const auto refuse = [this](Holder holder, const LockOwner &owner = {}, const QString &reason = {}) {
        m_holder = holder;
        m_holderPid = owner.pid;
        m_holderHost = owner.host;
        m_holderReason = reason;
        return Result::HeldByOther;
    };
    // A lock file in the middle of a change (made by a copy starting this moment and not yet written,
    // gone as its holder ends, or being removed by another start) is looked at again until it settles,
    // within a bound: a start is refused for the lock's settled state, never for an instant of it.
    const QDeadlineTimer settle(m_unwrittenWait);
    for (;;) {
        if (m_lock->tryLock(0))
            return Result::Acquired;
        // Only a lock that another process holds means a second copy; every other failure is the
        // folder's, and saying "already running" would send the operator looking for the wrong thing.
        if (m_lock->error() != QLockFile::LockFailedError) {
            m_reason = CreateFailureReason(m_folder, QFileInfo(m_lock->fileName()).completeBaseName(),
                QStringLiteral("the lock file could not be written"));
            return Result::Failed;
        }
        const LockContent content = ReadLock(m_lock->fileName());
        bool atOnce = false;
        switch (content.state) {
        case LockContent::State::Gone:
            atOnce = true;
            break;
        case LockContent::State::Unreadable:
            return refuse(Holder::Unreadable, {}, content.reason);
        case LockContent::State::NoProcess:
            // An empty file stays so after a power cut just after a start: with no process named,
            // whether the program runs, here or on another computer sharing the folder, cannot be told.
            if (settle.hasExpired())
                return refuse(Holder::NoProgram);
            break;
        case LockContent::State::Named: {
            // A lock naming another computer stays for ever once that computer is gone (a folder
            // restored from its backup): the refusal has to say whose it is and what to do.
            if (!OnThisComputer(content.owner))
                return refuse(Holder::Elsewhere, content.owner);
            if (StillRuns(content.owner))
                return refuse(Holder::RunningHere, content.owner);
            // QLockFile found the copy ended too, yet did not remove its lock (a copy started as
            // another user leaves one this user may not open for writing).
            QString reason;
            switch (RemoveEndedLock(m_lock->fileName(), content.owner, m_folder, &reason)) {
            case Removal::Removed:
                atOnce = true;
                break;
            case Removal::Changed:
                break;
            case Removal::Locked:
                return refuse(Holder::RunningHere, content.owner);
            case Removal::Refused:
                return refuse(Holder::NotRemovable, content.owner, reason);
            }
            break;
        }
        }
        // Still changing when the bound is reached: other starts are at it, and one of them holds it.
        if (settle.hasExpired())
            return refuse(Holder::RunningHere);
        if (!atOnce)
            QThread::msleep(20);
    }
}

QString SingleInstance::LockFileName() const
{
    return m_lock->fileName();
}

QStringList SingleInstance::RefusalLines() const
{
    const QString file = QStringLiteral("...Lock file: ") + QDir::toNativeSeparators(LockFileName());
    const QString deleteIt = QStringLiteral(
        "...If the program runs on no computer using this folder, delete the lock file and start again ...");
    switch (m_holder) {
    case Holder::RunningHere:
        return {};
    case Holder::Elsewhere:
        return { file,
            QStringLiteral("...It was made by process %1 on the computer %2 ...")
                .arg(QString::number(m_holderPid), m_holderHost),
            QStringLiteral(
                "...If the program no longer runs there, delete the lock file and start again ...") };
    case Holder::NoProgram:
        return { file,
            QStringLiteral("...It names no program (it is empty or damaged), so whether the program runs "
                           "cannot be told ..."),
            deleteIt };
    case Holder::Unreadable:
        return { file,
            QStringLiteral("...It cannot be read (%1), so whether the program runs cannot be told ...")
                .arg(m_holderReason),
            deleteIt };
    case Holder::NotRemovable:
        return { file,
            QStringLiteral("...It was made by process %1 on this computer, which has ended, but it cannot be "
                           "removed: %2 ...")
                .arg(QString::number(m_holderPid), m_holderReason),
            deleteIt };
    }
    return {};
}
