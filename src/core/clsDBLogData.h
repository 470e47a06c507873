#pragma once
// The program's object on the support database AppSysSUP.mde: the chamber message log tblZErrorLog,
// the alert queue built on it, and the purge of a deleted chamber's rows from every chamber table of
// that database. One instance, GO_objDBLogData, lives from start-up to shut-down; its connection is
// shared with the chamber windows' controller links.
#include <QString>

#include "ErrorInfo.h"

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

private:
    ErrorInfo m_errInfo{QStringLiteral("CLSDBLOGDATA")};
    QString m_conn;
};
