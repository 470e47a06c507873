#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace
{

// Why a file cannot be made in folder, in the system's words: the lock file does not say, so a probe
// file of our own is made (and removed) the same way.
QString CreateFailureReason(const QString &folder, const QString &name)
{
    const QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".%1.probe").arg(name)));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        return QString::fromLocal8Bit(std::strerror(error));
    }
    ::close(fd);
    ::unlink(probe.constData());
    // The folder takes files, yet the lock could not be written (the disk filled meanwhile, or the
    // lock file itself cannot be replaced).
    return QStringLiteral("the lock file could not be written");
}

struct LockOwner {
    qint64 pid = 0;
    QString host;
    QByteArray machineId;
};

// The lock file's lines as QLockFile writes them: process id, application name, host name and, from
// Qt 5.10 on, the machine id and the boot id. Nothing when the file holds no process id (gone, or
// still being written by a copy starting this moment). Read here because QLockFile::getLockInfo does
// not give the machine id, which decides the computer.
std::optional<LockOwner> ReadLockOwner(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QList<QByteArray> lines = file.read(4096).split('\n');
    LockOwner owner;
    bool ok = false;
    owner.pid = lines.value(0).toLongLong(&ok);
    if (!ok || owner.pid <= 0)
        return std::nullopt;
    owner.host = QString::fromUtf8(lines.value(2));
    owner.machineId = lines.value(3);
    return owner;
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
    if (m_lock->isLocked() || m_lock->tryLock(0))
        return Result::Acquired;
    // Only a lock that another process holds means a second copy; every other failure is the
    // folder's, and saying "already running" would send the operator looking for the wrong thing.
    if (m_lock->error() == QLockFile::LockFailedError) {
        // A lock naming another computer stays for ever once that computer is gone (a folder restored
        // from its backup): the refusal has to say whose it is and what to do.
        const std::optional<LockOwner> owner = ReadLockOwner(m_lock->fileName());
        m_elsewhere = owner && !OnThisComputer(*owner);
        m_holderHost = owner ? owner->host : QString();
        m_holderPid = owner ? owner->pid : 0;
        return Result::HeldByOther;
    }
    m_reason = CreateFailureReason(m_folder, QFileInfo(m_lock->fileName()).completeBaseName());
    return Result::Failed;
}

QString SingleInstance::LockFileName() const
{
    return m_lock->fileName();
}

QStringList SingleInstance::ElsewhereLines() const
{
    if (!m_elsewhere)
        return {};
    return { QStringLiteral("...Lock file: ") + QDir::toNativeSeparators(LockFileName()),
        QStringLiteral("...It was made by process %1 on the computer %2 ...")
            .arg(QString::number(m_holderPid), m_holderHost),
        QStringLiteral("...If the program no longer runs there, delete the lock file and start again ...") };
}
