// Construction, connection, error info, debug switches and the start-up clearing of Loaded marks.
#include <QFile>
#include <QSqlDatabase>

#include "DbMainFixture.h"

using DbMain = DbMainFixture;

TEST_F(DbMain, cleanConstructionReportsNoErrorAndCachesTheLists)
{
    clsDBMain &m = Open();
    EXPECT_EQ(m.GetErrorInfo(), QStringLiteral(",,,CLSDBMAIN"));
    EXPECT_EQ(m.GetErrorInfo(), QStringLiteral(",,,CLSDBMAIN"));
    EXPECT_EQ(m.GetCommMethodList(),
        QStringLiteral("1|TCP/IP|1|5000\r2|RS-232|2|0\r3|RS-485|3|0\r5|TCP/IP|5|5000\r"
                       "6|Modbus TCP|6|502\r8|RS-232|8|0\r9|GPIB Card|9|0\r10|Shared RS-232|10|0\r"
                       "11|Shared TCP/IP|11|5000\r12|Shared GPIB Device|12|0\r"));
    EXPECT_TRUE(m.GetControllerList().startsWith(QStringLiteral("0:General:")));
    EXPECT_EQ(m.AutoLoadList(), QString());
    EXPECT_EQ(GI_intGPIBCount[0], -1);
    EXPECT_EQ(GI_intGPIBCount[1], -1);
    // Before AMainAppID is set the options hold their type defaults.
    EXPECT_FALSE(m.AllOptionSet());
    EXPECT_FALSE(m.GB_blnSplashOption());
}

TEST_F(DbMain, connectionIsANamedQtConnectionClosedByDestruction)
{
    clsDBMain &m = Open();
    const QString name = m.DBConn();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(m.DBConn(), name);
    EXPECT_TRUE(QSqlDatabase::database(name, false).isOpen());
    GO_objDBMain = nullptr;
    db.reset();
    EXPECT_FALSE(QSqlDatabase::contains(name));
}

TEST_F(DbMain, failedOpenIsReportedOnceWithTheStepAndListsStayEmpty)
{
    QFile::remove(GS_strDBAFile);
    clsDBMain &m = Open();
    const QString first = m.GetErrorInfo();
    EXPECT_TRUE(
        first.startsWith(QStringLiteral("14,<Open Main Connection>, Source = QSQLITE; Description = ")))
        << first.toStdString();
    EXPECT_TRUE(first.endsWith(QStringLiteral(", LastDLLError = 0,INITIALIZE,CLSDBMAIN")))
        << first.toStdString();
    // The description holds commas, so start-up's four-part check can never pass it.
    EXPECT_GT(first.split(u',').size(), 4);
    EXPECT_EQ(m.GetErrorInfo(), QStringLiteral(",,,CLSDBMAIN"));
    EXPECT_EQ(m.GetControllerList(), QString());
    EXPECT_EQ(m.GetCommMethodList(), QString());
    // No database file was created by the attempt.
    EXPECT_FALSE(QFile::exists(GS_strDBAFile));
}

TEST_F(DbMain, fileThatIsNotADatabaseFailsAtOpen)
{
    QFile::remove(GS_strDBAFile);
    QFile f(GS_strDBAFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    const QString info = Open().GetErrorInfo();
    EXPECT_TRUE(info.contains(QStringLiteral("<Open Main Connection>"))) << info.toStdString();
    EXPECT_TRUE(info.endsWith(QStringLiteral(",INITIALIZE,CLSDBMAIN")));
}

TEST_F(DbMain, failingMethodListStopsConstructionAtThatStep)
{
    // Present (the open's check passes) but without the columns the method list reads.
    Exec(QStringLiteral("DROP VIEW qryPCommOptions"));
    Exec(QStringLiteral("CREATE VIEW qryPCommOptions AS SELECT 1 AS Other"));
    AddChamberRow(QStringLiteral("Oven"), 4, 2, -1, 1, 0, 0, -1);
    clsDBMain &m = Open();
    const QString info = m.GetErrorInfo();
    EXPECT_TRUE(info.contains(QStringLiteral("<Get Active Method List>, Source = QSQLITE; Description = ")))
        << info.toStdString();
    // The auto-load step after it did not run.
    EXPECT_EQ(m.AutoLoadList(), QString());
    EXPECT_FALSE(m.GetControllerList().isEmpty());
}

TEST_F(DbMain, debugSwitchListHoldsActiveRowsInCodeOrder)
{
    clsDBMain &m = Open();
    EXPECT_EQ(m.FGetDebugSwitches(),
        QStringLiteral("1,Write the session log\r2,Show the port driver windows\r"
                       "4,Show the active control in the main menu\r5,Chamber error dump to the error log\r"
                       "6,Chamber debug dump to a file\r7,Trend chart test aid\r8,Alarm monitor test aid\r"
                       "9,Wizard list layout aid\r10,Shared ports address station 1 only\r"
                       "11,Log the GPIB device counts\r13,Tavrel 5 decoder bit trace\r"
                       "30,Leave the debug menu visibility alone\r"));
    Exec(QStringLiteral("UPDATE tblZDebugSwitches SET Active = 0 WHERE DebugCode > 1"));
    Exec(QStringLiteral("UPDATE tblZDebugSwitches SET Deleted = -1 WHERE DebugCode = 1"));
    EXPECT_EQ(m.FGetDebugSwitches(), QString());
}

TEST_F(DbMain, debugSwitchListIsEmptyOnError)
{
    clsDBMain &m = Open();
    Exec(QStringLiteral("DROP TABLE tblZDebugSwitches"));
    EXPECT_EQ(m.FGetDebugSwitches(), QString());
}

TEST_F(DbMain, clearChambersClearsLiveLoadedMarksOncePerObject)
{
    const qint32 open = AddChamberRow(QStringLiteral("A"), 4, 2, -1, 1, -1, 0);
    const qint32 closed = AddChamberRow(QStringLiteral("B"), 4, 2, -1, 2, 0, 0);
    const qint32 deleted = AddChamberRow(QStringLiteral("C"), 4, 2, -1, 3, -1, -1);
    clsDBMain &m = Open();
    EXPECT_TRUE(m.FClearChambers());
    EXPECT_EQ(Query(QStringLiteral("SELECT ChamberID, Loaded FROM tblAChamberlist ORDER BY ChamberID")),
        QStringLiteral("%1,0|%2,0|%3,-1").arg(open).arg(closed).arg(deleted));

    Exec(QStringLiteral("UPDATE tblAChamberlist SET Loaded = -1 WHERE ChamberID = ?"), { open });
    EXPECT_FALSE(m.FClearChambers());
    EXPECT_EQ(Query(QStringLiteral("SELECT Loaded FROM tblAChamberlist WHERE ChamberID = ?"), { open }),
        QStringLiteral("-1"));
}

TEST_F(DbMain, clearChambersFailureMayBeRetried)
{
    clsDBMain &m = Open();
    Exec(QStringLiteral("ALTER TABLE tblAChamberlist RENAME TO tblAway"));
    EXPECT_FALSE(m.FClearChambers());
    Exec(QStringLiteral("ALTER TABLE tblAway RENAME TO tblAChamberlist"));
    EXPECT_TRUE(m.FClearChambers());
}
