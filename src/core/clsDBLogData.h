#pragma once
// The program's object on the support database AppSysSUP.mde: the chamber message log tblZErrorLog,
// the alert queue built on it, and the purge of a deleted chamber's rows from every chamber table of
// that database. One instance, GO_objDBLogData, lives from start-up to shut-down; its connection is
// shared with the chamber windows' controller links.
#include <QString>

#include <optional>

class QSqlError;

#include "core/DbFailure.h"
#include "core/ErrorInfo.h"

class clsDBLogData
{
public:
    // Opens the connection on GS_strSUPFile; a failure is kept in the error-info record (tag
    // "INITIALIZE") and the object stays usable with a closed connection.
    clsDBLogData();
    ~clsDBLogData();
    clsDBLogData(const clsDBLogData &) = delete;
    clsDBLogData &operator=(const clsDBLogData &) = delete;

    // "number,description,procedure,module", then the record is reset to ",,,CLSDBLOGDATA".
    QString FGetDBLogErrorInfo() { return m_errInfo.Take(); }
    // The Qt SQL connection name of the object's connection.
    QString DBConn() const { return m_conn; }

    // Stores one chamber message: a new row, or for the same chamber, code and category one more
    // occurrence of its row (count + 1, new time and alert text, alert ready to send again; the
    // message text is replaced when it differs other than in case and blanks, never for "General
    // Status", category 5007). The row's ErrLogID; 0 on failure (error info tag "UPDATE").
    qint32 FLogErrorToDB(qint32 lngChamberID, const QString &strErrCode, const QString &strSource,
        qint32 lngErrCat, const QString &sMessage, const QString &strAlertText);
    // Takes the chamber's next alert ready to send (oldest occurrence first) and marks it taken:
    // "ErrLogID|alert text", "0" when none is ready, "Error" on failure (tag "FCHECKFORALERTS").
    QString FCheckForAlerts(qint32 lngChamberID);
    // Marks a taken alert answered by the alert server; nothing for an alert not taken. A failure is
    // kept in the error info (tag "FALERTSTATUSUPDATE").
    void FAlertStatusUpdate(qint32 lngAlertID);
    // Puts a taken alert that has no answer yet back into the queue, for an alert whose hand-over to
    // the alert server failed. True when it was put back; a failure is kept in the error info (tag
    // "FALERTPUTBACK").
    bool FAlertPutBack(qint32 lngAlertID);
    // Deletes the chamber's message rows: true only when it had rows and the delete succeeded. A
    // chamber without rows is no failure; when the count or the delete fails, *failure (when given)
    // gets why, with a number other than 0; the error info is not changed.
    bool FClearErrorLog(qint32 lngChamberID, DbFailure *failure = nullptr);
    // Deletes a deleted chamber's rows from every chamber table of the database (the tables whose
    // name contains "tblZ" and that have a ChamberID column). True when every such table was purged.
    // A failure before the first delete ends the walk; a later one does not, but the result is false.
    bool FDelChamberData(qint32 lngChamberID);

    // For a call of this object that has just failed: its failure when it is to be told, once, then
    // nothing while the same failure (number and text) comes back, until a write of this object is
    // stored again or the failure changes. Every chamber window stores every message here, so a
    // database that refuses its writes (a file gone from its path, a full disk, a file another program
    // holds) would otherwise be told at every message of every window.
    std::optional<DbFailure> FFailureToTell();

private:
    // Keeps the failure behind error in the error info under procedure, and as the latest failure.
    void PRecord(const QSqlError &error, const QString &procedure);
    // Keeps failure (met as error) as the latest failure and returns it, its number never 0.
    DbFailure PKeepFailure(DbFailure failure, const QSqlError &error);
    // A write was stored: the next failure is told again.
    void PWritten();

    ErrorInfo m_errInfo { QStringLiteral("CLSDBLOGDATA") };
    QString m_conn;
    std::optional<DbFailure> m_failure; // of the latest call, when it failed
    std::optional<DbFailure> m_told; // told since the last write that was stored
};
