#include "core/texts/NumberTexts.h"

#include "platform/TextRules.h"

namespace
{

struct ScalePattern {
    qint32 scaleCode;
    const char *pattern;
};

constexpr ScalePattern kDecimalScales[] = {
    { 10, "0.0" },
    { 100, "0.00" },
    { 1000, "0.000" },
    { 10000, "0.0000" },
};

// Significant digits of a single-precision value's general text.
constexpr int kSingleDigits = 7;

} // namespace

QString FFormatByScale(qint32 scaleCode, float value)
{
    const QString general = NumberText(value, kSingleDigits);
    const double number = Val(general);
    if (scaleCode == -1)
        return QString::number(CheckedInt16(number));
    if (scaleCode == 0 || scaleCode == 1)
        return general;
    for (const ScalePattern &row : kDecimalScales)
        if (row.scaleCode == scaleCode)
            return FormatNumber(number, QString::fromLatin1(row.pattern));
    if (scaleCode < -1 || scaleCode > 10000)
        return FormatNumber(number, QStringLiteral("#"));
    return QString();
}

QString FSecsToMinSec(qint32 seconds)
{
    return QString::number(seconds / 60) + u':' + FormatNumber(seconds % 60, QStringLiteral("00"));
}
