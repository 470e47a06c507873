#include "clsDBLogData.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include "AppGlobals.h"
#include "DbFileConnection.h"

clsDBLogData::clsDBLogData() : m_conn(NewConnectionName(QStringLiteral("DBLogData")))
{
    QSqlError err;
    if (!OpenDatabaseFile(m_conn, GS_strSUPFile, &err))
        m_errInfo.Set(SqlErrorNumber(err), SqlErrorText(err), QStringLiteral("INITIALIZE"));
}

clsDBLogData::~clsDBLogData()
{
    CloseDatabaseFile(m_conn);
}
