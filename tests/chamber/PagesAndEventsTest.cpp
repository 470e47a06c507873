#include <gtest/gtest.h>

#include "ChamberRig.h"

namespace
{

struct Pages : ChamberRig {
    QStringList Rows(const char *list)
    {
        QStringList out;
        for (const ListRow &r : w->Controls().List(QLatin1String(list)).rows)
            out << (QStringList { r.text } + r.subItems).join(u'/');
        return out;
    }
    QStringList ShownUtilities()
    {
        QStringList out;
        for (int i : w->Controls().Indexes(QStringLiteral("fraAUtils")))
            if (w->Controls().Get(QStringLiteral("fraAUtils"), i).visible)
                out << QString::number(i);
        return out;
    }
};

} // namespace

TEST_F(Pages, tabsShowTheirUtilityPage)
{
    ASSERT_TRUE(Dba({ QStringLiteral("delete from tblAControllerOptions where ControllerID = 1") }));
    Load(1);
    w->sstChamberInfo_Click(7);
    EXPECT_EQ(ShownUtilities(), QStringList({ "7" }));
    EXPECT_EQ(w->Controls().Get(QStringLiteral("fraAUtils"), 7).left, 7);
    w->sstChamberInfo_Click(0);
    EXPECT_TRUE(ShownUtilities().isEmpty());
    // Profiles only where the controller's options enable them.
    ASSERT_FALSE(w->Cntrlr().ProfileEnabled());
    w->sstChamberInfo_Click(5);
    EXPECT_TRUE(ShownUtilities().isEmpty());
}

TEST_F(Pages, thermotronBitPages)
{
    Load(8);
    w->Points().SetDisp(801, QStringLiteral("0,0,0,1,0,0,0,0"));
    w->tbInfoDisp_Click(8, 3);
    EXPECT_EQ(Rows("lstInfoConf"),
        QStringList({ "Bit 7/Keyboard Status/Unlocked", "Bit 6/Alarm Status/InActive", "Bit 5/Model/2800",
            "Bit 4/Temp Scale/Fahrenheit", "Bit 3/Program Suspended/Yes" }));
    EXPECT_EQ(w->Controls().Get(QStringLiteral("fraInfo8"), 3).left, 120);
    EXPECT_EQ(w->Controls().Get(QStringLiteral("fraInfo8"), 1).left, 10000);

    w->Points().SetData(820, QStringLiteral("255"));
    w->tbInfoDisp_Click(8, 7);
    EXPECT_EQ(Rows("lstInfoConf"), QStringList({ "Bit 0/No Service Monitor Connected/No Information" }));
    w->Points().SetData(820, QStringLiteral("5"));
    w->Points().SetDisp(820, QStringLiteral("1,0,1,0,0,0,0,0"));
    w->tbInfoDisp_Click(8, 7);
    EXPECT_EQ(Rows("lstInfoConf"),
        QStringList({ "Bit 4/ Service Interval Timeout/", "Bit 3/ Matched Interval/",
            "Bit 2/ Machine Status/ Automatic Reset Mode", "Bit 1/ Trip Status/ No Trip Mode",
            "Bit 0/Fault Status/Fault Mode" }));
    // A word wider than the texts leaves the page empty.
    w->Points().SetDisp(801, QStringLiteral("0,0,0,0,0,0,0,0,1"));
    w->tbInfoDisp_Click(8, 3);
    EXPECT_TRUE(Rows("lstInfoConf").isEmpty());
}

TEST_F(Pages, thermotronUnitChangeRescalesTheDefaultRanges)
{
    Commands(8, { { 899, QStringLiteral(":R? 899:1:899") } });
    w = std::make_unique<ChamberWindowModel>();
    w->Options().enableChanges = true;
    auto record = Record(8, 1, 1);
    record->setDefaultRangeEnabled(true);
    w->DBChamberSet(record);
    w->Form_Load();
    clsChamberCntrl &l = w->Cntrlr();
    l.setTempMode(-1);
    l.setR1L(-40);
    l.setR1H(180);
    Connect();
    w->cmdMsg_Click(0);
    w->PShowStatusMsg(QString(), false);
    l.setTempMode(0);
    EXPECT_FLOAT_EQ(l.R1L(), -40);
    EXPECT_FLOAT_EQ(l.R1H(), 356);
    EXPECT_EQ(w->Points().Disp(843), QStringLiteral("-40.0 \u00B0F"));
    EXPECT_EQ(w->Points().Disp(844), QStringLiteral("356.0 \u00B0F"));
    // -40 is its own conversion: one range message, then the unit's, on the one row of code 5009.
    EXPECT_EQ(Sup("select ErrCount from tblZErrorLog where ErrCode='5009'").toInt(), 2);
    EXPECT_EQ(LastMessage().section(u'|', 4, 4), "Chamber Temperature Mode Change ...");
    EXPECT_EQ(Line(), " Chamber Range 1 High Change ...\r\n Chamber Temperature Mode Change ...");

    // Any other code logs an empty text, which empties the line.
    w->cntrlr_ChamberParmChange(7);
    EXPECT_TRUE(Line().isEmpty());
}

TEST_F(Pages, rangeChangesResetTheProfileStateExceptTavrel3SecondChannel)
{
    Commands(1, { { 199, QStringLiteral(":R? 199:1:199") } });
    Load(1, 1, 5);
    Connect();
    const QString bar = QStringLiteral("stsCaption"), key = QStringLiteral("Profile");
    w->Controls().SetPanelText(bar, -1, key, QStringLiteral("Profile Download"));
    w->cntrlr_ChamberParmChange(4);
    EXPECT_EQ(w->Controls().Panel(bar, -1, key).text, "Profile Download");
    w->cntrlr_ChamberParmChange(2);
    EXPECT_EQ(w->Controls().Panel(bar, -1, key).text, "");
}

TEST_F(Pages, buttonsComeBackOnlyWhileConnectedAndAllowed)
{
    Commands(1, { { 199, QStringLiteral(":R? 199:1:199") } });
    Load(1);
    w->PEnableCmdButton(106);
    EXPECT_FALSE(w->Points().ButtonEnabled(106));
    Connect();
    w->PEnableCmdButton(106);
    EXPECT_TRUE(w->Points().ButtonEnabled(106));
    w->PEnableCmdButton(999); // no such button: ignored
    w->Options().enableChanges = false;
    w->PEnableCmdButton(106);
    EXPECT_FALSE(w->Points().ButtonEnabled(106));
    // With the option off at load every command button is hidden.
    w.reset();
    Load(1, 1, 1, false);
    EXPECT_FALSE(w->Points().ButtonVisible(106));
    EXPECT_FALSE(w->Controls().Get(QStringLiteral("cmdNProfile"), 1).visible);
}

TEST_F(Pages, chamberInformationListsThePortByItsKind)
{
    Load(4, 1, 1, true, QStringLiteral("5000;192.168.1.20"));
    const QStringList head = { "Name/ Chamber A", "Description/Test cabinet", "Chamber Address/1",
        "Controller Name/Controller 4", "Controller Mode/Temp Only", "Group/Port Name/",
        "Quarlex IP Address/" };
    EXPECT_EQ(
        Rows("lvwChamberConfig"), head + QStringList({ "Method Name/TCP/IP", "IP Address/192.168.1.20" }));

    struct Case {
        int kind;
        const char *setup;
        QStringList port;
    };
    const Case cases[] = {
        { 2, "1;9600,N,8,1;0;1",
            { "Method Name/M", "Port/1", "Baud/9600", "Parity/N", "Data/8", "Stop/1", "Flow/None",
                "Protocol/Modbus" } },
        { 10, "3;19200,E,7,2;5;4",
            { "Method Name/M", "Port/3", "Baud/19200", "Parity/E", "Data/7", "Stop/2", "Flow/N/A",
                "Protocol/N/A" } },
        { 12, "0;5;2", { "Method Name/M", "GPIB PC Card/0", "Address/5", "Device Address/2" } },
        { 7, "0;9", { "Method Name/M", "Port/0", "Address/9" } },
        { 9, "0;9", {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        w->PFillChamberInfo(
            c.kind, QLatin1String(c.setup), QStringLiteral("M"), QStringLiteral("lvwChamberConfig"));
        EXPECT_EQ(Rows("lvwChamberConfig"), head + c.port);
    }
    const ListState &l = w->Controls().List(QStringLiteral("lvwChamberConfig"));
    EXPECT_EQ(l.columns.size(), 2);
    EXPECT_EQ(l.columns[0].width, l.width / 2);
}

TEST_F(Pages, bitListsKeyedRowsAndAlarmBoxes)
{
    Load(8);
    const QString list = QStringLiteral("lstInfoConf");
    w->UpdateInfo(QStringLiteral("1"), QStringLiteral("No Service Monitor Connected"),
        QStringLiteral("No Information"), QStringLiteral("No Fault Mode"), list);
    EXPECT_EQ(Rows("lstInfoConf"), QStringList({ "Bit 0/No Service Monitor Connected/No Information" }));
    w->UpdateInfo(
        QStringLiteral("1,0"), QStringLiteral("A,B"), QStringLiteral("s,s"), QStringLiteral("c"), list);
    EXPECT_TRUE(Rows("lstInfoConf").isEmpty()) << "lists of different lengths";
    w->UpdateInfo(QStringLiteral("0,1,2,1,0,1,1,0"),
        QStringLiteral(",,,Program Suspended,Temp Scale,Model,Alarm Status,Keyboard Status"),
        QStringLiteral("S,S,S,S,S,S,S,S"), QStringLiteral("C,C,C,C,C,C,C,C"), list);
    EXPECT_EQ(Rows("lstInfoConf"),
        QStringList({ "Bit 7/Keyboard Status/C", "Bit 6/Alarm Status/S", "Bit 5/Model/S",
            "Bit 4/Temp Scale/C", "Bit 3/Program Suspended/S" }));
    w->UpdateInfo(QStringLiteral("2"), QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("C"), list);
    EXPECT_EQ(Rows("lstInfoConf"), QStringList({ "Bit 0/T/" }));

    w->PUpsertListItem(list, QStringLiteral("Alarm 1"), QStringLiteral("Off"));
    w->PUpsertListItem(list, QStringLiteral("Alarm 1"), QStringLiteral("Deviation"));
    EXPECT_EQ(Rows("lstInfoConf"), QStringList({ "Bit 0/T/", "Alarm 1/Deviation" }));

    // The Partlow's alarm boxes change only the window.
    w.reset();
    Load(5);
    ControlStore &c = w->Controls();
    for (int i : { 4, 5 }) {
        if (!c.Has(QStringLiteral("ChkAlmEnable"), i))
            c.Declare(QStringLiteral("ChkAlmEnable"), i,
                { CtlKind::Check, QStringLiteral("Alarm %1 Disabled").arg(i - 3) });
        if (!c.Has(QStringLiteral("lblControl"), i))
            c.Declare(
                QStringLiteral("lblControl"), i, { CtlKind::Label, QStringLiteral("ALM%1").arg(i - 3) });
    }
    c.SetValue(QStringLiteral("ChkAlmEnable"), 5, 1);
    w->ChkAlmEnable_Click(5);
    EXPECT_EQ(c.Caption(QStringLiteral("ChkAlmEnable"), 5), "Alarm 2 Enabled");
    EXPECT_TRUE(c.Get(QStringLiteral("lblControl"), 5).visible);
    EXPECT_EQ(c.Get(QStringLiteral("ChkAlmEnable"), 5).backColor, kOleGreen);
    c.SetValue(QStringLiteral("ChkAlmEnable"), 5, 0);
    w->ChkAlmEnable_Click(5);
    EXPECT_EQ(c.Caption(QStringLiteral("ChkAlmEnable"), 5), "Alarm 2 Disabled");
    EXPECT_FALSE(c.Get(QStringLiteral("lblControl"), 5).visible);
    EXPECT_EQ(c.Get(QStringLiteral("ChkAlmEnable"), 5).backColor, kOleSysButtonFace);
    EXPECT_EQ(c.Caption(QStringLiteral("ChkAlmEnable"), 4), "Alarm 1 Disabled");
}

// A Thermotron 4800 asking for its controller's defaults gets them at connect, in its own unit, on
// its range page; the shipped rows give -70..180 on channel 1 and 10..98 for humidity.
TEST_F(Pages, thermotronDefaultRangesAtConnectByModeAndUnit)
{
    struct Case {
        int mode;
        const char *abbrev;
        int tempMode;
        bool enabled;
        QStringList labels; // 842 .. 847 afterwards
        float r1l; // the link's channel-1 low limit afterwards
    };
    const QString c = QStringLiteral(" \u00B0C"), f = QStringLiteral(" \u00B0F");
    const Case cases[] = {
        { 5, "TH", -1, true, { "1", "-70.0" + c, "180.0" + c, "1", "10.0 %", "98.0 %" }, -70 },
        { 4, "TT", -1, true, { "1", "-70.0" + c, "180.0" + c, "1", "-70.0" + c, "180.0" + c }, -70 },
        { 1, "T", 0, true, { "1", "-94.0" + f, "356.0" + f, "", "", "" }, -94 },
        // A mode the range page has no units for shows nothing and converts nothing.
        { 6, "TP", 0, true, { "", "", "", "", "", "" }, -70 },
        // Without the chamber's request the page is left alone.
        { 5, "TH", -1, false, { "", "", "", "", "", "" }, -5.5f },
        // No default row for the mode: the limits the chamber has (unset ones -1), without units, and a
        // note.
        { 2, "H", -1, true, { "-1", "-5.5", "-1", "-1", "-1", "-1" }, -5.5f },
    };
    Commands(8, { { 899, QStringLiteral(":R? 899:1:899") } });
    for (const Case &k : cases) {
        SCOPED_TRACE(k.abbrev);
        w = std::make_unique<ChamberWindowModel>();
        auto record = Record(8, 1, k.mode);
        record->setModeAbbrev(QLatin1String(k.abbrev));
        record->setDefaultRangeEnabled(k.enabled);
        w->DBChamberSet(record);
        w->Form_Load();
        clsChamberCntrl &l = w->Cntrlr();
        l.setTempMode(k.tempMode);
        l.setR1L(-5.5f);
        Connect();
        QStringList labels;
        for (int code = 842; code <= 847; ++code)
            labels << w->Points().Disp(code);
        EXPECT_EQ(labels, k.labels);
        EXPECT_FLOAT_EQ(l.R1L(), k.r1l);
        EXPECT_EQ(Line().contains(QStringLiteral("Controller default ranges not available")),
            QLatin1String(k.abbrev) == QLatin1String("H"));
    }
}
