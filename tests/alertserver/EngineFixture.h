/*
 * Provides a gtest fixture that runs an alert engine over a freshly created alert database in a
 * temporary program folder, on a fake clock, with two fake senders the test drives by hand. Tests
 * seed rows with sql(), then call load() or loadLinked() to build the engine and hand it the
 * senders, keeping raw pointers so they can later finish or complete sends. column() reads results
 * back through the same named "fixture" connection that sql() uses. The destructor drops the
 * engine before that connection.
 */
#pragma once
// An alert engine on a fresh REZEVEZU.MDE in a temporary program folder, on fake time, with senders
// the test drives by hand.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "DbSchema.h"
#include "TestSupport.h"
#include "alertserver/engine/AlertEngine.h"
#include "alertserver/engine/AlertText.h"

class FakeEmailSender : public EmailSender
{
public:
    // A send is refused and not recorded while one is busy; busy stays set until finish() or
    // Abort().
    bool SendEmail(const EmailRequest &request) override
    {
        if (busy)
            return false;
        busy = true;
        requests.append(request);
        return true;
    }
    bool InProgress() const override { return busy; }
    void Abort() override
    {
        busy = false;
        ++aborts;
    }
    void SendTestEmail(const QString &, const QString &, const QString &) override { }
    // The peer's answer arrives.
    void finish(bool sent)
    {
        busy = false;
        emit finished(sent);
    }
    QList<EmailRequest> requests;
    bool busy = false;
    int aborts = 0;
};

class FakeFaxSender : public FaxSender
{
public:
    int DeviceState() const override { return state; }
    // Each request is recorded and the device shows sending until complete() or, with
    // idleOnCancel, Cancel().
    void SendFax(const FaxRequest &request) override
    {
        requests.append(request);
        state = kFaxDeviceSending;
    }
    void Cancel() override
    {
        ++cancels;
        // Clearing idleOnCancel lets a test keep the device in the sending state after a cancel.
        if (idleOnCancel)
            state = kFaxDeviceIdle;
    }
    void SetModemSettings(const QString &init, int modemClass) override
    {
        initString = init;
        this->modemClass = modemClass;
    }
    void CloseLine() override { ++closes; }
    void FindDevice() override { }
    void SendTestFax(const QString &, const QString &, const QString &) override { }
    void page() { emit pages(); }
    void complete(int code)
    {
        // The device is idle before completed is emitted, so a handler may start the next fax from
        // within it.
        state = kFaxDeviceIdle;
        emit completed(code);
    }
    QList<FaxRequest> requests;
    int state = kFaxDeviceIdle;
    bool idleOnCancel = true;
    int cancels = 0;
    int closes = 0;
    QString initString;
    int modemClass = -1;
};

// The client's alert string: 7 sections of 1, 8, 2, 4, 4, 1 and 1 values.
inline QString AlertString(int id, int category = 5005, const QString &chamber = QStringLiteral("Oven 3"),
    const QString &time = QStringLiteral("03/04/2026 10:00:00 AM"))
{
    // id fills the first section, chamber the second value of the second section, category the
    // sixth section and time the seventh; QString::arg replaces the lowest-numbered marker first,
    // so the call order matches %1 to %4.
    return QStringLiteral("%1|7;%2;Humidity cabinet;On;Tavrel 5;Temp/Humidity;Running;Enabled|2003;High "
                          "Limit Alarm|85.0;86.2;40;0|50.0;49.5;10;0|%3|%4")
        .arg(id)
        .arg(chamber)
        .arg(category)
        .arg(time);
}

class EngineFixture : public ::testing::Test
{
protected:
    static constexpr const char *kClient = ":1.42";

    EngineFixture()
        : home(false)
        , clock(QDateTime(QDate(2026, 3, 4), QTime(10, 0, 0)))
    {
        // The database file exists before any test SQL or engine start.
        DbSchema::CreateMissing(home.path(), { DbSchema::AlertServerDatabaseFile() }, nullptr, nullptr);
    }

    ~EngineFixture() override
    {
        // The engine and the senders it owns are destroyed first, then the named connection is
        // dropped so the next test can add it again.
        engine.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    }

    // Runs SQL on the database before or beside the engine.
    void sql(const QString &statement, const QVariantList &values = {})
    {
        // The named connection is reused if present; each call points it at REZEVEZU.MDE in the
        // folder and opens it, and SQLite creates the file if it is absent.
        QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("fixture"))
            ? QSqlDatabase::database(QStringLiteral("fixture"))
            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(home.file(QStringLiteral("REZEVEZU.MDE")));
        // A failed ASSERT here returns only from sql(), not from the calling test.
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(statement)) << statement.toStdString();
        for (const QVariant &v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << statement.toStdString();
    }
    QVariantList column(const QString &statement)
    {
        QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("fixture"))
            ? QSqlDatabase::database(QStringLiteral("fixture"))
            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(home.file(QStringLiteral("REZEVEZU.MDE")));
        // Open and exec failures are ignored, so a bad statement yields an empty list.
        db.open();
        QSqlQuery q(db);
        q.exec(statement);
        QVariantList out;
        while (q.next())
            out << q.value(0);
        return out;
    }

    // An e-mail recipient on the list, with e-mail switched on at start.
    void emailRecipient(const QString &last, const QString &first, const QString &address)
    {
        sql(QStringLiteral("INSERT INTO Contacts (LastName, FirstName, EmailName, EMailEnabled, FaxEnabled) "
                           "VALUES (?, ?, ?, 1, 0)"),
            { last, first, address });
        // Every SetupComm row gets e-mail switched on at start.
        sql(QStringLiteral("UPDATE SetupComm SET EmailEnabledAtBoot = 1"));
    }
    void faxRecipient(const QString &last, const QString &first, const QString &number)
    {
        sql(QStringLiteral("INSERT INTO Contacts (LastName, FirstName, FaxNumber, EMailEnabled, FaxEnabled) "
                           "VALUES (?, ?, ?, 0, 1)"),
            { last, first, number });
    }

    // Loads the engine; fax delivery needs a device found since the start, as in the program.
    void load(bool withFax = false)
    {
        engine = std::make_unique<AlertEngine>(home.path(), clock);
        auto e = std::make_unique<FakeEmailSender>();
        auto f = std::make_unique<FakeFaxSender>();
        // These pointers stay valid only while the engine owns the senders.
        email = e.get();
        fax = f.get();
        engine->setSenders(std::move(e), std::move(f));
        engine->Form_Load();
        if (withFax) {
            // The device flag is set before SetEnableFax(1), after Form_Load has run.
            engine->setup().GB_blnFaxDeviceFound = true;
            engine->SetEnableFax(1);
        }
    }
    // Loads, links the client and lets the start delay pass, so the intake runs from the next second.
    void loadLinked(bool withFax = false)
    {
        load(withFax);
        // The link command is expected to return -1; the 5000 ms advance then passes the start
        // delay.
        ASSERT_EQ(engine->ServerCmd(kClient, QStringLiteral("Mervane32"), 1), -1);
        clock.advance(5000);
    }
    void setLevel(int category, int level)
    {
        engine->setup().GS_strCatLevel[category] = QString::number(level);
    }
    PriorityDef &def(int level)
    {
        // 0 selects high, 1 mid, and any other level low, so def(2) and def(7) both return
        // GT_LowPri.
        return level == 0 ? engine->setup().GT_HighPri
            : level == 1  ? engine->setup().GT_MidPri
                          : engine->setup().GT_LowPri;
    }
    QStringList logLines() const { return engine->log().lstStatus.lines(); }
    QString logFile() const { return QString::fromLocal8Bit(home.read(QStringLiteral("REzevEzuLog.txt"))); }

    TempProgramFolder home;
    FakeAlertClock clock;
    std::unique_ptr<AlertEngine> engine;
    FakeEmailSender *email = nullptr;
    FakeFaxSender *fax = nullptr;
};
