#pragma once
// The editor limits every profile editor tests its steps against, the display settings of a chamber
// (channel types and temperature unit), and the temperature conversions between what a step holds and
// what the operator sees.
//
// Internal units: a channel of type Temperature holds Celsius; channels of the other types hold what
// was entered and are never converted. Conversion applies only while ShowCelcius is false (Fahrenheit
// shown) and only to channel 1 with CH1Type 1 or channel 2 with CH2Type 1. -1000 (unset) is kept by
// the two numeric conversions.
#include <QString>

// Channel types, the positions of the set-up page's type lists.
enum ChannelType : qint16 {
    ChannelNone = 0,
    ChannelTemperature = 1,
    ChannelHumidity = 2,
    ChannelPressure = 3
};

struct ProfileLimitsType {
    bool SPAllowCH1 = false;
    bool SPAllowCH2 = false;
    bool SPAllowEvents = false;
    float SPCH1Min = 0, SPCH1Max = 0, SPCH2Min = 0, SPCH2Max = 0;
    qint16 SPHourMin = 0, SPHourMax = 0;
    bool WFAllowCH1 = false;
    bool WFAllowCH2 = false;
    bool WFAllowEvent = false;
    float WFCH1Min = 0, WFCH1Max = 0, WFCH2Min = 0, WFCH2Max = 0;
    qint16 WFHourMin = 0, WFHourMax = 0;
    qint16 JLCountMin = 0, JLCountMax = 0;
    bool ASAllowStart = false;
    qint16 ASDaysMin = 0, ASDaysMax = 0;
    qint16 ASHourMin = 0, ASHourMax = 0;

    bool operator==(const ProfileLimitsType &) const = default;
};

// The defaults (InitLimits): every flag true, set points -200..500, hours 0..23, jump counts -1..255
// (-1 lets the endless count pass), autostart days 0..14 and hours 0..59.
ProfileLimitsType DefaultProfileLimits();

struct ProfileDisplay {
    qint16 CH1Type = ChannelNone;
    qint16 CH2Type = ChannelNone;
    bool ShowCelcius = false;
};

// True when values of the channel (1 or 2) are shown in Fahrenheit and held in Celsius.
bool IsConvertedChannel(const ProfileDisplay &display, qint16 channel);

// An internal value as display text: the value (in Fahrenheit on a converted channel, -1000
// included) as the old Str writes it, without its leading blank ("25", ".5", "-1768").
QString ConvertTemp(const ProfileDisplay &display, float temp, qint16 channel);
// An internal value as a display value; -1000 stays -1000. In Fahrenheit display a value outside
// the 16-bit range throws std::overflow_error.
float FConvertTemp(const ProfileDisplay &display, float temp, qint16 channel);
// Display text (typed, or read from a file) as an internal value. In Celsius display this is the
// leading number of the text (0 when none). In Fahrenheit display the text must convert to a 16-bit
// whole number first: an empty or non-numeric text throws std::invalid_argument, a number beyond the
// 16-bit range std::overflow_error; one that rounds to -1000 gives -1000; otherwise a converted
// channel gives (v - 32) * 5 / 9 kept to 7 significant digits.
float ConvertTempToInternal(const ProfileDisplay &display, const QString &temp, qint16 channel);

// A value shown with one decimal: ConvertTemp read back and rounded half to even (77.54 -> 77.5).
double DisplayValue(const ProfileDisplay &display, float temp, qint16 channel);

// The integer part of a value (rounded down: 0.5 -> 0, -0.5 -> -1), and the unset test on it.
double IntPart(double value);
bool IsUnsetField(double value);
