// The compile entry and frame, on the Tavrel 3, Watlow 942 and Tavrel 5 (one "= STP" row per step):
// rows and command texts, coded and range errors with their exact message blocks, run-time failures,
// and the clearing of a chamber's earlier rows.
#include "CompilerTestSupport.h"

#include "core/texts/MessageCodeTexts.h"

namespace
{
const QString kDone = QStringLiteral("Compile Completed ....");
const QString kRunTime = QStringLiteral("Error During Compile ....");
} // namespace

class Compiling : public CompilerDb
{
};

TEST_F(Compiling, tavrel3StepsBecomeRowsAndStepCommands)
{
    const QStringList lines { Line(1, 0, { { 2, "25.46" }, { 5, "30" }, { 7, "1" }, { 18, "0" } }),
        Line(2, 2, { { 13, "25" }, { 15, "1" } }), Line(3, 4, { { 24, "1" } }) };
    EXPECT_EQ(Outcome(Run(1, lines)), std::make_tuple(true, kDone, 3));
    const QString t = QStringLiteral("tblZQY3ProfileInput");
    EXPECT_EQ(Column(t, "P_CMDSTRING"),
        QStringList({ "1 1 0 255 -1 0 30 0 1 0 0 0 0 0", "1 2 2 250 * 1 0 -1000 *", "1 3 4 1" }));
    EXPECT_EQ(Column(t, "CH1SP"), QStringList({ "255", "-10", "-10" }));
    EXPECT_EQ(Column(t, "WaitEvent"), QStringList({ "1", "*", "*" }));
    EXPECT_EQ(Column(t, "Hold"), QStringList({ "0", "0", "1" }));
    EXPECT_EQ(Column(t, "CMDSENT"), QStringList({ "0", "0", "0" }));

    // In degrees F the value is converted before its test: 25 C is 77 F, sent times the divisor.
    chamber.TempMode = 0;
    chamber.R1H = 350;
    ASSERT_TRUE(Run(1, QStringList { Line(1, 0, { { 2, "25" } }) }).compiled);
    EXPECT_EQ(Column(t, "CH1SP"), QStringList({ "770" })) << "the earlier compile's rows are gone";
}

TEST_F(Compiling, codedErrorsGiveTheirMessageBlocks)
{
    const QString na = QStringLiteral("Not Available ...");
    const QString zero = QStringLiteral("0");
    struct Case {
        const char *name;
        QString text;
        QString message;
    };
    const QString good = Line(1, 0, { { 2, "25" } });
    const Case cases[] = {
        { "empty", QString(), Block("No Profile Step Data ...", "No Data ", na, zero, zero, zero) },
        { "empty line", good + QStringLiteral("\r\r"),
            Block("Profile Step Data Missing ...", "No Step Data ", na, zero, zero, zero) },
        { "24 fields", Profile({ good.section(u',', 0, 23) }),
            Block("Profile Step Data Corruption ...", "Step Data Corruption", na, zero, zero, zero) },
        { "26 fields", Profile({ good + QStringLiteral(",0") }),
            Block("Profile Step Data Corruption ...", "Step Data Corruption", na, zero, zero, zero) },
        { "exponent", Profile({ Line(1, 0, { { 2, "1E3" } }) }),
            Block("Profile Step Data Corruption ...", "Step Data Corruption", na, zero, zero, zero) },
        { "CR LF", Profile({ good, good }).replace(QStringLiteral("\r"), QStringLiteral("\r\n")),
            Block("Profile Step Data Corruption ...", "Step Data Corruption", na, zero, zero, zero) },
        { "ramp hours", Profile({ good, good, Line(3, 0, { { 4, "120" } }) }),
            Block("Ramp Hour Error ...", "3", "Ramp", "0", "99", "120") },
        { "set point", Profile({ Line(1, 0, { { 2, "200" } }) }),
            Block("Ch 1 Setpoint Out of Controller Range ...", "1", "Ramp", "-40", "180", "200") },
        { "jump count", Profile({ Line(1, 1, { { 19, "1" }, { 20, "-2" } }) }),
            Block("Jump Count Error ...", "1", "Loop", "-1", "99", "-2") },
        // 2.6 is written as step type 3 but looked up as 2.6: no such step type.
        { "step type",
            Profile({ Line(1, 0), QString(good).replace(QStringLiteral("1,0,"), QStringLiteral("2,2.6,")) }),
            Block("Profile Invalid Step Type...", "2", na, zero, zero, zero) },
        // Without any CR no step is compiled; the count 0 lies below the step range.
        { "no CR", good, Block("Profile Exceeds Line Limit ...", "", "Ramp", zero, "99", zero) },
    };
    for (const Case &c : cases) {
        const ProfileCompileResult r = Run(1, c.text);
        EXPECT_FALSE(r.compiled) << c.name;
        EXPECT_EQ(r.ProfileMsg.value_or(QString()), c.message) << c.name;
        EXPECT_EQ(r.ProfileTTLSteps.value_or(-99), 0) << c.name;
    }
}

TEST_F(Compiling, templateAndLineLimitErrors)
{
    SetStepType(0, QStringLiteral("QY3 = ''"));
    EXPECT_EQ(Run(1, QStringList { Line(1, 0) }).ProfileMsg,
        Block("Profile Step not Setup ...", "1", "Ramp", "0", "0", "0"));
    EXPECT_EQ(Column(QStringLiteral("tblZQY3ProfileInput"), "P_CMDSTRING"), QStringList({ "DEF" }))
        << "the step whose template failed keeps its stored row";
    SetStepType(0, QStringLiteral("QY3 = 'StepNum'"));
    EXPECT_EQ(Run(1, QStringList { Line(1, 0) }).ProfileMsg,
        Block("Profile Invalid Step Field ...", "1", "Ramp", "0", "0", "0"));

    SetOption(1, QStringLiteral("ProfileStepRange = '1|2', ProfileJCntRange = '-1|99'"));
    SetStepType(0, QStringLiteral("QY3 = 'StepNum:CH1SP'"));
    const ProfileCompileResult r
        = Run(1, QStringList { Line(1, 0), Line(2, 0), Line(2, 1, { { 20, "-1" } }) });
    EXPECT_EQ(Outcome(r),
        std::make_tuple(false, Block("Profile Exceeds Line Limit ...", "2", "Loop", "0", "2", "3"), 3))
        << "a count beyond the range keeps the count and the rows";
    EXPECT_EQ(Column(QStringLiteral("tblZQY3ProfileInput"), "StepNum").size(), 3);
}

// The editor offers -1 as the endless jump count; it passes where the shipped range of the controller
// admits it and is refused with the range where the controller has no endless loop.
TEST_F(Compiling, endlessJumpCountFollowsTheControllersRange)
{
    const QStringList lines { Line(1, 0, { { 2, "25" }, { 3, "50" } }),
        Line(2, 1, { { 19, "1" }, { 20, "-1" } }), Line(3, 4, { { 24, "0" } }) };
    chamber.ChamberMode = 5;
    for (const int model : { 1, 2, 3 })
        EXPECT_EQ(Outcome(Run(model, lines)), std::make_tuple(true, kDone, 3)) << "model " << model;
    EXPECT_EQ(Column(QStringLiteral("tblZQY3ProfileInput"), "JmpCnt"), QStringList({ "0", "-1", "0" }))
        << "the last compile of each table stays";
    EXPECT_EQ(Run(4, lines).ProfileMsg, Block("Jump Count Error ...", "2", "Loop", "0", "99", "-1"));
}

// The step-type row of every model that compiles through it: a missing row, a step code the
// controller cannot run and an empty template, each with the code its compiler gives.
TEST_F(Compiling, stepTypeRowErrorsOfEveryModel)
{
    enum Fault { NoRow, NoCode, NoTemplate };
    struct Case {
        int model;
        const char *column; // the model's template column; its step code column adds "_STYPE"
        Fault fault;
        qint32 code;
    };
    const Case cases[] = {
        { 1, "QY3", NoRow, 6003 },
        { 1, "QY3", NoTemplate, 6004 },
        { 3, "QY5", NoRow, 6003 },
        { 3, "QY5", NoTemplate, 6004 },
        { 4, "W942", NoRow, 6004 },
        { 4, "W942", NoCode, 6003 },
        { 4, "W942", NoTemplate, 6004 },
        { 5, "P1460", NoRow, 6004 },
        { 5, "P1460", NoCode, 6003 },
        { 5, "P1460", NoTemplate, 6004 },
        { 6, "Y750", NoRow, 6004 },
        { 6, "Y750", NoCode, 6003 },
        { 6, "Y750", NoTemplate, 6005 },
        { 7, "WF4", NoRow, 6004 },
        { 7, "WF4", NoCode, 6003 },
        { 7, "WF4", NoTemplate, 6004 },
    };
    Exec(sup, QStringLiteral("create table shipped as select * from tblAProfileStepTypes"));
    const QStringList ramp { Line(1, 0, { { 2, "25" }, { 5, "30" } }) };
    for (const Case &c : cases) {
        const QString column = QLatin1String(c.column);
        Exec(sup, QStringLiteral("delete from tblAProfileStepTypes"));
        Exec(sup, QStringLiteral("insert into tblAProfileStepTypes select * from shipped"));
        if (c.fault == NoRow)
            Exec(sup, QStringLiteral("delete from tblAProfileStepTypes where ProgID = 0"));
        else
            SetStepType(0,
                c.fault == NoCode ? column + QStringLiteral("_STYPE = -1")
                                  : column + QStringLiteral(" = ''"));
        const QString type = c.fault == NoRow ? QStringLiteral("Not Available ...") : QStringLiteral("Ramp");
        EXPECT_EQ(Outcome(Run(c.model, ramp)),
            std::make_tuple(false, Block(FGetProfileErrMsg(c.code), "1", type, "0", "0", "0"), 0))
            << c.column << " fault " << int(c.fault);
    }
}

TEST_F(Compiling, runTimeFailuresNeverReportATransfer)
{
    // A value beyond the controller's 16-bit field, a template naming a missing column, a database
    // error: the message says the compile failed and nothing is counted.
    EXPECT_EQ(
        Outcome(Run(1, QStringList { Line(1, 0, { { 4, "40000" } }) })), std::make_tuple(false, kRunTime, 0));
    SetStepType(0, QStringLiteral("QY3 = 'StepNum:NoSuchColumn'"));
    EXPECT_EQ(Outcome(Run(1, QStringList { Line(1, 0) })), std::make_tuple(false, kRunTime, 0));
    // The stored row of a step whose template fails goes to its table after the failure: a table that
    // refuses it ends the compile the same way.
    SetStepType(0, QStringLiteral("QY3 = ''"));
    Exec(sup,
        QStringLiteral("create trigger refuse before insert on tblZQY3ProfileInput "
                       "begin select raise(abort, 'refused'); end"));
    EXPECT_EQ(Outcome(Run(1, QStringList { Line(1, 0) })), std::make_tuple(false, kRunTime, 0));
    Exec(sup, QStringLiteral("drop trigger refuse"));
    Exec(sup, QStringLiteral("drop view qrytblZQY3ProfileDisplay"));
    Exec(sup, QStringLiteral("drop view qrytblZQY3_TP_ProfileDisplay"));
    Exec(sup, QStringLiteral("alter table tblZQY3ProfileInput rename to gone"));
    EXPECT_EQ(Outcome(Run(1, QStringList { Line(1, 0) })), std::make_tuple(false, kRunTime, 0))
        << "a table that cannot be cleared compiles nothing";
}

TEST_F(Compiling, modelsWithoutACompilerTouchNothing)
{
    Exec(sup,
        QStringLiteral(
            "insert into tblZQY3ProfileInput (ChamberID, ControllerID, StepNum) values (7, 1, 1)"));
    for (const int model : { 0, 8, 42 }) {
        chamber.InterfaceID = model;
        ProfileCompileInput in;
        in.ProfileStepData = Profile({ Line(1, 0) });
        ProfileOptions none;
        in.options = &none;
        in.chamber = chamber;
        ProfileRowStore rows(sup);
        EXPECT_EQ(Outcome(compiler.FSaveProfile(in, rows)), std::make_tuple(false, kRunTime, 0))
            << "never the transfer message of a profile that was not compiled";
    }
    EXPECT_EQ(Column(QStringLiteral("tblZQY3ProfileInput"), "StepNum"), QStringList({ "1" }));
}

TEST_F(Compiling, aCompileClearsOnlyItsOwnChambersRows)
{
    Exec(sup,
        QStringLiteral(
            "insert into tblZW942ProfileInput (ChamberID, ControllerID, StepNum) values (8, 4, 1)"));
    Exec(sup,
        QStringLiteral(
            "insert into tblZW942ProfileInput (ChamberID, ControllerID, StepNum) values (7, 4, 9)"));
    ASSERT_TRUE(Run(4, QStringList { Line(1, 0, { { 2, "20" } }) }).compiled);
    EXPECT_EQ(Column(QStringLiteral("tblZW942ProfileInput"), "StepNum"), QStringList({ "1" }));
    EXPECT_EQ(Column(QStringLiteral("tblZW942ProfileInput"), "StepNum", 8), QStringList({ "1" }));
}

TEST_F(Compiling, watlow942WritesItsStepCodesAndChannelOne)
{
    const QStringList lines { Line(1, 0, { { 2, "25.46" }, { 5, "30" }, { 7, "1" } }),
        Line(2, 2, { { 15, "1" }, { 16, "15" } }), Line(3, 1, { { 19, "1" }, { 20, "3" } }),
        Line(4, 4, { { 24, "1" } }) };
    EXPECT_EQ(Outcome(Run(4, lines)), std::make_tuple(true, kDone, 4));
    const QString t = QStringLiteral("tblZW942ProfileInput");
    EXPECT_EQ(Column(t, "P_CMDSTRING"),
        QStringList({ "1 1 255 0 30 0 1 0", "2 2 1 15 0 0 0", "3 3 1 3", "4 4 0" }));
    EXPECT_EQ(Column(t, "Hold"), QStringList({ "1", "1", "1", "0" }));

    chamber.TempMode = 0;
    chamber.R1H = 350;
    ASSERT_TRUE(Run(4, QStringList { Line(1, 0, { { 2, "25.46" } }) }).compiled);
    EXPECT_EQ(Column(t, "CH1SP"), QStringList({ "778" })) << "77.8 F is tested and sent";

    // A step type the controller cannot run, and a wait beyond its range.
    EXPECT_EQ(Run(4, QStringList { Line(1, 3, { { 21, "1" } }) }).ProfileMsg,
        Block("Profile Invalid Step Type...", "1", "Start", "0", "0", "0"));
    EXPECT_EQ(Run(4, QStringList { Line(1, 2, { { 16, "120" } }) }).ProfileMsg,
        Block("Wait Minute Error ...", "1", "Hold", "0", "59", "120"));
}

TEST_F(Compiling, tavrel5SendsTenthsInItsAsciiColumn)
{
    const QStringList lines { Line(1, 0, { { 2, "25.5" }, { 5, "30" }, { 7, "1" } }),
        Line(2, 4, { { 24, "0" } }) };
    EXPECT_EQ(Outcome(Run(3, lines)), std::make_tuple(true, kDone, 2));
    const QString t = QStringLiteral("tblZQY5ProfileInput");
    EXPECT_EQ(Column(t, "P_ASCSTRING"), QStringList({ "1 0 255.0 -10000 0 300 0 10 0 0 0 0 0", "2 4 0" }));
    EXPECT_EQ(Column(t, "P_CMDSTRING"), QStringList({ "DEF", "DEF" }));

    chamber.TempMode = 0;
    chamber.R1H = 350;
    ASSERT_TRUE(Run(3, QStringList { Line(1, 0, { { 2, "25.5" } }) }).compiled);
    EXPECT_EQ(Column(t, "CH1SP"), QStringList({ "779.0" }));
    // A Start step must open the profile.
    EXPECT_EQ(Run(3, QStringList { Line(1, 0), Line(2, 3) }).ProfileMsg,
        Block("Start step must be the first step in a profile ...", "2", "Start", "0", "0", "0"));
}

// The compiled tables read back through the display views for the chamber window.
TEST_F(Compiling, readBacksShowTheCompiledRows)
{
    ASSERT_TRUE(Run(1, QStringList { Line(1, 0, { { 2, "25" }, { 5, "30" } }), Line(2, 4, { { 24, "0" } }) })
                    .compiled);
    ProfileRowStore rows(sup);
    const QString title = options.ProfileTitle();
    EXPECT_EQ(compiler.FGetProfileDisplay(chamber, title, rows),
        QStringLiteral("1,0,250,-1,StepNum:StepType:CH1SP:CH2SP:RampHrs:RampMin:RampSec:Event1:Event2:Event3:"
                       "Event4:Event5:Event6\r2,4,-10,-1,StepNum:StepType:Hold\r"));
    EXPECT_EQ(compiler.FGetProfileDisplaySteps(
                  chamber, QStringLiteral("[CH1SP],[RampMin]"), QStringLiteral(" 1 "), rows),
        QStringLiteral("250,30\r"));

    const QString none = QString::fromLatin1(kNoProfileSteps);
    EXPECT_EQ(compiler.FGetProfileDisplaySteps(chamber, QStringLiteral("[CH1SP]"), QStringLiteral("9"), rows),
        none);
    EXPECT_EQ(compiler.FGetProfileDisplaySteps(chamber, QString(), QStringLiteral("1"), rows), none);
    // A column list is only ever a list of the view's columns.
    EXPECT_EQ(
        compiler.FGetProfileDisplay(chamber, QStringLiteral("[StepNum] from tblZQY3ProfileInput; --"), rows),
        none);
    EXPECT_EQ(
        compiler.FGetProfileDisplay(chamber, QStringLiteral("Profile Feature NOT Available ......:"), rows),
        none);

    // Chamber mode 7 has the whole profile but no step view.
    chamber.ChamberMode = 7;
    EXPECT_TRUE(compiler.FGetProfileDisplay(chamber, title, rows).startsWith(QStringLiteral("1,0,")));
    EXPECT_EQ(compiler.FGetProfileDisplaySteps(chamber, QStringLiteral("[CH1SP]"), QStringLiteral("1"), rows),
        QString());

    chamber.ChamberID = 99;
    EXPECT_EQ(compiler.FGetProfileDisplay(chamber, title, rows), none);
    EXPECT_EQ(compiler.FGetProfileDownloadData(chamber, rows), none);
    Exec(sup,
        QStringLiteral("insert into tblZQY3ProfileOutput (ChamberID, ControllerID, StepNum, P_CMDSTRING) "
                       "values (99, 1, 2, 'second'), (99, 1, 1, 'first')"));
    EXPECT_EQ(compiler.FGetProfileDownloadData(chamber, rows), QStringLiteral("first:second:"));

    for (const int model : { 0, 8 }) {
        chamber.InterfaceID = model;
        EXPECT_EQ(compiler.FGetProfileDisplay(chamber, title, rows), QString());
        EXPECT_EQ(
            compiler.FGetProfileDisplaySteps(chamber, QStringLiteral("[CH1SP]"), QStringLiteral("1"), rows),
            QString());
        EXPECT_EQ(compiler.FGetProfileDownloadData(chamber, rows), QString());
    }
}
