#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "DbSchema.h"
#include "TestSupport.h"

TEST(DbSchema, splitsStatementsAndKeepsTriggersWhole)
{
    const QString script = QStringLiteral(
        "-- comment\nCREATE TABLE a (x INTEGER);\nINSERT INTO a VALUES (1);\n"
        "CREATE TRIGGER t AFTER INSERT ON a BEGIN\n  UPDATE a SET x = 2;\n  DELETE FROM a;\nEND;\n");
    const QStringList s = DbSchema::SplitStatements(script);
    ASSERT_EQ(s.size(), 3);
    EXPECT_TRUE(s[2].startsWith(QStringLiteral("CREATE TRIGGER")));
    EXPECT_TRUE(s[2].endsWith(QStringLiteral("END;")));
}

TEST(DbSchema, createsOnlyMissingFilesAndLeavesOthersUntouched)
{
    TempProgramFolder home(false);
    QFile keep(home.file(QStringLiteral("AppSysLOG.mde")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("not mine");
    keep.close();
    QStringList created;
    QString error;
    ASSERT_TRUE(DbSchema::CreateMissing(home.path(), &created, &error)) << error.toStdString();
    EXPECT_EQ(created.size(), 2);
    EXPECT_EQ(home.read(QStringLiteral("AppSysLOG.mde")), QByteArray("not mine"));
    EXPECT_GT(QFileInfo(home.file(QStringLiteral("AppSysDBA.mde"))).size(), 0);
}

TEST(DbSchema, initToolCreatesDatabasesInAFolder)
{
    TempProgramFolder home(false);
    ChildProcess tool;
    ASSERT_TRUE(tool.start(BuiltProgram(QStringLiteral("mervane32-initdb")), {home.path()}));
    ASSERT_TRUE(tool.waitForExit());
    EXPECT_EQ(tool.exitCode(), 0) << tool.errorOutput().toStdString();
    for (const QString &f : DbSchema::DatabaseFiles())
        EXPECT_TRUE(QFile::exists(home.file(f))) << f.toStdString();
}
