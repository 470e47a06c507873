#include "logging/LogSetupString.h"

#include <QStringList>

#include <limits>

#include "platform/TextRules.h"

LogSetupFields FParseLogSetup(const QString &logSetup)
{
    const QStringList f = FieldAt(logSetup, u';', 0).split(u',');
    auto field = [&](int i) { return i < f.size() ? Val(f[i]) : 0.0; };
    LogSetupFields out;
    // A stored interval the key pad could not have accepted is read as the nearer of its bounds, 0.1
    // and 100 minutes: a larger one would overflow the timer's tick count. 0 and below are kept: they
    // log on every tick.
    double minutes = field(0) / 10;
    if (minutes > kLogIntervalMaxMinutes)
        minutes = kLogIntervalMaxMinutes;
    else if (minutes > 0 && minutes < kLogIntervalMinMinutes)
        minutes = kLogIntervalMinMinutes;
    out.intervalText = FormatNumber(minutes, QStringLiteral("0.0"));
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
    // Bounded, so that no text can wrap into a different interval.
    const double ticks = static_cast<double>(minutes * 60.0f);
    if (ticks >= std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (ticks <= std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(RoundHalfEvenToInt(ticks));
}
