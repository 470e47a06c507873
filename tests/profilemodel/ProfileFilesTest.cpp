#include <gtest/gtest.h>

#include "profilemodel/ProfileFiles.h"

namespace
{

clsSTEP fileStep(qint16 type, std::initializer_list<std::pair<int, float>> args)
{
    clsSTEP s;
    s.setStepType(type);
    for (const auto &[i, v] : args)
        s.setArgs(i, v);
    return s;
}

// The four steps of the Tavrel V example: a ramp of 1 h 30 min to 25.0 with event 1 on, a hold of
// 10 min waiting for channel 1 at 25.0, a loop back to step 1 twice, a stop with outputs off.
clsProfileList exampleProfile()
{
    clsProfileList list;
    list.AddStep(fileStep(clsSTEP::Ramp,
        { { 0, 25 }, { 2, 1 }, { 3, 30 }, { 5, 1 }, { 6, 0 }, { 7, 0 }, { 8, 0 }, { 9, 0 }, { 10, 0 } }));
    list.AddStep(fileStep(clsSTEP::Hold, { { 11, 25 }, { 14, 10 } }));
    list.AddStep(fileStep(clsSTEP::Loop, { { 17, 1 }, { 18, 2 } }));
    list.AddStep(fileStep(clsSTEP::Stop, { { 22, 0 } }));
    return list;
}

std::vector<clsSTEP> steps(const clsProfileList &list)
{
    std::vector<clsSTEP> out;
    for (qint16 p = 1; p <= list.StepCount(); ++p) {
        clsSTEP s;
        list.GetStep(p, s);
        out.push_back(s);
    }
    return out;
}

const ProfileDisplay kCelsius { ChannelTemperature, ChannelTemperature, true };
const ProfileDisplay kFahrenheit { ChannelTemperature, ChannelTemperature, false };

} // namespace

TEST(ProfileFiles, kindFollowsTheFirstDotOfThePath)
{
    EXPECT_TRUE(IsTvpPath(QStringLiteral("/data/run.TvP")));
    EXPECT_FALSE(IsTvpPath(QStringLiteral("/data/run.mvp")));
    EXPECT_FALSE(IsTvpPath(QStringLiteral("/data/run")));
    EXPECT_FALSE(IsTvpPath(QStringLiteral("/data.old/run.tvp")));
}

TEST(ProfileFiles, mvpIsTheHandOffTextWithCrLfAndRoundTripsByteExact)
{
    const clsProfileList list = exampleProfile();
    const QByteArray bytes = MvpFileBytes(list);
    QByteArray expected = list.ProfileData().toLatin1();
    expected.replace("\r", "\r\n");
    expected += "\r\n";
    EXPECT_EQ(bytes, expected);
    EXPECT_TRUE(bytes.endsWith("0\r\n\r\n"));

    clsProfileList back;
    ASSERT_TRUE(ReadMvpBytes(bytes, back));
    EXPECT_EQ(steps(back), steps(list));
    EXPECT_EQ(MvpFileBytes(back), bytes);

    clsProfileList empty;
    EXPECT_EQ(MvpFileBytes(empty), QByteArray("\r\n"));
}

TEST(ProfileFiles, mvpReadRules)
{
    const QByteArray line1
        = "7,0,10,-1000,-1000,-1000,-1000,0,0,0,0,0,0,-1000,-1000,-1000,-1000,-1000,-1000,-1000,"
          "-1000,-1000,-1000,-1000,-1000,extra";
    const QByteArray line2
        = "9,4,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,"
          "-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,1";
    struct Case {
        const char *name;
        QByteArray bytes;
        bool ok;
        int count;
    };
    const Case cases[] = {
        { "last line without a following line is not read", line1 + "\r\n" + line2 + "\r\n", true, 1 },
        { "limits lines are skipped", "LiMiTs,1,2\r\n" + line1 + "\r\n\r\n", true, 1 },
        { "steps renumbered, extra fields ignored", line1 + "\r\n" + line2 + "\r\n\r\n", true, 2 },
        { "an empty line inside fails", line1 + "\r\n\r\n" + line2 + "\r\n\r\n", false, 1 },
        { "a field that is no number fails",
            line1 + "\r\n" + QByteArray(line2).replace("9,4", "9,x") + "\r\n\r\n", false, 1 },
        { "a step number beyond 16 bits fails", QByteArray(line1).replace("7,0", "40000,0") + "\r\n\r\n",
            false, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsProfileList list;
        EXPECT_EQ(ReadMvpBytes(c.bytes, list), c.ok);
        EXPECT_EQ(list.StepCount(), c.count);
        if (c.count > 0) {
            clsSTEP s;
            list.GetStep(1, s);
            EXPECT_EQ(s.StepNum(), 1);
            EXPECT_EQ(s.Args(0), 10.0f);
        }
    }

    QByteArray many;
    for (int i = 0; i < 1001; ++i)
        many += line2 + "\r\n";
    many += "\r\n";
    clsProfileList full;
    EXPECT_TRUE(ReadMvpBytes(many, full));
    EXPECT_EQ(full.StepCount(), 1000);
}

TEST(ProfileFiles, tvpExampleByteExactInCelsius)
{
    EXPECT_EQ(TvpFileBytes(exampleProfile(), kCelsius),
        QByteArray("= QYVINFO 1 0 0 0\r\n"
                   "=STP 0 1 0  250 -10000 10 300 0 10 0 0 0 0 0 0 0 -10000\r\n"
                   "=STP 0 2 2  250 -10000 0 100 0 -10000 0 0\r\n"
                   "=STP 0 3 1 10 20\r\n"
                   "=STP 0 4 4 0\r\n"));
}

TEST(ProfileFiles, tvpRoundTripsInBothUnits)
{
    clsProfileList list;
    list.AddStep(fileStep(clsSTEP::Ramp,
        { { 0, 25.25f }, { 1, -1000 }, { 4, 5 }, { 5, 1 }, { 6, 0 }, { 7, 0 }, { 8, 0 }, { 9, 0 },
            { 10, 0 } }));
    list.AddStep(fileStep(clsSTEP::Hold, { { 11, -1000 }, { 12, 40 }, { 13, 2 }, { 16, 1 } }));
    list.AddStep(fileStep(clsSTEP::Hold, { { 11, 25 }, { 16, 0 } }));
    list.AddStep(fileStep(clsSTEP::Loop, { { 17, 1 }, { 18, -1 } }));
    list.AddStep(fileStep(clsSTEP::Start, { { 19, 1 }, { 21, 30 } }));
    list.AddStep(fileStep(clsSTEP::Stop, { { 22, 0 } }));
    for (const ProfileDisplay &unit : { kCelsius, kFahrenheit }) {
        SCOPED_TRACE(unit.ShowCelcius ? "Celsius" : "Fahrenheit");
        const QByteArray bytes = TvpFileBytes(list, unit);
        clsProfileList back;
        ASSERT_TRUE(ReadTvpBytes(bytes, back, unit));
        // Written again from what was read, the file is the same byte for byte.
        EXPECT_EQ(TvpFileBytes(back, unit), bytes);
        const auto got = steps(back);
        ASSERT_EQ(got.size(), 6u);
        EXPECT_EQ(got[3].Args(18), -1.0f);
        EXPECT_EQ(got[5].Args(22), 0.0f);
        EXPECT_EQ(got[1].Args(16), 1.0f);
        EXPECT_EQ(got[2].Args(16), 0.0f);
        EXPECT_EQ(got[1].Args(11), -1000.0f);
        EXPECT_EQ(got[0].Args(2), -1000.0f); // unset ramp time written as 0 comes back unset
    }
    const QByteArray celsius = TvpFileBytes(list, kCelsius);
    EXPECT_TRUE(celsius.contains("=STP 0 1 0  252 -10000 0 0 50 10 0 0 0 0 0 0 0 -10000\r\n"));
    EXPECT_TRUE(celsius.contains("=STP 0 2 2 -10000  400 20 0 0 -10000 0 10\r\n"));
    EXPECT_TRUE(celsius.contains("=STP 0 3 2  250 -10000 0 0 0 -10000 0 20\r\n"));
    EXPECT_TRUE(celsius.contains("=STP 0 4 1 10 -10\r\n"));
    clsProfileList back;
    ReadTvpBytes(celsius, back, kCelsius);
    clsSTEP first;
    back.GetStep(1, first);
    EXPECT_FLOAT_EQ(first.Args(0), 25.2f);
}

TEST(ProfileFiles, tvpFileUnitGovernsTheReadNotTheEditor)
{
    const QByteArray fahrenheitFile
        = "= QYVINFO 1 0 0 1\r\n=STP 0 1 0  770 -10000 0 0 0 0 0 0 0 0 0 0 0 -10000\r\n";
    for (const ProfileDisplay &editor : { kCelsius, kFahrenheit }) {
        clsProfileList list;
        ASSERT_TRUE(ReadTvpBytes(fahrenheitFile, list, editor));
        clsSTEP s;
        list.GetStep(1, s);
        EXPECT_FLOAT_EQ(s.Args(0), 25.0f);
    }
    // Without a header the editor's own unit is used.
    const QByteArray bare = "=STP 0 1 0  770 -10000 0 0 0 0 0 0 0 0 0 0 0 -10000\r\n";
    clsProfileList list;
    ASSERT_TRUE(ReadTvpBytes(bare, list, kCelsius));
    clsSTEP s;
    list.GetStep(1, s);
    EXPECT_FLOAT_EQ(s.Args(0), 77.0f);
}

TEST(ProfileFiles, tvpReadFailuresAndOddLines)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        bool ok;
        int count;
        int type;
    };
    const Case cases[] = {
        { "other lines ignored", "REM hello\r\n=STP 0 1 4 10\r\n", true, 1, 4 },
        { "unknown type keeps type, all unset", "=STP 0 1 7 5 5\r\n", true, 1, 7 },
        { "blank line fails", "=STP 0 1 4 10\r\n   \r\n=STP 0 2 4 0\r\n", false, 1, 4 },
        { "short step line fails", "=STP 0 1 0 250\r\n", false, 0, 0 },
        { "short header fails", "= QYVINFO 1\r\n", false, 0, 0 },
        { "step number not a number fails", "=STP 0 x 4 0\r\n", false, 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsProfileList list;
        EXPECT_EQ(ReadTvpBytes(c.bytes, list, kCelsius), c.ok);
        EXPECT_EQ(list.StepCount(), c.count);
        if (c.count) {
            clsSTEP s;
            list.GetStep(1, s);
            EXPECT_EQ(s.StepType(), c.type);
        }
    }
}

TEST(ProfileFiles, tvpWriteRefusesValuesBeyondSixteenBits)
{
    clsProfileList list;
    list.AddStep(fileStep(clsSTEP::Ramp, { { 0, 4000 } }));
    EXPECT_THROW(TvpFileBytes(list, kCelsius), std::overflow_error);
}
