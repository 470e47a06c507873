#include <gtest/gtest.h>

#include <cmath>

#include <cmath>
#include <stdexcept>

#include "platform/TextRules.h"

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

TEST(NumberText, generalTextOfDoublesAndSingles)
{
    struct Case {
        double value;
        int digits;
        const char *text;
    };
    const Case cases[] = {
        {0, 15, "0"},
        {2.5, 15, "2.5"},
        {-0.5, 15, "-0.5"},
        {100, 15, "100"},
        {0.0001, 15, "0.0001"},
        {0.00001, 15, "1E-05"},
        {-0.000015, 15, "-1.5E-05"},
        {123456789012345, 15, "123456789012345"},
        {1e15, 15, "1E+15"},
        {1234567890123456, 15, "1.23456789012346E+15"},
        {1e100, 15, "1E+100"},
        {0.1f, 7, "0.1"},
        {2.675f, 7, "2.675"},
        {1234567, 7, "1234567"},
        {9999999.6f, 7, "1E+07"},
        {12345678, 7, "1.234568E+07"},
        {-40.0f, 7, "-40"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberText(c.value, c.digits), QString::fromLatin1(c.text)) << c.text;
}

TEST(TextToNumber, wholeTextMustBeANumber)
{
    struct Case {
        const char *text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {" 3 ", true, 3},  {"-2.5", true, -2.5}, {"+.5", true, 0.5}, {"5.", true, 5},
        {"1e2", true, 100}, {"1D-1", true, 0.1}, {"&H10", true, 16}, {"&O17", true, 15},
        {"", false, 0},     {" ", false, 0},     {"abc", false, 0},  {"3abc", false, 0},
        {"1e", false, 0},   {".", false, 0},     {"-", false, 0},    {"1 2", false, 0},
        {"&H", false, 0},   {"&HG", false, 0},   {"1.2.3", false, 0},
        // Numbers that do not fit overflow instead of reading as 0.
        {"1e999", false, 0}, {"-1D400", false, 0}, {"&H123456789", false, 0},
        {"&O40000000000", false, 0}, {"&HFFFFFFFF", true, -1}, {"&H0000000010", true, 16},
        {"1e-400", true, 0},
    };
    for (const Case &c : cases) {
        double v = -99;
        EXPECT_EQ(TextToNumber(QString::fromLatin1(c.text), &v), c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

TEST(CheckedWhole, roundsHalfEvenAndThrowsOutsideRange)
{
    EXPECT_EQ(CheckedInt16(2.5), 2);
    EXPECT_EQ(CheckedInt16(-3.5), -4);
    EXPECT_EQ(CheckedInt16(32767.4), 32767);
    EXPECT_EQ(CheckedInt16(-32768), -32768);
    EXPECT_THROW(CheckedInt16(32767.5), std::overflow_error);
    EXPECT_THROW(CheckedInt16(-32769), std::overflow_error);
    EXPECT_EQ(CheckedInt32(2147483647.0), 2147483647);
    EXPECT_EQ(CheckedInt32(-2147483648.0), -2147483647 - 1);
    EXPECT_THROW(CheckedInt32(2147483647.5), std::overflow_error);
    EXPECT_THROW(CheckedInt32(std::nan("")), std::overflow_error);
}

TEST(RoundHalfEven, largeWholeNumbersStayUnchanged)
{
    // A tie window wider than an ulp once turned every whole number above 5e8 into a half.
    for (double v : {600000001.0, 2147483647.0, -2147483647.0, 99999999999999.0, 1e15 + 1})
        EXPECT_EQ(RoundHalfEven(v, 0), v) << v;
    EXPECT_EQ(ValLong("600000001"), 600000001);
    EXPECT_EQ(RoundHalfEvenToInt(600000000.5), 600000000);
    EXPECT_EQ(RoundHalfEvenToInt(600000001.5), 600000002);
}

TEST(TrimBlanks, onlySpacesAtBothEnds)
{
    EXPECT_EQ(TrimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(TrimBlanks(QStringLiteral("\ta\r\n")), QStringLiteral("\ta\r\n"));
    EXPECT_EQ(TrimBlanks(QStringLiteral("   ")), QString());
}

TEST(ValView, agreesWithValOnPlainAndOtherTexts)
{
    // The in-place path and the general rule must never differ: the data log stores what Val reads.
    const char *const texts[] = { "0", "-0", "21.5", "  -3.25  ", "+7", ".5", "5.", "1e3", "1.5E-05",
        "-2.5e+10", "123456789012345678", "0.1", "3.14159265358979323846", "1e308", "1e309", "1e-400", "",
        " ", "-", ".", "1e", "1e+", "12abc", "1 2", "&H1F", "&HFFFF", "1D3", "\t4", "4\r", "--1", "1.2.3",
        "e5", "99999999999999999999999999999999999999999999999", "0.05", "-0.000123", "007.50",
        "123456789012345", "1234567890123456", "999999999999999.9", "1e22", "1e23", "4.7e-22", "4.7e-23",
        "0.30000000000000004", "1e-5", "0e999", "2.5e0001", "1.e2", "12.5 ", "-.25" };
    for (const char *t : texts) {
        const QString s = QString::fromLatin1(t);
        EXPECT_EQ(ValView(QStringView(s)), Val(s)) << '"' << t << '"';
    }
    EXPECT_TRUE(std::signbit(ValView(u"-0.0")));
    // Plain decimals take a shortcut; it must round as the full conversion does.
    for (const char *t : { "0.1", "20.3", "-1234.5678", "9007199254740993", "0.000001", "1e-22", "8.5e21",
             "33.3333333333333", "  7.25  " }) {
        const QString s = QString::fromLatin1(t);
        EXPECT_EQ(Val(s), s.trimmed().toDouble()) << t;
    }
    // Inside a longer text: a piece of a data-log row.
    const QString row = QStringLiteral("20.5,-1,abc");
    EXPECT_EQ(ValView(QStringView(row).mid(0, 4)), 20.5);
    EXPECT_EQ(ValView(QStringView(row).mid(5, 2)), -1);
    EXPECT_EQ(ValView(QStringView(row).mid(8)), 0);
}
