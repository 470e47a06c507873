#pragma once
#include <QString>

#include <memory>

class QLockFile;

// Detects a second running instance of the program for one program folder, with a lock file in that
// folder. The lock is held for the life of the object; a stale lock left by a crashed run is taken over.
class SingleInstance
{
public:
    enum class Result {
        Acquired, // this process holds the lock
        HeldByOther, // another live process holds it: a second copy is running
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

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_folder;
    QString m_reason;
};
