// The rows of one logging tick: written into one transaction, committed together, and each reported
// only once it is on the disk; and a program killed while logging keeps every row it reported.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QUuid>

#include <cstdio>

#include "DataStoreFixture.h"

namespace
{

struct DataLogTickTest : DataLogFixture {
    // The row count another connection sees: only committed rows.
    qint64 committedRows()
    {
        const QString name = QUuid::createUuid().toString();
        qint64 n = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(GS_strLOGFile);
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE Deleted = 0"))
                    && q.next())
                    n = q.value(0).toLongLong();
            }
        }
        QSqlDatabase::removeDatabase(name);
        return n;
    }
};

const QDateTime kNoon { QDate(2026, 3, 3), QTime(12, 0) };

} // namespace

TEST_F(DataLogTickTest, rowsOfOneTickCommitTogetherAndAreReportedOnlyAfterTheCommit)
{
    seed(99, 1);
    exec(
        conn(), QStringLiteral("UPDATE tblZChamberLogData SET ChamberID = -1, Deleted = -1")); // one free row
    struct Report {
        qint32 chamber;
        qint32 result;
        qint64 visible; // committed rows another connection saw when the report came
    };
    QList<Report> reports;
    clsCLogData rec;
    const struct {
        qint32 chamber;
        const char *values;
        const char *names;
    } rows[] = {
        { 1, "20.5,21", "CH1Act,CH1Setp" },
        { 2, "1,2", "CH1Act,NoSuchColumn" }, // fails on its own; the others are stored
        { 3, "-4", "CH2Act" },
    };
    for (const auto &r : rows) {
        prepare(rec, r.chamber, kNoon, QLatin1String(r.values), QLatin1String(r.names));
        store->FQueueLog(rec, nullptr, [&, chamber = r.chamber](qint32 result) {
            reports.append({ chamber, result, committedRows() });
        });
    }
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(store->PendingLogRows(), 3);
    EXPECT_EQ(committedRows(), 0); // written, not yet committed

    store->FCommitLogTick();
    ASSERT_EQ(reports.size(), 3);
    EXPECT_EQ(reports[0].chamber, 1);
    EXPECT_EQ(reports[0].result, 0);
    EXPECT_EQ(reports[0].visible, 2);
    EXPECT_EQ(reports[1].result, 3265);
    EXPECT_EQ(reports[2].result, 0);
    EXPECT_EQ(store->PendingLogRows(), 0);
    // The free row was reused by the first row; the third appended.
    EXPECT_EQ(count(QStringLiteral("1")), 2);
    EXPECT_EQ(
        scalar(conn(), QStringLiteral("SELECT ChamberID FROM tblZChamberLogData ORDER BY LOGRowID LIMIT 1")),
        1);
}

TEST_F(DataLogTickTest, tickCommitsByItselfInTheEventLoopAndSkipsReportsToGoneWindows)
{
    auto window = std::make_unique<QObject>();
    clsCLogData rec;
    int reportedToWindow = 0, reported = 0;
    prepare(rec, 1, kNoon, QStringLiteral("1"), QStringLiteral("CH1Act"));
    store->FQueueLog(rec, window.get(), [&](qint32) { ++reportedToWindow; });
    prepare(rec, 2, kNoon, QStringLiteral("2"), QStringLiteral("CH1Act"));
    rec.FQueueLog([&](qint32 result) { reported += result == 0; });
    window.reset(); // the chamber window closed before the commit
    EXPECT_TRUE(QTest::qWaitFor([&] { return reported == 1; }, 5000));
    EXPECT_EQ(reportedToWindow, 0);
    EXPECT_EQ(committedRows(), 2); // the row of the closed window is stored all the same
}

TEST_F(DataLogTickTest, otherOperationsCommitAnOpenTickFirst)
{
    clsCLogData rec;
    QList<qint32> results;
    prepare(rec, 7, kNoon, QStringLiteral("1"), QStringLiteral("CH1Act"));
    store->FQueueLog(rec, nullptr, [&](qint32 r) { results << r; });
    EXPECT_EQ(rec.FGetCountByChamberID(), 1);
    EXPECT_EQ(results, QList<qint32> { 0 });
    // A single write after queued rows keeps their order.
    store->FQueueLog(rec, nullptr, [&](qint32 r) { results << r; });
    rec.setLogTime(kNoon.addSecs(1));
    EXPECT_EQ(rec.FUpdateLog(), 0);
    EXPECT_EQ(results.size(), 2);
    rec.setExpCLrBusy(true);
    store->FQueueLog(rec, nullptr, [&](qint32 r) { results << r; });
    EXPECT_TRUE(rec.FClrLogEntry());
    EXPECT_EQ(results, (QList<qint32> { 0, 0, 0 }));
    EXPECT_EQ(rec.FGetCountByChamberID(), 0);
}

// The child of the kill test: logs ticks of eight chambers as fast as it can into the program folder
// it is given, and prints "W <chamber> <LogID>" for each row once it is reported written. Run only by
// killedWhileLoggingKeepsEveryReportedRow.
TEST(DataLogDurability, DISABLED_childLogsUntilKilled)
{
    const QByteArray folder = qgetenv("MERVANE32_DURABILITY_FOLDER");
    ASSERT_FALSE(folder.isEmpty());
    GS_strLOGFile = QString::fromLocal8Bit(folder) + QStringLiteral("/AppSysLOG.mde");
    clsDBSupport store;
    ASSERT_EQ(store.FGetDBLogErrorInfo(), QStringLiteral(",,,CLSDBSUPPORT"));
    clsCLogData rec;
    rec.setLogFieldStr(QStringLiteral("CH1Act,CH1Setp,CH1Heat,CH1Cool,S11,S12,S13,S14"));
    // Never outlives a parent that died without killing it.
    QElapsedTimer alive;
    alive.start();
    for (qint32 id = 1; alive.elapsed() < 120000; ++id) {
        for (qint32 chamber = 1; chamber <= 8; ++chamber) {
            rec.setActiveChamberID(chamber);
            rec.setLogID(id);
            rec.setLogTime(kNoon.addSecs(id));
            rec.setLogDataStr(QStringLiteral("%1,2,3,4,5,6,7,%2").arg(id).arg(chamber));
            store.FQueueLog(rec, nullptr, [chamber, id](qint32 result) {
                if (result == 0)
                    std::printf("W %d %d\n", chamber, id);
            });
        }
        store.FCommitLogTick();
        std::fflush(stdout);
        // Rows of two chambers are cleared now and then, so later ticks reuse rows as well.
        if (id % 50 == 0)
            for (qint32 chamber : { 3, 6 })
                store.FDelChamberData(chamber);
    }
}

TEST_F(DataLogTickTest, killedWhileLoggingKeepsEveryReportedRow)
{
    store.reset(); // the child is the only writer
    GO_objDBSupport = nullptr;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MERVANE32_DURABILITY_FOLDER"), home.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_also_run_disabled_tests"),
            QStringLiteral("--gtest_filter=DataLogDurability.DISABLED_childLogsUntilKilled") });
    ASSERT_TRUE(child.waitForStarted(30000));
    QByteArray out;
    // Killed in the middle of heavy logging: after some hundreds of reported rows.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            out += child.readAllStandardOutput();
            return out.count('\n') >= 800 || child.state() == QProcess::NotRunning;
        },
        60000));
    child.kill();
    child.waitForFinished(30000);
    out += child.readAllStandardOutput();
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();

    QList<QPair<int, int>> reported;
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 3 && f[0] == "W")
            reported.append({ f[1].toInt(), f[2].toInt() });
    }
    ASSERT_GE(reported.size(), 800);
    // Reports of cleared chambers' rows are gone on purpose; every other reported row is there.
    store = std::make_unique<clsDBSupport>();
    ASSERT_EQ(store->FGetDBLogErrorInfo(), QStringLiteral(",,,CLSDBSUPPORT"));
    EXPECT_EQ(scalar(conn(), QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QSet<QPair<int, int>> stored;
    QSqlQuery q(QSqlDatabase::database(conn()));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ChamberID, LogID, CH1Act, S14 FROM tblZChamberLogData "
                                      "WHERE Deleted = 0")));
    while (q.next()) {
        stored.insert({ q.value(0).toInt(), q.value(1).toInt() });
        EXPECT_EQ(q.value(2).toInt(), q.value(1).toInt());
        EXPECT_EQ(q.value(3).toInt(), q.value(0).toInt());
    }
    int missing = 0;
    for (const auto &r : reported)
        if (r.first != 3 && r.first != 6 && !stored.contains(r))
            ++missing;
    EXPECT_EQ(missing, 0);
}
