// Intake and scheduling: what becomes of each queued alert, one per second after the start delay.
#include "EngineFixture.h"

class Intake : public EngineFixture
{
protected:
    void SetUp() override
    {
        emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
        emailRecipient(QStringLiteral("Bo"), QStringLiteral("Ben"), QStringLiteral("ben@lab.test"));
        faxRecipient(QStringLiteral("Cole"), QStringLiteral("Cy"), QStringLiteral("5551230001"));
        faxRecipient(QStringLiteral("Dunn"), QStringLiteral("Di"), QStringLiteral("5551230002"));
        faxRecipient(QStringLiteral("Eck"), QStringLiteral("Ed"), QStringLiteral("5551230003"));
        loadLinked(true);
        // High: at once only.
        def(0) = PriorityDef();
        def(0).Immediate = true;
    }
    void send(const QString &alert) { ASSERT_TRUE(engine->SendAlert(kClient, alert)); }
    int pending()
    {
        return column(QStringLiteral("SELECT COUNT(*) FROM AlarmMsgs WHERE OverWrite = 0")).value(0).toInt();
    }
};

TEST_F(Intake, alertsWaitForTheStartDelayThenGoOnePerTick)
{
    // A fresh start: the alerts that come in the first 5 s wait.
    engine.reset();
    load(true);
    engine->ServerCmd(kClient, QStringLiteral("Mervane32"), 1);
    def(0).Immediate = true;
    for (int id = 1; id <= 10; ++id)
        send(AlertString(id));
    clock.advance(5000);
    EXPECT_EQ(engine->lvwMsgQue.count(), 10) << "the first intake tick comes a second after the delay";
    clock.advance(1000);
    EXPECT_EQ(engine->lvwMsgQue.count(), 9);
    EXPECT_EQ(engine->lvwSendEmailQue.text(1, 7), "1") << "oldest first";
    clock.advance(9000);
    EXPECT_EQ(engine->lvwMsgQue.count(), 0);
    EXPECT_EQ(engine->lvwSendEmailQue.count(), 10);
}

TEST_F(Intake, immediateAlertQueuesOneMailAndOneFaxPerRecipient)
{
    send(AlertString(31));
    clock.advance(1000);
    ASSERT_EQ(engine->lvwSendEmailQue.count(), 1);
    const QStringList mail = engine->lvwSendEmailQue.row(1);
    EXPECT_EQ(mail[0], "03/04/2026  10:00:06");
    EXPECT_TRUE(mail[1].startsWith("Chamber Notification\r\n"));
    EXPECT_EQ(mail.mid(2),
        QStringList({ "Oven 3", "ann@lab.test; ben@lab.test; ", "0", "CHAMBER_ALARM",
            "31|Oven 3|High Limit Alarm|CHAMBER_ALARM|03/04/2026 10:00:00 AM", "31" }));
    ASSERT_EQ(engine->lvwSendFaxQue.count(), 3);
    const QStringList first = engine->lvwSendFaxQue.row(1);
    EXPECT_EQ(first[3], "5551230001");
    EXPECT_EQ(first[4], "0");
    EXPECT_EQ(first.mid(7), QStringList({ "Cole", "Cy", "31" }));
    EXPECT_EQ(engine->lvwSendFaxQue.text(3, 7), "Eck");
    EXPECT_TRUE(engine->TimerEmailMsgQue.isEnabled());
    EXPECT_TRUE(engine->TimerFaxMsgQue.isEnabled());
    EXPECT_EQ(pending(), 0);
}

TEST_F(Intake, whatBecomesOfAnAlertByItsDefinitionAndSwitches)
{
    const struct {
        const char *name;
        bool immediate;
        int onceEvery;
        int level;
        int emailBox;
        int faxBox;
        int mails;
        int faxes;
        int pooled;
    } cases[] = {
        { "immediate only", true, -1, 0, 1, 1, 1, 3, 0 },
        { "immediate and daily", true, 2, 0, 1, 1, 1, 3, 1 },
        { "daily only", false, 2, 0, 1, 1, 0, 0, 1 },
        { "neither: dropped", false, -1, 0, 1, 1, 0, 0, 0 },
        { "fax box clear", true, -1, 0, 1, 0, 1, 0, 0 },
        { "e-mail box clear", true, -1, 0, 0, 1, 0, 3, 0 },
        { "ignore: pooled under level 3", true, -1, 3, 1, 1, 0, 0, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        engine->lvwSendEmailQue.clear();
        engine->lvwSendFaxQue.clear();
        sql(QStringLiteral("UPDATE AlarmMsgs SET OverWrite = -1"));
        engine->InitLables();
        def(0).Immediate = c.immediate;
        def(0).OnceEvery = c.onceEvery;
        setLevel(5, c.level);
        engine->SetEnableEmail(c.emailBox);
        engine->SetEnableFax(c.faxBox);
        send(AlertString(40));
        clock.advance(1000);
        EXPECT_EQ(engine->lvwMsgQue.count(), 0);
        EXPECT_EQ(engine->lvwSendEmailQue.count(), c.mails);
        EXPECT_EQ(engine->lvwSendFaxQue.count(), c.faxes);
        EXPECT_EQ(pending(), c.pooled);
    }
    EXPECT_EQ(
        column(QStringLiteral("SELECT Priority FROM AlarmMsgs WHERE OverWrite = 0")).value(0).toInt(), 3);
    EXPECT_EQ(engine->setup().lblQueuedAlarms[5], "1");
}

TEST_F(Intake, malformedRowsLeaveTheQueueWithALogLineAndDoNotStopTheRest)
{
    const struct {
        QString alert;
        const char *fault;
    } bad[] = {
        { AlertString(50, 70000), "category \"70000\" is not a category code" },
        { QStringLiteral("51|a;b|c|d|e|5005|t"), "8 values instead of 21" },
        { AlertString(52) + QStringLiteral("|extra"), "22 values instead of 21" },
        { QStringLiteral("   "), "1 values instead of 21" },
    };
    QSignalSpy beat(engine.get(), &AlertEngine::ServerStatus);
    for (const auto &b : bad)
        send(b.alert);
    send(AlertString(53, 5008));
    clock.advance(5000);
    EXPECT_EQ(engine->lvwMsgQue.count(), 0);
    EXPECT_EQ(beat.count(), 5) << "the heartbeat goes on" << logLines().join(u'\n').toStdString();
    for (const auto &b : bad)
        EXPECT_EQ(logLines().filter(QString::fromLatin1(b.fault)).size(), 1) << b.fault;
    // A code outside the eight: no name, scheduled as High, queued with an empty Category.
    ASSERT_EQ(engine->lvwSendEmailQue.count(), 1);
    EXPECT_EQ(engine->lvwSendEmailQue.text(1, 7), "53");
    EXPECT_EQ(engine->lvwSendEmailQue.text(1, 5), "");
}

TEST_F(Intake, noCategoryCommandSchedulesByTheFirstCategoryButKeepsTheAlertsOwnInTheHistoryData)
{
    setLevel(0, 0);
    setLevel(5, 3);
    engine->ServerCmd(kClient, QString(), 6);
    send(AlertString(60, 5005));
    clock.advance(1000);
    ASSERT_EQ(engine->lvwSendEmailQue.count(), 1) << "scheduled as COMM_ERROR (High), not as Ignore";
    EXPECT_EQ(engine->lvwSendEmailQue.text(1, 5), "COMM_ERROR");
    EXPECT_TRUE(engine->lvwSendEmailQue.text(1, 6).contains("|CHAMBER_ALARM|"));
}

TEST_F(Intake, heartbeatEveryTickWhileLinked)
{
    QSignalSpy beat(engine.get(), &AlertEngine::ServerStatus);
    clock.advance(3000);
    ASSERT_EQ(beat.count(), 3);
    EXPECT_EQ(beat.last(),
        (QVariantList { false, QVariant::fromValue<qint16>(0), QVariant::fromValue<qint16>(0) }));
    engine->ServerCmd(kClient, QStringLiteral("Mervane32"), 2);
    clock.advance(500);
    EXPECT_EQ(beat.count(), 3);
}

TEST_F(Intake, mailGoesToTheRecipientsOfItsSendingTime)
{
    send(AlertString(70));
    clock.advance(1000);
    engine->setup().lvwEmailContacts.remove(1);
    engine->CopyEmailToRecipientStr();
    clock.advance(5000);
    ASSERT_EQ(email->requests.size(), 1);
    EXPECT_EQ(engine->lvwSendEmailQue.text(1, 3), "ann@lab.test; ben@lab.test; ");
    EXPECT_EQ(email->requests[0].recipients, "ben@lab.test; ");
    EXPECT_EQ(email->requests[0].subject, "Oven 3 Chamber Notification: CHAMBER_ALARM");
}
