#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/PrivateProfile.h"
#include "platform/TextRules.h"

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

TEST(PrivateProfile, aFailedWriteLeavesTheFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/p.ini"));
    QString error;
    EXPECT_FALSE(WritePrivateProfileString(
        QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"), path, &error));
    EXPECT_FALSE(error.isEmpty());

    // A folder that refuses new files: the old content stays exactly as it was.
    const QString ro = dir.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(ro));
    const QString file = ro + QStringLiteral("/p.ini");
    writeAll(file, "[S]\r\nk=old\r\n");
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner);
    const bool written
        = WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("new"), file);
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (written)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_EQ(readAll(file), QByteArray("[S]\r\nk=old\r\n"));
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
