// The port lists in the shapes their readers want, and the communication-method list cached at
// construction. Every list: records in query order, fields joined by "|", each record followed by CR.
#include "clsDBMain.h"

#include <QSqlQuery>

#include "DbAccess.h"

using namespace DbAccess;

// Raises on error: construction records it as the failure of its method-list step.
QString clsDBMain::FBuildCommMethodList()
{
    const QString list = JoinRows(Db(),
                                  QStringLiteral("SELECT \"ID\", \"Method Name\", CommProgramID, TCP_PORT "
                                                 "FROM qryPCommOptions WHERE PortList = -1 ORDER BY \"ID\" ASC"),
                                  {}, u'|');
    return list.isEmpty() ? QStringLiteral("*****NONE") : list;
}
