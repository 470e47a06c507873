#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <thread>

#include "platform/SingleInstance.h"
#include "TestSupport.h"

namespace
{

constexpr qint64 kEndedProcess = 2147483646; // above any pid the system hands out: no such process
constexpr const char *kOtherUsersCopy = "a running copy of another user here";

bool WriteRawLock(const QString &path, const QByteArray &content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

QByteArray ReadLockBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// A running process of another user, for the lock that names one: as root a child of this process
// (the tests then look at it as the ordinary user), else the system's first process when it is not
// this user's. 0 where there is none.
qint64 AnotherUsersProcess(ChildProcess &child)
{
    if (::geteuid() == 0)
        return child.start(QStringLiteral("sleep"), { QStringLiteral("600") }) ? child.process().processId()
                                                                               : 0;
    struct stat first {
    };
    return ::stat("/proc/1", &first) == 0 && first.st_uid != ::geteuid() ? 1 : 0;
}

} // namespace

// Every lock a start finds in the folder, and what the start makes of it: taken over only when a
// copy on this computer that has ended left it and it can be removed; refused with the old text alone
// when a copy runs here (this user's or another's); refused with the lock file, why and what to do in
// every other case, the lock left as it is.
TEST(SingleInstance, aLockInTheFolder_takenOverOrRefusedSayingWhy)
{
    const QString here = QSysInfo::machineHostName();
    const QString deleteIt = QStringLiteral(
        "...If the program runs on no computer using this folder, delete the lock file and start again ...");
    std::optional<SingleInstance> running; // the copy of the "running copy here" case
    ChildProcess otherUsers;
    const qint64 otherUsersPid = AnotherUsersProcess(otherUsers);
    // A child that ends at once and is collected only at the end of the test.
    const pid_t uncollected = ::fork();
    if (uncollected == 0)
        ::_exit(0);
    ASSERT_GT(uncollected, 0);
    const auto collect = qScopeGuard([uncollected] { ::waitpid(uncollected, nullptr, 0); });
    siginfo_t ended {};
    ASSERT_EQ(::waitid(P_PID, id_t(uncollected), &ended, WEXITED | WNOWAIT), 0); // ended, left uncollected
    const QString noProgram = QStringLiteral(
        "...It names no program (it is empty or damaged), so whether the program runs cannot be told ...");
    const struct {
        const char *situation;
        std::function<bool(const QString &folder, const QString &lock)> leave;
        bool asOrdinaryUser; // the start runs as the ordinary user (see TestSupport.h)
        bool takenOver;
        QString why; // the second line of the refusal; none for the old text alone
        QString advice;
    } cases[] = {
        { "empty (a power cut just after a start)",
            [](const QString &, const QString &lock) { return WriteRawLock(lock, {}); }, false, false,
            noProgram, deleteIt },
        { "64 bytes of garbage",
            [](const QString &, const QString &lock) {
                QByteArray garbage;
                for (int i = 0; i < 64; ++i)
                    garbage += char((i * 73 + 41) % 256);
                return WriteRawLock(lock, garbage);
            },
            false, false, noProgram, deleteIt },
        { "an ended copy here that this user can remove",
            [&](const QString &, const QString &lock) {
                return WriteLockFile(lock, kEndedProcess, QStringLiteral("mervane32"), here);
            },
            false, true, {}, {} },
        { "an ended copy here that ran as another user",
            [&](const QString &, const QString &lock) {
                return WriteLockFile(lock, kEndedProcess, QStringLiteral("mervane32"), here)
                    && LeaveAsAnotherUsersFile(lock, 0644);
            },
            true, false,
            QStringLiteral(
                "...It was made by process 2147483646 on this computer, which has ended, but it cannot "
                "be removed: Permission denied ..."),
            deleteIt },
        // Its parent has not yet collected it: the process is gone but for its number.
        { "an ended copy of another user, not yet collected",
            [&](const QString &, const QString &lock) {
                return WriteLockFile(lock, uncollected, QStringLiteral("mervane32"), here)
                    && LeaveAsAnotherUsersFile(lock, 0644);
            },
            true, false,
            QStringLiteral("...It was made by process %1 on this computer, which has ended, but it cannot be "
                           "removed: Permission denied ...")
                .arg(uncollected),
            deleteIt },
        { "another user's lock that this user cannot read",
            [&](const QString &, const QString &lock) {
                return WriteLockFile(lock, kEndedProcess, QStringLiteral("mervane32"), here)
                    && LeaveAsAnotherUsersFile(lock, 0600);
            },
            true, false,
            QStringLiteral(
                "...It cannot be read (Permission denied), so whether the program runs cannot be told ..."),
            deleteIt },
        { "a running copy here",
            [&](const QString &folder, const QString &) {
                running.emplace(folder);
                return running->tryAcquire();
            },
            false, false, {}, {} },
        // Its program file is not shown to this user: QLockFile takes the process id for one handed out
        // again, and only the file's permissions keep it from removing the lock.
        { kOtherUsersCopy,
            [&](const QString &, const QString &lock) {
                return WriteLockFile(lock, otherUsersPid, QStringLiteral("mervane32"), here)
                    && LeaveAsAnotherUsersFile(lock, 0644);
            },
            true, false, {}, {} },
        { "a copy on another computer",
            [](const QString &, const QString &lock) {
                return WriteLockFile(lock, 4242, QStringLiteral("mervane32"), QStringLiteral("labpc-2"));
            },
            false, false, QStringLiteral("...It was made by process 4242 on the computer labpc-2 ..."),
            QStringLiteral(
                "...If the program no longer runs there, delete the lock file and start again ...") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        if (c.situation == kOtherUsersCopy && otherUsersPid == 0)
            continue; // no process of another user to name here
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString lock = folder.filePath(QStringLiteral("Mervane32.lock"));
        ASSERT_TRUE(c.leave(folder.path(), lock));
        const QByteArray left = ReadLockBytes(lock);

        SingleInstance start(folder.path());
        // Short: this test is not about a copy starting at the same moment.
        start.SetUnwrittenLockWait(std::chrono::milliseconds(100));
        SingleInstance::Result result;
        {
            std::optional<AsOrdinaryUser> user;
            if (c.asOrdinaryUser)
                user.emplace();
            result = start.Acquire();
        }

        if (c.takenOver) {
            EXPECT_EQ(result, SingleInstance::Result::Acquired);
            EXPECT_TRUE(
                ReadLockBytes(lock).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'))
                << "the lock is this start's now";
            continue;
        }
        EXPECT_EQ(result, SingleInstance::Result::HeldByOther);
        const QStringList lines = c.why.isEmpty()
            ? QStringList()
            : QStringList { QStringLiteral("...Lock file: ") + lock, c.why, c.advice };
        EXPECT_EQ(start.RefusalLines(), lines);
        EXPECT_EQ(ReadLockBytes(lock), left) << "a lock that is not taken over is left as it is";
        running.reset();
    }
}

// A copy starting this very moment makes its lock file first and writes it an instant later: a start
// that finds the file still empty reads it again, and is refused for the running copy it then names,
// not told that the lock names no program.
TEST(SingleInstance, aLockStillBeingWrittenIsReadAgainUntilItNamesItsCopy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString lock = folder.filePath(QStringLiteral("Mervane32.lock"));
    ASSERT_TRUE(WriteRawLock(lock, {}));
    // The copy: this process, as the lock it would write names it.
    const QByteArray content = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
        + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n'
        + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
        + QSysInfo::bootUniqueId() + '\n';

    // The content is written once the start has read the empty file: after its second read (the
    // first is QLockFile's own look for a stale lock), or after a generous bound if the reads are not
    // seen. The opens are watched too: the system merges an event with the same one just before it.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(lock).constData(), IN_OPEN | IN_CLOSE_NOWRITE), 0);
    std::thread copy([&] {
        int reads = 0;
        pollfd p { watch, POLLIN, 0 };
        while (reads < 2 && ::poll(&p, 1, 30000) > 0) {
            char events[4096];
            const ssize_t n = ::read(watch, events, sizeof events);
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(events + at);
                reads += (event->mask & IN_CLOSE_NOWRITE) != 0;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        QFile f(lock);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append))
            f.write(content);
    });

    SingleInstance start(folder.path());
    start.SetUnwrittenLockWait(std::chrono::minutes(1));
    const SingleInstance::Result result = start.Acquire();
    copy.join();
    ::close(watch);
    EXPECT_EQ(result, SingleInstance::Result::HeldByOther);
    EXPECT_EQ(start.RefusalLines(), QStringList()) << "a running copy here gets the old text alone";
    EXPECT_EQ(ReadLockBytes(lock), content);
}
