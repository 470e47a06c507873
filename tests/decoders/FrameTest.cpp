// The shared frame of every decoder: bad values, "OK", codes without a rule, the trace, alias codes and
// the run-time error path.
#include "DecoderRig.h"

using Frame = DecoderRig;

TEST_F(Frame, aBadValueIsReportedOnceKeyedByTheCommandAndWritesNothing)
{
    Open(InterfaceId::QY3);
    Reply("OK:106:725");
    NewMessages();
    Reply("OK:106:abc");
    EXPECT_EQ(Data(106), "72.5");
    EXPECT_EQ(NewMessages(), QStringList { "199|5004|SUBQY3|Poll row|1" });
    EXPECT_TRUE(Line().endsWith(QStringLiteral(" Error: 199, From: SUBQY3, Poll row")))
        << Line().toStdString();
    // The same bad reply again counts one more occurrence on the same row.
    Reply("OK:106:abc");
    EXPECT_EQ(Logged().filter(QStringLiteral("|5004|")), QStringList { "199|5004|SUBQY3|Poll row|2" });
}

TEST_F(Frame, okWhereANumberIsDueGoesToTheStatusLineOnly)
{
    Open(InterfaceId::QY4);
    NewMessages();
    Reply("OK:213:ok");
    EXPECT_TRUE(Line().endsWith(QStringLiteral(" ok"))) << Line().toStdString();
    EXPECT_TRUE(NewMessages().isEmpty());
}

TEST_F(Frame, emptyValueIsBad)
{
    Open(InterfaceId::W942);
    NewMessages();
    Reply("OK:410:1;;1");
    EXPECT_EQ(NewMessages(), QStringList { "499|5004|SUBW942|Poll row|1" });
}

TEST_F(Frame, aCodeWithoutARuleChangesNothingButShiftsTheTrace)
{
    Open(InterfaceId::QY3);
    NewMessages();
    Reply("OK:106:500");
    Reply("OK:120:xyz");
    EXPECT_TRUE(NewMessages().isEmpty());
    EXPECT_EQ(L().TS_LastCmdVal(), "500");
    EXPECT_EQ(L().TS_CurrCmdVal(), "xyz");
    EXPECT_EQ(L().TS_CurrCmdResp(), "OK:120:xyz");
}

TEST_F(Frame, anAliasCodeDecodesAsItsTargetAndLeavesTheValueTwiceInTheTrace)
{
    Open(InterfaceId::QY3);
    NewMessages();
    Reply("OK:159:350");
    EXPECT_EQ(Data(106), "35");
    EXPECT_EQ(L().TS_LastCmdVal(), "350");
    EXPECT_EQ(L().TS_CurrCmdVal(), "350");
    // A bad value through an alias is reported once, by the inner call.
    Reply("OK:160:abc");
    EXPECT_EQ(NewMessages(), QStringList { "199|5004|SUBQY3|Poll row|1" });
}

TEST_F(Frame, aRuntimeErrorLogsItsNumberAndKeepsWhatWasWritten)
{
    Open(InterfaceId::QY3);
    NewMessages();
    // 70000 does not fit the 16-bit conversion of the error code: the alarm is already shown.
    Reply("OK:102:70000;0");
    EXPECT_EQ(NewMessages(), QStringList { "6|5002|SubQY3 Exception|Overflow|1" });
    EXPECT_TRUE(L().ChamberAlarm());
    EXPECT_EQ(Panel("Chamber"), "Chamber Alarm");
    // The rest of the reply is still decoded, and the failed value left the trace alone.
    EXPECT_EQ(Data(103), "0");
    EXPECT_EQ(L().TS_CurrCmdVal(), "0");
    EXPECT_EQ(L().TS_LastCmdVal(), "");
}

TEST_F(Frame, aTavrel5BadValueWhileWritingReportsTheValue)
{
    Open(InterfaceId::QY5);
    NewMessages();
    L().setWriteMode(true);
    Reply("OK:310:zz");
    EXPECT_EQ(NewMessages(), QStringList { "5007|5004|SUBQY5|zz|1" });
}
