// The Partlow MIC1460/1462 decoder: the three status words, the scale setting and scaled readings, the
// signed output and the time texts.
#include "DecoderRig.h"

#include "chamber/OleColours.h"

using P1460 = DecoderRig;

TEST_F(P1460, watchedAlarmsLightTheirLampsAndLog)
{
    Open(InterfaceId::P1460);
    C().SetValue(QStringLiteral("ChkAlmEnable"), 4, 1);
    NewMessages();
    Reply("OK:500:16");
    EXPECT_EQ(C().Get(QStringLiteral("lblControl"), 4).backColor, kOleGreen);
    EXPECT_EQ(Panel("Chamber"), "Chamber Alarm");
    EXPECT_EQ(NewMessages(), QStringList { "500|5005|P1640|ALM1 On|1" });
    Reply("OK:500:0");
    EXPECT_NE(C().Get(QStringLiteral("lblControl"), 4).backColor, kOleGreen);
    EXPECT_EQ(Panel("Chamber"), "");
    EXPECT_FALSE(L().ChamberAlarm());

    // Alarm 1 unwatched: its bit changes nothing of the alarm; the loop alarm is always watched.
    C().SetValue(QStringLiteral("ChkAlmEnable"), 4, 0);
    Reply("OK:500:16");
    EXPECT_EQ(Panel("Chamber"), "");
    EXPECT_TRUE(NewMessages().isEmpty());
    C().SetValue(QStringLiteral("ChkAlmEnable"), 4, 1);
    Reply("OK:500:272");
    // Both sources log under the word's code: the row takes the later text and counts both.
    EXPECT_EQ(NewMessages(), QStringList { "500|5005|P1640|LooP ALM On|3" });
    Reply("OK:500:16");
    EXPECT_EQ(L().CntrlrAlarm(), 1);
    EXPECT_EQ(Panel("Chamber"), "Chamber Alarm");
}

TEST_F(P1460, runWordEndsAStartedRunAndSetsTheTimeBase)
{
    Open(InterfaceId::P1460);
    L().setProfileStart(true);
    Reply("OK:501:4");
    EXPECT_EQ(Caption("lblRun_Caption"), "RUNNING");
    EXPECT_EQ(Panel("Status"), "Running Profile");
    EXPECT_TRUE(L().ProfileStart());
    Reply("OK:501:1");
    EXPECT_EQ(Caption("lblRun_Caption"), "NOT RUNNING");
    EXPECT_EQ(Panel("Status"), "Normal - Man. Hold");
    EXPECT_FALSE(L().ProfileStart());
    Reply("OK:501:8");
    EXPECT_EQ(L().TimeBase(), 1);
    EXPECT_EQ(Caption("lblx60_Caption"), "Mins/Sec");
    Reply("OK:501:0");
    EXPECT_EQ(L().TimeBase(), 0);
    EXPECT_EQ(Caption("lblx60_Caption"), "Hrs/Mins");
}

TEST_F(P1460, eventWordShowsProgramInputsAndEvents)
{
    Open(InterfaceId::P1460);
    Reply("OK:502:0");
    EXPECT_EQ(Caption("lblExternals", 1), "PROGRAM 8");
    for (int i : { 3, 4, 5 }) {
        EXPECT_EQ(Caption("lblExternals", i), "ACTIVE");
        EXPECT_EQ(C().Get(QStringLiteral("lblExternals"), i).backColor, kOleGreen);
    }
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Caption("lblEvtStsB", i), "INACTIVE");
}

TEST_F(P1460, scaleBeforeScaledValues)
{
    Open(InterfaceId::P1460);
    C().SetTag(QStringLiteral("lblInputCode"), -1, QStringLiteral("°F"));
    Reply("OK:503:1");
    EXPECT_EQ(L().R1ScaleDiv(), 10);
    Reply("OK:509:253");
    EXPECT_EQ(Data(509), "25.3");
    EXPECT_EQ(Disp(509), "25.3 °F");
    C().SetTag(QStringLiteral("lblInputCode"), -1, QString());
    Reply("OK:509:253");
    EXPECT_EQ(Disp(509), "25.3 ");
    // A negative scale keeps divisor 1 instead of dividing by zero later.
    NewMessages();
    Reply("OK:503:-1");
    EXPECT_EQ(L().R1ScaleDiv(), 1);
    Reply("OK:509:253");
    EXPECT_EQ(Data(509), "253");
    EXPECT_TRUE(NewMessages().isEmpty());
}

TEST_F(P1460, outputsTimesAndIdentity)
{
    Open(InterfaceId::P1460);
    Reply("OK:511:-35");
    EXPECT_EQ(Disp(511), "0 %");
    EXPECT_EQ(Disp(512), "35 %");
    Reply("OK:511:0");
    EXPECT_EQ(Disp(511), "0 %");
    EXPECT_EQ(Disp(512), "0 %");
    Reply("OK:538:5");
    EXPECT_EQ(Disp(538), "00:05");
    Reply("OK:516:125");
    EXPECT_EQ(Disp(516), "2:05");
    Reply("OK:545:231");
    EXPECT_EQ(Disp(545), "W1");
    Reply("OK:545:230");
    EXPECT_EQ(Disp(545), "230");
    NewMessages();
    Reply("OK:512:x");
    Reply("OK:537:5");
    // Text values without a display are stored and raise nothing.
    Reply("OK:531:PROG1");
    Reply("OK:549:A");
    EXPECT_EQ(Data(531), "PROG1");
    EXPECT_TRUE(NewMessages().isEmpty());
}
