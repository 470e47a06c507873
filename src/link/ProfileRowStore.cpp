#include "link/ProfileRowStore.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

#include "core/DbFailure.h"
#include "core/Logs.h"
#include "link/LinkSql.h"

namespace
{

// The table's name as the database spells it, quoted; empty when it has no such table.
QString QuotedTable(const QSqlDatabase &db, const QString &table)
{
    for (const QString &t : db.tables())
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return u'"' + QString(t).replace(u'"', QStringLiteral("\"\"")) + u'"';
    return QString();
}

} // namespace

bool ProfileRowStore::FClearProfileRows(qint32 chamberId, const QString &table)
{
    if (table.isEmpty() || chamberId == 0)
        return false;
    const QSqlDatabase db = Database();
    const QString quoted = QuotedTable(db, table);
    if (quoted.isEmpty())
        return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("Delete from %1 where [ChamberID] = ?;").arg(quoted));
    q.addBindValue(chamberId);
    if (q.exec())
        return true;
    PLogError(QStringLiteral("ProfileRowStore.FClearProfileRows: ") + DbFailureOf(db, q.lastError()).text);
    return false;
}

bool ProfileRowStore::AppendRow(const QString &table, const QStringList &columns, const QVariantList &values)
{
    const QSqlDatabase db = Database();
    const QString quoted = QuotedTable(db, table);
    if (quoted.isEmpty() || columns.isEmpty() || columns.size() != values.size())
        return false;
    const QStringList real = RealColumns(db, table);
    QStringList names;
    for (const QString &c : columns) {
        const auto found = std::find_if(real.begin(), real.end(),
            [&](const QString &r) { return r.compare(c, Qt::CaseInsensitive) == 0; });
        if (found == real.end())
            return false;
        names << u'"' + QString(*found).replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("Insert into %1 (%2) values (%3);")
                  .arg(quoted, names.join(QStringLiteral(", ")),
                      QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (q.exec())
        return true;
    PLogError(QStringLiteral("ProfileRowStore.AppendRow: ") + DbFailureOf(db, q.lastError()).text);
    return false;
}
