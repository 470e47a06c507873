// The Tavrel 3 decoder: alarm words, unit and channel displays, run mode, events, toolbar words and the
// configuration, input and profile words.
#include "DecoderRig.h"

#include "chamber/OleColours.h"

using QY3 = DecoderRig;

TEST_F(QY3, alarmWordsShareThePanelAndLogEveryPoll)
{
    Open(InterfaceId::QY3);
    NewMessages();
    Reply("OK:101:4");
    EXPECT_EQ(Panel("Chamber"), "Chamber Alarm");
    EXPECT_EQ(L().CntrlrAlarm(), 4);
    EXPECT_TRUE(L().ChamberAlarm());
    Reply("OK:101:4");
    EXPECT_EQ(Logged().filter(QStringLiteral("|5005|")),
        QStringList { "101|5005|QY3|A2H occurring (Chan. 2 hi)|2" });
    // Two flags at once have no text of their own, but are still an alarm.
    Reply("OK:101:5");
    EXPECT_EQ(LastMessage().contains(QStringLiteral("QY3")), true);

    // A hardware error keeps the panel up while the alarm flags clear.
    Reply("OK:102:3");
    Reply("OK:101:0");
    EXPECT_EQ(L().CntrlrAlarm(), 1);
    EXPECT_TRUE(L().ChamberAlarm());
    EXPECT_EQ(Panel("Chamber"), "Chamber Alarm");
    Reply("OK:102:0");
    EXPECT_EQ(L().CntrlrAlarm(), 0);
    EXPECT_FALSE(L().ChamberAlarm());
    EXPECT_EQ(Panel("Chamber"), "");
}

struct ChannelCase {
    int mode;
    const char *reply;
    int code;
    const char *raw;
    const char *shown;
};

TEST_F(QY3, channelPointsFollowTheModeTheDivisorAndTheUnitOfTheSameReply)
{
    const ChannelCase cases[] = {
        { 1, "OK:104:1;0;725", 106, "72.5", "72.5 °F" }, { 1, "OK:104:0;0;725", 106, "72.5", "72.5 °C" },
        { 2, "OK:106:725", 106, "72.5", "72.5 %" }, { 3, "OK:106:725", 106, "72.5", "72.5" },
        { 4, "OK:104:1;0;0;253", 107, "25.3", "25.3 °F" }, { 5, "OK:107:455", 107, "45.5", "45.5 %" },
        { 1, "OK:104:2;0;725", 106, "72.5", "" }, // an unknown unit shows no letter
    };
    for (const ChannelCase &k : cases) {
        SCOPED_TRACE(k.reply);
        Open(InterfaceId::QY3, k.mode);
        L().setR1ScaleDiv(10);
        L().setR2ScaleDiv(10);
        Reply(k.reply);
        EXPECT_EQ(Data(k.code), k.raw);
        if (*k.shown)
            EXPECT_EQ(Disp(k.code), k.shown);
    }
}

TEST_F(QY3, unitSwitchRetitlesTheTemperatureFramesOfTheMode)
{
    Open(InterfaceId::QY3, 5);
    const QString ch1 = w->State().mstrChan1Caption;
    const QString ch2 = Caption("fraChan2", 1);
    Reply("OK:104:1");
    EXPECT_EQ(Caption("fraChan1", 1), ch1 + "°F");
    EXPECT_EQ(Button(104), "Set to C");
    EXPECT_EQ(L().TempMode(), 0);
    EXPECT_EQ(Caption("fraChan2", 1), ch2);

    Open(InterfaceId::QY3, 4);
    Reply("OK:104:0");
    EXPECT_EQ(Caption("fraChan2", 1), w->State().mstrChan2Caption + "°C");
    EXPECT_EQ(L().TempMode(), -1);
}

TEST_F(QY3, runModeLocksTheInformationPages)
{
    Open(InterfaceId::QY3);
    Reply("OK:105:1");
    EXPECT_EQ(Panel("Status"), "Run Mode");
    EXPECT_TRUE(L().QY3RunMode());
    EXPECT_FALSE(C().Get(QStringLiteral("fraInfo1"), 1).enabled);
    EXPECT_EQ(Caption("fraInfo1", 2), "Profile Running - Not Active");
    Reply("OK:105:2");
    EXPECT_EQ(Panel("Status"), "Command Not Supp");
    EXPECT_TRUE(L().QY3RunMode());
    Reply("OK:105:0");
    EXPECT_TRUE(C().Get(QStringLiteral("fraInfo1"), 1).enabled);
    EXPECT_EQ(Caption("fraInfo1", 1), "");
}

TEST_F(QY3, eventsShowTheirStateAndOfferTheOppositeAction)
{
    Open(InterfaceId::QY3);
    P().SetButtonEnabled(114, false);
    Reply("OK:114:1;0;0.5");
    EXPECT_EQ(Disp(114), "ON");
    EXPECT_EQ(P().DispBack(114), kOleGreen);
    EXPECT_EQ(Button(114), "EV1 OFF");
    EXPECT_TRUE(P().ButtonEnabled(114));
    EXPECT_EQ(Disp(115), "OFF");
    EXPECT_EQ(Button(115), "EV2 ON");
    EXPECT_EQ(Data(116), "0.5");
    Reply("OK:129:1");
    EXPECT_EQ(Button(129), "LEV1 OFF");
    Reply("OK:110:12.5; 3");
    EXPECT_EQ(Disp(110), "12.5 %");
    EXPECT_EQ(Disp(111), " 3 %");
}

TEST_F(QY3, chamberWordsDriveTheToolbar)
{
    Open(InterfaceId::QY3);
    Reply("OK:100:3");
    EXPECT_EQ(Data(100), "1");
    EXPECT_EQ(Tool("On"), 1);
    EXPECT_EQ(Tool("Off"), 0);
    Reply("OK:100:2");
    EXPECT_EQ(Data(100), "0");
    EXPECT_EQ(Tool("Off"), 1);
    Reply("OK:123:2");
    EXPECT_EQ(Tool("On"), 1);
    // The output word drives the toolbar only while input 0 is closed.
    Reply("OK:128:0");
    Reply("OK:151:0");
    EXPECT_EQ(Tool("On"), 0);
    Reply("OK:128:1");
    Reply("OK:151:2");
    EXPECT_EQ(Tool("On"), 0);
}

TEST_F(QY3, tuningValuesAndAutoTune)
{
    Open(InterfaceId::QY3);
    L().setR1ScaleDiv(10);
    Reply("OK:104:1");
    Reply("OK:152:255");
    EXPECT_EQ(Disp(152), "25.5 °F");
    Reply("OK:158:2");
    EXPECT_EQ(Disp(158), "MEDIUM");
    Reply("OK:158:4");
    EXPECT_EQ(Disp(158), "MEDIUM");
    Reply("OK:104:2");
    Reply("OK:152:300");
    EXPECT_EQ(Disp(152), "25.5 °F");
}

TEST_F(QY3, configurationWordSetsSwitchesAndDivisors)
{
    Open(InterfaceId::QY3, 4);
    Reply("OK:122:0");
    EXPECT_FALSE(L().RExtended());
    EXPECT_EQ(Data(131), "1");
    EXPECT_EQ(L().R1ScaleDiv(), 10);
    EXPECT_EQ(L().R2ScaleDiv(), 10);
    EXPECT_EQ(Caption("lblDipSWTitle", 4), " WARM START");
    Reply("OK:122:1");
    EXPECT_TRUE(L().RExtended());
    EXPECT_EQ(Caption("lblDipSW", 0), "ON");
    EXPECT_EQ(Caption("lblDipSWTitle", 0), " Extended Range");
    EXPECT_EQ(L().R1ScaleDiv(), 1);
    EXPECT_EQ(L().R2ScaleDiv(), 1);
    Reply("OK:122:48");
    EXPECT_EQ(Caption("lblDipSWTitle", 5), " PROTECTED START");
    Reply("OK:122:16");
    EXPECT_EQ(Caption("lblDipSWTitle", 4), " COLD START 1");

    Open(InterfaceId::QY3, 5);
    Reply("OK:122:1");
    EXPECT_EQ(L().R2ScaleDiv(), 10);
    NewMessages();
    Reply("OK:122:256");
    EXPECT_EQ(NewMessages().size(), 1);
}

TEST_F(QY3, inputWordSwitchesChannelTwoBetweenHumidityAndPressure)
{
    Open(InterfaceId::QY3, 5);
    L().setR2ScaleDiv(10);
    L().setQY3Ch2Mode(-1);
    Reply("OK:127:32");
    EXPECT_EQ(Caption("lblLogInp", 5), " OPEN");
    EXPECT_EQ(Caption("lblLogInp", 0), " CLOSED");
    EXPECT_EQ(L().QY3Ch2Mode(), 5);
    Reply("OK:127:0");
    EXPECT_EQ(L().QY3Ch2Mode(), 6);
    Reply("OK:107:7600");
    EXPECT_TRUE(Disp(107).endsWith(" T")) << Disp(107).toStdString();

    // Both switch bits: channel 2 measures nothing the window knows; the change is reported, untitled.
    Open(InterfaceId::QY3, 6);
    L().setQY3Ch2Mode(6);
    const QString title = Caption("fraChan2", 1);
    NewMessages();
    Reply("OK:127:160");
    EXPECT_EQ(L().QY3Ch2Mode(), -1);
    EXPECT_EQ(Caption("fraChan2", 1), title);
    const QStringList fresh = NewMessages();
    ASSERT_EQ(fresh.size(), 1);
    EXPECT_EQ(fresh[0].section(u'|', 0, 3), "5009|5009|SUBQY3|");

    Reply("OK:128:16");
    EXPECT_EQ(Caption("lblLogInp1", 4), " No Comms");
    EXPECT_EQ(Caption("lblLogInp1", 5), " -1XXX");
    EXPECT_EQ(Caption("lblLogInp1", 0), " CLOSED");
}

TEST_F(QY3, badValuesAndCodesWithoutARow)
{
    Open(InterfaceId::QY3);
    NewMessages();
    Reply("OK:120:abc;5");
    EXPECT_TRUE(NewMessages().isEmpty());
    Reply("OK:114:x");
    EXPECT_EQ(NewMessages(), QStringList { "199|5004|SUBQY3|Poll row|1" });
}

TEST_F(QY3, profileStatusFollowsOnlyAStartedRun)
{
    Open(InterfaceId::QY3);
    Reply("OK:137:0 3 0 0 0 1 2 3");
    EXPECT_EQ(Data(137), "0 3 0 0 0 1 2 3");
    EXPECT_TRUE(GridRow(1).value(0).isEmpty());

    L().setProfileStart(true);
    Reply("OK:137:0 3 0 0 0 1 2 3");
    EXPECT_EQ(C().Grid(QStringLiteral("msFGRunParm6")).cells.value(0),
        QStringList({ "TIME REM", "HRs", "MINs", "SECs", "JMPS REM" }));
    EXPECT_EQ(GridRow(1).mid(0, 4), QStringList({ "Step 3", "1", "2", "3" }));
    Reply("OK:146:4 9");
    EXPECT_EQ(GridRow(1).value(4), "9 / 4");

    // A hold report of the end layout ends the run only while the controller no longer runs.
    Reply("OK:105:1");
    Reply("OK:145:0 3 4");
    EXPECT_TRUE(L().ProfileStart());
    Reply("OK:105:0");
    Reply("OK:145:0 3 4");
    EXPECT_FALSE(L().ProfileStart());
}
