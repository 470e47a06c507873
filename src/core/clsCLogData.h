#pragma once
// A chamber window's handle on the data log: the one row the window is about to write, its export
// settings, and the tick counter of its logging timer. Storage operations go to the program's data-log
// store GO_objDBSupport with the record itself as the argument; the store reports a running clear's
// progress back through FNewRecCount, which the record raises as EvUpdateRecCount to its window.
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

struct DbFailure;

class clsCLogData : public QObject
{
    Q_OBJECT
public:
    explicit clsCLogData(QObject *parent = nullptr);

    // One tick of the caller's logging timer: true when a log interval has passed (every n-th call
    // after setLog_IntervalSet(n); every call for n of 0 or 1).
    bool FLogInterValCheck();
    // The interval in ticks; restarts the count.
    void setLog_IntervalSet(qint32 lngLogInterval)
    {
        m_interval = lngLogInterval;
        m_ticks = 0;
    }

    void setActiveChamberID(qint32 lngChamberID) { m_chamberId = lngChamberID; }
    qint32 ChamberID() const { return m_chamberId; }
    qint32 LogID() const { return m_logId; }
    void setLogID(qint32 lngLogID) { m_logId = lngLogID; }
    // The row's values, separated by ","; item i goes to the column named by item i of LogFieldStr.
    const QString &LogDataStr() const { return m_logData; }
    void setLogDataStr(const QString &strData) { m_logData = strData; }
    const QString &LogFieldStr() const { return m_logFields; }
    void setLogFieldStr(const QString &strData) { m_logFields = strData; }
    // The export file's header line, written as it stands.
    QString LogTitleStr() const { return m_logTitle; }
    void setLogTitleStr(const QString &strData) { m_logTitle = strData; }
    // An export writes only while this is true; clearing it stops a running export at the next row.
    bool ExportEnable() const { return m_exportEnable; }
    void setExportEnable(bool blnExportEnable) { m_exportEnable = blnExportEnable; }
    QDateTime LogTime() const { return m_logTime; }
    void setLogTime(const QDateTime &dteLogTime) { m_logTime = dteLogTime; }
    // True: degrees C.
    bool CntrlrTempMode() const { return m_tempMode; }
    void setCntrlrTempMode(bool blnTempMode) { m_tempMode = blnTempMode; }
    // The store's program-wide export-or-clear flag (false, and not settable, without a store).
    bool ExpCLrBusy() const;
    void setExpCLrBusy(bool blnBusy);

    // The store's operations with this record; without a store they fail: 15000, false, 0. A failed
    // write gives failureText (when given) what happened, as the store words it.
    qint32 FUpdateLog(QString *failureText = nullptr);
    // The row in the current logging tick of the store (see clsDBSupport.h): written runs after the
    // tick's commit with 0 (stored) or the failure number, unless this record is gone by then.
    void FQueueLog(std::function<void(qint32 result)> written);
    // False when the chamber had no rows or the clear failed; a failure fills *failure (when given).
    bool FClrLogEntry(DbFailure *failure = nullptr);
    // False at once unless ExportEnable; false on any failure, which fills *failure (when given).
    bool FGetExportData(const QString &strLogQuery, const QString &strFileName, DbFailure *failure = nullptr);
    qint32 FGetCountByChamberID();
    // The store's check that its file is still the data log at its path (see clsDBSupport.h); false
    // without a store. How often the store found it no longer was (0 without a store), and what it has
    // to tell of the last time; whether that is that no data log can be written at its path (false
    // without a store).
    bool FCheckLogFile();
    int FLogFileChanges() const;
    DbFailure FLogFileNotice() const;
    bool FLogFileLost() const;

    // Called by the store during a clear with the chamber's rows not yet freed; raises
    // EvUpdateRecCount only while the export-or-clear flag is set, so a cancelled clear goes quiet.
    void FNewRecCount(qint32 lngNewRecCount);

    // Called by the store during an export after each batch of rows written to the file.
    void FExportProgress(qint32 lngRowsWritten) { emit EvExportProgress(lngRowsWritten); }

signals:
    void EvUpdateRecCount(qint32 lngRecCount);
    // The rows an export has written so far, for the window's progress bar.
    void EvExportProgress(qint32 lngRowsWritten);
    // The store's file changed (FLogFileChanges moved), raised once control is back in the event loop
    // after the write that found it: the chamber's rows are counted from the file at the path again.
    void EvLogFileChanged();

private:
    qint32 m_chamberId = 0;
    qint32 m_logId = 0;
    // The old runtime's zero date: 30 December 1899, midnight.
    QDateTime m_logTime { QDate(1899, 12, 30), QTime(0, 0) };
    bool m_tempMode = true;
    QString m_logData;
    QString m_logFields;
    QString m_logTitle;
    bool m_exportEnable = false;
    qint32 m_ticks = 0;
    qint32 m_interval = 0;
};
