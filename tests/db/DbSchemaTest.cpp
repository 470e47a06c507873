#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "DbSchema.h"
#include "TestSupport.h"

TEST(DbSchema, splitsStatementsAndKeepsTriggersWhole)
{
    const QString script = QStringLiteral(
        "-- comment\nCREATE TABLE a (x INTEGER);\nINSERT INTO a VALUES (1);\n"
        "CREATE TRIGGER t AFTER INSERT ON a BEGIN\n  UPDATE a SET x = 2;\n  DELETE FROM a;\nEND;\n");
    const QStringList s = DbSchema::SplitStatements(script);
    ASSERT_EQ(s.size(), 3);
    EXPECT_TRUE(s[2].startsWith(QStringLiteral("CREATE TRIGGER")));
    EXPECT_TRUE(s[2].endsWith(QStringLiteral("END;")));
}

TEST(DbSchema, createsOnlyMissingFilesAndLeavesOthersUntouched)
{
    TempProgramFolder home(false);
    QFile keep(home.file(QStringLiteral("AppSysLOG.mde")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("not mine");
    keep.close();
    QStringList created;
    QString error;
    ASSERT_TRUE(DbSchema::CreateMissing(home.path(), &created, &error)) << error.toStdString();
    EXPECT_EQ(created.size(), 2);
    EXPECT_EQ(home.read(QStringLiteral("AppSysLOG.mde")), QByteArray("not mine"));
    EXPECT_GT(QFileInfo(home.file(QStringLiteral("AppSysDBA.mde"))).size(), 0);
}

TEST(DbSchema, initToolCreatesDatabasesInAFolder)
{
    TempProgramFolder home(false);
    ChildProcess tool;
    ASSERT_TRUE(tool.start(BuiltProgram(QStringLiteral("mervane32-initdb")), { home.path() }));
    ASSERT_TRUE(tool.waitForExit());
    EXPECT_EQ(tool.exitCode(), 0) << tool.errorOutput().toStdString();
    for (const QString &f : DbSchema::DatabaseFiles())
        EXPECT_TRUE(QFile::exists(home.file(f))) << f.toStdString();
}

namespace
{
QStringList Names(const QString &path, const QString &kind)
{
    QStringList out;
    const QString conn = QStringLiteral("names-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select name from sqlite_master where type = ? order by name"));
        q.addBindValue(kind);
        q.exec();
        while (q.next())
            out << q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(conn);
    return out;
}

void Exec(const QString &path, const QStringList &statements)
{
    const QString conn = QStringLiteral("exec-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString &s : statements)
            ASSERT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase(conn);
}
} // namespace

// A database made on a disk that fills up part-way: either the whole file under its name, or nothing
// under it and nothing of the making left beside it, whatever room there was.
TEST(DbSchema, aMakingThatFailsLeavesNothingUnderTheName)
{
    SmallFileSystem fs(QStringLiteral("1m"));
    if (!fs.Mounted())
        GTEST_SKIP() << "no small file system here: " << fs.FailureReason().toStdString();
    const QString log = QStringLiteral("AppSysLOG.mde");
    int failed = 0, made = 0;
    for (qint64 room = 0; room <= 160 * 1024; room += 4 * 1024) {
        SCOPED_TRACE(room);
        fs.Unfill();
        QFile::remove(fs.file(log));
        ASSERT_TRUE(fs.Fill(room));
        QString error;
        QSqlError cause;
        const bool ok = DbSchema::CreateMissing(fs.path(), { log }, nullptr, &error, &cause);
        const QStringList left = QDir(fs.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        fs.Unfill(); // a reader of the file needs room for the log's index
        if (ok) {
            ++made;
            EXPECT_EQ(left, QStringList({ log, QStringLiteral("filler") }));
            // Written in write-ahead-log mode, as every file the program opens is.
            QFile made(fs.file(log));
            ASSERT_TRUE(made.open(QIODevice::ReadOnly));
            EXPECT_EQ(made.read(20).mid(18), QByteArray("\x02\x02"));
            EXPECT_TRUE(
                Names(fs.file(log), QStringLiteral("table")).contains(QStringLiteral("tblZChamberLogData")));
        } else {
            ++failed;
            EXPECT_EQ(left, QStringList { QStringLiteral("filler") });
            EXPECT_TRUE(cause.isValid()) << error.toStdString();
        }
    }
    // The room tried runs from none to more than a data log needs.
    EXPECT_GT(failed, 0);
    EXPECT_GT(made, 0);
}

// A support database of an older release lacks the newer compiled-profile tables, their step types
// and display views: the tool adds them with their shipped rows, keeps the operator's rows, and a
// second run changes nothing.
TEST(DbSchema, initToolAddsTheTablesAndViewsAnOlderFileLacks)
{
    TempProgramFolder home(false);
    ASSERT_TRUE(DbSchema::CreateMissing(home.path()));
    const QString sup = home.file(QStringLiteral("AppSysSUP.mde"));
    const QStringList tables = Names(sup, QStringLiteral("table")),
                      views = Names(sup, QStringLiteral("view"));
    QStringList drop;
    for (const QString &v : views)
        drop << QStringLiteral("drop view %1").arg(v);
    drop << QStringLiteral("drop table tblZWF4ProfileInput")
         << QStringLiteral("drop table tblAProfileStepTypes")
         << QStringLiteral("insert into tblZQY3ProfileInput (ChamberID, ControllerID, StepNum, P_CMDSTRING) "
                           "values (4, 1, 1, 'kept')");
    Exec(sup, drop);

    const auto runTool = [&] {
        ChildProcess tool;
        EXPECT_TRUE(tool.start(BuiltProgram(QStringLiteral("mervane32-initdb")), { home.path() }));
        EXPECT_TRUE(tool.waitForExit());
        EXPECT_EQ(tool.exitCode(), 0) << tool.errorOutput().toStdString();
        return QString::fromLocal8Bit(tool.output());
    };
    const QString first = runTool();
    EXPECT_TRUE(first.contains(QStringLiteral("added AppSysSUP.mde: tblAProfileStepTypes")))
        << first.toStdString();
    EXPECT_EQ(Names(sup, QStringLiteral("table")), tables);
    EXPECT_EQ(Names(sup, QStringLiteral("view")), views);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
    db.setDatabaseName(sup);
    ASSERT_TRUE(db.open());
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from tblAProfileStepTypes")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 5) << "the step types come with their rows";
        ASSERT_TRUE(
            q.exec(QStringLiteral("select P_CMDSTRING from tblZQY3ProfileInput where ChamberID = 4")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("kept"));
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("check"));

    EXPECT_TRUE(runTool().contains(QStringLiteral("all databases present"))) << "a second run adds nothing";
}

TEST(DbSchema, aFileThatIsNoDatabaseIsReportedAndLeftAlone)
{
    TempProgramFolder home(false);
    QFile other(home.file(QStringLiteral("AppSysLOG.mde")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("not mine");
    other.close();
    QStringList added;
    QString error;
    EXPECT_FALSE(DbSchema::AddMissingObjects(home.path(), DbSchema::DatabaseFiles(), &added, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("AppSysLOG.mde"))) << error.toStdString();
    EXPECT_TRUE(added.isEmpty());
    EXPECT_EQ(home.read(QStringLiteral("AppSysLOG.mde")), QByteArray("not mine"));
}

namespace
{
// The options row of the main program as "EnableChanges" text, or "none" when the row is missing.
QString EnableChangesRow(const QString &path)
{
    QString out = QStringLiteral("none");
    const QString conn = QStringLiteral("opt-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("select EnableChanges from tblSSysOptions where APPID = 1")) && q.next())
            out = q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(conn);
    return out;
}
} // namespace

// A new folder ships with changes enabled; a site's own choice (changes off, or the row removed so the
// program falls back to off) survives every later run of the tool.
TEST(DbSchema, initToolShipsChangesEnabledAndNeverRewritesAnExistingOptionsRow)
{
    const struct {
        const char *name;
        const char *before; // run on the shipped folder before the tool; null: no folder yet
        const char *expected;
    } cases[] = {
        { "fresh folder", nullptr, "-1" },
        { "monitoring-only station", "update tblSSysOptions set EnableChanges = 0", "0" },
        { "row removed", "delete from tblSSysOptions", "none" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder home(false);
        const QString dba = home.file(QStringLiteral("AppSysDBA.mde"));
        if (c.before) {
            ASSERT_TRUE(DbSchema::CreateMissing(home.path()));
            Exec(dba, { QString::fromLatin1(c.before) });
        }
        ChildProcess tool;
        ASSERT_TRUE(tool.start(BuiltProgram(QStringLiteral("mervane32-initdb")), { home.path() }));
        ASSERT_TRUE(tool.waitForExit());
        EXPECT_EQ(tool.exitCode(), 0) << tool.errorOutput().toStdString();
        EXPECT_EQ(EnableChangesRow(dba), QString::fromLatin1(c.expected));
    }
}

// A write-ahead log beside a name that has no file holds the last rows of a file that went: a making
// under the name keeps it (and its index) aside, byte for byte, and says where; an index alone holds
// no rows and goes.
TEST(DbSchema, aLogBesideANameWithoutAFileIsKeptAsideAndALoneIndexGoes)
{
    const struct {
        const char *name;
        bool log, index;
        int kept;
    } cases[] = {
        { "log and index", true, true, 2 },
        { "log alone", true, false, 1 },
        { "index alone", false, true, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder home(false);
        const QString path = home.file(QStringLiteral("AppSysSUP.mde"));
        const auto put = [](const QString &file, const QByteArray &bytes) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        if (c.log)
            put(path + QStringLiteral("-wal"), "rows of a file that went");
        if (c.index)
            put(path + QStringLiteral("-shm"), "its index");
        QStringList created, kept;
        QString error;
        ASSERT_TRUE(DbSchema::CreateMissing(
            home.path(), { QStringLiteral("AppSysSUP.mde") }, &created, &error, nullptr, &kept))
            << error.toStdString();
        EXPECT_EQ(created, QStringList { path });
        EXPECT_EQ(kept.size(), c.kept) << kept.join(u'\n').toStdString();
        // Nothing of it beside the new file: it is not the new file's.
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-shm")));
        const QStringList aside
            = QDir(home.path()).entryList({ QStringLiteral("AppSysSUP.mde-*.kept-*") }, QDir::Files);
        EXPECT_EQ(aside.size(), c.kept);
        for (const QString &name : aside) {
            const QByteArray bytes = home.read(name);
            EXPECT_EQ(bytes,
                name.contains(QStringLiteral("-wal")) ? QByteArray("rows of a file that went")
                                                      : QByteArray("its index"));
            EXPECT_TRUE(kept.join(u'\n').contains(QDir::toNativeSeparators(home.file(name))));
        }
    }
}
