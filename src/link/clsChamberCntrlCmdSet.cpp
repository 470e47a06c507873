// The command set of the chamber's controller model and the poll list built from it.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "link/LinkModelTables.h"
#include "link/LinkSql.h"
#include "core/Logs.h"
#include "link/clsChamberCntrl.h"

namespace
{

// Reads one row of the command-set view; false when a column is missing or does not convert.
bool ReadRow(const QSqlQuery &q, CommandSetRow *row)
{
    const QSqlRecord r = q.record();
    auto col = [&](const char *name, QVariant *v) {
        const int i = r.indexOf(QLatin1String(name));
        if (i < 0)
            return false;
        *v = q.value(i);
        return true;
    };
    auto text = [&](const char *name, QString *out) {
        QVariant v;
        if (!col(name, &v))
            return false;
        *out = v.toString();
        return true;
    };
    auto whole = [&](const char *name, qint32 *out) {
        QVariant v;
        qint64 n = 0;
        if (!col(name, &v) || !ToWhole(v, INT32_MIN, INT32_MAX, &n))
            return false;
        *out = qint32(n);
        return true;
    };
    auto flag = [&](const char *name, bool *out) {
        QVariant v;
        return col(name, &v) && ToFlag(v, out);
    };
    if (!whole("RetAddr", &row->key) || !text("ASC_CMD", &row->ascCmd) || !text("ASCREAD", &row->ascRead)
        || !text("ASCWRITE", &row->ascWrite) || !whole("MBusAddr", &row->mbusAddr)
        || !text("MBusReaD", &row->mbusRead) || !text("MBusWRite", &row->mbusWrite) || !flag("RD", &row->read)
        || !flag("WR", &row->write) || !flag("ArgOnWR", &row->argOnWrite)
        || !flag("RDafterWR", &row->readAfterWrite) || !text("Description", &row->description))
        return false;
    row->ascCmd = row->ascCmd.trimmed();
    row->ascRead = row->ascRead.trimmed();
    row->ascWrite = row->ascWrite.trimmed();
    return true;
}

} // namespace

bool clsChamberCntrl::FLoadCommandSet(qint32 controllerId)
{
    // The command set is always read with this fixed query. A chamber's stored command-set text is
    // never run: it would be SQL taken from a data row.
    if (!CommandSetStr().isEmpty() && !m_cmdSetTextReported) {
        m_cmdSetTextReported = true;
        PLogError(QStringLiteral("clsChamberCntrl.FLoadCommandSet: the stored command-set text of "
                                 "chamber %1 is not used; the controller's command set is read.")
                      .arg(ChamberID()));
    }
    QSqlQuery q(QSqlDatabase::database(m_dbMain));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("Select * from qryPControllerCmds where [TH] = -1 and "
                             "[ControllerID] = ? order by [CmdID];"));
    q.addBindValue(controllerId);
    if (!q.exec() || !q.next())
        return false;

    m_cmdTable.clear();
    m_pollList.clear();
    do {
        CommandSetRow row;
        if (!ReadRow(q, &row))
            return false;
        m_cmdTable.append(row);
        if (row.read) {
            PollListEntry e;
            switch (PollTextKind(controllerId, m_commPortType)) {
            case CmdTextKind::Modbus:
                e = { row.key, row.mbusRead };
                break;
            case CmdTextKind::Ascii:
                e = { row.key, row.ascRead };
                break;
            case CmdTextKind::None:
                break;
            }
            m_pollList.append(e);
        }
    } while (q.next());
    return true;
}

int clsChamberCntrl::FindCmdRow(int key) const
{
    for (int i = 0; i < m_cmdTable.size(); ++i)
        if (m_cmdTable[i].key == key)
            return i;
    return -1;
}

QString clsChamberCntrl::GetCmdDesc(int CmdIndex) const
{
    const int i = FindCmdRow(CmdIndex);
    return i < 0 ? QStringLiteral("No Description Found") : m_cmdTable[i].description;
}
