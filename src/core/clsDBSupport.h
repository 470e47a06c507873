#pragma once
// The data-log store: the chamber data logs in AppSysLOG.mde. One instance, GO_objDBSupport, lives
// from start-up to shut-down. It writes one row of readings per chamber and log interval, frees a
// chamber's rows on request (rows are never removed; later writes reuse them), counts a chamber's rows
// and writes the comma-separated export of a chamber's log. Chamber windows reach it through their log
// record clsCLogData; the chamber wizard calls FDelChamberData directly.
#include <QString>

#include "ErrorInfo.h"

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

    // One export or clear at a time in the whole program: the chamber windows test and set this flag
    // around both; clearing it stops a running clear.
    bool ExpClrBusyFlag() const { return m_expClrBusy; }
    void setExpClrBusyFlag(bool blnBusy) { m_expClrBusy = blnBusy; }

private:
    void PReleaseClaimedRows();

    ErrorInfo m_errInfo{QStringLiteral("CLSDBSUPPORT")};
    QString m_conn;
    bool m_expClrBusy = false;
};
