// The Yokogawa Pro550/Pro750 decoder: status words and the alarm state, the mode word and local mode,
// cascade, units and decimal points before readings, local events, the run grid and controller errors.
#include "DecoderRig.h"

#include "chamber/OleColours.h"

using Y750 = DecoderRig;

TEST_F(Y750, alarmWordsShareTheChamberAlarm)
{
    Open(InterfaceId::Y750);
    NewMessages();
    Reply("OK:600:1");
    EXPECT_EQ(C().Get(QStringLiteral("lblAlm6"), 0).backColor, kOleRed);
    EXPECT_EQ(C().Get(QStringLiteral("lblAlm6"), 0).foreColor, kOleWhite);
    EXPECT_EQ(Panel("Chamber"), "Chamber Alarm");
    EXPECT_TRUE(L().ChamberAlarm());
    EXPECT_EQ(L().CntrlrAlarm() & 1, 1);
    Reply("OK:600:1");
    EXPECT_EQ(NewMessages(), QStringList { "600|5005|Y750|Alarm Status|2" });

    Reply("OK:601:1");
    Reply("OK:600:0");
    EXPECT_EQ(L().CntrlrAlarm(), 2);
    EXPECT_TRUE(L().ChamberAlarm());
    EXPECT_EQ(Panel("Chamber"), "Chamber Alarm");
    Reply("OK:601:0");
    EXPECT_EQ(Panel("Chamber"), "");
    EXPECT_FALSE(L().ChamberAlarm());

    NewMessages();
    Reply("OK:602:64");
    EXPECT_EQ(C().Get(QStringLiteral("lblErr16"), 6).backColor, kOleRed);
    EXPECT_EQ(NewMessages(), QStringList { "602|5005|Y750|PV1 Error|1" });
    Reply("OK:602:8");
    EXPECT_FALSE(L().ChamberAlarm());
    EXPECT_TRUE(NewMessages().isEmpty());
}

TEST_F(Y750, stateWordsAndLoopStatus)
{
    Open(InterfaceId::Y750);
    Reply("OK:604:3");
    for (auto [name, index] :
        { std::pair { "lblPVE6", 0 }, { "lblPVE6", 1 }, { "lblPVE", 0 }, { "lblPVE", 1 } })
        EXPECT_EQ(C().Get(QLatin1String(name), index).backColor, kOleGreen) << name << index;
    Reply("OK:604:0");
    EXPECT_EQ(C().Get(QStringLiteral("lblPVE"), 1).backColor, kOleWhite);

    Reply("OK:632:8192");
    EXPECT_EQ(C().Get(QStringLiteral("lblLoop6_1"), 13).backColor, kOleGreen);
    EXPECT_TRUE(C().Get(QStringLiteral("lblPWait6")).visible);
    Reply("OK:632:0");
    EXPECT_FALSE(C().Get(QStringLiteral("lblPWait6")).visible);
    Reply("OK:633:37");
    EXPECT_EQ(Disp(633), "5");
}

TEST_F(Y750, modeWordDrivesLocalEventsAndTheRunView)
{
    Open(InterfaceId::Y750);
    Reply("OK:611:1");
    EXPECT_EQ(Panel("Status"), "Program Mode");
    EXPECT_EQ(C().Get(QStringLiteral("lblMode6"), 1).backColor, kOleGreen);
    EXPECT_EQ(C().Get(QStringLiteral("lblMode6"), 2).backColor, kOleWhite);
    EXPECT_FALSE(C().Get(QStringLiteral("fraLocEVs6")).enabled);
    EXPECT_EQ(Caption("fraLocEVs6"), "Local Mode Disabled");
    Reply("OK:611:2");
    EXPECT_EQ(C().Get(QStringLiteral("lblMode6"), 2).backColor, kOleGreen);
    EXPECT_TRUE(C().Get(QStringLiteral("fraLocEVs6")).enabled);
    EXPECT_EQ(Caption("fraLocEVs6"), "Local Events");
    Reply("OK:611:1.5");
    EXPECT_EQ(Panel("Status"), "Unsupported Code -1.5");
    EXPECT_EQ(L().Y750Mode(), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(C().Get(QStringLiteral("lblMode6"), i).backColor, kOleWhite) << i;
}

TEST_F(Y750, cascadeNeedsTheUpModeOfTheSameReply)
{
    Open(InterfaceId::Y750);
    const auto cas = [this] { return C().Get(QStringLiteral("lblLspCas6")).backColor; };
    Reply("OK:613:4,0,0,0");
    EXPECT_EQ(cas(), kOleGreen);
    Reply("OK:616:1");
    EXPECT_EQ(cas(), kOleWhite);
    Reply("OK:613:3,0,0,0");
    EXPECT_EQ(cas(), kOleWhite);
}

TEST_F(Y750, unitAndDecimalsComeBeforeReadings)
{
    Open(InterfaceId::Y750);
    NewMessages();
    Reply("OK:628:253");
    EXPECT_EQ(NewMessages(), QStringList { "11|5002|SubY750-628|Division by zero|1" });
    Reply("OK:619:1");
    Reply("OK:698:1");
    Reply("OK:628:253");
    EXPECT_EQ(Caption("fraChan1", 6), "Chan 1, Temp. °C");
    EXPECT_EQ(L().TempMode(), -1);
    EXPECT_EQ(Disp(628), "25.3 °C");
}

TEST_F(Y750, setPointButtonsAndLocalEventsWorkOnlyInLocalMode)
{
    Open(InterfaceId::Y750);
    Reply("OK:698:1");
    Reply("OK:611:0");
    Reply("OK:629:250");
    EXPECT_FALSE(P().ButtonEnabled(629));
    Reply("OK:611:2");
    Reply("OK:629:250");
    EXPECT_TRUE(P().ButtonEnabled(629));

    Reply("OK:657:0");
    EXPECT_EQ(Disp(657), "OFF");
    EXPECT_EQ(Button(657), "EV21A ON");
    Reply("OK:657:1");
    EXPECT_EQ(Disp(657), "ON");
    EXPECT_EQ(P().DispBack(657), kOleGreen);
    EXPECT_EQ(Button(657), "EV21A OFF");
    EXPECT_TRUE(P().ButtonEnabled(657));
    Reply("OK:611:1");
    Reply("OK:657:1");
    EXPECT_FALSE(P().ButtonEnabled(657));
}

TEST_F(Y750, runGridFollowsAStartedProgram)
{
    Open(InterfaceId::Y750);
    Reply("OK:611:2");
    Reply("OK:675:3");
    EXPECT_EQ(Disp(675), "0");
    Reply("OK:611:1");
    L().setProfileStart(true);
    Reply("OK:675:3");
    EXPECT_EQ(Disp(675), "3");
    EXPECT_EQ(GridRow(1).value(2), "3");
}

TEST_F(Y750, controllerErrorsAndBadValues)
{
    Open(InterfaceId::Y750);
    NewMessages();
    Reply("OK:681:0");
    EXPECT_TRUE(NewMessages().isEmpty());
    Reply("OK:681:41");
    const QStringList fresh = NewMessages();
    ASSERT_EQ(fresh.size(), 1);
    EXPECT_TRUE(fresh[0].startsWith(QStringLiteral("41|5002|SubY750|Pattern delete eeor|")));

    Reply("OK:694:abc");
    EXPECT_TRUE(NewMessages().isEmpty());
    Reply("OK:622:abc");
    const int key = L().TS_CurrCmdIndex();
    EXPECT_EQ(NewMessages(),
        QStringList { QStringLiteral("%1|5004|SUBY750|%2|1").arg(key).arg(L().GetCmdDesc(key)) });
    Reply("OK:611:ok");
    EXPECT_TRUE(Line().endsWith(QStringLiteral(" ok")));
}
