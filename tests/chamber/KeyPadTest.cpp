#include <gtest/gtest.h>

#include "ChamberRig.h"

namespace
{

struct KeyPad : ChamberRig {
    QString Entry() { return w->Controls().Caption(QStringLiteral("lblReadout")); }
    void Keys(const QList<int> &keys)
    {
        for (int k : keys)
            w->cmdNumber_Click(k);
    }
    void Type(const char *text)
    {
        w->Controls().SetCaption(QStringLiteral("lblReadout"), -1, QString::fromLatin1(text));
    }
};

} // namespace

TEST_F(KeyPad, sevenDigitsSignAndPoint)
{
    Load(1);
    Keys({ 1, 2, 3, 4, 5, 6, 7 });
    EXPECT_EQ(Entry(), "1234567");
    Keys({ 8, 11, 10 });
    EXPECT_EQ(Entry(), "1234567");
    EXPECT_EQ(Line(), " Entry has reached its 7 number limit....");
    w->cmdCntrl_Click(3);
    EXPECT_EQ(Entry(), "123456");

    struct SignCase {
        const char *before;
        int key;
        const char *after;
    };
    const SignCase cases[] = {
        { "", 10, "" },
        { "0", 10, "0" },
        { "0.", 10, "0." },
        { "12", 10, "-12" },
        { "-12", 10, "12" },
        { "-0.50", 10, "0.5" },
        { "1.5", 11, "1.5" },
        { "15", 11, "15." },
    };
    for (const SignCase &c : cases) {
        SCOPED_TRACE(c.before);
        Type(c.before);
        w->cmdNumber_Click(c.key);
        EXPECT_EQ(Entry(), QString::fromLatin1(c.after));
    }
}

TEST_F(KeyPad, keysOnlyWhileOpenAndTheLetterLCommits)
{
    Commands(
        1, { { 199, QStringLiteral(":R? 199:1:199") }, { 106, {}, QStringLiteral(":SP #:1:WRITE"), true } });
    Load(1);
    Connect();
    int key = '5';
    EXPECT_FALSE(w->KeyPress(key));
    EXPECT_EQ(key, '5');
    EXPECT_TRUE(Entry().isEmpty());

    w->cmdChange_Click(106);
    ASSERT_TRUE(w->KeyPadOpen());
    for (int k : { '2', '5', '.', '5' }) {
        int typed = k;
        EXPECT_TRUE(w->KeyPress(typed));
        EXPECT_EQ(typed, 7);
    }
    int other = 'x';
    EXPECT_FALSE(w->KeyPress(other));
    EXPECT_EQ(other, 'x');
    w->Cntrlr().setR1ScaleDiv(10);
    int commit = 'l';
    EXPECT_TRUE(w->KeyPress(commit));
    // The value goes out in the controller's units: scaled by the channel's divisor.
    EXPECT_EQ(Sent(), QStringList({ "1:SP 255:1:WRITE" }));
    EXPECT_FALSE(w->KeyPadOpen());
    EXPECT_TRUE(Entry().isEmpty());
    EXPECT_EQ(w->State().m_intKeyPadMode, 0);
}

TEST_F(KeyPad, commitRefusesWhatCannotBeSent)
{
    Commands(
        1, { { 199, QStringLiteral(":R? 199:1:199") }, { 106, {}, QStringLiteral(":SP #:1:WRITE"), true } });
    Load(1);
    Connect();
    for (const char *entry : { "", "1.2.3" }) {
        SCOPED_TRACE(entry);
        w->cmdChange_Click(106);
        Type(entry);
        w->cmdCntrl_Click(2);
        EXPECT_EQ(Line(), " Invalid Entry try again.");
        EXPECT_FALSE(w->KeyPadOpen());
    }
    // A divisor the controller has not reported yet (-1) would negate the set point.
    w->Cntrlr().setR1ScaleDiv(-1);
    w->cmdChange_Click(106);
    Type("25");
    w->cmdCntrl_Click(2);
    EXPECT_TRUE(Sent().isEmpty());
}
