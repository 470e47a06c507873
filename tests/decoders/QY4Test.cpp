// The Tavrel 4 decoder: mode letter, channel alarms, the scale setting, unit characters, outputs,
// events and the time base.
#include "DecoderRig.h"

#include "chamber/OleColours.h"

using QY4 = DecoderRig;

TEST_F(QY4, modeLetterDrivesStatusToolbarAndPages)
{
    struct Case {
        const char *value;
        const char *status;
        int on;
        bool locked;
    };
    const Case cases[] = {
        { "65", "Man. Ready", 1, false },
        { "82", "Run Program", 1, true },
        { "77", "Off", 0, false },
        { "0", "UnSupported Code ---->>> ", 1, false },
    };
    Open(InterfaceId::QY4);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.value);
        Reply(QStringLiteral("OK:200:%1").arg(QLatin1String(k.value)));
        EXPECT_EQ(Panel("Status"), k.status);
        EXPECT_EQ(Tool("On"), k.on);
        EXPECT_EQ(Tool("Off"), 1 - k.on);
        EXPECT_EQ(C().Get(QStringLiteral("fraInfo2"), 1).enabled, !k.locked);
        EXPECT_EQ(Caption("fraInfo2", 3), k.locked ? "Profile Running - Not Active" : "");
    }
}

TEST_F(QY4, toolbarIsEnabledOnlyWhileConnected)
{
    Open(InterfaceId::QY4, 1, false);
    const auto disable = [this](const char *key) {
        C().EditToolButton(QStringLiteral("tbrChamber"), 2, QLatin1String(key),
            [](ToolButtonState &b) { b.enabled = false; });
    };
    disable("On");
    disable("Off");
    Reply("OK:200:65");
    EXPECT_FALSE(C().ToolButton(QStringLiteral("tbrChamber"), 2, QStringLiteral("On")).enabled);
    EXPECT_EQ(Panel("Status"), "");
    Connect();
    Reply("OK:200:65");
    EXPECT_TRUE(C().ToolButton(QStringLiteral("tbrChamber"), 2, QStringLiteral("On")).enabled);
    EXPECT_TRUE(C().ToolButton(QStringLiteral("tbrChamber"), 2, QStringLiteral("Off")).enabled);
}

TEST_F(QY4, channelAlarmsLogEveryPollAndClearTogether)
{
    Open(InterfaceId::QY4);
    NewMessages();
    Reply("OK:201:4");
    Reply("OK:201:4");
    EXPECT_EQ(Panel("Chamber"), "Chamber Alarm");
    EXPECT_TRUE(L().ChamberAlarm());
    EXPECT_EQ(NewMessages(), QStringList { "201|5005|QY4|CH1 Low Deviation|2" });
    Reply("OK:201:12");
    EXPECT_EQ(NewMessages(), QStringList { "201|5005|QY4|Unsupported Code - 12|3" });

    Reply("OK:202:4");
    Reply("OK:201:0");
    EXPECT_EQ(L().CntrlrAlarm(), 2);
    EXPECT_TRUE(L().ChamberAlarm());
    EXPECT_EQ(Panel("Chamber"), "Chamber Alarm");
    Reply("OK:202:0");
    EXPECT_FALSE(L().ChamberAlarm());
    EXPECT_EQ(Panel("Chamber"), "");
}

TEST_F(QY4, scaleComesBeforeTheScaledValues)
{
    Open(InterfaceId::QY4);
    Reply("OK:203:2");
    EXPECT_EQ(Disp(203), "100");
    EXPECT_EQ(L().R1ScaleDiv(), 100);
    Reply("OK:206:32,0,67");
    Reply("OK:213:2550");
    EXPECT_EQ(Data(213), "25.5");
    EXPECT_EQ(Disp(213), "25.50 ºC");
    // No usable divisor: both labels read 1 and later readings are not divided by zero.
    for (const char *bad : { "OK:203:7", "OK:203:-1" }) {
        SCOPED_TRACE(bad);
        NewMessages();
        Reply(bad);
        EXPECT_EQ(Data(203), "1");
        EXPECT_EQ(Disp(203), "1");
        EXPECT_EQ(L().R1ScaleDiv(), 1);
        Reply("OK:213:25");
        EXPECT_EQ(Data(213), "25");
        EXPECT_TRUE(NewMessages().isEmpty());
    }
}

TEST_F(QY4, unitCharactersTitleTheChannelAndSetTheUnit)
{
    Open(InterfaceId::QY4);
    Reply("OK:206:32,0,67");
    EXPECT_EQ(Caption("fraChan1", 2), "Chan 1, Temp.  ºC");
    EXPECT_EQ(Button(208), "Set To F");
    EXPECT_EQ(L().TempMode(), -1);
    Reply("OK:208:70");
    EXPECT_EQ(Button(208), "Set To C");
    EXPECT_EQ(L().TempMode(), 0);
}

TEST_F(QY4, outputsEventsTimeBaseAndRanges)
{
    Open(InterfaceId::QY4);
    L().setR1ScaleDiv(10);
    Reply("OK:218:32700");
    EXPECT_EQ(Data(218), "100");
    EXPECT_EQ(Disp(218), "100 %");
    Reply("OK:224:1");
    EXPECT_EQ(Disp(224), "ON");
    EXPECT_EQ(P().DispBack(224), kOleGreen);
    EXPECT_EQ(Button(224), "EV3 OFF");
    Reply("OK:224:0");
    EXPECT_EQ(Button(224), "EV3 ON");
    EXPECT_EQ(P().DispBack(224), kOleWhite);
    for (const char *v : { "8", "24" }) {
        Reply(QStringLiteral("OK:229:") + QLatin1String(v));
        EXPECT_EQ(Disp(229), "Mins & Secs");
        EXPECT_EQ(Button(229), "Hours & Mins");
        EXPECT_EQ(L().TimeBase(), 1);
    }
    Reply("OK:229:7");
    EXPECT_EQ(Disp(229), "Hours & Mins");
    EXPECT_EQ(L().TimeBase(), 0);
    Reply("OK:206:32,0,70");
    Reply("OK:231:1500");
    EXPECT_EQ(Disp(231), "150.0 ºF");
    EXPECT_EQ(L().R1H(), 150.0f);
    NewMessages();
    Reply("OK:221:abc");
    EXPECT_TRUE(NewMessages().isEmpty());
}
