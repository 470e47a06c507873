// Number to text and text to number conversions of the old runtime that can fail, and its Trim.
#include "platform/TextRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

QString NumberText(double value, int significantDigits)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0)
        return QStringLiteral("0");
    const int digits = std::clamp(significantDigits, 1, 17);
    // Round to the significant digits first: the exponent of the rounded value decides the form
    // (9999999.6 as a single is 1E+07).
    const QString sci = QString::number(std::fabs(value), 'e', digits - 1);
    const int ePos = sci.indexOf(u'e');
    const int exponent = sci.mid(ePos + 1).toInt();
    QString mantissa = sci.left(ePos).remove(u'.');
    while (mantissa.size() > 1 && mantissa.endsWith(u'0'))
        mantissa.chop(1);
    QString out;
    if (exponent < -4 || exponent >= digits) {
        out = mantissa.left(1);
        if (mantissa.size() > 1)
            out += u'.' + mantissa.mid(1);
        out += (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+"))
            + QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    } else if (exponent < 0) {
        out = QStringLiteral("0.") + QString(-exponent - 1, u'0') + mantissa;
    } else if (mantissa.size() <= exponent + 1) {
        out = mantissa + QString(exponent + 1 - mantissa.size(), u'0');
    } else {
        out = mantissa.left(exponent + 1) + u'.' + mantissa.mid(exponent + 1);
    }
    return value < 0 ? u'-' + out : out;
}

bool TextToNumber(const QString &text, double *value)
{
    const QString s = text.trimmed();
    int i = 0;
    const auto digitsFrom = [&s](int from, auto isDigit) {
        int j = from;
        while (j < s.size() && isDigit(s[j]))
            ++j;
        return j - from;
    };
    const auto decimal = [](QChar c) { return c >= u'0' && c <= u'9'; };
    bool ok = false;
    if (s.size() > 2 && s[0] == u'&') {
        const QChar kind = s[1].toUpper();
        const auto hex = [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c.toUpper() >= u'A' && c.toUpper() <= u'F');
        };
        const auto oct = [](QChar c) { return c >= u'0' && c <= u'7'; };
        if (kind == u'H')
            ok = digitsFrom(2, hex) == s.size() - 2;
        else if (kind == u'O')
            ok = digitsFrom(2, oct) == s.size() - 2;
    } else {
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        int n = digitsFrom(i, decimal);
        i += n;
        if (i < s.size() && s[i] == u'.') {
            const int f = digitsFrom(i + 1, decimal);
            n += f;
            i += 1 + f;
        }
        ok = n > 0;
        if (ok && i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
            ++i;
            if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
                ++i;
            const int e = digitsFrom(i, decimal);
            ok = e > 0;
            i += e;
        }
        ok = ok && i == s.size();
    }
    if (!ok)
        return false;
    // A number that does not fit fails as the old runtime's conversion did (overflow), instead of
    // reading as 0: a literal beyond 32 bits, or a decimal beyond the range of a double.
    double v = 0;
    if (s[0] == u'&') {
        const int radix = s[1].toUpper() == u'H' ? 16 : 8;
        quint64 whole = 0;
        for (qsizetype j = 2; j < s.size(); ++j) {
            const QChar c = s[j].toUpper();
            whole = whole * radix
                + static_cast<quint64>(c <= u'9' ? c.unicode() - u'0' : c.unicode() - u'A' + 10);
            if (whole > 0xFFFFFFFFULL)
                return false;
        }
        v = Val(s);
    } else {
        QString plain = s;
        plain.replace(u'D', u'E').replace(u'd', u'e');
        bool finite = false;
        v = plain.toDouble(&finite);
        if (!finite || !std::isfinite(v)) {
            // Too small to tell from 0 (a negative exponent) reads as 0; too large overflows.
            if (!plain.contains(QStringLiteral("E-"), Qt::CaseInsensitive))
                return false;
            v = 0;
        }
    }
    if (value)
        *value = v;
    return true;
}

namespace
{

template <typename Int> Int checkedWhole(double value)
{
    const double r = std::isfinite(value) ? RoundHalfEven(value, 0) : value;
    if (!std::isfinite(r) || r < std::numeric_limits<Int>::min() || r > std::numeric_limits<Int>::max())
        throw std::overflow_error("Overflow");
    return static_cast<Int>(r);
}

} // namespace

qint16 CheckedInt16(double value)
{
    return checkedWhole<qint16>(value);
}

qint32 CheckedInt32(double value)
{
    return checkedWhole<qint32>(value);
}

QString TrimBlanks(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return text.mid(from, to - from);
}

QString PaddedNumberText(double value, int significantDigits)
{
    QString out = NumberText(value, significantDigits);
    if (out.startsWith(QStringLiteral("0.")))
        out.remove(0, 1);
    else if (out.startsWith(QStringLiteral("-0.")))
        out.remove(1, 1);
    return out.startsWith(u'-') ? out : u' ' + out;
}
