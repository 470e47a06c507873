#pragma once
// Small helpers behind the configuration database object: bound statements that raise OpException on
// failure, the text form of a field for the list strings, strict conversions of stored values, and
// schema look-ups for names that must vary.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/OpError.h"

namespace DbAccess
{

// The source named in errors raised by the database layer.
inline constexpr const char *kSource = "QSQLITE";

// A failure a Qt SQL call on db reported, numbered and told as DbFailureOf does.
OpError ErrorOf(const QSqlDatabase &db, const class QSqlError &error);

// Prepares sql on db, binds values in order and runs it; raises OpException on any failure. The query
// is forward-only: rows are read once, in order.
QSqlQuery Run(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// Runs a query and joins its rows: fields by fieldSep, every row followed by rowEnd. An empty text
// when no row comes back. A row end inside a field becomes a blank, so no stored text can add or cut
// a row; with cleanFieldSep the field separator does too.
QString JoinRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values, QChar fieldSep,
    QChar rowEnd = u'\r', bool cleanFieldSep = false);

// The text form of a stored value: Null is empty, numbers in decimal.
QString FieldText(const QVariant &v);

// Strict reads of a stored value, as the old runtime converts a field into a typed variable: Null, text
// that is not a number and values that are not finite ("NaN", "inf") fail (raise OpException with the
// column's name: 94 Null, 13 type mismatch, 6 overflow).
bool ToBool(const QVariant &v, const QString &column);
qint32 ToLong(const QVariant &v, const QString &column);
qint16 ToInt16(const QVariant &v, const QString &column);
// A text cell: Null reads as an empty text.
QString ToText(const QVariant &v, const QString &column);

// A text to be stored: an unset (null) text is bound as an empty text, never as Null, so NOT NULL
// columns accept it and readers never meet a Null they did not write.
QString NotNullText(const QString &text);

// A column of the record by name; raises when the record lacks it.
QVariant Field(const QSqlRecord &rec, const QString &column);

// The columns of a table as the database defines them: names and declared types.
struct Column {
    QString name;
    QString type;
};
QList<Column> TableColumns(const QSqlDatabase &db, const QString &table);

// The defined size of a text column ("VARCHAR(50)" gives 50); 0 when the column has none.
int ColumnSize(const QSqlDatabase &db, const QString &table, const QString &column);

// A name quoted for SQL. Only names checked against the schema are ever quoted into a statement.
QString QuoteName(const QString &name);

// Begins, commits and rolls back a transaction on db; Begin raises on failure. A guard rolls back on
// destruction unless committed.
class Transaction
{
public:
    explicit Transaction(const QSqlDatabase &db);
    ~Transaction();
    void Commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

} // namespace DbAccess
