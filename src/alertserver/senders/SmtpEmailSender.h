#pragma once
// The alert server's own SMTP client: one e-mail at a time over one TCP connection per e-mail, driven
// by the server's replies - greeting, HELO, MAIL FROM, one RCPT TO per recipient, DATA, the message,
// QUIT. No authentication, no encryption, no extended SMTP.
//
// Replies are read as whole lines; a reply is complete at its last line ("250 ok" after "250-..."),
// and its code is that line's three digits. The e-mail counts as sent when the server accepts the
// message (the 250 after the end mark): finished(true) comes then, and QUIT and its 221 only close
// the connection, so a delivered e-mail is never reported failed or sent again. The message body is
// sent transparently: every line ends in CR LF and a line's leading "." is doubled, so the receiver
// gets the body as it was and a line holding only "." no longer ends the mail early.
//
// Nothing from an alert or a setting can add a header or a command: CR, LF and NUL in the subject
// or the return address become blanks, and a return address holding CR, LF, "<", ">" or another
// control character fails that send with a log line.
//
// One recipient never costs the others their mail: a recipient whose address cannot be sent (CR, LF,
// "<", ">", another control character) is left out, and one the server refuses is written to the log
// with the server's reply; the message goes to every recipient the server accepted, and both kinds are
// named by UnsentRecipients(). The e-mail fails only when the server accepted none.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "alertserver/engine/SenderHost.h"
#include "alertserver/engine/SenderSeam.h"

class QTimer;
class WinsockControl;

class SmtpEmailSender : public EmailSender
{
    Q_OBJECT
public:
    // The dialogue states (SMTPStateCode); the tags name them in the log's error lines.
    enum SMTPStateCode {
        SMTP_IDLE = 0,
        SMTP_CONNECTING = 1,
        SMTP_SENT_HELO = 2,
        SMTP_SENT_FROM = 3,
        SMTP_SENDING_RCPT = 4,
        SMTP_RCPT_DONE = 5,
        SMTP_SENT_DATA = 6,
        SMTP_SENT_DONE = 7,
        SMTP_SENT_QUIT = 8,
    };

    explicit SmtpEmailSender(SenderHost &host, QObject *parent = nullptr);
    ~SmtpEmailSender() override;

    bool SendEmail(const EmailRequest &request) override;
    bool InProgress() const override { return GI_intSMTPState != SMTP_IDLE; }
    void Abort() override;
    void SendTestEmail(const QString &to, const QString &subject, const QString &message) override;
    QStringList UnsentRecipients() const override { return m_unsent; }

    int SMTPState() const { return GI_intSMTPState; }
    // How long the server may take to answer QUIT before the connection is simply closed, and how
    // long the test e-mail waits for any reply (queued e-mails have the status machine's time-out).
    void setQuitTimeoutMs(int ms) { m_quitTimeoutMs = ms; }
    void setTestReplyTimeoutMs(int ms) { m_testReplyTimeoutMs = ms; }

    // The body as it goes over the wire after DATA's 354, end mark included.
    static QByteArray TransparentBody(const QString &body);
    // A text made fit for one header or command line: CR, LF and NUL become blanks.
    static QString OneLine(const QString &text);
    // An address that may go into MAIL FROM / RCPT TO (the empty address may).
    static bool AddressAllowed(const QString &address);

private:
    void wsockctl_DataArrival();
    void wsockctl_Error(int number, const QString &description);
    void wsockctl_Close();
    void onReply(int code, const QString &reply = QString());
    // Sends the recipient command for the next piece that can be sent, from GI_intSMTPRcptIndex on;
    // with none left, DATA when a recipient was accepted, else the send fails.
    void nextRecipient();
    bool sendRecipient(const QString &address);
    void sendMessage();
    void send(const QByteArray &line, const QString &logText = QString());
    void fail(const char *tag, int code);
    void failText(const QString &text, bool banner);
    void endConnection();
    void sent();
    void endBanner(bool sent);
    void log(const QString &text);
    void armReplyWatchdog();

    SenderHost &m_host;
    WinsockControl *wsockctl;
    QTimer *m_watchdog;
    int GI_intSMTPState = SMTP_IDLE;
    int GI_intSMTPRcptIndex = 0;
    QString GS_strEmailFrom;
    QString GS_strRecipients;
    QString GS_strEmailSubject;
    QString GS_strEmailBody;
    QStringList m_pieces; // GS_strRecipients split at ";", each trimmed
    QString m_rcptAddress; // the recipient of the command awaiting its reply
    int m_rcptAccepted = 0; // recipients the server accepted for the e-mail in progress
    int m_rcptRefusedCode = 0; // the server's last refusal of a recipient (0: none)
    QStringList m_unsent; // recipients of the e-mail in progress refused or left out
    QByteArray m_pending; // received text not yet a whole line
    bool m_test = false; // the e-mail in progress is the test e-mail
    int m_quitTimeoutMs = 10000;
    int m_testReplyTimeoutMs = 60000;
};
