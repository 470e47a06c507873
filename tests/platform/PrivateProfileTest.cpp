#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include "platform/PrivateProfile.h"
#include "platform/TextRules.h"

#include "TestSupport.h"

namespace
{

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(PrivateProfile, readsWithTheOldPlatformRules)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    writeAll(path,
        "; comment\r\n"
        "[Limits]\r\n"
        "  SPCH1Max = 500  \r\n"
        "Quoted=\"  x y \"\r\n"
        "Long=12345678901234567890123\r\n"
        "dup=first\r\n"
        "dup=second\r\n"
        "[ c7 ]\n"
        "CH1Type=2\n"
        "[LIMITS]\r\n"
        "Other=1\r\n");
    struct Case {
        const char *section, *key;
        qsizetype buffer;
        QString expected;
    };
    const Case cases[] = {
        { "LIMITS", "spch1max", 20, QStringLiteral("500") },
        { "limits", "Quoted", 20, QStringLiteral("  x y ") },
        { "LIMITS", "Long", 20, QStringLiteral("1234567890123456789") },
        { "LIMITS", "dup", 20, QStringLiteral("first") },
        { "C7", "CH1Type", 20, QStringLiteral("2") },
        { "LIMITS", "Other", 20, QStringLiteral("dflt") }, // the first section of a name wins
        { "Nope", "CH1Type", 20, QStringLiteral("dflt") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(GetPrivateProfileString(
                      QLatin1String(c.section), QLatin1String(c.key), QStringLiteral("dflt"), c.buffer, path),
            c.expected);
    }
    EXPECT_EQ(GetPrivateProfileString(QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("d"), 20,
                  dir.filePath(QStringLiteral("missing.ini"))),
        QStringLiteral("d"));
}

TEST(PrivateProfile, writesCreateReplaceAndAppendInPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.ini"));
    ASSERT_TRUE(WritePrivateProfileString(
        QStringLiteral("LIMITS"), QStringLiteral("A"), QStringLiteral("True"), path));
    ASSERT_TRUE(WritePrivateProfileString(
        QStringLiteral("LIMITS"), QStringLiteral("B"), QStringLiteral(" 500"), path));
    EXPECT_EQ(readAll(path), QByteArray("[LIMITS]\r\nA=True\r\nB= 500\r\n"));

    writeAll(path, "[S1]\r\nk=1\r\n\r\n; note\r\n[S2]\r\nx=1\r\n");
    ASSERT_TRUE(
        WritePrivateProfileString(QStringLiteral("s1"), QStringLiteral("K"), QStringLiteral("2"), path));
    ASSERT_TRUE(
        WritePrivateProfileString(QStringLiteral("S1"), QStringLiteral("new"), QStringLiteral("3"), path));
    ASSERT_TRUE(WritePrivateProfileString(
        QStringLiteral("C0"), QStringLiteral("CH1Type"), QStringLiteral(" 1"), path));
    EXPECT_EQ(readAll(path),
        QByteArray("[S1]\r\nK=2\r\n\r\n; note\r\nnew=3\r\n[S2]\r\nx=1\r\n[C0]\r\nCH1Type= 1\r\n"));
}

// A write that cannot be finished says why and leaves the file exactly as it was, with nothing of the
// new content beside it: a folder that does not exist, and a disk that fills up. The new content
// takes more pages than the old file, so a write over the old file in place, which would free those
// first, still runs out of room part-way; with a page left the new content runs out part-way through
// its own copy, and the reason is still the system's.
TEST(PrivateProfile, aFailedWriteLeavesTheFileWhole)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"),
        dir.filePath(QStringLiteral("sub/p.ini")), &error));
    EXPECT_FALSE(error.isEmpty());

    SmallFileSystem small;
    if (!small.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here: " << small.FailureReason().toStdString();
    const QString file = small.file(QStringLiteral("p.ini"));
    const QByteArray old = "[S]\r\nk=old\r\n[T]\r\nx=1\r\n";
    const QString value(6000, u'n');
    const QByteArray written = "[S]\r\nk=" + value.toLatin1() + "\r\n[T]\r\nx=1\r\n";
    // Room left on the disk: none, a page, and enough for the new content.
    for (const qint64 room : { 0, 4096, 64 * 1024 }) {
        SCOPED_TRACE(room);
        writeAll(file, old);
        ASSERT_TRUE(small.Fill(room));
        error.clear();
        const bool done
            = WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), value, file, &error);
        if (room == 0)
            EXPECT_FALSE(done) << "a full disk takes nothing";
        if (done) {
            EXPECT_EQ(readAll(file), written);
        } else {
            EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
            EXPECT_EQ(readAll(file), old);
        }
        EXPECT_EQ(QDir(small.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            QStringList({ QStringLiteral("filler"), QStringLiteral("p.ini") }));
        small.Unfill();
    }
}

TEST(TextRules, paddedNumberText)
{
    const std::pair<double, const char *> cases[] = {
        { 500, " 500" },
        { -200, "-200" },
        { 0.5, " .5" },
        { -0.5, "-.5" },
        { 0, " 0" },
        { double(37.77778f), " 37.77778" },
    };
    for (const auto &[v, text] : cases)
        EXPECT_EQ(PaddedNumberText(v, 7), QLatin1String(text)) << v;
}
