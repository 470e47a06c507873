#include "platform/TextRules.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cfenv>
#include <cmath>
#include <limits>

namespace
{

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

QString withoutBlanks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isBlank(c))
            out.append(c);
    return out;
}

double radixValue(const QString &digits, int radix)
{
    qint64 v = 0;
    for (QChar c : digits) {
        int d = -1;
        if (c.isDigit())
            d = c.digitValue();
        else if (radix == 16 && c.toUpper() >= u'A' && c.toUpper() <= u'F')
            d = c.toUpper().unicode() - u'A' + 10;
        if (d < 0 || d >= radix)
            break;
        v = v * radix + d;
        if (v > 0xFFFFFFFFLL)
            break;
    }
    // The old runtime reads &H literals of up to four digits as 16-bit and longer ones as 32-bit,
    // both two's complement: &HFFFF is -1.
    if (digits.size() <= 4 && v <= 0xFFFF)
        return ToSigned16(v);
    if (v <= 0xFFFFFFFFLL)
        return static_cast<qint32>(static_cast<quint32>(v));
    return 0;
}

bool exactDecimal(const char16_t *s, const char16_t *e, double *out);

// The text without blanks at its ends, read exactly when it is a short plain decimal.
bool plainValue(QStringView text, double *out)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return to > from && exactDecimal(text.utf16() + from, text.utf16() + to, out);
}

double valGeneral(const QString &text);

} // namespace

double Val(const QString &text)
{
    double v = 0;
    return plainValue(text, &v) ? v : valGeneral(text);
}

namespace
{

double valGeneral(const QString &text)
{
    const QString s = withoutBlanks(text);
    if (s.size() >= 2 && s[0] == u'&') {
        const QChar k = s[1].toUpper();
        if (k == u'H')
            return radixValue(s.mid(2), 16);
        if (k == u'O')
            return radixValue(s.mid(2), 8);
        return 0;
    }
    QString num;
    int i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        num.append(s[i++]);
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (s[i].isDigit() && s[i].unicode() < 128) {
            num.append(s[i]);
            digits = true;
        } else if (s[i] == u'.' && !point) {
            num.append(s[i]);
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
        int j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exp.append(s[j++]);
        bool expDigits = false;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128) {
            exp.append(s[j++]);
            expDigits = true;
        }
        if (expDigits)
            num.append(exp);
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

} // namespace

namespace
{

// A plain decimal whose digits make an integer of at most 2^53 and whose power of ten is within 22
// converts exactly: both are doubles without rounding, so one multiplication or division rounds once,
// as a full conversion does. False when the text is not that shape (the caller then takes the general
// path).
bool exactDecimal(const char16_t *s, const char16_t *e, double *out)
{
    static constexpr double kPow10[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
        1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
    const auto digit = [](char16_t c) { return unsigned(c - u'0') <= 9; };
    bool negative = false;
    if (s < e && (*s == u'+' || *s == u'-'))
        negative = *s++ == u'-';
    // Up to 19 digits fit the integer; longer texts are rare.
    quint64 digits = 0;
    const char16_t *first = s;
    for (; s < e && digit(*s); ++s)
        digits = digits * 10 + (*s - u'0');
    qsizetype count = s - first;
    int exponent = 0;
    if (s < e && *s == u'.') {
        const char16_t *fraction = ++s;
        for (; s < e && digit(*s); ++s)
            digits = digits * 10 + (*s - u'0');
        exponent = -int(s - fraction);
        count += s - fraction;
    }
    if (count == 0 || count > 19 || digits > (quint64(1) << 53))
        return false;
    if (s < e) {
        if (*s != u'E' && *s != u'e')
            return false;
        ++s;
        bool minus = false;
        if (s < e && (*s == u'+' || *s == u'-'))
            minus = *s++ == u'-';
        if (s == e || e - s > 3)
            return false;
        int power = 0;
        for (; s < e; ++s) {
            if (!digit(*s))
                return false;
            power = power * 10 + (*s - u'0');
        }
        exponent += minus ? -power : power;
    }
    double v = 0;
    if (digits != 0) {
        if (exponent < -22 || exponent > 22)
            return false;
        v = exponent < 0 ? double(digits) / kPow10[-exponent] : double(digits) * kPow10[exponent];
    }
    *out = negative ? -v : v;
    return true;
}

} // namespace

double ValView(QStringView text)
{
    // Longer numbers are rare enough to take the general path.
    constexpr qsizetype kMaxPlain = 40;
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    const qsizetype n = to - from;
    // The usual reading: a short plain number, converted without leaving the text.
    double exact = 0;
    if (n > 0 && exactDecimal(text.utf16() + from, text.utf16() + to, &exact))
        return exact;
    if (n > 0 && n <= kMaxPlain) {
        char buf[kMaxPlain];
        qsizetype i = 0, digits = 0;
        bool plain = true;
        bool point = false;
        // The shape Val reads to its end: [sign] digits [point digits] [E [sign] digits].
        qsizetype k = from;
        if (text[k] == u'+' || text[k] == u'-') {
            if (text[k] == u'-')
                buf[i++] = '-';
            ++k;
        }
        for (; k < to; ++k) {
            const char16_t c = text[k].unicode();
            if (c >= u'0' && c <= u'9') {
                buf[i++] = char(c);
                ++digits;
            } else if (c == u'.' && !point) {
                buf[i++] = '.';
                point = true;
            } else {
                break;
            }
        }
        if (k < to && (text[k] == u'E' || text[k] == u'e') && digits > 0) {
            buf[i++] = 'e';
            ++k;
            if (k < to && (text[k] == u'+' || text[k] == u'-'))
                buf[i++] = char(text[k++].unicode());
            qsizetype expDigits = 0;
            for (; k < to && text[k] >= u'0' && text[k] <= u'9'; ++k, ++expDigits)
                buf[i++] = char(text[k].unicode());
            plain = expDigits > 0;
        }
        plain = plain && digits > 0 && k == to;
        if (plain) {
            double v = 0;
            const auto r = std::from_chars(buf, buf + i, v, std::chars_format::general);
            if (r.ec == std::errc() && r.ptr == buf + i && std::isfinite(v))
                return v;
        }
    }
    return valGeneral(text.toString());
}

qint32 ValLong(const QString &text)
{
    const qint64 v = RoundHalfEvenToInt(Val(text));
    if (v > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (v < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(v);
}

double RoundHalfEven(double value, int digits)
{
    if (!std::isfinite(value))
        return value;
    const double scale = std::pow(10.0, digits);
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // Scaling can leave 2.675 as 267.49999...; a relative nudge of a few ulps puts exact decimal
    // halves back on the half so that ties are recognised as the runtime recognised them.
    double scaled = value * scale;
    // The window stays a few ulps wide and is dropped where it would reach a whole number (beyond
    // about 1e14 every representable half is exact anyway).
    const double window = 8 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(scaled));
    if (window < 0.25 && std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) < window)
        scaled = std::trunc(scaled) + (scaled < 0 ? -0.5 : 0.5);
    const double r = std::nearbyint(scaled);
    std::fesetround(old);
    return r / scale;
}

qint64 RoundHalfEvenToInt(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double r = RoundHalfEven(value, 0);
    if (r >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (r <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(r);
}

qint16 ToSigned16(qint64 word)
{
    return static_cast<qint16>(static_cast<quint16>(word & 0xFFFF));
}

quint16 ToUnsigned16(qint64 value)
{
    return static_cast<quint16>(value & 0xFFFF);
}

QString Hex32(qint64 value)
{
    return QString::number(static_cast<quint32>(value & 0xFFFFFFFFLL), 16).toUpper();
}

QString FormatStamp(const QDateTime &when)
{
    return QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

QString NowStamp()
{
    return FormatStamp(QDateTime::currentDateTime());
}

QString FieldAt(const QString &text, QChar sep, int index)
{
    const QStringList parts = text.split(sep);
    return index >= 0 && index < parts.size() ? parts.at(index) : QString();
}
