// The auto-load selection against real database files: marks stored at once within the MaxAutoLoad
// limit, Clear All, and the start-up option stored when the window closes.
#include "ChamberWizardFixture.h"

#include "wizards/AutoLoadWizard.h"

namespace
{

struct AutoLoadWizardTest : ChamberWizardFixture {
    std::unique_ptr<AutoLoadWizard> a;
    QList<qint32> ids;

    void TearDown() override
    {
        a.reset();
        ChamberWizardFixture::TearDown();
    }
    void Seed(int chambers, int marked, int limit)
    {
        const qint32 port = AddPort(CommMethod::Rs232, QStringLiteral("1;9600,N,8,1;0;0"), "COM1");
        for (int i = 0; i < chambers; ++i)
            ids << AddChamber({ .name = QStringLiteral("Oven %1").arg(i + 1),
                .port = port,
                .station = i + 1,
                .autoLoad = i < marked });
        Sql(dba(),
            { QStringLiteral("UPDATE tblSSysOptions SET MaxAutoLoad = %1 WHERE APPID = 1").arg(limit) });
    }
    void OpenAutoLoad()
    {
        ASSERT_TRUE(StartDatabases());
        started = true;
        a = std::make_unique<AutoLoadWizard>();
        GI_intChamberOp = 6;
        a->Form_Load();
    }
    // A click on the row itself (not its box).
    void ClickRow(int row)
    {
        a->lvwChamberList_MouseDown(true);
        a->lvwChamberList_ItemClick(row, true);
        a->lvwChamberList_MouseUp();
    }
    int Stored(int i) { return Column(ids[i], "AutoLoad").toInt(); }
};

} // namespace

TEST_F(AutoLoadWizardTest, marksAreStoredAtOnceWithinTheLimit)
{
    Seed(7, 4, 5);
    OpenAutoLoad();
    EXPECT_EQ(a->CountCaption(), QStringLiteral("4"));
    EXPECT_EQ(a->StatusCaption(),
        QStringLiteral(
            " Select chamber(s) to autoload by highlighting or clicking check box. maximum 5 chambers."));

    ClickRow(4);
    EXPECT_EQ(Stored(4), -1);
    EXPECT_EQ(a->StatusCaption(),
        QStringLiteral(" Chamber 'Oven 5, set for autoload, this takes effect next startup."));
    EXPECT_EQ(a->CountCaption(), QStringLiteral("5"));

    // The sixth is refused, stored unmarked, and the count shows the limit.
    a->lvwChamberList_ItemCheck(5, true);
    EXPECT_FALSE(a->List().rows[5].checked);
    EXPECT_EQ(Stored(5), 0);
    EXPECT_EQ(a->CountCaption(), QStringLiteral("5"));
    EXPECT_EQ(
        a->StatusCaption(), QStringLiteral(" Autoload selections are over allowed limit, please try again."));

    // Unmarking by the box turns the mark once.
    a->lvwChamberList_ItemCheck(0, false);
    EXPECT_FALSE(a->List().rows[0].checked);
    EXPECT_EQ(Stored(0), 0);
    EXPECT_EQ(a->StatusCaption(),
        QStringLiteral(" Chamber 'Oven 1, NOT set for autoload, this takes effect next startup."));

    // A press beside the rows clears the selection only.
    a->lvwChamberList_MouseDown(false);
    EXPECT_EQ(a->List().selected, -1);
    EXPECT_EQ(a->CountCaption(), QStringLiteral("4"));
}

TEST_F(AutoLoadWizardTest, limitZeroRefusesEveryMarkButUnmarkingIsStored)
{
    Seed(3, 2, 0);
    OpenAutoLoad();
    ClickRow(2);
    EXPECT_EQ(Stored(2), 0);
    EXPECT_EQ(
        a->StatusCaption(), QStringLiteral(" Autoload selections are over allowed limit, please try again."));
    // Over the limit still after unmarking one: reported as such, stored as unmarked.
    ClickRow(0);
    EXPECT_EQ(Stored(0), 0);
    EXPECT_EQ(
        a->StatusCaption(), QStringLiteral(" Autoload selections are over allowed limit, please try again."));
    EXPECT_EQ(a->CountCaption(), QStringLiteral("0"));
}

TEST_F(AutoLoadWizardTest, clearAllAndCloseStoreTheMarksAndTheOption)
{
    Seed(3, 2, 5);
    Sql(dba(), { "UPDATE tblSSysOptions SET AutoLoad = -1 WHERE APPID = 1" });
    OpenAutoLoad();
    EXPECT_TRUE(a->EnableAutoLoad());
    a->cmdNav_Click(1);
    EXPECT_EQ(Stored(0), 0);
    EXPECT_EQ(Stored(1), 0);
    EXPECT_EQ(a->CountCaption(), QStringLiteral("0"));
    EXPECT_FALSE(a->EnableAutoLoad());
    // Not stored until the window closes.
    EXPECT_EQ(
        Value(dba(), QStringLiteral("SELECT AutoLoad FROM tblSSysOptions WHERE APPID = 1")).toInt(), -1);
    a->cmdNav_Click(0);
    EXPECT_TRUE(a->CloseRequested());
    EXPECT_EQ(Value(dba(), QStringLiteral("SELECT AutoLoad FROM tblSSysOptions WHERE APPID = 1")).toInt(), 0);
    a->chkAutoLoad_Click(true);
    a->cmdNav_Click(0);
    EXPECT_EQ(
        Value(dba(), QStringLiteral("SELECT AutoLoad FROM tblSSysOptions WHERE APPID = 1")).toInt(), -1);
    a->Form_Unload();
    EXPECT_EQ(GI_intChamberOp, 0);
}

TEST_F(AutoLoadWizardTest, withoutChambersOnlyCloseIsUsableAndAFailedOptionWriteIsLogged)
{
    OpenAutoLoad();
    ASSERT_EQ(a->List().rows.size(), 1);
    EXPECT_EQ(a->List().rows[0].Cell(0), QStringLiteral("None"));
    EXPECT_FALSE(a->List().enabled);
    EXPECT_FALSE(a->ClearAllEnabled());
    EXPECT_FALSE(a->EnableAutoLoadEnabled());
    EXPECT_EQ(a->StatusCaption(),
        QStringLiteral(" No chambers are defined for selection, close and define a chamber first."));
    Sql(dba(), { "DELETE FROM tblSSysOptions" });
    a->cmdNav_Click(0);
    EXPECT_TRUE(a->CloseRequested());
    EXPECT_EQ(errorLogText(),
        QStringLiteral(
            "...There was an Database Error ...  Error: 1007 ...Please Call Technical Support... "));
}
