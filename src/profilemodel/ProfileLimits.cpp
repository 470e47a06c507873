#include "profilemodel/ProfileLimits.h"

#include <cmath>
#include <stdexcept>

#include "platform/TextRules.h"

ProfileLimitsType DefaultProfileLimits()
{
    ProfileLimitsType l;
    l.SPAllowCH1 = l.SPAllowCH2 = l.SPAllowEvents = true;
    l.SPCH1Min = l.SPCH2Min = -200;
    l.SPCH1Max = l.SPCH2Max = 500;
    l.SPHourMin = 0;
    l.SPHourMax = 23;
    l.WFAllowCH1 = l.WFAllowCH2 = l.WFAllowEvent = true;
    l.WFCH1Min = l.WFCH2Min = -200;
    l.WFCH1Max = l.WFCH2Max = 500;
    l.WFHourMin = 0;
    l.WFHourMax = 23;
    l.JLCountMin = -1;
    l.JLCountMax = 255;
    l.ASAllowStart = true;
    l.ASDaysMin = 0;
    l.ASDaysMax = 14;
    l.ASHourMin = 0;
    l.ASHourMax = 59;
    return l;
}

bool IsConvertedChannel(const ProfileDisplay &display, qint16 channel)
{
    if (display.ShowCelcius)
        return false;
    return (channel == 1 && display.CH1Type == ChannelTemperature)
        || (channel == 2 && display.CH2Type == ChannelTemperature);
}

namespace
{

float toFahrenheit(float c)
{
    return static_cast<float>(static_cast<double>(c) * 9 / 5 + 32);
}

} // namespace

QString ConvertTemp(const ProfileDisplay &display, float temp, qint16 channel)
{
    const float v = IsConvertedChannel(display, channel) ? toFahrenheit(temp) : temp;
    return PaddedNumberText(static_cast<double>(v), 7).trimmed();
}

float FConvertTemp(const ProfileDisplay &display, float temp, qint16 channel)
{
    if (display.ShowCelcius)
        return temp;
    if (CheckedInt16(static_cast<double>(temp)) == -1000)
        return -1000;
    return IsConvertedChannel(display, channel) ? toFahrenheit(temp) : temp;
}

float ConvertTempToInternal(const ProfileDisplay &display, const QString &temp, qint16 channel)
{
    if (display.ShowCelcius)
        return static_cast<float>(Val(temp));
    double whole = 0;
    if (!TextToNumber(temp, &whole))
        throw std::invalid_argument("Type mismatch");
    if (CheckedInt16(whole) == -1000)
        return -1000;
    float v = static_cast<float>(Val(temp));
    if (IsConvertedChannel(display, channel))
        v = static_cast<float>((static_cast<double>(v) - 32) * 5 / 9);
    return static_cast<float>(Val(NumberText(static_cast<double>(v), 7)));
}

double DisplayValue(const ProfileDisplay &display, float temp, qint16 channel)
{
    return RoundHalfEven(Val(ConvertTemp(display, temp, channel)), 1);
}

double IntPart(double value)
{
    return std::floor(value);
}

bool IsUnsetField(double value)
{
    return std::floor(value) == -1000;
}
