// Database failures told by what happened: real failures of the engine on real files, as the program's
// statements meet them (the configuration object, the records, Ovelin's stores) and as a logged row
// meets them in the data-log store, each with the number and the text it gives; and a really full
// file system under the data-log store.
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

#include <sqlite3.h>

#include "DataStoreFixture.h"
#include "SmallTmpfs.h"
#include "core/DbAccess.h"
#include "core/DbFailure.h"

namespace
{

const QString kDiskFullText = QStringLiteral("There is not enough space on the disk.");
const QString kLockedText = QStringLiteral("The database file is locked by another program or connection.");
const QString kReadOnlyText = QStringLiteral("The database file is read-only.");

// A connection of its own on a file, gone with the object.
struct DbfConnection {
    QString name = QUuid::createUuid().toString();
    QSqlDatabase db;
    explicit DbfConnection(const QString &file, const QString &options = QString())
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(options);
        EXPECT_TRUE(db.open()) << file.toStdString();
    }
    ~DbfConnection()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QVariant value(const QString &sql)
    {
        QSqlQuery q(db);
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
};

// A database file with one table of a few hundred rows, spread over several pages.
void dbfMakeFile(const QString &file)
{
    DbfConnection c(file);
    c.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v BLOB)"));
    c.exec(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 300) "
                          "INSERT INTO t (v) SELECT randomblob(100) FROM k"));
}

// Overwrites part of a file from offset on.
void dbfOverwrite(const QString &file, qint64 offset, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(offset));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

struct EngineFailureCase {
    const char *name;
    // Readies the file and the connections the failure needs; the last one meets it.
    std::function<void(const QString &file, std::vector<std::unique_ptr<DbfConnection>> &)> arrange;
    const char *statement; // <dir> stands for the file's folder
    int engineCode; // primary result code
    QString text;
};

} // namespace

TEST(DbFailureTable, realEngineFailuresAreToldByWhatHappened)
{
    const EngineFailureCase cases[] = {
        { "full: the database cannot grow",
            [](const QString &file, auto &c) {
                c.push_back(std::make_unique<DbfConnection>(file));
                // The engine's page limit answers as a full disk does: the same code and no errno.
                const QVariant pages = c.back()->value(QStringLiteral("PRAGMA page_count"));
                c.back()->exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages.toInt()));
            },
            "INSERT INTO t (v) VALUES (zeroblob(100000))", SQLITE_FULL, kDiskFullText },
        { "read-only file",
            [](const QString &file, auto &c) {
                QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
                // Root may write any file: the connection is opened as the engine opens one it
                // cannot write.
                c.push_back(std::make_unique<DbfConnection>(file, QStringLiteral("QSQLITE_OPEN_READONLY")));
            },
            "INSERT INTO t (v) VALUES (1)", SQLITE_READONLY, kReadOnlyText },
        { "locked by another connection",
            [](const QString &file, auto &c) {
                c.push_back(std::make_unique<DbfConnection>(file));
                c.back()->exec(QStringLiteral("BEGIN IMMEDIATE"));
                c.back()->exec(QStringLiteral("INSERT INTO t (v) VALUES (2)"));
                c.push_back(std::make_unique<DbfConnection>(file, QStringLiteral("QSQLITE_BUSY_TIMEOUT=0")));
            },
            "INSERT INTO t (v) VALUES (1)", SQLITE_BUSY, kLockedText },
        { "damaged file",
            [](const QString &file, auto &c) {
                // The table's first page (the second of the file) overwritten.
                dbfOverwrite(file, 4096, QByteArray(4096, '\x5a'));
                c.push_back(std::make_unique<DbfConnection>(file));
            },
            "UPDATE t SET v = 1", SQLITE_CORRUPT, QStringLiteral("The database file is damaged.") },
        { "not a database",
            [](const QString &file, auto &c) {
                dbfOverwrite(file, 0, QByteArray(8192, 'x'));
                c.push_back(std::make_unique<DbfConnection>(file));
            },
            "UPDATE t SET v = 1", SQLITE_NOTADB,
            QStringLiteral("The database file is damaged or is not a database.") },
        { "cannot open: the folder is missing (the engine keeps the errno)",
            [](const QString &file, auto &c) { c.push_back(std::make_unique<DbfConnection>(file)); },
            "ATTACH DATABASE '<dir>/missing-folder/x.mde' AS x", SQLITE_CANTOPEN,
            QStringLiteral("The system cannot find the file specified.") },
    };
    for (const EngineFailureCase &k : cases) {
        SCOPED_TRACE(k.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("AppSysDBA.mde"));
        dbfMakeFile(file);
        {
            std::vector<std::unique_ptr<DbfConnection>> held;
            k.arrange(file, held);
            ASSERT_FALSE(held.empty());
            try {
                DbAccess::Run(held.back()->db,
                    QString::fromLatin1(k.statement).replace(QStringLiteral("<dir>"), dir.path()));
                ADD_FAILURE() << "the statement did not fail";
            } catch (const OpException &e) {
                // The engine's number as it gave it, the text by what happened.
                EXPECT_EQ(e.Error().number & 0xff, k.engineCode);
                EXPECT_EQ(e.Error().description, k.text);
            }
        }
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST(DbFailureTable, theEnginesSystemErrorsAreToldByTheirSystemText)
{
    const struct {
        int code;
        int systemErrno;
        const char *text;
    } cases[] = {
        { SQLITE_IOERR_WRITE, ENOSPC, "There is not enough space on the disk." },
        { SQLITE_IOERR_SHMSIZE, ENOSPC, "There is not enough space on the disk." },
        { SQLITE_IOERR_WRITE, EFBIG, "The file size exceeds the limit allowed and cannot be saved." },
        { SQLITE_IOERR_FSYNC, EIO, "The request could not be performed because of an I/O device error." },
        // No errno, or one the system numbering lacks: the engine's meaning.
        { SQLITE_IOERR_READ, 0, "The request could not be performed because of an I/O device error." },
        { SQLITE_IOERR_WRITE, EPIPE, "The request could not be performed because of an I/O device error." },
        { SQLITE_CANTOPEN, EACCES, "Access is denied." },
        { SQLITE_CANTOPEN, 0, "The database file cannot be opened." },
        { SQLITE_NOMEM, 0, "Not enough memory resources are available to process this command." },
        // The errno kept from an earlier failure says nothing of a later one of another kind.
        { SQLITE_BUSY, ENOSPC, "The database file is locked by another program or connection." },
        { SQLITE_CONSTRAINT_UNIQUE, 0, "the engine's own" },
    };
    for (const auto &k : cases) {
        const DbFailure f = DbFailureOf(k.code, k.systemErrno, QStringLiteral("the engine's own"));
        EXPECT_EQ(f.number, k.code);
        EXPECT_EQ(f.text, QString::fromLatin1(k.text)) << k.code << " errno " << k.systemErrno;
    }
}

namespace
{

struct DbFailureStoreTest : DataLogFixture {
    const QDateTime at { QDate(2026, 3, 3), QTime(10, 0, 0) };
    clsCLogData rec;
    qint32 write(int second, QString *why)
    {
        prepare(rec, 7, at.addSecs(second), QStringLiteral("21.5,30"), QStringLiteral("CH1Act,CH1Setp"));
        rec.setLogID(second);
        return rec.FUpdateLog(why);
    }
};

} // namespace

// A row the store cannot write gives the engine's number and what happened; nothing of it is kept,
// and the next row once the cause is gone is stored.
TEST_F(DbFailureStoreTest, aRowThatCannotBeWrittenSaysWhy)
{
    struct Case {
        const char *name;
        std::function<void(std::unique_ptr<DbfConnection> &other)> begin;
        std::function<void(std::unique_ptr<DbfConnection> &other)> end;
        qint32 number;
        QString text;
    };
    const Case cases[] = {
        { "full",
            [&](auto &) {
                // The file may not grow by a page: the next row finds no room, as on a full disk.
                exec(conn(),
                    QStringLiteral("PRAGMA max_page_count = %1")
                        .arg(scalar(conn(), QStringLiteral("PRAGMA page_count")).toInt()));
                QSqlQuery fill(QSqlDatabase::database(conn()));
                while (fill.exec(QStringLiteral("INSERT INTO tblZChamberLogData (ChamberID, Deleted) "
                                                "VALUES (-2, 0)"))) { }
            },
            [&](auto &) { exec(conn(), QStringLiteral("PRAGMA max_page_count = 1000000")); }, SQLITE_FULL,
            kDiskFullText },
        { "read-only", [&](auto &) { exec(conn(), QStringLiteral("PRAGMA query_only = 1")); },
            [&](auto &) { exec(conn(), QStringLiteral("PRAGMA query_only = 0")); }, SQLITE_READONLY,
            kReadOnlyText },
        { "locked by another program",
            [&](auto &other) {
                exec(conn(), QStringLiteral("PRAGMA busy_timeout = 0"));
                other = std::make_unique<DbfConnection>(GS_strLOGFile);
                other->exec(QStringLiteral("BEGIN IMMEDIATE"));
            },
            [&](auto &other) {
                other->exec(QStringLiteral("ROLLBACK"));
                other.reset();
            },
            SQLITE_BUSY, kLockedText },
    };
    int second = 0;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        QString why;
        ASSERT_EQ(write(++second, &why), 0);
        const qint64 rows = count(QStringLiteral("ChamberID = 7"));
        std::unique_ptr<DbfConnection> other;
        k.begin(other);
        EXPECT_EQ(write(++second, &why), k.number);
        EXPECT_EQ(why, k.text);
        EXPECT_EQ(count(QStringLiteral("ChamberID = 7")), rows);
        k.end(other);
        EXPECT_EQ(write(++second, nullptr), 0);
        EXPECT_EQ(count(QStringLiteral("ChamberID = 7")), rows + 1);
    }
    // A value without a column keeps its number and says so.
    QString why;
    prepare(rec, 7, at, QStringLiteral("1,2"), QStringLiteral("CH1Act"));
    EXPECT_EQ(rec.FUpdateLog(&why), 3265);
    EXPECT_EQ(why, QStringLiteral("A logged value has no column in the log table."));
}

// The issue's own scene on a real file system that fills up: a small tmpfs holds the data-log file
// (mounting needs root; elsewhere this case is skipped, and the page limit above stands for it).
TEST_F(DbFailureStoreTest, aFullFileSystemIsToldAsAFullDisk)
{
    SmallTmpfs fs;
    if (!fs.Mounted())
        GTEST_SKIP() << fs.Refusal().toStdString();

    GO_objDBSupport = nullptr;
    store.reset();
    const QString file = fs.file(QStringLiteral("AppSysLOG.mde"));
    ASSERT_TRUE(QFile::copy(GS_strLOGFile, file));
    GS_strLOGFile = file;
    store = std::make_unique<clsDBSupport>();
    ASSERT_EQ(store->FGetDBLogErrorInfo(), QStringLiteral(",,,CLSDBSUPPORT"));
    GO_objDBSupport = store.get();

    QString why;
    for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(write(i, &why), 0);
    // Everything left of the file system taken by another file.
    ASSERT_TRUE(fs.Fill());
    const qint32 failed = write(6, &why);
    EXPECT_NE(failed, 0);
    EXPECT_EQ(why, kDiskFullText) << failed;
    EXPECT_EQ(count(QStringLiteral("ChamberID = 7")), 5);

    ASSERT_TRUE(fs.Free());
    EXPECT_EQ(write(6, &why), 0) << why.toStdString();
    EXPECT_EQ(scalar(conn(),
                  QStringLiteral("SELECT group_concat(LogID) FROM tblZChamberLogData "
                                 "WHERE ChamberID = 7 ORDER BY LogID"))
                  .toString(),
        QStringLiteral("1,2,3,4,5,6"));
    GO_objDBSupport = nullptr;
    store.reset();
}
