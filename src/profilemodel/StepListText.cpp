#include "profilemodel/StepListText.h"

#include "platform/TextRules.h"

namespace
{

QString channelHeader(qint16 type, bool celsius, int n)
{
    switch (type) {
    case ChannelNone:
        return QStringLiteral("N/A");
    case ChannelTemperature:
        return QStringLiteral("Ch %1 %2").arg(n).arg(QChar(celsius ? u'C' : u'F'));
    case ChannelHumidity:
        return QStringLiteral("Ch %1 %").arg(n);
    case ChannelPressure:
        return QStringLiteral("Ch %1 T").arg(n);
    default:
        // A hand-edited settings file may hold any number; the column then has no channel name.
        return QString();
    }
}

QString wholeText(double value)
{
    return QString::number(static_cast<qint64>(IntPart(value)));
}

// One part of a time: unset counts as 0; "00", "0" and the digits below 10, else the digits.
QString timePart(float value)
{
    const qint64 v = IsUnsetField(value) ? 0 : static_cast<qint64>(IntPart(value));
    if (v == 0)
        return QStringLiteral("00");
    if (v < 10)
        return u'0' + QString::number(v);
    return QString::number(v);
}

QString timeText(const clsSTEP &s, int first, const QString &unit)
{
    return timePart(s.Args(first)) + u':' + timePart(s.Args(first + 1)) + u':' + timePart(s.Args(first + 2))
        + unit;
}

QString channelCell(const clsSTEP &s, int index, const ProfileDisplay &display, qint16 channel)
{
    if (IsUnsetField(s.Args(index)))
        return QStringLiteral("Off");
    return NumberText(DisplayValue(display, s.Args(index), channel));
}

} // namespace

QStringList StepListHeaders(const ProfileDisplay &display)
{
    return { QStringLiteral("Step Num"), QStringLiteral("Step Type"),
        channelHeader(display.CH1Type, display.ShowCelcius, 1),
        channelHeader(display.CH2Type, display.ShowCelcius, 2), QStringLiteral("Time"),
        QStringLiteral("Jump To"), QStringLiteral("Jump Count"), QStringLiteral("Events"),
        QStringLiteral("Waitfor Event") };
}

const QList<int> &StepListColumnTwips()
{
    static const QList<int> widths { 975, 945, 945, 945, 1780, 825, 1050, 750, 1160 };
    return widths;
}

QString StepTypeName(qint16 type)
{
    static const char *const names[] = { "Ramp", "Loop", "Hold", "Start", "Stop" };
    return type >= 0 && type <= 4 ? QLatin1String(names[type]) : QString();
}

QStringList StepRowCells(const clsSTEP &s, const ProfileDisplay &display)
{
    QStringList cells(9);
    cells[0] = QString::number(s.StepNum());
    cells[1] = StepTypeName(s.StepType());
    switch (s.StepType()) {
    case clsSTEP::Ramp: {
        cells[2] = channelCell(s, 0, display, 1);
        cells[3] = channelCell(s, 1, display, 2);
        cells[4] = timeText(s, 2, QStringLiteral(" hh:mm:ss"));
        QString events;
        for (int i = 5; i <= 10; ++i)
            events += IsUnsetField(s.Args(i)) ? QStringLiteral("0") : wholeText(s.Args(i));
        cells[7] = events;
        break;
    }
    case clsSTEP::Loop:
        cells[5] = IsUnsetField(s.Args(17)) ? QStringLiteral("0") : wholeText(s.Args(17));
        cells[6] = IsUnsetField(s.Args(18)) ? QStringLiteral("0") : wholeText(s.Args(18));
        break;
    case clsSTEP::Hold: {
        cells[2] = channelCell(s, 11, display, 1);
        cells[3] = channelCell(s, 12, display, 2);
        cells[4] = timeText(s, 13, QStringLiteral(" hh:mm:ss"));
        const double input = IntPart(s.Args(16));
        cells[8] = input == 0 ? QStringLiteral("Open") : input == 1 ? QStringLiteral("Closed") : QString();
        break;
    }
    case clsSTEP::Start:
        cells[4] = timeText(s, 19, QStringLiteral(" dd:hh:mm"));
        break;
    case clsSTEP::Stop:
        cells[2] = cells[3] = IntPart(s.Args(22)) == 0 ? QStringLiteral("Off") : QStringLiteral("On");
        break;
    default:
        break;
    }
    return cells;
}
