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
