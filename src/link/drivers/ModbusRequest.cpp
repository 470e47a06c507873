#include "link/drivers/ModbusRequest.h"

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

qint32 FModbusRequest(const QStringList &fields, ModbusRequest *request)
{
    if (VBoundCheck(fields) != -1)
        return 90102;
    // Five fields in range leave only functions 3 and 6.
    if (fields.size() != 5)
        return 90101;
    request->slave = ValLong(fields.at(0));
    request->function = ValLong(fields.at(1));
    request->startRegister = ValLong(fields.at(2));
    request->count = ValLong(fields.at(3));
    request->value = request->function == 6 ? static_cast<qint16>(ValLong(fields.at(4))) : qint16(0);
    return 0;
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
