// The data-log store and the chamber log record on a real AppSysLOG.mde: row states through write,
// reuse, clear and chamber delete, the export file byte for byte, and a data log taken from under the
// store.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <QUuid>

#include "DataStoreFixture.h"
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
    const struct {
        const char *name;
        std::function<void()> take;
        QString told;
        qint64 rowsAfter; // chamber 7's rows at the path after the next write
    } cases[] = {
        { "deleted", [&] { ASSERT_TRUE(QFile::remove(path)); }, madeAnew, 1 },
        { "renamed away", [&] { ASSERT_TRUE(QFile::rename(path, renamed)); }, madeAnew, 1 },
        // The operator puts the file renamed before back in its place.
        { "replaced by another data log",
            [&] {
                ASSERT_TRUE(QFile::remove(path));
                ASSERT_TRUE(QFile::copy(renamed, path));
            },
            QStringLiteral("The data log %1 was replaced by another file; logging goes on into that file.")
                .arg(shown),
            4 },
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
        EXPECT_EQ(store->LogFileNotice().text, k.told);
        EXPECT_EQ(told(), k.told);
        // The row said to be stored is in the file at the path, which is open as at start.
        EXPECT_EQ(dlsRowsIn(path), k.rowsAfter);
        EXPECT_EQ(count(QStringLiteral("ChamberID = 7")), k.rowsAfter);
        EXPECT_EQ(scalar(conn(), QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        EXPECT_EQ(scalar(conn(), QStringLiteral("PRAGMA synchronous")).toInt(), 2);
        EXPECT_EQ(write(), 0);
        EXPECT_EQ(dlsRowsIn(path), k.rowsAfter + 1);
        EXPECT_EQ(store->LogFileChanges(), changes);
    }
    // The renamed file holds its three rows by itself, without a write-ahead log beside it.
    EXPECT_FALSE(QFile::exists(renamed + QStringLiteral("-wal")));
    EXPECT_EQ(dlsRowsIn(renamed), 3);

    // A folder where the data log was: nothing is said stored, and it is told once.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("AppSysLOG.mde")));
    EXPECT_EQ(write(), 15000);
    EXPECT_EQ(store->LogFileChanges(), ++changes);
    const QString none = QStringLiteral("The data log %1 is no longer at its path and none can be opened "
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
