#include "core/DbFileWatch.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <dirent.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "DbSchema.h"
#include "core/Logs.h"

namespace
{

// The system error number of a file that cannot be found: the number a write refused for a file gone
// from its path carries.
constexpr qint32 kFileNotFound = 2;
// How often every watched connection is looked at without a write.
constexpr int kCheckEveryMs = 2000;
// The engine's own rule, kept for the files whose changes reach the file itself later: the log's
// rows go into the file once it holds this many pages, whatever the time.
constexpr int kAutoCheckpointPages = 1000;

struct FileId {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileId &o) const { return device == o.device && inode == o.inode; }
};

// Why the last write on a connection was refused.
enum class Refusal { None, Gone, Replaced, Back };

struct Entry {
    sqlite3 *handle = nullptr;
    QString path;
    QByteArray encoded;
    FileId file;
    // The rows are in the file (or went with it) and the path's log and index are no longer its own:
    // the connection never writes again.
    bool letGo = false;
    Refusal refusal = Refusal::None;
    bool ownerTells = false;
    // What the let-go found: the file deleted (or moved to another disk), and where its log was kept.
    DbFileWatch::Gone gone;
    DbFileWatch::FileSync sync = DbFileWatch::FileSync::EachChange;
    // When the oldest change still only in the log was committed (ms since the epoch; 0: none).
    std::atomic<qint64> unsyncedSince { 0 };
};

struct Registry {
    std::mutex lock;
    std::vector<std::unique_ptr<Entry>> entries;
    std::function<void(const QString &)> sink;
    QTimer *timer = nullptr;
    std::atomic<int> syncDelayMs { 30000 };
};

Registry &registry()
{
    static Registry r;
    return r;
}

Entry *findLocked(sqlite3 *handle)
{
    for (const auto &e : registry().entries)
        if (e->handle == handle)
            return e.get();
    return nullptr;
}

void tell(const QString &line)
{
    std::function<void(const QString &)> sink;
    {
        std::lock_guard<std::mutex> g(registry().lock);
        sink = registry().sink;
    }
    if (sink)
        sink(line);
    else
        PLogError(line);
}

bool statId(const QByteArray &path, FileId *id)
{
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return false;
    *id = FileId { quint64(st.st_dev), quint64(st.st_ino) };
    return true;
}

// Whether this process has the file id open, how many names it still has (0 once deleted) and where
// one of them is now. links -1: not open here.
struct OpenHere {
    int links = -1;
    QByteArray where;
};

OpenHere openHere(const FileId &id)
{
    OpenHere out;
    DIR *fds = ::opendir("/proc/self/fd");
    if (!fds)
        return out;
    while (const dirent *e = ::readdir(fds)) {
        char *end = nullptr;
        const long fd = std::strtol(e->d_name, &end, 10);
        struct stat st;
        if (*end != '\0' || fd == ::dirfd(fds) || ::fstat(int(fd), &st) != 0
            || quint64(st.st_dev) != id.device || quint64(st.st_ino) != id.inode || !S_ISREG(st.st_mode))
            continue;
        out.links = int(st.st_nlink);
        char path[PATH_MAX];
        const QByteArray link = "/proc/self/fd/" + QByteArray(e->d_name);
        const ssize_t n = ::readlink(link.constData(), path, sizeof path);
        out.where = n > 0 && size_t(n) < sizeof path ? QByteArray(path, n) : QByteArray();
        // A deleted file's link reads "<old path> (deleted)": it has no place now.
        if (out.links == 0)
            out.where.clear();
        break;
    }
    ::closedir(fds);
    return out;
}

// The file at path when it is one this process holds open: a log or an index of a connection here.
bool oursAt(const QByteArray &path)
{
    FileId id;
    return statId(path, &id) && openHere(id).links >= 0;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A file let go whose folder was moved back: the file, its log and its index at the path are again the
// very ones its connections hold open (they went and came back together), so they write there again,
// and the failure ends with its cause. A file that came back without them (its log at the path was
// taken when it was let go, or it went to another disk) stays let go until the next start.
bool resumeIfBack(sqlite3 *handle)
{
    FileId file;
    QByteArray encoded;
    QString path;
    bool quiet = false;
    {
        std::lock_guard<std::mutex> g(registry().lock);
        const Entry *e = findLocked(handle);
        if (!e || !e->letGo || e->gone.deleted)
            return false;
        file = e->file;
        encoded = e->encoded;
        path = e->path;
        quiet = e->ownerTells;
    }
    FileId at;
    if (!statId(encoded, &at) || !(at == file) || !oursAt(encoded + "-wal") || !oursAt(encoded + "-shm"))
        return false;
    {
        std::lock_guard<std::mutex> g(registry().lock);
        for (const auto &e : registry().entries)
            if (e->letGo && e->file == file && e->path == path) {
                e->letGo = false;
                e->refusal = Refusal::None;
                e->gone = DbFileWatch::Gone {};
                sqlite3_db_config(e->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            }
    }
    if (!quiet)
        tell(QStringLiteral("The database %1 is back at its path and is written again.").arg(shown(path)));
    return true;
}

// The commit check: a write whose file is no longer the one at its path goes nowhere anyone can open
// it again, so it is rolled back (the engine then answers the commit with a constraint failure).
int refuseLeftFile(void *arg)
{
    Entry *e = static_cast<Entry *>(arg);
    FileId at;
    const bool present = statId(e->encoded, &at);
    if (!e->letGo && present && at == e->file)
        return 0;
    if (e->letGo && resumeIfBack(e->handle))
        return 0;
    // Told by what is at the path now, whether the check let the file go before this write or not.
    // A file let go and then put back without its log is still not written by this connection.
    e->refusal = !present ? Refusal::Gone : !(at == e->file) ? Refusal::Replaced : Refusal::Back;
    if (e->letGo)
        return 1;
    // The rows already in its log go into the file soon, not only at the end.
    if (QTimer *t = registry().timer)
        QMetaObject::invokeMethod(
            t, [] { DbFileWatch::CheckAll(); }, Qt::QueuedConnection);
    return 1;
}

bool statementOpen(sqlite3 *handle)
{
    bool open = !sqlite3_get_autocommit(handle);
    for (sqlite3_stmt *s = sqlite3_next_stmt(handle, nullptr); s && !open; s = sqlite3_next_stmt(handle, s))
        open = sqlite3_stmt_busy(s) != 0;
    return open;
}

// Puts the log's rows into the file itself (a passive checkpoint: it waits for no one). True when every
// row is in; false when a reader still needs older pages or the connection is inside a transaction of
// its own, so that the next check tries again.
bool syncFile(Entry *e)
{
    int inLog = 0, inFile = 0;
    const int rc = sqlite3_wal_checkpoint_v2(e->handle, "main", SQLITE_CHECKPOINT_PASSIVE, &inLog, &inFile);
    if (rc != SQLITE_OK || inFile < inLog)
        return false;
    e->unsyncedSince = 0;
    return true;
}

// After each commit: a copy of the file alone (an operator copying "the data log" to hand it on)
// holds what its log holds, soon. The configuration and the alert server's database change seldom and
// take each change at once; the data log and the support database take theirs within a minute, so
// that a reading every few seconds is not written twice each time.
int afterCommit(void *arg, sqlite3 *, const char *, int pages)
{
    Entry *e = static_cast<Entry *>(arg);
    qint64 expected = 0;
    e->unsyncedSince.compare_exchange_strong(expected, QDateTime::currentMSecsSinceEpoch());
    if (e->sync == DbFileWatch::FileSync::EachChange || pages >= kAutoCheckpointPages)
        syncFile(e);
    return SQLITE_OK;
}

// The connection's changes go into the file itself when they are due (see afterCommit); a transaction
// or a statement of the connection still open keeps them back until the next check.
void syncIfDue(sqlite3 *handle)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    Entry *due = nullptr;
    {
        std::lock_guard<std::mutex> g(registry().lock);
        Entry *e = findLocked(handle);
        if (!e || e->letGo)
            return;
        const qint64 since = e->unsyncedSince;
        if (since == 0
            || (e->sync == DbFileWatch::FileSync::WithinAMinute && now - since < registry().syncDelayMs))
            return;
        due = e;
    }
    if (!statementOpen(handle))
        syncFile(due);
}

void startChecks()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || registry().timer)
        return;
    // The check lives as long as the application's event loop can run it.
    auto *timer = new QTimer(app);
    timer->setInterval(kCheckEveryMs);
    QObject::connect(timer, &QTimer::timeout, [] { DbFileWatch::CheckAll(); });
    QObject::connect(timer, &QObject::destroyed, [] { registry().timer = nullptr; });
    timer->start();
    registry().timer = timer;
}

} // namespace

DbFileWatch &DbFileWatch::Instance()
{
    static DbFileWatch watch;
    return watch;
}

void DbFileWatch::Watch(sqlite3 *handle, const QString &path, FileSync sync)
{
    if (!handle)
        return;
    auto e = std::make_unique<Entry>();
    e->handle = handle;
    e->sync = sync;
    e->path = QFileInfo(path).absoluteFilePath();
    e->encoded = QFile::encodeName(e->path);
    // The file just opened is the one at the path (the engine's own check compares the same inode).
    int moved = 0;
    if (!statId(e->encoded, &e->file)
        || (sqlite3_file_control(handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved))
        e->file = FileId {};
    {
        std::lock_guard<std::mutex> g(registry().lock);
        sqlite3_commit_hook(handle, &refuseLeftFile, e.get());
        // Takes the place of the engine's own checkpoint after a commit (see afterCommit).
        sqlite3_wal_hook(handle, &afterCommit, e.get());
        registry().entries.push_back(std::move(e));
    }
    startChecks();
}

void DbFileWatch::OwnerTells(sqlite3 *handle)
{
    std::lock_guard<std::mutex> g(registry().lock);
    if (Entry *e = findLocked(handle))
        e->ownerTells = true;
}

bool DbFileWatch::AtPath(sqlite3 *handle)
{
    FileId file, at;
    QByteArray encoded;
    {
        std::lock_guard<std::mutex> g(registry().lock);
        const Entry *e = findLocked(handle);
        if (!e)
            return true;
        if (e->letGo)
            return false;
        file = e->file;
        encoded = e->encoded;
    }
    return statId(encoded, &at) && at == file;
}

DbFailure DbFileWatch::LeftFailure(sqlite3 *handle)
{
    QString path;
    Refusal refusal = Refusal::Gone;
    {
        std::lock_guard<std::mutex> g(registry().lock);
        if (const Entry *e = findLocked(handle)) {
            path = e->path;
            if (e->refusal != Refusal::None)
                refusal = e->refusal;
        }
    }
    DbFailure f;
    f.number = kFileNotFound;
    if (refusal == Refusal::Replaced)
        f.text = QStringLiteral("The database %1 was replaced by another file; the change was not saved.")
                     .arg(shown(path));
    else if (refusal == Refusal::Back)
        f.text = QStringLiteral("The database %1 was away from its path while the program ran and is written "
                                "again after the next start; the change was not saved.")
                     .arg(shown(path));
    else
        f.text = QStringLiteral("The database %1 is no longer at its path; the change was not saved.")
                     .arg(shown(path));
    return f;
}

bool DbFileWatch::LetGo(sqlite3 *handle, DbFailure *failure, Gone *gone)
{
    FileId file;
    QString path;
    bool quiet = false;
    {
        std::lock_guard<std::mutex> g(registry().lock);
        const Entry *e = findLocked(handle);
        if (!e)
            return true;
        // Let go before (by the check, or another connection on the file): what it found then.
        if (e->letGo) {
            if (gone)
                *gone = e->gone;
            return true;
        }
        file = e->file;
        path = e->path;
        quiet = e->ownerTells;
    }
    const OpenHere here = openHere(file);
    const bool deleted = here.links == 0;
    if (!deleted) {
        // A checkpoint cannot pass a transaction or a statement of this connection still open (a clear
        // or an export between its steps): tried again later.
        if (statementOpen(handle)) {
            if (failure)
                *failure = DbFailureOf(SQLITE_LOCKED, 0, QString());
            return false;
        }
        const int rc
            = sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            if (failure)
                *failure = DbFailureOf(handle, rc);
            return false;
        }
    }
    const QByteArray wal = QFile::encodeName(path + QStringLiteral("-wal"));
    const QByteArray shm = QFile::encodeName(path + QStringLiteral("-shm"));
    // A file gone from the disk may have been moved to another one (a copy, then a delete): the copy
    // lacks the rows still only in the log, which is then their only copy. The log is kept aside under
    // a name no database takes, for the operator to put beside the copy.
    QString kept;
    struct stat st;
    if (deleted && oursAt(wal) && ::stat(wal.constData(), &st) == 0 && st.st_size > 0) {
        const QString from = QFile::decodeName(wal);
        kept = DbSchema::MoveAside(from, from);
        if (kept.isEmpty()) {
            if (failure)
                *failure = DbFailureOf(SQLITE_CANTOPEN, errno, QString());
            return false;
        }
    }
    // The rows are in the file, went with it, or are kept aside: its log and index, which lie at the
    // path, are no longer anything's (a file put at the path must not take them), and the connection
    // never writes again, so the engine has nothing to put anywhere at its close.
    for (const QByteArray &f : { wal, shm })
        if (oursAt(f))
            ::unlink(f.constData());
    {
        std::lock_guard<std::mutex> g(registry().lock);
        for (const auto &e : registry().entries)
            if (e->file == file && e->path == path) {
                e->letGo = true;
                e->gone = Gone { deleted, kept };
                sqlite3_db_config(e->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            }
    }
    if (gone)
        *gone = Gone { deleted, kept };
    if (quiet)
        return true;
    if (deleted)
        tell(QStringLiteral("The database %1 was deleted or moved to another disk while it was open; it is no "
                            "longer written.")
                .arg(shown(path))
            + (kept.isEmpty() ? QString() : u' ' + KeptLogAdvice(path, kept)));
    else
        tell(QStringLiteral("The database %1 is no longer at its path; its last changes were put into it%2, "
                            "and it is no longer written.")
                 .arg(shown(path),
                     here.where.isEmpty()
                         ? QString()
                         : QStringLiteral(" where it is now (%1)").arg(shown(QFile::decodeName(here.where)))));
    return true;
}

QString DbFileWatch::KeptLogAdvice(const QString &path, const QString &kept)
{
    const QString name = QFileInfo(path).fileName();
    return QStringLiteral("Its last changes, which a copy made by the move lacks, are kept in %1: put that "
                          "file beside the moved copy under the copy's name with -wal added (as %2-wal beside "
                          "%2) before the copy is opened.")
        .arg(shown(kept), name);
}

DbFileWatch::Closing DbFileWatch::BeforeClose(sqlite3 *handle)
{
    // A file back at its path with its log and index closes as any other: the engine takes them.
    resumeIfBack(handle);
    Closing closing;
    FileId file;
    QString path;
    bool letGo = false;
    bool others = false;
    {
        std::lock_guard<std::mutex> g(registry().lock);
        Entry *e = findLocked(handle);
        if (!e)
            return closing;
        file = e->file;
        path = e->path;
        letGo = e->letGo;
        for (const auto &o : registry().entries)
            others = others || (o.get() != e && o->file == file && o->path == path);
    }
    if (!letGo && !AtPath(handle) && !LetGo(handle) && !others) {
        // The rows cannot go into the file now: its log goes beside it where it is, so that it opens
        // whole there; the engine must not touch the path's files at the close.
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        const QString wal = path + QStringLiteral("-wal"), shm = path + QStringLiteral("-shm");
        const OpenHere here = openHere(file);
        if (oursAt(QFile::encodeName(wal)) && !here.where.isEmpty()) {
            const QString where = QFile::decodeName(here.where);
            closing.moveLogFrom = wal;
            closing.moveLogTo = where + QStringLiteral("-wal");
            closing.logLine
                = QStringLiteral("The last changes not yet in the database %1 are kept in %2 beside it.")
                      .arg(shown(where));
        }
        if (oursAt(QFile::encodeName(shm)))
            closing.removeIndex = shm;
    }
    {
        std::lock_guard<std::mutex> g(registry().lock);
        auto &list = registry().entries;
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)->handle == handle) {
                sqlite3_commit_hook(handle, nullptr, nullptr);
                sqlite3_wal_hook(handle, nullptr, nullptr);
                list.erase(it);
                break;
            }
    }
    return closing;
}

void DbFileWatch::AfterClose(const Closing &closing)
{
    if (!closing.moveLogFrom.isEmpty()) {
        // A log already beside the file there is another's; neither takes the other's place.
        QString to = closing.moveLogTo;
        if (!DbSchema::RenameNoReplace(closing.moveLogFrom, to))
            to = errno == EEXIST ? DbSchema::MoveAside(closing.moveLogFrom, closing.moveLogTo) : QString();
        if (!to.isEmpty())
            tell(closing.logLine.arg(shown(to)));
    }
    // The index is made again from the log by whoever opens the file next.
    if (!closing.removeIndex.isEmpty())
        QFile::remove(closing.removeIndex);
}

bool DbFileWatch::OpenInThisProcess(const QString &path)
{
    for (const QString &name : { path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm") })
        if (oursAt(QFile::encodeName(name)))
            return true;
    return false;
}

void DbFileWatch::SetLogSink(std::function<void(const QString &)> sink)
{
    std::lock_guard<std::mutex> g(registry().lock);
    registry().sink = std::move(sink);
}

void DbFileWatch::SetFileSyncDelay(int ms)
{
    registry().syncDelayMs = ms;
}

void DbFileWatch::CheckAll()
{
    std::vector<std::pair<sqlite3 *, QString>> watched;
    {
        std::lock_guard<std::mutex> g(registry().lock);
        for (const auto &e : registry().entries)
            watched.emplace_back(e->handle, e->path);
    }
    QStringList left;
    for (const auto &[handle, path] : watched) {
        if (AtPath(handle) || resumeIfBack(handle)) {
            syncIfDue(handle);
            continue;
        }
        // Tried again at the next check when the rows cannot go in yet.
        LetGo(handle);
        if (!left.contains(path))
            left.append(path);
    }
    for (const QString &path : left)
        emit Instance().FileLeft(path);
}
