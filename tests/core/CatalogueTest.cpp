// The controller catalogue text and the mode and alarm-text look-ups.
#include "DbMainFixture.h"

namespace
{

struct Catalogue : DbMainFixture {
    // Replaces the shipped catalogue by the rows given.
    void OnlyController(const QString &controllerRow)
    {
        Exec(QStringLiteral("DELETE FROM tblSControllerCommMethods"));
        Exec(QStringLiteral("DELETE FROM tblSControllerModes"));
        Exec(QStringLiteral("DELETE FROM tblSControllers"));
        Exec(QStringLiteral(
                 "INSERT INTO tblSControllers (ControllerID, ControllerName, \"Channel Config\", ModeConfig, "
                 "TCP_PORT) VALUES ")
            + controllerRow);
    }
};

} // namespace

TEST_F(Catalogue, oneControllerWithOneModeAndOneMethodGivesOneLine)
{
    OnlyController(QStringLiteral("(4, 'W942', 1, 1, 0)"));
    Exec(QStringLiteral("INSERT INTO tblSControllerModes (ControllerID, ProgramID) VALUES (4, 1)"));
    Exec(QStringLiteral("INSERT INTO tblSControllerCommMethods (ControllerID, CommMethodID) VALUES (4, 2)"));
    EXPECT_EQ(Open().GetControllerList(), QStringLiteral("4:W942:1:1:0:1,Temperature,4#:2;RS-232;2;4*\r"));
}

TEST_F(Catalogue, childRowsFollowTheirOwnOrderAndEmptySectionsStayEmpty)
{
    OnlyController(QStringLiteral("(2, 'B', 2, 2, 5000), (1, 'A', 1, 1, 0)"));
    // Mode rows in CModeID order (7 added before 2), methods in method order.
    Exec(QStringLiteral(
        "INSERT INTO tblSControllerModes (CModeID, ControllerID, ProgramID) VALUES (9, 2, 7), (10, 2, 2)"));
    Exec(QStringLiteral(
        "INSERT INTO tblSControllerCommMethods (ControllerID, CommMethodID) VALUES (2, 11), (2, 1)"));
    EXPECT_EQ(Open().GetControllerList(),
        QStringLiteral(
            "1:A:1:1:0::\r"
            "2:B:2:2:5000:7,Temperature/Vibration,2#2,Humidity,2#:1;TCP/IP;1;2*11;Shared TCP/IP;11;2*\r"));
}

TEST_F(Catalogue, emptyOrBrokenCatalogueGivesAnEmptyText)
{
    OnlyController(QStringLiteral("(1, 'A', 1, 1, 0)"));
    Exec(QStringLiteral("DELETE FROM tblSControllers"));
    clsDBMain &m = Open();
    EXPECT_EQ(m.GetControllerList(), QString());
    EXPECT_EQ(m.GetErrorInfo(), QStringLiteral(",,,CLSDBMAIN"));

    Exec(QStringLiteral("DROP VIEW qryPControllerCommMethods"));
    OnlyController(QStringLiteral("(1, 'A', 1, 1, 0)"));
    EXPECT_EQ(Open().GetControllerList(), QString());
}

TEST_F(Catalogue, shippedCatalogueListsTheNineModelsInTheReadersShape)
{
    const QStringList lines = Open().GetControllerList().split(u'\r');
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.last(), QString());
    const char *names[] = { "General", "Tavrel 3", "Tavrel 4", "Tavrel 5", "Watlow 942", "Partlow MIC1460",
        "Yokogawa Pro550/Pro750", "Watlow F4", "Thermotron 4800" };
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const QStringList parts = lines[i].split(u':');
        ASSERT_EQ(parts.size(), 7);
        EXPECT_EQ(parts[0], QString::number(i));
        EXPECT_EQ(parts[1], QLatin1String(names[i]));
        EXPECT_TRUE(parts[5].endsWith(u'#'));
        EXPECT_TRUE(parts[6].endsWith(u'*'));
        for (const QString &mode : parts[5].split(u'#', Qt::SkipEmptyParts))
            EXPECT_EQ(mode.split(u',').size(), 3) << mode.toStdString();
        for (const QString &method : parts[6].split(u'*', Qt::SkipEmptyParts)) {
            const QStringList f = method.split(u';');
            ASSERT_EQ(f.size(), 4) << method.toStdString();
            // A chamber never uses a GPIB card directly.
            EXPECT_NE(f[0], QStringLiteral("9"));
        }
    }
    EXPECT_EQ(lines[4],
        QStringLiteral("4:Watlow 942:1:1:0:1,Temperature,4#:1;TCP/IP;1;4*2;RS-232;2;4*3;RS-485;3;4*"
                       "10;Shared RS-232;10;4*11;Shared TCP/IP;11;4*"));
}

TEST_F(Catalogue, modeLookUpsGoBothWays)
{
    clsDBMain &m = Open();
    const qint16 tavrel5Vibration = Query(
        QStringLiteral("SELECT CModeID FROM tblSControllerModes WHERE ControllerID = 3 AND ProgramID = 7"))
                                        .toShort();
    EXPECT_EQ(m.FGetProgramID(tavrel5Vibration), 7);
    EXPECT_EQ(m.FGetProgramID(0), 0);
    EXPECT_EQ(m.FGetProgramID(999), 0);
    // The first mode row with the chamber mode, whichever controller it belongs to.
    EXPECT_EQ(m.FCheckProgramID(7), tavrel5Vibration);
    EXPECT_EQ(m.FCheckProgramID(1), 1);
    EXPECT_EQ(m.FCheckProgramID(0), 0);
    EXPECT_EQ(m.FCheckProgramID(42), 0);
    Exec(QStringLiteral("DROP VIEW qryPControllerModeList"));
    EXPECT_EQ(m.FGetProgramID(1), 0);
    EXPECT_EQ(m.FCheckProgramID(1), 0);
}

TEST_F(Catalogue, alarmTextsComeFromTheErrorCodeTable)
{
    clsDBMain &m = Open();
    EXPECT_EQ(m.FGetQY5_ALMStr(3, 17), QStringLiteral("Unsupported Code - 17"));
    Exec(QStringLiteral("INSERT INTO tblSControllerErrCodes (ControllerID, ErrorCode, errDescription) "
                        "VALUES (3, 17, 'Door Open')"));
    EXPECT_EQ(m.FGetQY5_ALMStr(3, 17), QStringLiteral("Door Open"));
    EXPECT_EQ(m.FGetQY5_ALMStr(2, 17), QStringLiteral("Unsupported Code - 17"));
    Exec(QStringLiteral("DROP VIEW qryPControllerErrCodes"));
    EXPECT_EQ(m.FGetQY5_ALMStr(3, 17), QStringLiteral("0"));
}
