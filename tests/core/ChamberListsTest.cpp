// The chamber lists byte for byte, their empty forms, and the auto-load list cached at construction.
#include "DbMainFixture.h"

using ChamberLists = DbMainFixture;

TEST_F(ChamberLists, emptyTableGivesTheEmptyForms)
{
    AddChamberRow(QStringLiteral(""), 4, -1, -1, -1, 0, -1); // deleted rows are not listed
    clsDBMain &m = Open();
    EXPECT_EQ(m.FGetChamberList(), QStringLiteral("*****NONE"));
    EXPECT_EQ(m.FGetAutoLoadList(), QString());
    EXPECT_EQ(m.FGetAutoLoadChamberList(), QString());
    EXPECT_EQ(m.FGetAutoLoadChamberCnt(), 0);
    EXPECT_EQ(m.AutoLoadList(), QString());
}

TEST_F(ChamberLists, listsAreByteExactInIdOrder)
{
    Exec(QStringLiteral(
        "INSERT INTO tblAChamberlist (ChamberID, ChamberName, ChamberDesc, ControllerID, AutoLoad, "
        "Loaded) VALUES (7, 'Cold Box', 'Freezer', 7, -1, -1), (3, 'Oven', 'Dry|heat', 4, -1, 0), "
        "(5, 'Spare', '', 99, 0, 0)"));
    clsDBMain &m = Open();
    // A "|" inside a stored text is blanked: no field of the row shifts.
    EXPECT_EQ(m.FGetChamberList(),
        QStringLiteral("3|Oven|Dry heat|Watlow 942|NOT LOADED|-1\r"
                       "5|Spare|||NOT LOADED|0\r"
                       "7|Cold Box|Freezer|Watlow F4|LOADED|-1\r"));
    EXPECT_EQ(
        m.FGetAutoLoadList(), QStringLiteral("3|Oven|Dry heat|-1\r5|Spare||0\r7|Cold Box|Freezer|-1\r"));
    EXPECT_EQ(m.FGetAutoLoadChamberList(), QStringLiteral("3,Oven\r7,Cold Box\r"));
    EXPECT_EQ(m.AutoLoadList(), QStringLiteral("3,Oven\r7,Cold Box\r"));
    EXPECT_EQ(m.FGetAutoLoadChamberCnt(), 2);
}

TEST_F(ChamberLists, aNameCanNeitherAddNorRemoveAListEntry)
{
    // A name with a row end and a comma, as another tool or an import can store it: in the auto-load
    // list it once opened chamber 12 and cut the list short.
    Exec(QStringLiteral("INSERT INTO tblAChamberlist (ChamberID, ChamberName, ChamberDesc, ControllerID, "
                        "AutoLoad) VALUES (3, 'Oven' || char(13) || '12,Cold', 'a' || char(13), 4, -1), "
                        "(5, 'Dry, hot', '', 4, -1)"));
    clsDBMain &m = Open();
    EXPECT_EQ(m.AutoLoadList(), QStringLiteral("3,Oven 12 Cold\r5,Dry  hot\r"));
    EXPECT_EQ(m.FGetChamberList().count(u'\r'), 2);
    EXPECT_EQ(m.FGetAutoLoadList(), QStringLiteral("3|Oven 12,Cold|a |-1\r5|Dry, hot||-1\r"));
}

TEST_F(ChamberLists, autoLoadListIsTakenOnceAtConstruction)
{
    const qint32 id = AddChamberRow(QStringLiteral("Oven"));
    clsDBMain &m = Open();
    Exec(QStringLiteral("UPDATE tblAChamberlist SET AutoLoad = -1 WHERE ChamberID = ?"), { id });
    EXPECT_EQ(m.FGetAutoLoadChamberCnt(), 1);
    EXPECT_EQ(m.AutoLoadList(), QString());
    EXPECT_EQ(Open().AutoLoadList(), QStringLiteral("%1,Oven\r").arg(id));
}

TEST_F(ChamberLists, failingQueryReachesTheCallerOrCountsMinusOne)
{
    clsDBMain &m = Open();
    Exec(QStringLiteral("DROP VIEW qryPChamberList"));
    OpError err;
    EXPECT_EQ(m.FGetChamberList(&err), QString());
    EXPECT_TRUE(err.IsSet());
    err.Clear();
    m.FGetAutoLoadList(&err);
    EXPECT_TRUE(err.IsSet());
    EXPECT_EQ(m.FGetAutoLoadChamberCnt(), -1);

    // At the next start the open's check finds the view missing, before any step reads it.
    const QString missing = Open().GetErrorInfo();
    EXPECT_TRUE(missing.startsWith(QStringLiteral(
        "1,<Open Main Connection>, Source = QSQLITE; Description = AppSysDBA.mde lacks the tables or "
        "views qryPChamberList, LastDLLError = 0,INITIALIZE,")))
        << missing.toStdString();
    // A view that is there but broken fails the step that reads it.
    Exec(QStringLiteral("CREATE VIEW qryPChamberList AS SELECT 1 AS Other"));
    const QString info = Open().GetErrorInfo();
    EXPECT_TRUE(info.contains(QStringLiteral("<Get Autoload chamber list List>, Source = QSQLITE")))
        << info.toStdString();
}
