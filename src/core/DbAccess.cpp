/*
 * Wraps Qt SQL calls on an SQLite connection so that every failure surfaces as an OpException. Run
 * prepares, binds and executes a statement, and JoinRows, TableColumns and ColumnSize build on it.
 * Stored values are read strictly through ToNumber, which the typed readers round and range-check,
 * while FieldText and ToText give a value's text form. Transaction takes the write lock when it is
 * built and rolls back in its destructor unless Commit ran first.
 */
#include "core/DbAccess.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>

#include <cmath>
#include <limits>

#include "core/DbFailure.h"
#include "platform/TextRules.h"

namespace DbAccess
{

OpError ErrorOf(const QSqlDatabase &db, const QSqlError &error)
{
    const DbFailure failure = DbFailureOf(db, error);
    // Errors raised by the driver itself (a statement that does not prepare, a parameter mismatch)
    // carry no engine code; they still must read as an error.
    return OpError { failure.number != 0 ? failure.number : 1, QString::fromLatin1(kSource), failure.text };
}

QSqlQuery Run(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    // A closed connection is refused with 3704 before any query object is built on it.
    if (!db.isOpen())
        throw OpException(3704, QString::fromLatin1(kSource),
            QStringLiteral("Operation is not allowed when the connection is closed."));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Both a failed prepare and a failed exec turn the driver's lastError into an OpError through
    // ErrorOf.
    if (!q.prepare(sql))
        throw OpException(ErrorOf(db, q.lastError()));
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw OpException(ErrorOf(db, q.lastError()));
    return q;
}

QString JoinRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values, QChar fieldSep,
    QChar rowEnd, bool cleanFieldSep)
{
    QSqlQuery q = Run(db, sql, values);
    QString out;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        // Two rows (1, "a") and (2, "b") with fieldSep ';' join as "1;a\r2;b\r".
        for (int i = 0; i < rec.count(); ++i) {
            if (i > 0)
                out += fieldSep;
            QString field = FieldText(rec.value(i));
            // The readers split at the row end: a stored text holding one would add or cut rows.
            field.replace(rowEnd, u' ');
            if (cleanFieldSep)
                field.replace(fieldSep, u' ');
            out += field;
        }
        out += rowEnd;
    }
    // A failure while stepping through rows ends the next() loop and leaves a valid lastError;
    // without this check a partial text would be returned as if complete.
    if (q.lastError().isValid())
        throw OpException(ErrorOf(db, q.lastError()));
    return out;
}

QString FieldText(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // The 1e15 limit keeps the cast within qint64. For example, 3.0 gives "3", 2.5 gives
        // "2.5", and 1e15 falls through to "1e+15".
        if (std::floor(d) == d && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

namespace
{

    [[noreturn]] void TypeMismatch(const QString &column)
    {
        throw OpException(
            13, QString::fromLatin1(kSource), QStringLiteral("Type mismatch (column %1)").arg(column));
    }

    [[noreturn]] void Overflow(const QString &column)
    {
        throw OpException(
            6, QString::fromLatin1(kSource), QStringLiteral("Overflow (column %1)").arg(column));
    }

    [[noreturn]] void NullValue(const QString &column)
    {
        throw OpException(
            94, QString::fromLatin1(kSource), QStringLiteral("Invalid use of Null (column %1)").arg(column));
    }

    double ToNumber(const QVariant &v, const QString &column)
    {
        // Null is refused with 94 before its type is looked at.
        if (v.isNull())
            NullValue(column);
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
        // A Bool converts to 1 or 0.
        case QMetaType::Bool:
        case QMetaType::UInt:
        case QMetaType::ULongLong: {
            // A cell another tool filled with an infinite value is no number either: converting it
            // to a whole number would be undefined.
            const double d = v.toDouble();
            if (!std::isfinite(d))
                TypeMismatch(column);
            return d;
        }
        default:
            break;
        }
        bool ok = false;
        // Text is trimmed first, so " 12 " reads as 12, while "abc" fails with 13. "inf" parses
        // but is caught by the finiteness test.
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(d))
            TypeMismatch(column);
        return d;
    }

} // namespace

bool ToBool(const QVariant &v, const QString &column)
{
    // Only text cells are compared with True and False, ignoring case; "0" or a number goes
    // through ToNumber and is true when nonzero.
    if (!v.isNull() && v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return ToNumber(v, column) != 0;
}

qint32 ToLong(const QVariant &v, const QString &column)
{
    const double d = RoundHalfEven(ToNumber(v, column));
    // The range check applies to the rounded value, and both qint32 limits are exact as doubles.
    if (d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max())
        Overflow(column);
    return static_cast<qint32>(d);
}

qint16 ToInt16(const QVariant &v, const QString &column)
{
    const double d = RoundHalfEven(ToNumber(v, column));
    if (d < std::numeric_limits<qint16>::min() || d > std::numeric_limits<qint16>::max())
        Overflow(column);
    return static_cast<qint16>(d);
}

QString ToText(const QVariant &v, const QString &)
{
    // Cells written before unset texts were stored as empty texts (and cells other tools leave
    // empty) hold Null; a text property reads them as empty.
    return v.isNull() ? QString() : FieldText(v);
}

QString NotNullText(const QString &text)
{
    // A null QString would be bound as SQL Null, whereas the empty literal is non-null.
    return text.isNull() ? QStringLiteral("") : text;
}

QVariant Field(const QSqlRecord &rec, const QString &column)
{
    const int i = rec.indexOf(column);
    // indexOf gives -1 for an absent name, which raises 3265 carrying that name.
    if (i < 0)
        throw OpException(3265, QString::fromLatin1(kSource),
            QStringLiteral("Item cannot be found in the collection corresponding to the "
                           "requested name or ordinal. (%1)")
                .arg(column));
    return rec.value(i);
}

QList<Column> TableColumns(const QSqlDatabase &db, const QString &table)
{
    // PRAGMA takes no bound parameter; the table-valued form does.
    QSqlQuery q = Run(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), { table });
    QList<Column> out;
    while (q.next())
        out.append(Column { q.value(0).toString(), q.value(1).toString() });
    if (out.isEmpty())
        throw OpException(3078, QString::fromLatin1(kSource),
            QStringLiteral("The database cannot find the table '%1'.").arg(table));
    return out;
}

int ColumnSize(const QSqlDatabase &db, const QString &table, const QString &column)
{
    // "VARCHAR(50)" captures 50, but "DECIMAL(10,2)" does not match because of the comma, so it
    // gives 0.
    static const QRegularExpression size(QStringLiteral(R"(\(\s*(\d+)\s*\))"));
    for (const Column &c : TableColumns(db, table)) {
        // The first column whose name matches, ignoring case, decides the result.
        if (c.name.compare(column, Qt::CaseInsensitive) != 0)
            continue;
        const QRegularExpressionMatch m = size.match(c.type);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    return 0;
}

QString QuoteName(const QString &name)
{
    QString n = name;
    // Embedded quotes are doubled: a"b becomes "a""b".
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

Transaction::Transaction(const QSqlDatabase &db)
    : m_db(db)
{
    // IMMEDIATE takes the write lock at once: the rows read inside stay ours until the commit.
    Run(m_db, QStringLiteral("BEGIN IMMEDIATE"));
    // m_open is set only after BEGIN succeeds; if Run throws, the constructor throws too and no
    // rollback follows.
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open) {
        QSqlQuery q(m_db);
        // The rollback runs on a plain query whose failure is ignored, so the destructor never
        // throws.
        q.exec(QStringLiteral("ROLLBACK"));
    }
}

void Transaction::Commit()
{
    // If COMMIT throws, m_open stays true and the destructor still rolls back.
    Run(m_db, QStringLiteral("COMMIT"));
    m_open = false;
}

} // namespace DbAccess
