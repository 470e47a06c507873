// The real program, started as the operator starts it, on a program folder made by the install tool.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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

    bool start(ChildProcess &p, bool unattended) const
    {
        p.process().setProcessChannelMode(QProcess::MergedChannels);
        return p.start(BuiltProgram(QStringLiteral("mervane32")), {}, env(unattended));
    }

    QByteArray errorLog() const
    {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("Mervane32Err.Log")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Starts the program unattended and expects it to end by itself with the fatal message text.
    void expectFatalStart(const QString &text)
    {
        ChildProcess p;
        ASSERT_TRUE(start(p, true));
        ASSERT_TRUE(p.waitForExit(60000)) << "the program did not end after its fatal message";
        EXPECT_EQ(p.process().exitStatus(), QProcess::NormalExit);
        EXPECT_NE(p.exitCode(), 0);
        EXPECT_TRUE(p.output().contains(boxLine(text))) << p.output().constData();
        EXPECT_EQ(ErrorLogTexts(errorLog()), QStringList { text });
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
