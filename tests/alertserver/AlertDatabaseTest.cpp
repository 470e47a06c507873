// The alert server's database as the engine and the set-up pages read it: the tables, their columns
// and the rows that ship with them.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "DbSchema.h"
#include "TestSupport.h"

namespace
{
struct Db {
    explicit Db(const QString &path)
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema-test"));
        db.setDatabaseName(path);
        db.open();
    }
    ~Db()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("schema-test"));
    }
    QStringList columns(const QString &table) const
    {
        QStringList out;
        const QSqlRecord r = db.record(table);
        for (int i = 0; i < r.count(); ++i)
            out << r.fieldName(i);
        return out;
    }
    QVariantList rows(const QString &sql) const
    {
        QVariantList out;
        QSqlQuery q(db);
        q.exec(sql);
        while (q.next())
            out << q.value(0);
        return out;
    }
    QSqlDatabase db;
};
} // namespace

TEST(AlertDatabase, initToolCreatesItBesideTheMainDatabases)
{
    TempProgramFolder home(false);
    ChildProcess tool;
    ASSERT_TRUE(tool.start(BuiltProgram(QStringLiteral("mervane32-initdb")), { home.path() }));
    ASSERT_TRUE(tool.waitForExit());
    EXPECT_EQ(tool.exitCode(), 0) << tool.errorOutput().toStdString();
    for (const QString &f : DbSchema::AllDatabaseFiles())
        EXPECT_TRUE(QFile::exists(home.file(f))) << f.toStdString();
}

TEST(AlertDatabase, tablesHoldTheColumnsTheServerReadsAndWrites)
{
    TempProgramFolder home(false);
    ASSERT_TRUE(
        DbSchema::CreateMissing(home.path(), { DbSchema::AlertServerDatabaseFile() }, nullptr, nullptr));
    Db db(home.file(QStringLiteral("REZEVEZU.MDE")));
    ASSERT_TRUE(db.db.isOpen());
    const QStringList history = { "Time", "Status", "ChamberName", "Address", "AlarmMsg", "AlarmCatagory",
        "AlarmOccurred", "AlarmID" };
    const struct {
        const char *table;
        QStringList columns;
    } cases[] = {
        { "Contacts",
            { "LastName", "FirstName", "EmailName", "FaxNumber", "Notes", "EMailEnabled", "FaxEnabled" } },
        { "EmailHistory", history },
        { "FaxHistory", history },
        { "SetupComm",
            { "EmailServer", "EmailReturnAddress", "EmailReturnName", "FaxStation", "EmailEnabledAtBoot",
                "FaxEnabledAtBoot", "EmailServerPort" } },
        { "SetupModem", { "DevInitStr", "ClassOptBtn" } },
        { "SetupPriority", { "PLevelID" } },
        { "SetupPriorityDef",
            { "PriorityID", "Immediate", "OnceEvery", "OnceEveryHourMin", "OnceEveryDayHour",
                "OnceEveryWeekDay", "SendFirstEnabled", "SendAfterEnabled", "SendFirst", "SendAfter",
                "ResetHour", "ResetDay" } },
        { "AlarmMsgs",
            { "EntryDate", "ErrID", "OverWrite", "Priority", "Catagory", "AlarmString", "HistData" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        const QStringList have = db.columns(QString::fromLatin1(c.table));
        for (const QString &col : c.columns)
            EXPECT_TRUE(have.contains(col)) << col.toStdString();
    }
}

TEST(AlertDatabase, shipsTheSetupRowsAndAFreePool)
{
    TempProgramFolder home(false);
    ASSERT_TRUE(
        DbSchema::CreateMissing(home.path(), { DbSchema::AlertServerDatabaseFile() }, nullptr, nullptr));
    Db db(home.file(QStringLiteral("REZEVEZU.MDE")));
    EXPECT_EQ(db.rows("SELECT COUNT(*) FROM SetupComm").value(0).toInt(), 1);
    EXPECT_EQ(db.rows("SELECT DevInitStr FROM SetupModem").value(0).toString(), "AT&FE0V1&C1&D2S0=0");
    EXPECT_EQ(db.rows("SELECT PLevelID FROM SetupPriority ORDER BY CategoryID").size(), 8);
    EXPECT_EQ(
        db.rows("SELECT PriorityID FROM SetupPriorityDef ORDER BY PriorityID"), (QVariantList { 0, 1, 2 }));
    // Every level text is a level the engine knows, every definition's fields are in range.
    for (const QVariant &v : db.rows("SELECT PLevelID FROM SetupPriority"))
        EXPECT_TRUE(QStringList({ "0", "1", "2", "3" }).contains(v.toString()));
    EXPECT_EQ(db.rows("SELECT COUNT(*) FROM SetupPriorityDef WHERE OnceEvery NOT BETWEEN -1 AND 3 OR "
                      "OnceEveryHourMin NOT BETWEEN 0 AND 59 OR OnceEveryDayHour NOT BETWEEN 0 AND 23")
                  .value(0)
                  .toInt(),
        0);
    EXPECT_GT(db.rows("SELECT COUNT(*) FROM AlarmMsgs").value(0).toInt(), 0);
    EXPECT_EQ(db.rows("SELECT COUNT(*) FROM AlarmMsgs WHERE OverWrite <> -1").value(0).toInt(), 0);
}
