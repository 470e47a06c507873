#include "link/drivers/serial/ModbusRequest.h"

#include "platform/TextRules.h"

namespace
{

struct FieldRange {
    double low, high;
};

// Ranges by field index. The function code is tested for equality instead (index 1).
const FieldRange kRanges[] = { { 1, 247 }, { 3, 6 }, { 0, 32767 }, { 1, 32 }, { -32768, 32767 } };

} // namespace

qint16 VBoundCheck(const QStringList &fields)
{
    const qsizetype n = qMin<qsizetype>(fields.size(), std::size(kRanges));
    for (qsizetype i = 0; i < n; ++i) {
        const double v = Val(fields.at(i));
        const bool ok = i == 1 ? (v == 3 || v == 6) : (v >= kRanges[i].low && v <= kRanges[i].high);
        if (!ok)
            return static_cast<qint16>(i);
    }
    return -1;
}

QString FModbusReply(const QStringList &fields, int function, int result, const QVector<qint16> &values)
{
    const auto field = [&](int i) { return i < fields.size() ? fields.at(i) : QString(); };
    if (result != 0)
        return QStringLiteral("Error:%1:ADDR- %2").arg(10000 + result).arg(field(2));
    if (function == 6)
        return QStringLiteral("Write:0");
    QStringList texts;
    const int count = ValLong(field(3));
    for (int i = 0; i < count; ++i)
        texts << QString::number(i < values.size() ? values.at(i) : 0);
    return QStringLiteral("OK:%1:%2").arg(field(4), texts.join(u','));
}

QString FModbusDetail(const QString &command)
{
    return QString(command).replace(u':', u' ');
}
