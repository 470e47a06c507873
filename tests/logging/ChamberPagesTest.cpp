// The trend chart, logging and unit-under-test pages as a real chamber window model drives them: the
// chamber-mode set-up, the interval key pad, logging through the window's status ticks and disconnect,
// the export-or-clear flag across windows, and where the keys leave the focus when a control of the
// pages hides itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include "../chamber/ChamberRig.h"
#include "FocusWalk.h"
#include "chamber/panels/PanelTable.h"
#include "core/clsDBMain.h"
#include "core/clsDBSupport.h"
#include "logging/ChamberPages.h"
#include "logging/DisplayUUT.h"
#include "logging/ExportClearBusy.h"
#include "logging/LogUUTCTL.h"
#include "logging/LoggingPage.h"
#include "logging/LoggingParts.h"
#include "logging/StripChart.h"
#include "logging/TrendChartPage.h"

namespace
{

struct ChamberPagesRig : ChamberRig {
    void SetUp() override
    {
        ChamberRig::SetUp();
        RegisterLoggingParts();
    }
    // A connected window set to log, every 0.1 minute (six ticks), the first channel's actual value
    // and set point.
    void LoadLoggingTheFirstChannel()
    {
        auto record = Record(1, 1, 1);
        record->setLogSetup(QStringLiteral("1,1,1,0,0,0,0,0,0;0"));
        w = std::make_unique<ChamberWindowModel>();
        w->DBChamberSet(record);
        w->Form_Load();
        Connect();
        w->Cntrlr().setScaleSet(-1);
    }
    void TearDown() override
    {
        ChamberRig::TearDown();
        ChamberServiceMakers &m = ChamberServiceRegistry();
        m.trendChart = {};
        m.logging = {};
        m.uut = {};
    }
    ChamberPages &Pages() { return *ChamberPages::Find(*w); }
    LoggingPage &Log() { return Pages().Logging(); }
    StripChart &Chart() { return *Pages().Chart().iscGraphTCP(); }
    QVariant LogDb(const QString &sql) { return QueryValue(home.file(QStringLiteral("AppSysLOG.mde")), sql); }
};

// The pages as the chamber window places them, each in a page of the model's tab control after a
// control of the window's own, in a shown and active window: keys reach them as the operator's do. A
// connected Tavrel 3 whose changes are allowed (the chart menu shows), with rows to export.
struct ChamberPagesKeys : ChamberPagesRig {
    QWidget window;
    QTabWidget *tabs = nullptr;

    void Open()
    {
        ASSERT_TRUE(Dba({ QStringLiteral("UPDATE tblSSysOptions SET EnableChanges = -1 WHERE APPID = 1") }));
        GO_objDBMain->setAMainAppID(1); // reads the options again
        ASSERT_TRUE(ExecSql(home.file(QStringLiteral("AppSysLOG.mde")),
            { QStringLiteral("INSERT INTO tblZChamberLogData (LogID, ChamberID, LogTime, Date, Time, TempMode, "
                             "Deleted, CH1Act) VALUES (1, 7, '2026-03-03 10:00:00', '03/03/2026', '10:00:00', "
                             "-1, 0, 21.5)") }));
        Load(1);
        Connect();
        w->Cntrlr().setScaleSet(-1);
        w->cntrlr_PortConnected();
        Log().chkField(1)->setChecked(true);

        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QPushButton(QStringLiteral("CON"), &window));
        tabs = new QTabWidget(&window);
        layout->addWidget(tabs);
        for (const QString &caption : ChamberTabCaptions()) {
            auto *page = new QWidget;
            new QVBoxLayout(page);
            tabs->addTab(page, caption);
        }
        tabs->widget(Tab(QStringLiteral("Graph")))->layout()->addWidget(&Pages().Chart());
        tabs->widget(Tab(QStringLiteral("Logging")))->layout()->addWidget(&Log());
        window.resize(900, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    static int Tab(const QString &caption) { return int(ChamberTabCaptions().indexOf(caption)); }
    void Show(const QString &caption)
    {
        tabs->setCurrentIndex(Tab(caption));
        w->sstChamberInfo_Click(Tab(caption));
    }
    void Key(Qt::Key key) { QTest::keyClick(window.windowHandle(), key); }
    // The operator tabs to the control and presses it.
    void Press(QWidget *control, Qt::Key key = Qt::Key_Space)
    {
        control->setFocus(Qt::TabFocusReason);
        Key(key);
    }
    static QWidget *Focus() { return QApplication::focusWidget(); }
};

} // namespace

// What the set-up leaves for a (model, mode) pair: the channel frames' base captions, the chart's
// titles and the channels it shows, the log boxes' captions and which of them can be chosen.
TEST_F(ChamberPagesRig, chamberModeSetUpFitsCaptionsChartAndLogBoxesToTheMode)
{
    struct Case {
        int model;
        int mode;
        const char *ch1;
        const char *ch2;
        const char *titles; // chart channels 0 to 4, "|"-separated
        const char *shown; // "1" per chart channel shown
        const char *inLegend;
        const char *boxes; // captions of chkField(1..8)
        const char *enabled; // "1" per box that can be chosen
        const char *ch2Panel;
    };
    const Case cases[] = {
        { 3, 0, "Chan. 1", "Chan. 2", "Temp|TempSP|Divider|Humd|HumdSP", "11111", "11111",
            "Actual|Set Point|Cooling|Heating|Actual|Set Point|Humidify|Dehumidify", "11111111", "" },
        { 5, 1, "Chan. 1 ", "Controller Information", "Temp|TempSP|Divider|Humd|HumdSP", "11000", "11000",
            "Actual|Set Point|Cooling|Heating|Actual|Set Point|Humidify|Dehumidify", "11110000", "" },
        { 4, 1, "Chan. 1, Temp. ", "Controller Information", "Temp|TempSP|Divider|Humd|HumdSP", "11000",
            "11000", "Actual|Set Point|Cooling|Heating|Actual|Set Point|Humidify|Dehumidify", "11000000",
            "" },
        { 1, 2, "Chan. 1, Humd. %RH ", "", "Humid|HumidSP|Divider|Humd|HumdSP", "11000", "11000",
            "Actual|Set Point|Humidify|DeHumidify|Actual|Set Point|Humidify|Dehumidify", "11110000", "" },
        { 1, 6, "Chan. 1, Temp. ", "Chan. 2, Press. (Torr) ", "Temp|TempSP||Press|PressSP", "11011", "11111",
            "Actual|Set Point|Cooling|Heating|Actual|Set Point|Direct|InDirect", "11111111", " Ch 2 >" },
        { 8, 5, "Chan. 1, Temp. ", "Chan. 2, Humd. RH", "Temp|TempSP||Humd|HumdSP", "11011", "11111",
            "Actual|Set Point|Cooling|Heating|Actual|Set Point|Humidify|Dehumidify", "11111111", " Ch 2 >" },
        { 3, 7, "Chan. 1, Temp. ", "Chan. 2, Vibr. Grms ", "Temp|TempSP||Vibr|VibrSP", "11011", "11111",
            "Actual|Set Point|Cooling|Heating|Actual|Set Point|VIBR|Dehumidify", "11111110", " Ch 2 >" },
        { 2, 7, "", "", "Temp|TempSP||Humd|HumdSP", "11011", "11111",
            "Actual|Set Point|Cooling|Heating|Actual|Set Point|Humidify|Dehumidify", "11111111", " Ch 2 >" },
        { 7, 8, "Chan. 1, Temp. ", "Chan. 2, Alt.(Kft)", "Temp|TempSP||Alt|AltSP", "11011", "11111",
            "Actual|Set Point|Cooling|Heating|Actual|Set Point|Vac|Vent", "11111111", " Ch 2 >" },
    };
    auto flags = [](auto get, int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += get(i) ? u'1' : u'0';
        return s;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("model %1 mode %2").arg(c.model).arg(c.mode).toStdString());
        Load(c.model, 1, c.mode);
        ASSERT_EQ(w->InterfaceID(), c.model);
        EXPECT_EQ(w->State().mstrChan1Caption, QLatin1String(c.ch1));
        EXPECT_EQ(w->State().mstrChan2Caption, QLatin1String(c.ch2));
        QStringList titles;
        for (int i = 0; i < Chart().ChannelCount(); ++i)
            titles << Chart().ChannelTitle(i);
        EXPECT_EQ(titles.join(u'|'), QLatin1String(c.titles));
        EXPECT_EQ(flags([&](int i) { return Chart().ChannelVisible(i); }, 5), QLatin1String(c.shown));
        EXPECT_EQ(
            flags([&](int i) { return Chart().ChannelVisibleInLegend(i); }, 5), QLatin1String(c.inLegend));
        QStringList boxes;
        for (int i = 1; i <= 8; ++i)
            boxes << Log().chkField(i)->text();
        EXPECT_EQ(boxes.join(u'|'), QLatin1String(c.boxes));
        EXPECT_EQ(flags([&](int i) { return Log().chkField(i + 1)->isEnabledTo(Log().fraDataLog()); }, 8),
            QLatin1String(c.enabled));
        EXPECT_EQ(w->Controls().Panel(QStringLiteral("stsCStatus"), -1, QStringLiteral("Ch2Cap")).text,
            QLatin1String(c.ch2Panel));
        w.reset();
    }
}

TEST_F(ChamberPagesRig, chamberModeSetUpModelControls)
{
    // The Watlow 942 logs neither heating nor cooling; the Tavrel 3's second channel has no switch
    // of its own when it measures pressure; the Yokogawa in a single-channel mode is single-channel.
    Load(4, 1, 1);
    EXPECT_FALSE(Log().chkField(3)->isVisibleTo(&Log()));
    EXPECT_FALSE(Log().fraLog2()->isVisibleTo(&Log()));
    w.reset();

    Load(1, 1, 6);
    EXPECT_FALSE(w->Controls().ToolButton(QStringLiteral("tbrChamber"), 1, QStringLiteral("On2")).visible);
    EXPECT_FALSE(w->Points().ButtonVisible(134));
    EXPECT_EQ(w->Points().Caption(112), QStringLiteral("Direct"));
    EXPECT_EQ(w->Points().Caption(113), QStringLiteral("InDirect"));
    w.reset();

    Load(1, 1, 4);
    EXPECT_TRUE(w->Controls().ToolButton(QStringLiteral("tbrChamber"), 1, QStringLiteral("On2")).visible);
    w.reset();

    auto record = Record(6, 1, 2);
    record->setDualChannel(-1);
    w = std::make_unique<ChamberWindowModel>();
    w->DBChamberSet(record);
    w->Form_Load();
    EXPECT_EQ(w->Cntrlr().DualChannel(), 0);
}

// A controller that reports its second channel measuring something else retitles that channel's
// two log boxes and its two chart traces; the other boxes and traces keep theirs.
TEST_F(ChamberPagesRig, channelTwoSwitchRetitlesLogBoxesAndChartTraces)
{
    Load(1, 1, 5);
    DataLogging &logging = *w->Services().logging;
    TrendChart &chart = *w->Services().trendChart;
    logging.SetLogFieldCaption(7, QStringLiteral("Direct"));
    logging.SetLogFieldCaption(8, QStringLiteral("InDirect"));
    chart.SetChannelTitle(3, QStringLiteral("Press"));
    chart.SetChannelTitle(4, QStringLiteral("PressSP"));
    // Boxes outside the eight are no boxes at all.
    logging.SetLogFieldCaption(0, QStringLiteral("x"));
    logging.SetLogFieldCaption(9, QStringLiteral("x"));

    QStringList boxes;
    for (int i = 1; i <= 8; ++i)
        boxes << Log().chkField(i)->text();
    EXPECT_EQ(boxes.join(u'|'),
        QStringLiteral("Actual|Set Point|Cooling|Heating|Actual|Set Point|Direct|InDirect"));
    QStringList titles;
    for (int i = 0; i < Chart().ChannelCount(); ++i)
        titles << Chart().ChannelTitle(i);
    EXPECT_EQ(titles.join(u'|'), QStringLiteral("Temp|TempSP||Press|PressSP"));
}

TEST_F(ChamberPagesRig, theUnitUnderTestPagesAreTheTavrel5sOnly)
{
    Load(1);
    EXPECT_EQ(Pages().UutPages(), nullptr);
    EXPECT_EQ(w->Services().uut->Page().widget, nullptr);
    w.reset();

    Load(3);
    ASSERT_NE(Pages().UutPages(), nullptr);
    EXPECT_EQ(Pages().UutPages()->count(), 9);
    EXPECT_EQ(Pages().UutPages()->tabText(5), QStringLiteral("UUT 5 "));
    UutControls &uut = *w->Services().uut;
    uut.SET_UUT_SCANMODE(1);
    uut.SET_UUT_ENABLE(2, 1);
    EXPECT_TRUE(uut.UUT_DEV_INSTALLED(2));
    EXPECT_TRUE(Pages().UutSelection()->UUT_DEV_INSTALLED(2));
    uut.SetVals(2, QStringLiteral("1,2,3,4,5,6,7,8"));
    EXPECT_EQ(Pages().Uut(2)->SensorCSVString(), QStringLiteral("1,2,3,4,5,6,7,8"));
    // The disconnect ends the scanning.
    Connect();
    w->PDisconnectChamber(true);
    EXPECT_FALSE(Pages().UutSelection()->UUT_DEV_INSTALLED(2));
}

// The interval goes through the window's key pad, and the window's own buttons commit it.
TEST_F(ChamberPagesRig, theIntervalKeyPadCommitsToTheLoggingPage)
{
    Load(1);
    Connect();
    w->Cntrlr().setScaleSet(-1);
    Log().OnLogButtonClick(6);
    EXPECT_TRUE(w->KeyPadOpen());
    EXPECT_EQ(w->Controls().Caption(QStringLiteral("lblDataTitle")), QStringLiteral("Logging Interval"));
    for (int key : { 2, 11, 5 })
        w->cmdNumber_Click(key);
    w->cmdCntrl_Click(2);
    EXPECT_FALSE(w->KeyPadOpen());
    EXPECT_EQ(Log().lblLogInfo(2)->text(), QStringLiteral("2.5"));
    EXPECT_TRUE(w->Cntrlr().LogSetup().startsWith(QStringLiteral("25,")))
        << w->Cntrlr().LogSetup().toStdString();

    Log().OnLogButtonClick(6);
    for (int key : { 2, 0, 0 })
        w->cmdNumber_Click(key);
    w->cmdCntrl_Click(2);
    EXPECT_TRUE(
        Line().endsWith(QStringLiteral("\n Entry should be between 0.1 and 100 minutes...Try again.....")))
        << Line().toStdString();
    EXPECT_EQ(Log().lblLogInfo(2)->text(), QStringLiteral("2.5"));
}

// Rows from the window's own values reach the data-log file; the disconnect switches logging off at
// once and the window's chart has drawn what the ticks read.
TEST_F(ChamberPagesRig, loggingThroughTheWindowAndItsDisconnect)
{
    LoadLoggingTheFirstChannel();
    const int codes[] = { 108, 106, 110, 111, 109, 107, 112, 113 };
    for (int i = 0; i < 8; ++i)
        w->Points().SetData(codes[i], QString::number(20 + i));
    w->Services().logging->PEnableLogSelect(true);
    w->Services().logging->OnLogButtonClick(0);
    ASSERT_TRUE(w->Cntrlr().LogEnable()) << Line().toStdString();
    EXPECT_EQ(w->Controls().Panel(QStringLiteral("stsCaption"), -1, QStringLiteral("LogSet")).text,
        QStringLiteral("Logging Enabled"));
    for (int i = 0; i < 6; ++i) {
        w->tmrStatus_Timer();
        Log().OnLogDataTimer();
    }
    EXPECT_EQ(
        LogDb(QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = 7")).toInt(), 1);
    EXPECT_EQ(LogDb(QStringLiteral("SELECT CH1Act || ',' || CH1Setp FROM tblZChamberLogData")).toString(),
        QStringLiteral("20.0,21.0"));
    ASSERT_GT(Chart().DataPointCount(), 0);
    EXPECT_EQ(Chart().ChannelValue(0, Chart().DataPointCount() - 1), 20.0);

    // The chart expanded from its menu; the disconnect puts it back.
    w->sstChamberInfo_Click(1);
    Pages().Chart().OnMenuClick(0);
    EXPECT_TRUE(w->Services().trendChart->Expanded());
    EXPECT_TRUE(w->State().mblnGraphExpanded);

    w->PDisconnectChamber(true);
    EXPECT_FALSE(w->Services().trendChart->Expanded());
    EXPECT_FALSE(w->State().mblnGraphExpanded);
    EXPECT_FALSE(w->Cntrlr().LogEnable());
    EXPECT_TRUE(w->Cntrlr().LogTimerStopped());
    EXPECT_EQ(Log().cmdlog(0)->text(), QStringLiteral("Enable Logging"));
    EXPECT_FALSE(Log().fraDataLog()->isEnabled());
}

// A full disk while the window logs: its message line, its message list and the error log say the
// disk is full under the engine's number, the row is not counted, and logging goes on by itself once
// there is room again.
TEST_F(ChamberPagesRig, aFullDiskWhileLoggingIsToldAsAFullDisk)
{
    LoadLoggingTheFirstChannel();
    for (int code : { 108, 106, 110, 111, 109, 107, 112, 113 })
        w->Points().SetData(code, QStringLiteral("20"));
    w->Services().logging->PEnableLogSelect(true);
    w->Services().logging->OnLogButtonClick(0);
    ASSERT_TRUE(w->Cntrlr().LogEnable()) << Line().toStdString();
    const auto oneInterval = [&] {
        for (int i = 0; i < 6; ++i) {
            w->tmrStatus_Timer();
            Log().OnLogDataTimer();
        }
    };
    const QString rows = QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = 7");
    oneInterval();
    ASSERT_EQ(LogDb(rows).toInt(), 1);

    // The data-log file may grow by no page: the engine answers the next row as it answers a write on
    // a full disk (its code 13, no errno).
    QSqlQuery q(QSqlDatabase::database(GO_objDBSupport->DBConn()));
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA page_count")) && q.next());
    const int pages = q.value(0).toInt();
    q.finish();
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
    q.finish();
    while (q.exec(QStringLiteral("INSERT INTO tblZChamberLogData (ChamberID, Deleted) VALUES (-2, 0)"))) { }
    oneInterval();
    const QString told = QStringLiteral("There is not enough space on the disk.");
    EXPECT_TRUE(Line().endsWith(QStringLiteral("Error: 13, From: Timer Logging Function, ") + told))
        << Line().toStdString();
    const QStringList shown = LastMessage().split(u'|');
    ASSERT_EQ(shown.size(), 5) << LastMessage().toStdString();
    EXPECT_EQ(shown[0], QStringLiteral("13"));
    EXPECT_EQ(shown.mid(2),
        QStringList({ QStringLiteral("Timer Logging Function"), QStringLiteral("Application Error"), told }));
    EXPECT_EQ(Sup(QStringLiteral("SELECT Message FROM tblZErrorLog WHERE ChamberID = 7 AND ErrCode = '13'"))
                  .toString(),
        told);
    EXPECT_EQ(Log().lblLogInfo(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(LogDb(rows).toInt(), 1);

    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA max_page_count = 1000000")));
    q.finish();
    oneInterval();
    EXPECT_EQ(LogDb(QStringLiteral("SELECT group_concat(LogID) FROM tblZChamberLogData WHERE ChamberID = 7 "
                                   "ORDER BY LogID"))
                  .toString(),
        QStringLiteral("1,2"));
    EXPECT_EQ(Log().lblLogInfo(1)->text(), QStringLiteral("2"));
    EXPECT_TRUE(w->Cntrlr().LogEnable());
}

// A change of the log set-up on a full disk: the configuration database's file system has no room,
// so the change is not stored. The window's message line and list say the set-up is in use but not
// saved, and why; the page and the link go on with the new set-up, the stored one is untouched, and
// with room again the next change stores the set-up in force.
TEST_F(ChamberPagesRig, aLogSetupThatCannotBeStoredIsToldAndStaysInForce)
{
    SmallFileSystem fs;
    if (!fs.Mounted())
        GTEST_SKIP() << fs.FailureReason().toStdString();
    ConfigurationOn config(fs, home.file(QStringLiteral("AppSysDBA.mde")));
    LoadLoggingTheFirstChannel();
    const QString stored = config.Stored(QStringLiteral("LogSetup"));
    const qsizetype messages = Messages().rows.size();
    ASSERT_TRUE(fs.Fill());

    Log().chkField(3)->setChecked(true);
    const QString told
        = QStringLiteral("Log setup in use but not saved: There is not enough space on the disk.");
    EXPECT_TRUE(Line().endsWith(QStringLiteral("From: Log Setup Save, ") + told)) << Line().toStdString();
    const QStringList shown = LastMessage().split(u'|');
    ASSERT_EQ(shown.size(), 5) << LastMessage().toStdString();
    EXPECT_EQ(shown.mid(2),
        QStringList({ QStringLiteral("Log Setup Save"), QStringLiteral("Application Error"), told }));
    EXPECT_EQ(Messages().rows.size(), messages + 1);
    EXPECT_TRUE(Log().chkField(3)->isChecked());
    const QString inForce = w->Cntrlr().LogSetup();
    EXPECT_TRUE(inForce.startsWith(QStringLiteral("1,1,1,1,"))) << inForce.toStdString();
    EXPECT_EQ(config.Stored(QStringLiteral("LogSetup")), stored);

    fs.Unfill();
    Log().chkField(4)->setChecked(true);
    EXPECT_TRUE(w->Cntrlr().LogSetup().startsWith(QStringLiteral("1,1,1,1,1,")))
        << w->Cntrlr().LogSetup().toStdString();
    EXPECT_EQ(config.Stored(QStringLiteral("LogSetup")), w->Cntrlr().LogSetup());
    EXPECT_EQ(Messages().rows.size(), messages + 1);
}

// A window's disconnect stops only its own export or clear.
TEST_F(ChamberPagesRig, aDisconnectLeavesAnotherWindowsClearRunning)
{
    Load(1);
    Connect();
    const int otherWindow = 0;
    ASSERT_TRUE(ExportClearBusy::Take(&otherWindow));
    w->PDisconnectChamber(true);
    EXPECT_TRUE(ExportClearBusy::OwnedBy(&otherWindow));
    ExportClearBusy::Release(&otherWindow);
}

// A button of the logging page whose action hides its own panel (or, for the logging switch and the
// clear, disables it) leaves the focus on the model's tab row, shown, as every logging action does;
// the focus is never told to land on a hidden control, and Tab goes on from there.
TEST_F(ChamberPagesKeys, loggingButtonsThatPutTheirPanelAwayLeaveTheFocusOnTheTabRow)
{
    Open();
    Show(QStringLiteral("Logging"));
    LoggingPage &log = Log();
    const auto exportPanel = [&] { Press(log.cmdlog(2)); };
    const auto folderPanel = [&] {
        exportPanel();
        Press(log.cmdlog(7));
    };
    const struct {
        const char *name;
        std::function<void()> before;
        QWidget *pressed;
        Qt::Key key;
        QWidget *shown; // the panel showing afterwards
    } cases[] = {
        { "Cancel Export", exportPanel, log.cmdlog(5), Qt::Key_Space, log.fraDataLog() },
        { "Change Folder", exportPanel, log.cmdlog(7), Qt::Key_Space, log.fraExportFolder() },
        { "folder OK", folderPanel, log.cmdlog(8), Qt::Key_Space, log.fraExportFile() },
        { "Cancel Folder Selection", folderPanel, log.cmdlog(9), Qt::Key_Space, log.fraExportFile() },
        { "export OK", exportPanel, log.cmdlog(4), Qt::Key_Space, log.fraDataLog() },
        { "Return in the file name", exportPanel, log.txtExportFilename(), Qt::Key_Return, log.fraDataLog() },
        { "Enable Logging", [] {}, log.cmdlog(0), Qt::Key_Space, log.fraDataLog() },
        { "Disable Logging", [] {}, log.cmdlog(0), Qt::Key_Space, log.fraDataLog() },
        { "Clear Log", [] {}, log.cmdlog(1), Qt::Key_Space, log.fraDataLog() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        ASSERT_TRUE(c.pressed->isVisible() && c.pressed->isEnabled());
        Press(c.pressed, c.key);
        EXPECT_TRUE(c.shown->isVisible());
        EXPECT_EQ(Focus(), tabs->tabBar());
        EXPECT_TRUE(tabs->tabBar()->isVisible());
        EXPECT_EQ(HiddenFocusFaults(&window), QStringList());
        // Back to the logging page for the next case.
        if (log.fraExportFolder()->isVisible())
            Press(log.cmdlog(9));
        if (log.fraExportFile()->isVisible())
            Press(log.cmdlog(5));
    }
    EXPECT_EQ(LogDb(QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = 7")).toInt(), 0)
        << "the clear ran";
}

// Tab goes through each export panel of the logging page in the order the panel shows its controls,
// then on out of the page.
TEST_F(ChamberPagesKeys, tabWalksEachExportPanelInTheOrderItShows)
{
    Open();
    Show(QStringLiteral("Logging"));
    LoggingPage &log = Log();
    const auto name = [](const QWidget *w) { return w ? w->objectName() : QStringLiteral("(none)"); };
    const auto walk = [&](QWidget *from, std::initializer_list<QWidget *> order) {
        from->setFocus(Qt::TabFocusReason);
        for (QWidget *next : order) {
            Key(Qt::Key_Tab);
            EXPECT_EQ(name(Focus()), name(next));
        }
        Key(Qt::Key_Tab);
        EXPECT_FALSE(log.isAncestorOf(Focus())) << name(Focus()).toStdString();
    };
    Press(log.cmdlog(2));
    ASSERT_TRUE(log.fraExportFile()->isVisible());
    walk(log.txtExportFilename(), { log.cmdlog(4), log.cmdlog(5), log.cmdlog(7) });
    Press(log.cmdlog(7));
    ASSERT_TRUE(log.fraExportFolder()->isVisible());
    walk(log.ExpDrive(), { log.ExpDir(), log.cmdlog(8), log.cmdlog(9) });
}

// The chart expanded from its menu by the keys hides the tab row: the focus stays on the menu button
// (now "Collapse"), Tab no longer stops on the hidden tab row, and collapsing gives the focus to the tab
// row again.
TEST_F(ChamberPagesKeys, chartExpandedAndBackFromTheKeysKeepsTheFocusInSight)
{
    Open();
    Show(QStringLiteral("Graph"));
    TrendChartPage &chart = Pages().Chart();
    QPushButton *expand = chart.cmdGMenu(0);
    ASSERT_TRUE(expand->isVisible() && expand->isEnabled());

    Press(expand);
    ASSERT_TRUE(chart.GraphExpanded());
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    EXPECT_EQ(expand->text(), QStringLiteral("Collapse"));
    EXPECT_EQ(Focus(), expand);
    EXPECT_EQ(HiddenFocusFaults(&window), QStringList());

    Key(Qt::Key_Space);
    ASSERT_FALSE(chart.GraphExpanded());
    EXPECT_TRUE(tabs->tabBar()->isVisible());
    EXPECT_EQ(Focus(), tabs->tabBar());
    EXPECT_EQ(HiddenFocusFaults(&window), QStringList());
}
