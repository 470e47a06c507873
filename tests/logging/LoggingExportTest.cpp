// The export of a chamber's log from its logging page: the file as written, the refused names, the
// cancel part-way, one export at a time in the program, and the folder chosen from the keys alone.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "core/DbFileWatch.h"
#include "logging/DisplayUUT.h"
#include "logging/ExportClearBusy.h"
#include "logging/LogUUTCTL.h"
#include "LoggingPageFixture.h"

namespace
{

struct LoggingExportTest : LoggingPageFixture {
    QString folder;
    void SetUp() override
    {
        LoggingPageFixture::SetUp();
        QDir(home.path()).mkdir(QStringLiteral("export"));
        folder = home.file(QStringLiteral("export")) + u'/';
        dbMain->setGS_strExportFolderName(folder);
    }
    // Rows written by the logging timer itself: every six seconds from 10:00:00 on.
    void logRows(LoggingPage &p, int rows)
    {
        p.OnLogButtonClick(0);
        tick(6 * rows);
        p.OnLogButtonClick(0);
    }
    QByteArray exportAs(LoggingPage &p, const QString &name)
    {
        p.OnLogButtonClick(2);
        p.txtExportFilename()->setText(name);
        p.cmdlog(4)->click();
        QFile f(folder + name + QStringLiteral(".csv"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(LoggingExportTest, fileHoldsTheChosenColumnsByteForByte)
{
    const QByteArray head = "LogID,ChamberID,TempMode,LogTime,Date,Time";
    const struct {
        const char *name;
        InterfaceId model;
        const char *setup;
        QByteArray header;
        QByteArray firstRow;
    } cases[] = {
        { "boxes1and3", InterfaceId::QY3, "1,1,0,1,0,0,0,0,0;0", head + ",CH1Act,CH1Cool",
            "1,7,True,03/03/2026 10:00:06,03/03/2026,10:00:06,10.8,11.1" },
        { "everyBox", InterfaceId::T4800, "1,1,1,1,1,1,1,1,1;0",
            head + ",CH1Act,CH1SetP,CH1Cool,CH1Heat,CH2Act,CH2SetP,CH2Hum,CH2DeHum",
            "1,7,True,03/03/2026 10:00:06,03/03/2026,10:00:06,80.7,80.6,81,80.9,81.3,81.2,81.5,81.6" },
        { "missingValuesOfAOneChannelModel", InterfaceId::W942, "1,1,1,0,0,1,0,0,0;0",
            head + ",CH1Act,CH1SetP,CH2Act",
            "1,7,True,03/03/2026 10:00:06,03/03/2026,10:00:06,40.8,40.7,-255" },
        { "tavrel5ModuleTwo", InterfaceId::QY5, "1,0,1,0,0,0,0,0,0;0",
            head + ",CH1SetP,S21,S22,S23,S24,S25,S26,S27,S28",
            "1,7,True,03/03/2026 10:00:06,03/03/2026,10:00:06,30.5,21,22,23,24,25,26,27,28.5" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        logSql(QStringLiteral("DELETE FROM tblZChamberLogData"));
        link.interfaceId = ToId(c.model);
        link.logSetup = QLatin1String(c.setup);
        link.currentTime = QDateTime(QDate(2026, 3, 3), QTime(10, 0, 0));
        LoggingPage &p = makePage();
        LogUUTCTL uut;
        DisplayUUT module2;
        std::array<DisplayUUT *, 8> displays {};
        displays[1] = &module2;
        p.SetUutControls(&uut, displays);
        uut.SET_UUT_SCANMODE(1);
        uut.SET_UUT_ENABLE(2, 1);
        uut.chkUUT(2)->click();
        module2.SetVals(QStringLiteral("21,22,23,24,25,26,27,28.5"));
        setPanelValues(c.model);
        logRows(p, 2);
        const QByteArray file = exportAs(p, QLatin1String(c.name));
        const QList<QByteArray> lines = file.split('\n');
        ASSERT_EQ(lines.size(), 4) << file.constData();
        EXPECT_EQ(lines[0], c.header + '\r');
        EXPECT_EQ(lines[1], c.firstRow + '\r');
        EXPECT_TRUE(lines[2].startsWith("2,7,True,03/03/2026 10:00:12,03/03/2026,10:00:12,"));
        EXPECT_EQ(lines[3], QByteArray());
        EXPECT_EQ(host.status.last(), QStringLiteral("*** Export file created. ***"));
        EXPECT_TRUE(p.fraDataLog()->isVisibleTo(&p));
        EXPECT_FALSE(p.fraExportFile()->isVisibleTo(&p));
        EXPECT_FALSE(ExportClearBusy::IsSet());
    }
}

TEST_F(LoggingExportTest, exportPanelProposesTheChamberNameAndChecksItAsTyped)
{
    seed(7, 1);
    link.logSetup = QStringLiteral("10,1,0,0,0,0,0,0,0;0");
    LoggingPage &p = makePage();
    p.OnLogButtonClick(2);
    EXPECT_EQ(p.txtExportFilename()->text(), QStringLiteral("Oven_2_D03032026"));
    EXPECT_EQ(p.lblExportFolderName()->text(), folder);
    EXPECT_TRUE(p.cmdlog(4)->isEnabled());
    for (int i = 0; i <= 3; ++i)
        EXPECT_FALSE(p.cmdlog(i)->isEnabled()) << i;

    p.txtExportFilename()->setText(QStringLiteral("Oven.2"));
    EXPECT_FALSE(p.cmdlog(4)->isEnabled());
    EXPECT_EQ(
        host.status.last(), QStringLiteral("Invalid Chars in found in filename ... \\ / . : * ?  < > | \""));

    // Typed forbidden characters never reach the name.
    p.txtExportFilename()->clear();
    QTest::keyClicks(p.txtExportFilename(), QStringLiteral("a/b.c:d"));
    EXPECT_EQ(p.txtExportFilename()->text(), QStringLiteral("abcd"));
    EXPECT_TRUE(p.cmdlog(4)->isEnabled());

    p.txtExportFilename()->clear();
    QTest::keyClick(p.txtExportFilename(), Qt::Key_Return);
    EXPECT_EQ(
        p.lblExportSts()->text(), QStringLiteral("Filename length must be at least 1 character(s) long "));
}

TEST_F(LoggingExportTest, nameIsCheckedAgainWhereTheFileIsWritten)
{
    seed(7, 1);
    link.logSetup = QStringLiteral("10,1,0,0,0,0,0,0,0;0");
    LoggingPage &p = makePage();
    p.OnLogButtonClick(2);
    for (const QString &bad :
        { QStringLiteral("../escape"), QStringLiteral("a\tb"), QStringLiteral("x\\y") }) {
        SCOPED_TRACE(bad.toStdString());
        p.txtExportFilename()->setText(bad);
        p.OnLogButtonClick(4); // as if the button had been left enabled
        EXPECT_EQ(p.lblExportSts()->text(),
            QStringLiteral("Invalid Chars in found in filename ... \\ / . : * ?  < > | \""));
        EXPECT_FALSE(ExportClearBusy::IsSet());
    }
    EXPECT_EQ(QDir(home.path()).entryList({ QStringLiteral("*.csv") }), QStringList());
    EXPECT_EQ(QDir(folder).entryList({ QStringLiteral("*.csv") }), QStringList());
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("escape.csv"))));
}

TEST_F(LoggingExportTest, cancelPartWayKeepsTheLinesWrittenAndFreesTheProgram)
{
    seed(7, 3500);
    link.logSetup = QStringLiteral("10,1,0,0,0,0,0,0,0;0");
    LoggingPage &p = makePage();
    std::vector<qint32> progress;
    QObject::connect(&p.LogData(), &clsCLogData::EvExportProgress, [&](qint32 rows) {
        progress.push_back(rows);
        EXPECT_TRUE(p.prgLogWork()->isVisibleTo(&p));
        // While it writes, another window cannot start an export or a clear, then this one cancels.
        EXPECT_TRUE(ExportClearBusy::IsSet());
        p.cmdlog(5)->click();
    });
    const QByteArray file = exportAs(p, QStringLiteral("part"));
    EXPECT_EQ(progress, std::vector<qint32> { 1000 });
    const QList<QByteArray> lines = file.split('\n');
    ASSERT_EQ(lines.size(), 1002)
        << lines[0].constData() << "/"
        << lines[1000].constData(); // the title, the first thousand rows, the empty rest
    EXPECT_EQ(
        QString::fromLatin1(lines[0]), QStringLiteral("LogID,ChamberID,TempMode,LogTime,Date,Time,CH1Act\r"));
    EXPECT_EQ(QString::fromLatin1(lines[1000]),
        QStringLiteral("1000,7,True,01/01/2000 00:16:40,01/01/2000,00:16:40,1000\r"));
    EXPECT_FALSE(ExportClearBusy::IsSet());
    EXPECT_FALSE(p.fraExportFile()->isVisibleTo(&p));
    EXPECT_FALSE(p.prgLogWork()->isVisibleTo(&p));
}

TEST_F(LoggingExportTest, refusesWithoutRowsWithoutAChoiceAndWhileAnotherRuns)
{
    link.logSetup = QStringLiteral("10,1,0,0,0,0,0,0,0;0");
    LoggingPage &p = makePage();
    p.OnLogButtonClick(2);
    EXPECT_EQ(host.status.last(), QStringLiteral("No Logs to Export...."));
    EXPECT_FALSE(p.fraExportFile()->isVisibleTo(&p));

    seed(7, 5);
    LoggingPage &q = makePage();
    q.chkField(1)->setChecked(false);
    q.OnLogButtonClick(2);
    EXPECT_EQ(host.status.last(), QStringLiteral("At least one item must be chosen for Exporting ..."));

    q.chkField(1)->setChecked(true);
    int other = 0;
    ASSERT_TRUE(ExportClearBusy::Take(&other));
    exportAs(q, QStringLiteral("busy"));
    EXPECT_EQ(host.status.last(),
        QStringLiteral("Export or Clear Log function being performed by another chamber.  "));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("busy.csv")));
    q.OnLogButtonClick(5); // this window's cancel leaves the other's export alone
    EXPECT_TRUE(ExportClearBusy::IsSet());
    ExportClearBusy::Release(&other);
}

// A keyboard-only operator chooses the export folder: the arrow keys move the folder list's highlight
// without opening anything, and Return (or Enter on the keypad) opens the highlighted folder, as a
// click on it does; the folder panel's OK then takes the folder open.
TEST_F(LoggingExportTest, folderIsChosenWithTheKeysAlone)
{
    for (const char *sub : { "alpha", "beta/inner", "gamma" })
        ASSERT_TRUE(QDir(folder).mkpath(QLatin1String(sub)));
    seed(7, 1);
    link.logSetup = QStringLiteral("10,1,0,0,0,0,0,0,0;0");
    LoggingPage &p = makePage();
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    const auto key = [&p](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(p.windowHandle(), k, m);
    };
    const auto focus = [] { return QApplication::focusWidget(); };
    const auto highlighted = [&p] {
        const QListWidgetItem *item = p.ExpDir()->currentItem();
        return item ? item->text() : QString();
    };

    for (QPushButton *button : { p.cmdlog(2), p.cmdlog(7) }) { // Export Log, Change Folder
        button->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
    }
    ASSERT_TRUE(p.fraExportFolder()->isVisible());
    ASSERT_EQ(focus(), p.cmdlog(8));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focus(), p.ExpDir());
    EXPECT_EQ(highlighted(), QStringLiteral(".."));

    const QString exportDir = QDir(folder).absolutePath();
    // Each step: the keys, then the folder open and the row highlighted.
    const struct {
        std::vector<Qt::Key> keys;
        Qt::KeyboardModifiers last;
        QString open;
        const char *highlight;
    } steps[] = {
        { { Qt::Key_Down, Qt::Key_Down }, {}, exportDir, "beta" }, // the arrows open nothing
        { { Qt::Key_Return }, {}, exportDir + QStringLiteral("/beta"), ".." },
        { { Qt::Key_Down, Qt::Key_Enter }, Qt::KeypadModifier, exportDir + QStringLiteral("/beta/inner"),
            ".." },
        { { Qt::Key_Return }, {}, exportDir + QStringLiteral("/beta"), "inner" }, // up: on the folder left
        { { Qt::Key_Up, Qt::Key_Return }, {}, exportDir, "beta" },
        { { Qt::Key_Down, Qt::Key_Return }, {}, exportDir + QStringLiteral("/gamma"), ".." },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.open.toStdString());
        for (size_t i = 0; i < step.keys.size(); ++i)
            key(step.keys[i], i + 1 == step.keys.size() ? step.last : Qt::NoModifier);
        EXPECT_EQ(p.ExpDirPath(), step.open);
        EXPECT_EQ(p.lblNewExportFolderName()->text(), step.open + u'/');
        EXPECT_EQ(highlighted(), QLatin1String(step.highlight));
        EXPECT_EQ(focus(), p.ExpDir());
    }

    key(Qt::Key_Tab);
    ASSERT_EQ(focus(), p.cmdlog(8));
    key(Qt::Key_Space);
    const QString chosen = exportDir + QStringLiteral("/gamma/");
    EXPECT_EQ(p.lblExportFolderName()->text(), chosen);
    EXPECT_EQ(dbMain->GS_strExportFolderName(), chosen);
    EXPECT_TRUE(p.fraExportFile()->isVisible());
    EXPECT_EQ(focus(), p.txtExportFilename());
}

} // namespace

// The configuration database renamed away while the page is up: the folder the operator chooses is
// the one this run's exports use, but it cannot be stored; the window is told so, and why, and the
// moved file keeps the folder it held.
TEST_F(LoggingExportTest, aFolderTheDatabaseCannotStoreIsUsedAndToldNotSaved)
{
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("gamma")));
    seed(7, 1);
    link.logSetup = QStringLiteral("10,1,0,0,0,0,0,0,0;0");
    LoggingPage &p = makePage();
    p.cmdlog(2)->click(); // Export Log
    p.cmdlog(7)->click(); // Change Folder
    const QList<QListWidgetItem *> gamma = p.ExpDir()->findItems(QStringLiteral("gamma"), Qt::MatchExactly);
    ASSERT_EQ(gamma.size(), 1);
    emit p.ExpDir()->itemClicked(gamma[0]);
    const QString dba = GS_strDBAFile;
    const QString moved = dba + QStringLiteral(".moved");
    ASSERT_TRUE(QFile::rename(dba, moved));
    const qsizetype told = host.messages.size();

    p.cmdlog(8)->click(); // OK
    const QString chosen = QDir(folder).absolutePath() + QStringLiteral("/gamma/");
    EXPECT_EQ(p.lblExportFolderName()->text(), chosen);
    EXPECT_EQ(dbMain->GS_strExportFolderName(), chosen);
    ASSERT_EQ(host.messages.size(), told + 1);
    EXPECT_EQ(host.messages.last(),
        QStringLiteral(
            "2|Export Folder Save|Export folder in use but not saved: The database %1 is no longer at "
            "its path; the change was not saved.|5002")
            .arg(dba));
    p.txtExportFilename()->setText(QStringLiteral("run"));
    p.cmdlog(4)->click();
    EXPECT_TRUE(QFile::exists(chosen + QStringLiteral("run.csv")));

    // The watch's check puts what the moved file was said to hold into it.
    DbFileWatch::CheckAll();
    QString held;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("moved"));
        db.setDatabaseName(moved);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT ExportFolderName FROM tblSSysOptions WHERE APPID = 1")) && q.next())
            held = q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("moved"));
    EXPECT_EQ(held, folder);
}

// The day's second export, to the name of the first, on a disk that fills while it writes: the first
// export stays as it was, nothing else is left in the folder, the window says why, and the file panel
// stays for another try, which writes the file once there is room.
TEST_F(LoggingExportTest, exportOntoAFillingDiskKeepsTheEarlierFileAndSaysWhy)
{
    SmallFileSystem small;
    if (!small.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here: " << small.FailureReason().toStdString();
    folder = small.path() + u'/';
    dbMain->setGS_strExportFolderName(folder);
    const QByteArray earlier = "LogID,ChamberID,TempMode,LogTime,Date,Time,CH1Act\r\n1,7,True,x,y,z,1\r\n";
    {
        QFile f(small.file(QStringLiteral("Oven_2_D03032026.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    seed(7, 2500);
    link.logSetup = QStringLiteral("10,1,0,0,0,0,0,0,0;0");
    LoggingPage &p = makePage();
    const QMetaObject::Connection filling
        = QObject::connect(&p.LogData(), &clsCLogData::EvExportProgress, [&] { small.Fill(); });
    EXPECT_EQ(exportAs(p, QStringLiteral("Oven_2_D03032026")), earlier);
    QObject::disconnect(filling);
    EXPECT_EQ(host.status.last(), QStringLiteral("*** Export file not created. ***"));
    EXPECT_EQ(host.messages,
        QStringList(
            { QStringLiteral("112|Export Log Function|There is not enough space on the disk.|5002") }));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        QStringList({ QStringLiteral("Oven_2_D03032026.csv"), QStringLiteral("filler") }));
    EXPECT_TRUE(p.fraExportFile()->isVisibleTo(&p));
    EXPECT_FALSE(ExportClearBusy::IsSet());

    small.Unfill();
    p.cmdlog(4)->click();
    EXPECT_EQ(host.status.last(), QStringLiteral("*** Export file created. ***"));
    QFile f(small.file(QStringLiteral("Oven_2_D03032026.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count('\n'), 2501);
}

// An export onto a file of the name that its owner may not write: the file stays as it was and the
// page says why in the words of the other refused files, the file panel left for another name.
TEST_F(LoggingExportTest, exportOntoAReadOnlyFileKeepsItAndSaysWhy)
{
    const QString name = folder + QStringLiteral("Oven_2_D03032026.csv");
    const QByteArray earlier = "LogID,ChamberID,TempMode,LogTime,Date,Time,CH1Act\r\n1,7,True,x,y,z,1\r\n";
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    ASSERT_TRUE(QFile::setPermissions(name, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    seed(7, 10);
    link.logSetup = QStringLiteral("10,1,0,0,0,0,0,0,0;0");
    LoggingPage &p = makePage();
    EXPECT_EQ(exportAs(p, QStringLiteral("Oven_2_D03032026")), earlier);
    EXPECT_EQ(host.status.last(), QStringLiteral("*** Export file not created. ***"));
    EXPECT_EQ(host.messages, QStringList { QStringLiteral("5|Export Log Function|Access is denied.|5002") });
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("Oven_2_D03032026.csv") });
    EXPECT_TRUE(p.fraExportFile()->isVisibleTo(&p));
    EXPECT_FALSE(ExportClearBusy::IsSet());
}
