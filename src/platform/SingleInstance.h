#pragma once
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class QLockFile;

// Detects a second running instance of the program for one program folder, with a lock file in that
// folder. The lock is held for the life of the object; a stale lock left by a crashed run on this
// computer is taken over. A lock that names another computer is never taken over: the folder may be
// shared, and whether the program still runs there cannot be told from here. Neither is a lock that
// names no program (empty or damaged), nor one this user cannot remove: the start is refused, and the
// refusal says why and what to do.
class SingleInstance
{
public:
    enum class Result {
        Acquired, // this process holds the lock
        HeldByOther, // another live process holds it, or the lock cannot be taken over (see RefusalLines)
        Failed, // the lock file could not be made (read-only folder, full disk, no permission)
    };

    explicit SingleInstance(const QString &folder, const QString &name = QStringLiteral("Mervane32"));
    ~SingleInstance();
    // True when this process now holds the lock; false when it does not (see Acquire for why).
    bool tryAcquire() { return Acquire() == Result::Acquired; }
    Result Acquire();
    // After Failed: the system's reason ("Permission denied", "No space left on device").
    QString FailureReason() const { return m_reason; }
    QString Folder() const { return m_folder; }
    QString LockFileName() const;

    // After HeldByOther: the lines a refusal adds after its own text when the lock is not a live copy's
    // on this computer (it names another computer, names no program, cannot be read, or was left by an
    // ended copy here and cannot be removed): the lock file, why it is not taken over, and what the
    // operator does about it. Empty when a running copy on this computer holds the lock.
    QStringList RefusalLines() const;

    // How long Acquire reads a lock file that names no process again before it judges that it names no
    // program: a copy starting this very moment makes the file first and writes it an instant later.
    // A lock that changes otherwise (gone as its copy ends, or being removed by another start) is
    // looked at again within the same bound.
    void SetUnwrittenLockWait(std::chrono::milliseconds wait) { m_unwrittenWait = wait; }

private:
    // Who holds the lock, as far as a refusal tells it.
    enum class Holder {
        RunningHere, // a running copy on this computer (this user's or another's)
        Elsewhere, // a copy on another computer
        NoProgram, // the file names no process
        Unreadable, // the file cannot be read (m_reason)
        NotRemovable, // an ended copy on this computer, its lock not removable (m_reason)
    };

    std::unique_ptr<QLockFile> m_lock;
    QString m_folder;
    QString m_reason;
    Holder m_holder = Holder::RunningHere;
    QString m_holderHost;
    qint64 m_holderPid = 0;
    QString m_holderReason;
    std::chrono::milliseconds m_unwrittenWait { 2000 };
};
