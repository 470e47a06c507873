/*
 * Keeps one named Qt SQL connection to the support file, opened by the constructor and closed by
 * the destructor; each method fetches it by name without reopening it. Failures go through
 * PRecord, which fills the error info and the latest failure, or through PKeepFailure alone; each
 * stored write calls PWritten, which clears both optionals so FFailureToTell reports a failure
 * once per run of identical failures. The alert columns of a row move through the methods in turn:
 * FLogErrorToDB clears AlertSent on a changed message, FCheckForAlerts sets it to -1,
 * FAlertStatusUpdate sets AlertReply, and FAlertPutBack clears AlertSent again.
 */
#include "core/clsDBLogData.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "core/AppGlobals.h"
#include "core/DbFailure.h"
#include "core/DbFileConnection.h"

namespace
{

// "General Status": the hourly summary keeps the text of its first occurrence.
constexpr qint32 kGeneralStatus = 5007;

QString nowStored()
{
    // Zero-padded fields, most significant first, make the stored text sort in time order, which
    // the ORDER BY LogTime in FCheckForAlerts relies on.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Messages are compared without regard to case or surrounding blanks.
QString comparable(const QString &s)
{
    // Only spaces are trimmed, not tabs; "  Door open " and "DOOR OPEN" both become "DOOR OPEN".
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b).toUpper();
}

QString quoted(const QString &name)
{
    // Doubles embedded quotes so a table name works as an SQLite identifier: tbl"x becomes
    // "tbl""x".
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

clsDBLogData::clsDBLogData()
    : m_conn(NewConnectionName(QStringLiteral("DBLogData")))
{
    QSqlError err;
    // Start-up shows the open's or the check's own number and message.
    if (!OpenDatabaseFile(m_conn, GS_strSUPFile, &err))
        m_errInfo.Set(SqlErrorNumber(err), SqlErrorText(err), QStringLiteral("INITIALIZE"));
}

clsDBLogData::~clsDBLogData()
{
    CloseDatabaseFile(m_conn);
}

void clsDBLogData::PRecord(const QSqlError &error, const QString &procedure)
{
    const DbFailure failure = DbFailureOf(QSqlDatabase::database(m_conn, false), error);
    // The error info takes DbFailureOf's number when it has one, else the driver's own error text.
    m_errInfo.Set(failure.number != 0 ? QString::number(failure.number) : SqlErrorNumber(error), failure.text,
        procedure);
    PKeepFailure(failure, error);
}

DbFailure clsDBLogData::PKeepFailure(DbFailure failure, const QSqlError &error)
{
    // A failure that has no number and no numeric native code is kept as -1, so FClearErrorLog
    // never hands back a number of 0.
    if (failure.number == 0) {
        const int number = SqlErrorNumber(error).toInt();
        failure.number = number != 0 ? number : -1;
    }
    m_failure = failure;
    return failure;
}

void clsDBLogData::PWritten()
{
    m_failure.reset();
    m_told.reset();
}

std::optional<DbFailure> clsDBLogData::FFailureToTell()
{
    // The same number and text again gives nothing; a different text, or any failure after
    // PWritten, is returned and remembered as told.
    if (!m_failure || (m_told && m_told->number == m_failure->number && m_told->text == m_failure->text))
        return std::nullopt;
    m_told = m_failure;
    return m_failure;
}

qint32 clsDBLogData::FLogErrorToDB(qint32 lngChamberID, const QString &strErrCode, const QString &strSource,
    qint32 lngErrCat, const QString &sMessage, const QString &strAlertText)
{
    QSqlQuery q(QSqlDatabase::database(m_conn, false));
    q.setForwardOnly(true);
    // Every failed step is recorded under "UPDATE" and gives 0, which cannot be a row id here.
    const auto fail = [&]() {
        PRecord(q.lastError(), QStringLiteral("UPDATE"));
        return 0;
    };
    if (!q.prepare(QStringLiteral("SELECT ErrLogID, ErrCategory, Message FROM tblZErrorLog "
                                  "WHERE ChamberID = ? AND ErrCode = ? AND ErrCategory = ?")))
        return fail();
    q.addBindValue(lngChamberID);
    q.addBindValue(strErrCode);
    q.addBindValue(lngErrCat);
    if (!q.exec())
        return fail();

    // No row yet for this chamber, code and category, so a new row starts at count 1; when several
    // rows match, only the first one returned is used.
    if (!q.next()) {
        // Releases the SELECT before the same query object prepares another statement.
        q.finish();
        if (!q.prepare(
                QStringLiteral("INSERT INTO tblZErrorLog (ChamberID, ErrCode, ErrCategory, Message, "
                               "Source, AlertText, ErrCount, LogTime) VALUES (?, ?, ?, ?, ?, ?, 1, ?)")))
            return fail();
        for (const QVariant &v : { QVariant(lngChamberID), QVariant(strErrCode), QVariant(lngErrCat),
                 QVariant(sMessage), QVariant(strSource), QVariant(strAlertText), QVariant(nowStored()) })
            q.addBindValue(v);
        if (!q.exec())
            return fail();
        PWritten();
        return q.lastInsertId().toInt();
    }

    const qint32 id = q.value(0).toInt();
    // For example, stored " Door open" against "DOOR OPEN " gives sameText, so the text and the
    // alert state are kept; category 5007 with a new text keeps the text but still resets the
    // alert.
    const bool sameText = comparable(q.value(2).toString()) == comparable(sMessage);
    const bool keepMessage = q.value(1).toInt() == kGeneralStatus || sameText;
    q.finish();
    // A repeat with a changed text makes the message's alert ready to send again, with the latest
    // alert text. The same text again is the same condition persisting (an alarm re-logged on every
    // poll): an alert already sent for it stays sent, so one alarm gives one alert.
    if (!q.prepare(QStringLiteral("UPDATE tblZErrorLog SET ErrCount = ErrCount + 1, LogTime = ?, "
                                  "Message = CASE WHEN ? THEN Message ELSE ? END, AlertText = ?, "
                                  "AlertReply = CASE WHEN ? AND AlertSent <> 0 THEN AlertReply ELSE 0 END, "
                                  "AlertSent = CASE WHEN ? THEN AlertSent ELSE 0 END WHERE ErrLogID = ?")))
        return fail();
    // The order follows the placeholders: LogTime, the message CASE flag, the new message,
    // AlertText, then sameText twice for the AlertReply and AlertSent CASEs, then the row id.
    for (const QVariant &v : { QVariant(nowStored()), QVariant(keepMessage ? 1 : 0), QVariant(sMessage),
             QVariant(strAlertText), QVariant(sameText ? 1 : 0), QVariant(sameText ? 1 : 0), QVariant(id) })
        q.addBindValue(v);
    if (!q.exec())
        return fail();
    PWritten();
    return id;
}

QString clsDBLogData::FCheckForAlerts(qint32 lngChamberID)
{
    QSqlQuery q(QSqlDatabase::database(m_conn, false));
    q.setForwardOnly(true);
    const auto fail = [&]() {
        PRecord(q.lastError(), QStringLiteral("FCHECKFORALERTS"));
        return QStringLiteral("Error");
    };
    // LIMIT 1 hands out one alert per call: the oldest LogTime, with ErrLogID breaking ties.
    if (!q.prepare(QStringLiteral("SELECT ErrLogID, Alertmsg FROM qryPAlertReady WHERE ChamberID = ? "
                                  "ORDER BY LogTime, ErrLogID LIMIT 1")))
        return fail();
    q.addBindValue(lngChamberID);
    if (!q.exec())
        return fail();
    if (!q.next())
        return QStringLiteral("0");
    const qint32 id = q.value(0).toInt();
    // For example, id 42 with the text "Door open" gives "42|Door open".
    const QString alert = QString::number(id) + u'|' + q.value(1).toString();
    q.finish();
    // Taken whether or not its hand-over then succeeds; FAlertPutBack undoes it.
    if (!q.prepare(
            QStringLiteral("UPDATE tblZErrorLog SET AlertSent = -1, DateAlert = ? WHERE ErrLogID = ?")))
        return fail();
    q.addBindValue(nowStored());
    q.addBindValue(id);
    if (!q.exec())
        return fail();
    PWritten();
    return alert;
}

void clsDBLogData::FAlertStatusUpdate(qint32 lngAlertID)
{
    QSqlQuery q(QSqlDatabase::database(m_conn, false));
    q.setForwardOnly(true);
    // The row is checked against qryPAlertSent first, so an unknown id or one that was not taken
    // changes nothing.
    bool ok = q.prepare(QStringLiteral("SELECT ErrLogID FROM qryPAlertSent WHERE ErrLogID = ?"));
    if (ok) {
        q.addBindValue(lngAlertID);
        ok = q.exec();
    }
    // A query that runs but finds no row leaves ok true, so it records no error.
    if (ok && q.next()) {
        q.finish();
        ok = q.prepare(
            QStringLiteral("UPDATE tblZErrorLog SET AlertReply = -1, DateReply = ? WHERE ErrLogID = ?"));
        if (ok) {
            q.addBindValue(nowStored());
            q.addBindValue(lngAlertID);
            ok = q.exec();
            if (ok)
                PWritten();
        }
    }
    // lastError belongs to whichever step failed last, the SELECT or the UPDATE.
    if (!ok)
        PRecord(q.lastError(), QStringLiteral("FALERTSTATUSUPDATE"));
}

bool clsDBLogData::FAlertPutBack(qint32 lngAlertID)
{
    QSqlQuery q(QSqlDatabase::database(m_conn, false));
    // The WHERE clause limits the put-back to an alert that was taken and not answered; any other
    // state affects 0 rows and gives false without an error.
    bool ok = q.prepare(QStringLiteral("UPDATE tblZErrorLog SET AlertSent = 0, DateAlert = NULL "
                                       "WHERE ErrLogID = ? AND AlertSent <> 0 AND AlertReply = 0"));
    if (ok) {
        q.addBindValue(lngAlertID);
        ok = q.exec();
    }
    if (!ok) {
        PRecord(q.lastError(), QStringLiteral("FALERTPUTBACK"));
        return false;
    }
    // The statement succeeded, so failure reporting is reset even when no row matched.
    PWritten();
    return q.numRowsAffected() > 0;
}

bool clsDBLogData::FClearErrorLog(qint32 lngChamberID, DbFailure *failure)
{
    QSqlQuery q(QSqlDatabase::database(m_conn, false));
    // The error info stays as it was: only the caller tells this failure.
    const auto fail = [&]() {
        const DbFailure f
            = PKeepFailure(DbFailureOf(QSqlDatabase::database(m_conn, false), q.lastError()), q.lastError());
        if (failure)
            *failure = f;
        return false;
    };
    if (!q.prepare(QStringLiteral("SELECT count(*) FROM tblZErrorLog WHERE ChamberID = ?")))
        return fail();
    q.addBindValue(lngChamberID);
    if (!q.exec() || !q.next())
        return fail();
    // A chamber without rows returns here, before any failure is kept and with *failure untouched.
    if (q.value(0).toLongLong() == 0)
        return false;
    q.finish();
    if (!q.prepare(QStringLiteral("DELETE FROM tblZErrorLog WHERE ChamberID = ?")))
        return fail();
    q.addBindValue(lngChamberID);
    if (!q.exec())
        return fail();
    PWritten();
    return true;
}

bool clsDBLogData::FDelChamberData(qint32 lngChamberID)
{
    QSqlDatabase db = QSqlDatabase::database(m_conn, false);
    QSqlQuery q(db);
    // rowid puts the tables in the order they were created; a failure here returns false without
    // recording anything.
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")))
        return false;
    QStringList tables;
    while (q.next()) {
        const QString name = q.value(0).toString();
        // The match ignores case and finds the text anywhere in the name, so "tblZErrorLog"
        // qualifies.
        if (name.contains(QStringLiteral("TBLZ"), Qt::CaseInsensitive))
            tables.append(name);
    }
    q.finish();
    // Up to the first delete a failure ends the walk; after it the walk goes on past failures, so a
    // purge once begun reaches every table, and the result still tells that a table kept its rows.
    bool deleted = false;
    bool failed = false;
    for (const QString &table : std::as_const(tables)) {
        bool hasChamber = false;
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)))) {
            if (!deleted)
                return false;
            failed = true;
            continue;
        }
        // Column 1 of table_info is the column name; the comparison ignores case.
        while (q.next())
            hasChamber = hasChamber
                || q.value(1).toString().compare(QStringLiteral("ChamberID"), Qt::CaseInsensitive) == 0;
        q.finish();
        if (hasChamber) {
            const bool ok
                = q.prepare(QStringLiteral("DELETE FROM %1 WHERE ChamberID = ?").arg(quoted(table)));
            if (ok)
                q.addBindValue(lngChamberID);
            if (!ok || !q.exec()) {
                if (!deleted)
                    return false;
                failed = true;
            } else {
                // deleted turns true only when a table actually lost rows, so a chamber with no
                // rows so far still stops at its first failure.
                deleted = deleted || q.numRowsAffected() > 0;
            }
        }
        // Lets the event loop run between tables during a long purge.
        QCoreApplication::processEvents();
    }
    // Neither PRecord nor PWritten is called, so the error info and FFailureToTell are unchanged.
    return !failed;
}
