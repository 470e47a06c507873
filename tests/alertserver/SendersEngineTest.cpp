// The engine with its real senders: queued alerts mailed through aiosmtpd and a scripted mail server,
// faxed through the simulated fax modem, with the status machine's retries and the client's
// AlertStatus. Engine time is fake (a second per step); the peers answer in real time in between.
#include <QElapsedTimer>
#include <QTest>

#include "EngineFixture.h"
#include "FaxModemPeer.h"
#include "SenderTestSupport.h"
#include "alertserver/senders/ModemFaxSender.h"
#include "alertserver/senders/SmtpEmailSender.h"

namespace
{
constexpr int kModemPort = 33;

class SendersEngine : public EngineFixture
{
protected:
    // Loads the engine with the real senders and links the client.
    void loadReal(quint16 mailPort)
    {
        sql(QStringLiteral("UPDATE SetupComm SET EmailServer = '127.0.0.1', EmailReturnAddress = ?, "
                           "EmailServerPort = ?"),
            { QStringLiteral("ovelin@lab.test"), mailPort });
        engine = std::make_unique<AlertEngine>(home.path(), clock);
        engine->setSenders(std::make_unique<SmtpEmailSender>(engine->senderHost()),
            std::make_unique<ModemFaxSender>(engine->senderHost()));
        engine->Form_Load();
        ASSERT_EQ(engine->ServerCmd(kClient, QStringLiteral("Mervane32"), 1), -1);
        clock.advance(5000);
        def(0) = PriorityDef();
        def(0).Immediate = true;
        status = std::make_unique<QSignalSpy>(engine.get(), &AlertEngine::AlertStatus);
    }
    ModemFaxSender &faxSender() { return *static_cast<ModemFaxSender *>(engine->faxSender()); }
    SmtpEmailSender &mailSender() { return *static_cast<SmtpEmailSender *>(engine->emailSender()); }

    // Engine seconds one by one, the peers answering in between, until cond holds.
    bool runUntil(const std::function<bool()> &cond, int maxSeconds = 120)
    {
        for (int s = 0; s < maxSeconds; ++s) {
            if (cond())
                return true;
            clock.advance(1000);
            QTest::qWait(15);
        }
        return cond();
    }
    // Lets a few more engine seconds pass (nothing more may happen).
    void settle(int seconds = 20)
    {
        runUntil([] { return false; }, seconds);
    }

    // Find Dev, waited for in fake time: the search ends on the event loop.
    void findDevice()
    {
        engine->faxSender()->FindDevice();
        ASSERT_TRUE(WaitFor([&] { return !engine->faxSender()->Searching(); }, 30000));
    }

    void queue(int id) { ASSERT_TRUE(engine->SendAlert(kClient, AlertString(id))); }
    QList<bool> outcomes(int commType) const
    {
        QList<bool> out;
        for (const QList<QVariant> &args : *status)
            if (args.at(1).toInt() == commType)
                out << args.at(2).toBool();
        return out;
    }
    QStringList historyStatus(int list) const
    {
        QStringList out;
        for (int i = 1; i <= engine->lvwHist[list].count(); ++i)
            out << engine->lvwHist[list].text(i, 1);
        return out;
    }
    std::unique_ptr<QSignalSpy> status;
};
} // namespace

TEST_F(SendersEngine, aiosmtpd_queuedAlertIsMailedOnceWithItsHeadersAndBody)
{
    AiosmtpdServer server;
    ASSERT_TRUE(server.ok());
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
    emailRecipient(QStringLiteral("Bell"), QStringLiteral("Bo"), QStringLiteral("bo@lab.test"));
    loadReal(server.port());
    queue(201);
    ASSERT_TRUE(runUntil([&] { return engine->lvwSendEmailQue.count() == 1; }, 5));
    const QString body = engine->lvwSendEmailQue.text(1, 1);
    ASSERT_GT(body.count(QStringLiteral("\r\n")), 10); // the alert's message of many lines
    ASSERT_TRUE(runUntil([&] { return !status->isEmpty(); }));
    settle();
    EXPECT_EQ(outcomes(1), QList<bool> { true });
    ASSERT_EQ(server.messageCount(), 1);

    QByteArray expected = "From: ovelin@lab.test\r\nSubject: Oven 3 Chamber Notification: CHAMBER_ALARM\r\n"
                          "TO: ann@lab.test\r\nTO: bo@lab.test\r\n\r\n";
    QString lines = body;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (lines.endsWith(u'\n'))
        lines.chop(1);
    expected += lines.toLocal8Bit().replace("\n", "\r\n") + "\r\n";
    EXPECT_EQ(server.message(1), expected);
    EXPECT_EQ(historyStatus(0), QStringList { QStringLiteral("Sent") });
    EXPECT_EQ(
        column(QStringLiteral("SELECT Status FROM EmailHistory")), QVariantList { QStringLiteral("Sent") });
}

TEST_F(SendersEngine, aiosmtpd_oneRefusedRecipientCostsTheOthersNothing)
{
    AiosmtpdServer server;
    ASSERT_TRUE(server.ok());
    // An address typed with its name, which no server takes, and one the server refuses.
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
    emailRecipient(QStringLiteral("Name"), QStringLiteral("Nia"), QStringLiteral("Nia Name <nia@lab.example>"));
    emailRecipient(QStringLiteral("Gone"), QStringLiteral("Gil"), QStringLiteral("refused.gil@lab.test"));
    emailRecipient(QStringLiteral("Bell"), QStringLiteral("Bo"), QStringLiteral("bo@lab.test"));
    loadReal(server.port());
    queue(211);
    ASSERT_TRUE(runUntil([&] { return !status->isEmpty(); }));
    settle();
    EXPECT_EQ(outcomes(1), QList<bool> { true }) << "sent once, not failed three times";
    ASSERT_EQ(server.messageCount(), 1);
    EXPECT_EQ(server.envelope(1),
        (QStringList { QStringLiteral("FROM ovelin@lab.test"), QStringLiteral("TO ann@lab.test"),
            QStringLiteral("TO bo@lab.test") }));
    EXPECT_EQ(historyStatus(0),
        (QStringList { QStringLiteral("Failed"), QStringLiteral("Failed"), QStringLiteral("Sent") }))
        << "neither the refused nor the left-out recipient reads as told";
    const QStringList log = engine->log().lstEmailStatus.lines();
    EXPECT_TRUE(log.contains(QStringLiteral("EMail Status: Recipient refused: <refused.gil@lab.test>: 550 5.1.1 "
                                            "<refused.gil@lab.test>: Recipient address rejected: User unknown")))
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(
        QStringLiteral("EMail Status: Recipient left out, address not allowed (Nia Name <nia@lab.example>).")));
    EXPECT_TRUE(logFile().contains(QStringLiteral("Recipient refused: <refused.gil@lab.test>")));

    // With no recipient accepted the mail fails, and is tried three times.
    engine.reset();
    sql(QStringLiteral("DELETE FROM Contacts WHERE LastName IN ('Ames', 'Bell')"));
    loadReal(server.port());
    queue(212);
    ASSERT_TRUE(runUntil([&] { return status->size() == 1; }, 400));
    settle();
    EXPECT_EQ(outcomes(1), QList<bool> { false });
    EXPECT_EQ(server.messageCount(), 1);
    EXPECT_EQ(historyStatus(0).value(0), QStringLiteral("Attempt 3 Failed"));
}

// The history tells the operator who was told: the mail's "Sent" row names the three the server took,
// and each refused recipient has a "Failed" row of its own, in the list and stored alike.
TEST_F(SendersEngine, aiosmtpd_refusedRecipientsAreRecordedAsNotSent)
{
    AiosmtpdServer server;
    ASSERT_TRUE(server.ok());
    for (const char *name : { "ann", "refused.cy", "bo", "refused.di", "ed" })
        emailRecipient(
            QLatin1String(name), QStringLiteral("X"), QLatin1String(name) + QStringLiteral("@lab.test"));
    loadReal(server.port());
    queue(221);
    ASSERT_TRUE(runUntil([&] { return !status->isEmpty(); }));
    settle();
    EXPECT_EQ(outcomes(1), QList<bool> { true });
    ASSERT_EQ(server.messageCount(), 1);

    QStringList rows;
    for (int i = 1; i <= engine->lvwHist[0].count(); ++i)
        rows << engine->lvwHist[0].text(i, 1) + u'|' + engine->lvwHist[0].text(i, 3) + u'|'
                + engine->lvwHist[0].text(i, 7);
    EXPECT_EQ(rows,
        (QStringList { QStringLiteral("Failed|refused.di@lab.test|221"),
            QStringLiteral("Failed|refused.cy@lab.test|221"),
            QStringLiteral("Sent|ann@lab.test; bo@lab.test; ed@lab.test; |221") }));
    QStringList stored;
    for (const QVariant &v : column(QStringLiteral(
             "SELECT Status || '|' || Address || '|' || AlarmID FROM EmailHistory ORDER BY HistID DESC")))
        stored << v.toString();
    EXPECT_EQ(stored, rows) << "the same rows come back at the next start";
    EXPECT_EQ(
        engine->log().lstEmailStatus.lines().filter(QStringLiteral("Recipient refused: <refused.")).size(),
        2);
}

TEST_F(SendersEngine, scriptedServer_failuresRetryThreeTimesAndReplyOnce)
{
    const struct {
        const char *what;
        const char *step;
        const char *reply;
        bool sent;
        int connections;
    } cases[] = {
        { "greeting refused", "greeting", "554 go away\r\n", false, 3 },
        { "HELO refused", "HELO", "501 bad\r\n", false, 3 },
        { "sender refused", "MAIL", "550 no\r\n", false, 3 },
        { "recipient refused", "RCPT", "550 no such user\r\n", false, 3 },
        { "DATA refused", "DATA", "554 no\r\n", false, 3 },
        { "message refused", "BODY", "552 too big\r\n", false, 3 },
        { "dropped at DATA", "DATA", "<close>", false, 3 },
        { "silent after HELO (60-tick time-out)", "MAIL", "<silent>", false, 3 },
        { "split reply", "MAIL", "25|0 o|k\r\n", true, 1 },
        { "QUIT refused after delivery", "QUIT", "500 what\r\n", true, 1 },
    };
    int id = 300;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSmtpServer server;
        server.script[QLatin1String(c.step)] = c.reply;
        emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
        loadReal(server.port());
        queue(++id);
        ASSERT_TRUE(runUntil([&] { return !status->isEmpty(); }, 400));
        settle();
        EXPECT_EQ(outcomes(1), QList<bool> { c.sent });
        EXPECT_EQ(server.connections, c.connections);
        EXPECT_EQ(engine->lvwSendEmailQue.count(), 0);
        EXPECT_EQ(
            historyStatus(0).value(0), c.sent ? QStringLiteral("Sent") : QStringLiteral("Attempt 3 Failed"));
        engine.reset();
        sql(QStringLiteral("DELETE FROM Contacts"));
    }
}

TEST_F(SendersEngine, modem_foundWithItsClassesAndAQueuedAlertFaxed)
{
    FaxModemPeer modem;
    ASSERT_TRUE(modem.ok());
    MapSerialPort(home.path(), kModemPort, modem.modemDevice());
    faxRecipient(QStringLiteral("Cole"), QStringLiteral("Cy"), QStringLiteral("5551230001"));
    loadReal(FreeTcpPort());

    findDevice();
    EXPECT_EQ(engine->setup().txtFaxDevice, QStringLiteral("Class 1 2 2.0 Modem on Port  33."));
    EXPECT_TRUE(engine->setup().GB_blnFaxDeviceFound);
    EXPECT_EQ(engine->setup().chkEnableFax, 1); // a fax recipient is on the list
    EXPECT_EQ(engine->setup().optModemClassCaption[3], QStringLiteral("Class 2.0 - Supported"));

    queue(401);
    QStringList seen; // the fax history's status as it goes
    ASSERT_TRUE(runUntil([&] {
        const QString s = engine->lvwHist[1].count() ? engine->lvwHist[1].text(1, 1) : QString();
        if (!s.isEmpty() && (seen.isEmpty() || seen.last() != s))
            seen << s;
        return !status->isEmpty();
    }));
    EXPECT_EQ(outcomes(2), QList<bool> { true });
    EXPECT_EQ(seen,
        (QStringList {
            QStringLiteral("Finding Device"), QStringLiteral("Sending"), QStringLiteral("Sent") }));
    EXPECT_EQ(modem.reports(QStringLiteral("DIAL ")), QStringList { QStringLiteral("15551230001") });
    EXPECT_EQ(modem.reports(QStringLiteral("PAGE ")).size(), 1);
    EXPECT_TRUE(modem.reports(QStringLiteral("DLE-ERROR")).isEmpty());
    EXPECT_EQ(
        column(QStringLiteral("SELECT Status FROM FaxHistory")), QVariantList { QStringLiteral("Sent") });
    // The fax list tells the story in order.
    const QStringList &faxLog = engine->log().lstFaxStatus.lines();
    const qsizetype start = faxLog.indexOf(QStringLiteral("****         Sending New Fax               ****"));
    const qsizetype page = faxLog.indexOf(QStringLiteral("Page  1 of  1"));
    const qsizetype done = faxLog.indexOf(QStringLiteral("*** Fax sent successfully"));
    EXPECT_TRUE(start >= 0 && start < page && page < done) << faxLog.join(u'\n').toStdString();
}

TEST_F(SendersEngine, modem_busyAndNoAnswerAreRetriedThenGivenUp)
{
    for (const char *outcome : { "busy", "no-answer" }) {
        SCOPED_TRACE(outcome);
        FaxModemPeer modem({ QStringLiteral("--dial"), QLatin1String(outcome) });
        ASSERT_TRUE(modem.ok());
        QFile::remove(home.file(QStringLiteral("comports.ini")));
        MapSerialPort(home.path(), kModemPort, modem.modemDevice());
        faxRecipient(QStringLiteral("Cole"), QStringLiteral("Cy"), QStringLiteral("5551230001"));
        loadReal(FreeTcpPort());
        findDevice();
        queue(501);
        ASSERT_TRUE(runUntil([&] { return status->size() == 3; }, 200));
        settle();
        EXPECT_EQ(outcomes(2), (QList<bool> { false, false, false }));
        EXPECT_EQ(modem.reports(QStringLiteral("DIAL ")).size(), 3);
        EXPECT_EQ(engine->lvwSendFaxQue.count(), 0);
        EXPECT_EQ(column(QStringLiteral("SELECT Status FROM FaxHistory")),
            QVariantList { QStringLiteral("Failed") });
        engine.reset();
        sql(QStringLiteral("DELETE FROM Contacts"));
        sql(QStringLiteral("DELETE FROM FaxHistory"));
    }
}

TEST_F(SendersEngine, modem_cancelEndsTheAttemptAndShutDownDuringAFaxIsBounded)
{
    FaxModemPeer modem({ QStringLiteral("--dial-ms"), QStringLiteral("60000") });
    ASSERT_TRUE(modem.ok());
    MapSerialPort(home.path(), kModemPort, modem.modemDevice());
    faxRecipient(QStringLiteral("Cole"), QStringLiteral("Cy"), QStringLiteral("5551230001"));
    loadReal(FreeTcpPort());
    findDevice();
    queue(601);
    ASSERT_TRUE(runUntil([&] { return !modem.reports(QStringLiteral("DIAL ")).isEmpty(); }, 20));

    // Cancel Fax: the call is stopped, the attempt fails and the fax waits for its next turn.
    engine->faxSender()->Cancel();
    ASSERT_TRUE(runUntil([&] { return !status->isEmpty(); }, 30));
    EXPECT_EQ(outcomes(2), QList<bool> { false });
    EXPECT_TRUE(modem.output().contains("CANCEL DIAL"));
    EXPECT_EQ(engine->lvwSendFaxQue.text(1, 4), QStringLiteral("1"));

    // The retry dials again; the modem then stops answering and the program is asked to end.
    ASSERT_TRUE(runUntil([&] { return modem.reports(QStringLiteral("DIAL ")).size() == 2; }, 30));
    ASSERT_TRUE(modem.control(QStringLiteral("silent 1")));
    engine->faxWaitBoundMs = 1500;
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(engine->Close(crOsRequest));
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_EQ(faxSender().FaxmanJr1.DeviceState(), FaxControl::fdIdle);
}
