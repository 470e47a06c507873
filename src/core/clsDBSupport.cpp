#include "core/clsDBSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QVariant>

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "DbSchema.h"
#include "core/AppGlobals.h"
#include "core/DbFailure.h"
#include "core/DbFileConnection.h"
#include "core/DbFileWatch.h"
#include "core/Logs.h"
#include "core/clsCLogData.h"

namespace
{

// The system error number of a file that cannot be found: the data log gone from its path.
constexpr qint32 kFileNotFound = 2;
// A clear reports its progress, and re-reads what is left, after this many rows.
constexpr int kClearReportRows = 2000;
// A chamber delete frees this many rows per statement.
constexpr int kDeleteBatchRows = 1000;
// Long operations let the window events run at least this often (ms), so timers of the other
// chamber windows keep logging and a Cancel button stays usable.
constexpr int kYieldEveryMs = 20;

void yieldToEvents()
{
    QCoreApplication::processEvents();
}

// The in-use rows of a chamber, oldest row first; false on failure, with the failure in *error.
bool inUseRows(const QSqlDatabase &db, qint32 chamber, QList<qint64> *rows, QSqlError *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT LOGRowID FROM tblZChamberLogData "
                             "WHERE ChamberID = ? AND Deleted = 0 ORDER BY LOGRowID"));
    q.addBindValue(chamber);
    if (!q.exec()) {
        *error = q.lastError();
        return false;
    }
    rows->clear();
    while (q.next())
        rows->append(q.value(0).toLongLong());
    return true;
}

} // namespace

DataLogFileEvents &DataLogFileEvents::Instance()
{
    static DataLogFileEvents events;
    return events;
}

clsDBSupport::clsDBSupport()
    : m_path(GS_strLOGFile)
    , m_conn(NewConnectionName(QStringLiteral("DBSupport")))
{
    QSqlError err;
    if (!POpenLogFile(&err))
        m_errInfo.Set(SqlErrorNumber(err), SqlErrorText(err), QStringLiteral("INITIALIZE"));
    // A data log that leaves its path while no window logs is handled within a check of the watch, as
    // a write would: its rows go into it, and a data log is made or opened at the path.
    m_tickHost = std::make_unique<QObject>();
    QObject::connect(&DbFileWatch::Instance(), &DbFileWatch::FileLeft, m_tickHost.get(), [this] {
        if (m_handle && !DbFileWatch::AtPath(m_handle))
            FCheckLogFile();
    });
    QObject::connect(&DbFileWatch::Instance(), &DbFileWatch::KeepingEnded, m_tickHost.get(), [this] {
        PKeepingEnded();
    });
}

std::optional<clsDBSupport::FileIdentity> clsDBSupport::FileIdentity::At(const QString &path)
{
    struct statx st;
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_INO | STATX_BTIME, &st) != 0)
        return std::nullopt;
    FileIdentity id;
    id.device = makedev(st.stx_dev_major, st.stx_dev_minor);
    id.inode = st.stx_ino;
    if (st.stx_mask & STATX_BTIME)
        id.born = qint64(st.stx_btime.tv_sec) * 1000000000 + st.stx_btime.tv_nsec;
    return id;
}

// Opens the file at the path and notes which file it is; on a failure the connection is gone again.
bool clsDBSupport::POpenLogFile(QSqlError *error)
{
    if (const std::optional<FileIdentity> id = FileIdentity::At(m_path))
        m_file = *id;
    if (!OpenDatabaseFile(m_conn, m_path, error)) {
        CloseDatabaseFile(m_conn);
        return false;
    }
    m_handle = EngineHandle(QSqlDatabase::database(m_conn, false));
    // The store tells the windows and the error log itself when its file leaves the path.
    DbFileWatch::OwnerTells(m_handle);
    PReleaseClaimedRows();
    return true;
}

bool clsDBSupport::FCheckLogFile()
{
    FCommitLogTick();
    return PLogFileInPlace();
}

// True when the store may write: the file it has open is the file at its path, or the data log at
// the path was opened in its place just now (see "The data log is the file at its path").
bool clsDBSupport::PLogFileInPlace()
{
    // A store that could not open its file at start stays closed, as it always has.
    if (!m_handle && m_lost == LostState::None)
        return false;
    // The watch knows whether the file open is still the one at the path; one it let go (the file left
    // the path for a while) is written no more, even back there.
    if (m_handle && !PHandleAway() && DbFileWatch::AtPath(m_handle))
        return true;
    if (m_connectionHeld > 0)
        return false;
    // Otherwise the file open went from the path, or none is open: a file that could not be opened
    // is tried again, since room or a permission may be back.
    PReplaceLogFile(FileIdentity::At(m_path));
    return m_handle && !PHandleAway();
}

// The file open is no longer at the path. Its rows still in the write-ahead log go into it first
// (a file renamed away holds every row it was said to hold), and its log is taken from the path; then
// it is closed. False, with the file and its log kept open as they are, when the rows cannot be put in
// now (a full disk): the next write tries again. A file deleted from the disk took its rows with it and
// is let go at once, so that its room comes back. (DbFileWatch does the same for every database.)
bool clsDBSupport::PLetGoOfOpenFile(DbFailure *failure, DbFileWatch::Gone *gone, const QString &what)
{
    if (!DbFileWatch::LetGo(m_handle, failure, gone))
        return false;
    PCloseOpenFile(what);
    return true;
}

void clsDBSupport::PCloseOpenFile(const QString &what)
{
    PDropStatements();
    m_valueCols.clear();
    m_valueColIndex.clear();
    // A deleted file whose whole copy is being made keeps its connection until it is made.
    if (DbFileWatch::Keeping(m_handle)) {
        m_retired.push_back({ m_conn, m_handle, what });
        m_conn = NewConnectionName(QStringLiteral("DBSupport"));
    } else {
        CloseDatabaseFile(m_conn);
    }
    m_handle = nullptr;
}

// The whole copy of a data log deleted while open is made, or was given up: its connection goes, and
// the windows and the error log learn where the copy is, or why there is none.
void clsDBSupport::PKeepingEnded()
{
    for (auto it = m_retired.begin(); it != m_retired.end();) {
        if (DbFileWatch::Keeping(it->handle)) {
            ++it;
            continue;
        }
        const QString conn = it->conn, text = PKeptText(*it);
        it = m_retired.erase(it);
        CloseDatabaseFile(conn);
        PTellFileNotice(DbFailure { kFileNotFound, text });
    }
}

// Where the whole copy of a retired connection's file is, or why there is none, once it has ended.
QString clsDBSupport::PKeptText(const Retired &retired)
{
    DbFileWatch::Gone gone;
    DbFileWatch::LetGo(retired.handle, nullptr, &gone);
    return gone.kept.isEmpty()
        ? QStringLiteral("No copy of %1 was kept, so the readings a copy made by the move lacks are lost: %2")
              .arg(retired.what, gone.notKept)
        : QStringLiteral("A whole copy of %1, holding every reading up to when it was deleted or moved, is kept in "
                         "%2: open or copy that file by itself, in place of a copy made by the move; it needs nothing "
                         "beside it.")
              .arg(retired.what, QDir::toNativeSeparators(gone.kept));
}

void clsDBSupport::PTellFileNotice(const DbFailure &notice)
{
    m_fileNotice = notice;
    ++m_fileChanges;
    PLogError(notice.text);
    emit DataLogFileEvents::Instance().LogFileChanged();
}

void clsDBSupport::PReplaceLogFile(const std::optional<FileIdentity> &atPath)
{
    const bool present = atPath.has_value();
    const QString shown = QDir::toNativeSeparators(m_path);
    DbFailure failure;
    LostState lost = LostState::NoFile;
    // The file at the path is the one that could not be opened there last time.
    const bool triedBefore = atPath == m_file && m_lost == LostState::NoFile;
    // The file at the path is a data log let go before as renamed away: its folder brought it back (the
    // file open now stood at the path meanwhile, a backup put in the folder's place).
    const bool cameBack = present && m_renamedAway.contains(*atPath);
    const QString what = cameBack
        ? QStringLiteral("the file put at the path of the data log %1 meanwhile").arg(shown)
        : QStringLiteral("the data log %1").arg(shown);
    const FileIdentity openId = m_file;
    const bool wasOpen = m_handle != nullptr;
    // What became of the file open until now, when it was let go just now.
    DbFileWatch::Gone gone;
    if (m_handle && !PLetGoOfOpenFile(&failure, &gone, what)) {
        lost = LostState::RowsNotIn;
    } else {
        if (wasOpen && !gone.deleted && !m_renamedAway.contains(openId))
            m_renamedAway.append(openId);
        // The ids of the file let go stay, so that the same file put back (its folder moved back) is
        // told as written again, not as another file.
        //
        // Nothing at the path: a data log made as the program's set-up makes one. The program folder
        // itself is never made: one renamed away is the operator's, to be put back, and a folder made
        // in its place would both keep it out and hide the readings logged meanwhile.
        QSqlError err;
        bool made = present;
        const QFileInfo folder(QFileInfo(m_path).absolutePath());
        if (!present && !folder.isDir()) {
            made = false;
            failure.number = kFileNotFound;
            failure.text = QStringLiteral("The folder %1 is not there.")
                               .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
        } else if (!present) {
            const QFileInfo where(m_path);
            QString detail;
            QStringList kept;
            made = DbSchema::CreateMissing(
                where.absolutePath(), { where.fileName() }, nullptr, &detail, &err, &kept);
            // A log left at the path by an earlier run (its file renamed away, then a crash) may hold
            // the only copy of that file's last rows: it is kept, and the error log says where.
            for (const QString &line : std::as_const(kept))
                PLogError(
                    QStringLiteral("A write-ahead log beside no data log was kept aside: %1.").arg(line));
            if (!made)
                failure = DbFailureOf(QSqlDatabase(), err);
        }
        if (made && !POpenLogFile(&err))
            failure = DbFailureOf(QSqlDatabase(), err);
        // A failure the engine gave no words for (the folder itself gone) reads as a file not to be
        // opened.
        if (!m_handle && failure.text.isEmpty())
            failure = DbFailureOf(SQLITE_CANTOPEN, 0, QString());
        if (m_handle)
            lost = LostState::None;
    }

    DbFailure notice;
    // A file deleted or moved to another disk: whether its whole copy is kept, and where.
    QString goneText;
    if (gone.deleted) {
        goneText = QStringLiteral("%1 was deleted or moved to another disk. ").arg(what);
        goneText[0] = goneText[0].toUpper();
        goneText += gone.keeping
            ? QStringLiteral("A whole copy of it, holding every reading up to then, is being made in its folder.")
            : !gone.kept.isEmpty()
            ? QStringLiteral("A whole copy of it, holding every reading up to then, is kept in %1: open or copy "
                             "that file by itself, in place of a copy made by the move; it needs nothing beside it.")
                  .arg(QDir::toNativeSeparators(gone.kept))
            : QStringLiteral("No copy of it was kept, so the readings a copy made by the move lacks are lost: %1")
                  .arg(gone.notKept);
    }
    if (lost == LostState::None) {
        notice.number = kFileNotFound;
        if (gone.deleted && !present)
            notice.text = goneText + QStringLiteral(" A new data log was made at its path and logging goes "
                                                    "on into it.");
        else if (!present)
            notice.text = QStringLiteral("The data log %1 is no longer at its path; a new data log was made "
                                         "there and logging goes on into it.")
                              .arg(shown);
        else if (triedBefore || cameBack)
            notice.text
                = QStringLiteral("The data log %1 can be written again; logging goes on into it.").arg(shown);
        else
            notice.text = QStringLiteral(
                "The data log %1 was replaced by another file; logging goes on into that file.")
                              .arg(shown);
        if (gone.deleted && present)
            notice.text.prepend(goneText + u' ');
    } else if (lost != m_lost) {
        notice.number = failure.number != 0 ? failure.number : kFileNotFound;
        notice.text = lost == LostState::RowsNotIn
            ? QStringLiteral("The data log %1 is no longer at its path and cannot take its last readings "
                             "now: %2 Readings are not stored until it can.")
                  .arg(shown, failure.text)
            : QStringLiteral("The data log %1 is no longer at its path and none can be opened there: %2 "
                             "Readings are not stored until it can.")
                  .arg(shown, failure.text);
        if (gone.deleted)
            notice.text.prepend(goneText + u' ');
    }
    m_lost = lost;
    if (notice.text.isEmpty())
        return; // still no data log to write: told when that began
    PTellFileNotice(notice);
}

clsDBSupport::~clsDBSupport()
{
    // Rows of a tick still open are stored before the connection goes.
    FCommitLogTick();
    // A copy still being made of a data log deleted while open is finished before its connection
    // closes, and the error log says where it is (no window is told any more). The file open may be one
    // the watch let go before the store learnt it.
    QObject::disconnect(&DbFileWatch::Instance(), nullptr, m_tickHost.get(), nullptr);
    if (m_handle && DbFileWatch::Keeping(m_handle))
        m_retired.push_back({ QString(), m_handle,
            QStringLiteral("the data log %1").arg(QDir::toNativeSeparators(m_path)) });
    for (const Retired &r : std::as_const(m_retired)) {
        DbFileWatch::FinishKeeping(r.handle);
        PLogError(PKeptText(r));
        if (!r.conn.isEmpty())
            CloseDatabaseFile(r.conn);
    }
    // The prepared statements hold the connection; they go first. A file that went from the path with
    // rows still only in its log gets them, or its log beside it, at the close (DbFileWatch).
    PDropStatements();
    CloseDatabaseFile(m_conn);
}

// Files written before reused rows were claimed and filled in one transaction can hold rows claimed
// (ChamberID -255) by a write that never finished; they are free again. A failure only leaves such
// rows claimed until the next start.
void clsDBSupport::PReleaseClaimedRows()
{
    QSqlQuery q(QSqlDatabase::database(m_conn, false));
    q.exec(QStringLiteral("UPDATE tblZChamberLogData SET ChamberID = -1 "
                          "WHERE Deleted = -1 AND ChamberID = -255"));
}

bool clsDBSupport::FClrLogEntry(clsCLogData &LogData, DbFailure *failure)
{
    FCommitLogTick();
    const HoldConnection hold(m_connectionHeld);
    QSqlDatabase db = QSqlDatabase::database(m_conn, false);
    const qint32 chamber = LogData.ChamberID();
    QList<qint64> rows;
    QSqlError error;
    // A clear that fails says why; the rows it freed before stay free.
    const auto failed = [&]() {
        if (failure) {
            *failure = DbFailureOf(db, error);
            // A failure the driver raised itself carries no engine code; it still reads as one.
            if (failure->number == 0)
                failure->number = 1;
        }
        db.rollback();
        return false;
    };
    if (!db.isOpen())
        return false;
    if (!inUseRows(db, chamber, &rows, &error))
        return failed();
    if (rows.isEmpty())
        return false;

    QPointer<clsCLogData> record(&LogData);
    // Rows a logging tick wrote while events ran are committed (and reported) before the clear takes
    // the connection's transaction.
    const auto begin = [&]() {
        FCommitLogTick();
        db.transaction();
    };
    QSqlQuery upd(db);
    if (!upd.prepare(QStringLiteral("UPDATE tblZChamberLogData SET ChamberID = -1, Deleted = -1 "
                                    "WHERE LOGRowID = ? AND ChamberID = ? AND Deleted = 0"))) {
        error = upd.lastError();
        return failed();
    }
    // Rows are freed in short transactions; none is open while other events run, so the rows other
    // chamber windows log meanwhile are saved on their own.
    QElapsedTimer slice;
    const auto commit = [&]() {
        if (db.commit())
            return true;
        error = db.lastError();
        return false;
    };
    auto commitAndYield = [&]() {
        const bool ok = commit();
        yieldToEvents();
        slice.restart();
        begin();
        return ok;
    };
    slice.start();
    begin();
    qsizetype next = 0;
    int count = 0;
    for (;;) {
        if (next == rows.size()) {
            // Rows this clear freed no longer match; rows the chamber logged meanwhile do.
            if (!commitAndYield() || !inUseRows(db, chamber, &rows, &error))
                break;
            if (rows.isEmpty())
                return commit() || failed();
            next = 0;
            continue;
        }
        // Clearing the flag (another window disconnecting or closing) stops the clear here.
        if (!m_expClrBusy || record.isNull())
            return commit() || failed();
        upd.bindValue(0, rows[next++]);
        upd.bindValue(1, chamber);
        if (!upd.exec()) {
            error = upd.lastError();
            break;
        }
        if (++count == kClearReportRows) {
            count = 0;
            if (!commit() || !inUseRows(db, chamber, &rows, &error))
                break;
            record->FNewRecCount(static_cast<qint32>(rows.size()));
            next = 0;
            yieldToEvents();
            slice.restart();
            begin();
        } else if (slice.elapsed() >= kYieldEveryMs && !commitAndYield()) {
            break;
        }
    }
    return failed();
}

bool clsDBSupport::FDelChamberData(qint32 lngChamberID)
{
    const HoldConnection hold(m_connectionHeld);
    QSqlDatabase db = QSqlDatabase::database(m_conn, false);
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("UPDATE tblZChamberLogData SET ChamberID = -1, Deleted = -1 "
                                  "WHERE LOGRowID IN (SELECT LOGRowID FROM tblZChamberLogData "
                                  "WHERE ChamberID = ? AND Deleted = 0 LIMIT ?)")))
        return false;
    for (;;) {
        FCommitLogTick();
        q.bindValue(0, lngChamberID);
        q.bindValue(1, kDeleteBatchRows);
        if (!q.exec())
            return false;
        if (q.numRowsAffected() <= 0)
            return true;
        yieldToEvents();
    }
}

qint32 clsDBSupport::FGetCountByChamberID(const clsCLogData &LogData)
{
    FCommitLogTick();
    QSqlDatabase db = QSqlDatabase::database(m_conn, false);
    // A file that went from the path holds no rows of the data log there.
    if (!db.isOpen() || PHandleAway())
        return 0;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = ? AND Deleted = 0"));
    q.addBindValue(LogData.ChamberID());
    if (!q.exec() || !q.next())
        return 0;
    return q.value(0).toInt();
}
