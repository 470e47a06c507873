#pragma once
// The data-log store: the chamber data logs in AppSysLOG.mde. One instance, GO_objDBSupport, lives
// from start-up to shut-down. It writes one row of readings per chamber and log interval, frees a
// chamber's rows on request (rows are never removed; later writes reuse them), counts a chamber's rows
// and writes the comma-separated export of a chamber's log. Chamber windows reach it through their log
// record clsCLogData; the chamber wizard calls FDelChamberData directly.
//
// Writing rows, and when a row counts as written
// ----------------------------------------------
// The file is opened with write-ahead logging and synchronous=FULL: a row is on the disk once its
// transaction has committed, and it survives a crash of the program or a power loss from then on.
// A synced commit costs milliseconds, so the rows of one logging tick share one:
//
//     // on every tick of the program's logging timer, for every chamber window whose interval passed:
//     rec.setLogID(...); rec.setLogTime(...); rec.setLogDataStr(...); rec.setLogFieldStr(...);
//     GO_objDBSupport->FQueueLog(rec, window, [window](qint32 result) { /* 0: written */ });
//     // (or rec.FQueueLog(callback): the same, with the record as the context)
//     // after the last chamber of the tick:
//     GO_objDBSupport->FCommitLogTick();
//
// FQueueLog writes the row at once inside the tick's transaction (the record can be refilled for the
// next chamber right after the call); FCommitLogTick commits all of them with one synced commit and
// then calls each callback, in queue order, with 0 (the row is stored) or with the failure number
// (the row is not stored: a value without a column, or the commit failed and nothing of the tick was
// kept). A row is never reported written before its commit. A caller that forgets FCommitLogTick
// loses nothing: the tick commits by itself as soon as control is back in the event loop. Every other
// operation of the store commits an open tick first. A callback whose context object is gone by then
// is skipped.
//
// FUpdateLog is the same write with a commit of its own (one synced commit per row): right for a
// single row, too slow for many chambers.
//
// The data log is the file at its path
// -------------------------------------
// A station runs unattended for days, so a data log deleted (or renamed away) under the running
// program must not swallow the readings that follow, nor the rows it was said to hold. Before each
// write (FUpdateLog, the first row of a tick, and FCheckLogFile) the store compares the file it has
// open with the file at its path (one stat). When they differ:
// - A file renamed away first gets the rows it still holds in its write-ahead log (which lies beside
//   the path): it then holds every row it was said to hold. Where they cannot be put in now (a full
//   disk, an I/O error), the file and its log are kept open as they are, nothing is written, and the
//   next write tries again; a store that ends meanwhile moves the log beside the file where it is now.
//   A file deleted from the disk took its rows with it: it is let go at once, so that its room comes
//   back.
// - The file let go (its log taken from the path, DbFileWatch.h), a data log is made anew at the path
//   as the program's set-up makes one (when nothing is there; a making that fails leaves nothing there),
//   opened as at start and written from then on.
// The watch's check every two seconds does the same when no window logs.
// Each change is written to the error log, naming the file, and counted by LogFileChanges, with
// LogFileNotice for the operator; DataLogFileEvents tells it to every log record. A logging window that
// sees the count move tells its operator, and every window counts its rows from the store again, since
// the rows counted before went with the file. While no data log can be written there, writes fail
// with 15000 and the store tries again at each write, also a file there that could not be opened before (room
// or a permission may be back); the operator is told when that begins and again when logging goes on. While a
// clear, an export or a chamber delete holds the connection (the rows of other windows are written
// meanwhile), a file found replaced is left to the first write after it, and the rows written until then fail
// with 15000: none is said to be stored in a file no longer at the path.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/DbFailure.h"
#include "core/DbFileWatch.h"
#include "core/ErrorInfo.h"

class QSqlError;
class clsCLogData;
struct sqlite3;
struct sqlite3_stmt;

// Tells every log record, after the write that found it, that the data-log store's file changed (see
// "The data log is the file at its path"): windows that do not log count their rows from the file now
// at the path too.
class DataLogFileEvents : public QObject
{
    Q_OBJECT
public:
    static DataLogFileEvents &Instance();
signals:
    void LogFileChanged();
};

class clsDBSupport
{
public:
    // Opens the connection on GS_strLOGFile; a failure is kept in the error-info record (tag
    // "INITIALIZE") and the object stays usable with a closed connection. Rows left claimed by a write
    // that never finished are freed.
    clsDBSupport();
    ~clsDBSupport();
    clsDBSupport(const clsDBSupport &) = delete;
    clsDBSupport &operator=(const clsDBSupport &) = delete;

    // "number,description,procedure,module", then the record is reset to ",,,CLSDBSUPPORT".
    QString FGetDBLogErrorInfo() { return m_errInfo.Take(); }
    // The Qt SQL connection name of the object's connection.
    QString DBConn() const { return m_conn; }

    // Writes one row of the record's readings and commits it: reuses a free row or appends one, in
    // one transaction. 0 when stored, 15000 when the log table cannot be reached, 3265 for a value
    // without a column, else the engine's number of the failure (nothing stored). On a failure,
    // failureText (when given) receives what happened in the operator's words: "15000, Log Table not
    // Open." for 15000, else as DbFailureOf tells the engine's failure (a full disk reads "There is
    // not enough space on the disk.").
    qint32 FUpdateLog(const clsCLogData &LogData, QString *failureText = nullptr);
    // The row of one chamber in the current logging tick (see the top of this file). written runs
    // after the tick's commit with 0 or the failure number, unless context (when given) is gone.
    using LogWritten = std::function<void(qint32 result)>;
    void FQueueLog(const clsCLogData &LogData, QObject *context, LogWritten written);
    // Commits the rows queued since the last commit with one synced commit, then reports each.
    void FCommitLogTick();
    // Rows queued and not yet committed.
    int PendingLogRows() const { return static_cast<int>(m_pending.size()); }
    // Makes sure the file open is the data log at its path, as a write does first (see the top of this
    // file); a caller that counts rows checks before it numbers the next one. False when no data log
    // is open.
    bool FCheckLogFile();
    // How often the store found its file no longer the data log at its path (see the top of this file),
    // and what it has to tell of the last time: a number and one sentence naming the file.
    int LogFileChanges() const { return m_fileChanges; }
    const DbFailure &LogFileNotice() const { return m_fileNotice; }
    // The last change told is that no data log can be written at the path (yet): LogFileNotice says
    // why, and every write fails until that changes.
    bool LogFileLost() const { return m_lost != LostState::None; }

    // Frees every in-use row of the record's chamber, reporting the rows still to free every 2000 rows
    // through LogData.FNewRecCount and stopping before the next row once ExpClrBusyFlag is cleared.
    // True when the chamber had rows (also when stopped), false when it had none or on failure; a
    // failure fills *failure (when given) with what happened.
    bool FClrLogEntry(clsCLogData &LogData, DbFailure *failure = nullptr);
    // Frees every in-use row of a chamber the wizard deletes; true also when there were none.
    bool FDelChamberData(qint32 lngChamberID);
    // The record's chamber's rows in use; 0 when none, on failure, and while the file open is not the
    // one at the path.
    qint32 FGetCountByChamberID(const clsCLogData &LogData);
    // Writes the chamber's log, oldest first, to strFileName: LogData.LogTitleStr, then one line per
    // row of the columns strLogQuery names, CR LF line ends. strLogQuery is a ","-separated list of
    // columns of the export view, each "Name" or "[Name] as [Title]". False without ExportEnable, with
    // an unknown column, without rows (no file is made then) or on failure; true when written, also
    // when ExportEnable was cleared part-way (the rows written so far stay). The file is put in place
    // under the name only once it is whole: on a failure a file of that name that was there before is
    // left as it was, no part of the export is left behind, and *failure (when given) says what
    // happened (the engine's failure, or the system's error met writing the file). The program's end
    // coming while it writes (it lets events run between reads) removes the part written too. A file
    // of the name that its owner may not write is left as it was: the export fails as access denied
    // and makes no file.
    bool FGetExportData(clsCLogData &LogData, const QString &strLogQuery, const QString &strFileName,
        DbFailure *failure = nullptr);

    // One export or clear at a time in the whole program: the chamber windows test and set this flag
    // around both; clearing it stops a running clear.
    bool ExpClrBusyFlag() const { return m_expClrBusy; }
    void setExpClrBusyFlag(bool blnBusy) { m_expClrBusy = blnBusy; }

private:
    // The statements of one chamber's column list (parameters 1-6: LogID, ChamberID, LogTime,
    // TempMode, Date, Time; then one per distinct value column; the refill's last one is the row id).
    struct ChamberWriter {
        QString fields; // the LogFieldStr the writer was made for
        qsizetype values = 0; // and the number of values
        std::vector<int> param; // per value position: the parameter of its column
        int rowParam = 0;
        sqlite3_stmt *insert = nullptr;
        sqlite3_stmt *refill = nullptr;
        ~ChamberWriter();
    };
    struct PendingRow {
        QPointer<QObject> context;
        bool hasContext = false;
        LogWritten written;
        qint32 result = 0;
    };

    void PReleaseClaimedRows();
    bool POpenLogFile(QSqlError *error);
    bool PLogFileInPlace();
    struct FileIdentity;
    void PReplaceLogFile(const std::optional<FileIdentity> &atPath);
    bool PLetGoOfOpenFile(DbFailure *failure, DbFileWatch::Gone *gone, const QString &what);
    void PCloseOpenFile(const QString &what);
    void PKeepingEnded();
    struct Retired;
    QString PKeptText(const Retired &retired);
    void PTellFileNotice(const DbFailure &notice);
    bool PLoadLogColumns();
    qint32 PWriteRow(const clsCLogData &LogData);
    ChamberWriter *PWriterFor(const clsCLogData &LogData, qsizetype values, qint32 *failure);
    qint32 PExec(const char *sql);
    qint32 PFailure();
    QString PFailureText(qint32 result) const;
    void PDropStatements();

    // The value columns of the log table, in table order; loaded on first use.
    QStringList m_valueCols;
    // Their case-folded names and positions in m_valueCols.
    QHash<QString, qsizetype> m_valueColIndex;
    // The values of the row being written.
    std::vector<double> m_rowValues;
    // The engine's handle of the Qt connection: the per-row path binds values straight into prepared
    // statements (no per-value allocation).
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_findFree = nullptr;
    // One writer per chamber: its column list resolved once, with the statements for it.
    std::unordered_map<qint32, std::unique_ptr<ChamberWriter>> m_writers;

    // The logging tick: a transaction open since the first queued row, the rows to report after its
    // commit, and the object (made with the store) that carries the commit to the event loop when the
    // caller does not, and the watch's news of a file that left its path.
    bool m_tickOpen = false;
    std::vector<PendingRow> m_pending;
    std::unique_ptr<QObject> m_tickHost;
    bool m_commitPosted = false;

    // The first failure of the running write, with its text.
    DbFailure m_failure;

    // The data log's path and the identity of the file last opened or tried there.
    QString m_path;
    // A file told apart from any other: its device and inode, and the time it was made (0 where the file
    // system does not keep it), which tells it from a later file that took its freed inode.
    struct FileIdentity {
        quint64 device = 0, inode = 0;
        qint64 born = 0;
        bool operator==(const FileIdentity &) const = default;
        // The file at path; nothing when there is none.
        static std::optional<FileIdentity> At(const QString &path);
    };
    FileIdentity m_file;
    // The data logs let go as renamed away (their folder with them): one of them back at the path is the
    // data log its folder brought back, not another file.
    QList<FileIdentity> m_renamedAway;
    // The file was found no longer at its path and no data log could be written there since: the
    // file open still holds rows only in its log (RowsNotIn), or no file is open (NoFile).
    enum class LostState { None, RowsNotIn, NoFile };
    LostState m_lost = LostState::None;
    // The file open is the one that went from the path, kept open until its rows are in it.
    bool PHandleAway() const { return m_lost == LostState::RowsNotIn; }
    // Operations that let events run while they hold statements on the connection (a clear, an
    // export, a chamber delete): the file is not replaced under them.
    int m_connectionHeld = 0;
    struct HoldConnection {
        int &held;
        explicit HoldConnection(int &h)
            : held(h)
        {
            ++held;
        }
        ~HoldConnection() { --held; }
        HoldConnection(const HoldConnection &) = delete;
        HoldConnection &operator=(const HoldConnection &) = delete;
    };
    int m_fileChanges = 0;
    DbFailure m_fileNotice;
    // Connections on data logs deleted while open, each held under its own name until the whole copy
    // of its file is made from it (DbFileWatch::Keeping); the data log at the path has a connection of
    // its own meanwhile.
    struct Retired {
        QString conn;
        sqlite3 *handle = nullptr;
        QString what; // the file, in the words that tell of it ("the data log <path>")
    };
    std::vector<Retired> m_retired;

    ErrorInfo m_errInfo { QStringLiteral("CLSDBSUPPORT") };
    QString m_conn;
    bool m_expClrBusy = false;
};
