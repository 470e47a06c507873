#include <gtest/gtest.h>

#include "ChamberRig.h"

namespace
{

// The logging page as the key pad sees it: keeps the intervals it was given, refuses "0".
class IntervalLog : public DataLogging
{
public:
    explicit IntervalLog(QStringList &got)
        : m_got(got)
    {
    }
    QString FCommitLogInterval(const QString &minutes) override
    {
        m_got << minutes;
        return minutes == QLatin1String("0") ? QStringLiteral("Refused") : QString();
    }

private:
    QStringList &m_got;
};

struct KeyPad : ChamberRig {
    QStringList intervals;
    void TearDown() override
    {
        ChamberRig::TearDown();
        ChamberServiceRegistry().logging = {};
    }
    // A connected window of the model whose command set writes these keys (":W key,value").
    void Open(int model, int chamberMode, const QList<int> &keys)
    {
        QList<TestCmd> rows { { model * 100 + 99, QStringLiteral(":R? %1:1:%1").arg(model * 100 + 99) } };
        for (int k : keys)
            rows << TestCmd { k, {}, QStringLiteral(":W %1,#:1:WRITE").arg(k), true };
        Commands(model, rows);
        Load(model, model == 6 ? 5 : 1, chamberMode);
        Connect();
        clsChamberCntrl &l = w->Cntrlr();
        l.setR1L(-100);
        l.setR1H(537.3f);
        l.setR2L(0);
        l.setR2H(100);
        l.setR1ScaleDiv(10);
        l.setR2ScaleDiv(10);
        PShowStatusMsgClear();
    }
    void PShowStatusMsgClear() { w->PShowStatusMsg(QString(), false); }
    // The newest message of the line.
    QString Last() { return Line().section(u'\n', -1); }
    // Commits an entry of a kind for a key; gives what was sent.
    QStringList Commit(int kind, int key, const char *entry)
    {
        w->State().m_intKeyPadMode = qint16(kind);
        w->State().m_strKeyPadCmdIndex = QString::number(key);
        w->PShowKeyPad(true);
        Type(entry);
        w->PKeyPadCommit();
        EXPECT_FALSE(w->KeyPadOpen());
        EXPECT_TRUE(Entry().isEmpty());
        EXPECT_EQ(w->State().m_intKeyPadMode, 0);
        return Sent();
    }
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
    w->Cntrlr().setR1L(-100);
    w->Cntrlr().setR1H(200);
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

TEST_F(KeyPad, setPointsAreCheckedAgainstTheirChannelAndScaled)
{
    const QString outOfBounds = QStringLiteral(" Entry is Out of Bound Limits..... ");
    Open(1, 5, { 106, 107 });
    EXPECT_EQ(Commit(1, 106, "537.3"), QStringList({ "1:W 106,5373:1:WRITE" }));
    EXPECT_TRUE(Commit(1, 106, "537.4").isEmpty());
    EXPECT_EQ(Last(), outOfBounds + "-100 to 537.3");
    EXPECT_EQ(Commit(1, 106, "-100"), QStringList({ "1:W 106,-1000:1:WRITE" }));
    // The Tavrel 3's second channel: humidity scaled, pressure as typed, anything else not written.
    w->Controls().SetCaption(QStringLiteral("lblQY3Ch2Mode"), -1, QStringLiteral("6"));
    EXPECT_EQ(Commit(1, 107, "12.5"), QStringList({ "1:W 107,12.5:1:WRITE" }));
    w->Controls().SetCaption(QStringLiteral("lblQY3Ch2Mode"), -1, QStringLiteral("5"));
    EXPECT_EQ(Commit(1, 107, "12.5"), QStringList({ "1:W 107,125:1:WRITE" }));
    w->Controls().SetCaption(QStringLiteral("lblQY3Ch2Mode"), -1, QStringLiteral("-1"));
    PShowStatusMsgClear();
    EXPECT_TRUE(Commit(1, 107, "12.5").isEmpty());
    EXPECT_EQ(Last(), "");
    EXPECT_TRUE(Commit(1, 107, "101").isEmpty());
    EXPECT_EQ(Last(), outOfBounds + "0 to 100");

    // A chamber mode without the channel: closed silently.
    w.reset();
    Open(1, 7, { 106 });
    EXPECT_TRUE(Commit(1, 106, "25").isEmpty());
    EXPECT_EQ(Last(), "");

    // The Yokogawa: local mode first, then the loop's multiplier, which must be known.
    w.reset();
    Open(6, 5, { 650 });
    w->Cntrlr().setY750Mode(1);
    EXPECT_TRUE(Commit(1, 650, "25.5").isEmpty());
    EXPECT_EQ(Last(), " Must be in Local Mode to change this value, change mode then try again....");
    w->Cntrlr().setY750Mode(2);
    EXPECT_TRUE(Commit(1, 650, "25.5").isEmpty());
    EXPECT_TRUE(Last().contains(QStringLiteral("has not reported its scaling yet")));
    if (w->Controls().Has(QStringLiteral("lblData"), 698)) {
        w->Points().SetData(698, QStringLiteral("10"));
        EXPECT_EQ(Commit(1, 650, "25.5"), QStringList({ "1:W 650,255:1:WRITE" }));
    }
}

TEST_F(KeyPad, rangeLimitsMustFitASixteenBitRegister)
{
    Open(4, 1, { 422 });
    struct Case {
        const char *entry;
        const char *sent; // nullptr: refused
    };
    const Case cases[]
        = { { "3276.7", "32767" }, { "3276.8", nullptr }, { "-3276.7", "-32767" }, { "-3276.8", nullptr } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        const QStringList sent = Commit(5, 422, c.entry);
        if (c.sent) {
            EXPECT_EQ(sent, QStringList({ QStringLiteral("1:W 422,%1:1:WRITE").arg(QLatin1String(c.sent)) }));
        } else {
            EXPECT_TRUE(sent.isEmpty());
            EXPECT_EQ(Last(), " Entry is Out of Bound Limits..... ");
        }
    }
    w->Cntrlr().setR1ScaleDiv(-1);
    EXPECT_TRUE(Commit(5, 422, "10").isEmpty());
}

TEST_F(KeyPad, logIntervalAndPartlowInputCode)
{
    ChamberServiceRegistry().logging
        = [this](ChamberWindowHost &) { return std::make_unique<IntervalLog>(intervals); };
    Load(5);
    // The window set-up assumed the default RTD input.
    EXPECT_EQ(w->Controls().Caption(QStringLiteral("lblInputCode")), "7222");
    EXPECT_EQ(w->Controls().Get(QStringLiteral("lblInputCode")).tag, QStringLiteral("\u00B0C"));
    EXPECT_EQ(w->Cntrlr().TempMode(), -1);

    Commit(3, 0, "7");
    Commit(3, 0, "x");
    EXPECT_EQ(Last(), " Invalid Entry try again.");
    Commit(3, 0, "0");
    EXPECT_EQ(Last(), " Refused");
    EXPECT_EQ(intervals, QStringList({ "7", "0" }));

    struct Case {
        const char *code;
        int tempMode;
        int scaleSet;
        const char *tag;
        const char *shown;
    };
    const Case cases[] = {
        { "7223", 0, -1, "\u00B0F", "7223" },
        { "3413", 0, 0, "", "3413" },
        { "9999", 0, 0, "", "3413" }, // not in the list: the code shown stays
        { "7222", -1, -1, "\u00B0C", "7222" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        Commit(6, 503, c.code);
        EXPECT_EQ(w->Cntrlr().TempMode(), c.tempMode);
        EXPECT_EQ(w->Cntrlr().ScaleSet(), c.scaleSet);
        EXPECT_EQ(w->Controls().Get(QStringLiteral("lblInputCode")).tag, QString::fromUtf8(c.tag));
        EXPECT_EQ(w->Controls().Caption(QStringLiteral("lblInputCode")), c.shown);
    }
    EXPECT_TRUE(Last().endsWith(QStringLiteral(" Default Input Code 7222 corresponds to an RTD temperature "
                                               "sensor with a range of -100.9 C to +537.3 C.")));
}
