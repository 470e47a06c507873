// The Tavrel 5 decoder: the alarm word, unit, run mode, events, channel values and their texts, ranges,
// the units under test and alias codes.
#include "DecoderRig.h"

#include "chamber/OleColours.h"

using QY5 = DecoderRig;

TEST_F(QY5, alarmWordLogsEverySetBitAndClearsWhenNoneIsPresent)
{
    Open(InterfaceId::QY5);
    NewMessages();
    Reply("OK:301:1,0,5");
    QStringList fresh = NewMessages();
    ASSERT_EQ(fresh.size(), 2) << fresh.join(u'\n').toStdString();
    EXPECT_TRUE(fresh[0].startsWith(QStringLiteral("30100|5005|QY5|")));
    EXPECT_TRUE(fresh[1].startsWith(QStringLiteral("30102|5005|QY5|")));
    EXPECT_EQ(Panel("Chamber"), "Chamber Alarm");
    EXPECT_TRUE(L().ChamberAlarm());
    Reply("OK:301:1,0,5");
    fresh = NewMessages();
    ASSERT_EQ(fresh.size(), 2);
    EXPECT_TRUE(fresh[0].endsWith(QStringLiteral("|2")));

    // The top bit is one alarm among 32, not a sign.
    Reply("OK:301:1,0,80000001");
    fresh = NewMessages();
    EXPECT_EQ(fresh.size(), 2) << fresh.join(u'\n').toStdString();
    EXPECT_EQ(fresh.filter(QStringLiteral("30131|")).size(), 1);

    Reply("OK:301:0,0,0");
    EXPECT_EQ(Panel("Chamber"), "");
    EXPECT_FALSE(L().ChamberAlarm());
    EXPECT_TRUE(NewMessages().isEmpty());

    Reply("OK:301:1,0");
    EXPECT_EQ(NewMessages(), QStringList { "399|5004|SUBQY5|Poll row|1" });
    Reply("OK:350:1A,0");
    EXPECT_EQ(Data(350), "1A,0");
    EXPECT_TRUE(NewMessages().isEmpty());
}

TEST_F(QY5, unitRunModeAndEvents)
{
    Open(InterfaceId::QY5, 5);
    const QString ch2 = Caption("fraChan2", 3);
    Reply("OK:302:1");
    EXPECT_EQ(Caption("fraChan1", 3), w->State().mstrChan1Caption + "°F");
    EXPECT_EQ(Button(302), "Set to C");
    EXPECT_EQ(L().TempMode(), 0);
    EXPECT_EQ(Caption("fraChan2", 3), ch2);

    L().setProfileStart(true);
    Reply("OK:303:2");
    EXPECT_EQ(Panel("Status"), "Pause");
    EXPECT_TRUE(L().QY5RunMode());
    EXPECT_TRUE(L().ProfileStart());
    Reply("OK:303:3");
    EXPECT_FALSE(L().ProfileStart());

    Reply("OK:304:25");
    for (int ev : { 1, 3, 6 }) {
        EXPECT_EQ(Disp(314 + ev), "ON") << ev;
        EXPECT_EQ(P().DispBack(314 + ev), kOleGreen);
        EXPECT_EQ(Button(314 + ev), QStringLiteral("EV%1 OFF").arg(ev));
    }
    for (int ev : { 2, 4, 5 })
        EXPECT_EQ(Disp(314 + ev), "OFF") << ev;
}

TEST_F(QY5, channelValuesAcceptTheControllersTexts)
{
    Open(InterfaceId::QY5, 5);
    NewMessages();
    P().SetButtonEnabled(306, false);
    Reply("OK:306:channel is not enabled ");
    EXPECT_EQ(Data(306), "-1");
    EXPECT_EQ(Disp(306), "OFF");
    EXPECT_TRUE(Line().endsWith(QStringLiteral("channel is not enabled "))) << Line().toStdString();
    EXPECT_TRUE(P().ButtonEnabled(306));
    const QString stored = Data(307);
    Reply("OK:307:1.5E3");
    EXPECT_EQ(Disp(307), "1.5E3");
    EXPECT_EQ(Data(307), stored);
    EXPECT_TRUE(NewMessages().isEmpty());
    Reply("OK:305:72.5;45.5");
    EXPECT_EQ(Disp(305), "72.5 °C");
    EXPECT_EQ(Disp(306), "45.5 %");
    Reply("OK:351:75.5");
    EXPECT_EQ(Data(305), "75.5");
}

TEST_F(QY5, rangesOverflowAndUnitsUnderTest)
{
    Open(InterfaceId::QY5, 1);
    Reply("OK:302:0");
    Reply("OK:325:-40");
    EXPECT_EQ(Disp(325), "-40.0 °C");
    EXPECT_EQ(L().R1L(), -40.0f);
    NewMessages();
    Reply("OK:331:70000");
    EXPECT_EQ(NewMessages(), QStringList { "6|5002|SubQY5|Overflow|1" });
    Reply("OK:341:1,2,3,4,5,6,7");
    EXPECT_EQ(NewMessages().size(), 1);
    Reply("OK:341:1,2,3,4,5,6,7,8");
    EXPECT_TRUE(uut.contains(QStringLiteral("vals 2 1,2,3,4,5,6,7,8")));
    EXPECT_TRUE(uut.contains(QStringLiteral("visible 2 1")));
}

TEST_F(QY5, levelTwoHasItsButton)
{
    Open(InterfaceId::QY5);
    P().SetButtonEnabled(324, false);
    NewMessages();
    Reply("OK:324:1");
    EXPECT_EQ(Disp(324), "ON");
    EXPECT_EQ(Button(324), "LEV2 OFF");
    EXPECT_TRUE(P().ButtonEnabled(324));
    EXPECT_TRUE(NewMessages().isEmpty());
}
