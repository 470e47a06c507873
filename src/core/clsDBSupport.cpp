#include "core/clsDBSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QVariant>

#include "core/AppGlobals.h"
#include "core/DbFailure.h"
#include "core/DbFileConnection.h"
#include "core/clsCLogData.h"

namespace
{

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

clsDBSupport::clsDBSupport()
    : m_conn(NewConnectionName(QStringLiteral("DBSupport")))
{
    QSqlError err;
    if (!OpenDatabaseFile(m_conn, GS_strLOGFile, &err)) {
        m_errInfo.Set(SqlErrorNumber(err), SqlErrorText(err), QStringLiteral("INITIALIZE"));
        return;
    }
    m_handle = EngineHandle(QSqlDatabase::database(m_conn, false));
    PReleaseClaimedRows();
}

clsDBSupport::~clsDBSupport()
{
    // Rows of a tick still open are stored before the connection goes.
    FCommitLogTick();
    // The prepared statements hold the connection; they go first.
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
    if (!db.isOpen())
        return 0;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = ? AND Deleted = 0"));
    q.addBindValue(LogData.ChamberID());
    if (!q.exec() || !q.next())
        return 0;
    return q.value(0).toInt();
}
