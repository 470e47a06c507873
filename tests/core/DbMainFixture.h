#pragma once
// A fresh program folder with the shipped databases, the start-up paths pointing at it, and direct
// SQL on AppSysDBA.mde for arranging and inspecting rows behind the configuration object's back.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QVariant>

#include <memory>

#include "core/AppGlobals.h"
#include "TestSupport.h"
#include "core/clsDBMain.h"


class DbMainFixture : public ::testing::Test
{
protected:
    TempProgramFolder home;

    void SetUp() override
    {
        GS_strDBAFile = home.file(QStringLiteral("AppSysDBA.mde"));
        GS_strDBADataSource = QStringLiteral("Data Source=") + GS_strDBAFile + u';';
    }
    void TearDown() override
    {
        if (GO_objDBMain == db.get())
            GO_objDBMain = nullptr;
        db.reset();
        GS_strDBAFile.clear();
        GS_strDBADataSource.clear();
    }

    // Creates the object under test; also makes it GO_objDBMain so the records reach it.
    clsDBMain &Open()
    {
        db = std::make_unique<clsDBMain>();
        GO_objDBMain = db.get();
        return *db;
    }

    // Runs statements on the file through a connection of the test's own.
    void Exec(const QString &sql, const QVariantList &values = {})
    {
        WithDb([&](QSqlDatabase &d) {
            QSqlQuery q(d);
            ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
            for (const QVariant &v : values)
                q.addBindValue(v);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
        });
    }

    // The first column of every row, as text ("NULL" for Null), joined by "|".
    QString Query(const QString &sql, const QVariantList &values = {})
    {
        QString out;
        WithDb([&](QSqlDatabase &d) {
            QSqlQuery q(d);
            EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
            for (const QVariant &v : values)
                q.addBindValue(v);
            EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
            QStringList rows;
            while (q.next()) {
                QStringList fields;
                for (int i = 0; i < q.record().count(); ++i)
                    fields << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
                rows << fields.join(u',');
            }
            out = rows.join(u'|');
        });
        return out;
    }

    // Adds a chamber row directly; returns its id.
    qint32 AddChamberRow(const QString &name, qint32 controller = 4, qint32 method = 2, qint32 port = -1,
        qint32 station = 1, qint32 loaded = 0, qint32 deleted = 0, qint32 autoLoad = 0)
    {
        Exec(QStringLiteral(
                 "INSERT INTO tblAChamberlist (ChamberName, ChamberDesc, ControllerID, CommMethodID, "
                 "ComPortID, StationID, CModeID, LogSetup, AlarmSetup, Notes, AutoLoad, Loaded, "
                 "Deleted) VALUES (?, ?, ?, ?, ?, ?, 1, '10,0,0,0,0,0,0,0,0;0', '', '', ?, ?, ?)"),
            { name, name + QStringLiteral(" desc"), controller, method, port, station, autoLoad, loaded,
                deleted });
        return Query(QStringLiteral("SELECT max(ChamberID) FROM tblAChamberlist")).toInt();
    }

    // Adds a port row directly; returns its id.
    qint32 AddPortRow(
        qint32 method, const QString &setup, const QString &group = QStringLiteral("G"), qint32 deleted = 0)
    {
        Exec(QStringLiteral(
                 "INSERT INTO tblSCommPortList (CommMethodID, PortSetup, GroupName, Active, Deleted) "
                 "VALUES (?, ?, ?, ?, ?)"),
            { method, setup, group, deleted ? 0 : -1, deleted ? -1 : 0 });
        return Query(QStringLiteral("SELECT max(ComPortID) FROM tblSCommPortList")).toInt();
    }

    std::unique_ptr<clsDBMain> db;

private:
    template <typename F> void WithDb(F &&f)
    {
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            d.setDatabaseName(GS_strDBAFile);
            d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            ASSERT_TRUE(d.open());
            f(d);
            d.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};
