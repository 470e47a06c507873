#include "logging/LogSetupString.h"

#include <QStringList>

#include "platform/TextRules.h"

LogSetupFields FParseLogSetup(const QString &logSetup)
{
    const QStringList f = FieldAt(logSetup, u';', 0).split(u',');
    auto field = [&](int i) { return i < f.size() ? Val(f[i]) : 0.0; };
    LogSetupFields out;
    out.intervalText = FormatNumber(field(0) / 10, QStringLiteral("0.0"));
    for (int i = 0; i < 8; ++i)
        out.boxes[static_cast<size_t>(i)] = static_cast<int>(RoundHalfEvenToInt(field(i + 1)));
    return out;
}

QString FFormatLogSetup(
    const QString &intervalText, const std::array<int, 8> &boxes, const QString &countText)
{
    QStringList f { NumberText(Val(intervalText) * 10) };
    for (int b : boxes)
        f.append(QString::number(b));
    return f.join(u',') + u';' + countText;
}

qint32 FLogIntervalTicks(const QString &intervalText)
{
    const float minutes = static_cast<float>(Val(intervalText));
    return static_cast<qint32>(RoundHalfEvenToInt(static_cast<double>(minutes * 60.0f)));
}
