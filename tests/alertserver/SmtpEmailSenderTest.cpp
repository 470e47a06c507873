// The SMTP e-mail sender against aiosmtpd (the good road) and a scripted server (refusals, split
// replies, silence, drops).
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SenderTestSupport.h"
#include "alertserver/senders/SmtpEmailSender.h"

namespace
{
// Builds a request aimed at the loopback server on the given port, with a fixed subject and
// sender. Cases change fields such as from or subject on the returned copy before sending.
EmailRequest Request(
    quint16 port, const QString &recipients, const QString &body = QStringLiteral("Body line"))
{
    EmailRequest r;
    r.recipients = recipients;
    r.subject = QStringLiteral("Chamber 3 Chamber Notification: CHAMBER_ALARM");
    r.body = body;
    r.from = QStringLiteral("ovelin@lab.example.com");
    r.server = QStringLiteral("127.0.0.1");
    r.port = port;
    return r;
}

// Members are built in the order they are declared, and each needs the one before it: the host
// writes its log under dir, the sender reports through the host, and the spy watches the sender.
// Every test gets a fresh set.
class SmtpTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    RecordingSenderHost host { dir.path() };
    SmtpEmailSender sender { host };
    QSignalSpy finished { &sender, &EmailSender::finished };

    // Waits for the outcome and for the dialogue to end; the outcomes seen so far.
    QList<bool> outcome(int timeoutMs = 15000)
    {
        // Waiting for InProgress to drop as well as for a signal makes the dialogue, including
        // QUIT, finish before the checks run. The result of WaitFor is not checked. On a timeout
        // the list just comes back shorter, and the caller's comparison fails.
        WaitFor([&] { return finished.count() > 0 && !sender.InProgress(); }, timeoutMs);
        QList<bool> seen;
        for (const QList<QVariant> &args : finished)
            seen << args.at(0).toBool();
        return seen;
    }
    // Reads only host.lines[0], the e-mail log. Cases in a loop clear it so that lines left by an
    // earlier case cannot match.
    bool logged(const QString &line) const { return host.lines[0].contains(line); }
};
} // namespace

TEST_F(SmtpTest, aiosmtpd_receivesTheHeadersAndTheBodyExactly)
{
    AiosmtpdServer server;
    ASSERT_TRUE(server.ok());
    // Bare CR and LF become CR LF; lines that begin with "." keep it; a line of only "." does not end
    // the mail.
    const QString body = QStringLiteral("Alarm: over limit\n.\n..double\r.dot line\r\nlast °C");
    ASSERT_TRUE(sender.SendEmail(
        Request(server.port(), QStringLiteral("ada@lab.example.com; bob@lab.example.com; "), body)));
    // SendEmail only starts the dialogue. The outcome comes later from the event loop, so the
    // sender is still busy and nothing has been signalled yet.
    EXPECT_TRUE(sender.InProgress());
    EXPECT_EQ(finished.count(), 0); // never inside the call
    EXPECT_EQ(outcome(), QList<bool> { true });
    ASSERT_TRUE(WaitFor([&] { return server.messageCount() == 1; }));

    // One "TO:" header per recipient follows From and Subject. Every bare CR or LF in the body
    // arrives as CR LF, and a final CR LF is added after the last line.
    EXPECT_EQ(server.message(1),
        QByteArray("From: ovelin@lab.example.com\r\n"
                   "Subject: Chamber 3 Chamber Notification: CHAMBER_ALARM\r\n"
                   "TO: ada@lab.example.com\r\n"
                   "TO: bob@lab.example.com\r\n"
                   "\r\n"
                   "Alarm: over limit\r\n.\r\n..double\r\n.dot line\r\nlast ")
            + QStringLiteral("°C").toLocal8Bit() + "\r\n");
    EXPECT_EQ(server.envelope(1),
        (QStringList { QStringLiteral("FROM ovelin@lab.example.com"),
            QStringLiteral("TO ada@lab.example.com"), QStringLiteral("TO bob@lab.example.com") }));
    EXPECT_TRUE(logged(QStringLiteral("EMail Status: Sent>> HELO lab.example.com")));
    EXPECT_TRUE(logged(QStringLiteral("*** E-Mail sent successfully.")));
    // The first four log lines are an empty line and a banner between two rows of 47 asterisks.
    EXPECT_EQ(host.lines[0].mid(0, 4),
        (QStringList { QString(), QString(47, u'*'),
            QStringLiteral("****         Sending New EMail             ****"), QString(47, u'*') }));
}

TEST_F(SmtpTest, dialogue_recipientPiecesAndHeloDomain)
{
    // Each case gives a From and recipient string, the commands expected after the greeting, and
    // the TO headers expected in the data.
    const struct {
        const char *from;
        const char *recipients;
        QStringList commands; // after the greeting, up to DATA
        QStringList toLines;
    } cases[] = {
        { "ovelin@lab.example.com", "ada@x.example; bob@x.example; ",
            { "HELO lab.example.com", "MAIL FROM:<ovelin@lab.example.com>", "RCPT TO:<ada@x.example>",
                "RCPT TO:<bob@x.example>", "DATA" },
            { "TO: ada@x.example", "TO: bob@x.example" } },
        { "  ovelin  ", " ada@x.example ",
            { "HELO ovelin", "MAIL FROM:<ovelin>", "RCPT TO:<ada@x.example>", "DATA" },
            { "TO: ada@x.example" } },
        { "o@lab", ";ada@x.example",
            { "HELO lab", "MAIL FROM:<o@lab>", "RCPT TO:<>", "RCPT TO:<ada@x.example>", "DATA" },
            { "TO: ada@x.example" } },
    };
    // One sender serves every case, so each case also checks that the last one left it idle and
    // ready for another send. Clearing the spy keeps outcome() to this case's signal.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.recipients);
        ScriptedSmtpServer server;
        finished.clear();
        // Case two shows the From value trimmed, and without an "@" the whole value becomes the
        // HELO domain. Case three shows a leading ";" giving an empty first piece: it is still
        // sent as "RCPT TO:<>", but it gets no TO header.
        EmailRequest r = Request(server.port(), QLatin1String(c.recipients));
        r.from = QLatin1String(c.from);
        ASSERT_TRUE(sender.SendEmail(r));
        EXPECT_EQ(outcome(), QList<bool> { true });
        // Only the commands up to DATA are compared exactly; the dialogue must then end with QUIT.
        EXPECT_EQ(server.commands.mid(0, c.commands.size()), c.commands);
        EXPECT_EQ(server.commands.last(), QStringLiteral("QUIT"));
        QStringList to;
        // The data is split on LF, so each line still ends in CR. trimmed() removes it before the
        // comparison.
        for (const QByteArray &line : server.data.split('\n'))
            if (line.startsWith("TO: "))
                to << QString::fromLatin1(line.trimmed());
        EXPECT_EQ(to, c.toLines);
    }
}

// Each case puts one refused or unreadable reply at one step. The log tag names the state the
// sender was in when that reply came, for example SMTP_SENT_DONE for the reply after the body. A
// reply without a code, such as "garbage", is reported as code 0.
TEST_F(SmtpTest, refusedReplies_failOnceWithTheStateTag)
{
    const struct {
        const char *step;
        const char *reply;
        const char *logLine;
        const char *lastCommand;
    } cases[] = {
        { "greeting", "554 no service\r\n",
            "EMail Status: Error: SMTP_CONNECTING: Connect code is incorrect (554).  Aborting", nullptr },
        { "HELO", "501 bad domain\r\n",
            "EMail Status: Error: SMTP_SENT_HELO: Connect code is incorrect (501).  Aborting",
            "HELO lab.example.com" },
        { "MAIL", "550 sender refused\r\n",
            "EMail Status: Error: SMTP_SENT_FROM: Connect code is incorrect (550).  Aborting",
            "MAIL FROM:<ovelin@lab.example.com>" },
        { "DATA", "554 no data\r\n",
            "EMail Status: Error: SMTP_SENT_DATA: Connect code is incorrect (554).  Aborting", "DATA" },
        { "BODY", "552 too big\r\n",
            "EMail Status: Error: SMTP_SENT_DONE: Connect code is incorrect (552).  Aborting", nullptr },
        { "HELO", "garbage\r\n",
            "EMail Status: Error: SMTP_SENT_HELO: Connect code is incorrect (0).  Aborting",
            "HELO lab.example.com" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        ScriptedSmtpServer server;
        // Only the reply of the named step is replaced for this case.
        server.script[QLatin1String(c.step)] = c.reply;
        finished.clear();
        host.lines[0].clear();
        ASSERT_TRUE(
            sender.SendEmail(Request(server.port(), QStringLiteral("ada@x.example; bob@x.example; "))));
        EXPECT_EQ(outcome(), QList<bool> { false });
        EXPECT_TRUE(logged(QLatin1String(c.logLine))) << host.lines[0].join(u'\n').toStdString();
        // A null lastCommand skips this check for the greeting and body cases.
        if (c.lastCommand) // nothing after the refused step
            EXPECT_EQ(server.commands.value(server.commands.size() - 1), QLatin1String(c.lastCommand));
        // After a refusal the sender is back at SMTP_IDLE and does not send QUIT, as the next
        // check shows.
        EXPECT_EQ(sender.SMTPState(), SmtpEmailSender::SMTP_IDLE);
        EXPECT_FALSE(server.commands.contains(QStringLiteral("QUIT")));
    }
}

// A refused RCPT is logged and skipped, and the mail still goes out while one recipient is
// accepted. The key "RCPT2" scripts the reply to the second RCPT. From a reply of two lines the
// log quotes the last line. When every recipient is refused, the error carries the code of the
// last refusal, 553 here. An address with a display name or angle brackets is never sent. If none
// is left, no RCPT goes out and the abort message differs.
TEST_F(SmtpTest, recipients_eachRefusedOneIsLoggedAndTheOthersStillGetTheMail)
{
    const struct {
        const char *what;
        const char *recipients;
        QMap<QString, QByteArray> script;
        bool sent;
        QStringList rcpts; // the recipient commands sent
        QStringList logLines;
    } cases[] = {
        { "first refused", "ada@x.example; bob@x.example; ",
            { { "RCPT", "550 5.1.1 <ada@x.example>: User unknown\r\n" }, { "RCPT2", "250 ok\r\n" } }, true,
            { "RCPT TO:<ada@x.example>", "RCPT TO:<bob@x.example>" },
            { "EMail Status: Recipient refused: <ada@x.example>: 550 5.1.1 <ada@x.example>: User unknown" } },
        { "last refused, in a reply of two lines", "ada@x.example; bob@x.example; ",
            { { "RCPT2", "550-no such user\r\n550 try another\r\n" } }, true,
            { "RCPT TO:<ada@x.example>", "RCPT TO:<bob@x.example>" },
            { "EMail Status: Recipient refused: <bob@x.example>: 550 try another" } },
        { "an address that cannot be sent is left out", "Ada <ada@x.example>; bob@x.example; ", {}, true,
            { "RCPT TO:<bob@x.example>" },
            { "EMail Status: Recipient left out, address not allowed (Ada <ada@x.example>)." } },
        { "every one refused", "ada@x.example; bob@x.example; ",
            { { "RCPT", "550 no\r\n" }, { "RCPT2", "553 nor you\r\n" } }, false,
            { "RCPT TO:<ada@x.example>", "RCPT TO:<bob@x.example>" },
            { "EMail Status: Error: SMTP_SENDING_RCPT: Connect code is incorrect (553).  Aborting" } },
        { "the only one refused", "ada@x.example", { { "RCPT", "550 no such user\r\n" } }, false,
            { "RCPT TO:<ada@x.example>" },
            { "EMail Status: Error: SMTP_SENDING_RCPT: Connect code is incorrect (550).  Aborting" } },
        { "none can be sent", "<ada@x.example>", {}, false, {},
            { "EMail Status: Error: SMTP_SENDING_RCPT: No recipient address could be sent.  Aborting" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSmtpServer server;
        // Copies this case's replies into the new server. An empty map leaves every step
        // unscripted.
        for (auto step = c.script.begin(); step != c.script.end(); ++step)
            server.script[step.key()] = step.value();
        finished.clear();
        host.lines[0].clear();
        ASSERT_TRUE(sender.SendEmail(Request(server.port(), QLatin1String(c.recipients))));
        EXPECT_EQ(outcome(), QList<bool> { c.sent });
        // The RCPT commands are compared in the order they were sent. An empty list means none
        // went out.
        EXPECT_EQ(server.commands.filter(QStringLiteral("RCPT")), c.rcpts);
        // DATA is sent exactly when the mail counts as sent, so a mail with no accepted recipient
        // never reaches the body.
        EXPECT_EQ(server.commands.contains(QStringLiteral("DATA")), c.sent) << "DATA only with a recipient";
        for (const QString &line : c.logLines)
            EXPECT_TRUE(logged(line)) << host.lines[0].join(u'\n').toStdString();
        EXPECT_EQ(sender.SMTPState(), SmtpEmailSender::SMTP_IDLE);
    }
}

TEST_F(SmtpTest, replies_multiLineSplitAndBareCodesCountOnceWhole)
{
    ScriptedSmtpServer server;
    // "220-" lines continue the reply, and only the final "220 " line counts as the greeting.
    server.script[QStringLiteral("greeting")] = "220-scripted.example\r\n220-second line\r\n220 ready\r\n";
    // Each "|" marks a break between writes, so the reply arrives in pieces. The sender must join
    // the pieces before it reads the code.
    server.script[QStringLiteral("HELO")] = "25|0 hel|lo\r\n"; // one reply in three pieces
    server.script[QStringLiteral("MAIL")] = "250\r\n"; // a bare code
    server.script[QStringLiteral("RCPT")] = "250-first\r\n|250 second\r\n";
    ASSERT_TRUE(sender.SendEmail(Request(server.port(), QStringLiteral("ada@x.example"))));
    EXPECT_EQ(outcome(), QList<bool> { true });
    // The exact list shows that each reply, whether split, multi-line or a bare code, moved the
    // dialogue on only once. Otherwise a command would repeat or come too early.
    EXPECT_EQ(server.commands,
        (QStringList { QStringLiteral("HELO lab.example.com"),
            QStringLiteral("MAIL FROM:<ovelin@lab.example.com>"), QStringLiteral("RCPT TO:<ada@x.example>"),
            QStringLiteral("DATA"), QStringLiteral("QUIT") }));
}

TEST_F(SmtpTest, quit_afterDeliveryOnlyClosesWhateverTheServerDoes)
{
    // A refusal, a dropped connection, and no reply at all to QUIT.
    const char *quitReplies[] = { "500 what\r\n", "<close>", "<silent>" };
    for (const char *quit : quitReplies) {
        SCOPED_TRACE(quit);
        ScriptedSmtpServer server;
        server.script[QStringLiteral("QUIT")] = quit;
        // The short QUIT wait keeps the silent case quick; outcome(5000) leaves room for it.
        sender.setQuitTimeoutMs(500);
        finished.clear();
        ASSERT_TRUE(sender.SendEmail(Request(server.port(), QStringLiteral("ada@x.example"))));
        // The mail was already accepted, so the outcome stays true whatever QUIT gets.
        EXPECT_EQ(outcome(5000), QList<bool> { true });
        EXPECT_FALSE(sender.InProgress());
    }
}

TEST_F(SmtpTest, dropsAndSocketErrors_failOnce)
{
    {
        SCOPED_TRACE("server closes after the recipient");
        ScriptedSmtpServer server;
        // Closing at RCPT logs the state tag and the drop, then the summary line for a failed
        // send.
        server.script[QStringLiteral("RCPT")] = "<close>";
        ASSERT_TRUE(sender.SendEmail(Request(server.port(), QStringLiteral("ada@x.example"))));
        EXPECT_EQ(outcome(), QList<bool> { false });
        EXPECT_TRUE(logged(QStringLiteral(
            "EMail Status: Error: SMTP_SENDING_RCPT: Connection closed by the mail server.  Aborting")));
        EXPECT_TRUE(logged(QStringLiteral("*** E-Mail send failed.")));
    }
    {
        SCOPED_TRACE("nothing listens");
        finished.clear();
        // FreeTcpPort supplies a port where nothing listens, so the connection itself fails before
        // any SMTP state is reached.
        ASSERT_TRUE(sender.SendEmail(Request(FreeTcpPort(), QStringLiteral("ada@x.example"))));
        EXPECT_EQ(outcome(), QList<bool> { false });
        EXPECT_TRUE(logged(QStringLiteral("EMail Status: Error: Connection refused(10061).  Aborting.")));
    }
}

TEST_F(SmtpTest, silence_waitsForTheEnginesTimeOutAndAbortEndsWithoutAnOutcome)
{
    ScriptedSmtpServer server;
    server.script[QStringLiteral("MAIL")] = "<silent>";
    ASSERT_TRUE(sender.SendEmail(Request(server.port(), QStringLiteral("ada@x.example"))));
    // Two commands means HELO and MAIL FROM have gone out, and the server is now silent.
    ASSERT_TRUE(WaitFor([&] { return server.commands.size() == 2; }));
    // The sender keeps waiting through this pause on its own; here the test ends the wait itself
    // instead.
    QTest::qWait(300);
    EXPECT_TRUE(sender.InProgress());
    // A second request while one is running is refused at once and does not disturb the first.
    EXPECT_FALSE(sender.SendEmail(Request(server.port(), QStringLiteral("bob@x.example")))); // one at a time
    // Abort ends the dialogue at once without emitting finished. The 200 ms wait gives a late
    // signal time to show up.
    sender.Abort();
    EXPECT_FALSE(sender.InProgress());
    QTest::qWait(200);
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(SmtpTest, injection_controlCharactersNeverMakeALineAndBadAddressesFail)
{
    ScriptedSmtpServer server;
    EmailRequest r = Request(server.port(), QStringLiteral("ada@x.example"));
    // The CR LF pair in the subject becomes two spaces, so it cannot start a Bcc header.
    r.subject = QStringLiteral("Alarm\r\nBcc: victim@x.example");
    ASSERT_TRUE(sender.SendEmail(r));
    EXPECT_EQ(outcome(), QList<bool> { true });
    EXPECT_TRUE(server.data.contains("Subject: Alarm  Bcc: victim@x.example\r\n"));
    EXPECT_FALSE(server.data.contains("\r\nBcc:"));

    const struct {
        const char *from;
        const char *to;
        const char *lastCommand;
    } bad[] = {
        { "ovelin@lab.example.com>\r\nRCPT TO:<victim@x.example", "ada@x.example",
            "HELO lab.example.com>  RCPT TO:" },
        { "ovelin@lab.example.com", "ada@x.example>\r\nRCPT TO:<victim@x.example",
            "MAIL FROM:<ovelin@lab.example.com>" },
    };
    for (const auto &c : bad) {
        SCOPED_TRACE(c.to);
        ScriptedSmtpServer s;
        finished.clear();
        EmailRequest b = Request(s.port(), QLatin1String(c.to));
        b.from = QLatin1String(c.from);
        ASSERT_TRUE(sender.SendEmail(b));
        EXPECT_EQ(outcome(), QList<bool> { false });
        EXPECT_TRUE(s.commands.last().startsWith(QLatin1String(c.lastCommand)))
            << s.commands.last().toStdString();
        EXPECT_FALSE(s.commands.contains(QStringLiteral("DATA")));
        for (const QString &cmd : s.commands)
            EXPECT_FALSE(cmd.startsWith(QLatin1String("RCPT TO:<victim")));
    }
}

TEST_F(SmtpTest, testEmail_refusedWhileAnAlertIsSentAndTimedOutWhenTheServerIsSilent)
{
    // An empty Send To opens one warning box, and nothing is written to the host.
    sender.SendTestEmail(QString(), QStringLiteral("s"), QStringLiteral("m"));
    const QStringList &boxes = host.warnings;
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(
        QStringLiteral("Test Email Warning|You must enter a valid email address in the Send "
                       "To field before sending a test email.  Example: ")));
    EXPECT_TRUE(host.all.isEmpty());

    ScriptedSmtpServer server;
    server.script[QStringLiteral("HELO")] = "<silent>";
    // SendTestEmail takes no request, so the port comes from the host.
    host.port = server.port();
    // While the host reports a queued e-mail in progress, the test e-mail is refused before any
    // connection: progress says "Refused" and the testEmail flag stays off.
    host.emailBusy = true; // a queued e-mail is being sent
    sender.SendTestEmail(QStringLiteral("ada@x.example"), QStringLiteral("Test"), QStringLiteral("Hello"));
    EXPECT_TRUE(host.emailProgress.startsWith(QStringLiteral("Refused")));
    EXPECT_FALSE(host.testEmail);
    EXPECT_FALSE(sender.InProgress());

    host.emailBusy = false;
    // With HELO unanswered, the 500 ms reply limit ends the test e-mail with a failure and a "No
    // reply" log line.
    sender.setTestReplyTimeoutMs(500);
    sender.SendTestEmail(QStringLiteral("ada@x.example"), QStringLiteral("Test"), QStringLiteral("Hello"));
    EXPECT_EQ(host.emailProgress, QStringLiteral("Initializing..."));
    EXPECT_TRUE(host.testEmail);
    EXPECT_EQ(outcome(5000), QList<bool> { false });
    EXPECT_TRUE(logged(
        QStringLiteral("EMail Status: Error: SMTP_SENT_HELO: No reply from the mail server.  Aborting")));
}

TEST_F(SmtpTest, testEmail_bodyCarriesTheVersionAndTheTime)
{
    ScriptedSmtpServer server;
    host.port = server.port();
    // Recipients separated by ";" without a space must both be sent.
    sender.SendTestEmail(
        QStringLiteral("ada@x.example;bob@x.example"), QStringLiteral("Test"), QStringLiteral("Hello"));
    EXPECT_EQ(outcome(), QList<bool> { true });
    EXPECT_TRUE(server.commands.contains(QStringLiteral("RCPT TO:<bob@x.example>")));
    const QList<QByteArray> body = server.data.split('\n');
    // Lines were split on LF, so the body line still ends in CR. The two lines after it carry the
    // version and the sending time.
    const qsizetype hello = body.indexOf("Hello\r");
    ASSERT_GE(hello, 0);
    EXPECT_TRUE(body.value(hello + 1).startsWith("Version "));
    EXPECT_TRUE(body.value(hello + 2).startsWith("Sent "));
}
