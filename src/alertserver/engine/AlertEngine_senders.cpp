// The two sender ticks: every 5 s the head of each send queue is handed to its sender when the sender
// is free, and the attempt gets its history row. The senders themselves are behind SenderSeam.h.
#include "alertserver/engine/AlertEngine.h"

#include "alertserver/engine/AlertErrors.h"
#include "alertserver/engine/AlertText.h"
#include "platform/TextRules.h"

// Builds a history row whose columns follow the history tables' order: Time, Status, ChamberName,
// Address, AlarmMsg, AlarmCatagory, AlarmOccurred, AlarmID. The five '|' pieces of histData are
// ID, chamber, message, category and occurrence; for example "7|A|Hot|2|10:00" puts "7" last and
// "A" third.
void AlertEngine::AddHistoryRow(
    int list, const QString &status, const QString &address, const QString &histData)
{
    const QStringList h = histData.split(u'|');
    // Fewer than five pieces raises error 9, which the calling tick catches and logs, so no row is
    // added.
    if (h.size() < 5)
        RaiseSubscript();
    const QDateTime now = m_clock.now();
    lvwHist[list].addAt(now,
        { FTimeStamp(now), status, TrimBlanks(h[1]), address, TrimBlanks(h[2]), TrimBlanks(h[3]),
            TrimBlanks(h[4]), TrimBlanks(h[0]) });
}

void AlertEngine::TimerEmailMsgQue_Timer()
{
    try {
        // Nothing is sent without an e-mail contact, a queued mail, the switch on, an idle status
        // and a sender that is free.
        if (m_setup.lvwEmailContacts.count() < 1 || lvwSendEmailQue.count() < 1 || m_setup.chkEnableEmail != 1
            || GI_intEmailStatus != 0 || !m_email || m_email->InProgress())
            return;
        // The tick stops itself while a mail is out; the status machine turns it back on after a
        // success or a retry.
        TimerEmailMsgQue.setEnabled(false);
        EmailRequest request;
        request.from = m_setup.txtFrom;
        request.server = m_setup.txtMailServer;
        request.port = m_setup.mailServerPort;
        request.body = lvwSendEmailQue.text(1, 1);
        request.subject = lvwSendEmailQue.text(1, 2) + QStringLiteral(" Chamber Notification: ")
            + lvwSendEmailQue.text(1, 5);
        // The mail goes to the recipients of now, not to those of the moment it was queued.
        request.recipients = GS_strRecipients;
        m_email->SendEmail(request);
        // From here the status machine counts ticks towards the e-mail time-out until
        // onEmailFinished reports.
        GI_intEmailStatus = kSendSending;
        // Trims the list before the new row goes in, so it holds at most 101 rows.
        LVWClearHistoryHalf(0);
        AddHistoryRow(0, QStringLiteral("Sending"), GS_strRecipients, lvwSendEmailQue.text(1, 6));
    } catch (...) {
        LogError(&m_log, QStringLiteral("TimerEmailMsgQue_Timer"));
    }
}

void AlertEngine::TimerFaxMsgQue_Timer()
{
    try {
        const int device = m_fax ? m_fax->DeviceState() : 0;
        // The fax status is not set here; it becomes sending only in onFaxPages. Until then the
        // device state alone keeps a second fax from starting.
        if (device == kFaxDeviceIdle && m_setup.lvwFaxContacts.count() > 0 && lvwSendFaxQue.count() > 0
            && m_setup.chkEnableFax == 1 && GI_intFaxStatus == 0) {
            ContactInfo contact;
            LVWGetFirstFaxQueContact(contact);
            FaxRequest request;
            request.firstName = contact.FirstName;
            request.lastName = contact.LastName;
            request.faxNumber = contact.FaxNumber;
            request.dial = QStringLiteral("1") + contact.FaxNumber;
            request.lines = lvwSendFaxQue.text(1, 1).split(QStringLiteral("\r\n"));
            m_fax->SendFax(request);
            LVWClearHistoryHalf(1);
            AddHistoryRow(1, QStringLiteral("Finding Device"), contact.FaxNumber, lvwSendFaxQue.text(1, 6));
        }
        // Set by SetEnableFax during a load, which runs this tick after 1 s. The tick then raises
        // the notice, stops itself and goes back to its 5 s interval.
        if (m_blnFaxNotice) {
            SetEnableFax(0);
            picMsgBoxVisible = true;
            m_blnFaxNotice = false;
            TimerFaxMsgQue.setEnabled(false);
            TimerFaxMsgQue.setInterval(5000);
            emit setupChanged();
        }
    } catch (...) {
        LogError(&m_log, QStringLiteral("TimerFaxMsgQue_Timer"));
    }
}

void AlertEngine::onEmailFinished(bool sent)
{
    // Unsent recipients are kept only after a successful send, for the history rows that record
    // the sent mail.
    m_emailUnsent = sent && m_email ? m_email->UnsentRecipients() : QStringList();
    GI_intEmailStatus = sent ? kSendSent : kSendFailed;
    SendStatUpdate();
}

void AlertEngine::onFaxPages()
{
    try {
        if (lvwHist[1].count() > 0)
            lvwHist[1].setText(1, 1, QStringLiteral("Sending"));
        GI_intFaxStatus = kSendSending;
    } catch (...) {
        LogError(&m_log, QStringLiteral("FaxmanJr1_Pages"));
    }
}

void AlertEngine::onFaxCompleted(int errorCode)
{
    // A negative code changes nothing, and the status machine's tick checks decide instead.
    if (errorCode > 0)
        GI_intFaxStatus = kSendFailed;
    else if (errorCode == 0)
        GI_intFaxStatus = kSendSent;
}
