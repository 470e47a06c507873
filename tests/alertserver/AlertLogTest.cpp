// The log writer: the three lists, the file, and its rotation.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "alertserver/engine/AlertLog.h"

#include "TestSupport.h"

namespace
{
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A log of exactly size bytes: numbered lines "Lnnnnnn" + filler, each 100 bytes with its CR LF.
QByteArray numberedLog(qint64 size)
{
    QByteArray out;
    int n = 0;
    while (out.size() + 200 <= size)
        out += QByteArray("L") + QByteArray::number(n++).rightJustified(6, '0') + QByteArray(91, 'x')
            + "\r\n";
    out += QByteArray(size - out.size() - 2, 'y') + "\r\n"; // the last line takes the odd bytes
    return out;
}
} // namespace

TEST(AlertLog, lineBreaksAreRemovedAndTheTargetChoosesTheLists)
{
    QTemporaryDir dir;
    AlertLog log(dir.path());
    ASSERT_TRUE(log.AppendToFile({}));
    QString text = QStringLiteral("EMail Status: Rcvd<< 250 OK\r\n");
    log.DumpStr(text, kLogEmail);
    EXPECT_EQ(text, "EMail Status: Rcvd<< 250 OK");
    log.Dump(QStringLiteral("fax\nline"), kLogFax);
    log.Dump(QStringLiteral("error"), kLogOnly);
    log.Dump(QStringLiteral("other"), 5);
    EXPECT_EQ(log.lstEmailStatus.lines(), QStringList({ "EMail Status: Rcvd<< 250 OK" }));
    EXPECT_EQ(log.lstFaxStatus.lines(), QStringList({ "faxline" }));
    EXPECT_EQ(log.lstStatus.lines().size(), 4);
    EXPECT_EQ(
        read(log.FilePath()), QByteArray("EMail Status: Rcvd<< 250 OK\r\nfaxline\r\nerror\r\nother\r\n"));
}

TEST(AlertLog, listsKeepTheNewest280Lines)
{
    QTemporaryDir dir;
    AlertLog log(dir.path());
    for (int i = 1; i <= 281; ++i)
        log.Dump(QString::number(i), kLogEmail);
    EXPECT_EQ(log.lstEmailStatus.lines().size(), 280);
    EXPECT_EQ(log.lstEmailStatus.lines().first(), "2");
    EXPECT_EQ(log.lstStatus.lines().last(), "281");
}

TEST(AlertLog, missingFileLeavesLinesInTheListsAndSaysWhy)
{
    QTemporaryDir dir;
    AlertLog log(dir.path());
    log.Dump(QStringLiteral("nowhere"));
    EXPECT_EQ(log.lstStatus.lines(), QStringList({ "nowhere" }));
    EXPECT_FALSE(QFile::exists(log.FilePath()));
    EXPECT_EQ(log.lblDumpStrFunctErr(), "Logging Error in DumpStr() 53: File not found");
}

TEST(AlertLog, rotatesOnlyAbove512000BytesAndKeepsWhatFollowsThe300000thByte)
{
    QTemporaryDir dir;
    AlertLog log(dir.path());
    write(log.FilePath(), numberedLog(512000));
    log.Dump(QStringLiteral("next"));
    EXPECT_EQ(read(log.FilePath()).size(), 512000 + 6) << "exactly 512000 bytes is not rotated";

    write(log.FilePath(), numberedLog(512001));
    log.Dump(QStringLiteral("after"));
    const QByteArray kept = read(log.FilePath());
    // Lines of 100 bytes: the copy passes 300000 bytes with line 3000 (0-based 2999 ends at 300000,
    // line 3000 ends at 300100), which is dropped with everything before it.
    EXPECT_TRUE(kept.startsWith("L003001")) << kept.left(20).toStdString();
    EXPECT_TRUE(kept.endsWith("\r\nafter\r\n"));
    EXPECT_LT(kept.size(), 300000);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({ "REzevEzuLog.txt" }));
}

// A rotation that the disk cannot take whole keeps the log exactly as it was, says why, and leaves the
// line in the lists only; with room it rotates. The lines the rotation keeps take more than a page
// and stay in the write buffer until the new log is put in place.
TEST(AlertLog, aRotationOntoAFullDiskKeepsTheLogWhole)
{
    SmallFileSystem small;
    if (!small.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here: " << small.FailureReason().toStdString();
    // The copy passes 300000 bytes a second time with line 6001: the lines from 6002 on are kept.
    const QByteArray full = numberedLog(606500);
    const QByteArray kept = full.mid(600200);
    ASSERT_TRUE(kept.startsWith("L006002"));
    ASSERT_GT(kept.size(), 4096);
    // Room left on the disk: none, a page, and enough for the kept lines.
    for (const qint64 room : { 0, 4096, 64 * 1024 }) {
        SCOPED_TRACE(room);
        AlertLog log(small.path());
        write(log.FilePath(), full);
        ASSERT_TRUE(small.Fill(room));
        log.Dump(QStringLiteral("next"));
        EXPECT_EQ(log.lstStatus.lines(), QStringList({ "next" }));
        if (room > kept.size()) {
            EXPECT_EQ(read(log.FilePath()), kept + "next\r\n");
            EXPECT_EQ(log.lblDumpStrFunctErr(), QString());
        } else {
            EXPECT_EQ(read(log.FilePath()), full);
            EXPECT_EQ(log.lblDumpStrFunctErr(), "Logging Error in DumpStr() 61: Disk full");
        }
        EXPECT_EQ(QDir(small.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            QStringList({ "REzevEzuLog.txt", "filler" }));
        small.Unfill();
    }
}
