#pragma once
#include <QString>

#include <memory>

class QLockFile;

// Detects a second running instance of the program for one program folder, with a lock file in that
// folder. The lock is held for the life of the object; a stale lock left by a crashed run is taken over.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &folder, const QString &name = QStringLiteral("Mervane32"));
    ~SingleInstance();
    // True when this process now holds the lock; false when another live process holds it.
    bool tryAcquire();

private:
    std::unique_ptr<QLockFile> m_lock;
};
