#include "clsDBSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include "AppGlobals.h"
#include "DbFileConnection.h"

clsDBSupport::clsDBSupport() : m_conn(NewConnectionName(QStringLiteral("DBSupport")))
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
