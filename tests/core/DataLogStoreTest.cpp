// The data-log store and the chamber log record on a real AppSysLOG.mde: row states through write,
// reuse, clear and chamber delete, the export file byte for byte, and a data log taken from under the
// store.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QUuid>

#include <fcntl.h>
#include <unistd.h>

#include "DataStoreFixture.h"
#include "DbSchema.h"
#include "core/DbFileWatch.h"
#include "core/Logs.h"

namespace
{

struct DataLogStoreTest : DataLogFixture {
};

// The rows of chamber 7 a file holds, read by a connection of its own (-1 when it cannot be read).
qint64 dlsRowsIn(const QString &file)
{
    const QString name = QUuid::createUuid().toString();
    qint64 n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery q(db);
        if (db.open() && q.exec(QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = 7"))
            && q.next())
            n = q.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase(name);
    return n;
}

const QDateTime kStoredAt { QDate(2000, 3, 5), QTime(14, 7, 9) };

} // namespace

TEST_F(DataLogStoreTest, writeStoresFixedColumnsAndNamedValues)
{
    clsCLogData rec;
    prepare(rec, 7, kStoredAt, QStringLiteral(" 75.5,80abc,x,-255,0.1,1.5E3,-.25,,007.50"),
        QStringLiteral("CH1Act,ch1setp,S11,UUT170,S12,S13,S14,S15,S16,S88"));
    rec.setLogID(42);
    rec.setCntrlrTempMode(false);
    ASSERT_EQ(rec.FUpdateLog(), 0);
    QSqlQuery q(QSqlDatabase::database(conn()));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT LogID, ChamberID, LogTime, TempMode, Date, Time, Deleted, "
                                      "CH1Act, CH1Setp, S11, UUT170, S88, S12, S13, S14, S15, S16 "
                                      "FROM tblZChamberLogData")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 42);
    EXPECT_EQ(q.value(1).toInt(), 7);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("2000-03-05 14:07:09"));
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("03/05/2000"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("14:07:09"));
    EXPECT_EQ(q.value(6).toInt(), 0);
    EXPECT_EQ(q.value(7).toDouble(), 75.5);
    EXPECT_EQ(q.value(8).toDouble(), 80.0);
    EXPECT_EQ(q.value(9).toDouble(), 0.0); // no leading number reads as 0
    EXPECT_EQ(q.value(10).toDouble(), -255.0);
    EXPECT_TRUE(q.value(11).isNull()); // a name beyond the last value is not written
    // Each value reads as the text rule reads it, plain decimals and the rest alike.
    EXPECT_EQ(q.value(12).toDouble(), 0.1);
    EXPECT_EQ(q.value(13).toDouble(), 1500.0);
    EXPECT_EQ(q.value(14).toDouble(), -0.25);
    EXPECT_EQ(q.value(15).toDouble(), 0.0);
    EXPECT_EQ(q.value(16).toDouble(), 7.5);
    EXPECT_FALSE(q.next());
}

TEST_F(DataLogStoreTest, clearedRowsAreReusedByAnyChamberBeforeTheTableGrows)
{
    clsCLogData a, b;
    for (int i = 0; i < 10; ++i) {
        prepare(a, 7, kStoredAt.addSecs(i), QStringLiteral("1,2"), QStringLiteral("CH1Act,S11"));
        ASSERT_EQ(a.FUpdateLog(), 0);
    }
    EXPECT_EQ(a.FGetCountByChamberID(), 10);
    a.setExpCLrBusy(true);
    EXPECT_TRUE(a.FClrLogEntry());
    a.setExpCLrBusy(false);
    EXPECT_EQ(a.FGetCountByChamberID(), 0);
    EXPECT_EQ(count(QStringLiteral("ChamberID = -1 AND Deleted = -1")), 10);

    for (int i = 0; i < 10; ++i) {
        prepare(b, 8, kStoredAt.addSecs(100 + i), QStringLiteral("5"), QStringLiteral("CH2Act"));
        ASSERT_EQ(b.FUpdateLog(), 0);
    }
    EXPECT_EQ(count(QStringLiteral("1")), 10);
    EXPECT_EQ(b.FGetCountByChamberID(), 10);
    // A reused row holds only what its new writer gave it.
    EXPECT_EQ(count(QStringLiteral("CH1Act IS NOT NULL OR S11 IS NOT NULL")), 0);
    ASSERT_EQ(b.FUpdateLog(), 0);
    EXPECT_EQ(count(QStringLiteral("1")), 11);
}

TEST_F(DataLogStoreTest, failedWritesStoreNothingAndLeaveAFreeRowFree)
{
    struct Case {
        const char *what;
        const char *values;
        const char *names;
    } cases[] = {
        { "more values than names", "1,2,3", "CH1Act,CH1Setp" },
        { "a name that is no value column", "1,2", "CH1Act,NoSuchColumn" },
        { "a name that is a column the store fills itself", "1", "ChamberID" },
        { "a name that tries SQL", "1", "CH1Act = 0; DROP TABLE tblZChamberLogData; --" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec(conn(), QStringLiteral("DELETE FROM tblZChamberLogData"));
        clsCLogData rec;
        prepare(rec, 7, kStoredAt, QLatin1String(c.values), QLatin1String(c.names));
        // Appending: no row is added.
        EXPECT_EQ(rec.FUpdateLog(), 3265);
        EXPECT_EQ(count(QStringLiteral("1")), 0);
        // Reusing: the free row is found and filled in one transaction, so a failure leaves it free.
        exec(conn(), QStringLiteral("INSERT INTO tblZChamberLogData (ChamberID, Deleted) VALUES (-1, -1)"));
        EXPECT_EQ(rec.FUpdateLog(), 3265);
        EXPECT_EQ(count(QStringLiteral("ChamberID = -1 AND Deleted = -1")), 1);
    }
}

TEST_F(DataLogStoreTest, aChangedColumnListIsResolvedAgainAndANameGivenTwiceTakesItsLastValue)
{
    clsCLogData rec;
    struct Step {
        const char *values;
        const char *names;
        const char *stored; // CH1Act,CH1Setp,S11 of the row written
    } steps[] = {
        { "1,2", "CH1Act,CH1Setp", "1.0,2.0,NULL" },
        { "3,4", "CH1Act,CH1Setp", "3.0,4.0,NULL" },
        { "5", "S11,CH1Act", "NULL,NULL,5.0" }, // one value: the second name is not looked at
        { "6,7,8", "CH1Act,S11,ch1act", "8.0,NULL,7.0" },
        { "9,10", "S11,CH1Setp", "NULL,10.0,9.0" },
    };
    int id = 0;
    for (const Step &st : steps) {
        SCOPED_TRACE(st.names);
        prepare(rec, 7, kStoredAt, QLatin1String(st.values), QLatin1String(st.names));
        rec.setLogID(++id);
        ASSERT_EQ(rec.FUpdateLog(), 0);
        EXPECT_EQ(scalar(conn(),
                      QStringLiteral("SELECT quote(CH1Act) || ',' || quote(CH1Setp) || ',' || quote(S11) "
                                     "FROM tblZChamberLogData WHERE LogID = %1")
                          .arg(id))
                      .toString(),
            QLatin1String(st.stored));
    }
}

TEST_F(DataLogStoreTest, withoutAnOpenStoreTheRecordReportsFailure)
{
    GS_strLOGFile = home.file(QStringLiteral("missing.mde"));
    clsDBSupport closed;
    GO_objDBSupport = &closed;
    clsCLogData rec;
    prepare(rec, 7, kStoredAt, QStringLiteral("1"), QStringLiteral("CH1Act"));
    rec.setExportEnable(true);
    EXPECT_EQ(rec.FUpdateLog(), 15000);
    EXPECT_FALSE(rec.FClrLogEntry());
    EXPECT_EQ(rec.FGetCountByChamberID(), 0);
    EXPECT_FALSE(rec.FGetExportData(QStringLiteral("LogID"), home.file(QStringLiteral("x.csv"))));
    EXPECT_FALSE(closed.FDelChamberData(7));

    GO_objDBSupport = nullptr;
    EXPECT_EQ(rec.FUpdateLog(), 15000);
    EXPECT_FALSE(rec.ExpCLrBusy());
    rec.setExpCLrBusy(true);
    EXPECT_FALSE(rec.ExpCLrBusy());
}

TEST_F(DataLogStoreTest, clearReportsEvery2000RowsAndFreesOnlyItsChamber)
{
    seed(7, 4500);
    seed(8, 3);
    clsCLogData rec;
    rec.setActiveChamberID(7);
    QSignalSpy spy(&rec, &clsCLogData::EvUpdateRecCount);
    rec.setExpCLrBusy(true);
    EXPECT_TRUE(rec.FClrLogEntry());
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[0][0].toInt(), 2500);
    EXPECT_EQ(spy[1][0].toInt(), 500);
    EXPECT_EQ(count(QStringLiteral("ChamberID = -1 AND Deleted = -1")), 4500);
    EXPECT_EQ(count(QStringLiteral("ChamberID = 8 AND Deleted = 0")), 3);
}

TEST_F(DataLogStoreTest, clearStopsWhenTheBusyFlagIsClearedAndFreesRowsLoggedMeanwhile)
{
    seed(7, 4500);
    clsCLogData rec, other;
    rec.setActiveChamberID(7);
    // Another window disconnecting clears the flag at the first report: the clear stops there.
    QObject::connect(&rec, &clsCLogData::EvUpdateRecCount, [&](qint32) { rec.setExpCLrBusy(false); });
    rec.setExpCLrBusy(true);
    EXPECT_TRUE(rec.FClrLogEntry());
    EXPECT_EQ(rec.FGetCountByChamberID(), 2500);

    // The chamber logs while the next clear runs: the row written then is freed as well.
    QObject::disconnect(&rec, nullptr, nullptr, nullptr);
    bool logged = false;
    QObject::connect(&rec, &clsCLogData::EvUpdateRecCount, [&](qint32) {
        if (logged)
            return;
        prepare(other, 7, kStoredAt, QStringLiteral("1"), QStringLiteral("CH1Act"));
        logged = other.FUpdateLog() == 0;
    });
    rec.setExpCLrBusy(true);
    EXPECT_TRUE(rec.FClrLogEntry());
    EXPECT_TRUE(logged);
    EXPECT_EQ(rec.FGetCountByChamberID(), 0);
}

TEST_F(DataLogStoreTest, clearWithoutTheBusyFlagFreesNothing)
{
    clsCLogData rec;
    rec.setActiveChamberID(7);
    EXPECT_FALSE(rec.FClrLogEntry()); // no rows
    seed(7, 5);
    EXPECT_TRUE(rec.FClrLogEntry());
    EXPECT_EQ(rec.FGetCountByChamberID(), 5);
}

// The program folder renamed away while a chamber logs (the operator moving it aside): the program
// never makes it again, so it can be moved back; meanwhile no row is said stored, told once; once it
// is back, logging goes on into its data log by itself.
TEST_F(DataLogStoreTest, theProgramFolderRenamedAwayIsNotMadeAgainAndLoggingGoesOnWhenItIsBack)
{
    GS_strErrLogFile = home.file(QStringLiteral("Mervane32Err.Log"));
    const QString path = GS_strLOGFile;
    clsCLogData rec;
    int second = 0;
    const auto write = [&]() {
        prepare(rec, 7, kStoredAt.addSecs(++second), QStringLiteral("1"), QStringLiteral("CH1Act"));
        return rec.FUpdateLog();
    };
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(write(), 0);
    const QString away = home.path() + QStringLiteral(".away");
    ASSERT_TRUE(QDir().rename(home.path(), away));
    EXPECT_EQ(write(), 15000);
    EXPECT_EQ(write(), 15000);
    EXPECT_EQ(store->LogFileChanges(), 1);
    EXPECT_EQ(store->LogFileNotice().text,
        QStringLiteral("The data log %1 is no longer at its path and none can be opened there: The folder %2 "
                       "is not there. Readings are not stored until it can.")
            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(home.path())));
    EXPECT_FALSE(QFileInfo::exists(home.path()));
    // The rows logged before are in the data log where the folder is now.
    EXPECT_EQ(dlsRowsIn(away + QStringLiteral("/AppSysLOG.mde")), 3);

    ASSERT_TRUE(QDir().rename(away, home.path()));
    EXPECT_EQ(write(), 0);
    EXPECT_EQ(store->LogFileChanges(), 2);
    const QString back
        = QStringLiteral("The data log %1 can be written again; logging goes on into it.").arg(QDir::toNativeSeparators(path));
    EXPECT_EQ(store->LogFileNotice().text, back);
    EXPECT_EQ(ErrorLogTexts(home.read(QStringLiteral("Mervane32Err.Log"))).value(0), back);
    EXPECT_EQ(dlsRowsIn(path), 4);
    GS_strErrLogFile.clear();
}

// The program folder renamed away while an older backup of it (cp -a) stands at its path, then moved
// back in the backup's place. Meanwhile logging goes into the backup's data log; once the folder is
// back, its own data log, which went and came back with it, is told as a folder moved back is, not as
// another file. The backup's data log may have left the disk meanwhile (deleted to make room, or moved
// back to the other disk it came from: a copy there, then a delete here): that is told as what became
// of the file put at the path, never as the data log at the path deleted.
TEST_F(DataLogStoreTest, theProgramFolderMovedBackAfterABackupStoodInItsPlaceIsToldAsBack)
{
    GS_strErrLogFile = home.file(QStringLiteral("Mervane32Err.Log"));
    const QString path = GS_strLOGFile;
    const QString shown = QDir::toNativeSeparators(path);
    const QString folder = home.path();
    const QString away = folder + QStringLiteral(".away"), backup = folder + QStringLiteral(".bak");
    const QString elsewhere = folder + QStringLiteral(".elsewhere");
    const auto copyFolder = [](const QString &from, const QString &to) {
        return QProcess::execute(QStringLiteral("cp"), { QStringLiteral("-a"), from, to }) == 0;
    };
    clsCLogData rec;
    int second = 0;
    const auto write = [&]() {
        prepare(rec, 7, kStoredAt.addSecs(++second), QStringLiteral("1"), QStringLiteral("CH1Act"));
        return rec.FUpdateLog();
    };
    const QString replaced
        = QStringLiteral("The data log %1 was replaced by another file; logging goes on into that file.")
              .arg(shown);
    const QString back
        = QStringLiteral("The data log %1 can be written again; logging goes on into it.").arg(shown);
    const struct {
        const char *name;
        std::function<void()> takeBackup; // the backup's folder leaves the path
        bool backupLeftTheDisk;
    } cases[] = {
        { "the backup renamed away again", [&] { ASSERT_TRUE(QDir().rename(folder, backup)); }, false },
        { "the backup moved to another disk",
            [&] {
                ASSERT_TRUE(copyFolder(folder, elsewhere));
                ASSERT_TRUE(QDir(folder).removeRecursively());
            },
            true },
    };
    int changes = 0;
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        exec(conn(), QStringLiteral("DELETE FROM tblZChamberLogData"));
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(write(), 0);
        ASSERT_TRUE(copyFolder(folder, backup));
        ASSERT_EQ(write(), 0);

        ASSERT_TRUE(QDir().rename(folder, away));
        ASSERT_TRUE(QDir().rename(backup, folder));
        ASSERT_EQ(write(), 0);
        EXPECT_EQ(store->LogFileChanges(), ++changes);
        EXPECT_EQ(store->LogFileNotice().text, replaced);
        EXPECT_EQ(dlsRowsIn(path), 4);

        k.takeBackup();
        ASSERT_TRUE(QDir().rename(away, folder));
        ASSERT_EQ(write(), 0);
        EXPECT_EQ(store->LogFileChanges(), ++changes);
        const QString told = store->LogFileNotice().text;
        // The error log of the folder now at the path says the same last.
        const QStringList log = ErrorLogTexts(home.read(QStringLiteral("Mervane32Err.Log")));
        EXPECT_EQ(log.value(log.size() - 1), told);
        if (k.backupLeftTheDisk) {
            // The backup's data log took the row logged into it along: that is worth a word, but about it.
            EXPECT_TRUE(told.contains(QStringLiteral("deleted or moved to another disk")))
                << told.toStdString();
            EXPECT_FALSE(told.contains(QStringLiteral("The data log %1 was deleted").arg(shown)))
                << told.toStdString();
            EXPECT_TRUE(told.endsWith(back)) << told.toStdString();
            // Its whole copy, with the four rows it held, is kept in the program folder, told so.
            ASSERT_TRUE(WaitFor([&] { return store->LogFileChanges() == changes + 1; }, 30000));
            ++changes;
            const QStringList kept
                = QDir(folder).entryList({ QStringLiteral("AppSysLOG.mde.kept-*") }, QDir::Files);
            ASSERT_EQ(kept.size(), 1);
            EXPECT_EQ(store->LogFileNotice().text,
                QStringLiteral("A whole copy of the file put at the path of the data log %1 meanwhile, holding "
                               "every reading up to when it was deleted or moved, is kept in %2: open or copy that "
                               "file by itself, in place of a copy made by the move; it needs nothing beside it.")
                    .arg(shown, QDir::toNativeSeparators(QDir(folder).filePath(kept.first()))));
            EXPECT_EQ(dlsRowsIn(QDir(folder).filePath(kept.first())), 4);
        } else {
            EXPECT_EQ(told, back);
        }
        // The folder's own data log holds its four rows and the one logged since it is back.
        EXPECT_EQ(dlsRowsIn(path), 5);
        QDir(backup).removeRecursively();
        QDir(elsewhere).removeRecursively();
    }
    GS_strErrLogFile.clear();
}

// A data log of many rows deleted while chambers log: while its whole copy is made, step by step
// between the logging ticks, every tick's rows are stored and counted in the data log made at the path,
// and the copy holds every row the deleted file held.
TEST_F(DataLogStoreTest, rowsLoggedWhileADeletedDataLogIsKeptAreAllStoredAndCounted)
{
    seed(7, 20000);
    seed(8, 5000, 30000);
    DbFileWatch::SetKeepStepPages(4);
    ASSERT_TRUE(QFile::remove(GS_strLOGFile));
    clsCLogData rec;
    int second = 100000, stored = 0, ticks = 0;
    const auto tick = [&] {
        for (qint32 chamber : { 7, 8 }) {
            prepare(rec, chamber, kStoredAt.addSecs(++second), QStringLiteral("1.5"), QStringLiteral("CH1Act"));
            store->FQueueLog(rec, nullptr, [&stored](qint32 r) { stored += r == 0; });
        }
        store->FCommitLogTick();
        ++ticks;
    };
    tick();
    ASSERT_EQ(store->LogFileChanges(), 1);
    // Ticks between the copy's steps until it is kept.
    while (store->LogFileChanges() == 1 && ticks < 100000) {
        tick();
        QCoreApplication::processEvents();
    }
    DbFileWatch::SetKeepStepPages(256);
    ASSERT_EQ(store->LogFileChanges(), 2) << store->LogFileNotice().text.toStdString();
    EXPECT_GT(ticks, 10) << "the copy was made in one go";
    EXPECT_EQ(stored, 2 * ticks);
    EXPECT_EQ(count(QStringLiteral("ChamberID IN (7, 8) AND Deleted = 0")), 2 * ticks);
    rec.setActiveChamberID(7);
    EXPECT_EQ(store->FGetCountByChamberID(rec), ticks);
    const QStringList kept = QDir(home.path()).entryList({ QStringLiteral("AppSysLOG.mde.kept-*") }, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(dlsRowsIn(home.file(kept.first())), 20000);
}

// The program ends while the whole copy of a deleted data log is being made: the copy is finished
// first, whole, and the error log says where, in the data log's words.
TEST_F(DataLogStoreTest, theEndWhileADeletedDataLogIsKeptFinishesTheCopyAndTellsWhereItIs)
{
    GS_strErrLogFile = home.file(QStringLiteral("Mervane32Err.Log"));
    seed(7, 3000);
    DbFileWatch::SetKeepStepPages(1);
    ASSERT_TRUE(QFile::remove(GS_strLOGFile));
    clsCLogData rec;
    prepare(rec, 7, kStoredAt.addSecs(100000), QStringLiteral("1.5"), QStringLiteral("CH1Act"));
    ASSERT_EQ(rec.FUpdateLog(), 0);
    ASSERT_EQ(store->LogFileChanges(), 1);
    QCoreApplication::processEvents();
    GO_objDBSupport = nullptr;
    store.reset();
    DbFileWatch::SetKeepStepPages(256);
    const QStringList kept = QDir(home.path()).entryList({ QStringLiteral("AppSysLOG.mde.kept-*") }, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const QStringList log = ErrorLogTexts(home.read(QStringLiteral("Mervane32Err.Log")));
    EXPECT_EQ(log.value(log.size() - 1),
        QStringLiteral("A whole copy of the data log %1, holding every reading up to when it was deleted or moved, "
                       "is kept in %2: open or copy that file by itself, in place of a copy made by the move; it "
                       "needs nothing beside it.")
            .arg(QDir::toNativeSeparators(GS_strLOGFile), QDir::toNativeSeparators(home.file(kept.first()))));
    EXPECT_EQ(dlsRowsIn(home.file(kept.first())), 3000);
    GS_strErrLogFile.clear();
}

TEST_F(DataLogStoreTest, chamberDeleteFreesAllItsRowsInBatches)
{
    seed(7, 2500);
    seed(8, 4);
    EXPECT_TRUE(store->FDelChamberData(7));
    EXPECT_EQ(count(QStringLiteral("ChamberID = 7")), 0);
    EXPECT_EQ(count(QStringLiteral("ChamberID = -1 AND Deleted = -1")), 2500);
    EXPECT_EQ(count(QStringLiteral("ChamberID = 8 AND Deleted = 0")), 4);
    EXPECT_TRUE(store->FDelChamberData(9));
}

// The data log taken from its path under the running store: the next write notices it, writes into a
// data log made anew there as the program's set-up makes one (or into the data log now at the path),
// and tells it once in the error log, naming the file. A file renamed away keeps every row written to
// it; while no data log can be opened at the path, no row is said to be stored.
TEST_F(DataLogStoreTest, aDataLogTakenFromItsPathIsMadeAnewThereAndWrittenOn)
{
    GS_strErrLogFile = home.file(QStringLiteral("Mervane32Err.Log"));
    const QString path = GS_strLOGFile;
    const QString shown = QDir::toNativeSeparators(path);
    const QString madeAnew = QStringLiteral("The data log %1 is no longer at its path; a new data log was "
                                            "made there and logging goes on into it.")
                                 .arg(shown);
    const QString renamed = home.file(QStringLiteral("AppSysLOG.old"));
    clsCLogData rec;
    int second = 0;
    const auto write = [&]() {
        prepare(rec, 7, kStoredAt.addSecs(++second), QStringLiteral("1"), QStringLiteral("CH1Act"));
        return rec.FUpdateLog();
    };
    int changes = 0;
    const auto told
        = [&]() { return ErrorLogTexts(home.read(QStringLiteral("Mervane32Err.Log"))).value(changes - 1); };
    // A data log moved to another disk is copied there, then deleted: the copy lacks the rows still only
    // in the write-ahead log; a whole copy of the deleted file is made in the program folder.
    const QString moved = home.file(QStringLiteral("moved.mde"));
    const auto keptCopy = [&]() {
        const QStringList kept = QDir(home.path()).entryList(
            { QStringLiteral("AppSysLOG.mde.kept-*") }, QDir::Files, QDir::Time);
        return kept.isEmpty() ? QString() : home.file(kept.first());
    };
    const auto goneText = [&]() {
        return QStringLiteral("The data log %1 was deleted or moved to another disk. A whole copy of it, holding "
                              "every reading up to then, is being made in its folder.")
            .arg(shown);
    };
    const struct {
        const char *name;
        std::function<void()> take;
        std::function<QString()> told;
        qint64 rowsAfter; // chamber 7's rows at the path after the next write
        bool kept; // a whole copy of the file that went is kept, with its three rows
    } cases[] = {
        { "moved to another disk",
            [&] {
                ASSERT_TRUE(QFile::copy(path, moved));
                ASSERT_TRUE(QFile::remove(path));
            },
            [&] { return goneText() + QStringLiteral(" A new data log was made at its path and logging goes on into it."); },
            1, true },
        { "renamed away", [&] { ASSERT_TRUE(QFile::rename(path, renamed)); }, [&] { return madeAnew; }, 1,
            false },
        // The operator puts the file renamed before back in its place.
        { "replaced by another data log",
            [&] {
                ASSERT_TRUE(QFile::remove(path));
                ASSERT_TRUE(QFile::copy(renamed, path));
            },
            [&] {
                return goneText() + u' '
                    + QStringLiteral(
                        "The data log %1 was replaced by another file; logging goes on into that file.")
                          .arg(shown);
            },
            4, true },
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        exec(conn(), QStringLiteral("DELETE FROM tblZChamberLogData"));
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(write(), 0);
        k.take();
        EXPECT_EQ(write(), 0);
        EXPECT_EQ(store->LogFileChanges(), ++changes);
        EXPECT_EQ(store->LogFileNotice().number, 2);
        EXPECT_EQ(store->LogFileNotice().text, k.told());
        EXPECT_EQ(told(), k.told());
        // The row said to be stored is in the file at the path, which is open as at start.
        EXPECT_EQ(dlsRowsIn(path), k.rowsAfter);
        EXPECT_EQ(count(QStringLiteral("ChamberID = 7")), k.rowsAfter);
        EXPECT_EQ(scalar(conn(), QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        EXPECT_EQ(scalar(conn(), QStringLiteral("PRAGMA synchronous")).toInt(), 2);
        EXPECT_EQ(write(), 0);
        EXPECT_EQ(dlsRowsIn(path), k.rowsAfter + 1);
        EXPECT_EQ(store->LogFileChanges(), changes);
        if (k.kept) {
            // Then where the whole copy is, told once; it holds the rows by itself.
            ASSERT_TRUE(WaitFor([&] { return store->LogFileChanges() == changes + 1; }, 30000));
            ++changes;
            const QString keptText
                = QStringLiteral("A whole copy of the data log %1, holding every reading up to when it was deleted "
                                 "or moved, is kept in %2: open or copy that file by itself, in place of a copy "
                                 "made by the move; it needs nothing beside it.")
                      .arg(shown, QDir::toNativeSeparators(keptCopy()));
            EXPECT_EQ(store->LogFileNotice().text, keptText);
            EXPECT_EQ(told(), keptText);
            EXPECT_EQ(dlsRowsIn(keptCopy()), 3);
            QFile::remove(keptCopy());
        }
    }
    // A look at the copy moved alone: it lacks the rows still in the log at the move.
    EXPECT_LT(dlsRowsIn(moved), 3);
    // The renamed file holds its three rows by itself, without a write-ahead log beside it.
    EXPECT_FALSE(QFile::exists(renamed + QStringLiteral("-wal")));
    EXPECT_EQ(dlsRowsIn(renamed), 3);

    // A folder where the data log was: nothing is said stored, and it is told once.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("AppSysLOG.mde")));
    EXPECT_EQ(write(), 15000);
    EXPECT_EQ(store->LogFileChanges(), ++changes);
    const QString none = goneText()
        + QStringLiteral(" The data log %1 is no longer at its path and none can be opened "
                         "there: The database file cannot be opened. Readings are not "
                         "stored until it can.")
              .arg(shown);
    EXPECT_EQ(store->LogFileNotice().text, none);
    EXPECT_EQ(told(), none);
    EXPECT_EQ(write(), 15000);
    EXPECT_EQ(store->LogFileChanges(), changes);
    // Once the path is free, the next write makes the data log there.
    ASSERT_TRUE(QDir(home.path()).rmdir(QStringLiteral("AppSysLOG.mde")));
    EXPECT_EQ(write(), 0);
    EXPECT_EQ(store->LogFileChanges(), ++changes);
    EXPECT_EQ(told(), madeAnew);
    EXPECT_EQ(dlsRowsIn(path), 1);
    GS_strErrLogFile.clear();
}

TEST(clsCLogDataTest, intervalCheckCountsTicks)
{
    struct Case {
        qint32 interval;
        const char *answers;
    } cases[] = { { 3, "FFTFFT" }, { 1, "TTT" }, { 0, "TTT" }, { 2, "FTFT" } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.interval);
        clsCLogData rec;
        rec.setLog_IntervalSet(5);
        rec.FLogInterValCheck(); // a count left from an earlier interval is dropped by the next set
        rec.setLog_IntervalSet(c.interval);
        QString got;
        for (size_t i = 0; i < strlen(c.answers); ++i)
            got += rec.FLogInterValCheck() ? u'T' : u'F';
        EXPECT_EQ(got, QLatin1String(c.answers));
    }
}

TEST(clsCLogDataTest, newRecordAndProgressOnlyWhileBusy)
{
    clsCLogData rec;
    EXPECT_TRUE(rec.CntrlrTempMode());
    EXPECT_FALSE(rec.ExportEnable());
    EXPECT_EQ(rec.ChamberID(), 0);
    EXPECT_TRUE(rec.LogDataStr().isEmpty() && rec.LogFieldStr().isEmpty() && rec.LogTitleStr().isEmpty());
    EXPECT_EQ(rec.LogTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));

    TempProgramFolder home;
    GS_strLOGFile = home.file(QStringLiteral("AppSysLOG.mde"));
    clsDBSupport store;
    GO_objDBSupport = &store;
    QSignalSpy spy(&rec, &clsCLogData::EvUpdateRecCount);
    rec.FNewRecCount(12);
    rec.setExpCLrBusy(true);
    EXPECT_TRUE(store.ExpClrBusyFlag());
    rec.FNewRecCount(34);
    GO_objDBSupport = nullptr;
    GS_strLOGFile.clear();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 34);
}

namespace
{

// The data-log store on a small file system of its own, that the tests fill and empty again.
struct DataLogOnSmallDisk : DataLogFixture {
    SmallFileSystem fs { QStringLiteral("2m") };
    QString path;
    clsCLogData rec;
    int second = 0;
    void SetUp() override
    {
        DataStoreFixture::SetUp();
        if (!fs.Mounted())
            GTEST_SKIP() << "no small file system here: " << fs.FailureReason().toStdString();
        GS_strErrLogFile = home.file(QStringLiteral("Mervane32Err.Log"));
        ASSERT_TRUE(
            DbSchema::CreateMissing(fs.path(), { QStringLiteral("AppSysLOG.mde") }, nullptr, nullptr));
        path = GS_strLOGFile = fs.file(QStringLiteral("AppSysLOG.mde"));
        openStore();
    }
    void TearDown() override
    {
        GS_strErrLogFile.clear();
        DataLogFixture::TearDown();
    }
    qint32 write(qint32 chamber = 7)
    {
        prepare(rec, chamber, kStoredAt.addSecs(++second), QStringLiteral("1,2,3,4"),
            QStringLiteral("CH1Act,CH1Setp,CH2Act,CH2Setp"));
        return rec.FUpdateLog();
    }
    // Rows of two chambers in a few logging ticks, enough that the file has to grow to take them in;
    // they stay in the write-ahead log. The rows reported stored, per chamber.
    QMap<qint32, qint64> logTicks(int ticks)
    {
        QMap<qint32, qint64> stored;
        for (int t = 0; t < ticks; ++t) {
            for (int i = 0; i < 40; ++i)
                for (qint32 chamber : { 7, 8 }) {
                    prepare(rec, chamber, kStoredAt.addSecs(++second), QStringLiteral("1.5,2.5,3.5,4.5"),
                        QStringLiteral("CH1Act,CH1Setp,CH2Act,CH2Setp"));
                    store->FQueueLog(
                        rec, nullptr, [&stored, chamber](qint32 r) { stored[chamber] += r == 0; });
                }
            store->FCommitLogTick();
        }
        return stored;
    }
    QString told(int n) const
    {
        return ErrorLogTexts(home.read(QStringLiteral("Mervane32Err.Log"))).value(n - 1);
    }
    QString shown() const { return QDir::toNativeSeparators(path); }
};

// A file as another program opens it: its integrity and the rows of a chamber (-1: cannot be read).
QPair<QString, qint64> dlsCheckFile(const QString &file, qint32 chamber)
{
    const QString name = QUuid::createUuid().toString();
    QPair<QString, qint64> out { QString(), -1 };
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        QSqlQuery q(db);
        if (db.open() && q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next()) {
            out.first = q.value(0).toString();
            q.finish();
            if (q.exec(QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = %1 AND "
                                      "Deleted = 0")
                           .arg(chamber))
                && q.next())
                out.second = q.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

} // namespace

// The data log renamed away while the disk is full: the rows it was said to hold are still only in its
// write-ahead log, and cannot go into it now. The store keeps that file and its log as they are, says
// so once, stores nothing meanwhile, and puts them in once there is room; then it makes the data log
// anew at the path and logging goes on. The file moved away holds every row reported stored.
TEST_F(DataLogOnSmallDisk, aDataLogRenamedAwayOnAFullDiskKeepsEveryCountedRowAndLoggingComesBack)
{
    const QMap<qint32, qint64> stored = logTicks(6);
    ASSERT_EQ(stored.value(7), 240);
    ASSERT_EQ(stored.value(8), 240);
    const QString moved = fs.file(QStringLiteral("AppSysLOG.kept"));
    ASSERT_TRUE(fs.Fill());
    ASSERT_TRUE(QFile::rename(path, moved));

    EXPECT_EQ(write(), 15000);
    ASSERT_EQ(store->LogFileChanges(), 1);
    const QString waiting
        = QStringLiteral("The data log %1 is no longer at its path and cannot take its last "
                         "readings now: There is not enough space on the disk. Readings are "
                         "not stored until it can.")
              .arg(shown());
    EXPECT_EQ(store->LogFileNotice().number, 13);
    EXPECT_EQ(store->LogFileNotice().text, waiting);
    EXPECT_EQ(told(1), waiting);
    EXPECT_TRUE(QFile::exists(path + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(path));
    // Nothing more is said while it stays so, and the chamber counts nothing at the path.
    EXPECT_EQ(write(8), 15000);
    EXPECT_EQ(store->LogFileChanges(), 1);
    EXPECT_EQ(rec.FGetCountByChamberID(), 0);

    fs.Unfill();
    EXPECT_EQ(write(), 0);
    ASSERT_EQ(store->LogFileChanges(), 2);
    const QString madeAnew
        = QStringLiteral("The data log %1 is no longer at its path; a new data log was made "
                         "there and logging goes on into it.")
              .arg(shown());
    EXPECT_EQ(store->LogFileNotice().text, madeAnew);
    EXPECT_EQ(told(2), madeAnew);
    EXPECT_EQ(dlsCheckFile(path, 7), qMakePair(QStringLiteral("ok"), qint64(1)));
    // The rows are in the file itself: it needs no log beside it.
    EXPECT_FALSE(QFile::exists(moved + QStringLiteral("-wal")));
    EXPECT_EQ(dlsCheckFile(moved, 7), qMakePair(QStringLiteral("ok"), stored.value(7)));
    EXPECT_EQ(dlsCheckFile(moved, 8), qMakePair(QStringLiteral("ok"), stored.value(8)));
}

// The data log moved with mv to another disk while two chambers log (mv copies it there, then deletes
// it here): the copy lacks the rows still only in the write-ahead log. A whole copy of the data log as
// it was when it went is made in the program folder, holding every row counted before the move by
// itself; logging goes on into a data log made at the path, and the operator is told where the copy is.
TEST_F(DataLogOnSmallDisk, aDataLogMovedToAnotherDiskIsKeptWholeInTheProgramFolder)
{
    DbFileWatch::SetFileSyncDelay(3600 * 1000); // the rows stay in the log, as between two syncs
    const QMap<qint32, qint64> stored = logTicks(3);
    ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0);
    const QString moved = home.file(QStringLiteral("AppSysLOG.mde"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("mv"), { path, moved }), 0);
    EXPECT_EQ(write(), 0);
    DbFileWatch::SetFileSyncDelay(30000);
    EXPECT_EQ(told(1),
        QStringLiteral("The data log %1 was deleted or moved to another disk. A whole copy of it, holding every "
                       "reading up to then, is being made in its folder. A new data log was made at its path and "
                       "logging goes on into it.")
            .arg(shown()));
    EXPECT_EQ(dlsCheckFile(path, 7), qMakePair(QStringLiteral("ok"), qint64(1)));

    ASSERT_TRUE(WaitFor([&] { return store->LogFileChanges() == 2; }, 30000));
    const QStringList kept = QDir(fs.path()).entryList({ QStringLiteral("AppSysLOG.mde.kept-*") }, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << QDir(fs.path()).entryList().join(u' ').toStdString();
    const QString keptCopy = fs.file(kept.first());
    EXPECT_EQ(told(2),
        QStringLiteral("A whole copy of the data log %1, holding every reading up to when it was deleted or moved, is "
                       "kept in %2: open or copy that file by itself, in place of a copy made by the move; it needs "
                       "nothing beside it.")
            .arg(shown(), QDir::toNativeSeparators(keptCopy)));
    EXPECT_EQ(store->LogFileNotice().text, told(2));
    EXPECT_EQ(dlsCheckFile(keptCopy, 7), qMakePair(QStringLiteral("ok"), stored.value(7)));
    EXPECT_EQ(dlsCheckFile(keptCopy, 8), qMakePair(QStringLiteral("ok"), stored.value(8)));
    // The copy the move made lacks the last rows, and nothing is to be put beside it.
    EXPECT_LT(dlsCheckFile(moved, 7).second, stored.value(7));
    EXPECT_TRUE(QDir(fs.path()).entryList({ QStringLiteral("*-wal.kept-*") }).isEmpty());
}

// The program ends while the file renamed away still cannot take its rows: its log goes beside it
// where it is now, so that it opens whole there, and no data log made at the path later takes that
// log for its own.
TEST_F(DataLogOnSmallDisk, aStoreEndingBeforeTheRowsCanGoInLeavesTheLogBesideTheFileMovedAway)
{
    const QMap<qint32, qint64> stored = logTicks(6);
    const QString moved = fs.file(QStringLiteral("AppSysLOG.kept"));
    ASSERT_TRUE(fs.Fill());
    ASSERT_TRUE(QFile::rename(path, moved));
    EXPECT_EQ(write(), 15000);
    GO_objDBSupport = nullptr;
    store.reset();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm")));
    EXPECT_TRUE(QFile::exists(moved + QStringLiteral("-wal")));
    fs.Unfill();
    EXPECT_EQ(dlsCheckFile(moved, 7), qMakePair(QStringLiteral("ok"), stored.value(7)));
    EXPECT_EQ(dlsCheckFile(moved, 8), qMakePair(QStringLiteral("ok"), stored.value(8)));
}

// The data log deleted while the disk is full, whatever room is left when the store finds it: the file
// is let go at once, with its log; a data log that cannot be made or opened leaves the operator told
// once and nothing said stored; and as soon as there is room the next write goes into the data log at
// the path, told once more. Another program holds the deleted file here, so that letting go of it does
// not give its room back.
TEST_F(DataLogOnSmallDisk, aDataLogDeletedOnAFullDiskIsLetGoAndLoggingComesBackWithRoom)
{
    int changes = 0, refused = 0;
    for (qint64 room = 0; room <= 96 * 1024; room += 8 * 1024) {
        SCOPED_TRACE(room);
        ASSERT_EQ(write(), 0);
        const int held = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(fs.Fill(room));
        const qint32 first = write();
        // Told as a file deleted or moved away, with where its log was kept.
        EXPECT_TRUE(store->LogFileNotice().text.startsWith(
            QStringLiteral("The data log %1 was deleted or moved to another disk. ").arg(shown())))
            << store->LogFileNotice().text.toStdString();
        if (first == 15000) {
            ++refused;
            ASSERT_EQ(store->LogFileChanges(), ++changes);
            EXPECT_TRUE(store->LogFileNotice().text.contains(
                QStringLiteral("The data log %1 is no longer at its path and none can be opened there: ")
                    .arg(shown())))
                << store->LogFileNotice().text.toStdString();
            EXPECT_EQ(write(), 15000);
            EXPECT_EQ(store->LogFileChanges(), changes);
            EXPECT_EQ(rec.FGetCountByChamberID(), 0);
        } else if (first != 0) {
            // A data log was made, but the full disk takes no row: the write says so itself.
            ++refused;
            EXPECT_EQ(first, 13);
            ASSERT_EQ(store->LogFileChanges(), ++changes);
            EXPECT_EQ(write(), 13);
            EXPECT_EQ(rec.FGetCountByChamberID(), 0);
        }
        ::close(held);
        fs.Unfill();
        EXPECT_EQ(write(), 0);
        if (first != 13)
            ASSERT_EQ(store->LogFileChanges(), ++changes);
        EXPECT_EQ(store->LogFileChanges(), changes);
        EXPECT_EQ(told(changes), store->LogFileNotice().text);
        EXPECT_EQ(rec.FGetCountByChamberID(), first == 0 ? 2 : 1);
        EXPECT_EQ(dlsCheckFile(path, 7).first, QStringLiteral("ok"));
    }
    EXPECT_GT(refused, 0);
}
