// The real program, started as the operator starts it, on a program folder made by the install tool.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <functional>

#include "StartupFixture.h"
#include "TestSupport.h"

namespace
{

const QString kTitle = QStringLiteral("Mervane32 Critical Error!!");

// The line the unattended message box writes for a box: "title|text" with each CR LF as "\n".
QByteArray boxLine(const QString &text)
{
    return (kTitle + u'|' + QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\\n")) + u'\n')
        .toUtf8();
}

struct ProgramFolderFixture : ::testing::Test {
    QTemporaryDir dir;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ChildProcess initdb;
        ASSERT_TRUE(initdb.start(BuiltProgram(QStringLiteral("mervane32-initdb")), { dir.path() }));
        ASSERT_TRUE(initdb.waitForExit(60000));
        ASSERT_EQ(initdb.exitCode(), 0) << initdb.errorOutput().constData();
    }

    QProcessEnvironment env(bool unattended) const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("MERVANE32_HOME"), dir.path());
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("mervane32.startup.debug=true"));
        if (unattended)
            e.insert(QStringLiteral("MERVANE32_AUTOANSWER"), QStringLiteral("OK"));
        else
            e.remove(QStringLiteral("MERVANE32_AUTOANSWER"));
        return e;
    }

    bool start(ChildProcess &p, bool unattended, bool asOrdinaryUser = false) const
    {
        p.process().setProcessChannelMode(QProcess::MergedChannels);
        if (asOrdinaryUser)
            StartAsOrdinaryUser(p.process());
        return p.start(BuiltProgram(QStringLiteral("mervane32")), {}, env(unattended));
    }

    QByteArray errorLog() const
    {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("Mervane32Err.Log")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Starts the program unattended and expects it to end by itself with the fatal message text.
    void expectFatalStart(const QString &text, bool asOrdinaryUser = false)
    {
        ChildProcess p;
        ASSERT_TRUE(start(p, true, asOrdinaryUser));
        ASSERT_TRUE(p.waitForExit(60000)) << "the program did not end after its fatal message";
        EXPECT_EQ(p.process().exitStatus(), QProcess::NormalExit);
        EXPECT_NE(p.exitCode(), 0);
        EXPECT_TRUE(p.output().contains(boxLine(text))) << p.output().constData();
        EXPECT_EQ(ErrorLogTexts(errorLog()), QStringList { text });
    }

    // The program starts on the backup of the configuration database at dba (no chambers), and ends
    // in order, leaving it whole.
    void expectTheBackupStarts(const QString &dba)
    {
        ChildProcess next;
        ASSERT_TRUE(start(next, true));
        ASSERT_TRUE(next.waitForOutput("shown", 60000)) << next.output().constData();
        next.process().terminate();
        ASSERT_TRUE(next.waitForExit(30000));
        EXPECT_EQ(next.exitCode(), 0);
        const QVariantList ok = FileColumn(dba, QStringLiteral("PRAGMA integrity_check"));
        EXPECT_EQ(ok.value(0).toString(), QStringLiteral("ok"));
        EXPECT_EQ(
            FileColumn(dba, QStringLiteral("SELECT count(*) FROM tblAChamberlist")).value(0).toInt(), 0);
    }
};

} // namespace

TEST_F(ProgramFolderFixture, comesUpRefusesASecondStartAndEndsCleanly)
{
    ChildProcess first;
    ASSERT_TRUE(start(first, false));
    ASSERT_TRUE(first.waitForOutput("main window shown", 60000)) << first.output().constData();

    ChildProcess second;
    ASSERT_TRUE(start(second, true));
    ASSERT_TRUE(second.waitForExit(60000));
    EXPECT_NE(second.exitCode(), 0);
    const QString refused = QStringLiteral("There can only be one instance of program running ...\r\n"
                                           "...Error: 1000 ...\r\n...PROGRAM TERMINATING...");
    EXPECT_TRUE(second.output().contains(boxLine(refused))) << second.output().constData();
    EXPECT_EQ(ErrorLogTexts(errorLog()), QStringList { refused });

    // The running instance is untouched by the refused start, and ends in order when asked to.
    EXPECT_EQ(first.process().state(), QProcess::Running);
    first.process().terminate();
    ASSERT_TRUE(first.waitForExit(30000));
    EXPECT_EQ(first.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.output().constData();
    EXPECT_EQ(ErrorLogTexts(errorLog()).size(), 1);

    // Its instance lock went with it: the next start comes up.
    ChildProcess again;
    ASSERT_TRUE(start(again, true));
    EXPECT_TRUE(again.waitForOutput("shown", 60000)) << again.output().constData();
}

// A lock in the folder that the start cannot take over, though no copy may run: every start is
// refused with the lock file, why it is not taken over and what to do, and the lock is left as it is;
// the start after it is deleted comes up.
TEST_F(ProgramFolderFixture, aLockTheStartCannotTakeOverRefusesItAndSaysWhyAndWhatToDo)
{
    const QString lock = QDir(dir.path()).filePath(QStringLiteral("Mervane32.lock"));
    for (const UntakeableLock &c : UntakeableLocks(lock, QStringLiteral("mervane32"))) {
        SCOPED_TRACE(c.situation);
        QFile::remove(QDir(dir.path()).filePath(QStringLiteral("Mervane32Err.Log")));
        ASSERT_TRUE(c.leave());
        const QByteArray left = FileBytes(lock);

        expectFatalStart(
            (QStringList { QStringLiteral("There can only be one instance of program running ..."),
                 QStringLiteral("...Error: 1000 ..."), QStringLiteral("...Lock file: ") + lock }
                << c.why << QStringLiteral("...PROGRAM TERMINATING..."))
                .join(QStringLiteral("\r\n")),
            c.asOrdinaryUser);
        EXPECT_EQ(FileBytes(lock), left) << "a lock the start cannot take over is left as it is";
        ASSERT_TRUE(QFile::remove(lock));
    }

    ChildProcess next;
    ASSERT_TRUE(start(next, true));
    EXPECT_TRUE(next.waitForOutput("shown", 60000)) << next.output().constData();
}

TEST_F(ProgramFolderFixture, aKilledRunDoesNotBlockTheNextStart)
{
    ChildProcess first;
    ASSERT_TRUE(start(first, false));
    ASSERT_TRUE(first.waitForOutput("shown", 60000)) << first.output().constData();
    first.process().kill();
    ASSERT_TRUE(first.waitForExit(30000));

    ChildProcess next;
    ASSERT_TRUE(start(next, true));
    EXPECT_TRUE(next.waitForOutput("shown", 60000)) << next.output().constData();
    EXPECT_TRUE(errorLog().isEmpty());
}

// The operating system's request at the moments around the first window's show (the splash window's,
// or the main window's with the splash off) ends the program in order, never by a crash and never by
// the signal once the program holds its instance lock: exit code 0 and the lock released. The next
// start comes up. The moments are told by what the program does: its instance lock taken (the request
// is then taken by the first window's show at the latest) and its trace lines as each window shows.
TEST_F(ProgramFolderFixture, theSystemsRequestAroundTheFirstWindowsShowEndsTheProgramInOrder)
{
    const QDir folder(dir.path());
    const QString lock = folder.filePath(QStringLiteral("Mervane32.lock"));
    const struct {
        const char *moment;
        bool splash;
        QByteArray line; // the trace line the request follows; none for the lock taken
    } moments[] = {
        { "splash on, the lock just taken", true, {} },
        { "splash on, the splash shown", true, "splash shown" },
        { "splash on, the main window shown", true, "main window shown" },
        { "splash off, the lock just taken", false, {} },
        { "splash off, the main window shown", false, "main window shown" },
    };
    for (const auto &m : moments) {
        SCOPED_TRACE(m.moment);
        ASSERT_TRUE(ExecSql(folder.filePath(QStringLiteral("AppSysDBA.mde")),
            { QStringLiteral("UPDATE tblSSysOptions SET ShowSplashScreen = %1 WHERE APPID = 1")
                    .arg(m.splash ? -1 : 0) }));
        {
            ChildProcess p;
            ASSERT_TRUE(start(p, false));
            if (m.line.isEmpty())
                ASSERT_TRUE(WaitFor(
                    [&] { return QFileInfo::exists(lock) || p.process().state() == QProcess::NotRunning; },
                    60000));
            else
                ASSERT_TRUE(p.waitForOutput(m.line, 60000)) << p.output().constData();
            p.process().terminate();
            ASSERT_TRUE(p.waitForExit(60000));
            EXPECT_EQ(p.process().exitStatus(), QProcess::NormalExit) << p.output().constData();
            EXPECT_EQ(p.exitCode(), 0) << p.output().constData();
            EXPECT_FALSE(QFileInfo::exists(lock));
        }
        // Ended in turn by SIGTERM, and judged for it.
        ChildProcess next;
        ASSERT_TRUE(start(next, true));
        EXPECT_TRUE(next.waitForOutput("shown", 60000)) << next.output().constData();
    }
    EXPECT_TRUE(errorLog().isEmpty()) << errorLog().constData();
}

TEST_F(ProgramFolderFixture, missingDatabaseFileEndsTheStart)
{
    ASSERT_TRUE(QFile::remove(QDir(dir.path()).filePath(QStringLiteral("AppSysSUP.mde"))));
    expectFatalStart(QStringLiteral("There is an Program Installation Problem... \r\n"
                                    "...Please Call Technical Support...\r\n"
                                    "...Error: 1009 ...\r\n...PROGRAM TERMINATING..."));
}

TEST_F(ProgramFolderFixture, unreadableConfigurationDatabaseEndsTheStart)
{
    QFile f(QDir(dir.path()).filePath(QStringLiteral("AppSysDBA.mde")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("this is not a database");
    f.close();
    expectFatalStart(QStringLiteral("There was an Error starting the System Database ... \r\n"
                                    "...Please Call Technical Support...\r\n"
                                    "...Error: DBMAIN START ...\r\n...PROGRAM TERMINATING..."));
}

namespace
{

QString sssFile(const QTemporaryDir &dir, const QString &name)
{
    return QDir(dir.path()).filePath(name);
}

// The bytes of a file, or an empty array for a file that is not there.
QByteArray sssBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One answer of the sqlite3 tool on a file, read-only ("" on failure): what an operator or a support
// technician sees of it.
QString sssAsk(const QString &file, const QString &sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), { QStringLiteral("-readonly"), QStringLiteral("-batch"), file, sql });
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A writer of the sqlite3 tool on a file, taking statements on its standard input: it holds the file
// open, as a program does, until it is killed.
struct SqliteWriter {
    ChildProcess p;
    bool start(const QString &file)
    {
        p.process().setProcessChannelMode(QProcess::MergedChannels);
        return p.start(QStringLiteral("sqlite3"), { QStringLiteral("-batch"), file });
    }
    // Runs the statements and waits until the tool has answered them.
    // Runs the statements and ends in order, as a program that is done with the file.
    bool runAndEnd(const QString &sql)
    {
        if (!run(sql))
            return false;
        p.process().closeWriteChannel();
        return p.waitForExit(60000);
    }
    bool run(const QString &sql)
    {
        static int marker = 0;
        const QByteArray done = "done-" + QByteArray::number(++marker);
        p.process().write(
            (sql + QStringLiteral("\nSELECT '") + QString::fromLatin1(done) + QStringLiteral("';\n"))
                .toUtf8());
        return p.waitForOutput(done, 60000);
    }
};

const QString kChambers
    = QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                     "INSERT INTO tblAChamberlist (ChamberName, ChamberDesc, ControllerID, Loaded, Notes) "
                     "SELECT 'Chamber ' || i, '%2', 1, -1, hex(randomblob(300)) FROM k;");

} // namespace

// A backup of the configuration database put back after a crash, with the crashed run's write-ahead
// log still beside it: the two do not make a database, so the start is refused, and it leaves the
// file, its log and its index byte for byte as it found them (before, the refused start put that log
// into the backup for good). The error log says a log lies beside it; with the log moved away the same
// backup starts.
TEST_F(ProgramFolderFixture, aBackupPutBackBesideACrashedRunsLogIsRefusedAndLeftAsItWas)
{
    const QString dba = sssFile(dir, QStringLiteral("AppSysDBA.mde"));
    const QString backup = sssFile(dir, QStringLiteral("backup.mde"));
    ASSERT_TRUE(QFile::copy(dba, backup));
    // Chambers added after the backup, then more in a run that crashed before its log went in.
    {
        SqliteWriter earlier;
        ASSERT_TRUE(earlier.start(dba));
        ASSERT_TRUE(earlier.runAndEnd(kChambers.arg(30).arg(QStringLiteral("first"))));
    }
    {
        SqliteWriter crashed;
        ASSERT_TRUE(crashed.start(dba));
        ASSERT_TRUE(crashed.run(QStringLiteral("PRAGMA wal_autocheckpoint = 0;")
            + kChambers.arg(20).arg(QStringLiteral("second"))));
        crashed.p.process().kill();
        ASSERT_TRUE(crashed.p.waitForExit(30000));
    }
    ASSERT_GT(QFileInfo(dba + QStringLiteral("-wal")).size(), 0);
    ASSERT_TRUE(QFile::remove(dba));
    ASSERT_TRUE(QFile::copy(backup, dba));
    const QByteArray file = sssBytes(dba), log = sssBytes(dba + QStringLiteral("-wal")),
                     index = sssBytes(dba + QStringLiteral("-shm"));

    ChildProcess refused;
    ASSERT_TRUE(start(refused, true));
    ASSERT_TRUE(refused.waitForExit(60000));
    EXPECT_NE(refused.exitCode(), 0);
    const QString box = QStringLiteral("There was an Error starting the System Database ... \r\n"
                                       "...Please Call Technical Support...\r\n"
                                       "...Error: DBMAIN START ...\r\n...PROGRAM TERMINATING...");
    EXPECT_TRUE(refused.output().contains(boxLine(box))) << refused.output().constData();
    EXPECT_EQ(sssBytes(dba), file);
    EXPECT_EQ(sssBytes(dba + QStringLiteral("-wal")), log);
    EXPECT_EQ(sssBytes(dba + QStringLiteral("-shm")), index);
    const QStringList logged = ErrorLogTexts(errorLog());
    ASSERT_EQ(logged.size(), 2) << errorLog().constData();
    EXPECT_TRUE(logged.at(0).startsWith(
        QStringLiteral("The configuration database %1 was not opened: ").arg(QDir::toNativeSeparators(dba))))
        << logged.at(0).toStdString();
    EXPECT_TRUE(logged.at(0).endsWith(
        QStringLiteral("; a write-ahead log AppSysDBA.mde-wal lies beside the file and was left as it is")))
        << logged.at(0).toStdString();
    EXPECT_EQ(logged.at(1), box);

    // The backup by itself is whole and starts.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("aside")));
    for (const char *suffix : { "-wal", "-shm" })
        ASSERT_TRUE(QFile::rename(dba + QLatin1String(suffix),
            sssFile(dir, QStringLiteral("aside/AppSysDBA.mde") + QLatin1String(suffix))));
    expectTheBackupStarts(dba);
}

// The configuration database taken from its path while the program runs, which then ends in order:
// the file that went holds the program's last change (the Loaded marks it cleared at its start), and
// nothing of it is left at the path, so a backup put there (while it ran, or after) opens as it was.
TEST_F(ProgramFolderFixture,
    aConfigurationDatabaseTakenAwayWhileTheProgramRunsKeepsItsRowsAndLeavesNothingAtThePath)
{
    const QString dba = sssFile(dir, QStringLiteral("AppSysDBA.mde"));
    const QString backup = sssFile(dir, QStringLiteral("backup.mde"));
    const QString moved = sssFile(dir, QStringLiteral("moved.mde"));
    const struct {
        const char *name;
        bool renamed; // else deleted
        bool backupWhileRunning;
    } cases[] = {
        { "renamed away and a backup put in its place", true, true },
        { "deleted, the backup put back after the end", false, false },
    };
    ASSERT_TRUE(QFile::copy(dba, backup));
    {
        SqliteWriter w;
        ASSERT_TRUE(w.start(dba));
        ASSERT_TRUE(w.runAndEnd(kChambers.arg(30).arg(QStringLiteral("after the backup"))));
    }
    const QString original = sssFile(dir, QStringLiteral("original.mde"));
    ASSERT_TRUE(QFile::copy(dba, original));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &f : { dba, moved })
            for (const char *suffix : { "", "-wal", "-shm" })
                QFile::remove(f + QLatin1String(suffix));
        ASSERT_TRUE(QFile::copy(original, dba));
        const QString kept = sssFile(dir, QStringLiteral("backup-copy.mde"));
        QFile::remove(kept);
        ASSERT_TRUE(QFile::copy(backup, kept));

        ChildProcess p;
        ASSERT_TRUE(start(p, false));
        ASSERT_TRUE(p.waitForOutput("main window shown", 60000)) << p.output().constData();
        // The start cleared the marks; the change is still only in the log at the path.
        ASSERT_GT(QFileInfo(dba + QStringLiteral("-wal")).size(), 0);
        if (c.renamed)
            ASSERT_TRUE(QFile::rename(dba, moved));
        else
            ASSERT_TRUE(QFile::remove(dba));
        if (c.backupWhileRunning)
            ASSERT_TRUE(QFile::rename(kept, dba));
        p.process().terminate();
        ASSERT_TRUE(p.waitForExit(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.output().constData();

        EXPECT_FALSE(QFileInfo::exists(dba + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(dba + QStringLiteral("-shm")));
        if (c.renamed) {
            EXPECT_FALSE(QFileInfo::exists(moved + QStringLiteral("-wal")));
            EXPECT_EQ(sssAsk(moved, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
            EXPECT_EQ(sssAsk(moved, QStringLiteral("SELECT count(*), sum(Loaded) FROM tblAChamberlist;")),
                QStringLiteral("30|0"));
        }
        if (!c.backupWhileRunning)
            ASSERT_TRUE(QFile::rename(kept, dba));
        expectTheBackupStarts(dba);
    }
}

// A data log renamed away while its rows were still only in its write-ahead log, then its writer
// killed (a power cut): the next start is refused for the missing data log and says a log lies
// beside it; mervane32-initdb makes the data log anew, keeps that log aside instead of deleting it,
// and says where; put beside the renamed file, the log gives it every row back.
TEST_F(ProgramFolderFixture, aLogLeftBesideAMissingDataLogIsKeptAsideByInitdbWithItsRows)
{
    const QString log = sssFile(dir, QStringLiteral("AppSysLOG.mde"));
    const QString renamed = sssFile(dir, QStringLiteral("renamed.mde"));
    {
        SqliteWriter w;
        ASSERT_TRUE(w.start(log));
        ASSERT_TRUE(w.run(
            QStringLiteral("PRAGMA wal_autocheckpoint = 0; "
                           "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 28) "
                           "INSERT INTO tblZChamberLogData (LogID, ChamberID, LogTime, Deleted, CH1Act) "
                           "SELECT i, 1, datetime('2026-12-14', '+' || i || ' seconds'), 0, i FROM k;")));
        ASSERT_TRUE(QFile::rename(log, renamed));
        w.p.process().kill();
        ASSERT_TRUE(w.p.waitForExit(30000));
    }
    const QByteArray rows = sssBytes(log + QStringLiteral("-wal"));
    ASSERT_FALSE(rows.isEmpty());

    const QString box = QStringLiteral("There is an Program Installation Problem... \r\n"
                                       "...Please Call Technical Support...\r\n"
                                       "...Error: 1002 ...\r\n"
                                       "...A write-ahead log lies beside the missing file: %1-wal\r\n"
                                       "...PROGRAM TERMINATING...")
                            .arg(QDir::toNativeSeparators(log));
    expectFatalStart(box);
    EXPECT_EQ(sssBytes(log + QStringLiteral("-wal")), rows);

    ChildProcess initdb;
    ASSERT_TRUE(initdb.start(BuiltProgram(QStringLiteral("mervane32-initdb")), { dir.path() }));
    ASSERT_TRUE(initdb.waitForExit(60000));
    ASSERT_EQ(initdb.exitCode(), 0) << initdb.errorOutput().constData();
    EXPECT_FALSE(QFileInfo::exists(log + QStringLiteral("-wal")));
    const QStringList aside
        = QDir(dir.path()).entryList({ QStringLiteral("AppSysLOG.mde-wal.kept-*") }, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    const QString keptAt = sssFile(dir, aside.first());
    EXPECT_EQ(sssBytes(keptAt), rows);
    EXPECT_TRUE(
        initdb.output().contains(QStringLiteral("kept aside %1-wal kept as %2")
                                     .arg(QDir::toNativeSeparators(log), QDir::toNativeSeparators(keptAt))
                                     .toUtf8()))
        << initdb.output().constData();
    EXPECT_TRUE(initdb.output().contains(("created " + QDir::toNativeSeparators(log)).toUtf8()));

    // Beside the file it belongs to, the log opens with it and every row is there.
    ASSERT_TRUE(QFile::rename(keptAt, renamed + QStringLiteral("-wal")));
    EXPECT_EQ(sssAsk(renamed, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
    EXPECT_EQ(sssAsk(renamed, QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = 1;")),
        QStringLiteral("28"));
    // And the program starts on the data log made anew.
    ChildProcess next;
    ASSERT_TRUE(start(next, true));
    EXPECT_TRUE(next.waitForOutput("shown", 60000)) << next.output().constData();
}
