// The program as the operator runs it: a chamber window opened by the main window, connected to a
// simulated controller over TCP/IP, logging its readings at the set interval and exporting them; and
// pictures of its chart and logging pages.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <utility>

#include "MainWindowFixture.h"
#include "TestSupport.h"
#include "core/clsDBMain.h"
#include "link/LinkParts.h"
#include "link/clsChamberCntrl.h"
#include "logging/ChamberPages.h"
#include "logging/LoggingPage.h"
#include "logging/LoggingParts.h"
#include "logging/StripChart.h"
#include "logging/TrendChartPage.h"
#include "platform/TerminationSignal.h"
#include "shell/modWMervane32.h"

namespace
{

// What a test hands to the program it starts from this test program (see
// theSystemsRequestWhileAnExportRunsLeavesOnlyTheEarlierFile).
const char *const kSimPortVariable = "MERVANE32_TEST_SIM_PORT";
const char *const kExportFolderVariable = "MERVANE32_TEST_EXPORT_FOLDER";
const char *const kOverVariable = "MERVANE32_TEST_OVER_PRINT_DIALOG";

struct ChamberLogging : MainWindowFixture {
    ChildProcess sim;
    frmChamber *window = nullptr;
    std::unique_ptr<TerminationSignal> termination; // the program's own, in a program of its own

    void TearDown() override
    {
        if (window && window->Model().Cntrlr().ComPortLoaded())
            window->Model().PDisconnectChamber(false);
        MainWindowFixture::TearDown();
        ChamberServiceMakers &m = ChamberServiceRegistry();
        m.trendChart = {};
        m.logging = {};
        m.uut = {};
        sim.stop();
    }

    // The simulator's port: the one the test that started this program handed over, else the one of
    // this test's own simulator, started at the first call.
    QString SimPort()
    {
        const QString given = qEnvironmentVariable(kSimPortVariable);
        if (!given.isEmpty())
            return given;
        const bool running = sim.process().state() != QProcess::NotRunning
            || sim.start(BuiltProgram(QStringLiteral("mervane32-sim")),
                { QStringLiteral("--mode"), QStringLiteral("ascii-tcp"), QStringLiteral("--listen"),
                    QStringLiteral("0"), QStringLiteral("--db"), dba(), QStringLiteral("--model"),
                    QStringLiteral("1") });
        if (!running || !sim.waitForOutput("LISTENING ")) {
            ADD_FAILURE() << "the simulator did not start";
            return {};
        }
        const QByteArray out = sim.output();
        const qsizetype at = out.indexOf("LISTENING ") + 10;
        return QString::fromLatin1(out.mid(at, out.indexOf('\n', at) - at));
    }
    // A Tavrel 3 temperature and humidity chamber on a simulated controller, to be opened at start;
    // its log set-up as given. Answers its ChamberID.
    qint32 Define(const QString &logSetup)
    {
        const QString port = SimPort();
        if (port.isEmpty())
            return 0;
        const qint32 portId = AddPort(1, port + QStringLiteral(";127.0.0.1"), QStringLiteral("Sim"));
        Sql({ QStringLiteral(
            "INSERT INTO tblAChamberlist (ChamberName, ChamberDesc, ControllerID, CommMethodID, ComPortID, "
            "StationID, CModeID, LogSetup, AlarmSetup, Notes, AutoLoad) VALUES ('HUMIDITY 1', 'Simulated', "
            "1, 1, "
            "%1, 1, (SELECT CModeID FROM tblSControllerModes WHERE ControllerID = 1 AND ProgramID = 5), "
            "'%2', '', "
            "'', -1)")
                  .arg(portId)
                  .arg(logSetup) });
        SetOption(QStringLiteral("AutoLoad"), QStringLiteral("-1"));
        RegisterLinkParts();
        RegisterLoggingParts();
        return QueryValue(dba(), QStringLiteral("SELECT max(ChamberID) FROM tblAChamberlist")).toInt();
    }
    // The chamber defined, opened at start and connected.
    void Open(const QString &logSetup)
    {
        ASSERT_NE(Define(logSetup), 0);
        Start();
        const QList<QWidget *> windows = ChamberWindows();
        ASSERT_EQ(windows.size(), 1);
        window = qobject_cast<frmChamber *>(windows.first());
        ASSERT_TRUE(window);
        Connect();
    }
    void Connect()
    {
        window->Model().tbrChamber_ButtonClick(QStringLiteral("Connect"));
        clsChamberCntrl &link = window->Model().Cntrlr();
        ASSERT_TRUE(QTest::qWaitFor([&] { return link.ConStatus() && link.ScaleSet(); }, 20000))
            << window->Model().Controls().Caption(QStringLiteral("txtMessage")).toStdString();
    }
    ChamberPages &Pages() { return *ChamberPages::Find(window->Model()); }
    // The program's own start (Main, no splash window) and its wiring of the system's request
    // (main.cpp), so that its end is the real one; the chamber window it opens at start, connected.
    void StartTheProgram()
    {
        SetOption(QStringLiteral("ShowSplashScreen"), QStringLiteral("0"));
        RegisterChamberParts();
        termination = std::make_unique<TerminationSignal>();
        QObject::connect(
            termination.get(), &TerminationSignal::terminationRequested, [] { POsEndRequest(); });
        PSetProgramEndHook({});
        Main();
        auto *program = qobject_cast<frmMain *>(FMainWindow());
        ASSERT_TRUE(program);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !program->mdiArea()->subWindowList().isEmpty(); }, 20000));
        window = qobject_cast<frmChamber *>(program->mdiArea()->subWindowList().first()->widget());
        ASSERT_TRUE(window);
        Connect();
    }
    // Runs the disabled test `name` of this program in a program of its own, so that its end is the
    // program's real one: on this test's simulator, with the variables of env, its temporary folders
    // under tmp. Succeeds when the program ended within the bound.
    ::testing::AssertionResult RunInAProgramOfItsOwn(ChildProcess &program, const QString &name,
        const QString &tmp, QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
    {
        const QString port = SimPort();
        if (port.isEmpty())
            return ::testing::AssertionFailure() << "no simulator";
        program.process().setProcessChannelMode(QProcess::MergedChannels);
        env.insert(QString::fromLatin1(kSimPortVariable), port);
        env.insert(QStringLiteral("TMPDIR"), tmp);
        if (!program.start(QCoreApplication::applicationFilePath(),
                { QStringLiteral("--gtest_filter=ChamberLogging.") + name,
                    QStringLiteral("--gtest_also_run_disabled_tests") },
                env))
            return ::testing::AssertionFailure() << "the program did not start";
        if (!program.waitForExit(180000))
            return ::testing::AssertionFailure() << "the program did not end\n"
                                                 << program.output().constData();
        return ::testing::AssertionSuccess();
    }
    QVariant LogDb(const QString &sql) { return QueryValue(home.file(QStringLiteral("AppSysLOG.mde")), sql); }
};

} // namespace

TEST_F(ChamberLogging, aConnectedChamberLogsAtItsIntervalAndExportsTheRows)
{
    // Every 0.1 minute: the first channel's actual value and set point.
    Open(QStringLiteral("1,1,1,0,0,0,0,0,0;0"));
    LoggingPage &log = Pages().Logging();
    // The pages sit on the window's tabs.
    EXPECT_TRUE(window->isAncestorOf(&log));
    EXPECT_TRUE(window->isAncestorOf(&Pages().Chart()));
    window->Model().sstChamberInfo_Click(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.fraDataLog()->isEnabled(); }, 5000));
    log.cmdlog(0)->click();
    ASSERT_EQ(log.cmdlog(0)->text(), QStringLiteral("Disable Logging"))
        << window->Model().Controls().Caption(QStringLiteral("txtMessage")).toStdString();
    const QString rows = QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE Deleted = 0");
    ASSERT_TRUE(QTest::qWaitFor([&] { return LogDb(rows).toInt() >= 1; }, 20000));
    log.cmdlog(0)->click();
    EXPECT_EQ(log.cmdlog(0)->text(), QStringLiteral("Enable Logging"));
    const int logged = LogDb(rows).toInt();
    // The row holds the chosen values of the window's readings.
    EXPECT_FALSE(LogDb(QStringLiteral("SELECT CH1Act FROM tblZChamberLogData WHERE LogID = 1")).isNull());
    EXPECT_FALSE(LogDb(QStringLiteral("SELECT CH1Setp FROM tblZChamberLogData WHERE LogID = 1")).isNull());
    // The chart drew the readings of the same ticks.
    StripChart &chart = *Pages().Chart().iscGraphTCP();
    EXPECT_GT(chart.DataPointCount(), 5);

    QDir(home.path()).mkdir(QStringLiteral("export"));
    const QString folder = home.file(QStringLiteral("export")) + u'/';
    GO_objDBMain->setGS_strExportFolderName(folder);
    log.cmdlog(2)->click();
    log.txtExportFilename()->setText(QStringLiteral("humidity1"));
    log.cmdlog(4)->click();
    QFile f(folder + QStringLiteral("humidity1.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    EXPECT_TRUE(lines.first().startsWith("LogID,ChamberID,TempMode,LogTime,Date,Time,CH1Act,CH1SetP"))
        << lines.first().toStdString();
    EXPECT_EQ(std::count_if(
                  lines.begin() + 1, lines.end(), [](const QByteArray &l) { return !l.trimmed().isEmpty(); }),
        logged);
}

// The day's second export onto a disk with no room left: the earlier file of the name stays as it
// was, nothing else is left in the folder, and the window's message panel shows why beside the
// outcome, not the outcome alone.
TEST_F(ChamberLogging, anExportOntoAFullDiskKeepsTheEarlierFileAndTheWindowSaysWhy)
{
    SmallFileSystem small;
    if (!small.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here: " << small.FailureReason().toStdString();
    Open(QStringLiteral("1,1,1,0,0,0,0,0,0;0"));
    LoggingPage &log = Pages().Logging();
    window->Model().sstChamberInfo_Click(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.fraDataLog()->isEnabled(); }, 5000));
    log.cmdlog(0)->click();
    const QString rows = QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE Deleted = 0");
    ASSERT_TRUE(QTest::qWaitFor([&] { return LogDb(rows).toInt() >= 1; }, 20000));
    log.cmdlog(0)->click();

    const QByteArray earlier
        = "LogID,ChamberID,TempMode,LogTime,Date,Time,CH1Act,CH1SetP\r\n1,1,True,x,y,z,1,2\r\n";
    {
        QFile f(small.file(QStringLiteral("humidity1.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    ASSERT_TRUE(small.Fill());
    GO_objDBMain->setGS_strExportFolderName(small.path() + u'/');
    // The panel keeps two lines: whatever it held before the export, the reason is not pushed out.
    for (const QString &before : { QString(), QStringLiteral("Chamber Connected and Communicating....") }) {
        SCOPED_TRACE(before.toStdString());
        window->Model().PShowStatusMsg(QString(), false);
        if (!before.isEmpty())
            window->Model().PShowStatusMsg(before, false);
        if (!log.fraExportFile()->isVisibleTo(&log))
            log.cmdlog(2)->click();
        log.txtExportFilename()->setText(QStringLiteral("humidity1"));
        log.cmdlog(4)->click();

        QFile f(small.file(QStringLiteral("humidity1.csv")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), earlier);
        EXPECT_EQ(QDir(small.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            QStringList({ QStringLiteral("filler"), QStringLiteral("humidity1.csv") }));
        EXPECT_EQ(window->Model().Controls().Caption(QStringLiteral("txtMessage")),
            QStringLiteral(
                " Error: 112, From: Export Log Function, There is not enough space on the disk.\r\n"
                " *** Export file not created. ***"));
    }
}

// The system's request to end (SIGTERM) arriving while the chamber window exports, in a program of its
// own so that its end is the program's real one: the program ends in order at once, cutting the export
// short, and the export folder holds only the day's earlier file of the name, as it was.
TEST_F(ChamberLogging, theSystemsRequestWhileAnExportRunsLeavesOnlyTheEarlierFile)
{
    // The program's temporary folders go under this one, and go with it.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    ASSERT_TRUE(QDir(scratch.path()).mkdir(QStringLiteral("export")));
    const QString folder = scratch.filePath(QStringLiteral("export"));
    const QByteArray earlier
        = "LogID,ChamberID,TempMode,LogTime,Date,Time,CH1Act,CH1SetP\r\n1,1,True,x,y,z,1,2\r\n";
    {
        QFile f(folder + QStringLiteral("/humidity1.csv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    ChildProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kExportFolderVariable), folder);
    ASSERT_TRUE(RunInAProgramOfItsOwn(
        program, QStringLiteral("DISABLED_endedByTheSystemWhileItExports"), scratch.path(), env));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.output().constData();
    // The export had its file under a temporary name beside the earlier one when the request came.
    EXPECT_TRUE(program.output().contains(
        QByteArray("the folder as the request comes: .humidity1.csv.<hex> humidity1.csv\n")))
        << program.output().constData();

    EXPECT_EQ(
        QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("humidity1.csv") });
    QFile f(folder + QStringLiteral("/humidity1.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), earlier);
}

// The program started by the test above, from its own start (Main) to the end that the system's
// request brings while the chamber window exports; it does not return. Not run on its own: it needs
// the simulator's port and the export folder from that test.
TEST_F(ChamberLogging, DISABLED_endedByTheSystemWhileItExports)
{
    const QString folder = qEnvironmentVariable(kExportFolderVariable);
    ASSERT_FALSE(folder.isEmpty()) << "started by theSystemsRequestWhileAnExportRunsLeavesOnlyTheEarlierFile";
    const qint32 chamber = Define(QStringLiteral("1,1,1,0,0,0,0,0,0;0"));
    ASSERT_NE(chamber, 0);
    // Enough rows for an export of many reads, the window's events let through between them.
    ASSERT_TRUE(ExecSql(home.file(QStringLiteral("AppSysLOG.mde")),
        { QStringLiteral(
            "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 20000) "
            "INSERT INTO tblZChamberLogData (LogID, ChamberID, LogTime, Deleted, CH1Act, CH1Setp) "
            "SELECT i, %1, datetime('2000-01-01', '+' || i || ' seconds'), 0, 20.5, 21 FROM k")
                .arg(chamber) }));
    SetOption(QStringLiteral("ExportFolderName"), u'\'' + folder + QStringLiteral("/'"));
    ASSERT_NO_FATAL_FAILURE(StartTheProgram());
    LoggingPage &log = Pages().Logging();
    window->Model().sstChamberInfo_Click(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.fraDataLog()->isEnabled(); }, 5000));

    bool requested = false;
    QObject::connect(&log.LogData(), &clsCLogData::EvExportProgress, [&] {
        if (std::exchange(requested, true))
            return;
        // What the folder holds as the request comes, the temporary name's random part left out.
        const QString names = QDir(folder)
                                  .entryList(QDir::Files | QDir::Hidden, QDir::Name)
                                  .join(u' ')
                                  .replace(QRegularExpression(QStringLiteral(R"(\.csv\.[0-9a-f]+\b)")),
                                      QStringLiteral(".csv.<hex>"));
        std::printf("the folder as the request comes: %s\n", qPrintable(names));
        std::fflush(stdout);
        ::raise(SIGTERM);
    });
    log.cmdlog(2)->click();
    log.txtExportFilename()->setText(QStringLiteral("humidity1"));
    log.cmdlog(4)->click();
    ADD_FAILURE() << (requested ? "the program did not end at the system's request"
                                : "the export ran to its end without a pause for events");
}

namespace
{

// What is up over the chart's print dialog (Print w/BLK Background) as the system's request to end
// comes. The print dialog on this platform is Qt's own widget dialog, its controls found by their names.
struct OverThePrintDialog {
    const char *name;
    // Run on the print dialog once it is up, from a timer of its own so that a loop it opens runs
    // there: opens what the request comes over.
    void (*open)(QPrintDialog &dialog, const QString &file);
    // The active modal widget is the one the request comes over.
    bool (*isUp)(QWidget *modal);
};

// The PDF printer chosen, its file the one given.
void ChoosePdfPrinter(QPrintDialog &dialog, const QString &file)
{
    auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    ASSERT_TRUE(printers && name);
    for (int i = 0; i < printers->count(); ++i)
        if (printers->itemText(i).contains(QLatin1String("PDF")))
            printers->setCurrentIndex(i);
    ASSERT_TRUE(printers->currentText().contains(QLatin1String("PDF")));
    name->setText(file);
}

const OverThePrintDialog kOverThePrintDialog[] = {
    { "thePrintDialogAlone", [](QPrintDialog &, const QString &) {},
        [](QWidget *modal) { return qobject_cast<QPrintDialog *>(modal) != nullptr; } },
    // "..." beside the file name: the toolkit's file chooser, a dialog on the toolkit's stack whose
    // parent is the print dialog.
    { "itsFileChooser",
        [](QPrintDialog &dialog, const QString &file) {
            ChoosePdfPrinter(dialog, file);
            auto *browse = dialog.findChild<QToolButton *>(QStringLiteral("fileBrowser"));
            ASSERT_TRUE(browse && browse->isEnabled());
            browse->click();
        },
        [](QWidget *modal) { return qobject_cast<QFileDialog *>(modal) != nullptr; } },
    // Properties: the printer's properties, a dialog of the toolkit's that the print dialog owns.
    { "itsPrinterProperties",
        [](QPrintDialog &dialog, const QString &file) {
            ChoosePdfPrinter(dialog, file);
            auto *properties = dialog.findChild<QPushButton *>(QStringLiteral("properties"));
            ASSERT_TRUE(properties && properties->isEnabled());
            properties->click();
        },
        [](QWidget *modal) {
            return qstrcmp(modal->metaObject()->className(), "QPrintPropertiesDialog") == 0;
        } },
    // Print with the name of a file that exists: the toolkit's message box, on its stack, over the
    // program's own dialog, asks whether to overwrite it.
    { "itsQuestionWhetherToOverwriteTheFile",
        [](QPrintDialog &dialog, const QString &file) {
            ChoosePdfPrinter(dialog, file);
            auto *buttons = dialog.findChild<QDialogButtonBox *>();
            ASSERT_TRUE(buttons && buttons->button(QDialogButtonBox::Ok));
            buttons->button(QDialogButtonBox::Ok)->click();
        },
        [](QWidget *modal) { return qobject_cast<QMessageBox *>(modal) != nullptr; } },
};

// The contents of the file the print dialog is given, there before the dialog opens.
const QByteArray kEarlierPdf = "not a PDF: nothing was printed over it\n";

// Presses print: once the print dialog is up, k.open does its part on it, and once k.isUp holds for
// the active modal widget the system's request comes (signalNumber raised), "<name> is up" printed to
// standard output. Returns when the print dialog has returned: true when the request came. What is
// still up 30 s on is cancelled, so that the test goes on to say the program did not end.
bool PrintWithRequestOver(
    QPushButton &print, const OverThePrintDialog &k, const QString &file, int signalNumber)
{
    bool opened = false;
    bool requested = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || requested)
            return;
        if (k.isUp(modal)) {
            requested = true;
            std::printf("%s is up\n", k.name);
            std::fflush(stdout);
            ::raise(signalNumber);
        } else if (auto *dialog = qobject_cast<QPrintDialog *>(modal); dialog && !opened) {
            opened = true;
            QTimer::singleShot(0, dialog, [&k, dialog, file] { k.open(*dialog, file); });
        }
    });
    watch.start(10);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        while (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(QDialog::Rejected);
    });
    giveUp.start(30000);
    print.click();
    return requested;
}

struct ChamberLoggingEnd : ChamberLogging, ::testing::WithParamInterface<OverThePrintDialog> {
    // The chart page's Print w/BLK Background, with the operator's print dialog, not a printer the
    // test sets up.
    QPushButton *PrintButton()
    {
        TrendChartPage::SetPrinterSetup({});
        window->Model().sstChamberInfo_Click(1);
        auto *print = Pages().Chart().findChild<QPushButton *>(QStringLiteral("cmdGMenu1"));
        return print && print->isVisible() ? print : nullptr;
    }
};

} // namespace

// The system's request to end (SIGINT or SIGHUP, or the desktop session's end) while the chart's print
// dialog is up, alone or under a dialog the toolkit opens over it on its own stack: every dialog is
// closed as cancelled and the program ends in order (exit code 0) once they have returned, instead of
// deleting the chamber window, the print dialog and the toolkit's dialog with it while their loops
// still wait (a free of the stack). Nothing is printed: the file named in the dialog keeps its
// contents.
TEST_P(ChamberLoggingEnd, theSystemsRequestOverThePrintDialogEndsTheProgramInOrder)
{
    const OverThePrintDialog &k = GetParam();
    const bool odd = (&k - kOverThePrintDialog) % 2;
    Open(QStringLiteral("1,1,1,0,0,0,0,0,0;0"));
    // Every other case ends as the desktop session's end, which takes the same way.
    TerminationSignal request;
    QObject::connect(&request, &TerminationSignal::terminationRequested, main.get(),
        [m = main.get(), reason = odd ? crSessionEnd : crOsRequest] { m->PEndForSystem(reason); });
    QPushButton *print = PrintButton();
    ASSERT_TRUE(print);
    const QString file = home.file(QStringLiteral("chart.pdf"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kEarlierPdf);
    }
    const QPointer<frmChamber> chamber = window;
    const qsizetype statusBefore = main->statusTexts.size();

    ASSERT_TRUE(PrintWithRequestOver(*print, k, file, odd ? SIGINT : SIGHUP)) << "never up";
    // The print dialog has returned; the end comes from the program's loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !exits.isEmpty(); }, 20000));
    EXPECT_EQ(exits, QList<int> { 0 }) << "the program did not end";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(chamber.isNull()) << "the chamber window outlived the program's end";
    if (!chamber)
        window = nullptr;
    for (const QString &text : main->statusTexts.mid(statusBefore))
        EXPECT_FALSE(text.contains(QStringLiteral("Printing"))) << text.toStdString();
    EXPECT_EQ(home.read(QStringLiteral("chart.pdf")), kEarlierPdf);
}

INSTANTIATE_TEST_SUITE_P(Over, ChamberLoggingEnd, ::testing::ValuesIn(kOverThePrintDialog),
    [](const ::testing::TestParamInfo<OverThePrintDialog> &info) { return std::string(info.param.name); });

// The same in a program of its own, so that its end is the program's real one: the program started
// from its own start (Main), SIGTERM while the print dialog is up, alone or under the toolkit's
// dialogs. It ends with exit code 0, its lock given up, its databases whole and nothing printed.
TEST_F(ChamberLogging, theSystemsRequestOverThePrintDialogEndsTheRealProgramInOrder)
{
    for (const OverThePrintDialog &k : kOverThePrintDialog) {
        SCOPED_TRACE(k.name);
        // The program's folder goes under this one, and goes with it.
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        ChildProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kOverVariable), QString::fromLatin1(k.name));
        ASSERT_TRUE(RunInAProgramOfItsOwn(
            program, QStringLiteral("DISABLED_endedByTheSystemOverThePrintDialog"), scratch.path(), env));
        const QByteArray out = program.output();
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << out.constData();
        EXPECT_EQ(program.exitCode(), 0) << out.constData();
        EXPECT_TRUE(out.contains(QByteArray(k.name) + " is up\n")) << out.constData();

        const QByteArray marker("the program folder: ");
        const qsizetype at = out.indexOf(marker);
        ASSERT_GE(at, 0) << out.constData();
        const QString folder
            = QString::fromLocal8Bit(out.mid(at + marker.size(), out.indexOf('\n', at) - at - marker.size()));
        const QDir dir(folder);
        ASSERT_TRUE(dir.exists()) << folder.toStdString();
        EXPECT_FALSE(dir.exists(QStringLiteral("Mervane32.lock"))) << "the lock was left behind";
        for (const char *file : { "AppSysDBA.mde", "AppSysLOG.mde", "AppSysSUP.mde" }) {
            SCOPED_TRACE(file);
            EXPECT_EQ(FileColumn(dir.filePath(QLatin1String(file)), QStringLiteral("PRAGMA integrity_check")),
                QVariantList { QStringLiteral("ok") });
        }
        QFile pdf(dir.filePath(QStringLiteral("chart.pdf")));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_EQ(pdf.readAll(), kEarlierPdf);
    }
}

// The program started by the test above, from its own start (Main) to the end that the system's
// request brings while the chart's print dialog is up, with what the test names over it; it does not
// return. Not run on its own: it needs the simulator's port from that test.
TEST_F(ChamberLogging, DISABLED_endedByTheSystemOverThePrintDialog)
{
    ASSERT_FALSE(qEnvironmentVariable(kSimPortVariable).isEmpty())
        << "started by theSystemsRequestOverThePrintDialogEndsTheRealProgramInOrder";
    const QString over = qEnvironmentVariable(kOverVariable);
    const auto k = std::find_if(std::begin(kOverThePrintDialog), std::end(kOverThePrintDialog),
        [&over](const OverThePrintDialog &o) { return over == QLatin1String(o.name); });
    ASSERT_NE(k, std::end(kOverThePrintDialog)) << over.toStdString();
    ASSERT_NE(Define(QStringLiteral("1,1,1,0,0,0,0,0,0;0")), 0);
    const QString file = home.file(QStringLiteral("chart.pdf"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kEarlierPdf);
    }
    std::printf("the program folder: %s\n", qPrintable(home.path()));
    std::fflush(stdout);
    ASSERT_NO_FATAL_FAILURE(StartTheProgram());
    window->Model().sstChamberInfo_Click(1);
    TrendChartPage::SetPrinterSetup({});
    auto *print = Pages().Chart().findChild<QPushButton *>(QStringLiteral("cmdGMenu1"));
    ASSERT_TRUE(print);
    ASSERT_TRUE(PrintWithRequestOver(*print, *k, file, SIGTERM)) << "never up";
    // The print dialog has returned; the end comes from the program's loop and does not return.
    QTest::qWait(30000);
    ADD_FAILURE() << "the program did not end at the system's request";
}

// Run by tests/shell/screenshot-chamber-pages.sh: the Graph and Logging pages of a connected chamber.
TEST_F(ChamberLogging, DISABLED_screenshotsOfTheChartAndLoggingPages)
{
    const QString out = qEnvironmentVariable("MERVANE32_SCREENSHOT_DIR");
    ASSERT_FALSE(out.isEmpty()) << "MERVANE32_SCREENSHOT_DIR names the folder for the pictures";
    QDir().mkpath(out);
    SetOption(QStringLiteral("EnableChanges"), QStringLiteral("-1"));
    Open(QStringLiteral("1,1,1,0,0,1,1,0,0;0"));
    main->resize(1000, 760);
    window->parentWidget()->resize(900, 640);
    auto *tabs = window->findChild<QTabWidget *>();
    ASSERT_TRUE(tabs);
    window->Model().sstChamberInfo_Click(1);
    QTest::qWait(qEnvironmentVariableIntValue("MERVANE32_SCREENSHOT_WAIT_S") * 1000 + 3000);
    EXPECT_TRUE(main->grab().save(out + QStringLiteral("/chamber-graph.png")));
    Pages().Chart().OnMenuClick(0);
    QTest::qWait(300);
    EXPECT_TRUE(main->grab().save(out + QStringLiteral("/chamber-graph-expanded.png")));
    Pages().Chart().OnMenuClick(0);
    window->Model().sstChamberInfo_Click(3);
    QTest::qWait(300);
    EXPECT_TRUE(main->grab().save(out + QStringLiteral("/chamber-logging.png")));
}
