// bench-libs: core
// Data-log writes and the export, each measured side by side with its floor in one run:
// - writes: the program's write path (clsDBSupport, rows of one logging tick committed together)
//   against a plain SQLite C loop writing the same rows into the same schema with the same durability
//   (write-ahead log, synchronous=FULL), the two alternated tick by tick on two files of one folder;
// - export: the program's CSV export against the sqlite3 tool running the same query on the same file,
//   alternated;
// - keeping: the whole copy the program makes of a large data log deleted while open, measured as the
//   time until it is named and the longest the event loop waited meanwhile (the windows' answer).
// Counters (read them from --benchmark_format=json): ratio_to_floor is the program's rate divided by
// the floor's (1 = as fast as the floor); rows_per_s and floor_rows_per_s the two rates; cpu_us_per_row
// and floor_cpu_us_per_row the CPU time per row of each (the engine's share and the kernel's work for
// the commit included, the wait for the disk not): their difference is what the program adds.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <ctime>
#include <memory>
#include <vector>

#include "DbSchema.h"
#include "core/AppGlobals.h"
#include "core/DbFileConnection.h"
#include "core/DbFileWatch.h"
#include "core/clsCLogData.h"
#include "core/clsDBSupport.h"

namespace
{

constexpr qint32 kChamber = 7;
constexpr int kExportRows = 100000;

// Every value column a Tavrel 5 chamber with a multi-sensor box logs: 242 values a row.
QStringList valueColumns()
{
    QStringList c = { QStringLiteral("CH1Act"), QStringLiteral("CH1Setp"), QStringLiteral("CH1Heat"),
        QStringLiteral("CH1Cool"), QStringLiteral("CH2Act"), QStringLiteral("CH2Setp"),
        QStringLiteral("CH2Hum"), QStringLiteral("CH2DeHum") };
    for (int m = 1; m <= 8; ++m)
        for (int s = 1; s <= 8; ++s)
            c.append(QStringLiteral("S%1%2").arg(m).arg(s));
    for (int u = 1; u <= 170; ++u)
        c.append(QStringLiteral("UUT%1").arg(u, 3, 10, QChar(u'0')));
    return c;
}

double cpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// n rows with every value column filled, on an open connection: chamber's rows in use, or free rows.
void seed(const QString &conn, int n, bool free, qint32 chamber)
{
    QStringList exprs;
    const QStringList cols = valueColumns();
    for (int c = 0; c < cols.size(); ++c)
        exprs.append(QStringLiteral("((i * 7 + %1) % 2000) / 10.0").arg(c));
    QSqlQuery q(QSqlDatabase::database(conn));
    const bool ok = q.exec(
        QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                       "INSERT INTO tblZChamberLogData (LogID, ChamberID, LogTime, TempMode, Date, Time, "
                       "Deleted, %2) SELECT i, %3, datetime('2026-03-03', '+' || i || ' seconds'), -1, "
                       "'03/03/2026', time('2026-03-03', '+' || i || ' seconds'), %5, %4 FROM k")
            .arg(n)
            .arg(cols.join(u','))
            .arg(free ? -1 : chamber)
            .arg(exprs.join(u','))
            .arg(free ? -1 : 0));
    if (!ok)
        qFatal("seed failed");
}

// The floor: the same rows through the engine's C interface, values already numbers, the same
// statements the job needs (append: insert; reuse: find a free row, fill it), one transaction a tick.
class Floor
{
public:
    explicit Floor(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            qFatal("floor: open failed");
        exec("PRAGMA journal_mode = WAL");
        exec("PRAGMA synchronous = FULL");
        const QStringList cols = valueColumns();
        QStringList marks, sets;
        for (int c = 0; c < cols.size(); ++c) {
            marks.append(QStringLiteral("?%1").arg(c + 7));
            sets.append(QStringLiteral("%1 = ?%2").arg(cols[c]).arg(c + 7));
        }
        prepare(&m_insert,
            QStringLiteral("INSERT INTO tblZChamberLogData (LogID, ChamberID, LogTime, TempMode, Date, Time, "
                           "Deleted, %1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, %2)")
                .arg(cols.join(u','), marks.join(u',')));
        prepare(&m_update,
            QStringLiteral("UPDATE tblZChamberLogData SET LogID = ?1, ChamberID = ?2, LogTime = ?3, "
                           "TempMode = ?4, Date = ?5, Time = ?6, Deleted = 0, %1 WHERE LOGRowID = ?%2")
                .arg(sets.join(u','))
                .arg(cols.size() + 7));
        prepare(&m_free,
            QStringLiteral(
                "SELECT LOGRowID FROM tblZChamberLogData WHERE ChamberID = -1 AND Deleted = -1 LIMIT 1"));
        for (int c = 0; c < cols.size(); ++c)
            m_values.push_back(20.0 + c * 0.1);
    }
    ~Floor()
    {
        sqlite3_finalize(m_insert);
        sqlite3_finalize(m_update);
        sqlite3_finalize(m_free);
        sqlite3_close(m_db);
    }
    void Tick(int rows, qint32 firstId)
    {
        exec("BEGIN IMMEDIATE");
        for (int r = 0; r < rows; ++r) {
            sqlite3_int64 rowId = -1;
            if (sqlite3_step(m_free) == SQLITE_ROW)
                rowId = sqlite3_column_int64(m_free, 0);
            sqlite3_reset(m_free);
            sqlite3_stmt *st = rowId >= 0 ? m_update : m_insert;
            sqlite3_bind_int(st, 1, firstId + r);
            sqlite3_bind_int(st, 2, kChamber + r);
            sqlite3_bind_text(st, 3, "2026-03-03 12:00:00", -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 4, -1);
            sqlite3_bind_text(st, 5, "03/03/2026", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 6, "12:00:00", -1, SQLITE_STATIC);
            for (size_t c = 0; c < m_values.size(); ++c)
                sqlite3_bind_double(st, int(c) + 7, m_values[c]);
            if (rowId >= 0)
                sqlite3_bind_int64(st, int(m_values.size()) + 7, rowId);
            if (sqlite3_step(st) != SQLITE_DONE)
                qFatal("floor: write failed: %s", sqlite3_errmsg(m_db));
            sqlite3_reset(st);
        }
        exec("COMMIT");
    }

private:
    void exec(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("floor: %s: %s", sql, sqlite3_errmsg(m_db));
    }
    void prepare(sqlite3_stmt **st, const QString &sql)
    {
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, st, nullptr) != SQLITE_OK)
            qFatal("floor: prepare failed: %s", sqlite3_errmsg(m_db));
    }
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_insert = nullptr;
    sqlite3_stmt *m_update = nullptr;
    sqlite3_stmt *m_free = nullptr;
    std::vector<double> m_values;
};

// Two copies of a fresh AppSysLOG.mde in one folder: the program's and the floor's.
struct Files {
    QTemporaryDir dir;
    QString program, floor;
    Files()
    {
        QString error;
        if (!DbSchema::CreateMissing(dir.path(), { QStringLiteral("AppSysLOG.mde") }, nullptr, &error))
            qFatal("%s", qPrintable(error));
        program = dir.filePath(QStringLiteral("AppSysLOG.mde"));
        floor = dir.filePath(QStringLiteral("floor.mde"));
        if (!QFile::copy(program, floor))
            qFatal("copy failed");
    }
};

// One logging tick of state.range(1) chambers a iteration, program and floor alternated. Argument 0:
// 0 every row appends (the table holds other rows), 1 every row reuses a free row. Argument 2, when
// given: the delay of the data log's timed sync in ms, its check run after every tick (as its timer
// would every two seconds), so that the run meets many syncs instead of none in half a minute.
void BM_DataLogWrite(benchmark::State &state)
{
    const bool reuse = state.range(0) == 1;
    const int perTick = int(state.range(1));
    const int syncDelayMs = state.range(2) > 0 ? int(state.range(2)) : 30000;
    DbFileWatch::SetFileSyncDelay(syncDelayMs);
    // Enough free rows for every tick of the run (the iteration count is fixed below).
    const int seedRows = reuse ? int(state.max_iterations) * perTick + 1000 : 20000;
    Files files;
    GS_strLOGFile = files.program;
    auto store = std::make_unique<clsDBSupport>();
    seed(store->DBConn(), seedRows, reuse, kChamber + 100);
    {
        const QString conn = QStringLiteral("floor-seed");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
            db.setDatabaseName(files.floor);
            db.open();
            seed(conn, seedRows, reuse, kChamber + 100);
        }
        QSqlDatabase::removeDatabase(conn);
    }
    Floor floor(files.floor);

    const QStringList cols = valueColumns();
    QStringList values;
    for (int i = 0; i < cols.size(); ++i)
        values.append(QString::number(20.0 + i * 0.1, 'g', 7));
    std::vector<std::unique_ptr<clsCLogData>> recs;
    for (int r = 0; r < perTick; ++r) {
        auto rec = std::make_unique<clsCLogData>();
        rec->setActiveChamberID(kChamber + r);
        rec->setLogFieldStr(cols.join(u','));
        rec->setLogDataStr(values.join(u','));
        recs.push_back(std::move(rec));
    }
    const QDateTime t(QDate(2026, 3, 3), QTime(0, 0));
    QElapsedTimer clock;
    double programNs = 0, floorNs = 0, programCpu = 0, floorCpu = 0;
    qint32 id = 0;
    int failures = 0;
    for (auto _ : state) {
        ++id;
        const auto runProgram = [&] {
            const double cpu0 = cpuSeconds();
            clock.start();
            for (auto &rec : recs) {
                rec->setLogID(id);
                rec->setLogTime(t.addSecs(id));
                store->FQueueLog(*rec, nullptr, [&failures](qint32 result) { failures += result != 0; });
            }
            store->FCommitLogTick();
            if (syncDelayMs != 30000)
                DbFileWatch::CheckAll();
            programNs += clock.nsecsElapsed();
            programCpu += cpuSeconds() - cpu0;
        };
        const auto runFloor = [&] {
            const double cpu0 = cpuSeconds();
            clock.start();
            floor.Tick(perTick, id * perTick);
            floorNs += clock.nsecsElapsed();
            floorCpu += cpuSeconds() - cpu0;
        };
        // Alternated, and in turn first, so both meet the disk in the same state.
        if (id % 2) {
            runProgram();
            runFloor();
        } else {
            runFloor();
            runProgram();
        }
    }
    if (failures)
        state.SkipWithError("program writes failed");
    const double rows = double(state.iterations()) * perTick;
    const double programRate = rows / (programNs / 1e9);
    const double floorRate = rows / (floorNs / 1e9);
    state.counters["rows_per_s"] = programRate;
    state.counters["floor_rows_per_s"] = floorRate;
    state.counters["ratio_to_floor"] = programRate / floorRate;
    state.counters["cpu_us_per_row"] = programCpu / rows * 1e6;
    state.counters["floor_cpu_us_per_row"] = floorCpu / rows * 1e6;
    store.reset();
    GS_strLOGFile.clear();
    DbFileWatch::SetFileSyncDelay(30000);
}

// The export of kExportRows rows of one chamber, the program and the sqlite3 tool alternated on the
// same file. ratio_to_floor: the program's rows per second divided by the tool's.
void BM_DataLogExport(benchmark::State &state)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty()) {
        state.SkipWithError("sqlite3 tool not found");
        for (auto _ : state) { }
        return;
    }
    Files files;
    GS_strLOGFile = files.program;
    clsDBSupport store;
    seed(store.DBConn(), kExportRows, false, kChamber);
    const QString list
        = QStringLiteral("LogID,ChamberID,TempMode,LogTime,Date,Time,") + valueColumns().join(u',');
    clsCLogData rec;
    rec.setActiveChamberID(kChamber);
    rec.setLogTitleStr(list);
    const QString out = files.dir.filePath(QStringLiteral("export.csv"));
    const QString sql = QStringLiteral("SELECT %1 FROM qryPtbZChamberLogDataOutput WHERE ChamberID = %2 "
                                       "ORDER BY LogTime;")
                            .arg(list)
                            .arg(kChamber);
    QElapsedTimer clock;
    double programNs = 0, toolNs = 0;
    int round = 0;
    for (auto _ : state) {
        const auto runProgram = [&] {
            rec.setExportEnable(true);
            clock.start();
            if (!store.FGetExportData(rec, list, out))
                state.SkipWithError("export failed");
            programNs += clock.nsecsElapsed();
        };
        const auto runTool = [&] {
            QProcess p;
            p.setStandardOutputFile(files.dir.filePath(QStringLiteral("tool.csv")));
            clock.start();
            p.start(tool,
                { QStringLiteral("-batch"), QStringLiteral("-csv"), QStringLiteral("-header"), files.program,
                    sql });
            if (!p.waitForFinished(600000) || p.exitCode() != 0)
                state.SkipWithError("sqlite3 tool failed");
            toolNs += clock.nsecsElapsed();
        };
        // In turn first, so neither always meets the file cold.
        if (round++ % 2) {
            runTool();
            runProgram();
        } else {
            runProgram();
            runTool();
        }
    }
    const double n = double(state.iterations());
    state.counters["program_s"] = programNs / 1e9 / n;
    state.counters["tool_s"] = toolNs / 1e9 / n;
    state.counters["rows_per_s"] = kExportRows * n / (programNs / 1e9);
    state.counters["floor_rows_per_s"] = kExportRows * n / (toolNs / 1e9);
    state.counters["ratio_to_floor"] = toolNs / programNs;
    state.SetItemsProcessed(state.iterations() * kExportRows);
    GS_strLOGFile.clear();
}

// The whole copy of a data log of about state.range(0) MB deleted while open, with rows of its last
// minute still in its log: from the deletion found by the watch's check to the copy named in the
// program folder. Counters: keep_s the time it took, mb_per_s the rate, longest_wait_ms the longest
// the event loop was held meanwhile (a window's timer or a poll waits at most that long).
void BM_DataLogKeep(benchmark::State &state)
{
    const qint64 wantBytes = state.range(0) * 1024 * 1024;
    QTemporaryDir dir;
    const QString seedFolder = dir.filePath(QStringLiteral("seed"));
    QDir().mkpath(seedFolder);
    QString error;
    if (!DbSchema::CreateMissing(seedFolder, { QStringLiteral("AppSysLOG.mde") }, nullptr, &error))
        qFatal("%s", qPrintable(error));
    const QString seeded = seedFolder + QStringLiteral("/AppSysLOG.mde");
    {
        const QString conn = QStringLiteral("keep-seed");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
            db.setDatabaseName(seeded);
            db.open();
            // A row of every value column is about 2 KB.
            seed(conn, int(wantBytes / 2048), false, kChamber);
            QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        QSqlDatabase::removeDatabase(conn);
    }
    const QString path = dir.filePath(QStringLiteral("AppSysLOG.mde"));
    double keepNs = 0, longestNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString &f : QDir(dir.path()).entryList({ QStringLiteral("AppSysLOG.mde*") }, QDir::Files))
            QFile::remove(dir.filePath(f));
        if (!QFile::copy(seeded, path))
            qFatal("copy failed");
        const QString conn = NewConnectionName(QStringLiteral("keep"));
        QSqlError openError;
        if (!OpenDatabaseFile(conn, path, &openError, false))
            qFatal("%s", qPrintable(openError.text()));
        {
            QSqlQuery q(QSqlDatabase::database(conn, false));
            q.exec(QStringLiteral("UPDATE tblZChamberLogData SET CH1Act = CH1Act + 1 WHERE LOGRowID % 50 = 0"));
        }
        QFile::remove(path);
        bool ended = false;
        const auto endedConnection
            = QObject::connect(&DbFileWatch::Instance(), &DbFileWatch::KeepingEnded, [&ended] { ended = true; });
        // A window's timer, as often as the event loop can run it: the longest gap between two of its
        // turns is the longest any window waited for the copy.
        QElapsedTimer turn;
        QTimer window;
        window.setInterval(1);
        QObject::connect(&window, &QTimer::timeout, [&] {
            longestNs = std::max<double>(longestNs, double(turn.nsecsElapsed()));
            turn.restart();
        });
        state.ResumeTiming();
        QElapsedTimer total;
        total.start();
        turn.start();
        window.start();
        DbFileWatch::CheckAll();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        window.stop();
        keepNs += double(total.nsecsElapsed());
        state.PauseTiming();
        QObject::disconnect(endedConnection);
        CloseDatabaseFile(conn);
        if (QDir(dir.path()).entryList({ QStringLiteral("AppSysLOG.mde.kept-*") }, QDir::Files).size() != 1)
            state.SkipWithError("no copy was kept");
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["keep_s"] = keepNs / 1e9 / n;
    state.counters["mb_per_s"] = double(QFileInfo(seeded).size()) / (1024.0 * 1024.0) / (keepNs / 1e9 / n);
    state.counters["longest_wait_ms"] = longestNs / 1e6;
}

} // namespace

// Ticks of 1 (a single chamber, one commit a row) and of 32 chambers, appending and reusing rows; and
// 32 chambers appending while the timed sync runs every second.
BENCHMARK(BM_DataLogWrite)
    ->Args({ 0, 1, 0 })
    ->Args({ 1, 1, 0 })
    ->Args({ 0, 32, 0 })
    ->Args({ 1, 32, 0 })
    ->Args({ 0, 32, 1000 })
    ->Iterations(400)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataLogExport)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);
// A data log of 100 MB and one of 400 MB.
BENCHMARK(BM_DataLogKeep)->Arg(100)->Arg(400)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
