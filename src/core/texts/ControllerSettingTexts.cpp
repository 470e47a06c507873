// Watlow F4 state and set-up texts, the settings several models share, and the units of input codes.
#include "core/texts/ControllerCodeTexts.h"

#include "core/texts/CodeTable.h"
#include "platform/TextRules.h"

namespace
{

constexpr CodeTextRow kWF4Ch1Alarms[] = {
    { 1, "Channel 1 High" },
    { 2, "Channel 1 Low" },
    { 3, "Channel 1 Latched high Alarm" },
    { 4, "Channel 1 Latched low Alarm" },
    { 5, "Channel 1 Silenced high Alarm" },
    { 6, "Channel 1 Silenced Low Alarm" },
    { 7, "Channel 1 Silenced and latched high alarm" },
    { 8, "Channel 1 Silenced and latched low alarm" },
    { 9, "Channel 1 Waiting for in Range" },
    { 10, "Channel 1 Alarm disabled" },
    { 11, "Channel 1 Alarm due to sensor error" },
};

constexpr CodeTextRow kWF4Ch2Alarms[] = {
    { 1, "Channel 2 High" },
    { 2, "Channel 2 Low" },
    { 3, "Channel 2 Latched High Alarm" },
    { 4, "Channel 2 Latched Low Alarm" },
    { 5, "Channel 2 Silenced High Alarm" },
    { 6, "Channel 2 Silenced Low Alarm" },
    { 7, "Channel 2 Silenced and Latched High Alarm" },
    { 8, "Channel 2 Silenced and Latched Low Alarm" },
    { 9, "Channel 2 Waiting for in Range" },
    { 10, "Channel 2 Alarm disabled" },
    { 11, "Channel 2 Alarm due to sensor error" },
};

constexpr CodeTextRow kWF4ProfileStates[] = {
    { 0, "Normal" },
    { 1, "Pre-Run Profile" },
    { 2, "Running Profile" },
    { 3, "Holding Profile" },
};

constexpr CodeTextRow kWF4UnitTypes[] = { { 0, "Temperature" }, { 1, "%rh" }, { 2, "PSI" }, { 3, "Units" } };

// The controller has no sensor type 3.
constexpr CodeTextRow kWF4SensorTypes[]
    = { { 0, "Thermocouple" }, { 1, "RTD" }, { 2, "Process" }, { 4, "OFF" } };

constexpr CodeTextRow kWF4AlarmTypes[] = { { 0, "OFF" }, { 1, "PROCESS" }, { 2, "DEVIATION" } };

constexpr CodeTextRow kWF4InputSelections[] = { { 0, "Input 1" }, { 1, "Input 2" }, { 2, "Input 3" } };

constexpr CodeTextRow kWF4InputErrors[] = {
    { 1, "(1) AtoD Under Flow" },
    { 2, "(2) Sensor Under Range" },
    { 3, "(3) Sensor Over Range" },
    { 4, "(4) AtoD Over Flow" },
    { 5, "(5) AtoD Timeout" },
    { 6, "(6) Open Loop" },
};

// Input types by the controller's index 0-26.
constexpr const char *kWF4InputTypes[] = {
    "J",
    "K",
    "T",
    "E",
    "N",
    "C",
    "D",
    "PT2",
    "R",
    "S",
    "B",
    "100 ohm DIN RTD",
    "100 ohm JIS RTD",
    "4 to 20 mA",
    "0 to 20 mA",
    "0 to 5V",
    "1 to 5V",
    "0 to 10V",
    "0 to 50mV",
    "Vaisala 0 to 5V",
    "Vaisala 0 to 10V",
    "Vaisala 0 to 20mA",
    "Rotronics 0 to 5V",
    "500 ohm DIN RTD",
    "500 ohm JIS RTD",
    "1k ohm DIN RTD",
    "1k ohm JIS RTD",
};

constexpr CodeTextRow kNoYes[] = { { 0, "No" }, { 1, "Yes" } };
constexpr CodeTextRow kAlarmSides[] = { { 0, "Both" }, { 1, "Low" }, { 2, "High" } };
constexpr CodeTextRow kAlarmOutputs[] = { { 0, "Open on Alarm" }, { 1, "Close on Alarm" } };
constexpr CodeTextRow kAlarmLatches[] = { { 0, "Alarm Self-Clears" }, { 1, "Alarm Latches" } };
constexpr CodeTextRow kOutputFunctions[] = { { 0, "OFF" }, { 1, "Heat" }, { 2, "Cool" } };

struct InputCodeUnit {
    const char *code;
    const char *unit;
};

// Input scale codes of the Partlow controllers. Most come in pairs, the lower Celsius and the higher
// Fahrenheit; 1934/1938, 5371/5324, 2229/2230 and 2231/2251 do not follow that pattern.
constexpr InputCodeUnit kInputCodeUnits[] = {
    { "1127", "C" },
    { "1128", "F" },
    { "1227", "C" },
    { "1228", "F" },
    { "1415", "C" },
    { "1416", "F" },
    { "1417", "C" },
    { "1418", "F" },
    { "1419", "C" },
    { "1420", "F" },
    { "1525", "C" },
    { "1526", "F" },
    { "1541", "C" },
    { "1542", "F" },
    { "6726", "C" },
    { "6727", "F" },
    { "6709", "C" },
    { "6710", "F" },
    { "1815", "C" },
    { "1816", "F" },
    { "1817", "C" },
    { "1818", "F" },
    { "1819", "C" },
    { "1820", "F" },
    { "1934", "F" },
    { "1938", "C" },
    { "5371", "C" },
    { "5324", "F" },
    { "7220", "C" },
    { "7221", "F" },
    { "2229", "F" },
    { "2230", "C" },
    { "2231", "F" },
    { "2251", "C" },
    { "2295", "C" },
    { "2296", "F" },
    { "2297", "C" },
    { "2298", "F" },
    { "7222", "C" },
    { "7223", "F" },
    { "3413", "MA" },
    { "3414", "MA" },
    { "4443", "MV" },
    { "4499", "MV" },
    { "4445", "V" },
    { "4434", "V" },
    { "4446", "V" },
    { "4450", "V" },
};

} // namespace

QString FGetWF4Ch1AlarmMsg(const QString &state)
{
    return TextFieldCodeText(kWF4Ch1Alarms, state, QStringLiteral("Channel 1 Unsupported Code - "));
}

QString FGetWF4Ch2AlarmMsg(const QString &state)
{
    return TextFieldCodeText(kWF4Ch2Alarms, state, QStringLiteral("Channel 2 Unsupported Code - "));
}

QString FGetWF4ProfileStateMsg(const QString &state)
{
    return TextFieldCodeText(kWF4ProfileStates, state, QStringLiteral("Unsupported Code -"));
}

QString FGetWF4UnitTypeMsg(const QString &type)
{
    return TextFieldCodeText(kWF4UnitTypes, type, QStringLiteral("UnSupported Type - "));
}

QString FGetWF4SensorTypeMsg(const QString &type)
{
    return TextFieldCodeText(kWF4SensorTypes, type, QStringLiteral("UNK Type - "));
}

QString FGetWF4AlarmTypeMsg(const QString &type)
{
    return TextFieldCodeText(kWF4AlarmTypes, type, QStringLiteral("UNK Type - "));
}

QString FGetWF4InputSelMsg(const QString &input)
{
    return TextFieldCodeText(kWF4InputSelections, input, QStringLiteral("UNK Type - "));
}

QString FGetWF4InputTypeMsg(const QString &type)
{
    constexpr int last = int(std::size(kWF4InputTypes)) - 1;
    const double v = Val(type);
    if (v < 0 || v > last)
        return QStringLiteral("UNK Type - ") + type;
    return QString::fromUtf8(kWF4InputTypes[RoundHalfEvenToInt(v)]);
}

QString FGetWF4InputErrMsg(const QString &code)
{
    return TextFieldCodeText(kWF4InputErrors, code, QStringLiteral("UNK Code - "));
}

QString FGetNoYesMsg(const QString &value)
{
    return TextFieldCodeText(kNoYes, value, QStringLiteral("UNK Type - "));
}

QString FGetAlarmSidesMsg(const QString &value)
{
    return TextFieldCodeText(kAlarmSides, value, QStringLiteral("UNK Type - "));
}

QString FGetAlarmOutputMsg(const QString &value)
{
    return TextFieldCodeText(kAlarmOutputs, value, QStringLiteral("UNK Type - "));
}

QString FGetAlarmLatchMsg(const QString &value)
{
    return TextFieldCodeText(kAlarmLatches, value, QStringLiteral("UNK Type - "));
}

QString FGetOutputFuncMsg(const QString &value)
{
    return TextFieldCodeText(kOutputFunctions, value, QStringLiteral("UNK Type - "));
}

bool FGetInputCodeUnit(const QString &code, QString &unit)
{
    const QString wanted = TrimBlanks(code);
    for (const InputCodeUnit &row : kInputCodeUnits) {
        if (wanted == QLatin1String(row.code)) {
            unit = QString::fromLatin1(row.unit);
            return true;
        }
    }
    return false;
}
