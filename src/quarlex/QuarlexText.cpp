/*
 * Stateless helpers: each takes text from the box or the operator and returns a verdict or a
 * normalised string. The address and number checks go by characters and number parsing. The
 * data-line and sensor-field parsers also sort the input into kinds the caller can branch on.
 */
#include "quarlex/QuarlexText.h"

#include <cmath>

#include "platform/TextRules.h"

bool FCheckIPAddr(const QString &strText)
{
    const QStringList parts = strText.split(u'.');
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const QString &p = parts[i];
        double v = 0;
        // Numeric as the old runtime tests it, but only plain digits make sense in an address.
        if (p.isEmpty() || p.size() > 3 || !TextToNumber(p, &v))
            return false;
        const bool outer = i == 0 || i == 3;
        if (v >= 255 || (outer ? v <= 0 : v < 0))
            return false;
    }
    return true;
}

// Allows only spaces, signs, dots and digits, in any order and count, so "", "+" and "1.2.3" all
// pass. The empty text passes too.
bool FNumericText(const QString &strText)
{
    for (QChar c : strText)
        if (c != u' ' && c != u'+' && c != u'-' && c != u'.' && !(c >= u'0' && c <= u'9'))
            return false;
    return true;
}

// Mode 1 converts Fahrenheit to Celsius and mode 2 the reverse, both with one decimal. For
// example, 212 gives 100.0 in mode 1 and 100 gives 212.0 in mode 2. Any other mode gives an empty
// string.
QString FConvertUnit(float sngValue, int intMode)
{
    if (intMode == 1) {
        const float c = (sngValue - 32.0f) * 5.0f / 9.0f;
        return FormatNumber(double(c), QStringLiteral("#0.0"));
    }
    if (intMode == 2)
        return FormatNumber(9.0 / 5.0 * double(sngValue) + 32.0, QStringLiteral("#0.0"));
    return QString();
}

// Empty items are dropped, so ("a","","b") with "," gives "a,b" and never doubles the separator.
// If every item is empty, the result is empty.
QString FJoinList(const QStringList &strItems, const QString &strSep)
{
    QString out;
    for (const QString &item : strItems) {
        if (item.isEmpty())
            continue;
        if (!out.isEmpty())
            out += strSep;
        out += item;
    }
    return out;
}

QString QuarlexQueryWord(int unit)
{
    // Pads the unit to two digits, so unit 3 gives "QUARLEXM03".
    return QStringLiteral("QUARLEXM%1").arg(unit, 2, 10, QLatin1Char('0'));
}

// The first quoted field loses its commas and quotes, is cut to 25 characters and quoted again.
// The result must then split into exactly 20 comma-separated fields. The caller's line is
// rewritten only on Ok.
DataLineCheck FCheckDataLine(QString &strLine)
{
    if (!strLine.startsWith(u'"'))
        return DataLineCheck::NotData;
    const qsizetype close = strLine.indexOf(u'"', 1);
    if (close < 0)
        return DataLineCheck::NotData;
    QString head = strLine.left(close + 1);
    const QString tail = strLine.mid(close + 1);
    head.remove(u',').remove(u'"');
    head.truncate(25);
    const QString normal = u'"' + head + u'"' + tail;
    if (normal.split(u',').size() != 20)
        return DataLineCheck::BadFields;
    strLine = normal;
    return DataLineCheck::Ok;
}

QuarlexSensorField FParseSensorField(const QString &field)
{
    QuarlexSensorField f;
    // Spaces are removed before splitting on "=". Anything other than exactly one "=" returns the
    // default field. The name keeps at most 8 characters. An "OFF" name is checked first, then
    // COMER and OPEN in any case, then the number test.
    const QStringList parts = QString(field).remove(u' ').split(u'=');
    if (parts.size() != 2)
        return f;
    f.name = parts[0].left(8);
    f.value = parts[1];
    const QString upper = f.value.toUpper();
    if (f.name.startsWith(QLatin1String("OFF"))) {
        f.kind = QuarlexSensorField::Off;
    } else if (upper == u"COMER") {
        f.kind = QuarlexSensorField::Comer;
    } else if (upper == u"OPEN") {
        f.kind = QuarlexSensorField::Open;
    } else if (!FNumericText(f.value) || !TextToNumber(f.value, &f.number) || !std::isfinite(f.number)) {
        // A text of number characters that is still no number ("", "+", "1.2.3") is a value error
        // too: one bad field must not put a non-number into the chamber's log row.
        f.kind = QuarlexSensorField::ValueError;
    } else {
        f.kind = QuarlexSensorField::Number;
    }
    return f;
}
