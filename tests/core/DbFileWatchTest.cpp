// Every database of the program folder taken from its path while a connection holds it open, as a
// station meets it (deleted, renamed away, a backup put at the path): a change after it is refused
// and told, the file that went keeps every row it was said to hold, and nothing of it is left at the
// path for another file to take. Real files, real connections.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QUuid>

#include <cstdio>
#include <functional>

#include <sqlite3.h>

#include "DataStoreFixture.h"
#include "DbSchema.h"
#include "core/DbFailure.h"
#include "core/DbFileConnection.h"
#include "core/DbFileWatch.h"
#include "core/Logs.h"

namespace
{

// A connection of the test's own on a file, read-only: the rows of the test table and the engine's
// integrity check ("" when it cannot be read).
struct FileState {
    qint64 rows = -1;
    QString integrity;
};

FileState dfwStateOf(const QString &file)
{
    FileState s;
    s.integrity = FileColumn(file, QStringLiteral("PRAGMA integrity_check")).value(0).toString();
    s.rows = FileColumn(file, QStringLiteral("SELECT count(*) FROM tblTestRows")).value(0, -1).toLongLong();
    return s;
}

// Rows through a connection: 0 when stored, else the failure as the program tells it.
DbFailure dfwInsert(const QString &conn, int n, int first = 0)
{
    QSqlDatabase db = QSqlDatabase::database(conn, false);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO tblTestRows (x, pad) VALUES (?, randomblob(200))"));
    for (int i = 0; i < n; ++i) {
        q.bindValue(0, first + i);
        if (!q.exec())
            return DbFailureOf(db, q.lastError());
    }
    return {};
}

// A watched connection on the file at path, as a database object opens it, with the test table made
// in it (and, with emptied, its log already put into the file); empty, with the failure added, when it
// cannot be.
QString dfwOpenWithTestTable(const QString &path, bool emptied = false)
{
    const QString conn = NewConnectionName(QStringLiteral("watched"));
    QSqlError error;
    if (!OpenDatabaseFile(conn, path, &error)) {
        ADD_FAILURE() << error.text().toStdString();
        return QString();
    }
    QSqlQuery q(QSqlDatabase::database(conn, false));
    if (!q.exec(QStringLiteral("CREATE TABLE tblTestRows (x INTEGER, pad BLOB)"))
        || (emptied && !q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))) {
        ADD_FAILURE() << q.lastError().text().toStdString();
        return QString();
    }
    return conn;
}

bool dfwPresent(const QString &path)
{
    const QFileInfo f(path);
    return f.exists() || f.isSymLink();
}

// A copy of a file that holds the test table with rows of its own (a backup made earlier).
void dfwMakeBackup(const QString &file, const QString &backup, int rows)
{
    ASSERT_TRUE(QFile::copy(file, backup));
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(backup);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO tblTestRows (x) VALUES (-1)")));
        for (int i = 1; i < rows; ++i)
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO tblTestRows (x) VALUES (-1)")));
    }
    QSqlDatabase::removeDatabase(name);
    ASSERT_FALSE(dfwPresent(backup + QStringLiteral("-wal")));
}

struct DbFileWatchTest : ::testing::Test {
    TempProgramFolder home;
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(
            DbSchema::CreateMissing(home.path(), { DbSchema::AlertServerDatabaseFile() }, nullptr, &error))
            << error.toStdString();
        GS_strErrLogFile = home.file(QStringLiteral("Mervane32Err.Log"));
    }
    void TearDown() override { GS_strErrLogFile.clear(); }
    QStringList errorLog() const { return ErrorLogTexts(home.read(QStringLiteral("Mervane32Err.Log"))); }
};

} // namespace

// Each database file, held open as its object holds it and written, then taken from its path in each
// way; one change after that; then the connection ends in order.
TEST_F(DbFileWatchTest, aFileThatLeftItsPathKeepsItsRowsRefusesLaterChangesAndLeavesNothingAtThePath)
{
    const struct {
        const char *name;
        FileTaken take;
        bool movedKeeps; // a file that went is still somewhere, holding its rows
        const char *refusal;
    } takes[] = {
        { "renamed away", FileTaken::RenamedAway, true,
            "is no longer at its path; the change was not saved." },
        { "deleted", FileTaken::Deleted, false, "is no longer at its path; the change was not saved." },
        { "renamed away and a backup put at the path", FileTaken::BackupPutInPlace, true,
            "was replaced by another file; the change was not saved." },
        { "a backup renamed over it", FileTaken::BackupRenamedOver, false,
            "was replaced by another file; the change was not saved." },
    };
    for (const QString &file : DbSchema::AllDatabaseFiles()) {
        for (const auto &t : takes) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(file, QLatin1String(t.name)).toStdString());
            const QString path = home.file(file);
            const QString moved = home.file(file + QStringLiteral(".moved"));
            const QString backup = home.file(file + QStringLiteral(".backup"));
            for (const QString &f : { path, moved, backup })
                for (const char *suffix : { "", "-wal", "-shm" })
                    QFile::remove(f + QLatin1String(suffix));
            ASSERT_TRUE(DbSchema::CreateMissing(home.path(), { file }, nullptr, nullptr));
            const QString conn = dfwOpenWithTestTable(path, true);
            ASSERT_FALSE(conn.isEmpty());
            dfwMakeBackup(path, backup, 3);
            ASSERT_EQ(dfwInsert(conn, 40).number, 0);
            // The log at the path holds the rows (the file itself may hold them too).
            ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0);

            for (const QString &k : QDir(home.path()).entryList({ file + QStringLiteral(".kept-*") }))
                QFile::remove(home.file(k));
            ASSERT_TRUE(TakeFileFromPath(t.take, path, moved, backup));

            const DbFailure refused = dfwInsert(conn, 1, 1000);
            EXPECT_EQ(refused.number, 2);
            EXPECT_EQ(refused.text,
                QStringLiteral("The database %1 %2")
                    .arg(QDir::toNativeSeparators(path), QLatin1String(t.refusal)));
            CloseDatabaseFile(conn);

            // Nothing of the file that went is left at the path.
            EXPECT_FALSE(dfwPresent(path + QStringLiteral("-wal")));
            EXPECT_FALSE(dfwPresent(path + QStringLiteral("-shm")));
            const QStringList kept = QDir(home.path()).entryList({ file + QStringLiteral(".kept-*") });
            if (!t.movedKeeps) {
                // A file gone from the disk (deleted, or no name left) is kept whole by itself, with every
                // row, and the error log says where; no bare log is kept for anything.
                ASSERT_EQ(kept.size(), 1) << QDir(home.path()).entryList().join(u' ').toStdString();
                EXPECT_EQ(errorLog().value(errorLog().size() - 1),
                    QStringLiteral("A whole copy of the database %1, holding every change up to when it was deleted "
                                   "or moved, is kept in %2: open or copy that file by itself, in place of a copy "
                                   "made by the move; it needs nothing beside it.")
                        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(home.file(kept.first()))));
                const FileState k = dfwStateOf(home.file(kept.first()));
                EXPECT_EQ(k.integrity, QStringLiteral("ok"));
                EXPECT_EQ(k.rows, 40);
                EXPECT_TRUE(QDir(home.path()).entryList({ file + QStringLiteral("*-wal*") }).isEmpty());
            } else {
                EXPECT_TRUE(kept.isEmpty());
                // It holds its rows by itself.
                EXPECT_FALSE(dfwPresent(moved + QStringLiteral("-wal")));
                const FileState m = dfwStateOf(moved);
                EXPECT_EQ(m.integrity, QStringLiteral("ok"));
                EXPECT_EQ(m.rows, 40) << "the file that went lacks rows it was said to hold";
            }
            if (t.take == FileTaken::BackupPutInPlace || t.take == FileTaken::BackupRenamedOver) {
                const FileState p = dfwStateOf(path);
                EXPECT_EQ(p.integrity, QStringLiteral("ok"));
                EXPECT_EQ(p.rows, 3) << "the file put at the path took rows that are not its own";
                // The next start opens it whole, as it was put there.
                QSqlError error;
                ASSERT_TRUE(OpenDatabaseFile(conn, path, &error)) << error.text().toStdString();
                CloseDatabaseFile(conn);
                EXPECT_EQ(dfwStateOf(path).rows, 3);
            }
        }
    }
}

// The check every two seconds may let a file go before any write meets it: a write after that is told
// by what is at the path, as it is when the write comes first.
TEST_F(DbFileWatchTest, aWriteAfterTheCheckLetTheFileGoIsToldByWhatIsAtThePath)
{
    const struct {
        const char *name;
        FileTaken take;
        const char *refusal;
    } takes[] = {
        { "renamed away", FileTaken::RenamedAway, "is no longer at its path; the change was not saved." },
        { "renamed away and a backup put at the path", FileTaken::BackupPutInPlace,
            "was replaced by another file; the change was not saved." },
    };
    const QString path = home.file(DbSchema::AlertServerDatabaseFile());
    const QString moved = path + QStringLiteral(".moved");
    const QString backup = path + QStringLiteral(".backup");
    for (const auto &t : takes) {
        SCOPED_TRACE(t.name);
        const QString conn = dfwOpenWithTestTable(path, true);
        ASSERT_FALSE(conn.isEmpty());
        dfwMakeBackup(path, backup, 2);
        ASSERT_EQ(dfwInsert(conn, 5).number, 0);
        ASSERT_TRUE(QFile::rename(path, moved));
        if (t.take == FileTaken::BackupPutInPlace)
            ASSERT_TRUE(QFile::rename(backup, path));
        DbFileWatch::CheckAll();
        EXPECT_EQ(dfwInsert(conn, 1).text,
            QStringLiteral("The database %1 %2")
                .arg(QDir::toNativeSeparators(path), QLatin1String(t.refusal)));
        CloseDatabaseFile(conn);
        EXPECT_EQ(dfwStateOf(moved).rows, 5);
        for (const QString &f : { path, moved, backup })
            QFile::remove(f);
        ASSERT_TRUE(
            DbSchema::CreateMissing(home.path(), { DbSchema::AlertServerDatabaseFile() }, nullptr, nullptr));
    }
}

// A file renamed away while the disk is full cannot take its rows; at the end of its connection its
// log goes beside it, where the file opens whole with every row, and the error log says where.
TEST_F(DbFileWatchTest, aFileRenamedAwayOnAFullDiskKeepsItsLogBesideItWhenTheConnectionEnds)
{
    SmallFileSystem fs(QStringLiteral("2m"));
    if (!fs.Mounted())
        GTEST_SKIP() << "no small file system: " << fs.FailureReason().toStdString();
    const QString path = fs.file(QStringLiteral("AppSysSUP.mde"));
    ASSERT_TRUE(DbSchema::CreateMissing(fs.path(), { QStringLiteral("AppSysSUP.mde") }, nullptr, nullptr));
    const QString conn = dfwOpenWithTestTable(path);
    ASSERT_FALSE(conn.isEmpty());
    ASSERT_EQ(dfwInsert(conn, 60).number, 0);
    const QString moved = fs.file(QStringLiteral("renamed.mde"));
    ASSERT_TRUE(QFile::rename(path, moved));
    ASSERT_TRUE(fs.Fill());
    // The check finds no room to put the rows in; everything stays as it is.
    DbFileWatch::CheckAll();
    ASSERT_TRUE(dfwPresent(path + QStringLiteral("-wal")));
    CloseDatabaseFile(conn);
    fs.Unfill();

    EXPECT_FALSE(dfwPresent(path + QStringLiteral("-wal")));
    EXPECT_FALSE(dfwPresent(path + QStringLiteral("-shm")));
    ASSERT_TRUE(dfwPresent(moved + QStringLiteral("-wal")));
    const FileState m = dfwStateOf(moved);
    EXPECT_EQ(m.integrity, QStringLiteral("ok"));
    EXPECT_EQ(m.rows, 60);
    EXPECT_EQ(errorLog().value(errorLog().size() - 1),
        QStringLiteral("The last changes not yet in the database %1 are kept in %2 beside it.")
            .arg(QDir::toNativeSeparators(moved), QDir::toNativeSeparators(moved + QStringLiteral("-wal"))));
}

// The check every two seconds puts the rows of a file that went into it without waiting for a write
// or the end: a copy taken of the moved file meanwhile holds them.
TEST_F(DbFileWatchTest, theCheckPutsTheRowsIntoAFileThatWentWithoutAWrite)
{
    const QString path = home.file(QStringLiteral("AppSysDBA.mde"));
    const QString conn = dfwOpenWithTestTable(path);
    ASSERT_FALSE(conn.isEmpty());
    ASSERT_EQ(dfwInsert(conn, 25).number, 0);
    const QString moved = home.file(QStringLiteral("elsewhere.mde"));
    ASSERT_TRUE(QFile::rename(path, moved));
    // Its log leaves the path once its rows are in it.
    ASSERT_TRUE(WaitFor([&] { return !dfwPresent(path + QStringLiteral("-wal")); }, 10000));
    const QString copy = home.file(QStringLiteral("copy.mde"));
    ASSERT_TRUE(QFile::copy(moved, copy));
    EXPECT_EQ(dfwStateOf(copy).rows, 25);
    EXPECT_EQ(errorLog().value(errorLog().size() - 1),
        QStringLiteral(
            "The database %1 is no longer at its path; its last changes were put into it where it is "
            "now (%2), and it is no longer written.")
            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(moved)));
    // Put back at its path without its log (taken from there when it was let go), it is still not
    // written by this connection.
    ASSERT_TRUE(QFile::rename(moved, path));
    EXPECT_EQ(dfwInsert(conn, 1).text,
        QStringLiteral("The database %1 was away from its path while the program ran and is written again "
                       "after the next start; the change was not saved.")
            .arg(QDir::toNativeSeparators(path)));
    CloseDatabaseFile(conn);
    EXPECT_FALSE(dfwPresent(path + QStringLiteral("-wal")));
    EXPECT_EQ(dfwStateOf(path).rows, 25);
}

// A data log taken away while no window logs is handled by the check: its rows go into it (or, moved
// to another disk, a whole copy of it is kept), a data log is made at the path whose counts the windows
// follow, and the windows are told what became of it.
TEST_F(DbFileWatchTest, aDataLogTakenAwayWhileNoWindowLogsIsHandledWithinAFewSeconds)
{
    GS_strLOGFile = home.file(QStringLiteral("AppSysLOG.mde"));
    const QString moved = home.file(QStringLiteral("AppSysLOG.old"));
    const struct {
        const char *name;
        bool toAnotherDisk; // copied there, then deleted here
    } takes[] = { { "renamed away", false }, { "moved to another disk", true } };
    for (const auto &t : takes) {
        SCOPED_TRACE(t.name);
        for (const QString &f : { GS_strLOGFile, moved })
            for (const char *suffix : { "", "-wal", "-shm" })
                QFile::remove(f + QLatin1String(suffix));
        ASSERT_TRUE(DbSchema::CreateMissing(home.path(), { QStringLiteral("AppSysLOG.mde") }, nullptr, nullptr));
        DbFileWatch::SetFileSyncDelay(3600 * 1000);
        auto store = std::make_unique<clsDBSupport>();
        clsCLogData rec;
        for (int i = 0; i < 18; ++i) {
            DataLogFixture::prepare(rec, 7, QDateTime(QDate(2000, 1, 1), QTime(0, 0, i)), QStringLiteral("1"),
                QStringLiteral("CH1Act"));
            ASSERT_EQ(store->FUpdateLog(rec), 0);
        }
        if (t.toAnotherDisk) {
            ASSERT_TRUE(QFile::copy(GS_strLOGFile, moved));
            ASSERT_TRUE(QFile::remove(GS_strLOGFile));
        } else {
            ASSERT_TRUE(QFile::rename(GS_strLOGFile, moved));
        }
        QSignalSpy told(&DataLogFileEvents::Instance(), &DataLogFileEvents::LogFileChanged);
        ASSERT_TRUE(WaitFor([&] { return told.count() > 0; }, 30000));
        EXPECT_EQ(store->LogFileChanges(), 1);
        rec.setActiveChamberID(7);
        EXPECT_EQ(store->FGetCountByChamberID(rec), 0);
        EXPECT_TRUE(QFileInfo(GS_strLOGFile).isFile());
        const QString shown = QDir::toNativeSeparators(GS_strLOGFile);
        if (t.toAnotherDisk) {
            EXPECT_EQ(store->LogFileNotice().text,
                QStringLiteral("The data log %1 was deleted or moved to another disk. A whole copy of it, holding "
                               "every reading up to then, is being made in its folder. A new data log was made at "
                               "its path and logging goes on into it.")
                    .arg(shown));
            // Then where the copy is: whole by itself, with all 18 rows.
            ASSERT_TRUE(WaitFor([&] { return store->LogFileChanges() == 2; }, 30000));
            const QStringList kept = QDir(home.path()).entryList({ QStringLiteral("AppSysLOG.mde.kept-*") });
            ASSERT_EQ(kept.size(), 1);
            EXPECT_EQ(store->LogFileNotice().text,
                QStringLiteral("A whole copy of the data log %1, holding every reading up to when it was deleted or "
                               "moved, is kept in %2: open or copy that file by itself, in place of a copy made by "
                               "the move; it needs nothing beside it.")
                    .arg(shown, QDir::toNativeSeparators(home.file(kept.first()))));
            EXPECT_EQ(FileColumn(home.file(kept.first()),
                          QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = 7"))
                          .value(0)
                          .toInt(),
                18);
            QFile::remove(home.file(kept.first()));
        } else {
            EXPECT_EQ(store->LogFileNotice().text,
                QStringLiteral("The data log %1 is no longer at its path; a new data log was made there and "
                               "logging goes on into it.")
                    .arg(shown));
            // The moved file holds all 18 rows by itself.
            EXPECT_FALSE(dfwPresent(moved + QStringLiteral("-wal")));
            EXPECT_EQ(
                FileColumn(moved, QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = 7"))
                    .value(0)
                    .toInt(),
                18);
        }
        store.reset();
    }
    DbFileWatch::SetFileSyncDelay(30000);
    GS_strLOGFile.clear();
}

// The folder of a database renamed away while the file is open, and moved back with the file's log
// and index: meanwhile the file keeps its rows where it went and a change is refused; once it is back,
// the file is written again (found by the next write, by the check, or at the end), told once, and at
// the end its log and index go as at any close.
TEST_F(DbFileWatchTest, aFolderMovedAwayAndBackIsWrittenAgainAndLeavesNothingBesideTheFile)
{
    const QString folder = home.file(QStringLiteral("sub"));
    const QString path = folder + QStringLiteral("/AppSysDBA.mde");
    const QString away = folder + QStringLiteral(".away");
    enum class FoundBy { Write, Check, Close };
    for (const FoundBy by : { FoundBy::Write, FoundBy::Check, FoundBy::Close }) {
        SCOPED_TRACE(int(by));
        ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("sub")));
        ASSERT_TRUE(DbSchema::CreateMissing(folder, { QStringLiteral("AppSysDBA.mde") }, nullptr, nullptr));
        const QString conn = dfwOpenWithTestTable(path);
        ASSERT_FALSE(conn.isEmpty());
        ASSERT_EQ(dfwInsert(conn, 12).number, 0);
        ASSERT_TRUE(QDir().rename(folder, away));
        DbFileWatch::CheckAll();
        EXPECT_EQ(dfwInsert(conn, 1).text,
            QStringLiteral("The database %1 is no longer at its path; the change was not saved.")
                .arg(QDir::toNativeSeparators(path)));
        EXPECT_EQ(dfwStateOf(away + QStringLiteral("/AppSysDBA.mde")).rows, 12);

        ASSERT_TRUE(QDir().rename(away, folder));
        if (by == FoundBy::Check)
            DbFileWatch::CheckAll();
        if (by != FoundBy::Close)
            EXPECT_EQ(dfwInsert(conn, 1).number, 0);
        CloseDatabaseFile(conn);
        EXPECT_EQ(errorLog().value(errorLog().size() - 1),
            QStringLiteral("The database %1 is back at its path and is written again.")
                .arg(QDir::toNativeSeparators(path)));
        EXPECT_FALSE(dfwPresent(path + QStringLiteral("-wal")));
        EXPECT_FALSE(dfwPresent(path + QStringLiteral("-shm")));
        const FileState f = dfwStateOf(path);
        EXPECT_EQ(f.integrity, QStringLiteral("ok"));
        EXPECT_EQ(f.rows, by == FoundBy::Close ? 12 : 13);
        ASSERT_TRUE(QDir(folder).removeRecursively());
    }
}

// A copy of a database file alone (the data log copied to be handed on while the programs run) holds
// each change soon: the configuration's and the alert server's at once, the data log's and the support
// database's once their delay has passed (shortened here), checked by the watch's own timer. A reader
// still using older pages holds the change back only until it ends.
TEST_F(DbFileWatchTest, aCopyOfTheFileAloneHoldsEachChangeSoon)
{
    const QString copy = home.file(QStringLiteral("copy.mde"));
    const auto copiedRows = [&](const QString &path) {
        QFile::remove(copy);
        return QFile::copy(path, copy) ? dfwStateOf(copy).rows : -2;
    };
    for (const QString &file : DbSchema::AllDatabaseFiles()) {
        SCOPED_TRACE(file.toStdString());
        const bool withinAMinute = file == QStringLiteral("AppSysLOG.mde") || file == QStringLiteral("AppSysSUP.mde");
        const QString path = home.file(file);
        DbFileWatch::SetFileSyncDelay(3600 * 1000);
        const QString conn = dfwOpenWithTestTable(path);
        ASSERT_FALSE(conn.isEmpty());
        ASSERT_EQ(dfwInsert(conn, 3).number, 0);
        if (withinAMinute) {
            // Not yet: the rows are in the log only, as between two logging ticks.
            DbFileWatch::CheckAll();
            EXPECT_EQ(copiedRows(path), -1);
            DbFileWatch::SetFileSyncDelay(0);
        }
        EXPECT_TRUE(WaitFor([&] { return copiedRows(path) == 3; }, 30000)) << copiedRows(path);

        // Another connection reading older pages meanwhile.
        const QString reader = NewConnectionName(QStringLiteral("reader"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), reader);
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            ASSERT_TRUE(db.transaction());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM tblTestRows")) && q.next());
            ASSERT_EQ(dfwInsert(conn, 2).number, 0);
            DbFileWatch::CheckAll();
            EXPECT_EQ(copiedRows(path), 3);
            q.finish();
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(reader);
        EXPECT_TRUE(WaitFor([&] { return copiedRows(path) == 5; }, 30000)) << copiedRows(path);
        CloseDatabaseFile(conn);
        DbFileWatch::SetFileSyncDelay(30000);
    }
}

namespace
{

// The engine's handle of a named connection.
sqlite3 *dfwHandle(const QString &conn)
{
    return EngineHandle(QSqlDatabase::database(conn, false));
}

} // namespace

// A copy of the whole folder made while the programs write (rsync, tar, cp -a: each file first, then
// its -wal): the syncs that put the log's rows into the file between the two reads (the data log's
// timed one, the configuration's after each change), and the changes after them, leave the copy whole,
// with every row it read. Round after round, as a slow backup meets syncs; each change after the read
// is a row of its own pages, which a log started over would drop.
TEST_F(DbFileWatchTest, aCopyThatReadsTheFileThenItsLogAcrossSyncsIsWhole)
{
    const QString copyFolder = home.file(QStringLiteral("backup"));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("backup")));
    for (const QString &file : { QStringLiteral("AppSysLOG.mde"), QStringLiteral("AppSysDBA.mde") }) {
        SCOPED_TRACE(file.toStdString());
        const bool timed = file == QStringLiteral("AppSysLOG.mde");
        const QString path = home.file(file);
        const QString copy = copyFolder + u'/' + file;
        DbFileWatch::SetFileSyncDelay(3600 * 1000);
        const QString conn = dfwOpenWithTestTable(path, true);
        ASSERT_FALSE(conn.isEmpty());
        QSqlQuery large(QSqlDatabase::database(conn, false));
        ASSERT_TRUE(large.prepare(QStringLiteral("INSERT INTO tblTestRows (x, pad) VALUES (?, randomblob(6000))")));
        int rows = 0;
        for (int round = 1; round <= 4; ++round) {
            SCOPED_TRACE(round);
            ASSERT_EQ(dfwInsert(conn, 60, rows).number, 0);
            rows += 60;
            const QByteArray fileRead = FileBytes(path);
            const int read = rows;
            if (timed) {
                DbFileWatch::SetFileSyncDelay(0);
                DbFileWatch::CheckAll();
                DbFileWatch::SetFileSyncDelay(3600 * 1000);
            }
            for (int i = 0; i < 3; ++i) {
                large.addBindValue(rows++);
                ASSERT_TRUE(large.exec()) << large.lastError().text().toStdString();
            }
            const QByteArray logRead = FileBytes(path + QStringLiteral("-wal"));
            for (const char *suffix : { "", "-wal", "-shm" })
                QFile::remove(copy + QLatin1String(suffix));
            ASSERT_TRUE(WriteFileBytes(copy, fileRead));
            ASSERT_TRUE(WriteFileBytes(copy + QStringLiteral("-wal"), logRead));
            const FileState c = dfwStateOf(copy);
            EXPECT_EQ(c.integrity, QStringLiteral("ok"));
            EXPECT_GE(c.rows, read);
            // The syncs did put the rows into the file itself.
            const QString alone = copyFolder + QStringLiteral("/alone.mde");
            QFile::remove(alone);
            ASSERT_TRUE(WriteFileBytes(alone, FileBytes(path)));
            EXPECT_EQ(dfwStateOf(alone).rows, timed ? read : rows);
        }
        large.finish();
        CloseDatabaseFile(conn);
    }
    DbFileWatch::SetFileSyncDelay(30000);
}

// Rows a run left in a database's log (killed before their sync) go into the file within the delay,
// though the new run writes nothing there.
TEST_F(DbFileWatchTest, rowsLeftInTheLogByAKilledRunGoIntoTheFileWithoutAWrite)
{
    const QString path = home.file(QStringLiteral("AppSysSUP.mde"));
    ASSERT_TRUE(DbSchema::CreateMissing(home.path(), { QStringLiteral("AppSysSUP.mde") }, nullptr, nullptr));
    {
        // The run before: its rows in the log only, as a kill leaves them.
        sqlite3 *run = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &run), SQLITE_OK);
        sqlite3_db_config(run, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(run,
                      "PRAGMA wal_autocheckpoint = 0; CREATE TABLE tblTestRows (x INTEGER, pad BLOB); "
                      "INSERT INTO tblTestRows (x) VALUES (1), (2), (3)",
                      nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(run);
    }
    const QString alone = home.file(QStringLiteral("alone.mde"));
    const auto rowsInTheFileAlone = [&] {
        QFile::remove(alone);
        return QFile::copy(path, alone) ? dfwStateOf(alone).rows : -2;
    };
    ASSERT_EQ(rowsInTheFileAlone(), -1);
    DbFileWatch::SetFileSyncDelay(100);
    const QString conn = NewConnectionName(QStringLiteral("watched"));
    QSqlError error;
    ASSERT_TRUE(OpenDatabaseFile(conn, path, &error)) << error.text().toStdString();
    EXPECT_TRUE(WaitFor([&] { return rowsInTheFileAlone() == 3; }, 30000));
    CloseDatabaseFile(conn);
    DbFileWatch::SetFileSyncDelay(30000);
}

// The data log copied by hand (to a stick), then written on and synced, then deleted: what the program
// keeps is a whole database with every row up to the deletion, made while the events go on, and
// telling where it is; the copy made before is left as it was, and whole (nothing is to be put beside
// it). A connection closed while the copy is made (the program's end) finishes it first.
TEST_F(DbFileWatchTest, aDatabaseDeletedAfterAnEarlierCopyIsKeptWholeByItselfAndTheCopyIsLeftAlone)
{
    const QString path = home.file(QStringLiteral("AppSysLOG.mde"));
    const QString stick = home.file(QStringLiteral("stick.mde"));
    for (const bool closedMeanwhile : { false, true }) {
        SCOPED_TRACE(closedMeanwhile ? "closed while the copy is made" : "copy made between events");
        for (const QString &f : QDir(home.path()).entryList({ QStringLiteral("AppSysLOG.mde*"), QStringLiteral("stick.mde*") }))
            QFile::remove(home.file(f));
        ASSERT_TRUE(DbSchema::CreateMissing(home.path(), { QStringLiteral("AppSysLOG.mde") }, nullptr, nullptr));
        DbFileWatch::SetFileSyncDelay(0);
        const QString conn = dfwOpenWithTestTable(path);
        ASSERT_FALSE(conn.isEmpty());
        ASSERT_EQ(dfwInsert(conn, 200).number, 0);
        DbFileWatch::CheckAll();
        ASSERT_TRUE(QFile::copy(path, stick));
        DbFileWatch::SetFileSyncDelay(3600 * 1000);
        ASSERT_EQ(dfwInsert(conn, 150, 200).number, 0);
        DbFileWatch::SetFileSyncDelay(0);
        DbFileWatch::CheckAll();
        DbFileWatch::SetFileSyncDelay(3600 * 1000);
        ASSERT_EQ(dfwInsert(conn, 50, 350).number, 0);

        // A few pages a step, so that the copy takes many turns of the event loop.
        DbFileWatch::SetKeepStepPages(2);
        QSignalSpy ended(&DbFileWatch::Instance(), &DbFileWatch::KeepingEnded);
        ASSERT_TRUE(QFile::remove(path));
        DbFileWatch::CheckAll();
        EXPECT_FALSE(dfwPresent(path + QStringLiteral("-wal")));
        EXPECT_EQ(errorLog().value(errorLog().size() - 1),
            QStringLiteral("The database %1 was deleted or moved to another disk while it was open; it is no longer "
                           "written. A whole copy of it, holding every change up to now, is being made in its folder.")
                .arg(QDir::toNativeSeparators(path)));
        if (closedMeanwhile) {
            ASSERT_TRUE(DbFileWatch::Keeping(dfwHandle(conn)));
            CloseDatabaseFile(conn);
        } else {
            // The connection still answers while the copy is made.
            int turns = 0;
            while (DbFileWatch::Keeping(dfwHandle(conn)) && turns < 100000) {
                EXPECT_EQ(FileColumn(path, QStringLiteral("SELECT 1")).size(), 0);
                QSqlQuery q(QSqlDatabase::database(conn, false));
                ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM tblTestRows")) && q.next());
                EXPECT_EQ(q.value(0).toInt(), 400);
                QCoreApplication::processEvents();
                ++turns;
            }
            EXPECT_GT(turns, 3) << "the copy was made in one go";
            ASSERT_TRUE(WaitFor([&] { return ended.count() > 0; }, 30000));
            CloseDatabaseFile(conn);
        }
        DbFileWatch::SetKeepStepPages(256);
        DbFileWatch::SetFileSyncDelay(30000);

        const QStringList kept = QDir(home.path()).entryList({ QStringLiteral("AppSysLOG.mde.kept-*") });
        ASSERT_EQ(kept.size(), 1) << QDir(home.path()).entryList().join(u' ').toStdString();
        const QString keptFile = home.file(kept.first());
        EXPECT_EQ(errorLog().value(errorLog().size() - 1),
            QStringLiteral("A whole copy of the database %1, holding every change up to when it was deleted or "
                           "moved, is kept in %2: open or copy that file by itself, in place of a copy made by the "
                           "move; it needs nothing beside it.")
                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(keptFile)));
        const FileState k = dfwStateOf(keptFile);
        EXPECT_EQ(k.integrity, QStringLiteral("ok"));
        EXPECT_EQ(k.rows, 400);
        // Opened by itself: it keeps no log of its own, and nothing of its making is left.
        EXPECT_EQ(FileColumn(keptFile, QStringLiteral("PRAGMA journal_mode")).value(0).toString(),
            QStringLiteral("delete"));
        EXPECT_EQ(QDir(home.path()).entryList({ QStringLiteral(".AppSysLOG*"), QStringLiteral("*-wal*") },
                      QDir::Files | QDir::Hidden),
            QStringList());
        // The copy on the stick: as it was made, whole.
        const FileState s = dfwStateOf(stick);
        EXPECT_EQ(s.integrity, QStringLiteral("ok"));
        EXPECT_EQ(s.rows, 200);
    }
}

// A database deleted where the disk is short of room gives its room back at once: nothing is kept,
// nothing of a copy is left under any name, and the error log says what was not kept and why. A disk
// that fills while the copy is made leaves nothing of it either.
TEST_F(DbFileWatchTest, aDatabaseDeletedOnADiskShortOfRoomIsNotKeptAndLeavesNothingOfACopy)
{
    SmallFileSystem fs(QStringLiteral("4m"));
    if (!fs.Mounted())
        GTEST_SKIP() << "no small file system: " << fs.FailureReason().toStdString();
    const QString path = fs.file(QStringLiteral("AppSysSUP.mde"));
    const QString shown = QDir::toNativeSeparators(path);
    enum class Room { Short, FillsMeanwhile };
    for (const Room room : { Room::Short, Room::FillsMeanwhile }) {
        SCOPED_TRACE(int(room));
        ASSERT_TRUE(DbSchema::CreateMissing(fs.path(), { QStringLiteral("AppSysSUP.mde") }, nullptr, nullptr));
        const QString conn = dfwOpenWithTestTable(path, true);
        ASSERT_FALSE(conn.isEmpty());
        QSqlDatabase db = QSqlDatabase::database(conn, false);
        ASSERT_TRUE(db.transaction());
        ASSERT_EQ(dfwInsert(conn, 1500).number, 0);
        ASSERT_TRUE(db.commit());
        // The file is near 400 KB: with less than twice that free, no copy is made.
        if (room == Room::Short)
            ASSERT_TRUE(fs.Fill(600 * 1024));
        DbFileWatch::SetKeepStepPages(1);
        QSignalSpy ended(&DbFileWatch::Instance(), &DbFileWatch::KeepingEnded);
        ASSERT_TRUE(QFile::remove(path));
        DbFileWatch::CheckAll();
        const QString told = errorLog().value(errorLog().size() - 1);
        if (room == Room::Short) {
            EXPECT_FALSE(DbFileWatch::Keeping(dfwHandle(conn)));
            EXPECT_TRUE(told.startsWith(
                QStringLiteral("The database %1 was deleted or moved to another disk while it was open; it is no "
                               "longer written. No copy of it was kept, so what a copy made by the move lacks is "
                               "lost: The disk has ")
                    .arg(shown)))
                << told.toStdString();
            EXPECT_TRUE(QRegularExpression(QStringLiteral("lost: The disk has [0-9.]+ (KB|MB) free, too little to keep a "
                                                          "copy of [0-9]{3} KB and leave room for logging to go on\\.$"))
                            .match(told)
                            .hasMatch())
                << told.toStdString();
        } else {
            ASSERT_TRUE(DbFileWatch::Keeping(dfwHandle(conn)));
            ASSERT_TRUE(fs.Fill());
            ASSERT_TRUE(WaitFor([&] { return ended.count() > 0; }, 30000));
            EXPECT_EQ(errorLog().value(errorLog().size() - 1),
                QStringLiteral("No copy of the database %1 was kept, so what a copy made by the move lacks is lost: "
                               "There is not enough space on the disk.")
                    .arg(shown));
        }
        CloseDatabaseFile(conn);
        DbFileWatch::SetKeepStepPages(256);
        EXPECT_EQ(QDir(fs.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("filler") });
        // Its room is back: the disk holds nothing of it.
        fs.Unfill();
        EXPECT_EQ(QDir(fs.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        const QStorageInfo disk(fs.path());
        EXPECT_GT(disk.bytesAvailable(), disk.bytesTotal() - 64 * 1024);
    }
}

namespace
{
// Set for the program of its own that the test below starts: the file through which it sets its own
// wall clock (libfaketime).
constexpr char kFakeClockVariable[] = "MERVANE32_TEST_FAKE_CLOCK";

QString dfwFakeTimeLibrary()
{
    for (const QString &dir : { QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime"),
             QStringLiteral("/usr/lib/aarch64-linux-gnu/faketime"), QStringLiteral("/usr/lib/faketime") })
        if (QFileInfo::exists(dir + QStringLiteral("/libfaketime.so.1")))
            return dir + QStringLiteral("/libfaketime.so.1");
    return QString();
}
} // namespace

// The wall clock set back an hour (by hand, or by the time service) right after a row: the timed sync
// still puts the row into the file after its delay, not an hour later. In a program of its own, whose
// wall clock alone is moved (libfaketime; the steady clock stays true).
TEST_F(DbFileWatchTest, theTimedSyncComesAfterItsDelayWhenTheWallClockIsSetBack)
{
    const QString library = dfwFakeTimeLibrary();
    ASSERT_FALSE(library.isEmpty()) << "libfaketime is not installed (scripts/install-deps.sh installs it)";
    const QString clockFile = home.file(QStringLiteral("clock"));
    ASSERT_TRUE(WriteFileBytes(clockFile, "+0\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), library);
    env.insert(QStringLiteral("FAKETIME_TIMESTAMP_FILE"), clockFile);
    env.insert(QStringLiteral("FAKETIME_NO_CACHE"), QStringLiteral("1"));
    env.insert(QStringLiteral("DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    env.insert(QString::fromLatin1(kFakeClockVariable), clockFile);
    // The sanitizers' runtime need not come first for this one program.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
        env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    ChildProcess program;
    program.process().setProcessChannelMode(QProcess::MergedChannels);
    ASSERT_TRUE(program.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=DbFileWatchTest.DISABLED_aRowSyncedWhileTheWallClockGoesBack"),
            QStringLiteral("--gtest_also_run_disabled_tests") },
        env));
    ASSERT_TRUE(program.waitForExit(120000)) << program.output().constData();
    EXPECT_EQ(program.exitCode(), 0) << program.output().constData();
    EXPECT_TRUE(program.output().contains("[  PASSED  ] 1 test")) << program.output().constData();
}

// Run by the test above in a program of its own.
TEST_F(DbFileWatchTest, DISABLED_aRowSyncedWhileTheWallClockGoesBack)
{
    const QString clockFile = qEnvironmentVariable(kFakeClockVariable);
    ASSERT_FALSE(clockFile.isEmpty()) << "started by theTimedSyncComesAfterItsDelayWhenTheWallClockIsSetBack";
    const QString path = home.file(QStringLiteral("AppSysLOG.mde"));
    DbFileWatch::SetFileSyncDelay(3000);
    const QString conn = dfwOpenWithTestTable(path, true);
    ASSERT_FALSE(conn.isEmpty());
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    ASSERT_EQ(dfwInsert(conn, 5).number, 0);
    ASSERT_TRUE(WriteFileBytes(clockFile, "-1h\n"));
    ASSERT_LT(QDateTime::currentMSecsSinceEpoch(), before - 3000 * 1000) << "the wall clock did not go back";
    const QString alone = home.file(QStringLiteral("alone.mde"));
    EXPECT_TRUE(WaitFor(
        [&] {
            QFile::remove(alone);
            return QFile::copy(path, alone) && dfwStateOf(alone).rows == 5;
        },
        60000));
    CloseDatabaseFile(conn);
    DbFileWatch::SetFileSyncDelay(30000);
}
