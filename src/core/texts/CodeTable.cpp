#include "core/texts/CodeTable.h"

#include <cmath>

#include "platform/TextRules.h"

bool WholeCodeOf(const QString &field, qint32 *code)
{
    const double v = Val(field);
    if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0)
        return false;
    *code = static_cast<qint32>(v);
    return true;
}

QString TextFieldCodeText(
    std::span<const CodeTextRow> table, const QString &field, const QString &fallbackPrefix)
{
    qint32 code = 0;
    if (WholeCodeOf(field, &code))
        if (const char *text = CodeTextOf(table, code))
            return QString::fromUtf8(text);
    return fallbackPrefix + field;
}

QString JoinedBitTexts(std::span<const CodeTextRow> bitRows, qint64 value)
{
    QString out;
    for (const CodeTextRow &row : bitRows) {
        if ((value & row.code) == 0)
            continue;
        if (!out.isEmpty())
            out += QStringLiteral(", ");
        out += QString::fromUtf8(row.text);
    }
    return out;
}
