// The chamber lists as the windows read them: the Chambers menu and the chamber wizard
// (ChamberListString), the auto-load selection (AutoLoadSetupListString) and auto-load at start
// (AutoLoadListString). All read qryPChamberList and keep its row order. A field separator inside a
// stored name or description becomes a blank, so no row of these lists can shift.
#include "core/clsDBMain.h"

#include <QSqlQuery>

#include "core/DbAccess.h"

using namespace DbAccess;

namespace
{
const QString kAutoLoadQuery
    = QStringLiteral("SELECT \"ID\", \"Name\" FROM qryPChamberList WHERE AutoLoad = -1");
} // namespace

QString clsDBMain::FGetChamberList(OpError *error)
{
    try {
        const QString list = JoinRows(Db(),
            QStringLiteral(
                "SELECT \"ID\", \"Name\", \"Description\", \"Controller\", \"Status\", \"AutoLoad\" "
                "FROM qryPChamberList"),
            {}, u'|', u'\r', true);
        return list.isEmpty() ? QStringLiteral("*****NONE") : list;
    } catch (const OpException &e) {
        PassError(error, e.Error());
        return QString();
    }
}

QString clsDBMain::FGetAutoLoadList(OpError *error)
{
    try {
        return JoinRows(Db(),
            QStringLiteral("SELECT \"ID\", \"Name\", \"Description\", \"AutoLoad\" FROM qryPChamberList"), {},
            u'|', u'\r', true);
    } catch (const OpException &e) {
        PassError(error, e.Error());
        return QString();
    }
}

QString clsDBMain::FGetAutoLoadChamberList(OpError *error)
{
    try {
        // Auto-load reads the name as the second field: a "," in a name is cleaned like a row end.
        return JoinRows(Db(), kAutoLoadQuery, {}, u',', u'\r', true);
    } catch (const OpException &e) {
        PassError(error, e.Error());
        return QString();
    }
}

qint32 clsDBMain::FGetAutoLoadChamberCnt()
{
    try {
        QSqlQuery q = Run(Db(), kAutoLoadQuery);
        qint32 count = 0;
        while (q.next())
            ++count;
        return count;
    } catch (const OpException &) {
        return -1;
    }
}
