#include <gtest/gtest.h>

#include <stdexcept>

#include "core/texts/NumberTexts.h"
#include "core/texts/TextChecks.h"

TEST(TextChecks, characterClasses)
{
    struct Case {
        QString text;
        bool digit, hex, numeric;
        qint32 digits;
    };
    const Case cases[] = {
        { QString(), true, true, true, 0 },
        { QStringLiteral("0129"), true, true, true, 4 },
        { QStringLiteral("12 34"), true, false, true, 4 },
        { QStringLiteral("12") + QChar(0), true, false, false, 2 },
        { QStringLiteral("1aF"), false, true, false, 1 },
        { QStringLiteral("1G"), false, false, false, 1 },
        { QStringLiteral("-1.5"), false, false, true, 2 },
        { QStringLiteral("+-.."), false, false, true, 0 },
        { QStringLiteral("1e5"), false, true, false, 2 },
        { QStringLiteral("\t1"), false, false, false, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(FCheckDigitStr(c.text), c.digit);
        EXPECT_EQ(FCheckHexStr(c.text), c.hex);
        EXPECT_EQ(FCheckNumericStr(c.text), c.numeric);
        EXPECT_EQ(FCountDigits(c.text), c.digits);
    }
}

TEST(TextChecks, hexArray)
{
    EXPECT_TRUE(FCheckHexArray({ QStringLiteral(" 1A "), QStringLiteral("ff") }));
    EXPECT_TRUE(FCheckHexArray({ QString(), QStringLiteral("0"), QStringLiteral("  ") }));
    EXPECT_FALSE(FCheckHexArray({ QStringLiteral("1A"), QStringLiteral("G") }));
    EXPECT_FALSE(FCheckHexArray({ QStringLiteral("1 A") }));
    EXPECT_FALSE(FCheckHexArray({ QString(), QStringLiteral("   ") }));
    EXPECT_FALSE(FCheckHexArray({}));
}

TEST(TextChecks, alarmFlagsNeedTwoItemsAndAOne)
{
    const std::pair<const char *, bool> cases[] = {
        { "0,0,1", true },
        { "1,0", true },
        { " 1,0", true },
        { "0,1.0", true },
        { "0,1abc", true },
        { "1", false },
        { "0,0", false },
        { "", false },
        { "0,2", false },
        { "0,0.5", false },
    };
    for (auto [list, expected] : cases)
        EXPECT_EQ(FCheckAlarmFlags(QString::fromLatin1(list)), expected) << list;
}

TEST(NumberTexts, formatByScale)
{
    struct Case {
        qint32 scale;
        float value;
        const char *text;
    };
    const Case cases[] = {
        { -1, 2.5f, "2" },
        { -1, 3.5f, "4" },
        { -1, -32768, "-32768" },
        { 0, 2.5f, "2.5" },
        { 1, 0.1f, "0.1" },
        { 0, 1e-5f, "1E-05" },
        { 10, -40, "-40.0" },
        { 10, 0.15f, "0.2" },
        { 100, 2.5f, "2.50" },
        { 100, 1.005f, "1.01" }, // the single's text 1.005 is what is rounded
        { 1000, 1.0005f, "1.001" },
        { 10000, 1, "1.0000" },
        { -2, 2.5f, "3" },
        { 20000, 0.4f, "" },
        { 20000, -0.4f, "" },
        { 20000, 1234.5f, "1235" },
        { 2, 1, "" },
        { 5, 1, "" },
        { 11, 1, "" },
        { 9999, 1, "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(FFormatByScale(c.scale, c.value), QString::fromLatin1(c.text)) << c.scale << " " << c.value;
    EXPECT_THROW(FFormatByScale(-1, 40000), std::overflow_error);
}

TEST(NumberTexts, secondsAsMinutesAndSeconds)
{
    const std::pair<qint32, const char *> cases[] = { { 0, "0:00" }, { 59, "0:59" }, { 60, "1:00" },
        { 125, "2:05" }, { 3600, "60:00" }, { -65, "-1:-05" } };
    for (auto [secs, text] : cases)
        EXPECT_EQ(FSecsToMinSec(secs), QString::fromLatin1(text)) << secs;
}
