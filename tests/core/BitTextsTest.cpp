#include <gtest/gtest.h>

#include <stdexcept>

#include "core/texts/BitTexts.h"

namespace
{

enum class Fn { Str, Ord, Ord4, Str16, Str32 };

struct Case {
    Fn fn;
    double value;
    qint32 order;
    bool commas;
    const char *expected;
};

QString run(const Case &c)
{
    switch (c.fn) {
    case Fn::Str:
        return FDecToBinaryStr(c.value, c.commas);
    case Fn::Ord:
        return FDecToBinaryStrOrd(c.value, c.order, c.commas);
    case Fn::Ord4:
        return FDecToBinaryStrOrd4(c.value, c.order, c.commas);
    case Fn::Str16:
        return FDecToBinaryStr16(c.value, c.order, c.commas);
    case Fn::Str32:
        return FDecToBinaryStr32(c.value, c.commas);
    }
    return {};
}

} // namespace

TEST(BitTexts, widthsOrdersAndCommas)
{
    const Case cases[] = {
        { Fn::Str, 5, -1, false, "00000101" },
        { Fn::Str, 5, -1, true, "0,0,0,0,0,1,0,1" },
        { Fn::Str, 0, -1, false, "00000000" },
        { Fn::Str, 255, -1, false, "11111111" },
        { Fn::Str, 300, -1, false, "0000000100101100" },
        { Fn::Str, 65535, -1, false, "1111111111111111" },
        { Fn::Str, 65536, -1, false, "000000010000000000000000" },
        { Fn::Str, 16777221, -1, false, "000000000000000000000101" }, // bit 24 dropped
        { Fn::Str, -1, -1, false, "11111111" },
        { Fn::Str, 2.5, -1, false, "00000010" }, // half to even
        { Fn::Str, 255.5, -1, false, "0" }, // between ranges: one bit of 256
        { Fn::Str, 15.5, -1, false, "0" },
        { Fn::Ord, 5, 0, false, "10100000" },
        { Fn::Ord, 5, 0, true, "1,0,1,0,0,0,0,0" },
        { Fn::Ord, 5, 7, false, "" },
        { Fn::Ord, 5, 1, false, "" },
        { Fn::Ord4, 5, -1, false, "0101" },
        { Fn::Ord4, 5, 0, false, "1010" },
        { Fn::Ord4, -1, -1, false, "1" },
        { Fn::Ord4, -2, 0, false, "0" },
        { Fn::Ord4, 200, -1, false, "11001000" },
        { Fn::Ord4, 300, 0, false, "0011010010000000" },
        { Fn::Ord4, 15.5, -1, false, "0" },
        { Fn::Str16, 5, -1, false, "0000000000000101" },
        { Fn::Str16, 5, 0, true, "1,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0" },
        { Fn::Str16, -1, -1, false, "1111111111111111" },
        { Fn::Str16, 5, 3, false, "" },
        { Fn::Str32, 5, 0, false, "00000000000000000000000000000101" },
        { Fn::Str32, -1, 0, false, "00000000000000000000000000000000" },
        { Fn::Str32, 2147483647, 0, false, "01111111111111111111111111111111" },
        { Fn::Str32, 0.6, 0, false, "00000000000000000000000000000000" }, // weight 1 exceeds 0.6
        { Fn::Str32, 3, 0, true, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,1" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(c), QString::fromLatin1(c.expected))
            << "fn " << int(c.fn) << " value " << c.value << " order " << c.order << " commas " << c.commas;
}

TEST(BitTexts, valuesOutside32BitsOverflow)
{
    EXPECT_THROW(FDecToBinaryStr(2147483648.0, false), std::overflow_error);
    EXPECT_THROW(FDecToBinaryStrOrd4(-2147483649.0, 0, false), std::overflow_error);
    EXPECT_THROW(FDecToBinaryStr16(1e12, -1, false), std::overflow_error);
    EXPECT_THROW(FDecToBinaryStr32(2147483647.5, false), std::overflow_error);
}

TEST(BitTexts, binaryTextToNumber)
{
    const std::pair<const char *, qint32> cases[] = {
        { "", 0 },
        { "00000101", 5 },
        { "1x1", 5 },
        { "0,1", 1 },
        { "1,0", 4 }, // a comma takes a bit position
        { "0000000000000000000000000000000000000001", 1 },
        { "1111111111111111111111111111111", 2147483647 },
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(FBinaryStrToLong(QString::fromLatin1(text)), value) << text;
    EXPECT_THROW(FBinaryStrToLong(QStringLiteral("10000000000000000000000000000000")), std::overflow_error);

    for (double v : { 0.0, 1.0, 255.0, 256.0, 40000.0, 65536.0, 16777215.0 })
        EXPECT_EQ(FBinaryStrToLong(FDecToBinaryStr(v, false)), v) << v;
}
