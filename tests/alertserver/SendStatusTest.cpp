// The send status machine: outcomes, retries, time-outs, histories and the replies to the client.
#include "EngineFixture.h"

class SendStatus : public EngineFixture
{
protected:
    void SetUp() override
    {
        emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
        faxRecipient(QStringLiteral("Cole"), QStringLiteral("Cy"), QStringLiteral("5551230001"));
        loadLinked(true);
        def(0) = PriorityDef();
        def(0).Immediate = true;
        status = std::make_unique<QSignalSpy>(engine.get(), &AlertEngine::AlertStatus);
    }
    // Queues one alert for both sides and lets the intake take it (the senders' ticks come later).
    void queue(int id)
    {
        ASSERT_TRUE(engine->SendAlert(kClient, AlertString(id)));
        clock.advance(1000);
    }
    // Runs time until the e-mail sender has started its next attempt.
    void untilMailStarts()
    {
        const qsizetype before = email->requests.size();
        for (int i = 0; i < 10 && email->requests.size() == before; ++i)
            clock.advance(1000);
        ASSERT_GT(email->requests.size(), before);
    }
    QStringList historyStatus(int list) const
    {
        QStringList out;
        for (int i = 1; i <= engine->lvwHist[list].count(); ++i)
            out << engine->lvwHist[list].text(i, 1);
        return out;
    }
    QVariantList stored(const char *table)
    {
        return column(QStringLiteral("SELECT Status FROM %1").arg(table));
    }
    std::unique_ptr<QSignalSpy> status;
};

TEST_F(SendStatus, sentMailRepliesOnceStoresItsHistoryAndTurnsTheNoticeGreen)
{
    engine->SetEnableFax(0);
    queue(101);
    untilMailStarts();
    EXPECT_EQ(engine->GI_intEmailStatus, kSendSending);
    ASSERT_EQ(historyStatus(0), QStringList({ "Sending" }));
    EXPECT_EQ(engine->lvwHist[0].row(1).mid(2),
        QStringList({ "Oven 3", "ann@lab.test; ", "High Limit Alarm", "CHAMBER_ALARM",
            "03/04/2026 10:00:00 AM", "101" }));
    email->finish(true);
    ASSERT_EQ(status->count(), 1);
    EXPECT_EQ(status->at(0),
        (QVariantList { QVariant::fromValue<qint32>(101), QVariant::fromValue<qint16>(1), true }));
    EXPECT_EQ(engine->lvwSendEmailQue.count(), 0);
    EXPECT_EQ(historyStatus(0), QStringList({ "Sent" }));
    EXPECT_EQ(stored("EmailHistory"), QVariantList({ "Sent" }));
    EXPECT_EQ(
        column(QStringLiteral("SELECT Time FROM EmailHistory")).value(0).toString().left(10), "2026-03-04");
    EXPECT_EQ(engine->GI_intEmailStatus, 0);
    EXPECT_EQ(engine->GI_intNoticeState, 1);
    EXPECT_FALSE(engine->TimerEmailMsgQue.isEnabled());
    clock.advance(10000);
    EXPECT_EQ(status->count(), 1);
}

TEST_F(SendStatus, mailFailingThreeTimesIsRetriedAtOnceAndRepliesOnceAtTheEnd)
{
    engine->SetEnableFax(0);
    queue(102);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        untilMailStarts();
        email->finish(false);
        EXPECT_EQ(status->count(), attempt == 3 ? 1 : 0) << attempt;
    }
    EXPECT_EQ(email->requests.size(), 3);
    EXPECT_EQ(historyStatus(0), QStringList({ "Attempt 3 Failed", "Attempt 2 Failed", "Attempt 1 Failed" }));
    EXPECT_EQ(stored("EmailHistory"), QVariantList({ "Attempt 3 Failed" }));
    EXPECT_FALSE(status->at(0).at(2).toBool());
    EXPECT_EQ(engine->lvwSendEmailQue.count(), 0);
    EXPECT_EQ(engine->GI_intNoticeState, 2);
    EXPECT_EQ(engine->GL_lngEmailRetries, 0);
}

TEST_F(SendStatus, failingMailEndsAfterThreeAttemptsEvenWithoutHistoryRows)
{
    engine->SetEnableFax(0);
    queue(103);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        untilMailStarts();
        engine->lvwHist[0].clear();
        email->finish(false);
    }
    EXPECT_EQ(status->count(), 1);
    EXPECT_EQ(engine->lvwSendEmailQue.count(), 0);
}

TEST_F(SendStatus, silentMailServerTimesOutOnTheSixtiethTick)
{
    engine->SetEnableFax(0);
    queue(104);
    untilMailStarts();
    engine->GL_lngEmailTicks = 0;
    for (int i = 1; i < 60; ++i)
        engine->SendStatUpdate();
    EXPECT_EQ(engine->GI_intEmailStatus, kSendSending);
    EXPECT_EQ(email->aborts, 0);
    engine->SendStatUpdate();
    EXPECT_EQ(engine->GI_intEmailStatus, kSendFailed);
    EXPECT_EQ(email->aborts, 1);
    EXPECT_FALSE(email->busy);
    engine->SendStatUpdate();
    EXPECT_EQ(historyStatus(0).value(0), "Attempt 1 Failed");
    EXPECT_TRUE(engine->TimerEmailMsgQue.isEnabled());
}

TEST_F(SendStatus, sentFaxGoesThroughFindingDeviceAndSending)
{
    engine->SetEnableEmail(0);
    queue(105);
    clock.advance(5000);
    ASSERT_EQ(fax->requests.size(), 1);
    EXPECT_EQ(fax->requests[0].dial, "15551230001");
    EXPECT_EQ(fax->requests[0].faxNumber, "5551230001");
    EXPECT_EQ(fax->requests[0].lastName, "Cole");
    EXPECT_EQ(fax->requests[0].lines.value(3), "\tAlert ID: 105");
    EXPECT_EQ(historyStatus(1), QStringList({ "Finding Device" }));
    fax->page();
    EXPECT_EQ(engine->GI_intFaxStatus, kSendSending);
    EXPECT_EQ(historyStatus(1), QStringList({ "Sending" }));
    fax->complete(0);
    EXPECT_EQ(status->count(), 0) << "the fax side is advanced by the intake tick";
    clock.advance(1000);
    ASSERT_EQ(status->count(), 1);
    EXPECT_EQ(status->at(0),
        (QVariantList { QVariant::fromValue<qint32>(105), QVariant::fromValue<qint16>(2), true }));
    EXPECT_EQ(stored("FaxHistory"), QVariantList({ "Sent" }));
    EXPECT_EQ(engine->lvwSendFaxQue.count(), 0);
}

TEST_F(SendStatus, faxFailingThreeTimesTravelsToTheEndOfTheQueueAndRepliesEachTime)
{
    engine->SetEnableEmail(0);
    queue(106);
    queue(107);
    QStringList attemptsSeen;
    QStringList order;
    for (int round = 0; round < 6 && status->count() < 6; ++round) {
        for (int i = 0; i < 10 && fax->state == kFaxDeviceIdle; ++i)
            clock.advance(1000);
        ASSERT_EQ(fax->state, kFaxDeviceSending);
        order << engine->lvwSendFaxQue.text(1, 9);
        attemptsSeen << engine->lvwSendFaxQue.text(1, 4);
        fax->page();
        fax->complete(7);
        clock.advance(1000);
    }
    EXPECT_EQ(order, QStringList({ "106", "107", "106", "107", "106", "107" }));
    EXPECT_EQ(attemptsSeen, QStringList({ "0", "0", "1", "1", "2", "2" }));
    EXPECT_EQ(status->count(), 6);
    for (const QList<QVariant> &s : std::as_const(*status))
        EXPECT_FALSE(s.at(2).toBool());
    EXPECT_EQ(historyStatus(1).size(), 6);
    EXPECT_EQ(stored("FaxHistory"), QVariantList({ "Failed", "Failed" }))
        << "only the third failures are stored";
    EXPECT_EQ(engine->lvwSendFaxQue.count(), 0);
    EXPECT_EQ(fax->cancels, 6);
    EXPECT_EQ(engine->GI_intNoticeState, 2);
}

TEST_F(SendStatus, faxNotSeenSendingFailsFromTheTenthTickAndAnySendEndsAtTheFourHundredth)
{
    engine->SetEnableEmail(0);
    queue(108);
    clock.advance(5000);
    fax->page();
    fax->state = kFaxDeviceReady;
    engine->lngFaxTicks = 0;
    for (int i = 1; i < 10; ++i)
        engine->SendStatUpdate();
    EXPECT_EQ(engine->GI_intFaxStatus, kSendSending);
    engine->SendStatUpdate();
    EXPECT_EQ(engine->GI_intFaxStatus, kSendFailed);

    engine->GI_intFaxStatus = kSendSending;
    fax->state = kFaxDeviceSending;
    engine->lngFaxTicks = 0;
    for (int i = 1; i < 400; ++i)
        engine->SendStatUpdate();
    EXPECT_EQ(engine->GI_intFaxStatus, kSendSending);
    engine->SendStatUpdate();
    EXPECT_EQ(engine->GI_intFaxStatus, kSendFailed);
}

TEST_F(SendStatus, historyListsKeepTheNewestFirstAcrossAYearAndTrimTheOldestHalf)
{
    ListViewModel &h = engine->lvwHist[0];
    const QDateTime late(QDate(2026, 12, 31), QTime(23, 59, 59));
    h.addAt(late, { FTimeStamp(late), "old" });
    const QDateTime early(QDate(2027, 1, 1), QTime(0, 0, 1));
    h.addAt(early, { FTimeStamp(early), "new" });
    EXPECT_EQ(h.text(1, 1), "new") << "01/01/2027 sorts after 12/31/2026 by time, not by text";
    for (int i = 0; i < 98; ++i)
        h.addAt(early.addSecs(i + 1), { QString(), QString::number(i) });
    engine->LVWClearHistoryHalf(0);
    EXPECT_EQ(h.count(), 100);
    h.addAt(early.addSecs(1000), { QString(), "newest" });
    engine->LVWClearHistoryHalf(0);
    EXPECT_EQ(h.count(), 51);
    EXPECT_EQ(h.text(1, 1), "newest");
    EXPECT_EQ(h.text(51, 1), "48");
}

TEST_F(SendStatus, anErrorEmptiesTheQueuesAndHistoriesNamingWhatWasDropped)
{
    queue(109);
    queue(110);
    clock.advance(5000);
    engine->lvwSendFaxQue.setText(1, 4, QStringLiteral("x"));
    engine->GI_intFaxStatus = kSendFailed;
    engine->SendStatUpdate();
    EXPECT_EQ(engine->lvwSendEmailQue.count() + engine->lvwSendFaxQue.count(), 0);
    EXPECT_EQ(engine->lvwHist[0].count() + engine->lvwHist[1].count(), 0);
    EXPECT_EQ(engine->GI_intEmailStatus, 0);
    EXPECT_EQ(engine->GI_intFaxStatus, 0);
    const QStringList l = logLines();
    EXPECT_EQ(l.filter("ErrorHandler 13: Type mismatch (SendStatUpdate):1:4:0:").size(), 1)
        << l.join('\n').toStdString();
    EXPECT_EQ(
        l.filter(
             "Send queues emptied after the error: 2 e-mails (Alarm IDs: 109, 110) and 2 faxes (Alarm IDs: "
             "109, 110) dropped unsent.")
            .size(),
        1);
    EXPECT_EQ(status->count(), 0);
}

TEST_F(SendStatus, testMailEndsWithItsBannerAndTouchesNoQueue)
{
    engine->GB_blnTestEmail = true;
    email->busy = true;
    queue(111);
    email->finish(true);
    EXPECT_EQ(engine->txtTestEmailProg, "Sent Successfully");
    EXPECT_FALSE(engine->GB_blnTestEmail);
    EXPECT_EQ(engine->lvwSendEmailQue.count(), 1);
    EXPECT_EQ(status->count(), 0);
    EXPECT_EQ(engine->log().lstEmailStatus.lines().mid(0, 5),
        QStringList({ QString(47, u'*'), "****             Test Email                ****", QString(47, u'*'),
            "*** Status: EMail sent successfully.", QString(47, u'*') }));
    EXPECT_TRUE(stored("EmailHistory").isEmpty());
}
