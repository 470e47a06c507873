#pragma once
// The data-log store: the chamber data logs in AppSysLOG.mde. One instance, GO_objDBSupport, lives
// from start-up to shut-down. It writes one row of readings per chamber and log interval, frees a
// chamber's rows on request (rows are never removed; later writes reuse them), counts a chamber's rows
// and writes the comma-separated export of a chamber's log. Chamber windows reach it through their log
// record clsCLogData; the chamber wizard calls FDelChamberData directly.
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include "core/ErrorInfo.h"

class clsCLogData;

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

    // Writes one row of the record's readings: reuses a free row (claimed at once) or appends one. 0 when
    // stored, 15000 when the log table cannot be reached, else the failure's number (nothing stored;
    // a row claimed for the write stays claimed until the next start).
    qint32 FUpdateLog(const clsCLogData &LogData);
    // Frees every in-use row of the record's chamber, reporting the rows still to free every 2000 rows
    // through LogData.FNewRecCount and stopping before the next row once ExpClrBusyFlag is cleared.
    // True when the chamber had rows (also when stopped), false when it had none or on failure.
    bool FClrLogEntry(clsCLogData &LogData);
    // Frees every in-use row of a chamber the wizard deletes; true also when there were none.
    bool FDelChamberData(qint32 lngChamberID);
    // The record's chamber's rows in use; 0 when none or on failure.
    qint32 FGetCountByChamberID(const clsCLogData &LogData);
    // Writes the chamber's log, oldest first, to strFileName: LogData.LogTitleStr, then one line per
    // row of the columns strLogQuery names, CR LF line ends. strLogQuery is a ","-separated list of
    // columns of the export view, each "Name" or "[Name] as [Title]". False without ExportEnable, with
    // an unknown column, without rows (no file is made then) or on failure; true when written, also
    // when ExportEnable was cleared part-way (the rows written so far stay).
    bool FGetExportData(clsCLogData &LogData, const QString &strLogQuery, const QString &strFileName);

    // One export or clear at a time in the whole program: the chamber windows test and set this flag
    // around both; clearing it stops a running clear.
    bool ExpClrBusyFlag() const { return m_expClrBusy; }
    void setExpClrBusyFlag(bool blnBusy) { m_expClrBusy = blnBusy; }

private:
    void PReleaseClaimedRows();
    bool PLoadLogColumns();
    qint32 PFillRow(const clsCLogData &LogData, qint64 rowId);

    // The value columns of the log table, in table order, and their index by upper-case name; loaded
    // on first use.
    QStringList m_valueCols;
    QHash<QString, int> m_valueIndex;
    // Prepared once: the append and the refill of a reused row, each setting every value column.
    QSqlQuery m_insert;
    QSqlQuery m_refill;

    ErrorInfo m_errInfo { QStringLiteral("CLSDBSUPPORT") };
    QString m_conn;
    bool m_expClrBusy = false;
};
