#pragma once
// A fresh program folder with the start-up's message boxes and program end caught: each box is kept as
// "title|text" and each end as its exit code, so a fatal path can be watched without ending the tests.
// For test folders that link the core library.
#include <gtest/gtest.h>

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

#include "core/AppGlobals.h"
#include "coreui/MsgBox.h"
#include "TestSupport.h"
#include "core/modACSupport.h"
#include "coreui/modACSupportUi.h"

// Runs statements on a database file of the folder over a connection of its own; false with the
// failing statement reported when one fails.
inline ::testing::AssertionResult ExecSql(const QString &file, const QStringList &statements)
{
    const QString name = QUuid::createUuid().toString();
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (!db.open()) {
            result = ::testing::AssertionFailure() << db.lastError().text().toStdString();
        } else {
            QSqlQuery q(db);
            for (const QString &s : statements) {
                if (!q.exec(s)) {
                    result = ::testing::AssertionFailure()
                        << s.toStdString() << ": " << q.lastError().text().toStdString();
                    break;
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// One value read from a database file of the folder.
inline QVariant QueryValue(const QString &file, const QString &statement)
{
    const QString name = QUuid::createUuid().toString();
    QVariant v;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(statement) && q.next())
                v = q.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return v;
}

struct StartupFixture : ::testing::Test {
    TempProgramFolder home;
    QStringList boxes;
    QList<int> exits;

    void SetUp() override
    {
        MsgBoxSetHook([this](const QString &title, const QString &text, QMessageBox::StandardButtons,
                          QMessageBox::StandardButton def) {
            boxes << title + u'|' + text;
            return def;
        });
        PRegisterFatalMessageBox();
        PSetProgramEndHook([this](int code) { exits << code; });
        GS_strErrLogFile = home.file(QStringLiteral("Mervane32Err.Log"));
        GD_dblDebugSwitches = 0;
    }
    void TearDown() override
    {
        PReleaseDBObjects();
        PReleaseInstance();
        MsgBoxSetHook({});
        PSetProgramEndHook({});
        GD_dblDebugSwitches = 0;
    }

    // The paths and the three database objects, as the program entry makes them.
    bool StartDatabases() { return FInitAppPaths() && FInitDBObjects(1); }

    QString errorLogText() const
    {
        return ErrorLogTexts(home.read(QStringLiteral("Mervane32Err.Log"))).join(u'#');
    }
};
