// The logging page: the stored set-up, the button guards, logging on and off, rows written by the
// logging timer into a real data-log file, and the clear of a chamber's log.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cmath>

#include "logging/DisplayUUT.h"
#include "logging/ExportClearBusy.h"
#include "logging/LogUUTCTL.h"
#include "DbSchema.h"
#include "core/DbFileWatch.h"
#include "LoggingPageFixture.h"

namespace
{

using LoggingPageTest = LoggingPageFixture;

TEST_F(LoggingPageTest, loadShowsTheStoredSetUpAndTheStoresCountWithoutSaving)
{
    link.logSetup = QStringLiteral("25,1,1,0,0,0,0,0,0;17");
    seed(7, 3);
    seed(8, 2);
    LoggingPage &p = makePage();
    EXPECT_EQ(p.lblLogInfo(2)->text(), QStringLiteral("2.5"));
    EXPECT_EQ(p.lblLogInfo(1)->text(), QStringLiteral("3"));
    EXPECT_EQ(p.lblLogInfo(0)->text(), QStringLiteral("Logging Disabled"));
    EXPECT_TRUE(p.chkField(1)->isChecked());
    EXPECT_TRUE(p.chkField(2)->isChecked());
    EXPECT_FALSE(p.chkField(3)->isChecked());
    EXPECT_TRUE(link.savedSetups.isEmpty());
    EXPECT_TRUE(link.logSetupFlag);
    EXPECT_FALSE(link.logEnable);
    // A box change while connected saves, with the current count.
    p.chkField(8)->setChecked(true);
    EXPECT_EQ(link.savedSetups, QStringList({ QStringLiteral("25,1,1,0,0,0,0,0,1;3") }));
    // Before connecting a change is kept but not saved.
    link.conStatus = false;
    p.chkField(8)->setChecked(false);
    EXPECT_EQ(link.savedSetups.size(), 1);
}

TEST_F(LoggingPageTest, buttonsAskForACommunicatingChamberWithSettledUnits)
{
    LoggingPage &p = makePage();
    p.chkField(1)->setChecked(true);
    link.conStatus = false;
    p.OnLogButtonClick(0);
    EXPECT_EQ(host.status.last(),
        QStringLiteral("Chamber must be communicating to log data, connect to a chamber first."));
    link.conStatus = true;
    link.scaleSet = false;
    p.OnLogButtonClick(0);
    EXPECT_EQ(host.status.last(),
        QStringLiteral("Please set the unit of measurement code for this controller, then try again."));
    EXPECT_FALSE(link.logEnable);
}

TEST_F(LoggingPageTest, enablingNeedsAChoiceAndAModelWithValues)
{
    LoggingPage &p = makePage();
    p.OnLogButtonClick(0);
    EXPECT_EQ(host.status.last(), QStringLiteral("At least one item must be chosen to enable logging..."));
    EXPECT_FALSE(link.logEnable);

    link.interfaceId = ToId(InterfaceId::General);
    LoggingPage &general = makePage();
    general.chkField(1)->setChecked(true);
    general.OnLogButtonClick(0);
    EXPECT_EQ(host.status.last(),
        QStringLiteral("Logging is not available for this controller: it has no values to log."));
    EXPECT_FALSE(link.logEnable);
    EXPECT_FALSE(general.TimerActive());
}

TEST_F(LoggingPageTest, loggingOnLeavesOnlyItsOwnButtonAndOffStopsTheTimerAtOnce)
{
    link.logSetup = QStringLiteral("25,1,0,0,0,0,0,0,0;0");
    LoggingPage &p = makePage();
    p.PEnableLogSelect(true);
    p.OnLogButtonClick(0);
    EXPECT_TRUE(link.logEnable);
    EXPECT_FALSE(link.logTimerStopped);
    EXPECT_TRUE(p.TimerActive());
    EXPECT_EQ(p.cmdlog(0)->text(), QStringLiteral("Disable Logging"));
    EXPECT_EQ(host.logSetPanel, QStringLiteral("Logging Enabled"));
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(p.cmdlog(i)->isEnabled(), i == 0) << i;
    EXPECT_FALSE(p.fraDataLog()->isEnabled());
    // 2.5 minutes: the first row is due on the 150th tick.
    setPanelValues(InterfaceId::QY3);
    tick(149);
    EXPECT_EQ(p.lblLogInfo(1)->text(), QStringLiteral("0"));
    tick();
    EXPECT_EQ(p.lblLogInfo(1)->text(), QStringLiteral("1"));

    p.cmdlog(0)->click();
    EXPECT_FALSE(p.TimerActive());
    EXPECT_TRUE(link.logTimerStopped);
    for (int i = 0; i <= 6; ++i)
        EXPECT_TRUE(p.cmdlog(i)->isEnabled()) << i;
    EXPECT_EQ(p.cmdlog(0)->text(), QStringLiteral("Enable Logging"));
    EXPECT_EQ(host.logSetPanel, QString());
    EXPECT_EQ(link.logSetup, QStringLiteral("25,1,0,0,0,0,0,0,0;1"));
}

// A stored interval too large for the tick count shows and logs as the key pad's largest, 100 minutes.
TEST_F(LoggingPageTest, storedIntervalBeyondTheKeyPadLogsAtItsLargest)
{
    link.logSetup = QStringLiteral("400000000,1,0,0,0,0,0,0,0;0");
    LoggingPage &p = makePage();
    EXPECT_EQ(p.lblLogInfo(2)->text(), QStringLiteral("100.0"));
    p.PEnableLogSelect(true);
    p.OnLogButtonClick(0);
    ASSERT_TRUE(link.logEnable);
    EXPECT_EQ(link.logSetup, QStringLiteral("1000,1,0,0,0,0,0,0,0;0"));
    const auto codes = FLogFieldCodes(ToId(InterfaceId::QY3));
    for (qint32 code : *codes)
        if (code != kNoValueCode)
            host.texts[code] = QString::number(code / 10.0);
    tick(5999);
    EXPECT_EQ(p.lblLogInfo(1)->text(), QStringLiteral("0"));
    tick();
    EXPECT_EQ(p.lblLogInfo(1)->text(), QStringLiteral("1"));
    p.cmdlog(0)->click();
}

// The record count and the interval show in boxes of one line, level with their captions, however
// tall the channel frames beside them make their rows.
TEST_F(LoggingPageTest, countAndIntervalBoxesAreOneLineHighBesideTheirCaptions)
{
    LoggingPage &p = makePage();
    p.resize(840, 420);
    p.show();
    QCoreApplication::processEvents();
    for (int i : { 1, 2 }) {
        SCOPED_TRACE(i);
        QLabel *box = p.lblLogInfo(i);
        auto *caption = p.findChild<QLabel *>(QStringLiteral("lblDisp%1").arg(25 + i));
        ASSERT_TRUE(box && caption);
        EXPECT_LE(box->height(), box->fontMetrics().height() + 2 * box->frameWidth() + 8);
        const QRect b(box->mapTo(&p, QPoint(0, 0)), box->size());
        const QRect c(caption->mapTo(&p, QPoint(0, 0)), caption->size());
        EXPECT_NEAR(b.center().y(), c.center().y(), 1);
    }
}

// A log row of each model from its panel values, written to the data-log file at the set interval.
struct ModelRowCase {
    InterfaceId model;
};

struct LoggingPageModelTest : LoggingPageFixture, ::testing::WithParamInterface<ModelRowCase> {
};

TEST_P(LoggingPageModelTest, rowsCarryThePanelValuesAtTheInterval)
{
    const ModelRowCase &c = GetParam();
    link.interfaceId = ToId(c.model);
    link.logSetup = QStringLiteral("1,1,0,0,0,0,0,0,0;0"); // 0.1 minute: every 6 ticks
    link.celsius = false;
    LoggingPage &p = makePage();
    LogUUTCTL uut;
    std::array<DisplayUUT *, 8> displays {};
    std::vector<std::unique_ptr<DisplayUUT>> owned;
    for (auto &d : displays) {
        owned.push_back(std::make_unique<DisplayUUT>());
        d = owned.back().get();
    }
    p.SetUutControls(&uut, displays);
    uut.SET_UUT_SCANMODE(1);
    uut.SET_UUT_ENABLE(2, 1);
    displays[1]->SetVals(QStringLiteral("21,22,23,24,25,26,27,28"));
    setPanelValues(c.model);
    p.OnLogButtonClick(0);
    tick(12);
    ASSERT_EQ(
        logScalar(QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = 7")).toInt(), 2)
        << host.messages.join(u'\n').toStdString();
    EXPECT_EQ(p.lblLogInfo(1)->text(), QStringLiteral("2"));
    EXPECT_EQ(
        logScalar(QStringLiteral("SELECT group_concat(LogID || '@' || LogTime, ' ') FROM tblZChamberLogData "
                                 "WHERE ChamberID = 7 ORDER BY LogID"))
            .toString(),
        QStringLiteral("1@2026-03-03 10:00:06 2@2026-03-03 10:00:12"));
    EXPECT_EQ(
        logScalar(QStringLiteral("SELECT TempMode FROM tblZChamberLogData WHERE LogID = 1")).toInt(), 0);
    QList<double> expected;
    const std::optional<LogFieldCodeList> codes = FLogFieldCodes(ToId(c.model));
    ASSERT_TRUE(codes);
    for (qint32 code : *codes)
        expected.append(code == kNoValueCode ? -255.0 : code / 10.0);
    EXPECT_EQ(rowValues(2, QStringLiteral("CH1Act,CH1Setp,CH1Heat,CH1Cool,CH2Act,CH2Setp,CH2Hum,CH2DeHum")),
        expected);
    // The sensor columns belong to the Tavrel 5 alone.
    const QList<double> sensors = rowValues(2, QStringLiteral("S11,S21,S28"));
    if (c.model == InterfaceId::QY5)
        EXPECT_EQ(sensors, QList<double>({ -10000, 21, 28 }));
    else
        EXPECT_TRUE(std::all_of(sensors.begin(), sensors.end(), [](double v) { return std::isnan(v); }));
    EXPECT_TRUE(host.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Models, LoggingPageModelTest,
    ::testing::Values(ModelRowCase { InterfaceId::QY3 }, ModelRowCase { InterfaceId::QY4 },
        ModelRowCase { InterfaceId::QY5 }, ModelRowCase { InterfaceId::W942 },
        ModelRowCase { InterfaceId::P1460 }, ModelRowCase { InterfaceId::Y750 },
        ModelRowCase { InterfaceId::WF4 }, ModelRowCase { InterfaceId::T4800 }),
    [](const ::testing::TestParamInfo<ModelRowCase> &i) {
        return std::string(FControllerModel(i.param.model).tag);
    });

TEST_F(LoggingPageTest, rowThatCannotBeBuiltOrStoredIsNotCountedAndLoggingGoesOn)
{
    link.logSetup = QStringLiteral("1,1,0,0,0,0,0,0,0;0");
    LoggingPage &p = makePage();
    setPanelValues(InterfaceId::QY3);
    host.texts[113] = QStringLiteral("--"); // a label the decoder has not filled yet
    p.OnLogButtonClick(0);
    tick(6);
    EXPECT_EQ(host.messages,
        QStringList({ QStringLiteral("5002|Timer Logging Function|Bad Log Data Retrieval|5002") }));
    EXPECT_EQ(p.lblLogInfo(1)->text(), QStringLiteral("0"));

    host.texts[113] = QStringLiteral("1");
    host.messages.clear();
    GO_objDBSupport = nullptr; // the log table cannot be reached
    tick(6);
    EXPECT_EQ(host.messages,
        QStringList({ QStringLiteral("15000|Timer Logging Function|15000, Log Table not Open.|5002") }));
    EXPECT_EQ(p.lblLogInfo(1)->text(), QStringLiteral("0"));
    GO_objDBSupport = store.get();
    tick(6);
    EXPECT_EQ(
        logScalar(QStringLiteral("SELECT LogID FROM tblZChamberLogData WHERE ChamberID = 7")).toInt(), 1);
    EXPECT_TRUE(p.TimerActive());
}

// The data log deleted while two chamber windows log: at its next row each window tells its operator,
// naming the file, and counts from what the data log made anew at its path holds; the rows go on into
// it and are counted, and the error log has it once.
TEST_F(LoggingPageTest, dataLogDeletedWhileTwoWindowsLogIsToldInEachAndTheirRowsGoOnIntoANewOne)
{
    GS_strErrLogFile = home.file(QStringLiteral("Mervane32Err.Log"));
    link.logSetup = QStringLiteral("1,1,0,0,0,0,0,0,0;0");
    LoggingPage &p = makePage();
    setPanelValues(InterfaceId::QY3);
    OtherWindow w2(*this, 8);
    FakePageHost &host2 = w2.host;
    FakeLink &link2 = w2.link;
    LoggingPage &p2 = *w2.page;
    p.OnLogButtonClick(0);
    p2.OnLogButtonClick(0);
    const auto tickBoth = [&](int n) { LoggingPageFixture::tickBoth(p, p2, link2, n); };
    // The rows of a chamber in the file at the path, as another program reads it.
    const auto stored = [&](int chamber) {
        const QString name = QUuid::createUuid().toString();
        QString ids;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(GS_strLOGFile);
            QSqlQuery q(db);
            if (QFile::exists(GS_strLOGFile) && db.open()
                && q.exec(QStringLiteral("SELECT group_concat(LogID) FROM (SELECT LogID FROM "
                                         "tblZChamberLogData WHERE ChamberID = %1 ORDER BY LogID)")
                              .arg(chamber))
                && q.next())
                ids = q.value(0).toString();
        }
        QSqlDatabase::removeDatabase(name);
        return ids;
    };
    tickBoth(18);
    ASSERT_EQ(p.lblLogInfo(1)->text(), QStringLiteral("3"));
    ASSERT_EQ(p2.lblLogInfo(1)->text(), QStringLiteral("3"));

    ASSERT_TRUE(QFile::remove(GS_strLOGFile));
    tickBoth(6);
    // Deleted, or moved to another disk: a whole copy of it is made in the program folder, and each
    // window says so, then where it is.
    const QString shown = QDir::toNativeSeparators(GS_strLOGFile);
    const QString told
        = QStringLiteral("The data log %1 was deleted or moved to another disk. A whole copy of it, holding every "
                         "reading up to then, is being made in its folder. A new data log was made at its path and "
                         "logging goes on into it.")
              .arg(shown);
    EXPECT_EQ(host.messages, QStringList { QStringLiteral("2|Timer Logging Function|%1|5002").arg(told) });
    ASSERT_TRUE(WaitFor([&] { return host.messages.size() == 2 && host2.messages.size() == 2; }, 30000));
    const QStringList kept = QDir(home.path()).entryList({ QStringLiteral("AppSysLOG.mde.kept-*") });
    ASSERT_EQ(kept.size(), 1);
    const QString keptText
        = QStringLiteral("A whole copy of the data log %1, holding every reading up to when it was deleted or moved, "
                         "is kept in %2: open or copy that file by itself, in place of a copy made by the move; it "
                         "needs nothing beside it.")
              .arg(shown, QDir::toNativeSeparators(home.file(kept.first())));
    const QStringList messages { QStringLiteral("2|Timer Logging Function|%1|5002").arg(told),
        QStringLiteral("2|Timer Logging Function|%1|5002").arg(keptText) };
    EXPECT_EQ(host.messages, messages);
    EXPECT_EQ(host2.messages, messages);
    EXPECT_EQ(p.lblLogInfo(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(p2.lblLogInfo(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(stored(7), QStringLiteral("1"));
    EXPECT_EQ(stored(8), QStringLiteral("1"));

    tickBoth(12);
    EXPECT_EQ(p.lblLogInfo(1)->text(), QStringLiteral("3"));
    EXPECT_EQ(p2.lblLogInfo(1)->text(), QStringLiteral("3"));
    EXPECT_EQ(stored(7), QStringLiteral("1,2,3"));
    EXPECT_EQ(stored(8), QStringLiteral("1,2,3"));
    EXPECT_EQ(host.messages, messages);
    EXPECT_EQ(host2.messages, messages);
    EXPECT_EQ(ErrorLogTexts(home.read(QStringLiteral("Mervane32Err.Log"))), (QStringList { told, keptText }));
    GS_strErrLogFile.clear();
}

// The data log renamed away while the disk is full and two chamber windows log, a third window not
// logging: the rows the file still holds only in its write-ahead log cannot go into it, so the logging
// windows are told once and store nothing; once there is room they go in, a data log is made anew at
// the path, each logging window is told once more, and every window's count follows the file at the
// path, the one that does not log too. The file moved away holds every row that was counted.
TEST_F(LoggingPageTest, dataLogRenamedAwayOnAFullDiskKeepsItsRowsAndLoggingComesBackWithRoom)
{
    SmallFileSystem fs(QStringLiteral("2m"));
    if (!fs.Mounted())
        GTEST_SKIP() << "no small file system here: " << fs.FailureReason().toStdString();
    GS_strErrLogFile = home.file(QStringLiteral("Mervane32Err.Log"));
    ASSERT_TRUE(DbSchema::CreateMissing(fs.path(), { QStringLiteral("AppSysLOG.mde") }, nullptr, nullptr));
    GO_objDBSupport = nullptr;
    store.reset();
    GS_strLOGFile = fs.file(QStringLiteral("AppSysLOG.mde"));
    store = std::make_unique<clsDBSupport>();
    GO_objDBSupport = store.get();
    // Chamber 9's rows, still in the write-ahead log, make the file grow when they go into it.
    seed(9, 600);

    link.logSetup = QStringLiteral("1,1,0,0,0,0,0,0,0;0");
    LoggingPage &p = makePage();
    setPanelValues(InterfaceId::QY3);
    OtherWindow w2(*this, 8), w3(*this, 9);
    FakePageHost &host2 = w2.host, &host3 = w3.host;
    FakeLink &link2 = w2.link;
    LoggingPage &p2 = *w2.page, &p3 = *w3.page;
    ASSERT_EQ(p3.lblLogInfo(1)->text(), QStringLiteral("600"));
    p.OnLogButtonClick(0);
    p2.OnLogButtonClick(0);
    // A fourth window starts logging while no data log can be written.
    OtherWindow w4(*this, 10);
    FakePageHost &host4 = w4.host;
    FakeLink &link4 = w4.link;
    LoggingPage &p4 = *w4.page;
    // The other windows hear of the store's news once control is back in the event loop.
    const auto tickBoth = [&](int n) {
        for (int i = 0; i < n; ++i) {
            LoggingPageFixture::tickBoth(p, p2, link2, 1);
            link4.currentTime = link.currentTime;
            if (link4.logEnable)
                p4.OnLogDataTimer();
        }
        QCoreApplication::processEvents();
    };
    tickBoth(18);
    ASSERT_EQ(p.lblLogInfo(1)->text(), QStringLiteral("3"));
    ASSERT_EQ(p2.lblLogInfo(1)->text(), QStringLiteral("3"));

    const QString moved = fs.file(QStringLiteral("AppSysLOG.old"));
    ASSERT_TRUE(fs.Fill());
    ASSERT_TRUE(QFile::rename(GS_strLOGFile, moved));
    tickBoth(12);
    const QString shown = QDir::toNativeSeparators(GS_strLOGFile);
    const QString waiting
        = QStringLiteral("The data log %1 is no longer at its path and cannot take its last "
                         "readings now: There is not enough space on the disk. Readings are "
                         "not stored until it can.")
              .arg(shown);
    // Told once, and not pushed out of the message panel by a failure of each row that follows.
    QStringList messages { QStringLiteral("13|Timer Logging Function|%1|5002").arg(waiting) };
    EXPECT_EQ(host.messages, messages);
    EXPECT_EQ(host2.messages, messages);
    EXPECT_TRUE(host3.messages.isEmpty());
    for (LoggingPage *w : { &p, &p2, &p3 })
        EXPECT_EQ(w->lblLogInfo(1)->text(), QStringLiteral("0"));
    p4.OnLogButtonClick(0);
    tickBoth(12);
    EXPECT_EQ(host4.messages, messages);
    EXPECT_EQ(p4.lblLogInfo(1)->text(), QStringLiteral("0"));

    fs.Unfill();
    tickBoth(6);
    const QString madeAnew
        = QStringLiteral("The data log %1 is no longer at its path; a new data log was made "
                         "there and logging goes on into it.")
              .arg(shown);
    messages.append(QStringLiteral("2|Timer Logging Function|%1|5002").arg(madeAnew));
    EXPECT_EQ(host.messages, messages);
    EXPECT_EQ(host2.messages, messages);
    EXPECT_EQ(host4.messages, messages);
    EXPECT_TRUE(host3.messages.isEmpty());
    EXPECT_EQ(p4.lblLogInfo(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(p.lblLogInfo(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(p2.lblLogInfo(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(p3.lblLogInfo(1)->text(), QStringLiteral("0"));
    EXPECT_EQ(
        logScalar(QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE Deleted = 0")).toInt(), 3);
    EXPECT_EQ(
        ErrorLogTexts(home.read(QStringLiteral("Mervane32Err.Log"))), QStringList({ waiting, madeAnew }));

    // The file moved away holds every row counted before, by itself.
    EXPECT_FALSE(QFile::exists(moved + QStringLiteral("-wal")));
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(moved);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("ok"));
        q.finish();
        ASSERT_TRUE(
            q.exec(QStringLiteral("SELECT ChamberID, count(*) FROM tblZChamberLogData WHERE Deleted = 0 "
                                  "GROUP BY ChamberID ORDER BY ChamberID")));
        QStringList rows;
        while (q.next())
            rows.append(q.value(0).toString() + u':' + q.value(1).toString());
        EXPECT_EQ(rows, QStringList({ "7:3", "8:3", "9:600" }));
    }
    QSqlDatabase::removeDatabase(name);
    GS_strErrLogFile.clear();
}

struct LoggingLimitTest : LoggingPageFixture {
    QString options() const override { return QStringLiteral("MAXLOGRECORDS = 3"); }
};

TEST_F(LoggingLimitTest, lastRowIsWrittenThenTheNextDueTickStopsLogging)
{
    seed(7, 2);
    link.logSetup = QStringLiteral("1,1,0,0,0,0,0,0,0;0");
    LoggingPage &p = makePage();
    setPanelValues(InterfaceId::QY3);
    p.OnLogButtonClick(0);
    tick(6);
    EXPECT_EQ(
        logScalar(QStringLiteral("SELECT max(LogID) FROM tblZChamberLogData WHERE ChamberID = 7")).toInt(),
        3);
    tick(5);
    EXPECT_TRUE(link.logEnable);
    tick();
    EXPECT_TRUE(host.status.contains(QStringLiteral("Reached Limit of 3, Logging Stopped")));
    EXPECT_FALSE(link.logEnable);
    EXPECT_FALSE(p.TimerActive());
    EXPECT_EQ(
        logScalar(QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = 7")).toInt(), 3);
    // Enabling again is refused at the limit.
    p.OnLogButtonClick(0);
    EXPECT_EQ(host.status.last(), QStringLiteral("Reached Limit of 3, Logging Stopped"));
    EXPECT_FALSE(link.logEnable);
}

TEST_F(LoggingPageTest, intervalKeyPadTakesTenthsFromPointOneToAHundred)
{
    LoggingPage &p = makePage();
    p.OnLogButtonClick(6);
    EXPECT_EQ(host.keyPads, QStringList({ QStringLiteral("1.0") }));
    EXPECT_EQ(p.FCommitLogInterval(QStringLiteral("0.05")),
        QStringLiteral("Entry should be between 0.1 and 100 minutes...Try again....."));
    EXPECT_EQ(p.FCommitLogInterval(QStringLiteral("100.1")),
        QStringLiteral("Entry should be between 0.1 and 100 minutes...Try again....."));
    EXPECT_EQ(p.FCommitLogInterval(QStringLiteral("abc")), QStringLiteral("Invalid Entry try again."));
    EXPECT_EQ(p.FCommitLogInterval(QString()), QStringLiteral("Invalid Entry try again."));
    EXPECT_TRUE(link.savedSetups.isEmpty());
    EXPECT_EQ(p.FCommitLogInterval(QStringLiteral("0.1")), QString());
    EXPECT_EQ(p.lblLogInfo(2)->text(), QStringLiteral("0.1"));
    EXPECT_EQ(link.logSetup, QStringLiteral("1,0,0,0,0,0,0,0,0;0"));
}

TEST_F(LoggingPageTest, clearFreesTheChambersRowsWithProgressAndLeavesOthers)
{
    seed(7, 4500);
    seed(8, 10);
    LoggingPage &p = makePage();
    p.PEnableLogSelect(true);
    std::vector<qint32> reported;
    QObject::connect(&p.LogData(), &clsCLogData::EvUpdateRecCount, [&](qint32 n) { reported.push_back(n); });
    p.cmdlog(1)->click();
    EXPECT_EQ(host.status.last(), QStringLiteral("Operation Complete..."));
    EXPECT_EQ(p.lblLogInfo(1)->text(), QStringLiteral("0"));
    EXPECT_EQ(reported, (std::vector<qint32> { 2500, 500 }));
    EXPECT_EQ(
        logScalar(QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = 8")).toInt(), 10);
    EXPECT_FALSE(ExportClearBusy::IsSet());
    for (int i = 0; i <= 9; ++i)
        EXPECT_TRUE(p.cmdlog(i)->isEnabled()) << i;
    p.cmdlog(1)->click();
    EXPECT_EQ(host.status.last(), QStringLiteral("No Entrys to clear!!!"));
}

// A clear the database refuses part-way says what happened and how many rows remain, never that the
// log had no rows; the rows freed before stay free and a later clear frees the rest.
TEST_F(LoggingPageTest, clearThatTheDatabaseRefusesSaysWhy)
{
    seed(7, 4500);
    LoggingPage &p = makePage();
    p.PEnableLogSelect(true);
    QObject::connect(&p.LogData(), &clsCLogData::EvUpdateRecCount,
        [&](qint32) { logSql(QStringLiteral("PRAGMA query_only = 1")); });
    p.cmdlog(1)->click();
    EXPECT_EQ(host.messages,
        QStringList({ QStringLiteral("8|Clear Log Function|The database file is read-only.|5002") }));
    EXPECT_EQ(host.status.last(), QStringLiteral("Clear Log stopped, 2500 records remain."));
    EXPECT_EQ(p.lblLogInfo(1)->text(), QStringLiteral("2500"));
    EXPECT_EQ(
        logScalar(QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = 7")).toInt(),
        2500);
    EXPECT_FALSE(ExportClearBusy::IsSet());

    logSql(QStringLiteral("PRAGMA query_only = 0"));
    QObject::disconnect(&p.LogData(), &clsCLogData::EvUpdateRecCount, nullptr, nullptr);
    p.cmdlog(1)->click();
    EXPECT_EQ(host.status.last(), QStringLiteral("Operation Complete..."));
    EXPECT_EQ(p.lblLogInfo(1)->text(), QStringLiteral("0"));
}

TEST_F(LoggingPageTest, clearStoppedByItsWindowsDisconnectSaysSoAndAnotherWindowCannotStopIt)
{
    seed(7, 30000);
    LoggingPage &p = makePage();
    FakeLink otherLink;
    otherLink.conStatus = true;
    FakePageHost otherHost;
    LoggingPage other(otherHost, otherLink);
    bool otherTried = false;
    // While the clear runs, the other window cancels its export and disconnects; then this one
    // disconnects.
    QObject::connect(&p.LogData(), &clsCLogData::EvUpdateRecCount, [&](qint32) {
        if (!otherTried) {
            otherTried = true;
            other.OnLogButtonClick(5);
            other.PStopForDisconnect();
            other.OnLogButtonClick(1);
            EXPECT_EQ(otherHost.status.last(),
                QStringLiteral("Export or Clear Log function being performed by another chamber.  "));
        } else {
            p.PStopForDisconnect();
        }
    });
    p.cmdlog(1)->click();
    EXPECT_TRUE(otherTried);
    const qint32 left
        = logScalar(QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ChamberID = 7 AND "
                                   "Deleted = 0"))
              .toInt();
    EXPECT_GT(left, 0);
    EXPECT_EQ(host.status.last(), QStringLiteral("Clear Log stopped, %1 records remain.").arg(left));
    EXPECT_EQ(p.lblLogInfo(1)->text(), QString::number(left));
    EXPECT_FALSE(ExportClearBusy::IsSet());
}

} // namespace
