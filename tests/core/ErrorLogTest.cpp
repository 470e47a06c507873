// The support database's chamber message log and alert queue on a real AppSysSUP.mde.
#include "DataStoreFixture.h"
#include "core/clsDBLogData.h"

namespace
{

struct ErrorLogTest : DataStoreFixture {
    std::unique_ptr<clsDBLogData> sup;
    void SetUp() override
    {
        DataStoreFixture::SetUp();
        sup = std::make_unique<clsDBLogData>();
        ASSERT_EQ(sup->FGetDBLogErrorInfo(), QStringLiteral(",,,CLSDBLOGDATA"));
    }
    void TearDown() override
    {
        sup.reset();
        DataStoreFixture::TearDown();
    }
    qint32 log(qint32 chamber, const char *code, qint32 category, const QString &message,
        const QString &alert = QStringLiteral("a|b|c|d|e|f"))
    {
        return sup->FLogErrorToDB(
            chamber, QLatin1String(code), QStringLiteral("Src"), category, message, alert);
    }
    QVariant col(qint32 id, const char *column)
    {
        return scalar(sup->DBConn(),
            QStringLiteral("SELECT %1 FROM tblZErrorLog WHERE ErrLogID = %2")
                .arg(QLatin1String(column))
                .arg(id));
    }
    qint64 rows()
    {
        return scalar(sup->DBConn(), QStringLiteral("SELECT count(*) FROM tblZErrorLog")).toLongLong();
    }
};

} // namespace

TEST_F(ErrorLogTest, oneRowPerChamberCodeAndCategoryWithItsCount)
{
    const qint32 id = log(7, "90003", 5001, QStringLiteral("Port Error"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(log(7, "90003", 5001, QStringLiteral("Port Error")), id);
    EXPECT_EQ(log(7, "90003", 5001, QStringLiteral("Port Error")), id);
    EXPECT_EQ(col(id, "ErrCount").toInt(), 3);
    EXPECT_EQ(rows(), 1);

    EXPECT_NE(log(7, "90003", 5002, QStringLiteral("Port Error")), id);
    EXPECT_NE(log(8, "90003", 5001, QStringLiteral("Port Error")), id);
    // Texts are values, never SQL: a quote in the code is one more distinct code.
    const qint32 odd = log(7, "90003' OR '1'='1", 5001, QStringLiteral("it's"));
    EXPECT_NE(odd, id);
    EXPECT_EQ(col(odd, "ErrCode").toString(), QStringLiteral("90003' OR '1'='1"));
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(col(id, "Source").toString(), QStringLiteral("Src"));
    EXPECT_EQ(col(id, "LogTime").toString().size(), 19);
}

TEST_F(ErrorLogTest, repeatedMessageReplacesItsTextOnlyWhenItReallyDiffers)
{
    struct Case {
        qint32 category;
        const char *first;
        const char *again;
        const char *stored;
    } cases[] = {
        { 5002, "Port Error", "  PORT error ", "Port Error" },
        { 5002, "Port Error", "Port closed", "Port closed" },
        { 5007, "First summary", "Second summary", "First summary" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.again);
        const qint32 id = log(7, c.first, c.category, QLatin1String(c.first));
        log(7, c.first, c.category, QLatin1String(c.again), QStringLiteral("new alert"));
        EXPECT_EQ(col(id, "Message").toString(), QLatin1String(c.stored));
        EXPECT_EQ(col(id, "AlertText").toString(), QStringLiteral("new alert"));
    }
}

TEST_F(ErrorLogTest, alertQueueGoesReadyTakenAnsweredAndReadyAgain)
{
    const qint32 a = log(7, "2001", 5006, QStringLiteral("High"), QStringLiteral("alert A"));
    const qint32 b = log(7, "2002", 5006, QStringLiteral("Low"), QStringLiteral("alert B"));
    log(8, "2001", 5006, QStringLiteral("High"), QStringLiteral("other chamber"));

    EXPECT_EQ(sup->FCheckForAlerts(9), QStringLiteral("0"));
    EXPECT_EQ(sup->FCheckForAlerts(7), QString::number(a) + QStringLiteral("|alert A"));
    EXPECT_EQ(col(a, "AlertSent").toInt(), -1);
    EXPECT_FALSE(col(a, "DateAlert").isNull());
    EXPECT_EQ(sup->FCheckForAlerts(7), QString::number(b) + QStringLiteral("|alert B"));
    EXPECT_EQ(sup->FCheckForAlerts(7), QStringLiteral("0"));

    sup->FAlertStatusUpdate(a);
    EXPECT_EQ(col(a, "AlertReply").toInt(), -1);
    EXPECT_FALSE(col(a, "DateReply").isNull());

    // The same message again is the same condition persisting: its alert is not sent twice.
    log(7, "2001", 5006, QStringLiteral("High"), QStringLiteral("alert A2"));
    EXPECT_EQ(col(a, "AlertSent").toInt(), -1);
    EXPECT_EQ(col(a, "AlertReply").toInt(), -1);
    EXPECT_EQ(col(a, "ErrCount").toInt(), 2);
    EXPECT_EQ(sup->FCheckForAlerts(7), QStringLiteral("0"));
    // A changed text is news: ready once more, with its new alert text.
    log(7, "2001", 5006, QStringLiteral("Very high"), QStringLiteral("alert A3"));
    EXPECT_EQ(col(a, "AlertReply").toInt(), 0);
    EXPECT_EQ(sup->FCheckForAlerts(7), QString::number(a) + QStringLiteral("|alert A3"));
    // After the log is cleared the condition is a new occurrence again.
    sup->FClearErrorLog(7);
    const qint32 again = log(7, "2001", 5006, QStringLiteral("Very high"), QStringLiteral("alert A4"));
    EXPECT_EQ(sup->FCheckForAlerts(7), QString::number(again) + QStringLiteral("|alert A4"));
    EXPECT_EQ(sup->FGetDBLogErrorInfo(), QStringLiteral(",,,CLSDBLOGDATA"));
    EXPECT_EQ(sup->FGetDBLogErrorInfo(), QStringLiteral(",,,CLSDBLOGDATA"));
}

TEST_F(ErrorLogTest, takenAlertCanBePutBackUntilItIsAnswered)
{
    const qint32 a = log(7, "2001", 5006, QStringLiteral("High"), QStringLiteral("alert A"));
    EXPECT_FALSE(sup->FAlertPutBack(a)); // not taken
    // An answer for an alert that was never taken changes nothing.
    sup->FAlertStatusUpdate(a);
    EXPECT_EQ(col(a, "AlertReply").toInt(), 0);

    const QString taken = sup->FCheckForAlerts(7);
    EXPECT_TRUE(sup->FAlertPutBack(a));
    EXPECT_EQ(col(a, "AlertSent").toInt(), 0);
    EXPECT_EQ(sup->FCheckForAlerts(7), taken);
    sup->FAlertStatusUpdate(a);
    EXPECT_FALSE(sup->FAlertPutBack(a)); // answered
    EXPECT_FALSE(sup->FAlertPutBack(a + 100));
    EXPECT_EQ(sup->FCheckForAlerts(7), QStringLiteral("0"));
}

TEST_F(ErrorLogTest, clearDeletesOnlyThatChamberAndSaysWhetherItHadRows)
{
    EXPECT_FALSE(sup->FClearErrorLog(7));
    log(7, "1", 5002, QStringLiteral("x"));
    log(7, "2", 5002, QStringLiteral("y"));
    log(8, "1", 5002, QStringLiteral("x"));
    EXPECT_TRUE(sup->FClearErrorLog(7));
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(sup->FClearErrorLog(7));
}

TEST_F(ErrorLogTest, chamberPurgeReachesEveryChamberTableAndNoOther)
{
    const QString c = sup->DBConn();
    exec(c, QStringLiteral("CREATE TABLE tblZProfileSteps (StepID INTEGER PRIMARY KEY, chamberid INTEGER)"));
    exec(c, QStringLiteral("CREATE TABLE tblKeepMe (ChamberID INTEGER)"));
    exec(c, QStringLiteral("INSERT INTO tblZProfileSteps (chamberid) VALUES (7), (7), (8)"));
    exec(c, QStringLiteral("INSERT INTO tblKeepMe VALUES (7)"));
    log(7, "1", 5002, QStringLiteral("x"));
    log(8, "1", 5002, QStringLiteral("x"));

    EXPECT_TRUE(sup->FDelChamberData(7));
    EXPECT_EQ(
        scalar(c, QStringLiteral("SELECT count(*) FROM tblZProfileSteps WHERE chamberid = 7")).toInt(), 0);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT count(*) FROM tblZProfileSteps")).toInt(), 1);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT count(*) FROM tblKeepMe")).toInt(), 1);
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(sup->FDelChamberData(7)); // nothing left: still a finished walk
}

TEST_F(ErrorLogTest, chamberPurgeThatFailsAfterItsFirstDeleteStillVisitsEveryTableButSaysSo)
{
    const QString c = sup->DBConn();
    exec(c, QStringLiteral("CREATE TABLE tblZLocked (ChamberID INTEGER)"));
    exec(c, QStringLiteral("CREATE TABLE tblZLater (ChamberID INTEGER)"));
    exec(c, QStringLiteral("INSERT INTO tblZLocked VALUES (7)"));
    exec(c, QStringLiteral("INSERT INTO tblZLater VALUES (7)"));
    exec(c,
        QStringLiteral(
            "CREATE TRIGGER NoDelete BEFORE DELETE ON tblZLocked BEGIN SELECT RAISE(ABORT, 'x'); END"));
    log(7, "1", 5002, QStringLiteral("x")); // tblZErrorLog comes first and is purged

    EXPECT_FALSE(sup->FDelChamberData(7));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT count(*) FROM tblZLocked")).toInt(), 1);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT count(*) FROM tblZLater")).toInt(), 0);
}

TEST_F(ErrorLogTest, failuresAreReportedInTheErrorInfoWithTheOperationsTag)
{
    log(7, "2001", 5006, QStringLiteral("High"));
    sup->FCheckForAlerts(7);
    exec(sup->DBConn(), QStringLiteral("DROP TABLE tblZErrorLog"));

    struct Case {
        const char *tag;
        std::function<void()> run;
    } cases[] = {
        { "UPDATE", [&] { EXPECT_EQ(log(7, "1", 5002, QStringLiteral("x")), 0); } },
        { "FCHECKFORALERTS", [&] { EXPECT_EQ(sup->FCheckForAlerts(7), QStringLiteral("Error")); } },
        { "FALERTSTATUSUPDATE", [&] { sup->FAlertStatusUpdate(1); } },
        { "FALERTPUTBACK", [&] { EXPECT_FALSE(sup->FAlertPutBack(1)); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        c.run();
        const QStringList parts = sup->FGetDBLogErrorInfo().split(u',');
        ASSERT_EQ(parts.size(), 4);
        EXPECT_NE(parts[0].toInt(), 0);
        EXPECT_FALSE(parts[1].isEmpty());
        EXPECT_EQ(parts[2], QLatin1String(c.tag));
        EXPECT_EQ(parts[3], QStringLiteral("CLSDBLOGDATA"));
    }
    EXPECT_FALSE(sup->FClearErrorLog(7));
    EXPECT_EQ(sup->FGetDBLogErrorInfo(), QStringLiteral(",,,CLSDBLOGDATA"));
}
