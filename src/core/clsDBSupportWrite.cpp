// Writing data-log rows: one chamber's column list resolved once into prepared statements, values read
// in place, a reused row found and filled in the same transaction, and the rows of a logging tick
// committed together.
#include "core/clsDBSupport.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>

#include "core/DbFailure.h"
#include "core/clsCLogData.h"
#include "core/texts/SysErrorTexts.h"
#include "platform/TextRules.h"

namespace
{

// The answer when the log table cannot be reached.
constexpr qint32 kLogTableNotOpen = 15000;
// The answer for a value without a column: no name at its position, or a name that is not a value
// column of the log (the number the old data layer gave for a missing item).
constexpr qint32 kNoSuchColumn = 3265;

// Columns the store fills itself; every other column of the log table holds a reading.
const QStringList kFixedColumns = { QStringLiteral("LOGROWID"), QStringLiteral("LOGID"),
    QStringLiteral("CHAMBERID"), QStringLiteral("LOGTIME"), QStringLiteral("TEMPMODE"),
    QStringLiteral("DATE"), QStringLiteral("TIME"), QStringLiteral("DELETED") };

QString quoted(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The text of a value without a column.
const QString kNoSuchColumnText = QStringLiteral("A logged value has no column in the log table.");

// value (not negative) in width decimal digits, zero-filled.
void putDigits(char *out, int value, int width)
{
    unsigned v = static_cast<unsigned>(value);
    for (int i = width - 1; i >= 0; --i, v /= 10)
        out[i] = char('0' + v % 10);
}

// The usual reading of a logged value, in place: [-]digits[.digits] of at most 15 digits, ended by
// "," or the end of the text. Such a number and its power of ten are exact doubles, so the one
// division rounds as the full conversion does. On success p is left on the end of the value; false
// (p unspecified) for anything else, which the text rule reads.
bool plainDecimal(const char16_t *&p, const char16_t *end, double *out)
{
    static constexpr double kPow10[]
        = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    const bool negative = p < end && *p == u'-';
    p += negative;
    quint64 digits = 0;
    const char16_t *first = p;
    for (; p < end && unsigned(*p - u'0') <= 9; ++p)
        digits = digits * 10 + (*p - u'0');
    qsizetype count = p - first, fraction = 0;
    if (p < end && *p == u'.') {
        const char16_t *point = ++p;
        for (; p < end && unsigned(*p - u'0') <= 9; ++p)
            digits = digits * 10 + (*p - u'0');
        fraction = p - point;
        count += fraction;
    }
    if (count == 0 || count > 15 || (p < end && *p != u','))
        return false;
    const double v = double(digits) / kPow10[fraction];
    *out = negative ? -v : v;
    return true;
}

} // namespace

// The engine's number of the failure a call has just returned (never 0), kept with its text unless
// the operation has kept one already: the rollback that follows a failure must not replace it.
qint32 clsDBSupport::PFailure()
{
    const int code = m_handle ? sqlite3_errcode(m_handle) : 0;
    const DbFailure failure = DbFailureOf(m_handle, code != SQLITE_OK ? code : -1);
    // A commit refused because the file left its path carries the number of that, not the engine's.
    const qint32 number = failure.number != 0 ? failure.number : -1;
    if (m_failure.number == 0)
        m_failure = failure;
    return number;
}

QString clsDBSupport::PFailureText(qint32 result) const
{
    if (result == kLogTableNotOpen)
        return FGetSysErrorMsg(kLogTableNotOpen);
    if (result == kNoSuchColumn)
        return kNoSuchColumnText;
    if (m_failure.number == result)
        return m_failure.text;
    return DbFailureOf(result, 0, QString()).text;
}

clsDBSupport::ChamberWriter::~ChamberWriter()
{
    sqlite3_finalize(insert);
    sqlite3_finalize(refill);
}

bool clsDBSupport::PLoadLogColumns()
{
    if (!m_valueCols.isEmpty())
        return true;
    if (!m_handle)
        return false;
    QSqlQuery q(QSqlDatabase::database(m_conn, false));
    if (!q.exec(QStringLiteral("PRAGMA table_info(tblZChamberLogData)")))
        return false;
    QStringList cols;
    QHash<QString, qsizetype> index;
    while (q.next()) {
        const QString name = q.value(1).toString();
        if (!kFixedColumns.contains(name.toUpper())) {
            index.insert(name.toCaseFolded(), cols.size());
            cols.append(name);
        }
    }
    q.finish();
    if (cols.isEmpty())
        return false;
    if (sqlite3_prepare_v3(m_handle,
            "SELECT LOGRowID FROM tblZChamberLogData WHERE ChamberID = -1 AND Deleted = -1 LIMIT 1", -1,
            SQLITE_PREPARE_PERSISTENT, &m_findFree, nullptr)
        != SQLITE_OK)
        return false;
    m_valueCols = cols;
    m_valueColIndex = index;
    return true;
}

void clsDBSupport::PDropStatements()
{
    m_writers.clear();
    sqlite3_finalize(m_findFree);
    m_findFree = nullptr;
}

qint32 clsDBSupport::PExec(const char *sql)
{
    if (!m_handle)
        return kLogTableNotOpen;
    return sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : PFailure();
}

// The chamber's writer, made again only when its column list or number of values changed.
clsDBSupport::ChamberWriter *clsDBSupport::PWriterFor(
    const clsCLogData &LogData, qsizetype values, qint32 *failure)
{
    const QString &fields = LogData.LogFieldStr();
    std::unique_ptr<ChamberWriter> &slot = m_writers[LogData.ChamberID()];
    // A chamber window sets its column list once, so the text is usually the very one the writer
    // was made for.
    if (slot && slot->values == values
        && (slot->fields.constData() == fields.constData() ? slot->fields.size() == fields.size()
                                                           : slot->fields == fields))
        return slot.get();
    slot.reset();

    // The values drive the list: names beyond the last value are not looked at. A name given twice
    // takes its last value.
    const QStringList names = LogData.LogFieldStr().split(u',');
    if (names.size() < values) {
        *failure = kNoSuchColumn;
        return nullptr;
    }
    auto w = std::make_unique<ChamberWriter>();
    w->fields = LogData.LogFieldStr();
    w->values = values;
    std::vector<int> columnParam(m_valueCols.size(), 0);
    QStringList setCols;
    int next = 7;
    for (qsizetype i = 0; i < values; ++i) {
        const qsizetype col = m_valueColIndex.value(names[i].trimmed().toCaseFolded(), -1);
        if (col < 0) {
            *failure = kNoSuchColumn;
            return nullptr;
        }
        if (columnParam[col] == 0) {
            columnParam[col] = next++;
            setCols.append(m_valueCols[col]);
        }
        w->param.push_back(columnParam[col]);
    }
    w->rowParam = next;

    // A reused row keeps nothing of the chamber that wrote it before: the refill empties every value
    // column this chamber does not log. It fills only a row that is still free.
    QStringList insCols, insMarks, sets;
    for (qsizetype c = 0; c < m_valueCols.size(); ++c) {
        if (columnParam[c] != 0) {
            insCols.append(quoted(m_valueCols[c]));
            insMarks.append(QStringLiteral("?%1").arg(columnParam[c]));
            sets.append(quoted(m_valueCols[c]) + QStringLiteral(" = ?%1").arg(columnParam[c]));
        } else {
            sets.append(quoted(m_valueCols[c]) + QStringLiteral(" = NULL"));
        }
    }
    const QByteArray ins
        = QStringLiteral("INSERT INTO tblZChamberLogData (LogID, ChamberID, LogTime, TempMode, "
                         "Date, Time, Deleted%1%2) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0%3%4)")
              .arg(insCols.isEmpty() ? QString() : QStringLiteral(", "), insCols.join(u','),
                  insMarks.isEmpty() ? QString() : QStringLiteral(", "), insMarks.join(u','))
              .toUtf8();
    const QByteArray upd
        = QStringLiteral("UPDATE tblZChamberLogData SET LogID = ?1, ChamberID = ?2, LogTime = ?3, "
                         "TempMode = ?4, Date = ?5, Time = ?6, Deleted = 0, %1 "
                         "WHERE LOGRowID = ?%2 AND ChamberID = -1 AND Deleted = -1")
              .arg(sets.join(u','))
              .arg(w->rowParam)
              .toUtf8();
    if (sqlite3_prepare_v3(m_handle, ins.constData(), -1, SQLITE_PREPARE_PERSISTENT, &w->insert, nullptr)
            != SQLITE_OK
        || sqlite3_prepare_v3(m_handle, upd.constData(), -1, SQLITE_PREPARE_PERSISTENT, &w->refill, nullptr)
            != SQLITE_OK) {
        *failure = PFailure();
        return nullptr;
    }
    slot = std::move(w);
    return slot.get();
}

// Writes one row inside the transaction the caller holds: a free row when there is one, else a new
// one. Finding and filling the free row in one transaction leaves no half-claimed row after a crash.
qint32 clsDBSupport::PWriteRow(const clsCLogData &LogData)
{
    // The values in one pass over the text, into a buffer kept from row to row.
    const QString &dataText = LogData.LogDataStr();
    m_rowValues.clear();
    const char16_t *p = reinterpret_cast<const char16_t *>(dataText.constData());
    for (const char16_t *end = p + dataText.size();;) {
        const char16_t *q = p;
        double value = 0;
        if (!plainDecimal(q, end, &value)) {
            q = p;
            while (q < end && *q != u',')
                ++q;
            value = ValView(QStringView(p, q));
        }
        m_rowValues.push_back(value);
        if (q == end)
            break;
        p = q + 1;
    }

    qint32 failure = 0;
    ChamberWriter *w = PWriterFor(LogData, qsizetype(m_rowValues.size()), &failure);
    if (!w)
        return failure;

    qint64 rowId = -1;
    sqlite3_reset(m_findFree);
    const int found = sqlite3_step(m_findFree);
    if (found == SQLITE_ROW)
        rowId = sqlite3_column_int64(m_findFree, 0);
    else if (found != SQLITE_DONE)
        return PFailure();
    sqlite3_reset(m_findFree);

    const QDateTime when = LogData.LogTime();
    const QDate d = when.date();
    const QTime t = when.time();
    // "yyyy-MM-dd hh:mm:ss", "MM/dd/yyyy" and "hh:mm:ss"; printed in full only for a time that has
    // no such form (no time set, a year beyond four digits).
    char stamp[32], date[16], time[16];
    int stampLen = 19, dateLen = 10, timeLen = 8;
    const int year = d.year();
    if (!d.isValid() || !t.isValid() || year < 0 || year > 9999) {
        stampLen = std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", year, d.month(),
            d.day(), t.hour(), t.minute(), t.second());
        dateLen = std::snprintf(date, sizeof date, "%02d/%02d/%04d", d.month(), d.day(), year);
        timeLen = std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.hour(), t.minute(), t.second());
    } else {
        putDigits(stamp, year, 4);
        stamp[4] = '-';
        putDigits(stamp + 5, d.month(), 2);
        stamp[7] = '-';
        putDigits(stamp + 8, d.day(), 2);
        stamp[10] = ' ';
        putDigits(stamp + 11, t.hour(), 2);
        stamp[13] = ':';
        putDigits(stamp + 14, t.minute(), 2);
        stamp[16] = ':';
        putDigits(stamp + 17, t.second(), 2);
        std::memcpy(date, stamp + 5, 2);
        date[2] = '/';
        std::memcpy(date + 3, stamp + 8, 2);
        date[5] = '/';
        std::memcpy(date + 6, stamp, 4);
        std::memcpy(time, stamp + 11, 8);
    }

    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3_stmt *st = rowId >= 0 ? w->refill : w->insert;
        sqlite3_bind_int(st, 1, LogData.LogID());
        sqlite3_bind_int(st, 2, LogData.ChamberID());
        sqlite3_bind_text(st, 3, stamp, stampLen, SQLITE_STATIC);
        sqlite3_bind_int(st, 4, LogData.CntrlrTempMode() ? -1 : 0);
        sqlite3_bind_text(st, 5, date, dateLen, SQLITE_STATIC);
        sqlite3_bind_text(st, 6, time, timeLen, SQLITE_STATIC);
        for (size_t i = 0; i < w->param.size(); ++i)
            sqlite3_bind_double(st, w->param[i], m_rowValues[i]);
        if (rowId >= 0)
            sqlite3_bind_int64(st, w->rowParam, rowId);
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            return PFailure();
        if (rowId < 0 || sqlite3_changes(m_handle) == 1)
            return 0;
        // The row was no longer free (nothing else writes this table, but a failed guess must never
        // lose a reading): append instead.
        rowId = -1;
    }
    return PFailure();
}

qint32 clsDBSupport::FUpdateLog(const clsCLogData &LogData, QString *failureText)
{
    qint32 result = kLogTableNotOpen;
    // Rows of an open tick go first, so the rows land in the order they were written (and in the file
    // they were written to).
    FCommitLogTick();
    if (PLogFileInPlace() && PLoadLogColumns()) {
        m_failure = DbFailure();
        result = PExec("BEGIN IMMEDIATE");
        if (result == 0) {
            result = PWriteRow(LogData);
            if (result == 0)
                result = PExec("COMMIT");
            if (result != 0 && !sqlite3_get_autocommit(m_handle))
                PExec("ROLLBACK");
        }
    }
    if (result != 0 && failureText)
        *failureText = PFailureText(result);
    return result;
}

void clsDBSupport::FQueueLog(const clsCLogData &LogData, QObject *context, LogWritten written)
{
    PendingRow row { QPointer<QObject>(context), context != nullptr, std::move(written), 0 };
    // The file is checked once per tick, before its transaction begins.
    if (!(m_tickOpen || PLogFileInPlace()) || !PLoadLogColumns()) {
        row.result = kLogTableNotOpen;
    } else {
        if (!m_tickOpen) {
            row.result = PExec("BEGIN IMMEDIATE");
            m_tickOpen = row.result == 0;
        }
        if (m_tickOpen) {
            row.result = PWriteRow(LogData);
            // A failure the engine answers by rolling the whole transaction back (a full disk, an I/O
            // error) takes the tick's earlier rows with it.
            if (row.result != 0 && sqlite3_get_autocommit(m_handle)) {
                m_tickOpen = false;
                for (PendingRow &p : m_pending)
                    if (p.result == 0)
                        p.result = row.result;
            }
        }
    }
    m_pending.push_back(std::move(row));
    if (!m_commitPosted) {
        m_commitPosted = true;
        QTimer::singleShot(0, m_tickHost.get(), [this] {
            m_commitPosted = false;
            FCommitLogTick();
        });
    }
}

void clsDBSupport::FCommitLogTick()
{
    if (m_tickOpen) {
        m_tickOpen = false;
        const qint32 rc = PExec("COMMIT");
        if (rc != 0) {
            if (!sqlite3_get_autocommit(m_handle))
                PExec("ROLLBACK");
            for (PendingRow &p : m_pending)
                if (p.result == 0)
                    p.result = rc;
        }
    }
    if (m_pending.empty())
        return;
    // A callback may queue the next row at once: it starts a tick of its own.
    std::vector<PendingRow> rows;
    rows.swap(m_pending);
    for (PendingRow &p : rows) {
        if (p.hasContext && p.context.isNull())
            continue;
        if (p.written)
            p.written(p.result);
    }
}
