// The pending-alarm pool and the periodic reports, on the report clock's timeline in fake time.
#include "EngineFixture.h"

class Pool : public EngineFixture
{
protected:
    void SetUp() override
    {
        emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
        loadLinked();
        for (int level = 0; level < 3; ++level)
            def(level) = PriorityDef();
        for (int category = 0; category < 8; ++category)
            setLevel(category, 0);
        // Every report as it is queued (the send queue itself moves on as the sender works).
        QObject::connect(&engine->lvwSendEmailQue, &QAbstractItemModel::rowsInserted, engine.get(),
            [this](const QModelIndex &, int first, int) {
                m_reports << engine->lvwSendEmailQue.row(first + 1);
            });
    }
    // Stores an alert for its level's report through the intake, at the clock's time.
    void alertAt(const QTime &at, int id, int category = 5005)
    {
        clock.advanceTo(QDateTime(clock.now().date(), at));
        ASSERT_TRUE(engine->SendAlert(kClient, AlertString(id, category)));
        clock.advance(1000);
        ASSERT_EQ(engine->lvwMsgQue.count(), 0);
    }
    QStringList reports() const
    {
        QStringList out;
        for (const QStringList &row : m_reports)
            out << row.value(1);
        return out;
    }
    QList<QStringList> m_reports;
    // The alert ids of a report, in the order they stand in it.
    static QStringList idsIn(const QString &report)
    {
        QStringList ids;
        for (const QString &line : report.split(QStringLiteral("\r\n")))
            if (line.startsWith(QStringLiteral("\tAlert ID: ")))
                ids << line.mid(11);
        return ids;
    }
    int pending(int category = -1)
    {
        return column(category < 0
                ? QStringLiteral("SELECT COUNT(*) FROM AlarmMsgs WHERE OverWrite = 0")
                : QStringLiteral("SELECT COUNT(*) FROM AlarmMsgs WHERE OverWrite = 0 AND Catagory = %1")
                      .arg(category))
            .value(0)
            .toInt();
    }
};

TEST_F(Pool, hourlyReportGathersTheLevelsAlertsOnceAtItsMinute)
{
    def(0).OnceEvery = 1;
    def(0).OnceEveryHourMin = 15;
    alertAt(QTime(10, 2), 1);
    alertAt(QTime(10, 7), 2, 5000);
    alertAt(QTime(10, 11), 3);
    EXPECT_EQ(engine->setup().lblQueuedAlarms[5], "2");
    EXPECT_EQ(engine->setup().lblQueuedAlarms[0], "1");
    clock.advanceTo(QDateTime(clock.now().date(), QTime(10, 14, 59)));
    EXPECT_TRUE(reports().isEmpty());
    clock.advanceTo(QDateTime(clock.now().date(), QTime(10, 17)));
    ASSERT_EQ(reports().size(), 1) << "one report in 10:15, nothing more in 10:15 or 10:16";
    const QString report = reports().first();
    EXPECT_TRUE(report.startsWith(
        "# Mervane 32 Hourly Report #\r\n# High Priority Setting #\r\n\r\nChamber Notification"));
    EXPECT_EQ(idsIn(report), QStringList({ "3", "2", "1" })) << "the row read last comes first";
    EXPECT_TRUE(report.endsWith("\r\n\r\n" + QString(29, u'-') + "\r\n\r\n"));
    const QStringList row = m_reports.first();
    EXPECT_EQ(row[2], "Hourly Report");
    EXPECT_EQ(row.mid(4), QStringList({ "0", "*", "*|Hourly Report|*|*|*|*", "*" }));
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(engine->setup().lblQueuedAlarms[5], "0");
    clock.advanceTo(QDateTime(clock.now().date(), QTime(11, 16)));
    EXPECT_EQ(reports().size(), 1) << "nothing pending at 11:15: no report";
}

TEST_F(Pool, dailyAndWeeklyFireOnlyAtTheirTime)
{
    def(1).OnceEvery = 2;
    def(1).OnceEveryDayHour = 23;
    def(1).OnceEveryHourMin = 59;
    def(2).OnceEvery = 3;
    def(2).OnceEveryWeekDay = 4; // Thursday; the fixture's day is a Wednesday
    def(2).OnceEveryDayHour = 12;
    def(2).OnceEveryHourMin = 0;
    setLevel(5, 1);
    setLevel(0, 2);
    alertAt(QTime(11, 0), 1);
    alertAt(QTime(11, 1), 2, 5000);
    clock.advanceTo(QDateTime(QDate(2026, 3, 4), QTime(23, 59, 30)));
    ASSERT_EQ(reports().size(), 1);
    EXPECT_TRUE(reports().at(0).startsWith("# Mervane 32 Daily Report #\r\n# Mid Priority Setting #"));
    EXPECT_EQ(idsIn(reports().at(0)), QStringList({ "1" }));
    clock.advanceTo(QDateTime(QDate(2026, 3, 5), QTime(11, 59, 59)));
    EXPECT_EQ(reports().size(), 1);
    clock.advanceTo(QDateTime(QDate(2026, 3, 5), QTime(12, 0, 1)));
    ASSERT_EQ(reports().size(), 2);
    EXPECT_TRUE(reports().at(1).startsWith("# Mervane 32 Weekly Report #\r\n# Low Priority Setting #"));
}

TEST_F(Pool, twoLevelsAtOneMinuteGiveTwoReportsMidFirst)
{
    for (int level : { 1, 2 }) {
        def(level).OnceEvery = 1;
        def(level).OnceEveryHourMin = 30;
    }
    setLevel(5, 2);
    setLevel(0, 1);
    alertAt(QTime(10, 20), 1);
    alertAt(QTime(10, 21), 2, 5000);
    clock.advanceTo(QDateTime(clock.now().date(), QTime(10, 30, 1)));
    ASSERT_EQ(reports().size(), 2);
    EXPECT_TRUE(reports().at(0).contains("# Mid Priority Setting #"));
    EXPECT_EQ(idsIn(reports().at(0)), QStringList({ "2" }));
    EXPECT_EQ(idsIn(reports().at(1)), QStringList({ "1" }));
}

TEST_F(Pool, aReportLeavesTheOtherLevelsAlertsOfItsCategoriesPending)
{
    // CHAMBER_ALARM moved from Low to High while a Low alert of it waits.
    def(2).OnceEvery = 2;
    def(2).OnceEveryDayHour = 7;
    def(0).OnceEvery = 0;
    setLevel(5, 2);
    alertAt(QTime(10, 1), 1);
    setLevel(5, 0);
    alertAt(QTime(10, 2), 2);
    clock.advance(2000);
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(idsIn(reports().at(0)), QStringList({ "2" }));
    EXPECT_EQ(pending(5005), 1) << "the Low alert still waits for its own report";
    EXPECT_EQ(engine->setup().lblQueuedAlarms[5], "1");
}

TEST_F(Pool, minuteReportsEachAlertWithinASecond)
{
    def(0).OnceEvery = 0;
    alertAt(QTime(10, 5), 1);
    clock.advance(1000);
    ASSERT_EQ(reports().size(), 1);
    EXPECT_TRUE(reports().at(0).startsWith("# Mervane 32 Minute Report #"));
}

TEST_F(Pool, fullPoolDropsEveryPendingAlertWithALogLine)
{
    sql(QStringLiteral("DELETE FROM AlarmMsgs WHERE AlarmMsgID > 3"));
    def(0).OnceEvery = 2;
    alertAt(QTime(10, 1), 1);
    alertAt(QTime(10, 2), 2, 5003);
    alertAt(QTime(10, 3), 3);
    alertAt(QTime(10, 4), 4, 3);
    EXPECT_EQ(pending(), 1);
    EXPECT_EQ(engine->setup().lblQueuedAlarms[5], "0");
    EXPECT_EQ(engine->setup().lblQueuedAlarms[3], "1") << "code 3 counts under COMMAND_RESPONSE_ERROR";
    EXPECT_EQ(pending(5003), 1);
    EXPECT_EQ(
        logLines()
            .filter("Pending-alarm pool full: 3 pending alerts dropped unreported (Alert IDs: 1, 2, 3).")
            .size(),
        1);
    EXPECT_TRUE(engine->TimerMsgQue.isRunning()) << "the intake runs again after the reset";
}

// A report whose alerts the database will not all let go (the second refused): none is taken, so none
// is lost unreported; the report waits, logged once, and goes once the database takes the change. A
// later refusal is logged again.
TEST_F(Pool, aReportTheDatabaseCannotTakeAllItsAlertsForWaitsWithOneLogLine)
{
    def(0).OnceEvery = 2;
    alertAt(QTime(10, 1), 1);
    alertAt(QTime(10, 2), 2);
    const int second = column(QStringLiteral("SELECT MAX(AlarmMsgID) FROM AlarmMsgs WHERE OverWrite = 0"))
                           .value(0)
                           .toInt();
    sql(QStringLiteral("CREATE TRIGGER NoTake BEFORE UPDATE ON AlarmMsgs WHEN NEW.OverWrite = -1 AND "
                       "OLD.AlarmMsgID = %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
            .arg(second));
    const QString refused
        = QStringLiteral(": disk full (DBGetAlmMsg): Minute Report of the High priority level not sent, its "
                         "alerts stay pending "
                         "(Alert IDs: %1); not logged again until a report of the level is sent.");
    def(0).OnceEvery = 0;
    clock.advance(5000);
    EXPECT_TRUE(reports().isEmpty());
    EXPECT_EQ(pending(), 2);
    QStringList lines = logLines().filter(QStringLiteral("(DBGetAlmMsg)"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(refused.arg(QStringLiteral("1, 2")))) << lines[0].toStdString();

    sql(QStringLiteral("DROP TRIGGER NoTake"));
    clock.advance(1000);
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(idsIn(reports().at(0)), QStringList({ "2", "1" }));
    EXPECT_EQ(pending(), 0);

    sql(QStringLiteral(
        "CREATE TRIGGER NoTake BEFORE UPDATE ON AlarmMsgs WHEN NEW.OverWrite = -1 BEGIN SELECT "
        "RAISE(ABORT, 'disk full'); END"));
    alertAt(QTime(10, 10), 3);
    clock.advance(3000);
    lines = logLines().filter(QStringLiteral("(DBGetAlmMsg)"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(refused.arg(QStringLiteral("3")))) << lines[1].toStdString();
}

TEST_F(Pool, dueReportWithoutRecipientsDropsItsAlertsWithALogLine)
{
    def(0).OnceEvery = 0;
    engine->SetEnableEmail(0);
    alertAt(QTime(10, 1), 7);
    clock.advance(1000);
    EXPECT_TRUE(reports().isEmpty());
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(
        logLines()
            .filter("Minute Report of the High priority level dropped: no enabled recipients (Alert IDs: 7).")
            .size(),
        1);
}

TEST_F(Pool, clearingACategoryFreesItsRowsAndPendingRowsSurviveARestart)
{
    def(0).OnceEvery = 2;
    alertAt(QTime(10, 1), 1);
    alertAt(QTime(10, 2), 2, 5001);
    engine.reset();
    load();
    EXPECT_EQ(engine->setup().lblQueuedAlarms[5], "1");
    EXPECT_EQ(engine->setup().lblQueuedAlarms[1], "1");
    engine->QueTrackClear(5);
    EXPECT_EQ(engine->setup().lblQueuedAlarms[5], "0");
    EXPECT_EQ(pending(5005), 0);
    EXPECT_EQ(pending(5001), 1);
}
