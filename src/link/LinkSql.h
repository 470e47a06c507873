#pragma once
// Small helpers for the link's database reads: values converted the way the stored texts are meant
// (a failed conversion is an error, never a silent 0), and names checked against the real schema.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// A stored value as a whole number: numeric text or number, rounded half to even; false for null,
// empty or non-numeric values and for values outside [lo, hi].
bool ToWhole(const QVariant &v, qint64 lo, qint64 hi, qint64 *out);
// A stored value as a number; false for null, empty or non-numeric values.
bool ToNumber(const QVariant &v, double *out);
// A stored yes/no value: a number (0 is False) or the words True/False; false when neither.
bool ToFlag(const QVariant &v, bool *out);

// The real column names of a table or view, in their stored spelling.
QStringList RealColumns(const QSqlDatabase &db, const QString &tableOrView);
// The real spelling of a column of a table or view (names compare without regard to case), quoted
// for SQL; empty when the view has no such column.
QString QuotedColumn(const QSqlDatabase &db, const QString &tableOrView, const QString &name);
// A comma list of column names ("[A], [B;9016], C") checked name by name against a view: the list
// with every name quoted, or empty when any name is not one of the view's columns.
QString QuotedColumnList(const QSqlDatabase &db, const QString &tableOrView, const QString &list);
