#include "link/LinkSql.h"

#include <QSqlQuery>

#include <cmath>

#include "platform/TextRules.h"

bool ToNumber(const QVariant &v, double *out)
{
    if (v.isNull())
        return false;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    // "NaN" and "inf" are no numbers here: converting them to a whole number would be undefined.
    if (!ok || !std::isfinite(d))
        return false;
    *out = d;
    return true;
}

bool ToWhole(const QVariant &v, qint64 lo, qint64 hi, qint64 *out)
{
    double d = 0;
    if (!ToNumber(v, &d))
        return false;
    const double r = RoundHalfEven(d);
    if (r < double(lo) || r > double(hi))
        return false;
    *out = qint64(r);
    return true;
}

bool ToFlag(const QVariant &v, bool *out)
{
    double d = 0;
    if (ToNumber(v, &d)) {
        *out = d != 0;
        return true;
    }
    const QString t = v.toString().trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) {
        *out = true;
        return true;
    }
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) {
        *out = false;
        return true;
    }
    return false;
}

QStringList RealColumns(const QSqlDatabase &db, const QString &tableOrView)
{
    QStringList names;
    QSqlQuery q(db);
    // pragma_table_info takes the table name as a bound value, so the name is never part of the SQL.
    q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    q.addBindValue(tableOrView);
    if (q.exec())
        while (q.next())
            names.append(q.value(0).toString());
    return names;
}

static QString Quote(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString QuotedColumn(const QSqlDatabase &db, const QString &tableOrView, const QString &name)
{
    for (const QString &c : RealColumns(db, tableOrView))
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return Quote(c);
    return QString();
}

QString QuotedColumnList(const QSqlDatabase &db, const QString &tableOrView, const QString &list)
{
    const QStringList real = RealColumns(db, tableOrView);
    QStringList out;
    for (QString name : list.split(u',')) {
        name = name.trimmed();
        if (name.startsWith(u'[') && name.endsWith(u']'))
            name = name.mid(1, name.size() - 2);
        QString found;
        for (const QString &c : real)
            if (c.compare(name, Qt::CaseInsensitive) == 0)
                found = c;
        if (found.isEmpty())
            return QString();
        out.append(Quote(found));
    }
    return out.join(QStringLiteral(", "));
}
