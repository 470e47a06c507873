#include <gtest/gtest.h>

#include "TextRules.h"

struct ValCase {
    const char *text;
    double value;
};

TEST(Val, leadingNumberTable)
{
    const ValCase cases[] = {
        {"", 0},         {"abc", 0},      {"12abc", 12},   {"  1 2 3", 123}, {"-4.5", -4.5},
        {"+7", 7},       {"3.2.1", 3.2},  {"1e3", 1000},   {"2D2", 200},     {"1e", 1},
        {"&HFF", 255},   {"&HFFFF", -1},  {"&H10000", 65536}, {"&O17", 15},  {"\t9\r\n", 9},
        {".5", 0.5},     {"-", 0},        {"1,5", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.value);
    }
}

TEST(RoundHalfEven, tiesGoToEven)
{
    EXPECT_EQ(RoundHalfEvenToInt(0.5), 0);
    EXPECT_EQ(RoundHalfEvenToInt(1.5), 2);
    EXPECT_EQ(RoundHalfEvenToInt(2.5), 2);
    EXPECT_EQ(RoundHalfEvenToInt(-2.5), -2);
    EXPECT_EQ(RoundHalfEvenToInt(2.51), 3);
    // Large whole numbers stay as they are.
    EXPECT_EQ(RoundHalfEvenToInt(-2147467259.0), -2147467259);
    EXPECT_EQ(RoundHalfEvenToInt(1073741825.0), 1073741825);
    EXPECT_EQ(RoundHalfEvenToInt(4294967295.0), 4294967295);
    EXPECT_EQ(RoundHalfEvenToInt(1073741824.5), 1073741824);
    EXPECT_DOUBLE_EQ(RoundHalfEven(2.345, 2), 2.34);
    EXPECT_DOUBLE_EQ(RoundHalfEven(2.355, 2), 2.36);
    EXPECT_EQ(ValLong("2.5"), 2);
    EXPECT_EQ(ValLong("99999999999"), 2147483647);
}

struct FormatCase {
    double value;
    const char *pattern;
    const char *text;
};

TEST(FormatNumber, patternTable)
{
    const FormatCase cases[] = {
        {2.5, "0", "3"},          {-2.5, "0", "-3"},        {1.005, "0.00", "1.01"},
        {0, "#", ""},             {0, "0.0", "0.0"},        {-0.04, "0.0", "0.0"},
        {12.3, "000.00", "012.30"}, {1234567.891, "#,##0.00", "1,234,567.89"},
        {0.256, "0.0%", "25.6%"}, {5, "0.##", "5."},         {5.25, "0.##", "5.25"},
        {-3, "0;(0)", "(3)"},     {0, "0;(0);\"zero\"", "zero"}, {1234.5, "Fixed", "1234.50"},
        {7, "\"T=\"0\"C\"", "T=7C"}, {1500000, "0,,", "2"},  {42, "00", "42"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
        EXPECT_EQ(FormatNumber(c.value, QString::fromLatin1(c.pattern)).toStdString(), c.text);
    }
}

TEST(TwosComplement, sixteenAndThirtyTwoBit)
{
    EXPECT_EQ(ToSigned16(65535), -1);
    EXPECT_EQ(ToSigned16(32768), -32768);
    EXPECT_EQ(ToSigned16(32767), 32767);
    EXPECT_EQ(ToUnsigned16(-1), 65535);
    EXPECT_EQ(Hex32(-2147467259), QStringLiteral("80004005"));
    EXPECT_EQ(Hex32(255), QStringLiteral("FF"));
}

TEST(FormatStamp, twelveHourClockWithTwoDigitHour)
{
    const QDateTime t(QDate(2024, 2, 3), QTime(13, 5, 9));
    EXPECT_EQ(FormatStamp(t), QStringLiteral("02/03/2024 01:05:09 PM"));
    EXPECT_EQ(FormatStamp(QDateTime(QDate(2024, 12, 31), QTime(0, 0, 0))),
              QStringLiteral("12/31/2024 12:00:00 AM"));
}
