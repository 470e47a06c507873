// The comma-separated export of a chamber's log, byte for byte, on a real AppSysLOG.mde.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <sys/stat.h>

#include "DataStoreFixture.h"
#include "core/DbFailure.h"
#include "core/modACSupport.h"
#include "platform/TerminationSignal.h"

namespace
{

struct DataLogExportTest : DataLogFixture {
    clsCLogData rec;
    QString csv;
    void SetUp() override
    {
        DataLogFixture::SetUp();
        csv = home.file(QStringLiteral("Oven_2_D03052000.csv"));
        rec.setActiveChamberID(7);
        rec.setExportEnable(true);
        rec.setLogTitleStr(QStringLiteral("Title"));
    }
    void write(qint32 chamber, qint32 logId, const QDateTime &when, bool celsius, const QString &values,
        const QString &names)
    {
        clsCLogData w;
        w.setActiveChamberID(chamber);
        w.setLogID(logId);
        w.setLogTime(when);
        w.setCntrlrTempMode(celsius);
        w.setLogDataStr(values);
        w.setLogFieldStr(names);
        ASSERT_EQ(w.FUpdateLog(), 0);
    }
    void writeFile(const QByteArray &bytes)
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray file() const { return home.read(QStringLiteral("Oven_2_D03052000.csv")); }
};

const QDateTime kMarch5 { QDate(2000, 3, 5), QTime(14, 7, 9) };

} // namespace

TEST_F(DataLogExportTest, fileHoldsTitleThenRowsInTimeOrderInTheirValueForms)
{
    // Written out of time order, with another chamber's row and a freed row in between.
    write(
        7, 2, kMarch5.addSecs(1), false, QStringLiteral("12345680,-10000"), QStringLiteral("CH1Act,UUT001"));
    write(8, 1, kMarch5, true, QStringLiteral("1"), QStringLiteral("CH1Act"));
    write(7, 1, kMarch5, true, QStringLiteral("75.5,80,0.1"), QStringLiteral("CH1Act,CH1Setp,UUT001"));
    exec(conn(),
        QStringLiteral("INSERT INTO tblZChamberLogData (ChamberID, Deleted, LogTime) "
                       "VALUES (-1, -1, '1999-01-01 00:00:00')"));
    writeFile(QByteArray(500, 'z')); // an older, longer file of the same name is replaced

    rec.setLogTitleStr(
        QStringLiteral("LogID,ChamberID,TempMode,LogTime,Date,Time,CH1Act,CH1SetP,M00-T00,At"));
    ASSERT_TRUE(rec.FGetExportData(QStringLiteral("LogID,ChamberID,TempMode,LogTime,Date,Time,CH1Act,CH1SetP,"
                                                  "[UUT001] as [M00-T00], [LogTime] AS [Time]"),
        csv));
    EXPECT_EQ(file(),
        QByteArray("LogID,ChamberID,TempMode,LogTime,Date,Time,CH1Act,CH1SetP,M00-T00,At\r\n"
                   "1,7,True,03/05/2000 14:07:09,03/05/2000,14:07:09,75.5,80,0.1,14:07:09\r\n"
                   "2,7,False,03/05/2000 14:07:10,03/05/2000,14:07:10,12345680,,-10000,14:07:10\r\n"));
}

TEST_F(DataLogExportTest, emptyItemOfTheListGivesAnEmptyField)
{
    write(7, 1, kMarch5, true, QStringLiteral("3"), QStringLiteral("CH2Act"));
    ASSERT_TRUE(rec.FGetExportData(QStringLiteral("LogID,,CH2Act,"), csv));
    EXPECT_EQ(file(), QByteArray("Title\r\n1,,3,\r\n"));
}

TEST_F(DataLogExportTest, refusedListsWriteNoFileAndRunNothing)
{
    write(7, 1, kMarch5, true, QStringLiteral("3"), QStringLiteral("CH2Act"));
    const char *lists[] = {
        "LogID,NoSuchColumn",
        "LogID; DROP TABLE tblZChamberLogData",
        "LogID,(SELECT 1)",
        "LogID,[CH1Act] as [x] extra",
        "*",
        "LogID FROM tblZChamberLogData --",
    };
    for (const char *list : lists) {
        SCOPED_TRACE(list);
        EXPECT_FALSE(rec.FGetExportData(QLatin1String(list), csv));
        EXPECT_FALSE(QFile::exists(csv));
    }
    EXPECT_EQ(count(QStringLiteral("1")), 1);
}

TEST_F(DataLogExportTest, noExportWithoutRowsOrWithoutTheEnable)
{
    writeFile("keep me");
    EXPECT_FALSE(rec.FGetExportData(QStringLiteral("LogID"), csv)); // the chamber has no rows
    EXPECT_EQ(file(), QByteArray("keep me"));

    write(7, 1, kMarch5, true, QStringLiteral("3"), QStringLiteral("CH2Act"));
    rec.setExportEnable(false);
    EXPECT_FALSE(rec.FGetExportData(QStringLiteral("LogID"), csv));
    EXPECT_FALSE(store->FGetExportData(rec, QStringLiteral("LogID"), csv));
    EXPECT_EQ(file(), QByteArray("keep me"));
}

TEST_F(DataLogExportTest, rowsWithOneTimeAreAllWrittenOnceAcrossReads)
{
    // More rows than one read takes, all with the same time: the order falls back to the row key.
    exec(conn(),
        QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 2500) "
                       "INSERT INTO tblZChamberLogData (LogID, ChamberID, LogTime, Deleted) "
                       "SELECT i, 7, '2000-03-05 14:07:09', 0 FROM k"));
    QByteArray expected("Title\r\n");
    for (int i = 1; i <= 2500; ++i)
        expected += QByteArray::number(i) + "\r\n";
    ASSERT_TRUE(rec.FGetExportData(QStringLiteral("LogID"), csv));
    EXPECT_EQ(file(), expected);
}

TEST_F(DataLogExportTest, cancelStopsAfterTheThousandRowsOfTheFirstReadAndKeepsTheirLines)
{
    seed(7, 1500);
    // The operator's Cancel runs while the export lets events through.
    QTimer::singleShot(0, &rec, [this] { rec.setExportEnable(false); });
    ASSERT_TRUE(rec.FGetExportData(QStringLiteral("LogID"), csv));
    const QList<QByteArray> lines = file().split('\n');
    // Title, the rows of the first read (1000), and the empty rest after the last line end.
    ASSERT_EQ(lines.size(), 1002);
    EXPECT_EQ(lines[1000], QByteArray("1000\r"));
    EXPECT_FALSE(rec.ExportEnable());
}

// An export that meets a full disk leaves what was under its name exactly as it was, leaves nothing of
// itself behind, and says why: the disk filling while the export writes, over the day's earlier export
// of the same name; and a disk full from the start, without one.
TEST_F(DataLogExportTest, exportOntoAFullDiskKeepsTheEarlierFileAndSaysWhy)
{
    SmallFileSystem small;
    if (!small.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here: " << small.FailureReason().toStdString();
    seed(7, 2500);
    const QString name = small.file(QStringLiteral("Oven_2_D03052000.csv"));
    const QByteArray earlier = "Title\r\n1\r\n2\r\n";
    const auto read = [&]() {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const struct {
        const char *name;
        bool earlierFile;
        bool fullAtStart;
    } cases[] = {
        { "filled part-way, over the earlier export", true, false },
        { "full from the start, no earlier export", false, true },
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        QFile::remove(name);
        if (k.earlierFile) {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(earlier);
        }
        if (k.fullAtStart)
            ASSERT_TRUE(small.Fill());
        const QMetaObject::Connection filling
            = QObject::connect(&rec, &clsCLogData::EvExportProgress, [&] { small.Fill(); });
        DbFailure failure;
        EXPECT_FALSE(rec.FGetExportData(QStringLiteral("LogID"), name, &failure));
        QObject::disconnect(filling);
        EXPECT_EQ(failure.number, 112);
        EXPECT_EQ(failure.text, QStringLiteral("There is not enough space on the disk."));
        if (k.earlierFile)
            EXPECT_EQ(read(), earlier);
        else
            EXPECT_FALSE(QFile::exists(name));
        QStringList expected { QStringLiteral("filler") };
        if (k.earlierFile)
            expected.prepend(QStringLiteral("Oven_2_D03052000.csv"));
        EXPECT_EQ(QDir(small.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        small.Unfill();
    }
    // With room again the whole export is put in place under the name.
    ASSERT_TRUE(rec.FGetExportData(QStringLiteral("LogID"), name));
    EXPECT_EQ(read().count('\n'), 2501);
    EXPECT_EQ(QDir(small.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("Oven_2_D03052000.csv") });
}

// The system's request to end (SIGTERM, SIGINT or SIGHUP) arriving while an export writes: the
// program's end, which never returns to the export, leaves nothing of it in the export folder, and
// the day's earlier file of the name stays as it was. The folder is looked at where the process ends.
TEST_F(DataLogExportTest, theSystemsEndWhileAnExportWritesLeavesOnlyTheEarlierFile)
{
    seed(7, 10000);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = folder.filePath(QStringLiteral("Oven_2_D03052000.csv"));
    const QByteArray earlier = "Title\r\n1\r\n2\r\n";
    const auto listing
        = [&] { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    const auto read = [&] {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The program's end in this process records what it leaves instead of ending it.
    struct EndCaught {
        QList<QStringList> left;
        QList<QByteArray> kept;
        ~EndCaught() { PSetProgramEndHook({}); }
    } end;
    PSetProgramEndHook([&](int) {
        end.left << listing();
        end.kept << read();
    });
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::terminationRequested, [] { PEndProgram(0); });

    for (const int signalNumber : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE(signalNumber);
        end.left.clear();
        end.kept.clear();
        // The export goes on once the hook has returned: each run starts from the earlier file alone.
        for (const QString &left : listing())
            QFile::remove(folder.filePath(left));
        {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(earlier);
        }
        QStringList whileWriting;
        const QMetaObject::Connection request = QObject::connect(&rec, &clsCLogData::EvExportProgress, [&] {
            if (!whileWriting.isEmpty())
                return;
            whileWriting = listing();
            ASSERT_EQ(::raise(signalNumber), 0);
        });
        rec.FGetExportData(QStringLiteral("LogID"), name);
        QObject::disconnect(request);
        // The export had its file under a temporary name beside the earlier one when the request came.
        ASSERT_EQ(whileWriting.size(), 2) << whileWriting.join(u' ').toStdString();
        ASSERT_EQ(end.left.size(), 1) << "the program did not end while the export wrote";
        EXPECT_EQ(end.left.first(), QStringList { QStringLiteral("Oven_2_D03052000.csv") });
        EXPECT_EQ(end.kept.first(), earlier);
    }
}

// A file under the export's name that its owner may not write is one the operator marked to keep: the
// export leaves it as it was, makes no file, and says why. The mode decides, not whether this process
// could write the file: the tests may run as root.
TEST_F(DataLogExportTest, exportOntoAFileItsOwnerMayNotWriteKeepsItAndSaysWhy)
{
    write(7, 1, kMarch5, true, QStringLiteral("3"), QStringLiteral("CH2Act"));
    const QByteArray earlier = "keep me";
    const struct {
        mode_t mode;
        bool replaced;
    } cases[] = {
        { 0444, false }, // read-only
        { 0464, false }, // the group may write it, the owner may not
        { 0640, true }, // and keeps its mode
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(QByteArray::number(k.mode, 8).toStdString());
        QFile::remove(csv);
        writeFile(earlier);
        ASSERT_EQ(::chmod(QFile::encodeName(csv).constData(), k.mode), 0);
        DbFailure failure;
        EXPECT_EQ(rec.FGetExportData(QStringLiteral("LogID"), csv, &failure), k.replaced);
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(csv).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, k.mode);
        if (k.replaced) {
            EXPECT_EQ(file(), QByteArray("Title\r\n1\r\n"));
            EXPECT_EQ(failure.number, 0);
        } else {
            EXPECT_EQ(file(), earlier);
            EXPECT_EQ(failure.number, 5);
            EXPECT_EQ(failure.text, QStringLiteral("Access is denied."));
        }
        EXPECT_EQ(QDir(home.path()).entryList({ QStringLiteral("*.csv*") }, QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("Oven_2_D03052000.csv") });
    }
}
