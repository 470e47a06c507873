// The Thermotron 4800 decoder: configuration and unit, the status word before the alarm word, the
// error code, readings, signed outputs, the auxiliary groups and the stored-only values.
#include "DecoderRig.h"

using T4800 = DecoderRig;

TEST_F(T4800, configurationSwitchesChannelTwoAndTheUnit)
{
    Open(InterfaceId::T4800, 5);
    Reply("OK:800:2");
    for (int code : { 812, 813, 815, 816 })
        EXPECT_EQ(Disp(code), "OFF") << code;
    EXPECT_EQ(Caption("fraChan2", 8), "Chan. 2, OFF");
    EXPECT_FALSE(P().ButtonVisible(812));
    EXPECT_EQ(L().TempMode(), 0);
    Reply("OK:800:1");
    EXPECT_EQ(L().TempMode(), -1);
    EXPECT_TRUE(P().ButtonVisible(812));
}

TEST_F(T4800, inHumidityModeTheUnitCharacterAloneDecidesTheUnit)
{
    Open(InterfaceId::T4800, 2);
    Reply("OK:805:67");
    EXPECT_EQ(L().TempMode(), 0);
    // The configuration word of the next poll no longer flips it back.
    Reply("OK:800:0");
    EXPECT_EQ(L().TempMode(), 0);
}

TEST_F(T4800, statusWordSetsRunStateToolbarAndAuxFrames)
{
    struct Case {
        const char *value;
        const char *status;
        int on;
        const char *aux;
    };
    const Case cases[] = {
        { "3", "Run Program", 1, "frames 0" },
        { "4", "Hold Program", 1, "frames 1" },
        { "0", "Stop", 0, "frames 0" },
        { "8", "Stop", 0, "frames 0" },
        { "300", "Command Not Supp", 1, "frames 0" },
    };
    Open(InterfaceId::T4800);
    auto &aux = static_cast<AuxRecordingWindow &>(*w).aux;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.value);
        aux.clear();
        Reply(QStringLiteral("OK:801:") + QLatin1String(k.value));
        EXPECT_EQ(Panel("Status"), k.status);
        EXPECT_EQ(Tool("On"), k.on);
        EXPECT_EQ(aux, QStringList { k.aux });
    }
    L().setProfileStart(true);
    Reply("OK:801:4");
    EXPECT_FALSE(L().ProfileStart());
}

TEST_F(T4800, alarmWordCountsOnlyWhileTheStatusWordReportsAnAlarm)
{
    Open(InterfaceId::T4800);
    NewMessages();
    Reply("OK:801:67;192");
    // Both sources log under the word's code: the row takes the later text and counts both.
    EXPECT_EQ(NewMessages(), QStringList { "802|5005|T4800|CH1 Process|2" });
    EXPECT_TRUE(L().ChamberAlarm());
    EXPECT_EQ(Panel("Chamber"), "Chamber Alarm");
    Reply("OK:801:3;192");
    EXPECT_TRUE(NewMessages().isEmpty());
    EXPECT_FALSE(L().ChamberAlarm());
    EXPECT_EQ(Panel("Chamber"), "");
}

TEST_F(T4800, errorCodeIsAControllerAlarm)
{
    Open(InterfaceId::T4800);
    NewMessages();
    Reply("OK:804:6");
    EXPECT_EQ(NewMessages(), QStringList { "804|5005|T4800|Invalid Primary command.|1" });
    EXPECT_EQ(L().CntrlrAlarm(), 1);
    Reply("OK:804:0");
    EXPECT_EQ(L().CntrlrAlarm(), 0);
    EXPECT_FALSE(L().ChamberAlarm());
    EXPECT_EQ(Panel("Chamber"), "");
}

TEST_F(T4800, unitBeforeReadingsAndSignedOutputs)
{
    Open(InterfaceId::T4800, 5);
    Reply("OK:805:67;25");
    EXPECT_EQ(Caption("fraChan1", 8), w->State().mstrChan1Caption + "°C");
    EXPECT_EQ(Disp(806), "25.0 °C");
    Reply("OK:808:-45.6");
    EXPECT_EQ(Disp(809), "0 %");
    EXPECT_EQ(Disp(810), "46 %");
    EXPECT_EQ(Data(810), "45.6");
}

TEST_F(T4800, auxGroupReachesTheBoxesOnlyWhileNotEdited)
{
    Open(InterfaceId::T4800);
    auto &aux = static_cast<AuxRecordingWindow &>(*w).aux;
    L().setAuxOut2Mode(1);
    C().SetCaption(QStringLiteral("lblAuxGrp"), 2, QStringLiteral("0"));
    Reply("OK:818:5");
    EXPECT_EQ(aux, QStringList { "group 2=5" });
    aux.clear();
    L().setAuxOut2Mode(2);
    Reply("OK:818:6");
    EXPECT_TRUE(aux.isEmpty());
}

TEST_F(T4800, rangesShowAndStoredValuesRaiseNothing)
{
    Open(InterfaceId::T4800);
    const float before = L().R1H();
    NewMessages();
    Reply("OK:843:10.5");
    EXPECT_EQ(Disp(843), "10.5");
    EXPECT_EQ(L().R1H(), before);
    Reply("OK:825:1");
    Reply("OK:849:2");
    EXPECT_EQ(Data(825), "1");
    EXPECT_EQ(Data(849), "2");
    EXPECT_TRUE(NewMessages().isEmpty());
}
