#include "compilers/CompileRow.h"

#include <QSqlQuery>
#include <QVariant>

#include <stdexcept>

namespace
{

[[noreturn]] void NoColumn(const QString &table, const QString &column)
{
    throw std::runtime_error(QStringLiteral("%1 has no column %2").arg(table, column).toStdString());
}

// A column default as SQLite keeps it (its SQL text): a quoted text, a number, or NULL.
std::optional<QString> DefaultText(const QVariant &sql)
{
    if (sql.isNull())
        return std::nullopt;
    QString d = sql.toString().trimmed();
    if (d.isEmpty() || d.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    if (d.size() >= 2 && d.startsWith(u'\'') && d.endsWith(u'\''))
        return d.mid(1, d.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return d;
}

} // namespace

TableShape TableShape::Read(const QSqlDatabase &db, const QString &table)
{
    TableShape s;
    s.m_table = table;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT name, dflt_value FROM pragma_table_info(?)"));
    q.addBindValue(table);
    if (q.exec())
        while (q.next()) {
            const QString name = q.value(0).toString();
            s.m_columns.append(name);
            s.m_defaults.insert(name.toLower(), DefaultText(q.value(1)));
        }
    if (s.m_columns.isEmpty())
        throw std::runtime_error(QStringLiteral("no table %1").arg(table).toStdString());
    return s;
}

QString TableShape::column(const QString &name) const
{
    for (const QString &c : m_columns)
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return QString();
}

std::optional<QString> TableShape::defaultValue(const QString &column) const
{
    return m_defaults.value(column.toLower());
}

void CompileRow::set(const QString &column, const QString &text)
{
    const QString real = m_shape->column(column);
    if (real.isEmpty())
        NoColumn(m_shape->table(), column);
    if (!m_values.contains(real))
        m_order.append(real);
    m_values.insert(real, text);
}

std::optional<QString> CompileRow::value(const QString &column) const
{
    const QString real = m_shape->column(column);
    if (real.isEmpty())
        NoColumn(m_shape->table(), column);
    const auto found = m_values.constFind(real);
    if (found != m_values.constEnd())
        return *found;
    return m_shape->defaultValue(real);
}

QString CompileRow::text(const QString &column) const
{
    const std::optional<QString> v = value(column);
    if (!v)
        throw std::runtime_error(
            QStringLiteral("%1: column %2 has no value").arg(m_shape->table(), column).toStdString());
    return *v;
}

QVariantList CompileRow::writtenValues() const
{
    QVariantList out;
    for (const QString &c : m_order)
        out.append(m_values.value(c));
    return out;
}
