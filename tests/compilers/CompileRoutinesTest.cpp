// The routines every compiler shares: the not-set rule, the range tests, the number texts, the range
// option split and the controller's profile name.
#include <gtest/gtest.h>

#include "compilers/CompileRoutines.h"

TEST(CompileRoutines, rangeTestsLetNotSetPassAsZero)
{
    struct Case {
        qint32 value;
        qint16 low, high;
        bool ok;
        qint32 result;
    };
    for (const Case &c : std::initializer_list<Case> { { -1000, 1, 10, true, 0 }, { -1001, 1, 10, true, 0 },
             { -999, 1, 10, false, 0 }, { 5, 1, 10, true, 5 }, { 11, 1, 10, false, 0 },
             { 1, 1, 10, true, 1 } }) {
        bool ok = false;
        EXPECT_EQ(FCheckIntRange(qint16(c.value), c.low, c.high, ok), c.result) << c.value;
        EXPECT_EQ(ok, c.ok) << c.value;
        EXPECT_EQ(FCheckSngRange(float(c.value), c.low, c.high, ok), float(c.result)) << c.value;
        EXPECT_EQ(ok, c.ok) << c.value;
    }
    // Only exactly -1000 is not set for the long test.
    bool ok = true;
    EXPECT_EQ(FCheckLngRange(-1001, 0, 10, ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(FCheckLngRange(-1000, 0, 10, ok), 0);
    EXPECT_TRUE(ok);

    EXPECT_EQ(FEventFlag(2), 0);
    EXPECT_EQ(FEventFlag(-1), 0);
    EXPECT_EQ(FEventFlag(1), 1);
    EXPECT_EQ(FUnsetToZero(-1000), 0);
    EXPECT_EQ(FUnsetToZero(-5), -5);
}

TEST(CompileRoutines, numberTexts)
{
    EXPECT_EQ(FConvertCtoF(0), QStringLiteral("32.0"));
    EXPECT_EQ(FConvertCtoF(25), QStringLiteral("77.0"));
    EXPECT_EQ(FConvertCtoF(-40), QStringLiteral("-40.0"));
    EXPECT_EQ(FConvertCtoF(-17.5f), QStringLiteral(".5"));

    EXPECT_EQ(FParseStepValue(QStringLiteral("-1000"), -1), kNotSetValue);
    EXPECT_EQ(FParseStepValue(QStringLiteral("-1000"), 0), kNotSetValue);
    EXPECT_EQ(FParseStepValue(QStringLiteral("25.46"), -1), 25.5f);
    EXPECT_EQ(FParseStepValue(QStringLiteral("25.46"), 0), 25.46f);

    EXPECT_EQ(FCalcRegister(1, 100, 2, 1007), QStringLiteral("1109"));
    EXPECT_THROW(FCalcRegister(2147483647, 2, 0, 0), std::exception);
    // Halves go to the even neighbour; beyond 16 bits is a run-time failure, never a wrapped value.
    EXPECT_EQ(FieldInt(QStringLiteral("2.5")), 2);
    EXPECT_EQ(FieldInt(QStringLiteral("3.5")), 4);
    EXPECT_THROW(FieldInt(QStringLiteral("40000")), std::exception);
}

TEST(CompileRoutines, rangeOptionsAndFieldTests)
{
    const auto split = [](const char *t) {
        const RangePair r = FSplitRange(QString::fromLatin1(t));
        return std::pair<int, int>(r.lo, r.hi);
    };
    EXPECT_EQ(split("1|99"), std::make_pair(1, 99));
    EXPECT_EQ(split("5"), std::make_pair(-1, -1));
    EXPECT_EQ(split("1|2|3"), std::make_pair(-1, -1));
    EXPECT_EQ(split(""), std::make_pair(-1, -1));

    EXPECT_TRUE(FCheckNumericFields(
        { QStringLiteral("1.2.3"), QStringLiteral("--"), QString(), QStringLiteral(" +5") }));
    EXPECT_FALSE(FCheckNumericFields({ QStringLiteral("1"), QStringLiteral("1E3") }));
}

TEST(CompileRoutines, controllerProfileName)
{
    EXPECT_EQ(FFormatProfileName(QStringLiteral("my-profile")), QStringLiteral("MYPROFILE "));
    EXPECT_EQ(FFormatProfileName(QStringLiteral("Test Profile 123")), QStringLiteral("TEST PROFILE 123"));
    EXPECT_EQ(FFormatProfileName(QStringLiteral("#%&")), QStringLiteral("PROFILE2  "));
    EXPECT_EQ(FFormatProfileName(QString()), QStringLiteral("PROFILE2  "));
}
