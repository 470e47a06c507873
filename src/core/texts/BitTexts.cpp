#include "core/texts/BitTexts.h"

#include <stdexcept>

#include "platform/TextRules.h"

namespace
{

constexpr qint32 kMostSignificantFirst = -1;
constexpr qint32 kLeastSignificantFirst = 0;

// The written width follows the value's range; a value that falls between two ranges (a fraction
// such as 255.5) matches none of them and gets one bit.
int widthByValue(double value, int belowZero, int upTo15)
{
    if (value < 0)
        return belowZero;
    if (value <= 15)
        return upTo15;
    if (value >= 16 && value <= 255)
        return 8;
    if (value >= 256 && value <= 65535)
        return 16;
    if (value > 65535)
        return 24;
    return 1;
}

QString bitText(quint32 bits, int width, qint32 order, bool commas)
{
    if (order != kMostSignificantFirst && order != kLeastSignificantFirst)
        return QString();
    QString out;
    for (int i = 0; i < width; ++i) {
        const int bit = order == kMostSignificantFirst ? width - 1 - i : i;
        if (commas && i > 0)
            out += u',';
        out += (bits >> bit) & 1u ? u'1' : u'0';
    }
    return out;
}

quint32 bitsOf(double value)
{
    return static_cast<quint32>(CheckedInt32(value));
}

} // namespace

qint32 FBinaryStrToLong(const QString &bits)
{
    qint32 sum = 0;
    const qsizetype n = bits.size();
    for (qsizetype pos = 0; pos < n; ++pos) {
        if (bits[n - 1 - pos] != u'1')
            continue;
        if (pos >= 31)
            throw std::overflow_error("Overflow");
        sum += qint32(1) << pos;
    }
    return sum;
}

QString FDecToBinaryStr(double value, bool commas)
{
    return FDecToBinaryStrOrd(value, kMostSignificantFirst, commas);
}

QString FDecToBinaryStrOrd(double value, qint32 order, bool commas)
{
    const quint32 bits = bitsOf(value);
    return bitText(bits, widthByValue(value, 8, 8), order, commas);
}

QString FDecToBinaryStrOrd4(double value, qint32 order, bool commas)
{
    const quint32 bits = bitsOf(value);
    return bitText(bits, widthByValue(value, 1, 4), order, commas);
}

QString FDecToBinaryStr16(double value, qint32 order, bool commas)
{
    return bitText(bitsOf(value), 16, order, commas);
}

QString FDecToBinaryStr32(double value, bool commas)
{
    const quint32 bits = bitsOf(value);
    QString out;
    for (int k = 31; k >= 0; --k) {
        if (commas && k < 31)
            out += u',';
        const double weight = static_cast<double>(quint64(1) << k);
        out += weight <= value && ((bits >> k) & 1u) ? u'1' : u'0';
    }
    return out;
}
