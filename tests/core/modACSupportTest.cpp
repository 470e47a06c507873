#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSysInfo>

#include "core/AppGlobals.h"
#include "coreui/MsgBox.h"
#include "platform/SingleInstance.h"
#include "StartupFixture.h"

#include <functional>
#include "core/modACSupport.h"

TEST_F(StartupFixture, pathsComeFromTheProgramFolder)
{
    ASSERT_TRUE(FInitAppPaths());
    const QString f = home.path();
    EXPECT_EQ(GS_strAppPath, f);
    EXPECT_EQ(GS_strErrLogFile, f + QStringLiteral("/Mervane32Err.Log"));
    EXPECT_EQ(GS_strSessionLogFile, f + QStringLiteral("/Mervane32Sessn.Log"));
    EXPECT_EQ(GS_strPDFPattern, f + QStringLiteral("/*.pdf"));
    EXPECT_EQ(GS_strPDFFolder, f + QStringLiteral("/pdf"));
    EXPECT_EQ(GS_strSUPFile, f + QStringLiteral("/AppSysSUP.mde"));
    EXPECT_EQ(GS_strLOGDataSource, QStringLiteral("Data Source=") + f + QStringLiteral("/AppSysLOG.mde;"));
    EXPECT_FALSE(GB_blnDebugEnable);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(exits.isEmpty());
}

TEST_F(StartupFixture, missingDatabaseFileEndsTheProgramWithItsNumber)
{
    struct Case {
        QStringList remove;
        bool dbaIsFolder;
        int error;
    } cases[] = {
        { { QStringLiteral("AppSysDBA.mde"), QStringLiteral("AppSysSUP.mde") }, false,
            1001 }, // first one only
        { { QStringLiteral("AppSysSUP.mde"), QStringLiteral("AppSysLOG.mde") }, false, 1009 },
        { { QStringLiteral("AppSysLOG.mde") }, false, 1002 },
        { { QStringLiteral("AppSysDBA.mde") }, true, 1001 }, // a folder of that name is not the file
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error);
        TempProgramFolder folder;
        for (const QString &name : c.remove)
            ASSERT_TRUE(QFile::remove(folder.file(name)));
        if (c.dbaIsFolder)
            ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("AppSysDBA.mde")));
        boxes.clear();
        exits.clear();

        EXPECT_FALSE(FInitAppPaths());
        const QString text = QStringLiteral("There is an Program Installation Problem... \r\n"
                                            "...Please Call Technical Support...\r\n"
                                            "...Error: %1 ...\r\n"
                                            "...PROGRAM TERMINATING...")
                                 .arg(c.error);
        EXPECT_EQ(boxes, QStringList { QStringLiteral("Mervane32 Critical Error!!|") + text });
        EXPECT_EQ(ErrorLogTexts(folder.read(QStringLiteral("Mervane32Err.Log"))), QStringList { text });
        EXPECT_EQ(exits, QList<int> { 1 });
    }
}

TEST_F(StartupFixture, secondInstanceIsRefusedWithError1000)
{
    SingleInstance other(home.path());
    ASSERT_TRUE(other.tryAcquire());
    GS_strErrLogFile.clear(); // the check runs before the paths are set

    EXPECT_FALSE(PCheckPrevInstance());
    const QString text = QStringLiteral("There can only be one instance of program running ...\r\n"
                                        "...Error: 1000 ...\r\n...PROGRAM TERMINATING...");
    EXPECT_EQ(boxes, QStringList { QStringLiteral("Mervane32 Critical Error!!|") + text });
    EXPECT_EQ(ErrorLogTexts(home.read(QStringLiteral("Mervane32Err.Log"))), QStringList { text });
    EXPECT_EQ(exits, QList<int> { 1 });
}

// A lock left in the folder by a copy whose process is gone: taken over when it was this computer's,
// judged as QLockFile judges it (the machine id first, else the host name); a lock naming another
// computer refuses the start, says whose it is and what to do, and is left as it is.
TEST_F(StartupFixture, lockLeftInTheFolder_takenOverOnlyWhenItNamesThisComputer)
{
    const QString here = QSysInfo::machineHostName();
    const QByteArray ourId = QSysInfo::machineUniqueId();
    const qint64 gone = 2147483646; // above any pid the system hands out: no such process
    const struct {
        const char *name;
        QString host;
        QByteArray machineId;
        bool needsMachineId;
        bool refused;
    } cases[] = {
        { "another computer by its host name", QStringLiteral("labpc-2"), {}, false, true },
        { "another computer of this computer's name", here, "00000000000000000000000000000001", true, true },
        { "this computer", here, {}, false, false },
        { "this computer, renamed since", QStringLiteral("old-name"), ourId, true, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsMachineId && ourId.isEmpty())
            continue; // this system gives no machine id: the host names decide alone
        TempProgramFolder folder(false);
        const QString lock = folder.file(QStringLiteral("Mervane32.lock"));
        ASSERT_TRUE(WriteLockFile(lock, gone, QStringLiteral("mervane32"), c.host, c.machineId));
        const QByteArray written = folder.read(QStringLiteral("Mervane32.lock"));
        boxes.clear();
        exits.clear();
        GS_strErrLogFile.clear();

        EXPECT_EQ(PCheckPrevInstance(), !c.refused);
        if (!c.refused) {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'#').toStdString();
            EXPECT_NE(folder.read(QStringLiteral("Mervane32.lock")), written) << "the lock is this run's now";
            PReleaseInstance();
            continue;
        }
        const QString text = QStringLiteral("There can only be one instance of program running ...\r\n"
                                            "...Error: 1000 ...\r\n"
                                            "...Lock file: %1\r\n"
                                            "...It was made by process 2147483646 on the computer %2 ...\r\n"
                                            "...If the program no longer runs there, delete the lock file "
                                            "and start again ...\r\n"
                                            "...PROGRAM TERMINATING...")
                                 .arg(lock, c.host);
        EXPECT_EQ(boxes, QStringList { QStringLiteral("Mervane32 Critical Error!!|") + text });
        EXPECT_EQ(ErrorLogTexts(folder.read(QStringLiteral("Mervane32Err.Log"))), QStringList { text });
        EXPECT_EQ(exits, QList<int> { 1 });
        EXPECT_EQ(folder.read(QStringLiteral("Mervane32.lock")), written);
    }
}

TEST_F(StartupFixture, lockThatCannotBeMadeIsAFolderErrorNotASecondCopy)
{
    // A program folder that cannot take a file (here a path through a plain file, which fails for
    // root too; a read-only folder or a full disk fail the same way).
    QFile plain(home.file(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString folder = home.file(QStringLiteral("plain/program"));
    SingleInstance lock(folder);
    EXPECT_EQ(lock.Acquire(), SingleInstance::Result::Failed);
    EXPECT_EQ(lock.FailureReason(), QStringLiteral("Not a directory"));

    qputenv("MERVANE32_HOME", folder.toLocal8Bit());
    EXPECT_FALSE(PCheckPrevInstance());
    qputenv("MERVANE32_HOME", home.path().toLocal8Bit());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0],
        QStringLiteral("Mervane32 Critical Error!!|The Program Folder cannot be written ... \r\n"
                       "...Folder: %1\r\n...Reason: Not a directory\r\n"
                       "...Please Call Technical Support...\r\n...PROGRAM TERMINATING...")
            .arg(folder));
    EXPECT_FALSE(boxes[0].contains(QStringLiteral("1000")));
    EXPECT_EQ(exits, QList<int> { 1 });
}

TEST_F(StartupFixture, firstInstanceTakesTheLockAndKeepsIt)
{
    ASSERT_TRUE(PCheckPrevInstance());
    SingleInstance later(home.path());
    EXPECT_FALSE(later.tryAcquire());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST(FCheckDBObjectInfo, acceptsOnlyFourPartsWithNumberZero)
{
    const QString longFirst = QStringLiteral("There was an Error starting the Support Database ... ");
    const QString shortFirst = QStringLiteral("There was an Error starting the Logging Database ... ");
    const QString shortItem = QStringLiteral("...Error: DBLOG START ...");
    const QString support = QStringLiteral("...Please Call Technical Support...");
    struct Case {
        const char *info;
        QStringList expected;
    } cases[] = {
        { ",,,CLSDBSUPPORT", {} },
        { "0,,,CLSDBSUPPORT", {} },
        { "x1,text,proc,CLSDBSUPPORT", {} }, // no leading number reads as 0
        { "3044,Not a database,INITIALIZE,CLSDBSUPPORT",
            { longFirst, support, QStringLiteral("...Error Number: 3044"),
                QStringLiteral("...Message: Not a database"), QStringLiteral("...Procedure: INITIALIZE"),
                QStringLiteral("...Module: CLSDBSUPPORT") } },
        { "-2147467259,Unspecified error,INITIALIZE,CLSDBSUPPORT",
            { longFirst, support, QStringLiteral("...Error Number: 80004005"),
                QStringLiteral("...Message: Unspecified error"), QStringLiteral("...Procedure: INITIALIZE"),
                QStringLiteral("...Module: CLSDBSUPPORT") } },
        { "-1,a,b,c",
            { longFirst, support, QStringLiteral("...Error Number: FFFFFFFF"),
                QStringLiteral("...Message: a"), QStringLiteral("...Procedure: b"),
                QStringLiteral("...Module: c") } },
        { "5,file locked, try later,INITIALIZE,CLSDBSUPPORT", { shortFirst, support, shortItem } },
        { "0,,CLSDBSUPPORT", { shortFirst, support, shortItem } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.info);
        EXPECT_EQ(
            FCheckDBObjectInfo(QString::fromLatin1(c.info), longFirst, shortFirst, shortItem), c.expected);
    }
}

TEST(FGetOpInProgressMsg, chamberOperationFirstThenPortOperation)
{
    struct Case {
        qint16 chamberOp, portOp;
        const char *expected;
    } cases[] = {
        { 0, 0, "" },
        { 1, 0, "'Define A Chamber' Operation in Progress...." },
        { 2, 3, "'Edit A Chamber' Operation in Progress...." },
        { 5, 0, "'Print A Chamber' Operation in Progress...." },
        { 6, 0, "'AutoLoad Setup' in Progress...." },
        { 7, 1, "" }, // an unknown chamber operation does not fall through to the port
        { 0, 1, "'Define a Port' Operation in Progress...." },
        { 0, 2, "'Edit a Port' Operation in Progress...." },
        { 0, 3, "'Delete A Port' Operation in Progress...." },
        { 0, 4, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.chamberOp).arg(c.portOp).toStdString());
        GI_intChamberOp = c.chamberOp;
        GI_intPortOp = c.portOp;
        EXPECT_EQ(FGetOpInProgressMsg(), QString::fromLatin1(c.expected));
    }
    GI_intChamberOp = GI_intPortOp = 0;
}

namespace
{
void notADatabase(TempProgramFolder &folder, const char *name)
{
    QFile f(folder.file(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("not a database, at all");
}
} // namespace

TEST_F(StartupFixture, databaseObjectsStartClearLeftOverMarksAndRelease)
{
    const QString dba = home.file(QStringLiteral("AppSysDBA.mde"));
    ASSERT_TRUE(ExecSql(dba,
        { QStringLiteral("INSERT INTO tblAChamberlist (ChamberName, Loaded) VALUES ('Left over', -1)") }));

    ASSERT_TRUE(StartDatabases());
    EXPECT_TRUE(boxes.isEmpty());
    ASSERT_NE(GO_objDBMain, nullptr);
    ASSERT_NE(GO_objDBSupport, nullptr);
    ASSERT_NE(GO_objDBLogData, nullptr);
    EXPECT_TRUE(QSqlDatabase::database(GO_conDBMain, false).isOpen());
    EXPECT_TRUE(QSqlDatabase::database(GO_conDBSupport, false).isOpen());
    EXPECT_TRUE(QSqlDatabase::database(GO_conDBLogData, false).isOpen());
    EXPECT_EQ(QueryValue(dba, QStringLiteral("SELECT Loaded FROM tblAChamberlist")).toInt(), 0);

    PReleaseDBObjects();
    EXPECT_EQ(GO_objDBMain, nullptr);
    EXPECT_EQ(GO_objDBSupport, nullptr);
    EXPECT_EQ(GO_objDBLogData, nullptr);
    EXPECT_TRUE(GO_conDBMain.isEmpty() && GO_conDBSupport.isEmpty() && GO_conDBLogData.isEmpty());
    PReleaseDBObjects(); // nothing left to release: no harm
}

TEST_F(StartupFixture, failingDatabaseObjectEndsTheStartWithItsText)
{
    const QString support = QStringLiteral("...Please Call Technical Support...\r\n");
    struct Case {
        const char *name;
        std::function<void(TempProgramFolder &)> spoil;
        qint32 appId;
        QString text;
    } cases[] = {
        { "configuration file is not a database",
            [](TempProgramFolder &f) { notADatabase(f, "AppSysDBA.mde"); }, 1,
            // The construction's description holds commas: only the short form can be shown.
            QStringLiteral("There was an Error starting the System Database ... \r\n") + support
                + QStringLiteral("...Error: DBMAIN START ...") },
        { "application id 0", [](TempProgramFolder &) {}, 0,
            QStringLiteral("There was an Error starting the System Database ... \r\n") + support
                + QStringLiteral(
                    "...Error Number: 1006\r\n"
                    "...Message: There was a problem with Program Setup (Application ID Error) ... \r\n")
                + support
                + QStringLiteral("...Error: 1006 ...\r\n...PROGRAM TERMINATING...\r\n"
                                 "...Procedure: PROPERTY MAINAPPID\r\n...Module: CLSDBMAIN") },
        { "chamber marks cannot be cleared",
            [](TempProgramFolder &f) {
                ASSERT_TRUE(ExecSql(f.file(QStringLiteral("AppSysDBA.mde")),
                    { QStringLiteral("INSERT INTO tblAChamberlist (ChamberName, Loaded) VALUES ('x', -1)"),
                        QStringLiteral("CREATE TRIGGER trgRefuse BEFORE UPDATE ON tblAChamberlist "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END") }));
            },
            1,
            QStringLiteral("There was an Error in the Database ... \r\n") + support
                + QStringLiteral("...Error: 1003 ...") },
        { "options row cannot be read",
            [](TempProgramFolder &f) {
                ASSERT_TRUE(ExecSql(f.file(QStringLiteral("AppSysDBA.mde")),
                    { QStringLiteral("UPDATE tblSSysOptions SET MAXALARMLOGS = NULL WHERE APPID = 1") }));
            },
            1,
            QStringLiteral("There was a Program Setup Error ... \r\n") + support
                + QStringLiteral("...Error: 1006 ...") },
        { "data-log file is not a database", [](TempProgramFolder &f) { notADatabase(f, "AppSysLOG.mde"); },
            1,
            QStringLiteral("There was an Error starting the Support Database ... \r\n") + support
                + QStringLiteral("...Error Number: 26\r\n...Message: file is not a database\r\n"
                                 "...Procedure: INITIALIZE\r\n...Module: CLSDBSUPPORT") },
        { "support database lacks a view the program reads",
            [](TempProgramFolder &f) {
                ASSERT_TRUE(ExecSql(
                    f.file(QStringLiteral("AppSysSUP.mde")), { QStringLiteral("DROP VIEW qryPAlertReady") }));
            },
            1,
            QStringLiteral("There was an Error starting the Logging Database ... \r\n") + support
                + QStringLiteral("...Error Number: 1\r\n"
                                 "...Message: AppSysSUP.mde lacks the tables or views qryPAlertReady\r\n"
                                 "...Procedure: INITIALIZE\r\n...Module: CLSDBLOGDATA") },
        { "support file is not a database", [](TempProgramFolder &f) { notADatabase(f, "AppSysSUP.mde"); }, 1,
            QStringLiteral("There was an Error starting the Logging Database ... \r\n") + support
                + QStringLiteral("...Error Number: 26\r\n...Message: file is not a database\r\n"
                                 "...Procedure: INITIALIZE\r\n...Module: CLSDBLOGDATA") },
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        c.spoil(folder);
        boxes.clear();
        exits.clear();
        ASSERT_TRUE(FInitAppPaths());
        // The end hook returns, so the objects made so far are still there to look at; the real end
        // released them before leaving.
        EXPECT_FALSE(FInitDBObjects(c.appId));
        const QString text = c.text + QStringLiteral("\r\n...PROGRAM TERMINATING...");
        EXPECT_EQ(boxes, QStringList { QStringLiteral("Mervane32 Critical Error!!|") + text });
        EXPECT_EQ(ErrorLogTexts(folder.read(QStringLiteral("Mervane32Err.Log"))), QStringList { text });
        EXPECT_EQ(exits, QList<int> { 1 });
        EXPECT_EQ(GO_objDBMain, nullptr) << "the fatal exit releases the objects";
        PReleaseDBObjects();
    }
}
