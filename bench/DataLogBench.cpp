// bench-libs: core
// Writing log rows and exporting a chamber's log to CSV, on a real AppSysLOG.mde made from db/.
// The export is measured against the sqlite3 command-line tool running the same query on the same
// file into a CSV file; the ratio of the two times is printed at the end.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

#include "core/AppGlobals.h"
#include "DbSchema.h"
#include "core/clsCLogData.h"
#include "core/clsDBSupport.h"

namespace
{

constexpr int kRows = 100000;
constexpr qint32 kChamber = 7;

// Every value column a Tavrel 5 chamber with a multi-sensor box logs.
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

QString exportList()
{
    return QStringLiteral("LogID,ChamberID,TempMode,LogTime,Date,Time,") + valueColumns().join(u',');
}

struct Folder {
    QTemporaryDir dir;
    Folder()
    {
        QString error;
        if (!DbSchema::CreateMissing(dir.path(), nullptr, &error))
            qFatal("%s", qPrintable(error));
        GS_strLOGFile = dir.filePath(QStringLiteral("AppSysLOG.mde"));
    }
};

double g_exportSeconds = 0;
double g_toolSeconds = 0;

// kRows rows with every value column filled: chamber kChamber's in use, or free rows.
void seed(const QString &conn, bool free = false, qint32 chamber = kChamber);

// Writes into a table that already holds kRows rows. Each write is its own committed transaction,
// synced to disk, so the time is mostly the disk's. Argument 0: the rows belong to another chamber and
// every write appends; 1: the rows are free and every write reuses one (claim, then fill: two commits).
void BM_FUpdateLog(benchmark::State &state)
{
    Folder folder;
    clsDBSupport store;
    seed(store.DBConn(), state.range(0) == 1, kChamber + 1);
    GO_objDBSupport = &store;
    clsCLogData rec;
    rec.setActiveChamberID(kChamber);
    const QStringList cols = valueColumns();
    QStringList values;
    for (int i = 0; i < cols.size(); ++i)
        values.append(QString::number(20.0 + i * 0.1, 'g', 7));
    rec.setLogFieldStr(cols.join(u','));
    rec.setLogDataStr(values.join(u','));
    QDateTime t(QDate(2026, 3, 3), QTime(0, 0));
    qint32 id = 0;
    for (auto _ : state) {
        rec.setLogID(++id);
        rec.setLogTime(t.addSecs(id));
        if (rec.FUpdateLog() != 0)
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations());
    GO_objDBSupport = nullptr;
}

// kRows rows of one chamber with every value column filled.
void seed(const QString &conn, bool free, qint32 chamber)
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
            .arg(kRows)
            .arg(cols.join(u','))
            .arg(free ? -1 : chamber)
            .arg(exprs.join(u','))
            .arg(free ? -1 : 0));
    if (!ok)
        qFatal("seed failed");
}

void BM_ExportCsv(benchmark::State &state)
{
    Folder folder;
    clsDBSupport store;
    seed(store.DBConn());
    clsCLogData rec;
    rec.setActiveChamberID(kChamber);
    rec.setLogTitleStr(exportList());
    const QString list = exportList();
    const QString out = folder.dir.filePath(QStringLiteral("export.csv"));
    QElapsedTimer clock;
    qint64 ns = 0;
    for (auto _ : state) {
        rec.setExportEnable(true);
        clock.start();
        if (!store.FGetExportData(rec, list, out))
            state.SkipWithError("export failed");
        ns += clock.nsecsElapsed();
    }
    g_exportSeconds = ns / 1e9 / state.iterations();
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Sqlite3ToolCsv(benchmark::State &state)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty()) {
        state.SkipWithError("sqlite3 tool not found");
        for (auto _ : state) { }
        return;
    }
    Folder folder;
    {
        clsDBSupport store;
        seed(store.DBConn());
    }
    const QString sql = QStringLiteral("SELECT %1 FROM qryPtbZChamberLogDataOutput WHERE ChamberID = %2 "
                                       "ORDER BY LogTime;")
                            .arg(exportList())
                            .arg(kChamber);
    QElapsedTimer clock;
    qint64 ns = 0;
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(folder.dir.filePath(QStringLiteral("tool.csv")));
        clock.start();
        p.start(tool,
            { QStringLiteral("-batch"), QStringLiteral("-csv"), QStringLiteral("-header"), GS_strLOGFile,
                sql });
        if (!p.waitForFinished(600000) || p.exitCode() != 0)
            state.SkipWithError("sqlite3 tool failed");
        ns += clock.nsecsElapsed();
    }
    g_toolSeconds = ns / 1e9 / state.iterations();
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_FUpdateLog)->Arg(0)->Arg(1)->Iterations(5000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportCsv)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3ToolCsv)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_exportSeconds > 0 && g_toolSeconds > 0)
        std::printf("export %d rows: %.3f s, sqlite3 tool: %.3f s, ratio %.2f (target <= 1.50)\n", kRows,
            g_exportSeconds, g_toolSeconds, g_exportSeconds / g_toolSeconds);
    return 0;
}
