#include <gtest/gtest.h>

#include "wizards/NumericKeyPad.h"

namespace
{

using R = NumericKeyPad::Result;

// Types a text through the keyboard mapping, as the window's key preview does; the last result.
R Type(NumericKeyPad &pad, const char *keys)
{
    R last;
    for (const char *k = keys; *k; ++k) {
        const auto key = NumericKeyPad::MapKey(*k);
        if (key)
            last = pad.Press(*key);
    }
    return last;
}

} // namespace

TEST(KeyPad, okChecksTheBoundsInclusiveAndAcceptsWholeNumbersOnly)
{
    struct Case {
        const char *min, *max, *typed;
        R::Kind kind;
        const char *value;
    };
    const Case cases[] = {
        { "1", "30", "1", R::Accepted, "1" },
        { "1", "30", "30", R::Accepted, "30" },
        { "1", "30", "07", R::Accepted, "07" }, // as typed: the address box keeps the leading zero
        { "1", "30", "0", R::Message, "" },
        { "1", "30", "31", R::Message, "" },
        { "1", "1", "1", R::Accepted, "1" },
        { "1", "1", "2", R::Message, "" },
        // 1.5 lies within 1 to 30 but is no address: the box would keep its digits, 15.
        { "1", "30", "1.5", R::Message, "" },
        { "1", "30", "5.", R::Message, "" },
        { "1", "30", "5-", R::Message, "" }, // the sign key turns 5 into -5
        // A method without a range leaves the bounds empty: nothing can be accepted.
        { "", "", "1", R::Message, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.min) + ".." + c.max + " typed " + c.typed);
        NumericKeyPad pad;
        pad.SetBounds(QString::fromLatin1(c.min), QString::fromLatin1(c.max));
        Type(pad, c.typed);
        const R r = pad.Control(kpOK);
        EXPECT_EQ(r.kind, c.kind);
        if (c.kind == R::Accepted) {
            EXPECT_EQ(r.value, QString::fromLatin1(c.value));
        } else {
            EXPECT_EQ(r.message, QStringLiteral("Entry is Out of Bound Limits....."));
        }
        EXPECT_EQ(pad.Readout(), QString()); // emptied both ways
    }
}

TEST(KeyPad, emptyOrNonNumericEntryStaysOpenWithEachCopysMessage)
{
    NumericKeyPad chamber(KeyPadStyle::Chamber());
    chamber.SetBounds(QStringLiteral("1"), QStringLiteral("30"));
    EXPECT_EQ(chamber.Control(kpOK).kind, R::Nothing);

    NumericKeyPad port(KeyPadStyle::Port());
    port.SetBounds(QStringLiteral("1"), QStringLiteral("30"));
    const R r = port.Control(kpOK);
    EXPECT_EQ(r.kind, R::Message);
    EXPECT_EQ(r.message, QStringLiteral("Entry is invalide, try again ...."));
    port.Number(kKeyPoint);
    EXPECT_EQ(port.Control(kpOK).message, QStringLiteral("Entry is invalide, try again ...."));
    EXPECT_EQ(port.Readout(), QStringLiteral("."));
}

TEST(KeyPad, digitLimitCountsEveryKeyOfEachCopy)
{
    NumericKeyPad chamber(KeyPadStyle::Chamber());
    EXPECT_EQ(Type(chamber, "1234").kind, R::Nothing);
    R r = chamber.Number(5);
    EXPECT_EQ(r.message, QStringLiteral("Entry has reached its 4 character limit...."));
    EXPECT_EQ(chamber.Number(kKeySign).kind, R::Message);
    EXPECT_EQ(chamber.Readout(), QStringLiteral("1234"));

    NumericKeyPad port(KeyPadStyle::Port());
    Type(port, "123");
    r = port.Number(4);
    EXPECT_EQ(r.message, QStringLiteral("Entry has reached the character limit...., try again"));
    EXPECT_EQ(port.Readout(), QStringLiteral("123"));
}

TEST(KeyPad, signPointAndEditingKeys)
{
    struct Case {
        const char *keys;
        const char *readout;
    };
    // '-' stands for the +/- key, 'b' back space, 'c' clear entry.
    const Case cases[] = {
        { "-", "" },
        { "0-", "0" },
        { "5-", "-5" },
        { "5--", "5" },
        { "-5", "5" },
        { "2.5-", "-2.5" },
        { ".5--", "0.5" },
        { "1..", "1." },
        { "12b", "1" },
        { "b", "" },
        { "12c3", "3" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        NumericKeyPad pad(KeyPadStyle::Chamber());
        for (const char *k = c.keys; *k; ++k) {
            if (*k == '-')
                pad.Number(kKeySign);
            else if (*k == '.')
                pad.Number(kKeyPoint);
            else if (*k == 'b')
                pad.Control(kpBackSpace);
            else if (*k == 'c')
                pad.Control(kpClearEntry);
            else
                pad.Number(*k - '0');
        }
        EXPECT_EQ(pad.Readout(), QString::fromLatin1(c.readout));
    }
}

TEST(KeyPad, keyboardMappingAndCancel)
{
    for (int code : { 13, 108 }) {
        const auto k = NumericKeyPad::MapKey(code);
        ASSERT_TRUE(k);
        EXPECT_TRUE(k->control);
        EXPECT_EQ(k->index, kpOK);
    }
    EXPECT_EQ(NumericKeyPad::MapKey('+')->index, kKeySign);
    EXPECT_EQ(NumericKeyPad::MapKey('-')->index, kKeySign);
    EXPECT_EQ(NumericKeyPad::MapKey('.')->index, kKeyPoint);
    EXPECT_EQ(NumericKeyPad::MapKey('7')->index, 7);
    for (int code : { int('L'), int('a'), int(' '), 27, 8 })
        EXPECT_FALSE(NumericKeyPad::MapKey(code)) << code;

    NumericKeyPad pad;
    pad.SetBounds(QStringLiteral("1"), QStringLiteral("30"));
    Type(pad, "12");
    EXPECT_EQ(pad.Control(kpCancel).kind, R::Cancelled);
    EXPECT_EQ(pad.Readout(), QString());
    EXPECT_EQ(Type(pad, "12l").value, QStringLiteral("12")); // the letter l is Enter
}
