// Construction of the two database objects on real files: the error-info record start-up reads, the
// connection they hand out, and the release of rows left claimed by an unfinished write.
#include <QFile>
#include <QSqlError>

#include "DataStoreFixture.h"
#include "core/clsDBLogData.h"
#include "core/clsDBSupport.h"

namespace
{

struct DbObjectsTest : DataStoreFixture {
};

template <typename T> void expectCleanStart(const char *module)
{
    T obj;
    const QString clean = QStringLiteral(",,,") + QLatin1String(module);
    EXPECT_EQ(obj.FGetDBLogErrorInfo(), clean);
    EXPECT_EQ(obj.FGetDBLogErrorInfo(), clean);
    QSqlDatabase db = QSqlDatabase::database(obj.DBConn(), false);
    EXPECT_TRUE(db.isOpen());
}

template <typename T> void expectFailedStart(const char *module)
{
    T obj;
    const QStringList parts = obj.FGetDBLogErrorInfo().split(u',');
    ASSERT_EQ(parts.size(), 4) << parts.join(u',').toStdString();
    EXPECT_NE(parts[0].toInt(), 0);
    EXPECT_FALSE(parts[1].isEmpty());
    EXPECT_EQ(parts[2], QStringLiteral("INITIALIZE"));
    EXPECT_EQ(parts[3], QLatin1String(module));
    EXPECT_EQ(obj.FGetDBLogErrorInfo(), QStringLiteral(",,,") + QLatin1String(module));
    EXPECT_FALSE(QSqlDatabase::database(obj.DBConn(), false).isOpen());
}

} // namespace

TEST_F(DbObjectsTest, cleanConstructionReportsNoErrorAndOpensItsConnection)
{
    expectCleanStart<clsDBSupport>("CLSDBSUPPORT");
    expectCleanStart<clsDBLogData>("CLSDBLOGDATA");
}

TEST_F(DbObjectsTest, missingFileIsReportedAndNotCreated)
{
    GS_strLOGFile = home.file(QStringLiteral("gone/AppSysLOG.mde"));
    GS_strSUPFile = home.file(QStringLiteral("NoSuch.mde"));
    expectFailedStart<clsDBSupport>("CLSDBSUPPORT");
    expectFailedStart<clsDBLogData>("CLSDBLOGDATA");
    EXPECT_FALSE(QFile::exists(GS_strSUPFile));
}

TEST_F(DbObjectsTest, fileThatIsNotADatabaseIsReported)
{
    const QString junk = home.file(QStringLiteral("junk.mde"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    GS_strLOGFile = junk;
    GS_strSUPFile = junk;
    expectFailedStart<clsDBSupport>("CLSDBSUPPORT");
    expectFailedStart<clsDBLogData>("CLSDBLOGDATA");
}

TEST_F(DbObjectsTest, twoObjectsHoldDistinctConnections)
{
    clsDBSupport a;
    clsDBSupport b;
    EXPECT_NE(a.DBConn(), b.DBConn());
    const QString name = a.DBConn();
    {
        clsDBSupport c;
        EXPECT_TRUE(QSqlDatabase::contains(c.DBConn()));
    }
    EXPECT_TRUE(QSqlDatabase::contains(name));
}

TEST_F(DbObjectsTest, constructionFreesRowsLeftClaimed)
{
    {
        clsDBSupport setup;
        // An unfinished write's claim, a free row and a row in use.
        exec(setup.DBConn(),
            QStringLiteral("INSERT INTO tblZChamberLogData (ChamberID, Deleted) "
                           "VALUES (-255, -1), (-1, -1), (7, 0)"));
    }
    clsDBSupport store;
    const QString states = scalar(store.DBConn(),
        QStringLiteral("SELECT group_concat(ChamberID || '/' || Deleted, ' ') FROM "
                       "(SELECT ChamberID, Deleted FROM tblZChamberLogData ORDER BY LOGRowID)"))
                               .toString();
    EXPECT_EQ(states, QStringLiteral("-1/-1 -1/-1 7/0"));
}

TEST_F(DbObjectsTest, connectionsWriteAheadAndSyncEveryCommit)
{
    clsDBSupport log;
    clsDBLogData sup;
    for (const QString &conn : { log.DBConn(), sup.DBConn() }) {
        SCOPED_TRACE(conn.toStdString());
        EXPECT_EQ(scalar(conn, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        EXPECT_EQ(scalar(conn, QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
    }
}

TEST_F(DbObjectsTest, damagedFileOrMissingTableFailsTheConstructionWithItsReason)
{
    {
        clsDBSupport setup;
        exec(setup.DBConn(),
            QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 3000) "
                           "INSERT INTO tblZChamberLogData (ChamberID, Deleted, CH1Act, CH1Setp) "
                           "SELECT 7, 0, i, i * 2 FROM k"));
    }
    // Overwrite a page in the middle of the file, as a failing disk or a copy cut short leaves it;
    // the header stays valid, so only the check finds the damage.
    QFile f(GS_strLOGFile);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 pages = f.size() / 4096;
    ASSERT_GT(pages, 8);
    f.seek(4096 * (pages / 2));
    f.write(QByteArray(4096, char(0xA5)));
    f.close();
    {
        clsDBSupport damaged;
        const QStringList parts = damaged.FGetDBLogErrorInfo().split(u',');
        ASSERT_EQ(parts.size(), 4) << parts.join(u',').toStdString();
        EXPECT_EQ(parts[0], QStringLiteral("11"));
        EXPECT_TRUE(parts[1].startsWith(QStringLiteral("AppSysLOG.mde is damaged: ")))
            << parts[1].toStdString();
        EXPECT_EQ(parts[2], QStringLiteral("INITIALIZE"));
        EXPECT_FALSE(QSqlDatabase::database(damaged.DBConn(), false).isOpen());
    }

    {
        clsDBLogData setup;
        exec(setup.DBConn(), QStringLiteral("DROP TABLE tblZErrorLog"));
    }
    clsDBLogData sup;
    EXPECT_EQ(sup.FGetDBLogErrorInfo(),
        QStringLiteral("1,AppSysSUP.mde lacks the tables or views tblZErrorLog,INITIALIZE,CLSDBLOGDATA"));
}
