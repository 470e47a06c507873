// The register models: each step's register writes in both forms, numbered across the profile in
// tblZModBusAddressList, with each model's own numbering, fixed sequences and errors.
#include "CompilerTestSupport.h"

#include "core/texts/MessageCodeTexts.h"

namespace
{
const QString kCompileDone = QStringLiteral("Compile Completed ....");
const QString kCompileError = QStringLiteral("Error During Compile ....");

// The items of a register list.
QStringList Items(const QString &list)
{
    return list.split(u'|');
}
} // namespace

class RegisterCompile : public CompilerDb
{
protected:
    QStringList Numbers()
    {
        return Column(QStringLiteral("tblZModBusAddressList"), QStringLiteral("CmdNum"));
    }
    static QStringList Sequence(int n)
    {
        QStringList out;
        for (int i = 1; i <= n; ++i)
            out << QString::number(i);
        return out;
    }
};

TEST_F(RegisterCompile, tavrel4StartSharesStepOneAndStopEndsTheProgram)
{
    const QStringList lines { Line(1, 3, { { 21, "5" }, { 22, "6" }, { 23, "7" } }),
        Line(2, 0, { { 2, "25.5" }, { 4, "1" }, { 5, "30" }, { 7, "1" } }),
        Line(3, 0, { { 2, "30" }, { 5, "10" } }), Line(4, 4, { { 24, "1" } }) };
    EXPECT_EQ(Outcome(Run(2, lines)), std::make_tuple(true, kCompileDone, 3));
    const QString t = QStringLiteral("tblZQY4ProfileInput");
    EXPECT_EQ(Column(t, "StepNum;9016"), QStringList({ "1", "1", "2", "3" }));
    const QStringList mods = Column(t, "P_MODSTRING");
    EXPECT_EQ(mods[0], QStringLiteral(":6:8950:1:5|:6:8951:1:6|:6:8952:1:7|:6:8953:1:1"));
    EXPECT_EQ(mods[1],
        QStringLiteral(":6:9020:1:255|:6:9022:1:-10|:6:9114:1:1|:6:9115:1:30|:6:9024:1:1|:6:9025:1:0|"
                       ":6:9026:1:0|:6:9027:1:0|:6:9028:1:0|:6:9029:1:0|:6:9606:1:9999|:6:9607:1:9999|"
                       ":6:9604:1:0|:6:9605:1:0|:6:8942:1:0|:6:8944:1:0|:6:9016:1:1|:6:8946:1:0|:6:9036:1:0|"
                       ":6:9038:1:0|:6:9040:1:0"));
    // The Stop step holds the last Ramp's set point, sends 0 and 9999 elsewhere, and ends with its
    // first-step flag, last step and end mode; a profile with a Start step sends no auto-start flag.
    const QStringList stop = Items(mods[3]);
    EXPECT_EQ(stop.first(), QStringLiteral(":6:9020:1:300"));
    EXPECT_EQ(stop.mid(stop.size() - 3), QStringList({ ":6:8976:1:1", ":6:8996:1:3", ":6:9141:1:1" }));
    EXPECT_TRUE(stop.contains(QStringLiteral(":6:9114:1:0")));
    EXPECT_TRUE(stop.contains(QStringLiteral(":6:9606:1:9999")));
    EXPECT_EQ(Numbers(), Sequence(4 + 21 + 21 + 24));
    EXPECT_EQ(Commands("P_MODDISPLAY")[4], QStringLiteral("CMD Num = 5, Addr: 9020, Data: 255"));
    EXPECT_EQ(Commands("P_ASCDISPLAY")[4], QStringLiteral("CMD Num = 5, CMD: W 9020,255"));
    EXPECT_EQ(Commands("P_ASCSTRING")[4], QStringLiteral(":W 9020,255:1:WRITE"));

    // Without a Start step the Stop also clears the auto-start.
    ASSERT_TRUE(Run(2, QStringList { lines[1], Line(2, 2, { { 15, "1" } }), lines[3] }).compiled);
    EXPECT_EQ(Column(t, "StepNum;9016"), QStringList({ "1", "2", "3" }));
    EXPECT_TRUE(Column(t, "P_MODSTRING")[2].endsWith(QStringLiteral("|:6:9141:1:1|:6:8953:1:0")));
    EXPECT_TRUE(Column(t, "P_MODSTRING")[1].startsWith(QStringLiteral(":6:9020:1:255|")))
        << "a Hold step holds the Ramp's set point";

    // With minutes and seconds the ramp goes out as 90 min 20 s.
    chamber.TimeBase = 1;
    ASSERT_TRUE(Run(2, QStringList { Line(1, 0, { { 4, "1" }, { 5, "30" }, { 6, "20" } }) }).compiled);
    EXPECT_TRUE(Column(t, "P_MODSTRING")[0].contains(QStringLiteral(":6:9114:1:90|:6:9115:1:20|")));
}

TEST_F(RegisterCompile, tavrel4StepTypeErrors)
{
    const auto block = [&](qint32 code, const char *step, const char *type, const char *actual) {
        return Block(FGetProfileErrMsg(code), QLatin1String(step), QLatin1String(type), QStringLiteral("0"),
            QStringLiteral("0"), QLatin1String(actual));
    };
    EXPECT_EQ(Run(2, QStringList { Line(1, 2) }).ProfileMsg, block(6006, "1", "Hold", "2"));
    EXPECT_EQ(Run(2, QStringList { Line(1, 0), Line(2, 3) }).ProfileMsg, block(6013, "2", "Start", "3"));
    EXPECT_EQ(Run(2, QStringList { Line(1, 0), Line(2, 5) }).ProfileMsg,
        block(6003, "2", "Not Available ...", "0"));
    // A Hold right after the Start has no Ramp to take its set points from: the compile fails.
    EXPECT_EQ(Outcome(Run(2, QStringList { Line(1, 3, { { 21, "1" } }), Line(2, 2) })),
        std::make_tuple(false, kCompileError, 0));
}

TEST_F(RegisterCompile, partlowSegmentsAndTheirRegisters)
{
    SetOption(5, QStringLiteral("ProfileNum = 0, ProfileStepRange = '1|16'"));
    chamber.R1L = -50;
    chamber.R1H = 150;
    const QStringList lines {
        Line(1, 0, { { 2, "25" }, { 4, "0" }, { 5, "30" }, { 6, "0" }, { 7, "1" }, { 9, "1" } }),
        Line(2, 4, { { 24, "0" } })
    };
    EXPECT_EQ(Outcome(Run(5, lines)), std::make_tuple(true, kCompileDone, 2));
    const QString t = QStringLiteral("tblZP1460ProfileInput");
    EXPECT_EQ(Column(t, "FSetPoint;1007"), QStringList({ "250", "-32768" }));
    EXPECT_EQ(Column(t, "TRate;1023"), QStringList({ "30", "<null>" }));
    EXPECT_EQ(Column(t, "EOutputs;1039"), QStringList({ "5", "0" }));
    EXPECT_EQ(Column(t, "P_MODSTRING"),
        QStringList({ ":6:1007:1:250|:6:1023:1:30|:6:1039:1:5", ":6:1040:1:0|:6:1001:1:1" }));
    EXPECT_EQ(Column(t, "P_ASCSTRING"),
        QStringList({ ":W 1007,250:1:WRITE|:W 1023,30:1:WRITE|:W 1039,5:1:WRITE",
            ":W 1040,0:1:WRITE|:W 1001,1:1:WRITE" }));
    EXPECT_EQ(Numbers(), Sequence(5));
    EXPECT_EQ(Commands("P_MODDISPLAY")[0], QStringLiteral("CMD Num = 1, Addr: 1007, Data: 250"));
    EXPECT_EQ(Commands("P_ASCDISPLAY")[0], QStringLiteral("CMD Num = 1, Cmd: W 1007,250"));

    // The jump step writes the cycle count and is no segment; the end then adds none.
    ASSERT_TRUE(
        Run(5, QStringList { lines[0], Line(2, 1, { { 19, "1" }, { 20, "3" } }), lines[1] }).compiled);
    EXPECT_EQ(Column(t, "P_MODSTRING"),
        QStringList({ ":6:1007:1:250|:6:1023:1:30|:6:1039:1:5", ":6:1001:1:3", ":6:1040:1:0" }));
    EXPECT_EQ(Run(5, QStringList { lines[0], Line(2, 1), Line(3, 1) }).ProfileMsg,
        Block(FGetProfileErrMsg(6009), "3", "Loop", "1", "1", "2"));
}

TEST_F(RegisterCompile, yokogawaSegmentsWithTheirConfirmations)
{
    SetStepType(
        0, QStringLiteral("Y750 = 'TSP1;1811;0:TIME;1813;0:ON1;1817;0:OFF1;1818;0:ON2;1820;0:OFF2;1821;0'"));
    EXPECT_EQ(Outcome(Run(6, QStringList { Line(1, 0, { { 2, "25" }, { 5, "30" }, { 7, "1" } }) })),
        std::make_tuple(true, kCompileDone, 1));
    const QString t = QStringLiteral("tblZY750ProfileInput");
    EXPECT_EQ(Column(t, "P_ASCSTRING"),
        QStringList(
            { ":W 1701,1:1:WRITE|:W 1702,1:1:WRITE|:W 1811,250:1:WRITE|:W 1813,30:1:WRITE|:W 1817,0:1:WRITE|"
              ":W 1818,30:1:WRITE|*|*|:W 1804,1:1:WRITE|:R? 1804,1:1:685|:R? 1805,1:1:686" }));
    EXPECT_EQ(Column(t, "P_MODSTRING"), QStringList({ "DEF" }));
    EXPECT_EQ(Numbers(), Sequence(9));
    EXPECT_EQ(Commands("P_ASCDISPLAY")[0], QStringLiteral("CMD Num = 1, Cmd: W 1701,1"));
    EXPECT_EQ(Commands("P_ASCSTRING")[8], QStringLiteral(":R? 1805,1:1:686"));

    // A step that writes no register of either group sends its selection only.
    SetStepType(0, QStringLiteral("Y750 = 'TSP2;1812;0'"));
    EXPECT_EQ(Outcome(Run(6, QStringList { Line(1, 0, { { 2, "25" } }) })), std::make_tuple(true, kCompileDone, 1));
    EXPECT_EQ(Commands("P_ASCSTRING"), QStringList({ ":W 1701,1:1:WRITE", ":W 1702,1:1:WRITE" }));

    EXPECT_EQ(Run(6, QStringList { Line(1, 0, { { 2, "25" } }), Line(2, 4), Line(3, 4) }).ProfileMsg,
        Block(FGetProfileErrMsg(6012), "3", "Stop", "1", "1", "2"));
}

TEST_F(RegisterCompile, watlowF4SelectsProfileOneAndEndsWithTheNameAndTheSave)
{
    chamber.ProfileOneExists = -1;
    const QStringList lines { Line(1, 0, { { 2, "25.46" }, { 6, "30" } }), Line(2, 4, { { 24, "0" } }) };
    EXPECT_EQ(Outcome(Run(7, lines, QStringLiteral("ramp-1"))), std::make_tuple(true, kCompileDone, 2));
    const QString t = QStringLiteral("tblZWF4ProfileInput");
    const QStringList mods = Column(t, "P_MODSTRING");
    EXPECT_EQ(mods[0],
        QStringLiteral(
            ":6:4000:1:1|:6:4001:1:1|:6:4002:1:3|:6:25:1:0|:6:4000:1:1|:6:4001:1:1|:6:4002:1:1|"
            ":6:4000:1:1|:6:4001:1:1|:6:4003:1:1|:6:4009:1:0|:6:4010:1:0|:6:4011:1:30|:6:4044:1:255|*|"
            ":6:4030:1:0|:6:4031:1:0|:6:4032:1:0|:6:4033:1:0|:6:4034:1:0|:6:4035:1:0"));
    EXPECT_EQ(mods[1],
        QStringLiteral(
            ":6:4000:1:1|:6:4001:1:2|:6:4003:1:5|:6:4060:1:1|:6:3500:1:82|:6:3501:1:65|:6:3502:1:77|"
            ":6:3503:1:80|:6:3504:1:49|:6:3505:1:32|:6:3506:1:32|:6:3507:1:32|:6:3508:1:32|:6:3509:1:32|"
            ":6:25:1:0"));
    EXPECT_TRUE(Column(t, "P_ASCSTRING")[1].endsWith(QStringLiteral(":W 3509,32:1:WRITE|:W 25,0:1:WRITE|")));
    // "*" sends nothing and takes no number.
    EXPECT_EQ(Numbers(), Sequence(7 + 13 + 15));
    EXPECT_EQ(Commands("P_ASCDISPLAY")[13], QStringLiteral("CMD Num = 14, Cmd: W 4044,255"));

    chamber.ProfileOneExists = 0;
    ASSERT_TRUE(Run(7, lines).compiled);
    EXPECT_TRUE(Column(t, "P_MODSTRING")[0].startsWith(
        QStringLiteral(":6:4000:1:1|:6:4001:1:1|:6:4002:1:1|:6:4000:1:1|")));
    chamber.ProfileOneExists = -2;
    ASSERT_TRUE(Run(7, lines).compiled);
    EXPECT_EQ(Commands().first(), QStringLiteral(":6:4000:1:1"));
    EXPECT_EQ(Numbers().size(), 13 + 15);
}

TEST_F(RegisterCompile, watlowF4RangeErrors)
{
    SetOption(7, QStringLiteral("ProfileStepRange = '1|40'"));
    const QString ramp = Line(1, 0, { { 2, "25" } });
    struct Case {
        QStringList lines;
        QString message;
    };
    const Case cases[] = {
        { { Line(1, 0, { { 2, "200" } }) },
            Block("Ch 1 Setpoint Out of Controller Range ...", "1", "Ramp", "-40", "180", "200") },
        { { Line(1, 0, { { 2, "25" }, { 5, "120" } }) },
            Block("Ramp Min Error ...", "1", "Ramp", "0", "59", "120") },
        { { Line(1, 3, { { 21, "8" } }) },
            Block("Invalid AutoStart Day Error ...", "1", "Start", "0", "7", "8") },
        { { ramp, Line(2, 1, { { 19, "50" }, { 20, "2" } }) },
            Block("Jump Step Error ...", "2", "Loop", "1", "40", "50") },
        // The controller has no endless loop: its jump count is the one range that refuses -1.
        { { ramp, Line(2, 1, { { 19, "1" }, { 20, "-1" } }) },
            Block("Jump Step Error ...", "2", "Loop", "0", "999", "-1") },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Outcome(Run(7, c.lines)), std::make_tuple(false, c.message, 0)) << c.message.toStdString();

    // A wait on channel 1 keeps the value as entered; the ramp's set point is rounded to tenths.
    ASSERT_TRUE(
        Run(7, QStringList { Line(1, 0, { { 2, "25.46" } }), Line(2, 2, { { 13, "25.46" } }) }).compiled);
    EXPECT_EQ(Column(QStringLiteral("tblZWF4ProfileInput"), "CH1SP;4044").value(0), QStringLiteral("255"));
    EXPECT_EQ(Column(QStringLiteral("tblZWF4ProfileInput"), "CH1ACT;4022").value(1), QStringLiteral("254.6"));
}

TEST_F(RegisterCompile, yokogawaAndPartlowRangeErrors)
{
    struct Case {
        int model;
        int chamberMode;
        QStringList lines;
        QString message;
    };
    const QString ramp = Line(1, 0, { { 2, "25" }, { 3, "50" } });
    const Case cases[] = {
        { 6, 1, { Line(1, 4) }, Block(FGetProfileErrMsg(6006), "1", "Stop", "0", "0", "0") },
        { 6, 5, { Line(1, 0, { { 2, "25" } }) },
            Block(FGetProfileErrMsg(6014), "1", "Ramp", "0", "100", "Not Supported") },
        { 6, 1, { ramp, Line(2, 2, { { 16, "5" } }) },
            Block(FGetProfileErrMsg(6015), "2", "Hold", "-40", "180", "User Input") },
        { 6, 1, { ramp, Line(2, 2, { { 13, "190" } }) },
            Block("Wait Step Ch 1 Actual Out of Controller Range ...", "2", "Hold", "-40", "180", "190") },
        { 6, 1, { Line(1, 0, { { 2, "25" }, { 5, "75" } }) },
            Block("Ramp Min Error ...", "1", "Ramp", "0", "59", "75") },
        // The set point is tested and shown rounded to tenths.
        { 5, 1, { Line(1, 0, { { 2, "180.06" } }) },
            Block("Ch 1 Setpoint Out of Controller Range ...", "1", "Ramp", "-40", "180", "180.1") },
        { 5, 1, { ramp, Line(2, 1, { { 19, "1" }, { 20, "-1" } }) },
            Block("Jump Count Error ...", "2", "Loop", "0", "99", "-1") },
    };
    for (const Case &c : cases) {
        chamber.ChamberMode = c.chamberMode;
        EXPECT_EQ(Outcome(Run(c.model, c.lines)), std::make_tuple(false, c.message, 0))
            << c.message.toStdString();
    }
}
