#pragma once
#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

// Detects a second running instance of the program for one program folder, with a lock file in that
// folder. The lock is held for the life of the object; a stale lock left by a crashed run on this
// computer is taken over. A lock that names another computer is never taken over: the folder may be
// shared, and whether the program still runs there cannot be told from here.
class SingleInstance
{
public:
    enum class Result {
        Acquired, // this process holds the lock
        HeldByOther, // another live process holds it, or the lock names another computer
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

    // After HeldByOther: the lines a refusal adds after its own text when the lock names another
    // computer (the lock file, the computer and process it names, and what the operator does about
    // it); empty when the lock is held on this computer.
    QStringList ElsewhereLines() const;

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_folder;
    QString m_reason;
    bool m_elsewhere = false;
    QString m_holderHost;
    qint64 m_holderPid = 0;
};
