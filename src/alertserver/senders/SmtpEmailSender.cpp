/*
 * Runs one SMTP dialogue per e-mail over a WinsockControl, with GI_intSMTPState recording which
 * reply is awaited. SendEmail stores the request, resets the per-mail state and connects;
 * wsockctl_DataArrival cuts the incoming bytes into lines and passes the last line of each reply
 * to onReply, which checks the code, sends the next command and advances the state. Success is
 * reported from sent() at the 250 after the body; every failure goes through failText, which logs,
 * closes, returns to idle and emits finished(false). A single-shot watchdog bounds the wait for
 * QUIT's reply on every mail, and every reply wait of the test e-mail.
 */
#include "alertserver/senders/SmtpEmailSender.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLoggingCategory>
#include <QTimer>

#include <cctype>

#include "alertserver/engine/SenderHost.h"
#include "platform/TextRules.h"
#include "platform/WinsockControl.h"

Q_LOGGING_CATEGORY(lcSmtp, "mervane.alertserver.smtp", QtInfoMsg)

namespace
{
// Frames the start and completion banners written to the log.
const QString kStars(47, u'*');
constexpr qsizetype kMaxReplyLine = 64 * 1024; // a "line" longer than this is no SMTP reply

// Any value not listed, SMTP_RCPT_DONE included, yields "SMTP_IDLE"; harmless since SMTP_RCPT_DONE
// is only held between two lines of nextRecipient.
const char *TagOf(int state)
{
    switch (state) {
    case SmtpEmailSender::SMTP_CONNECTING:
        return "SMTP_CONNECTING";
    case SmtpEmailSender::SMTP_SENT_HELO:
        return "SMTP_SENT_HELO";
    case SmtpEmailSender::SMTP_SENT_FROM:
        return "SMTP_SENT_FROM";
    case SmtpEmailSender::SMTP_SENDING_RCPT:
        return "SMTP_SENDING_RCPT";
    case SmtpEmailSender::SMTP_SENT_DATA:
        return "SMTP_SENT_DATA";
    case SmtpEmailSender::SMTP_SENT_DONE:
        return "SMTP_SENT_DONE";
    case SmtpEmailSender::SMTP_SENT_QUIT:
        return "SMTP_SENT_QUIT";
    default:
        return "SMTP_IDLE";
    }
}

QByteArray Wire(const QString &text)
{
    // The mail goes out as 8-bit text of the system's code page.
    return text.toLocal8Bit();
}

// The server program's version as "major.minor.revision".
QString VersionText()
{
    const QStringList parts = QCoreApplication::applicationVersion().split(u'.');
    QStringList v;
    for (int i = 0; i < 3; ++i)
        v << QString::number(parts.value(i).toInt());
    return v.join(u'.');
}
} // namespace

SmtpEmailSender::SmtpEmailSender(SenderHost &host, QObject *parent)
    : EmailSender(parent)
    , m_host(host)
    , wsockctl(new WinsockControl(this))
    , m_watchdog(new QTimer(this))
{
    // Single-shot, so each arming covers one wait; armReplyWatchdog restarts it for each reply
    // awaited.
    m_watchdog->setSingleShot(true);
    connect(wsockctl, &WinsockControl::DataArrival, this, [this] { wsockctl_DataArrival(); });
    connect(wsockctl, &WinsockControl::Error, this,
        [this](int number, const QString &description) { wsockctl_Error(number, description); });
    connect(wsockctl, &WinsockControl::CloseEvent, this, [this] { wsockctl_Close(); });
    // In SMTP_IDLE a time-out does nothing, since the dialogue already ended. In SMTP_SENT_QUIT it
    // only closes, without a second outcome. In any other state it fails the mail with the
    // completion banner.
    connect(m_watchdog, &QTimer::timeout, this, [this] {
        if (GI_intSMTPState == SMTP_SENT_QUIT) {
            // The message is delivered; a server that does not answer QUIT only loses its goodbye.
            log(QStringLiteral("EMail Status: no reply to QUIT; connection closed."));
            endConnection();
        } else if (GI_intSMTPState != SMTP_IDLE) {
            failText(QStringLiteral("EMail Status: Error: %1: No reply from the mail server.  Aborting")
                         .arg(QLatin1String(TagOf(GI_intSMTPState))),
                true);
        }
    });
}

SmtpEmailSender::~SmtpEmailSender() = default;

// Replaced in place, so the length is kept: "a\r\nb" becomes "a  b".
QString SmtpEmailSender::OneLine(const QString &text)
{
    QString out = text;
    for (QChar &ch : out)
        if (ch == u'\r' || ch == u'\n' || ch == QChar(0))
            ch = u' ';
    return out;
}

// Rejects anything below 0x20 (CR, LF, NUL, tab), DEL and angle brackets; an empty address passes
// because the loop never runs, and non-ASCII characters pass.
bool SmtpEmailSender::AddressAllowed(const QString &address)
{
    for (const QChar ch : address)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f || ch == u'<' || ch == u'>')
            return false;
    return true;
}

// Every line end is first made LF, then the lines are rejoined with CR LF. Example: "a\r\n.b\r\n"
// becomes lines "a", ".b", "", the empty last is dropped, and the result is
// "\r\na\r\n..b\r\n.\r\n".
QByteArray SmtpEmailSender::TransparentBody(const QString &body)
{
    QString text = body;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    // A body that ends with a line end has no further line after it.
    const bool endsWithLineEnd = lines.size() > 1 && lines.last().isEmpty();
    if (endsWithLineEnd)
        lines.removeLast();
    for (QString &line : lines)
        if (line.startsWith(u'.'))
            line.prepend(u'.');
    return "\r\n" + Wire(lines.join(QStringLiteral("\r\n"))) + "\r\n.\r\n";
}

void SmtpEmailSender::log(const QString &text)
{
    m_host.DumpStr(text, 0);
}

// Only a null logText selects the default "Sent>>" line; an empty but non-null text would log an
// empty line.
void SmtpEmailSender::send(const QByteArray &line, const QString &logText)
{
    wsockctl->SendData(line);
    log(logText.isNull() ? QStringLiteral("EMail Status: Sent>> ") + QString::fromLocal8Bit(line) : logText);
}

bool SmtpEmailSender::SendEmail(const EmailRequest &request)
{
    log(QString());
    log(kStars);
    log(QStringLiteral("****         Sending New EMail             ****"));
    log(kStars);
    // The banner is logged before this check, so a refused call still leaves its banner in the
    // log; a refusal changes no state.
    if (GI_intSMTPState != SMTP_IDLE)
        return false;
    GS_strEmailFrom = request.from;
    GS_strRecipients = request.recipients;
    GS_strEmailSubject = request.subject;
    GS_strEmailBody = request.body;
    m_pieces.clear();
    // Clearing m_pending keeps a partial line from an earlier connection from being joined onto
    // this server's greeting.
    m_unsent.clear();
    // "a; b;" gives pieces "a", "b" and an empty last piece; empty pieces are skipped later.
    for (const QString &piece : GS_strRecipients.split(u';'))
        m_pieces << TrimBlanks(piece);
    m_pending.clear();
    // Set before connecting, so whatever the socket reports next is handled as the wait for the
    // greeting.
    GI_intSMTPState = SMTP_CONNECTING;
    // A fresh connection for every e-mail; the greeting of the server starts the dialogue.
    if (wsockctl->State() != WinsockControl::sckClosed)
        wsockctl->Close();
    wsockctl->setRemoteHost(TrimBlanks(request.server));
    wsockctl->setRemotePort(request.port);
    qCInfo(lcSmtp) << "sending to" << request.server << request.port;
    wsockctl->Connect();
    if (m_test)
        armReplyWatchdog();
    return true;
}

// Unlike failText, emits no finished signal and writes no banner.
void SmtpEmailSender::Abort()
{
    m_watchdog->stop();
    wsockctl->Close();
    GI_intSMTPState = SMTP_IDLE;
    m_test = false;
}

void SmtpEmailSender::armReplyWatchdog()
{
    m_watchdog->start(GI_intSMTPState == SMTP_SENT_QUIT ? m_quitTimeoutMs : m_testReplyTimeoutMs);
}

void SmtpEmailSender::SendTestEmail(const QString &to, const QString &subject, const QString &message)
{
    // Only the empty string is refused here; other unusable addresses fail later in the dialogue.
    if (to.isEmpty()) {
        m_host.Warning(
            QStringLiteral("You must enter a valid email address in the Send To field before sending a test "
                           "email.  Example: jsmith@example.com"),
            QStringLiteral("Test Email Warning"));
        return;
    }
    // A queued alert e-mail owns the connection and the e-mail status until it ends; a test started
    // now would be answered with that e-mail's outcome.
    if (InProgress() || m_host.EmailSideBusy()) {
        m_host.SetTestEmailProgress(
            QStringLiteral("Refused: an alert e-mail is being sent. Try again shortly."));
        log(QStringLiteral("EMail Status: Test email refused: an alert e-mail is being sent."));
        return;
    }
    m_host.SetTestEmailProgress(QStringLiteral("Initializing..."));
    m_host.SetTestEmail(true);
    EmailRequest request;
    request.recipients = to;
    request.subject = subject;
    // The body gains two lines, for example "Version 2.5.0" and "Sent" followed by the current
    // time.
    request.body = message + QStringLiteral("\r\nVersion ") + VersionText() + QStringLiteral("\r\nSent ")
        + FormatStamp(QDateTime::currentDateTime());
    request.from = m_host.ReturnAddress();
    request.server = m_host.MailServer();
    request.port = m_host.MailServerPort();
    // The server's silence would otherwise hold the test, and every alert e-mail behind it, forever.
    m_test = true;
    SendEmail(request);
}

void SmtpEmailSender::wsockctl_DataArrival()
{
    // While connecting nothing can be read yet; the arrival is logged empty, as the control did.
    const QByteArray data
        = wsockctl->State() == WinsockControl::sckConnecting ? QByteArray() : wsockctl->GetData();
    log(QStringLiteral("EMail Status: Rcvd<< ") + QString::fromLocal8Bit(data));
    m_pending += data;
    qsizetype end;
    // One arrival may hold several lines or part of one; the unfinished tail stays in m_pending
    // for the next arrival.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        // A line without three leading digits goes on with code 0, which fails every state
        // expecting a code. "250-SIZE" is skipped, "250 OK" and a bare "250" give 250.
        const bool coded = line.size() >= 3 && std::isdigit(uchar(line[0])) && std::isdigit(uchar(line[1]))
            && std::isdigit(uchar(line[2]));
        if (coded && line.size() > 3 && line[3] == '-')
            continue; // a multi-line reply goes on; its last line counts
        onReply(coded ? line.left(3).toInt() : 0, QString::fromLocal8Bit(line));
    }
    // Text this long with no LF is dropped and treated as code 0, ending the dialogue.
    if (m_pending.size() > kMaxReplyLine) {
        m_pending.clear();
        onReply(0);
    }
}

void SmtpEmailSender::onReply(int code, const QString &reply)
{
    // Late data after the dialogue ended, for example after a failure, is ignored.
    if (GI_intSMTPState == SMTP_IDLE)
        return;
    // Re-armed before the handling, so a handler that ends the connection stops the timer again.
    if (m_test || GI_intSMTPState == SMTP_SENT_QUIT)
        armReplyWatchdog();
    switch (GI_intSMTPState) {
    case SMTP_CONNECTING: {
        if (code != 220)
            return fail("SMTP_CONNECTING", code);
        const QString from = TrimBlanks(GS_strEmailFrom);
        const qsizetype at = from.indexOf(u'@');
        const QString domain = at < 0 ? from : TrimBlanks(from.mid(at + 1));
        send(Wire(QStringLiteral("HELO ") + OneLine(domain)) + "\r\n");
        GI_intSMTPState = SMTP_SENT_HELO;
        return;
    }
    case SMTP_SENT_HELO: {
        if (code != 250)
            return fail("SMTP_SENT_HELO", code);
        const QString from = TrimBlanks(GS_strEmailFrom);
        // Checked only after HELO, so a bad return address ends through the same path as a refused
        // command.
        if (!AddressAllowed(from))
            return failText(
                QStringLiteral(
                    "EMail Status: Error: SMTP_SENT_HELO: Return address not allowed (%1).  Aborting")
                    .arg(OneLine(from)),
                false);
        send(Wire(QStringLiteral("MAIL FROM:<") + from + u'>') + "\r\n");
        GI_intSMTPState = SMTP_SENT_FROM;
        return;
    }
    case SMTP_SENT_FROM:
        if (code != 250)
            return fail("SMTP_SENT_FROM", code);
        GI_intSMTPState = SMTP_SENDING_RCPT;
        // Index 1 because piece 0 is sent here. Without ";" the whole trimmed list is the one
        // recipient; with ";" an empty first piece still sends "RCPT TO:<>". If the first address
        // is not allowed, nextRecipient carries on with the rest.
        GI_intSMTPRcptIndex = 1;
        m_rcptAccepted = 0;
        m_rcptRefusedCode = 0;
        // The first recipient command goes even for an empty first piece.
        if (!sendRecipient(GS_strRecipients.contains(u';') ? m_pieces.value(0) : TrimBlanks(GS_strRecipients)))
            nextRecipient();
        return;
    case SMTP_SENDING_RCPT:
        // Only 250 counts as acceptance; every other code is recorded as a refusal of
        // m_rcptAddress.
        if (code == 250) {
            ++m_rcptAccepted;
        } else {
            // The others still get the mail; this one is told in the log with the server's words.
            m_rcptRefusedCode = code;
            m_unsent << m_rcptAddress;
            log(QStringLiteral("EMail Status: Recipient refused: <%1>: %2").arg(OneLine(m_rcptAddress), reply));
        }
        nextRecipient();
        return;
    case SMTP_SENT_DATA:
        if (code != 354)
            return fail("SMTP_SENT_DATA", code);
        sendMessage();
        GI_intSMTPState = SMTP_SENT_DONE;
        return;
    case SMTP_SENT_DONE:
        if (code != 250)
            return fail("SMTP_SENT_DONE", code);
        sent();
        return;
    case SMTP_SENT_QUIT:
        // A wrong code here is only logged: finished(true) was already emitted when the message
        // was accepted.
        if (code != 221)
            log(QStringLiteral("SMTP_SENT_QUIT: Connect code is incorrect (%1).  Aborting").arg(code));
        endConnection();
        return;
    default:
        return;
    }
}

void SmtpEmailSender::nextRecipient()
{
    // Empty pieces and disallowed ones are passed over; with pieces "a@x", "", "b@y" and the index
    // at 1, "b@y" is sent and the index becomes 3.
    while (GI_intSMTPRcptIndex < m_pieces.size()) {
        const QString piece = m_pieces[GI_intSMTPRcptIndex++];
        if (!piece.isEmpty() && sendRecipient(piece))
            return;
    }
    // With nobody accepted, the error names the server's last refusal code when there was one,
    // else says that nothing could be sent.
    if (m_rcptAccepted == 0) {
        if (m_rcptRefusedCode != 0)
            return fail("SMTP_SENDING_RCPT", m_rcptRefusedCode);
        return failText(
            QStringLiteral("EMail Status: Error: SMTP_SENDING_RCPT: No recipient address could be sent.  Aborting"),
            false);
    }
    // SMTP_RCPT_DONE is held only until the next line replaces it.
    GI_intSMTPState = SMTP_RCPT_DONE;
    send("DATA\r\n");
    GI_intSMTPState = SMTP_SENT_DATA;
}

bool SmtpEmailSender::sendRecipient(const QString &address)
{
    if (!AddressAllowed(address)) {
        log(QStringLiteral("EMail Status: Recipient left out, address not allowed (%1).").arg(OneLine(address)));
        m_unsent << address;
        return false;
    }
    m_rcptAddress = address;
    send(Wire(QStringLiteral("RCPT TO:<") + address + u'>') + "\r\n");
    return true;
}

void SmtpEmailSender::sendMessage()
{
    send(Wire(QStringLiteral("From: ") + OneLine(TrimBlanks(GS_strEmailFrom))) + "\r\n");
    send(Wire(QStringLiteral("Subject: ") + OneLine(TrimBlanks(GS_strEmailSubject))) + "\r\n");
    QByteArray to;
    // The TO lines name every non-empty piece, including ones refused or left out; the envelope
    // alone decides who receives it.
    if (!GS_strRecipients.contains(u';')) {
        to = Wire(QStringLiteral("TO: ") + OneLine(TrimBlanks(GS_strRecipients))) + "\r\n";
    } else {
        for (const QString &piece : m_pieces)
            if (!piece.isEmpty())
                to += Wire(QStringLiteral("TO: ") + OneLine(piece)) + "\r\n";
    }
    send(to);
    // The header ends with the empty line that the body's leading CR LF makes.
    QByteArray body = TransparentBody(GS_strEmailBody);
    // The end mark is cut off and sent by itself so that the log gets its own line for it.
    const QByteArray endMark = "\r\n.\r\n";
    body.chop(endMark.size());
    send(body);
    send(endMark, QStringLiteral("EMail Status: Sent>> End Character") + QString::fromLatin1(endMark));
}

void SmtpEmailSender::sent()
{
    // The server has the message: that is the outcome. QUIT only closes, and a bound keeps a silent
    // server from holding the connection.
    send("QUIT\r\n");
    GI_intSMTPState = SMTP_SENT_QUIT;
    m_watchdog->start(m_quitTimeoutMs);
    // Cleared first, so the test bound no longer applies once the mail is delivered.
    m_test = false;
    emit finished(true);
    endBanner(true);
}

// Without the completion banner. Example: "EMail Status: Error: SMTP_SENT_FROM: Connect code is
// incorrect (550).  Aborting".
void SmtpEmailSender::fail(const char *tag, int code)
{
    failText(QStringLiteral("EMail Status: Error: %1: Connect code is incorrect (%2).  Aborting")
                 .arg(QLatin1String(tag))
                 .arg(code),
        false);
}

void SmtpEmailSender::failText(const QString &text, bool banner)
{
    log(text);
    if (banner)
        endBanner(false);
    // Idle before finished(false) is emitted, so a handler may start the next e-mail at once.
    endConnection();
    m_test = false;
    emit finished(false);
}

void SmtpEmailSender::endConnection()
{
    // Emits nothing: this serves both the failure path and the normal close after QUIT.
    m_watchdog->stop();
    wsockctl->Close();
    GI_intSMTPState = SMTP_IDLE;
}

void SmtpEmailSender::wsockctl_Error(int number, const QString &description)
{
    const QString line
        = QStringLiteral("EMail Status: Error: %1(%2).  Aborting.").arg(TrimBlanks(description)).arg(number);
    // No dialogue runs, so the error is only logged.
    if (GI_intSMTPState == SMTP_IDLE) {
        log(line);
        return;
    }
    if (GI_intSMTPState == SMTP_SENT_QUIT) {
        // Already delivered: the error only ends the connection.
        log(line);
        endConnection();
        return;
    }
    failText(line, true);
}

void SmtpEmailSender::wsockctl_Close()
{
    if (GI_intSMTPState == SMTP_IDLE)
        return;
    // A server closing after QUIT is the normal end of a delivered mail.
    if (GI_intSMTPState == SMTP_SENT_QUIT) {
        endConnection();
        return;
    }
    failText(QStringLiteral("EMail Status: Error: %1: Connection closed by the mail server.  Aborting")
                 .arg(QLatin1String(TagOf(GI_intSMTPState))),
        true);
}

void SmtpEmailSender::endBanner(bool sent)
{
    log(kStars);
    log(QStringLiteral("****         Completed EMail               ****"));
    log(kStars);
    log(sent ? QStringLiteral("*** E-Mail sent successfully.") : QStringLiteral("*** E-Mail send failed."));
    log(kStars);
    m_host.DumpStr(QString(), 2);
}
