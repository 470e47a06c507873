#pragma once
// One row of a code table: a whole-number code and the text shown for it. Every code table of the
// program is an array of these searched by CodeTextOf(), so adding a code is adding a row.

#include <QString>

#include <span>

struct CodeTextRow {
    qint32 code;
    const char *text;
};

// The row's text for code, or nullptr when the table has no row for it (the caller then builds its
// table's fallback).
inline const char *CodeTextOf(std::span<const CodeTextRow> table, qint64 code)
{
    for (const CodeTextRow &row : table)
        if (row.code == code)
            return row.text;
    return nullptr;
}

// The row's text, or the given fallback when there is no row.
inline QString CodeTextOr(std::span<const CodeTextRow> table, qint64 code, const QString &fallback)
{
    const char *text = CodeTextOf(table, code);
    return text ? QString::fromUtf8(text) : fallback;
}

// A reply field read as its leading number; the row whose code equals that number exactly (a
// fraction matches nothing), else fallbackPrefix followed by the field as it was passed.
QString TextFieldCodeText(
    std::span<const CodeTextRow> table, const QString &field, const QString &fallbackPrefix);

// The field's leading number when it is a whole number within the 32-bit range.
bool WholeCodeOf(const QString &field, qint32 *code);

// The texts of the set bits of value, bit 0 first, joined by ", "; rows hold the bit weights.
QString JoinedBitTexts(std::span<const CodeTextRow> bitRows, qint64 value);
