#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <cstring>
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
    if (m_lock->error() == QLockFile::LockFailedError)
        return Result::HeldByOther;
    m_reason = CreateFailureReason(m_folder, QFileInfo(m_lock->fileName()).completeBaseName());
    return Result::Failed;
}
