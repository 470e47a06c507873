#include <gtest/gtest.h>

#include "profilemodel/StepValidation.h"

namespace
{

clsSTEP step(qint16 type, qint16 num, std::initializer_list<std::pair<int, float>> args)
{
    clsSTEP s;
    s.setStepType(type);
    s.setStepNum(num);
    for (const auto &[i, v] : args)
        s.setArgs(i, v);
    return s;
}

clsSTEP goodRamp(std::initializer_list<std::pair<int, float>> changes = {})
{
    clsSTEP s
        = step(clsSTEP::Ramp, 1, { { 0, 25 }, { 5, 0 }, { 6, 0 }, { 7, 0 }, { 8, 0 }, { 9, 0 }, { 10, 0 } });
    for (const auto &[i, v] : changes)
        s.setArgs(i, v);
    return s;
}

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

TEST(ValidateStep, messagesForATableOfBadSteps)
{
    const ProfileDisplay celsius { ChannelTemperature, ChannelTemperature, true };
    const ProfileDisplay fahrenheit { ChannelTemperature, ChannelHumidity, false };
    ProfileLimitsType noStart = DefaultProfileLimits();
    noStart.ASAllowStart = false;
    ProfileLimitsType noEvents = DefaultProfileLimits();
    noEvents.SPAllowEvents = false;
    noEvents.WFAllowEvent = false;
    noEvents.SPAllowCH2 = false;

    struct Case {
        const char *name;
        clsSTEP step;
        ProfileLimitsType limits;
        ProfileDisplay display;
        QString expected; // empty: valid
    };
    const ProfileLimitsType def = DefaultProfileLimits();
    const std::vector<Case> cases {
        { "set point on the bound passes", goodRamp({ { 0, 500 } }), def, celsius, {} },
        { "just above the bound", goodRamp({ { 0, 500.1f } }), def, celsius,
            QStringLiteral("Channel 1 Setpoint is too high.  CH 1 setpoint must be between -200 and  500.")
                + kCrLf },
        { "bounds shown in Fahrenheit", goodRamp({ { 0, -300 } }), def, fahrenheit,
            QStringLiteral("Channel 1 Setpoint is too low.  CH 1 setpoint must be between -328 and  932.")
                + kCrLf },
        { "humidity channel keeps its bounds", goodRamp({ { 1, 600 } }), def, fahrenheit,
            QStringLiteral("Channel 2 Setpoint is too high.  CH 2 setpoint must be between -200 and  500.")
                + kCrLf },
        { "unset channel 2 passes even when disabled", goodRamp({ { 1, -1000 } }), noEvents, celsius, {} },
        { "channel 2 disabled", goodRamp({ { 1, 20 } }), noEvents, celsius,
            QStringLiteral("Channel 2 Setpoints are disabled.  You cannot set a setpoint for channel 2.")
                + kCrLf },
        { "minutes and seconds in rule order", goodRamp({ { 3, 60 }, { 4, -5 } }), def, celsius,
            QStringLiteral("Too many minutes.  Setpoint minutes must be between 0 and 59.") + kCrLf
                + QStringLiteral("Too few seconds.  Setpoint seconds must be between 0 and 59.") + kCrLf },
        { "hours above", goodRamp({ { 2, 24 } }), def, celsius,
            QStringLiteral("Too many hours.  Setpoint hours must be between  0 and  23.") + kCrLf },
        { "bad and disabled events", goodRamp({ { 5, 2 }, { 10, 1 } }), noEvents, celsius,
            QStringLiteral("Bad event1 value") + kCrLf
                + QStringLiteral("Bad event6 value.  Events are disabled. You cannot set event 6.") + kCrLf },
        { "unset event is bad", goodRamp({ { 7, -1000 } }), def, celsius,
            QStringLiteral("Bad event3 value") + kCrLf },
        { "loop jumping to itself", step(clsSTEP::Loop, 3, { { 17, 3 }, { 18, 5 } }), def, celsius,
            QStringLiteral("Cannot jump ahead in a program.") + kCrLf },
        { "loop to line 0", step(clsSTEP::Loop, 3, { { 17, 0 }, { 18, 5 } }), def, celsius,
            QStringLiteral("Cannot jump to line 0.") + kCrLf },
        { "endless count passes", step(clsSTEP::Loop, 3, { { 17, 1 }, { 18, -1 } }), def, celsius, {} },
        { "count below the endless one", step(clsSTEP::Loop, 3, { { 17, 1 }, { 18, -2 } }), def, celsius,
            QStringLiteral("Too few jump counts.  Jump counts must be between -1 and  255.") + kCrLf },
        { "unset loop fails count and line", step(clsSTEP::Loop, 2, {}), def, celsius,
            QStringLiteral("Too few jump counts.  Jump counts must be between -1 and  255.") + kCrLf
                + QStringLiteral("Cannot jump to line 0.") + kCrLf },
        { "hold input 2", step(clsSTEP::Hold, 1, { { 16, 2 } }), def, celsius,
            QStringLiteral("Bad Waitfor event value.") + kCrLf },
        { "hold input disabled", step(clsSTEP::Hold, 1, { { 16, 0 } }), noEvents, celsius,
            QStringLiteral("Bad Waitfor event value.  Waitfor Event is disabled.") + kCrLf },
        { "hold wait below", step(clsSTEP::Hold, 1, { { 11, -201 }, { 15, 60 } }), def, celsius,
            QStringLiteral("Channel 1 WaitFor is too low.  CH 1 setpoint must be between -200 and  500.")
                + kCrLf + QStringLiteral("Too many seconds.  Waitfor seconds must be between 0 and 59.")
                + kCrLf },
        { "autostart disabled, three fields", step(clsSTEP::Start, 1, { { 19, 1 }, { 20, 2 }, { 21, 3 } }),
            noStart, celsius,
            QStringLiteral("Autostart steps are disabled.  You cannot add an autostart step.\r\n")
                .repeated(3) },
        { "autostart disabled, one field", step(clsSTEP::Start, 1, { { 19, 1 } }), noStart, celsius,
            QStringLiteral("Autostart steps are disabled.  You cannot add an autostart step.") + kCrLf },
        { "autostart days above", step(clsSTEP::Start, 1, { { 19, 15 } }), def, celsius,
            QStringLiteral("Too many days.  Autostart days must be between  0 and  14.") + kCrLf },
        { "stop mode unset", step(clsSTEP::Stop, 1, {}), def, celsius,
            QStringLiteral("Bad stop step type") + kCrLf },
        { "unknown type", step(7, 1, {}), def, celsius, QStringLiteral("Invalid Step Type") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString text = QStringLiteral("stale");
        const bool ok = ValidateStep(c.step, c.limits, c.display, text);
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(ok, c.expected.isEmpty());
    }
}

TEST(TemperatureUnits, conversionsFollowUnitAndChannelType)
{
    const ProfileDisplay f { ChannelTemperature, ChannelHumidity, false };
    EXPECT_EQ(ConvertTemp(f, 100, 1), QStringLiteral("212"));
    EXPECT_EQ(ConvertTemp(f, 0.25f, 2), QStringLiteral(".25"));
    EXPECT_EQ(ConvertTemp(f, -1000, 1), QStringLiteral("-1768"));
    EXPECT_EQ(FConvertTemp(f, -1000, 1), -1000.0f);
    EXPECT_EQ(FConvertTemp(f, 25, 2), 25.0f);
    EXPECT_EQ(ConvertTempToInternal(f, QStringLiteral("212"), 1), 100.0f);
    EXPECT_EQ(ConvertTempToInternal(f, QStringLiteral("-1000"), 1), -1000.0f);
    EXPECT_EQ(ConvertTempToInternal(f, QStringLiteral("-999.6"), 1), -1000.0f);
    EXPECT_EQ(ConvertTempToInternal(f, QStringLiteral("212"), 2), 212.0f);
    EXPECT_FLOAT_EQ(ConvertTempToInternal(f, QStringLiteral("0"), 1), -17.77778f);
    EXPECT_THROW(ConvertTempToInternal(f, QStringLiteral("abc"), 1), std::invalid_argument);
    EXPECT_THROW(ConvertTempToInternal(f, QStringLiteral(""), 1), std::invalid_argument);
    EXPECT_THROW(ConvertTempToInternal(f, QStringLiteral("40000"), 1), std::overflow_error);
    EXPECT_THROW(FConvertTemp(f, 1e6f, 1), std::overflow_error);

    const ProfileDisplay c { ChannelTemperature, ChannelTemperature, true };
    EXPECT_EQ(ConvertTempToInternal(c, QStringLiteral("abc"), 1), 0.0f);
    EXPECT_EQ(ConvertTemp(c, 100, 1), QStringLiteral("100"));
    EXPECT_EQ(FConvertTemp(c, 1e6f, 1), 1e6f);
}
