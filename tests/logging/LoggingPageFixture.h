#pragma once
// A logging page on a fake chamber window and link, over real databases in a temporary program folder:
// the configuration object (options) and the data-log store are the program's own.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <cmath>
#include <memory>

#include "core/AppGlobals.h"
#include "core/ControllerModels.h"
#include "core/clsDBMain.h"
#include "core/clsDBSupport.h"
#include "logging/LoggingPage.h"
#include "PageFakes.h"
#include "TestSupport.h"

struct LoggingPageFixture : ::testing::Test {
    TempProgramFolder home;
    std::unique_ptr<clsDBMain> dbMain;
    std::unique_ptr<clsDBSupport> store;
    FakePageHost host;
    FakeLink link;
    std::unique_ptr<LoggingPage> page;

    // Options to write before the configuration object reads them, as "column = value, ...".
    virtual QString options() const { return {}; }

    void SetUp() override
    {
        GS_strDBAFile = home.file(QStringLiteral("AppSysDBA.mde"));
        GS_strDBADataSource = QStringLiteral("Data Source=") + GS_strDBAFile + u';';
        GS_strLOGFile = home.file(QStringLiteral("AppSysLOG.mde"));
        if (!options().isEmpty())
            execOn(
                GS_strDBAFile, QStringLiteral("UPDATE tblSSysOptions SET %1 WHERE APPID = 1").arg(options()));
        dbMain = std::make_unique<clsDBMain>();
        dbMain->setAMainAppID(1);
        GO_objDBMain = dbMain.get();
        store = std::make_unique<clsDBSupport>();
        GO_objDBSupport = store.get();
        link.interfaceId = ToId(InterfaceId::QY3);
        link.conStatus = true;
        link.portOpen = true;
        link.currentTime = QDateTime(QDate(2026, 3, 3), QTime(10, 0, 0));
    }
    void TearDown() override
    {
        page.reset();
        GO_objDBSupport = nullptr;
        GO_objDBMain = nullptr;
        store.reset();
        dbMain.reset();
        GS_strDBAFile.clear();
        GS_strDBADataSource.clear();
        GS_strLOGFile.clear();
    }

    // Another chamber window's link, connected, of the same model, time and stored set-up.
    void likeLink(FakeLink &other, qint32 chamber) const
    {
        other.chamberId = chamber;
        other.interfaceId = link.interfaceId;
        other.conStatus = other.portOpen = true;
        other.currentTime = link.currentTime;
        other.logSetup = link.logSetup;
    }
    // The page of the link's model, loaded from the link's stored set-up.
    LoggingPage &makePage()
    {
        page = std::make_unique<LoggingPage>(host, link);
        page->PLoadLogSetup();
        return *page;
    }
    // Sets every fixed log field of the model to a distinct number: code c reads c / 10.
    void setPanelValues(InterfaceId model)
    {
        // Held here: a range over *FLogFieldCodes(...) would read the list after the temporary is gone.
        const std::optional<LogFieldCodeList> codes = FLogFieldCodes(ToId(model));
        ASSERT_TRUE(codes);
        for (qint32 code : *codes)
            if (code != kNoValueCode)
                host.texts[code] = QString::number(code / 10.0);
    }
    // n status ticks of the window p of the fixture's link and of another window, each with its logging
    // timer.
    void tickBoth(LoggingPage &p, LoggingPage &other, FakeLink &otherLink, int n)
    {
        for (int i = 0; i < n; ++i) {
            link.currentTime = otherLink.currentTime = link.currentTime.addSecs(1);
            p.OnLogDataTimer();
            other.OnLogDataTimer();
        }
    }
    // One status tick of the window with its logging timer.
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            link.currentTime = link.currentTime.addSecs(1);
            page->OnLogDataTimer();
        }
    }

    static void execOn(const QString &file, const QString &sql)
    {
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(name);
    }
    void logSql(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(store->DBConn()));
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    }
    QVariant logScalar(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(store->DBConn()));
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    // Columns of one row of chamber 7 by LogID, as numbers; NaN for an empty column.
    QList<double> rowValues(int logId, const QString &columns)
    {
        QSqlQuery q(QSqlDatabase::database(store->DBConn()));
        QList<double> out;
        if (!q.exec(QStringLiteral("SELECT %1 FROM tblZChamberLogData WHERE ChamberID = 7 AND LogID = %2")
                        .arg(columns)
                        .arg(logId))
            || !q.next())
            return out;
        for (int i = 0; i < columns.count(u',') + 1; ++i)
            out.append(q.value(i).isNull() ? std::nan("") : q.value(i).toDouble());
        return out;
    }
    // n rows of the chamber, one second apart from 1 Jan 2000 on, with CH1Act = their LogID.
    void seed(qint32 chamber, int n)
    {
        logSql(
            QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                           "INSERT INTO tblZChamberLogData (LogID, ChamberID, LogTime, Date, Time, TempMode, "
                           "Deleted, CH1Act) SELECT i, %2, datetime('2000-01-01', '+' || i || ' seconds'), "
                           "'01/01/2000', time('2000-01-01', '+' || i || ' seconds'), -1, 0, i FROM k")
                .arg(n)
                .arg(chamber));
    }
};

// Another chamber window beside the fixture's: the same panel values, a link like the fixture's for
// its own chamber, and its page loaded from the stored set-up.
struct OtherWindow {
    FakePageHost host;
    FakeLink link;
    std::unique_ptr<LoggingPage> page;
    OtherWindow(const LoggingPageFixture &f, qint32 chamber)
    {
        host.texts = f.host.texts;
        f.likeLink(link, chamber);
        page = std::make_unique<LoggingPage>(host, link);
        page->PLoadLogSetup();
    }
};
