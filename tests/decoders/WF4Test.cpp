// The Watlow F4 decoder and its set-up pages: alarms, the run state, unit and scale before readings,
// outputs, events, the running profile's points, the start test and the set-up rows.
#include "DecoderRig.h"

#include "chamber/OleColours.h"

using WF4 = DecoderRig;

TEST_F(WF4, alarmsAndInputErrorsShareTheChamberAlarm)
{
    Open(InterfaceId::WF4);
    NewMessages();
    Reply("OK:701:3");
    EXPECT_EQ(Panel("Chamber"), "Chamber Alarm");
    EXPECT_TRUE(L().ChamberAlarm());
    EXPECT_EQ(L().CntrlrAlarm(), 1);
    Reply("OK:701:3");
    EXPECT_EQ(NewMessages(), QStringList { "701|5005|WF4|Channel 1 Latched high Alarm|2" });
    Reply("OK:701:0");
    Reply("OK:708:6");
    Reply("OK:707:0");
    EXPECT_EQ(L().CntrlrAlarm(), 16);
    EXPECT_TRUE(L().ChamberAlarm());
    Reply("OK:708:0");
    EXPECT_EQ(Panel("Chamber"), "");
    EXPECT_FALSE(L().ChamberAlarm());
}

TEST_F(WF4, runStateLocksTheFramesAndEndsTheRun)
{
    Open(InterfaceId::WF4);
    L().setProfileStart(true);
    L().setRunStatus(1);
    Reply("OK:700:2");
    EXPECT_EQ(Panel("Status"), "Running Profile");
    EXPECT_EQ(L().RunStatus(), 2);
    EXPECT_FALSE(C().Get(QStringLiteral("fraInfo7"), 1).enabled);
    EXPECT_EQ(Caption("fraInfo7", 2), "Profile Running - Not Active");
    Reply("OK:700:0");
    EXPECT_FALSE(L().ProfileStart());
    EXPECT_TRUE(C().Get(QStringLiteral("fraInfo7"), 1).enabled);
    EXPECT_EQ(Caption("fraInfo7", 2), "");
    Reply("OK:700:7");
    EXPECT_EQ(Panel("Status"), "Unsupported Code -7");
    EXPECT_EQ(L().RunStatus(), 7);
}

TEST_F(WF4, unitAndScaleComeBeforeReadings)
{
    Open(InterfaceId::WF4, 5);
    Reply("OK:703:1");
    EXPECT_EQ(Caption("fraChan1", 7), "Chan 1, Temp. °C");
    EXPECT_EQ(Button(703), "Set to F");
    EXPECT_EQ(L().TempMode(), -1);
    EXPECT_EQ(C().List(QStringLiteral("lstAlm7"), 1).tag, " °C");
    EXPECT_EQ(C().List(QStringLiteral("lstAlm7"), 2).tag, "");
    Reply("OK:704:1");
    Reply("OK:713:255");
    EXPECT_EQ(Data(713), "25.5");
    EXPECT_EQ(Disp(713), "25.5 °C");

    NewMessages();
    Reply("OK:704:5");
    EXPECT_EQ(Disp(704), "100000");
    EXPECT_EQ(NewMessages(), QStringList { "6|5002|SubWF4|Overflow|1" });
    EXPECT_EQ(L().R1ScaleDiv(), 10);
    // A negative decimal count keeps divisor 1.
    Reply("OK:705:-2");
    EXPECT_EQ(L().R2ScaleDiv(), 1);
    Reply("OK:714:50");
    EXPECT_EQ(Disp(714), "50 %");
    EXPECT_TRUE(NewMessages().isEmpty());
}

TEST_F(WF4, setPointsFollowTheRunState)
{
    Open(InterfaceId::WF4, 5);
    Reply("OK:703:1");
    Reply("OK:704:1");
    Reply("OK:705:1");
    NewMessages();
    // Until the first run-state report neither kind of set point is shown.
    Reply("OK:712:500");
    EXPECT_EQ(Disp(712), "");
    Reply("OK:700:0");
    Reply("OK:712:500");
    EXPECT_EQ(Disp(712), "50.0 %");
    L().setRunStatus(2);
    const QString stored = Data(711);
    Reply("OK:711:250");
    EXPECT_EQ(Data(711), stored);
    L().setWF4RunStepType(1);
    Reply("OK:737:300");
    EXPECT_EQ(Disp(711), "30.0 °C");
    L().setWF4RunStepType(5);
    Reply("OK:737:400");
    EXPECT_EQ(Disp(711), "30.0 °C");
    Reply("OK:790:500");
    EXPECT_EQ(Disp(711), "30.0 °C");
    L().setWF4RunStepType(1);
    Reply("OK:790:500");
    EXPECT_EQ(Disp(711), "50.0 °C");
    EXPECT_TRUE(NewMessages().isEmpty());

    Open(InterfaceId::WF4, 1);
    Reply("OK:700:0");
    NewMessages();
    Reply("OK:712:500");
    EXPECT_TRUE(NewMessages().isEmpty());
    EXPECT_EQ(Disp(712), "");
}

TEST_F(WF4, outputsAndEvents)
{
    Open(InterfaceId::WF4);
    Reply("OK:717:-4599");
    EXPECT_EQ(Data(717), "45");
    EXPECT_EQ(Disp(717), "45 %");
    Reply("OK:716:4599");
    EXPECT_EQ(Disp(716), "45 %");
    Reply("OK:722:1");
    EXPECT_EQ(Disp(722), "ON");
    EXPECT_EQ(P().DispBack(722), kOleGreen);
    EXPECT_EQ(Button(722), "EV2 OFF");
    Reply("OK:723:2");
    EXPECT_EQ(Disp(723), "Comp Out");
    EXPECT_FALSE(P().ButtonEnabled(722));
    Reply("OK:723:1");
    EXPECT_TRUE(P().ButtonEnabled(722));
}

TEST_F(WF4, runStepAndTimeLeftFollowAStartedProfile)
{
    Open(InterfaceId::WF4);
    NewMessages();
    Reply("OK:743:3");
    EXPECT_TRUE(NewMessages().isEmpty());
    L().setProfileStart(true);
    Reply("OK:743:3");
    EXPECT_EQ(GridRow(1).value(0), "Step 3");
    Reply("OK:743:x");
    EXPECT_EQ(Data(743), "x");
    EXPECT_EQ(NewMessages().size(), 1);
    L().setWF4RunStepType(0);
    Reply("OK:767:02");
    EXPECT_EQ(GridRow(1).mid(1, 3), QStringList({ "AutoStart", "AutoStart", "AutoStart" }));
    L().setWF4RunStepType(1);
    Reply("OK:767:02");
    EXPECT_EQ(GridRow(1).value(1), "02");
    NewMessages();
    Reply("OK:750:abc");
    EXPECT_TRUE(NewMessages().isEmpty());
}

TEST_F(WF4, startTestReportsWhetherProfileOneExists)
{
    Open(InterfaceId::WF4);
    Reply("OK:753:0");
    EXPECT_EQ(Panel("Status"), "Normal");
    EXPECT_EQ(P().DispBack(754), kOleWhite);
    Reply("OK:756:-31300");
    EXPECT_EQ(L().ProfileOneExists(), 0);
    EXPECT_EQ(P().DispBack(754), kOleGreen);
}

TEST_F(WF4, setUpPages)
{
    Open(InterfaceId::WF4);
    Reply("OK:706:2");
    EXPECT_EQ(Data(706), "2");
    EXPECT_EQ(Disp(706), "Cool");
    Reply("OK:706:7");
    EXPECT_EQ(Disp(706), "UNK Type - 7");
    Reply("OK:757:3");
    EXPECT_EQ(Disp(757), "UNK Type - 3");
    Reply("OK:757:4");
    EXPECT_EQ(Disp(757), "OFF");
    Reply("OK:760:26");
    EXPECT_EQ(Disp(760), "1k ohm JIS RTD");
    Reply("OK:760:1.4");
    EXPECT_EQ(Disp(760), "K");
    NewMessages();
    Reply("OK:766:2");
    Reply("OK:1009:3");
    Reply("OK:1150:x");
    EXPECT_TRUE(NewMessages().isEmpty());
    Reply("OK:1009:x");
    EXPECT_EQ(NewMessages().size(), 1);
}
