// The number patterns of the old runtime's Format function, as far as this program uses them.
#include "platform/TextRules.h"

#include <QStringList>

#include <cmath>

namespace {

struct Pattern {
    QString prefix;      // literal text before the first placeholder
    QString suffix;      // literal text after the last placeholder
    int intZeros = 0;    // "0" placeholders before the point: minimum integer digits
    bool grouping = false;
    int scaleCommas = 0; // commas right before the point divide by 1000 each
    int fracZeros = 0;   // "0" after the point: always shown
    int fracHashes = 0;  // "#" after the point: shown when not zero
    bool point = false;
    bool percent = false;
    bool hasDigits = false;
};

// Splits a pattern into sections at ";" outside quotes.
QStringList sections(const QString &pattern)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"')
            quoted = !quoted;
        if (c == u'\\' && i + 1 < pattern.size()) {
            cur.append(c).append(pattern[++i]);
            continue;
        }
        if (c == u';' && !quoted) {
            out.append(cur);
            cur.clear();
            continue;
        }
        cur.append(c);
    }
    out.append(cur);
    return out;
}

Pattern parse(const QString &section)
{
    Pattern p;
    bool inFraction = false, seenDigit = false;
    int pendingCommas = 0;
    QString *lit = &p.prefix;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            int j = section.indexOf(u'"', i + 1);
            if (j < 0)
                j = section.size();
            lit->append(section.mid(i + 1, j - i - 1));
            i = j;
        } else if (c == u'\\' && i + 1 < section.size()) {
            lit->append(section[++i]);
        } else if (c == u'0' || c == u'#') {
            if (pendingCommas && !inFraction)
                p.grouping = true;
            pendingCommas = 0;
            seenDigit = true;
            p.hasDigits = true;
            lit = &p.suffix;
            if (inFraction) {
                if (c == u'0')
                    p.fracZeros = p.fracZeros + p.fracHashes + 1, p.fracHashes = 0;
                else
                    ++p.fracHashes;
            } else if (c == u'0') {
                ++p.intZeros;
            } else if (p.intZeros > 0) {
                ++p.intZeros; // a "#" after a "0" still holds a digit place
            }
        } else if (c == u'.' && !inFraction) {
            if (pendingCommas)
                p.scaleCommas = pendingCommas;
            pendingCommas = 0;
            inFraction = true;
            p.point = true;
            lit = &p.suffix;
        } else if (c == u',' && seenDigit && !inFraction) {
            ++pendingCommas;
        } else if (c == u'%') {
            p.percent = true;
            lit->append(c);
        } else {
            lit->append(c);
        }
    }
    if (pendingCommas && !inFraction)
        p.scaleCommas = pendingCommas;
    return p;
}

QString group(const QString &digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.append(u',');
        out.append(digits[i]);
    }
    return out;
}

// Rounds half away from zero at the given number of decimals, returning the decimal digits.
QString roundedDigits(double magnitude, int decimals)
{
    // Go through a 15-significant-digit text first so that 0.125 stored as 0.12499999... still rounds
    // up, as the runtime's decimal conversion does.
    const QString exact = QString::number(magnitude, 'g', 15);
    const double clean = exact.toDouble();
    const double scale = std::pow(10.0, decimals);
    const double r = std::floor(clean * scale + 0.5 + 1e-9);
    return QString::number(r / scale, 'f', decimals);
}

QString apply(double value, const Pattern &p, bool showSign)
{
    double v = std::fabs(value);
    if (p.percent)
        v *= 100;
    for (int i = 0; i < p.scaleCommas; ++i)
        v /= 1000;
    if (!p.hasDigits)
        return (showSign && value < 0 ? QStringLiteral("-") : QString()) + p.prefix + p.suffix;
    const int decimals = p.fracZeros + p.fracHashes;
    QString text = roundedDigits(v, decimals);
    QString intPart = text.section(u'.', 0, 0);
    QString frac = decimals ? text.section(u'.', 1, 1) : QString();
    while (frac.size() > p.fracZeros && frac.endsWith(u'0'))
        frac.chop(1);
    if (intPart == u"0" && p.intZeros == 0)
        intPart.clear();
    while (intPart.size() < p.intZeros)
        intPart.prepend(u'0');
    if (p.grouping)
        intPart = group(intPart);
    QString out = intPart;
    if (p.point)
        out += u'.' + frac;
    const bool isZero = (intPart.isEmpty() || intPart.count(u'0') + intPart.count(u',') == intPart.size())
                        && frac.count(u'0') == frac.size();
    QString sign = showSign && value < 0 && !isZero ? QStringLiteral("-") : QString();
    return sign + p.prefix + out + p.suffix;
}

QString named(const QString &pattern)
{
    const QString k = pattern.trimmed().toLower();
    if (k == u"fixed")
        return QStringLiteral("0.00");
    if (k == u"standard")
        return QStringLiteral("#,##0.00");
    if (k == u"percent")
        return QStringLiteral("0.00%");
    return pattern;
}

} // namespace

QString FormatNumber(double value, const QString &pattern)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const QString k = pattern.trimmed().toLower();
    if (pattern.isEmpty() || k == u"general number")
        return QString::number(value, 'g', 15);
    if (k == u"scientific") {
        QString s = QString::number(value, 'E', 2);
        // The runtime writes a two-digit signed exponent: 1.23E+04.
        return s;
    }
    const QStringList secs = sections(named(pattern));
    if (value == 0 && secs.size() >= 3 && !secs[2].isEmpty())
        return apply(value, parse(secs[2]), false);
    if (value < 0 && secs.size() >= 2 && !secs[1].isEmpty())
        return apply(value, parse(secs[1]), false);
    return apply(value, parse(secs[0]), true);
}
