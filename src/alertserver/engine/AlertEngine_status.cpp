// The send status machine: turns the senders' raw outcomes into consequences (time-outs, retries,
// history rows stored, the client's AlertStatus, the notice colour) and returns each side to idle.
#include "alertserver/engine/AlertEngine.h"

#include <utility>

#include "alertserver/engine/AlertErrors.h"
#include "alertserver/engine/AlertText.h"
#include "core/DbAccess.h"
#include "platform/TextRules.h"

namespace
{
const QString kStars = QString(47, u'*');

// How long an e-mail may stay in status 1, in calls of the status machine (about one a second).
constexpr qint32 kEmailTimeoutTicks = 60;
// A fax must be seen sending from this many calls on, and ends after kFaxTimeoutTicks calls at most.
constexpr qint32 kFaxStateCheckTicks = 10;
constexpr qint32 kFaxTimeoutTicks = 400;
constexpr qint32 kEmailAttempts = 3;
} // namespace

void AlertEngine::SendStatUpdate()
{
    if (m_blnStatBusy)
        return;
    m_blnStatBusy = true;
    try {
        IconUpdate();
        if (emailStatusSide())
            faxStatusSide();
    } catch (...) {
        const ErrorInfo error = CurrentError();
        m_log.Dump(ErrorLine(error, QStringLiteral("SendStatUpdate"))
            + QStringLiteral(":%1:%2:%3:%4:%5:True:%6:%7:%8:%9")
                  .arg(GI_intEmailStatus)
                  .arg(GI_intFaxStatus)
                  .arg(GL_lngEmailRetries)
                  .arg(GL_lngEmailTicks)
                  .arg(lngFaxTicks)
                  .arg(lvwSendEmailQue.count())
                  .arg(lvwSendFaxQue.count())
                  .arg(lvwHist[0].count())
                  .arg(lvwHist[1].count()));
        // The recovery empties both queues: name what is lost, since no AlertStatus will tell.
        const auto ids = [](const ListViewModel &q, int idColumn) {
            QStringList out;
            for (int i = 1; i <= q.count(); ++i)
                out << q.text(i, idColumn);
            return out.join(QStringLiteral(", "));
        };
        if (lvwSendEmailQue.count() > 0 || lvwSendFaxQue.count() > 0)
            m_log.Dump(
                QStringLiteral("Send queues emptied after the error: %1 e-mails (Alarm IDs: %2) and %3 faxes "
                               "(Alarm IDs: %4) dropped unsent.")
                    .arg(lvwSendEmailQue.count())
                    .arg(ids(lvwSendEmailQue, 7))
                    .arg(lvwSendFaxQue.count())
                    .arg(ids(lvwSendFaxQue, 9)));
        lvwSendEmailQue.clear();
        lvwSendFaxQue.clear();
        lvwHist[0].clear();
        lvwHist[1].clear();
        GL_lngEmailRetries = 0;
        GL_lngEmailTicks = 0;
        lngFaxTicks = 0;
        GI_intEmailStatus = 0;
        GI_intFaxStatus = 0;
    }
    m_blnStatBusy = false;
}

bool AlertEngine::emailStatusSide()
{
    switch (GI_intEmailStatus) {
    case kSendSending:
        if (lvwHist[0].count() > 0)
            lvwHist[0].setText(1, 1, QStringLiteral("Sending"));
        if (++GL_lngEmailTicks >= kEmailTimeoutTicks) {
            // A mail server that stopped answering: the next call handles this as a failed attempt.
            GI_intEmailStatus = kSendFailed;
            GL_lngEmailTicks = 0;
            if (m_email)
                m_email->Abort();
        }
        if (GB_blnTestEmail)
            txtTestEmailProg = QStringLiteral("Sending... ") + QString::number(GL_lngEmailTicks);
        return true;
    case kSendSent:
    case kSendFailed: {
        const bool sent = GI_intEmailStatus == kSendSent;
        GL_lngEmailTicks = 0;
        if (GB_blnTestEmail) {
            txtTestEmailProg = sent ? QStringLiteral("Sent Successfully") : QStringLiteral("Send Failed");
            GB_blnTestEmail = false;
            PTestEmailBanner(sent ? QStringLiteral("*** Status: EMail sent successfully.")
                                  : QStringLiteral("*** Status: Test email failed."));
            CopyEmailToRecipientStr();
            GI_intEmailStatus = 0;
            GL_lngEmailRetries = 0;
            emit setupChanged();
            // The fax side waits for the next call.
            return false;
        }
        if (sent) {
            if (GI_intNoticeState != 2)
                GI_intNoticeState = 1;
            IconUpdate();
            if (lvwHist[0].count() > 0)
                lvwHist[0].setText(1, 1, QStringLiteral("Sent"));
            if (lvwSendEmailQue.count() > 0) {
                MV32Reply(1, true);
                lvwSendEmailQue.remove(1);
            }
            GL_lngEmailRetries = 0;
            DBAddSentEmailHist();
            TimerEmailMsgQue.setEnabled(lvwSendEmailQue.count() > 0);
            GI_intEmailStatus = 0;
            return true;
        }
        if (m_email && m_email->InProgress())
            m_email->Abort();
        if (GL_lngEmailRetries < kEmailAttempts - 1) {
            // The same mail goes again at the next sender tick. The count rises whether or not the
            // attempt has a history row, so a failing mail always ends after its third attempt.
            TimerEmailMsgQue.setEnabled(true);
            if (lvwHist[0].count() > 0)
                lvwHist[0].setText(1, 1, QStringLiteral("Attempt %1 Failed").arg(GL_lngEmailRetries + 1));
            ++GL_lngEmailRetries;
        } else {
            if (lvwHist[0].count() > 0)
                lvwHist[0].setText(1, 1, QStringLiteral("Attempt 3 Failed"));
            MV32Reply(1, false);
            if (lvwSendEmailQue.count() > 0)
                lvwSendEmailQue.remove(1);
            GI_intNoticeState = 2;
            GL_lngEmailRetries = 0;
            DBAddHistLvw(0);
            TimerEmailMsgQue.setEnabled(lvwSendEmailQue.count() > 0);
            IconUpdate();
        }
        GI_intEmailStatus = 0;
        IconUpdate();
        return true;
    }
    default:
        return true;
    }
}

void AlertEngine::faxStatusSide()
{
    switch (GI_intFaxStatus) {
    case kSendSending:
        ++lngFaxTicks;
        if (lngFaxTicks >= kFaxStateCheckTicks && m_fax && m_fax->DeviceState() != kFaxDeviceSending)
            GI_intFaxStatus = kSendFailed;
        if (lngFaxTicks >= kFaxTimeoutTicks)
            GI_intFaxStatus = kSendFailed;
        if (GB_blnTestFax)
            txtTestFaxProg = QStringLiteral("Sending... ") + QString::number(lngFaxTicks);
        return;
    case kSendSent:
        if (GB_blnTestFax) {
            txtTestFaxProg = QStringLiteral("Sent Successfully");
            GB_blnTestFax = false;
            PTestFaxBanner(QStringLiteral("*** Status: Test fax sent successfully."));
            GI_intFaxStatus = 0;
            lngFaxTicks = 0;
            emit setupChanged();
            return;
        }
        if (GI_intNoticeState != 2)
            GI_intNoticeState = 1;
        IconUpdate();
        if (lvwHist[1].count() > 0)
            lvwHist[1].setText(1, 1, QStringLiteral("Sent"));
        DBAddHistLvw(1);
        lngFaxTicks = 0;
        if (lvwSendFaxQue.count() > 0) {
            MV32Reply(2, true);
            lvwSendFaxQue.remove(1);
        }
        GI_intFaxStatus = 0;
        return;
    case kSendFailed: {
        if (GB_blnTestFax) {
            txtTestFaxProg = QStringLiteral("Send Failed");
            GB_blnTestFax = false;
            PTestFaxBanner(QStringLiteral("*** Status: Test fax failed."));
            GI_intFaxStatus = 0;
            lngFaxTicks = 0;
            emit setupChanged();
            return;
        }
        if (lvwSendFaxQue.count() == 0) {
            GI_intFaxStatus = 0;
            lngFaxTicks = 0;
            return;
        }
        double attempts = 0;
        if (!TextToNumber(lvwSendFaxQue.text(1, 4), &attempts))
            RaiseTypeMismatch();
        const qint16 tried = CheckedInt16(attempts);
        if (lvwHist[1].count() > 0)
            lvwHist[1].setText(1, 1, QStringLiteral("Failed"));
        lngFaxTicks = 0;
        if (m_fax)
            m_fax->Cancel();
        if (tried >= 2) {
            GI_intNoticeState = 2;
            DBAddHistLvw(1);
        } else {
            // Retries take their turn behind every fax queued before.
            lvwSendFaxQue.setText(1, 4, QString::number(tried + 1));
            LVWSendFirstFaxQueueToLast();
        }
        if (lvwSendFaxQue.count() > 0) {
            MV32Reply(2, false);
            lvwSendFaxQue.remove(1);
        }
        IconUpdate();
        GI_intFaxStatus = 0;
        return;
    }
    default:
        return;
    }
}

void AlertEngine::LVWClearHistoryHalf(int intList)
{
    try {
        ListViewModel &list = lvwHist.at(intList);
        int n = list.count();
        if (n > 100)
            for (int i = 0; i < 50; ++i)
                list.remove(n--);
    } catch (...) {
        LogError(&m_log, QStringLiteral("LVWClearHistoryHalf"));
    }
}

void AlertEngine::LVWGetFirstFaxQueContact(ContactInfo &contact)
{
    try {
        contact.LastName = lvwSendFaxQue.text(1, 7);
        contact.FirstName = lvwSendFaxQue.text(1, 8);
        contact.EmailName.clear();
        contact.FaxNumber = lvwSendFaxQue.text(1, 3);
    } catch (...) {
        LogError(&m_log, QStringLiteral("LVWGetFirstFaxQueContact"));
    }
}

void AlertEngine::LVWSendFirstFaxQueueToLast()
{
    try {
        lvwSendFaxQue.add(lvwSendFaxQue.row(1));
    } catch (...) {
        LogError(&m_log, QStringLiteral("LVWSendFirstFaxQueueToLast"));
    }
}

void AlertEngine::DBAddHistLvw(int intList)
{
    try {
        const ListViewModel &list = lvwHist.at(intList);
        if (list.count() == 0)
            return;
        const QStringList r = list.row(1);
        QDateTime when = list.key(1);
        if (!when.isValid())
            when = ParseTimeStamp(r.value(0));
        // Times are stored so that they sort; the list shows them as its time stamp.
        const QString time
            = when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : r.value(0);
        DbAccess::Run(db(),
            (intList == 0 ? QStringLiteral("INSERT INTO EmailHistory")
                          : QStringLiteral("INSERT INTO FaxHistory"))
                + QStringLiteral(" (Time, Status, ChamberName, Address, AlarmMsg, AlarmCatagory, "
                                 "AlarmOccurred, AlarmID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            { time, r.value(1), r.value(2), r.value(3), r.value(4), r.value(5), r.value(6), r.value(7) });
        m_histRefusalTold.at(intList) = false;
    } catch (...) {
        // The row stays in the list, which shows this run's sends (its retries are never stored
        // either). While the database refuses, every send would add the same line: one says it, on the
        // list's own status list too.
        if (intList < 0 || intList > 1) {
            LogError(&m_log, QStringLiteral("DBAddHistLvw"));
        } else if (!m_histRefusalTold[intList]) {
            m_histRefusalTold[intList] = true;
            m_log.Dump(
                ErrorLine(CurrentError(), QStringLiteral("DBAddHistLvw"),
                    QStringLiteral(": the %1 history row is shown but not stored; rows refused after it "
                                   "are not logged until one is stored again.")
                        .arg(intList == 0 ? QStringLiteral("e-mail") : QStringLiteral("fax"))),
                intList == 0 ? kLogEmail : kLogFax);
        }
    }
}

// Stores the history of a sent e-mail. A recipient the e-mail did not reach (refused by the server,
// or left out) must not read as told: the sent row keeps only the others in its address, and each
// such recipient gets a "Failed" row of its own, from the same attempt, stored after it.
void AlertEngine::DBAddSentEmailHist()
{
    const QStringList unsent = std::exchange(m_emailUnsent, {});
    ListViewModel &hist = lvwHist[0];
    if (unsent.isEmpty() || hist.count() == 0) {
        DBAddHistLvw(0);
        return;
    }
    // The address keeps the recipient string's form, "a@x; b@y; ".
    QString reached;
    QStringList left = unsent;
    for (const QString &piece : hist.text(1, 3).split(u';')) {
        const QString address = TrimBlanks(piece);
        if (!address.isEmpty() && !left.removeOne(address))
            reached += address + QStringLiteral("; ");
    }
    hist.setText(1, 3, reached);
    DBAddHistLvw(0);
    QStringList row = hist.row(1);
    const QDateTime key = hist.key(1);
    row[1] = QStringLiteral("Failed");
    for (const QString &address : std::as_const(unsent)) {
        row[3] = address;
        hist.addAt(key, row);
        DBAddHistLvw(0);
    }
}

void AlertEngine::PTestEmailBanner(const QString &status)
{
    for (const QString &line : { kStars, QStringLiteral("****             Test Email                ****"),
             kStars, status, kStars, QString(), QString() })
        m_log.Dump(line, kLogEmail);
}

void AlertEngine::PTestFaxBanner(const QString &status)
{
    for (const QString &line : { kStars, QStringLiteral("****             Test Fax                  ****"),
             kStars, status, kStars, QString(), QString() })
        m_log.Dump(line, kLogFax);
}
