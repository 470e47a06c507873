// The Watlow 942 decoder: the run bit choosing the set-point source, alarms and error sources, the
// scale setting and events.
#include "DecoderRig.h"

#include "chamber/OleColours.h"

using W942 = DecoderRig;

TEST_F(W942, theRunBitChoosesTheSetPointSource)
{
    Open(InterfaceId::W942);
    Reply("OK:403:1");
    Reply("OK:402:3");
    EXPECT_FALSE(C().Get(QStringLiteral("fraInfo4"), 1).enabled);
    EXPECT_EQ(Caption("fraInfo4", 2), "Profile Running - Not Active");
    const QString stored = Data(407);
    Reply("OK:407:50");
    EXPECT_EQ(Data(407), stored);
    Reply("OK:406:72.5");
    EXPECT_EQ(Disp(407), "72.5 °F");
    Reply("OK:406:off");
    EXPECT_EQ(Disp(407), "off");
    NewMessages();
    Reply("OK:406:xyz");
    EXPECT_EQ(NewMessages().size(), 1);

    Reply("OK:402:0");
    Reply("OK:406:60");
    EXPECT_EQ(Disp(407), "off");
    Reply("OK:407:60");
    EXPECT_EQ(Disp(407), "60 °F");
}

TEST_F(W942, errorSourcesKeepTheAlarmUntilBothClear)
{
    Open(InterfaceId::W942);
    Reply("OK:404:1");
    Reply("OK:405:4");
    Reply("OK:404:0");
    EXPECT_EQ(Panel("Chamber"), "Chamber Alarm");
    EXPECT_TRUE(L().ChamberAlarm());
    Reply("OK:405:0");
    EXPECT_EQ(Panel("Chamber"), "");
    EXPECT_FALSE(L().ChamberAlarm());

    // The alarm word clears the alarm state even while a sensor error is active.
    Reply("OK:404:1");
    Reply("OK:401:0");
    EXPECT_FALSE(L().ChamberAlarm());
    EXPECT_EQ(L().CntrlrAlarm(), 1);
}

TEST_F(W942, scaleSettingDividesLaterRanges)
{
    Open(InterfaceId::W942);
    Reply("OK:403:0");
    Reply("OK:421:2");
    EXPECT_EQ(L().R1ScaleDiv(), 100);
    EXPECT_EQ(Disp(421), "100");
    Reply("OK:422:-10");
    EXPECT_EQ(Disp(422), "-10.00 °C");
    Reply("OK:421:-1");
    EXPECT_EQ(L().R1ScaleDiv(), 100);
    EXPECT_EQ(Disp(421), "100");
    NewMessages();
    Reply("OK:421:5");
    EXPECT_EQ(NewMessages(), QStringList { "6|5002|SubW942|Overflow|1" });
    EXPECT_EQ(L().R1ScaleDiv(), 100);
}

TEST_F(W942, eventButtonFollowsItsFunction)
{
    Open(InterfaceId::W942);
    Reply("OK:409:1");
    P().SetButtonEnabled(410, false);
    Reply("OK:410:1");
    EXPECT_EQ(Disp(410), "ON");
    EXPECT_EQ(P().DispBack(410), kOleGreen);
    EXPECT_EQ(Button(410), "EV1 OFF");
    EXPECT_TRUE(P().ButtonEnabled(410));
    Reply("OK:409:0");
    EXPECT_FALSE(P().ButtonEnabled(410));
    Reply("OK:410:0");
    EXPECT_FALSE(P().ButtonEnabled(410));
    EXPECT_EQ(Button(410), "EV1 ON");
}

TEST_F(W942, stepStatusFollowsARunningProfile)
{
    Open(InterfaceId::W942);
    NewMessages();
    Reply("OK:446:2");
    EXPECT_TRUE(NewMessages().isEmpty());
    L().setProfileStart(false);
    // An empty count is bad even while no profile runs.
    Reply("OK:445:x;");
    EXPECT_EQ(NewMessages().size(), 1);
    Reply("OK:445:3 1");
    EXPECT_TRUE(NewMessages().isEmpty());
    L().setProfileStart(true);
    Reply("OK:445:3");
    EXPECT_EQ(NewMessages().size(), 1);
    Reply("OK:402:0");
    Reply("OK:445:0 2 0 0 0");
    EXPECT_FALSE(L().ProfileStart());
}
