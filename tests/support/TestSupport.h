#pragma once
// Helpers every test folder shares: free TCP ports, child processes that always end, a temporary
// program folder with fresh databases, and a small file system that fills up.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// A TCP port on 127.0.0.1 that nothing listens on right now.
quint16 FreeTcpPort();

// Path of a program built by this project (mervane32, mervane32-initdb, mervane32-sim).
QString BuiltProgram(const QString &name);

// Runs the event loop until cond() holds or timeoutMs passes; returns cond().
bool WaitFor(const std::function<bool()> &cond, int timeoutMs = 5000);

// The texts of the records of an error-log shaped file (each record: CR LF, the stamp, CR LF, the
// text, CR LF), in file order.
QStringList ErrorLogTexts(const QByteArray &log);

// The values of the first column a statement gives on a database file, read over a read-only
// connection of the caller's own, as a support technician would look at the file; empty when the file
// cannot be read or the statement fails. (A read-only reader leaves an empty -wal and -shm beside a
// file in write-ahead-log mode: look for those first.)
QVariantList FileColumn(const QString &file, const QString &statement);

// A file's bytes (empty when it cannot be read), and a file written whole with bytes (false when not).
QByteArray FileBytes(const QString &file);
bool WriteFileBytes(const QString &file, const QByteArray &bytes);

// Writes a lock file in QLockFile's format as a copy of the program on some computer leaves it: the
// process id, the program's name, the computer's host name and, when given, its machine id (a lock of
// Qt before 5.10 has only the first three lines). False when the file cannot be written.
bool WriteLockFile(const QString &path, qint64 pid, const QString &program, const QString &host,
    const QByteArray &machineId = {});

// An ordinary user, for the tests of what only root may do (open another user's file for writing,
// signal another user's process), so that the system itself refuses: where the tests run as root (CI
// does), the user nobody; where they run as an ordinary user already, that user, and the helpers below
// change nothing. While an AsOrdinaryUser lives, this process runs as that user (its real and effective
// ids, so that signals are judged as that user's too); root stays its saved id, to come back to.
class AsOrdinaryUser
{
public:
    AsOrdinaryUser();
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;

private:
    bool m_switched = false;
};
// Makes process, not yet started, run as the ordinary user.
void StartAsOrdinaryUser(QProcess &process);
// Leaves the file at path as a program started as another user (with sudo) leaves it, as the
// ordinary user sees it: with permissions for others of mode (a Unix mode, 0644), in a folder open to
// every user. As root the file stays root's; as an ordinary user, the user's own file gets those
// permissions for its owner, which the system applies to the same steps with the same reasons.
bool LeaveAsAnotherUsersFile(const QString &path, int mode);

// The lock files a start cannot take over though no copy may run, as a station meets them (made on
// another computer, empty after a power cut, damaged, left by an ended copy that ran as another user),
// each left at lock for the program of that name, with the lines its refusal adds after
// "...Lock file: <lock>".
struct UntakeableLock {
    const char *situation;
    std::function<bool()> leave;
    bool asOrdinaryUser; // the program runs as the ordinary user (see above)
    QStringList why;
};
std::vector<UntakeableLock> UntakeableLocks(const QString &lock, const QString &program);

// The ways a station's database file leaves its path while a program holds it: renamed away (to
// moved), deleted, renamed away with a backup renamed into the path, or a backup renamed over it.
enum class FileTaken { RenamedAway, Deleted, BackupPutInPlace, BackupRenamedOver };
// Takes the file at path away so; false when a rename or removal failed.
bool TakeFileFromPath(FileTaken how, const QString &path, const QString &moved, const QString &backup);

// A child process that is always ended when the object goes away: SIGTERM, and SIGKILL only if it has
// not ended half a minute later. The test fails when the child was killed or crashed (not by its own
// SIGKILL), or when one of the project's programs did not end in order on SIGTERM with exit code 0:
// its leak check at exit would not have run, or found something.
class ChildProcess
{
public:
    ChildProcess();
    ~ChildProcess();
    bool start(const QString &program, const QStringList &args,
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());
    // Waits until the child's standard output holds a line containing marker.
    bool waitForOutput(const QByteArray &marker, int timeoutMs = 10000);
    bool waitForExit(int timeoutMs = 10000);
    void stop();
    QByteArray output() const; // all standard output read so far
    QByteArray errorOutput() const;
    QProcess &process() { return *m_proc; }
    int exitCode() const { return m_proc->exitCode(); }

private:
    void drain() const;
    void judgeEnd(bool terminatedHere);
    QByteArray lastWords() const;
    std::unique_ptr<QProcess> m_proc;
    bool m_judged = false;
    mutable QByteArray m_out, m_err;
};

// A temporary program folder; MERVANE32_HOME points at it while the object lives.
class TempProgramFolder
{
public:
    explicit TempProgramFolder(bool createDatabases = true);
    ~TempProgramFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Whole file content, or empty when absent.
    QByteArray read(const QString &name) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    bool m_hadHome;
};

// A small file system of its own (a tmpfs of the given size) on a temporary folder, taken down with the
// object. Mounting needs root: where it is refused, Mounted() is false and FailureReason() says why,
// and the test skips. Fill() takes every byte left with a file of its own, Unfill() gives them back.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(const QString &size = QStringLiteral("2m"));
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;
    bool Mounted() const { return m_mounted; }
    QString FailureReason() const { return m_reason; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // False when the filler could not be made at all. With room, that many bytes are left free
    // (rounded to the file system's pages).
    bool Fill(qint64 room = 0);
    void Unfill();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_reason;
};
