// The port lists in the shapes their readers want, and the communication-method list cached at
// construction. Every list: records in query order, fields joined by "|" (a "|" inside a stored text
// becomes a blank), each record followed by CR.
#include "core/clsDBMain.h"

#include <QSqlQuery>

#include "core/ControllerModels.h"
#include "core/DbAccess.h"

using namespace DbAccess;

// Raises on error: construction records it as the failure of its method-list step.
QString clsDBMain::FBuildCommMethodList()
{
    const QString list = JoinRows(Db(),
        QStringLiteral("SELECT \"ID\", \"Method Name\", CommProgramID, TCP_PORT "
                       "FROM qryPCommOptions WHERE PortList = -1 ORDER BY \"ID\" ASC"),
        {}, u'|', u'\r', true);
    return list.isEmpty() ? QStringLiteral("*****NONE") : list;
}

QString clsDBMain::FGetDefinedPortListNew()
{
    try {
        return JoinRows(Db(),
            QStringLiteral("SELECT \"Port ID\", \"Group Name\", \"Method Name\", \"Port\", \"Settings\", "
                           "CommMethodID, CommProgramID FROM qryPDisplayPortList "
                           "ORDER BY \"Port ID\" ASC, CommMethodID ASC"),
            {}, u'|', u'\r', true);
    } catch (const OpException &) {
        return QString();
    }
}

QString clsDBMain::FGetDefinedSystemPorts()
{
    try {
        const QString list = JoinRows(Db(),
            QStringLiteral("SELECT \"Group Name\", \"Method Name\", CommMethodID, \"Port\", \"Settings\", "
                           "\"Port ID\" FROM qryPDisplayPortList ORDER BY \"Port ID\" ASC"),
            {}, u'|', u'\r', true);
        return list.isEmpty() ? QStringLiteral("*****NONE") : list;
    } catch (const OpException &) {
        return QStringLiteral("*****NONE");
    }
}

QString clsDBMain::FGetDefinedCommPortsNew()
{
    try {
        const QString list = JoinRows(Db(),
            QStringLiteral("SELECT \"Port ID\", \"Group Name\", \"Method Name\", \"Port\", \"Settings\", "
                           "CommProgramID FROM qryPDisplayPortList ORDER BY \"Port ID\" ASC"),
            {}, u'|', u'\r', true);
        return list.isEmpty() ? QStringLiteral("*****NONE") : list;
    } catch (const OpException &) {
        return QStringLiteral("*****NONE");
    }
}

// The GPIB card ports. Without one the list reads "******NONE" (six asterisks) and the
// result is false; on error the list is left as it was.
bool clsDBMain::FGetDefGPIBPorts(QString &varList)
{
    try {
        const QString list = JoinRows(Db(),
            QStringLiteral("SELECT \"Port ID\", \"Group Name\", \"Method Name\", PortSetup, "
                           "CommMethodID FROM qryPDisplayPortList WHERE CommMethodID = ?"),
            { ToId(CommMethod::GpibCard) }, u'|', u'\r', true);
        if (list.isEmpty()) {
            varList = QStringLiteral("******NONE");
            return false;
        }
        varList = list;
        return true;
    } catch (const OpException &) {
        return false;
    }
}

// Hands out the query of the ports of one method and the database it runs on, for a caller that opens
// it on a connection of its own. The method id must be a whole number: only a number is ever put into
// the text.
bool clsDBMain::FGetPortList(const QVariant &methodId, QString &strDbName, QString &strRstQry)
{
    strDbName.clear();
    strRstQry.clear();
    try {
        const qint32 method = ToLong(methodId, QStringLiteral("CommMethodID"));
        const QString sql
            = QStringLiteral("SELECT \"Group Name\", \"Method Name\", \"Port\", \"Settings\", \"Port ID\" "
                             "FROM qryPDisplayPortList WHERE CommMethodID = %1")
                  .arg(method);
        QSqlQuery q = Run(Db(), sql);
        if (!q.next())
            return false;
        strRstQry = sql;
        strDbName = FilePath();
        return true;
    } catch (const OpException &) {
        return false;
    }
}
