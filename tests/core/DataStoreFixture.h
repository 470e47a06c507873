#pragma once
// A program folder with fresh databases and the program-wide paths pointing into it, for the tests of
// the data-log store, the log record and the support database object.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "AppGlobals.h"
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
