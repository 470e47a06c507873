#include "core/clsDBSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

#include "core/AppGlobals.h"
#include "core/DbFileConnection.h"
#include "platform/TextRules.h"
#include "core/clsCLogData.h"

namespace
{

// FUpdateLog's answer when the log table cannot be reached.
constexpr qint32 kLogTableNotOpen = 15000;
// FUpdateLog's answer for a value without a column: no name at its position, or a name that is not a
// value column of the log (the number the old data layer gave for a missing item).
constexpr qint32 kNoSuchColumn = 3265;
// A clear reports its progress, and re-reads what is left, after this many rows.
constexpr int kClearReportRows = 2000;
// A chamber delete frees this many rows per statement.
constexpr int kDeleteBatchRows = 1000;
// Long operations let the window events run at least this often (ms), so timers of the other
// chamber windows keep logging and a Cancel button stays usable.
constexpr int kYieldEveryMs = 20;

// Columns the store fills itself; every other column of the log table holds a reading.
const QStringList kFixedColumns = { QStringLiteral("LOGROWID"), QStringLiteral("LOGID"),
    QStringLiteral("CHAMBERID"), QStringLiteral("LOGTIME"), QStringLiteral("TEMPMODE"),
    QStringLiteral("DATE"), QStringLiteral("TIME"), QStringLiteral("DELETED") };

void yieldToEvents()
{
    QCoreApplication::processEvents();
}

qint32 failureNumber(const QSqlError &e)
{
    bool ok = false;
    const qint32 n = e.nativeErrorCode().toInt(&ok);
    return ok && n != 0 ? n : -1;
}

QString quoted(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The in-use rows of a chamber, oldest row first; false on failure.
bool inUseRows(const QSqlDatabase &db, qint32 chamber, QList<qint64> *rows)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT LOGRowID FROM tblZChamberLogData "
                             "WHERE ChamberID = ? AND Deleted = 0 ORDER BY LOGRowID"));
    q.addBindValue(chamber);
    if (!q.exec())
        return false;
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
    PReleaseClaimedRows();
}

clsDBSupport::~clsDBSupport()
{
    // The prepared statements hold the connection; they go first.
    m_insert = QSqlQuery();
    m_refill = QSqlQuery();
    CloseDatabaseFile(m_conn);
}

// A write claims its row (ChamberID -255) before it fills it; a claim still present at start-up
// belongs to a write that never finished, so the row is free again. A failure only leaves such rows
// claimed until the next start.
void clsDBSupport::PReleaseClaimedRows()
{
    QSqlQuery q(QSqlDatabase::database(m_conn, false));
    q.exec(QStringLiteral("UPDATE tblZChamberLogData SET ChamberID = -1 "
                          "WHERE Deleted = -1 AND ChamberID = -255"));
}

bool clsDBSupport::PLoadLogColumns()
{
    if (!m_valueCols.isEmpty())
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_conn, false);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(tblZChamberLogData)")))
        return false;
    QStringList cols;
    while (q.next()) {
        const QString name = q.value(1).toString();
        if (!kFixedColumns.contains(name.toUpper()))
            cols.append(name);
    }
    if (cols.isEmpty())
        return false;

    // Every value column is set by both statements, so a reused row keeps nothing of the chamber
    // that wrote it before.
    QStringList quotedCols, marks, sets;
    for (const QString &c : cols) {
        quotedCols.append(quoted(c));
        marks.append(QStringLiteral("?"));
        sets.append(quoted(c) + QStringLiteral(" = ?"));
    }
    QSqlQuery ins(db), upd(db);
    const bool ok = ins.prepare(QStringLiteral("INSERT INTO tblZChamberLogData (LogID, ChamberID, LogTime, "
                                               "TempMode, Date, Time, Deleted, %1) "
                                               "VALUES (?, ?, ?, ?, ?, ?, 0, %2)")
                                    .arg(quotedCols.join(u','), marks.join(u',')))
        && upd.prepare(QStringLiteral("UPDATE tblZChamberLogData SET LogID = ?, ChamberID = ?, "
                                      "LogTime = ?, TempMode = ?, Date = ?, Time = ?, "
                                      "Deleted = 0, %1 WHERE LOGRowID = ?")
                           .arg(sets.join(u',')));
    if (!ok)
        return false;
    m_insert = std::move(ins);
    m_refill = std::move(upd);
    m_valueCols = cols;
    m_valueIndex.clear();
    for (int i = 0; i < cols.size(); ++i)
        m_valueIndex.insert(cols[i].toUpper(), i);
    return true;
}

qint32 clsDBSupport::FUpdateLog(const clsCLogData &LogData)
{
    QSqlDatabase db = QSqlDatabase::database(m_conn, false);
    if (!db.isOpen() || !PLoadLogColumns())
        return kLogTableNotOpen;

    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT LOGRowID FROM tblZChamberLogData "
                               "WHERE ChamberID = -1 AND Deleted = -1 LIMIT 1")))
        return failureNumber(q.lastError());
    qint64 rowId = -1;
    if (q.next()) {
        rowId = q.value(0).toLongLong();
        q.finish();
        // The claim is saved on its own before the row is filled, so no other write takes this row.
        q.prepare(QStringLiteral("UPDATE tblZChamberLogData SET ChamberID = -255 WHERE LOGRowID = ?"));
        q.addBindValue(rowId);
        if (!q.exec())
            return failureNumber(q.lastError());
    }
    q.finish();
    return PFillRow(LogData, rowId);
}

// Fills the claimed row rowId, or appends a row when rowId is -1.
qint32 clsDBSupport::PFillRow(const clsCLogData &LogData, qint64 rowId)
{
    const QStringList values = LogData.LogDataStr().split(u',');
    const QStringList names = LogData.LogFieldStr().split(u',');
    QList<QVariant> cells(m_valueCols.size(), QVariant(QMetaType::fromType<double>()));
    // The values drive the loop: names beyond the last value are not looked at. A name given twice
    // takes its last value.
    for (int i = 0; i < values.size(); ++i) {
        if (i >= names.size())
            return kNoSuchColumn;
        const auto it = m_valueIndex.constFind(names[i].trimmed().toUpper());
        if (it == m_valueIndex.constEnd())
            return kNoSuchColumn;
        cells[*it] = Val(values[i]);
    }

    const QDateTime when = LogData.LogTime();
    QSqlQuery &q = rowId < 0 ? m_insert : m_refill;
    int p = 0;
    q.bindValue(p++, LogData.LogID());
    q.bindValue(p++, LogData.ChamberID());
    q.bindValue(p++, when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    q.bindValue(p++, LogData.CntrlrTempMode() ? -1 : 0);
    q.bindValue(p++, when.toString(QStringLiteral("MM/dd/yyyy")));
    q.bindValue(p++, when.toString(QStringLiteral("HH:mm:ss")));
    for (const QVariant &v : cells)
        q.bindValue(p++, v);
    if (rowId >= 0)
        q.bindValue(p++, rowId);
    const bool ok = q.exec();
    const qint32 result = ok ? 0 : failureNumber(q.lastError());
    q.finish();
    return result;
}

bool clsDBSupport::FClrLogEntry(clsCLogData &LogData)
{
    QSqlDatabase db = QSqlDatabase::database(m_conn, false);
    const qint32 chamber = LogData.ChamberID();
    QList<qint64> rows;
    if (!db.isOpen() || !inUseRows(db, chamber, &rows) || rows.isEmpty())
        return false;

    QPointer<clsCLogData> record(&LogData);
    QSqlQuery upd(db);
    if (!upd.prepare(QStringLiteral("UPDATE tblZChamberLogData SET ChamberID = -1, Deleted = -1 "
                                    "WHERE LOGRowID = ? AND ChamberID = ? AND Deleted = 0")))
        return false;
    // Rows are freed in short transactions; none is open while other events run, so the rows other
    // chamber windows log meanwhile are saved on their own.
    QElapsedTimer slice;
    auto commitAndYield = [&]() {
        const bool ok = db.commit();
        yieldToEvents();
        slice.restart();
        db.transaction();
        return ok;
    };
    slice.start();
    db.transaction();
    qsizetype next = 0;
    int count = 0;
    for (;;) {
        if (next == rows.size()) {
            // Rows this clear freed no longer match; rows the chamber logged meanwhile do.
            if (!commitAndYield() || !inUseRows(db, chamber, &rows))
                break;
            if (rows.isEmpty()) {
                db.commit();
                return true;
            }
            next = 0;
            continue;
        }
        // Clearing the flag (another window disconnecting or closing) stops the clear here.
        if (!m_expClrBusy || record.isNull()) {
            db.commit();
            return true;
        }
        upd.bindValue(0, rows[next++]);
        upd.bindValue(1, chamber);
        if (!upd.exec())
            break;
        if (++count == kClearReportRows) {
            count = 0;
            if (!db.commit() || !inUseRows(db, chamber, &rows))
                break;
            record->FNewRecCount(static_cast<qint32>(rows.size()));
            next = 0;
            yieldToEvents();
            slice.restart();
            db.transaction();
        } else if (slice.elapsed() >= kYieldEveryMs && !commitAndYield()) {
            break;
        }
    }
    db.rollback();
    return false;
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
