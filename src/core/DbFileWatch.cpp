#include "core/DbFileWatch.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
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
// The room a whole copy of a deleted file leaves free after it, at least, for logging to go on: 64 MiB,
// or a tenth of a smaller disk.
constexpr qint64 kKeepReserveBytes = 64LL * 1024 * 1024;
// A write-ahead log's header, before its first page.
constexpr qint64 kWalHeaderBytes = 32;

// Now on a clock that the wall clock's changes do not move, in ms; never 0 (0 means "none").
qint64 steadyMs()
{
    using namespace std::chrono;
    return std::max<qint64>(1, duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

struct FileId {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileId &o) const { return device == o.device && inode == o.inode; }
};

// Why the last write on a connection was refused.
enum class Refusal { None, Gone, Replaced, Back };

// The whole copy of a deleted file being made from the connection that still holds it: the engine's
// backup into a file under a hidden name, which takes its kept name only once it is whole and on the
// disk.
struct Keeping {
    sqlite3 *dest = nullptr;
    sqlite3_backup *backup = nullptr;
    QString work;
    // The last part (the copy on the disk, then named) runs on a thread of its own, since it waits
    // for the disk.
    QThread *tail = nullptr;
    QString kept, notKept;
};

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
    // What the let-go found: the file deleted (or moved to another disk), and what became of its copy.
    DbFileWatch::Gone gone;
    DbFileWatch::FileSync sync = DbFileWatch::FileSync::EachChange;
    // When the oldest change still only in the log was committed (steadyMs; 0: none).
    std::atomic<qint64> unsyncedSince { 0 };
    // A second connection on the file that holds a read from a sync until the next commit, so that
    // this commit does not start the log over (see holdGuard); opened at the first sync.
    sqlite3 *guard = nullptr;
    bool guardHeld = false;
    std::unique_ptr<Keeping> keeping;
};

struct Registry {
    std::mutex lock;
    std::vector<std::unique_ptr<Entry>> entries;
    std::function<void(const QString &)> sink;
    QTimer *timer = nullptr;
    QTimer *keepTimer = nullptr;
    std::atomic<int> syncDelayMs { 30000 };
    std::atomic<int> keepStepPages { 256 };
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

// The guard of a sync: a read of a second connection on the file, begun before the sync's
// checkpoint, so that it may take every page (its read sees them all) and yet the engine finds a
// reader on the log when the next write begins, and appends to the log instead of starting it over.
// A copy of the folder that read the file before the sync and reads the log after the next row then
// still finds every page of the log it needs; a log started over would hold only the new row's pages,
// and the copy would be damaged. Released once that write is in the log (the log then goes on past
// what the file holds, and no write starts it over until a sync puts everything in again).
void releaseGuard(Entry *e)
{
    if (e->guardHeld) {
        sqlite3_exec(e->guard, "COMMIT", nullptr, nullptr, nullptr);
        e->guardHeld = false;
    }
}

void closeGuard(Entry *e)
{
    releaseGuard(e);
    if (e->guard) {
        sqlite3_close(e->guard);
        e->guard = nullptr;
    }
}

bool holdGuard(Entry *e)
{
    FileId at;
    if (!e->guard) {
        // Opened only on the very file the connection holds, while it is at its path.
        if (!statId(e->encoded, &at) || !(at == e->file))
            return false;
        if (sqlite3_open_v2(e->encoded.constData(), &e->guard, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX,
                nullptr)
            != SQLITE_OK) {
            closeGuard(e);
            return false;
        }
        // It never writes, and closes before the connection; should it ever close last, the engine still
        // leaves the log alone.
        sqlite3_db_config(e->guard, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (!statId(e->encoded, &at) || !(at == e->file)) {
            closeGuard(e);
            return false;
        }
    }
    if (sqlite3_exec(e->guard, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr)
        != SQLITE_OK) {
        sqlite3_exec(e->guard, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    e->guardHeld = true;
    return true;
}

// Puts the log's rows into the file itself (a passive checkpoint: it waits for no one). True when every
// row is in; false when a reader still needs older pages or the connection is inside a transaction of
// its own, so that the next check tries again. A guarded sync keeps the next write from starting the
// log over (see holdGuard): only the engine's own rule, a log of 1,000 pages put into the file, starts
// it over, as often as the engine would.
bool syncFile(Entry *e, bool guarded)
{
    if (guarded)
        holdGuard(e);
    int inLog = 0, inFile = 0;
    const int rc = sqlite3_wal_checkpoint_v2(e->handle, "main", SQLITE_CHECKPOINT_PASSIVE, &inLog, &inFile);
    if (rc != SQLITE_OK || inFile < inLog) {
        releaseGuard(e);
        return false;
    }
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
    // This commit is in the log after the pages the last timed sync put into the file.
    releaseGuard(e);
    qint64 expected = 0;
    e->unsyncedSince.compare_exchange_strong(expected, steadyMs());
    if (e->sync == DbFileWatch::FileSync::EachChange || pages >= kAutoCheckpointPages)
        syncFile(e, pages < kAutoCheckpointPages);
    return SQLITE_OK;
}

// The connection's changes go into the file itself when they are due (see afterCommit); a transaction
// or a statement of the connection still open keeps them back until the next check.
void syncIfDue(sqlite3 *handle)
{
    const qint64 now = steadyMs();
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
        syncFile(due, true);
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

// ---- The whole copy of a deleted file ----

// A size as the operator reads it: in KB below a megabyte (a small data log is no "0.0 MB"), else in MB.
QString sizeText(qint64 bytes)
{
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg((std::max<qint64>(0, bytes) + 1023) / 1024);
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

// A whole number a pragma answers on handle; -1 with *rc set when it cannot be read.
qint64 pragmaNumber(sqlite3 *handle, const char *pragma, int *rc)
{
    sqlite3_stmt *stmt = nullptr;
    qint64 value = -1;
    *rc = sqlite3_prepare_v2(handle, pragma, -1, &stmt, nullptr);
    if (*rc == SQLITE_OK) {
        *rc = sqlite3_step(stmt);
        if (*rc == SQLITE_ROW) {
            value = sqlite3_column_int64(stmt, 0);
            *rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return value;
}

// A copy that is not whole goes, with anything the engine made beside it.
void dropWork(Keeping &k)
{
    if (k.backup)
        sqlite3_backup_finish(k.backup);
    k.backup = nullptr;
    if (k.dest)
        sqlite3_close(k.dest);
    k.dest = nullptr;
    for (const char *suffix : { "", "-journal", "-wal", "-shm" })
        ::unlink(QFile::encodeName(k.work + QLatin1String(suffix)).constData());
}

// The copy made under work, put on the disk and named beside path ("<path>.kept-<date>-<time>"): the
// name, or empty with why.
QString nameKeptCopy(const QString &work, const QString &path, QString *why)
{
    const QByteArray w = QFile::encodeName(work);
    const int fd = ::open(w.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        ::unlink(w.constData());
        *why = DbFailureOf(SQLITE_IOERR, err, QString()).text;
        return QString();
    }
    ::close(fd);
    const QString kept = DbSchema::MoveAside(work, path);
    if (kept.isEmpty()) {
        *why = DbFailureOf(SQLITE_IOERR, errno, QString()).text;
        ::unlink(w.constData());
        return QString();
    }
    DbSchema::SyncFolderOf(kept);
    return kept;
}

void stepKeepings();

void startKeepTimer()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    if (!registry().keepTimer) {
        auto *timer = new QTimer(app);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, [] { stepKeepings(); });
        QObject::connect(timer, &QObject::destroyed, [] { registry().keepTimer = nullptr; });
        registry().keepTimer = timer;
    }
    registry().keepTimer->start();
}

// Begins the whole copy of e's file, deleted while open (see the top of the header): where the disk
// has room for it and as much again (64 MiB at least, or a tenth of a smaller disk), so that logging
// has room to go on; a file deleted to make room gives it back instead. False with why (one sentence)
// when no copy is made.
bool startKeeping(Entry *e, QString *why)
{
    int rc = SQLITE_OK;
    const qint64 pages = pragmaNumber(e->handle, "PRAGMA page_count", &rc);
    const qint64 pageSize = rc == SQLITE_OK ? pragmaNumber(e->handle, "PRAGMA page_size", &rc) : -1;
    if (rc != SQLITE_OK) {
        *why = DbFailureOf(e->handle, rc).text;
        return false;
    }
    const qint64 size = pages * pageSize;
    const QString folder = QFileInfo(e->path).absolutePath();
    struct statvfs disk;
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0) {
        *why = errno == ENOENT ? QStringLiteral("The folder %1 is not there.").arg(shown(folder))
                               : DbFailureOf(SQLITE_IOERR, errno, QString()).text;
        return false;
    }
    const qint64 room = qint64(disk.f_bavail) * qint64(disk.f_frsize);
    const qint64 reserve = std::min(kKeepReserveBytes, qint64(disk.f_blocks) * qint64(disk.f_frsize) / 10);
    if (room - size < std::max(size, reserve)) {
        *why = QStringLiteral("The disk has %1 free, too little to keep a copy of %2 and leave room for logging "
                              "to go on.")
                   .arg(sizeText(room), sizeText(size));
        return false;
    }
    auto k = std::make_unique<Keeping>();
    k->work = DbSchema::WorkName(e->path);
    rc = sqlite3_open_v2(QFile::encodeName(k->work).constData(), &k->dest,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    // Nothing of a copy that is not whole is worth a journal or a wait for the disk; it is put on the
    // disk once, when whole.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(k->dest, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        k->backup = sqlite3_backup_init(k->dest, "main", e->handle, "main");
        if (!k->backup)
            rc = sqlite3_errcode(k->dest);
    }
    if (rc != SQLITE_OK) {
        *why = DbFailureOf(k->dest, rc).text;
        dropWork(*k);
        return false;
    }
    e->keeping = std::move(k);
    startKeepTimer();
    return true;
}

QString keptText(const QString &path, const DbFileWatch::Gone &gone)
{
    if (!gone.kept.isEmpty())
        return QStringLiteral("A whole copy of the database %1, holding every change up to when it was deleted or "
                              "moved, is kept in %2: open or copy that file by itself, in place of a copy made by "
                              "the move; it needs nothing beside it.")
            .arg(shown(path), shown(gone.kept));
    return QStringLiteral("No copy of the database %1 was kept, so what a copy made by the move lacks is lost: %2")
        .arg(shown(path), gone.notKept);
}

// The copy of e's file is made, or given up: every connection on the file learns the outcome, the
// error log (unless the owner tells it) says it, and KeepingEnded follows.
void endKeeping(Entry *e)
{
    Keeping &k = *e->keeping;
    if (k.tail) {
        k.tail->wait();
        delete k.tail;
        k.tail = nullptr;
    }
    DbFileWatch::Gone gone;
    QString path;
    bool quiet = false;
    {
        std::lock_guard<std::mutex> g(registry().lock);
        for (const auto &o : registry().entries)
            if (o->file == e->file && o->path == e->path) {
                o->gone.keeping = false;
                o->gone.kept = k.kept;
                o->gone.notKept = k.notKept;
            }
        gone = e->gone;
        path = e->path;
        quiet = e->ownerTells;
        e->keeping.reset();
    }
    if (!quiet)
        tell(keptText(path, gone));
    QMetaObject::invokeMethod(
        &DbFileWatch::Instance(), [path] { emit DbFileWatch::Instance().KeepingEnded(path); },
        Qt::QueuedConnection);
}

// One step of e's copy: pages more of them (all that are left when negative). Once every page is
// copied, the copy is made a file by itself (no log of its own) and closed; the rest, which waits for
// the disk, runs on a thread of its own (here, when closing).
void stepKeeping(Entry *e, int pages, bool closing)
{
    Keeping &k = *e->keeping;
    if (!k.backup)
        return;
    int rc = sqlite3_backup_step(k.backup, pages);
    if (!closing && (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED))
        return; // more at the next step
    if (rc == SQLITE_DONE) {
        sqlite3_backup_finish(k.backup);
        k.backup = nullptr;
        sqlite3_stmt *stmt = nullptr;
        rc = sqlite3_prepare_v2(k.dest, "PRAGMA journal_mode = DELETE", -1, &stmt, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(stmt) == SQLITE_ROW
                    && qstricmp(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)), "delete") == 0
                ? SQLITE_OK
                : sqlite3_errcode(k.dest);
        sqlite3_finalize(stmt);
        if (rc == SQLITE_OK)
            rc = sqlite3_close(k.dest);
        if (rc == SQLITE_OK)
            k.dest = nullptr;
    }
    if (rc != SQLITE_OK) {
        k.notKept = DbFailureOf(k.dest, rc).text;
        dropWork(k);
        endKeeping(e);
        return;
    }
    const QString work = k.work, path = e->path;
    Keeping *job = &k;
    if (closing) {
        k.kept = nameKeptCopy(work, path, &k.notKept);
        endKeeping(e);
        return;
    }
    k.tail = QThread::create([job, work, path] { job->kept = nameKeptCopy(work, path, &job->notKept); });
    sqlite3 *handle = e->handle;
    QObject::connect(k.tail, &QThread::finished, &DbFileWatch::Instance(), [handle, job] {
        Entry *e = nullptr;
        {
            std::lock_guard<std::mutex> g(registry().lock);
            e = findLocked(handle);
        }
        // A close meanwhile waited for it and ended it.
        if (e && e->keeping.get() == job)
            endKeeping(e);
    });
    k.tail->start();
}

// A close finishes the copy under way first, however long it takes: the connection is the only way to
// the deleted file.
void finishKeepingNow(Entry *e)
{
    if (e->keeping && e->keeping->backup)
        stepKeeping(e, -1, true);
    if (e->keeping)
        endKeeping(e);
}

// The copies under way take one step each; the timer stops once none is left.
void stepKeepings()
{
    std::vector<Entry *> copying;
    {
        std::lock_guard<std::mutex> g(registry().lock);
        for (const auto &e : registry().entries)
            if (e->keeping && e->keeping->backup)
                copying.push_back(e.get());
    }
    for (Entry *e : copying)
        stepKeeping(e, registry().keepStepPages, false);
    if (copying.empty() && registry().keepTimer)
        registry().keepTimer->stop();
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
    // Rows a run before this one left in the log (it was killed before their sync) go into the file
    // within the same delay, even when this run writes nothing there.
    struct stat wal;
    if (::stat(QFile::encodeName(e->path + QStringLiteral("-wal")).constData(), &wal) == 0
        && wal.st_size > kWalHeaderBytes)
        e->unsyncedSince = steadyMs();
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
    Entry *entry = nullptr;
    FileId file;
    QString path;
    bool quiet = false;
    {
        std::lock_guard<std::mutex> g(registry().lock);
        Entry *e = findLocked(handle);
        if (!e)
            return true;
        // Let go before (by the check, or another connection on the file): what it found then.
        if (e->letGo) {
            if (gone)
                *gone = e->gone;
            return true;
        }
        entry = e;
        file = e->file;
        path = e->path;
        quiet = e->ownerTells;
    }
    // The guard's read would hold back the checkpoint below; it has nothing to guard from now on.
    closeGuard(entry);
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
    // A file gone from the disk may have been deleted by mistake, or moved to another one (a copy, then
    // a delete), and a copy lacks what only the log still holds. Its whole copy is made from this
    // connection, which reads the file and the log through what it holds open.
    Gone found;
    found.deleted = deleted;
    if (deleted) {
        QString why;
        found.keeping = startKeeping(entry, &why);
        found.notKept = why;
    }
    // The rows are in the file, or went with it and are read through the connection: its log and index,
    // which lie at the path, are no longer anything's (a file put at the path must not take them), and
    // the connection never writes again, so the engine has nothing to put anywhere at its close.
    for (const QString &suffix : { QStringLiteral("-wal"), QStringLiteral("-shm") }) {
        const QByteArray f = QFile::encodeName(path + suffix);
        if (oursAt(f))
            ::unlink(f.constData());
    }
    {
        std::lock_guard<std::mutex> g(registry().lock);
        for (const auto &e : registry().entries)
            if (e->file == file && e->path == path) {
                e->letGo = true;
                e->gone = found;
                sqlite3_db_config(e->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            }
    }
    if (gone)
        *gone = found;
    if (quiet)
        return true;
    if (deleted)
        tell(QStringLiteral("The database %1 was deleted or moved to another disk while it was open; it is no "
                            "longer written. %2")
                 .arg(shown(path),
                     found.keeping
                         ? QStringLiteral("A whole copy of it, holding every change up to now, is being made in "
                                          "its folder.")
                         : QStringLiteral("No copy of it was kept, so what a copy made by the move lacks is "
                                          "lost: %1")
                               .arg(found.notKept)));
    else
        tell(QStringLiteral("The database %1 is no longer at its path; its last changes were put into it%2, "
                            "and it is no longer written.")
                 .arg(shown(path),
                     here.where.isEmpty()
                         ? QString()
                         : QStringLiteral(" where it is now (%1)").arg(shown(QFile::decodeName(here.where)))));
    return true;
}

void DbFileWatch::FinishKeeping(sqlite3 *handle)
{
    Entry *e = nullptr;
    {
        std::lock_guard<std::mutex> g(registry().lock);
        e = findLocked(handle);
    }
    if (e)
        finishKeepingNow(e);
}

bool DbFileWatch::Keeping(sqlite3 *handle)
{
    std::lock_guard<std::mutex> g(registry().lock);
    const Entry *e = findLocked(handle);
    return e && e->keeping;
}

DbFileWatch::Closing DbFileWatch::BeforeClose(sqlite3 *handle)
{
    // A file back at its path with its log and index closes as any other: the engine takes them.
    resumeIfBack(handle);
    Closing closing;
    Entry *entry = nullptr;
    FileId file;
    QString path;
    bool letGo = false;
    bool others = false;
    {
        std::lock_guard<std::mutex> g(registry().lock);
        Entry *e = findLocked(handle);
        if (!e)
            return closing;
        entry = e;
        file = e->file;
        path = e->path;
        letGo = e->letGo;
        for (const auto &o : registry().entries)
            others = others || (o.get() != e && o->file == file && o->path == path);
    }
    // The guard goes first: the connection, closing last, takes the log into the file as always.
    closeGuard(entry);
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
    // The copy of a deleted file under way is finished before the connection, the only way to that
    // file, goes.
    finishKeepingNow(entry);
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

void DbFileWatch::SetKeepStepPages(int pages)
{
    registry().keepStepPages = std::max(1, pages);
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
