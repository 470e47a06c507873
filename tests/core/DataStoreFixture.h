#pragma once
// A program folder with fresh databases and the program-wide paths pointing into it, for the tests of
// the data-log store, the log record and the support database object.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <memory>

#include "core/AppGlobals.h"
#include "core/clsCLogData.h"
#include "core/clsDBSupport.h"
#include "TestSupport.h"

struct DataStoreFixture : ::testing::Test {
    TempProgramFolder home;
    void SetUp() override
    {
        GS_strLOGFile = home.file(QStringLiteral("AppSysLOG.mde"));
        GS_strSUPFile = home.file(QStringLiteral("AppSysSUP.mde"));
    }
    void TearDown() override
    {
        GS_strLOGFile.clear();
        GS_strSUPFile.clear();
    }
    // One value of a query on the connection named conn; an invalid QVariant when there is no row.
    static QVariant scalar(const QString &conn, const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(conn));
        if (!q.exec(sql)) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.next() ? q.value(0) : QVariant();
    }
    static void exec(const QString &conn, const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(conn));
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
};

// The fixture with the data-log store open as GO_objDBSupport.
struct DataLogFixture : DataStoreFixture {
    std::unique_ptr<clsDBSupport> store;
    void SetUp() override
    {
        DataStoreFixture::SetUp();
        openStore();
    }
    // The store on GS_strLOGFile as GO_objDBSupport.
    void openStore()
    {
        store = std::make_unique<clsDBSupport>();
        ASSERT_EQ(store->FGetDBLogErrorInfo(), QStringLiteral(",,,CLSDBSUPPORT"));
        GO_objDBSupport = store.get();
    }
    void TearDown() override
    {
        GO_objDBSupport = nullptr;
        store.reset();
        DataStoreFixture::TearDown();
    }
    QString conn() const { return store->DBConn(); }
    qint64 count(const QString &where)
    {
        return scalar(conn(), QStringLiteral("SELECT count(*) FROM tblZChamberLogData WHERE ") + where)
            .toLongLong();
    }
    // n rows in use for a chamber, one second apart from the given second of 1 Jan 2000 on.
    void seed(qint32 chamber, int n, int firstSecond = 0)
    {
        exec(conn(),
            QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                           "INSERT INTO tblZChamberLogData (LogID, ChamberID, LogTime, Deleted) "
                           "SELECT i + 1, %2, datetime('2000-01-01', '+' || (i + %3) || ' seconds'), 0 "
                           "FROM k")
                .arg(n - 1)
                .arg(chamber)
                .arg(firstSecond));
    }
    // A record ready to write one row of chamber, with the given time and values.
    static void prepare(
        clsCLogData &rec, qint32 chamber, const QDateTime &when, const QString &values, const QString &names)
    {
        rec.setActiveChamberID(chamber);
        rec.setLogTime(when);
        rec.setLogDataStr(values);
        rec.setLogFieldStr(names);
    }
};
