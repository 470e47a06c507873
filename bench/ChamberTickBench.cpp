// bench-libs: logging
// What one chamber window's one-second tick costs with 32 windows open: the chart point (both point
// buffers and the strip chart), and the logging timer's check (one row a minute per chamber, written to
// a real AppSysLOG.mde). Charts hold a full hour, as after an hour connected. Measured as CPU time per
// tick and window; the target is under 1 ms. Two cases: the 32 windows tiled side by side in a main
// window's 1920 x 1080 work area, each showing its chart page (drawn by the offscreen platform), and
// the charts out of sight (another page of each window showing).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <ctime>
#include <memory>
#include <vector>

#include "DbSchema.h"
#include "core/AppGlobals.h"
#include "core/ControllerModels.h"
#include "core/clsDBSupport.h"
#include "logging/ChamberLinkView.h"
#include "logging/ChamberPageHost.h"
#include "logging/LoggingPage.h"
#include "logging/TrendChartPage.h"

namespace
{

constexpr int kWindows = 32;

struct BenchLink : ChamberLinkView {
    qint32 id = 0;
    QDateTime now;
    bool logEnable = false, stopped = true, setupFlag = false, folderSetup = false;
    QString setup = QStringLiteral("10,1,1,0,0,1,1,0,0;0");
    qint32 ChamberID() const override { return id; }
    qint32 InterfaceID() const override { return ToId(InterfaceId::QY3); }
    QString ChamberName() const override { return QStringLiteral(" Bench"); }
    QString ChamberDesc() const override { return {}; }
    QString ControllerName() const override { return {}; }
    QDateTime CurrentTime() const override { return now; }
    bool PortOpen() const override { return true; }
    bool ConStatus() const override { return true; }
    bool ScaleSet() const override { return true; }
    bool TempModeCelsius() const override { return true; }
    bool LogEnable() const override { return logEnable; }
    void setLogEnable(bool v) override { logEnable = v; }
    bool LogTimerStopped() const override { return stopped; }
    void setLogTimerStopped(bool v) override { stopped = v; }
    bool LogSetupFlag() const override { return setupFlag; }
    void setLogSetupFlag(bool v) override { setupFlag = v; }
    bool ExportFolderSetup() const override { return folderSetup; }
    void setExportFolderSetup(bool v) override { folderSetup = v; }
    QString LogSetup() const override { return setup; }
    DbFailure SaveLogSetup(const QString &text) override
    {
        setup = text;
        return {};
    }
};

struct BenchHost : ChamberPageHost {
    QString values[4]
        = { QStringLiteral("21.5"), QStringLiteral("25"), QStringLiteral("45.2"), QStringLiteral("50") };
    int messages = 0;
    QString DataText(qint32 code) const override
    {
        switch (code) {
        case 108:
            return values[0];
        case 106:
            return values[1];
        case 109:
            return values[2];
        case 107:
            return values[3];
        default:
            return QStringLiteral("1");
        }
    }
    void LogChamberMsg(qint32, const QString &, const QString &, qint32) override { ++messages; }
    void ShowStatusMsg(const QString &, bool) override { }
};

struct Window {
    BenchHost host;
    BenchLink link;
    QWidget *frame = nullptr; // owned by the work area
    std::unique_ptr<TrendChartPage> chart;
    std::unique_ptr<LoggingPage> logging;
};

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<clsDBSupport> store;
    std::vector<std::unique_ptr<Window>> windows;
    QMdiArea area;
    QDateTime now { QDate(2026, 3, 3), QTime(8, 0, 0) };

    explicit Fixture(bool shown)
    {
        QString error;
        if (!DbSchema::CreateMissing(dir.path(), nullptr, &error))
            qFatal("%s", qPrintable(error));
        GS_strLOGFile = dir.filePath(QStringLiteral("AppSysLOG.mde"));
        store = std::make_unique<clsDBSupport>();
        GO_objDBSupport = store.get();
        area.resize(1920, 1080);
        for (int i = 0; i < kWindows; ++i) {
            auto w = std::make_unique<Window>();
            w->link.id = i + 1;
            w->link.now = now;
            w->frame = new QWidget;
            w->chart = std::make_unique<TrendChartPage>(w->host, w->link, w->frame);
            w->logging = std::make_unique<LoggingPage>(w->host, w->link);
            w->frame->resize(700, 420);
            w->chart->resize(700, 420);
            w->chart->PGraphInit();
            w->logging->PLoadLogSetup();
            w->logging->OnLogButtonClick(0);
            QMdiSubWindow *sub = area.addSubWindow(w->frame);
            if (shown)
                sub->show();
            windows.push_back(std::move(w));
        }
        if (shown) {
            area.show();
            area.tileSubWindows();
            for (auto &w : windows)
                w->chart->resize(w->frame->size());
        }
        // An hour connected: every chart and one-second buffer full.
        for (int s = 0; s < 3600; ++s)
            tick(false);
        QApplication::processEvents();
    }
    ~Fixture()
    {
        for (auto &w : windows)
            w->chart.reset();
        windows.clear();
        GO_objDBSupport = nullptr;
    }
    void tick(bool withEvents = true)
    {
        now = now.addSecs(1);
        for (auto &w : windows) {
            w->link.now = now;
            // A value that moves, as a chamber's does.
            w->host.values[0] = QString::number(20 + (now.time().second() % 10) * 0.5);
            w->chart->PGraphUpdate(now);
            w->logging->OnLogDataTimer();
        }
        if (withEvents)
            QApplication::processEvents();
    }
};

double threadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BM_ChamberTick(benchmark::State &state)
{
    Fixture f(state.range(0) == 1);
    const double start = threadCpuSeconds();
    for (auto _ : state)
        f.tick();
    const double cpu = threadCpuSeconds() - start;
    state.SetItemsProcessed(state.iterations() * kWindows);
    state.counters["cpu_us_per_window_tick"] = cpu * 1e6 / static_cast<double>(state.iterations() * kWindows);
    if (f.windows.front()->host.messages != 0)
        state.SkipWithError("a tick reported a failure");
}

} // namespace

// Argument 1: the charts on screen, tiled; 0: out of sight.
BENCHMARK(BM_ChamberTick)->Arg(1)->Arg(0)->Iterations(300)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
