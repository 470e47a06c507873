#pragma once
// One row of a compiled-profile table as a compiler writes it and reads it back. The table's real
// columns and their defaults are read once per compile; a column the step does not write reads back
// as the table's default, as a stored row would. Every value is kept as the text the compiler wrote,
// which is what the template and register lists are built from.
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

class TableShape
{
public:
    // The columns of a table in their stored order, with their default values. Throws when the
    // database has no such table.
    static TableShape Read(const QSqlDatabase &db, const QString &table);

    const QString &table() const { return m_table; }
    const QStringList &columns() const { return m_columns; }
    // The stored spelling of a column (names compare without regard to case); empty when absent.
    QString column(const QString &name) const;
    // The column's default; no value when it has none.
    std::optional<QString> defaultValue(const QString &column) const;

private:
    QString m_table;
    QStringList m_columns;
    QHash<QString, std::optional<QString>> m_defaults; // by lower-case name
};

class CompileRow
{
public:
    explicit CompileRow(const TableShape &shape)
        : m_shape(&shape)
    {
    }
    // Writes a column. Throws for a column the table does not have.
    void set(const QString &column, const QString &text);
    void set(const QString &column, qint64 number) { set(column, QString::number(number)); }
    // The column's value read back: what was written, else the table's default; no value when neither.
    // Throws for a column the table does not have.
    std::optional<QString> value(const QString &column) const;
    // The same, for a column that must have a value (a template's command text). Throws when it has none.
    QString text(const QString &column) const;

    const TableShape &shape() const { return *m_shape; }
    // The written columns in the order first written, and their values: the row as it is stored.
    const QStringList &writtenColumns() const { return m_order; }
    QVariantList writtenValues() const;

private:
    const TableShape *m_shape;
    QStringList m_order;
    QHash<QString, QString> m_values; // by stored column name
};
