// System options: the load at AMainAppID, the reads and writes by name, the export folder.
#include <QDir>

#include "DbMainFixture.h"
#include "platform/ProgramFolder.h"

using DbMainOptions = DbMainFixture;

TEST_F(DbMainOptions, shippedRowLoadsTheFallbackValues)
{
    GS_strProfilePath = GS_strProfileFolder = QStringLiteral("stale");
    clsDBMain &m = Open();
    m.setAMainAppID(1);
    EXPECT_EQ(m.AMainAppID(), 1);
    EXPECT_TRUE(m.AllOptionSet());
    // The shipped row lets a new station change its chambers; only a missing row falls back to off.
    EXPECT_TRUE(m.GB_blnEnableChanges());
    EXPECT_EQ(m.GL_MAXLOGRECORDS(), 65535);
    EXPECT_EQ(m.GL_MAXALARMLOGS(), 1000);
    EXPECT_TRUE(m.GB_blnSplashOption());
    EXPECT_FALSE(m.GB_blnAutoLoadEnable());
    EXPECT_EQ(m.GB_MaxAutoLoad(), 5);
    EXPECT_EQ(m.GS_strExportFolderName(), ProgramFolder() + u'/');
    // An empty profile path stays empty; the profile editor opens the program folder for it.
    EXPECT_EQ(GS_strProfilePath, QString());
    EXPECT_EQ(GS_strProfileFolder, QString());
    EXPECT_EQ(m.GetErrorInfo(), QStringLiteral(",,,CLSDBMAIN"));
}

TEST_F(DbMainOptions, storedValuesAreLoadedIntoTheProperties)
{
    Exec(QStringLiteral(
        "UPDATE tblSSysOptions SET EnableChanges = -1, MAXLOGRECORDS = 500, MAXALARMLOGS = 20, "
        "ShowSplashScreen = 0, AutoLoad = -1, MaxAutoLoad = 4, ProfilePath = '/data/profiles', "
        "ExportFolderName = '/data/export' WHERE APPID = 1"));
    clsDBMain &m = Open();
    m.setAMainAppID(1);
    ASSERT_TRUE(m.AllOptionSet());
    EXPECT_TRUE(m.GB_blnEnableChanges());
    EXPECT_EQ(m.GL_MAXLOGRECORDS(), 500);
    EXPECT_EQ(m.GL_MAXALARMLOGS(), 20);
    EXPECT_FALSE(m.GB_blnSplashOption());
    EXPECT_TRUE(m.GB_blnAutoLoadEnable());
    EXPECT_EQ(m.GB_MaxAutoLoad(), 4);
    EXPECT_EQ(GS_strProfilePath, QStringLiteral("/data/profiles"));
    EXPECT_EQ(GS_strProfileFolder, QStringLiteral("/data/profiles"));
    // The folder's existence is not looked at by the load.
    EXPECT_EQ(m.GS_strExportFolderName(), QStringLiteral("/data/export"));
}

TEST_F(DbMainOptions, missingRowGivesTheFallbacksAndRefusesWrites)
{
    Exec(QStringLiteral("DELETE FROM tblSSysOptions"));
    clsDBMain &m = Open();
    m.setAMainAppID(1);
    EXPECT_TRUE(m.AllOptionSet());
    EXPECT_FALSE(m.GB_blnEnableChanges());
    EXPECT_TRUE(m.GB_blnSplashOption());
    EXPECT_EQ(m.GL_MAXLOGRECORDS(), 65535);
    EXPECT_EQ(m.GL_MAXALARMLOGS(), 1000);
    EXPECT_EQ(m.GB_MaxAutoLoad(), -1);
    EXPECT_EQ(GS_strProfilePath, ProgramFolder());
    EXPECT_EQ(m.GS_strExportFolderName(), ProgramFolder() + u'/');
    EXPECT_FALSE(m.FSetOption(1, QStringLiteral("ShowSplashScreen"), false));
    EXPECT_EQ(Query(QStringLiteral("SELECT count(*) FROM tblSSysOptions")), QStringLiteral("0"));
}

TEST_F(DbMainOptions, loadFailsOnAnEmptyOptionButNotOnAnEmptyFolder)
{
    struct Case {
        const char *set;
        bool loads;
    };
    const Case cases[] = {
        { "MAXALARMLOGS = NULL", false },
        { "EnableChanges = NULL", false },
        { "MaxAutoLoad = NULL", false },
        { "MAXLOGRECORDS = 'many'", false },
        { "MaxAutoLoad = 40000", false },
        { "ProfilePath = NULL", true },
        { "ExportFolderName = NULL", true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set);
        Exec(
            QStringLiteral("UPDATE tblSSysOptions SET EnableChanges = 0, MAXLOGRECORDS = 65535, "
                           "MAXALARMLOGS = 1000, MaxAutoLoad = -1, ProfilePath = '', ExportFolderName = ''"));
        Exec(QStringLiteral("UPDATE tblSSysOptions SET ") + QLatin1String(c.set));
        clsDBMain &m = Open();
        m.setAMainAppID(1);
        EXPECT_EQ(m.AllOptionSet(), c.loads);
    }
}

TEST_F(DbMainOptions, shortExportFolderLoadsAsTheProgramFolder)
{
    const struct {
        const char *stored;
        QString loaded;
    } cases[] = { { "C:", ProgramFolder() + u'/' }, { "Q:\\", QStringLiteral("Q:\\") },
        { "/x", ProgramFolder() + u'/' } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        Exec(QStringLiteral("UPDATE tblSSysOptions SET ExportFolderName = ?"),
            { QString::fromLatin1(c.stored) });
        clsDBMain &m = Open();
        m.setAMainAppID(1);
        EXPECT_EQ(m.GS_strExportFolderName(), c.loaded);
    }
}

TEST_F(DbMainOptions, applicationIdZeroWritesError1006)
{
    clsDBMain &m = Open();
    m.setAMainAppID(0);
    EXPECT_FALSE(m.AllOptionSet());
    EXPECT_EQ(m.GetErrorInfo(),
        QStringLiteral("1006,There was a problem with Program Setup (Application ID Error) ... \r\n"
                       "...Please Call Technical Support...\r\n...Error: 1006 ...\r\n"
                       "...PROGRAM TERMINATING...,PROPERTY MAINAPPID,CLSDBMAIN"));
    EXPECT_EQ(m.GetErrorInfo(), QStringLiteral(",,,CLSDBMAIN"));
}

TEST_F(DbMainOptions, getOptionMatchesNamesWithoutCaseAndLeavesTheVariableAloneOnFailure)
{
    clsDBMain &m = Open();
    bool splash = false;
    EXPECT_TRUE(m.FGetOption(1, QStringLiteral("showsplashscreen"), splash));
    EXPECT_TRUE(splash);

    qint32 records = 0;
    EXPECT_TRUE(m.FGetOption(1, QStringLiteral("MAXLOGRECORDS"), records));
    EXPECT_EQ(records, 65535);

    QString untouched = QStringLiteral("keep");
    for (const char *name :
        { "", "NoSuchOption", "AutoLoad FROM tblSSysOptions; --", "APPID] = 1 OR [APPID" }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(m.FGetOption(1, QString::fromLatin1(name), untouched));
        EXPECT_EQ(untouched, QStringLiteral("keep"));
    }
    EXPECT_FALSE(m.FGetOption(2, QStringLiteral("AutoLoad"), untouched));

    Exec(QStringLiteral("UPDATE tblSSysOptions SET AutoLoad = NULL"));
    bool autoLoad = true;
    EXPECT_FALSE(m.FGetOption(1, QStringLiteral("AutoLoad"), autoLoad));
    EXPECT_TRUE(autoLoad);
    QVariant raw = 5;
    EXPECT_TRUE(m.FGetOption(1, QStringLiteral("AutoLoad"), raw));
    EXPECT_TRUE(raw.isNull());
}

TEST_F(DbMainOptions, getOptionFailsForAColumnTheQueryLacks)
{
    Exec(QStringLiteral("ALTER TABLE tblSSysOptions ADD COLUMN Extra INTEGER DEFAULT 3"));
    clsDBMain &m = Open();
    qint32 v = 0;
    EXPECT_FALSE(m.FGetOption(1, QStringLiteral("Extra"), v));
    EXPECT_EQ(v, 0);
}

TEST_F(DbMainOptions, setOptionWritesOneColumnAndLeavesThePropertiesAlone)
{
    clsDBMain &m = Open();
    m.setAMainAppID(1);
    EXPECT_TRUE(m.FSetOption(1, QStringLiteral("showSPLASHscreen"), false));
    EXPECT_TRUE(m.FSetOption(1, QStringLiteral("ProfilePath"), QStringLiteral("/it's/here")));
    EXPECT_EQ(Query(QStringLiteral("SELECT ShowSplashScreen, AutoLoad, ProfilePath FROM tblSSysOptions")),
        QStringLiteral("0,0,/it's/here"));
    EXPECT_TRUE(m.GB_blnSplashOption());

    EXPECT_TRUE(m.FSetOption(1, QStringLiteral("AutoLoad"), true));
    EXPECT_EQ(Query(QStringLiteral("SELECT AutoLoad FROM tblSSysOptions")), QStringLiteral("-1"));

    // Refused: not a column (the command-line option has none), a value the column cannot take,
    // an application without a row.
    EXPECT_FALSE(m.FSetOption(1, QStringLiteral("Command$"), QStringLiteral("3 5")));
    EXPECT_FALSE(m.FSetOption(1, QStringLiteral("MAXLOGRECORDS"), QStringLiteral("lots")));
    EXPECT_FALSE(m.FSetOption(7, QStringLiteral("AutoLoad"), false));
    EXPECT_EQ(Query(QStringLiteral("SELECT MAXLOGRECORDS FROM tblSSysOptions")), QStringLiteral("65535"));
}

TEST_F(DbMainOptions, exportFolderSetKeepsAnExistingPathAsGivenElseTheProgramFolder)
{
    clsDBMain &m = Open();
    m.setAMainAppID(1);
    const QString folder = home.file(QStringLiteral("exports"));
    ASSERT_TRUE(QDir().mkpath(folder));

    m.setGS_strExportFolderName(folder);
    EXPECT_EQ(m.GS_strExportFolderName(), folder);
    EXPECT_EQ(Query(QStringLiteral("SELECT ExportFolderName FROM tblSSysOptions")), folder);

    m.setGS_strExportFolderName(home.file(QStringLiteral("missing")));
    EXPECT_EQ(m.GS_strExportFolderName(), ProgramFolder() + u'/');
    EXPECT_EQ(Query(QStringLiteral("SELECT ExportFolderName FROM tblSSysOptions")), ProgramFolder() + u'/');
}
