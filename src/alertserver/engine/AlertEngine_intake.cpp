// Intake and scheduling: once a second the oldest queued alert is classified by its category, the
// category's level and that level's definition, queued for e-mail and fax and handed to the pool.
#include "alertserver/engine/AlertEngine.h"

#include "alertserver/engine/AlertErrors.h"
#include "alertserver/engine/AlertText.h"
#include "platform/TextRules.h"

void AlertEngine::TimerInit_Timer()
{
    TimerMsgQue.setEnabled(true);
    TimerDBAlarms.setEnabled(true);
    TimerInit.setEnabled(false);
}

void AlertEngine::TimerMsgQue_Timer()
{
    try {
        if (lvwMsgQue.count() > 0) {
            const QString message = lvwMsgQue.text(1, 1);
            const QString cell = lvwMsgQue.text(1, 3);
            // A row the intake cannot read (a category beyond its number range, an alert string with
            // values missing or extra) goes, with its line in the log; left at the head it would stop
            // every alert behind it, the status machine and the heartbeat.
            QString fault;
            qint16 code = 0;
            try {
                code = CategoryCodeOf(cell);
            } catch (...) {
                fault = QStringLiteral("category \"%1\" is not a category code").arg(cell);
            }
            const qsizetype values = AlertValues(message).size();
            if (fault.isEmpty() && values != kAlertValues)
                fault = QStringLiteral("%1 values instead of %2").arg(values).arg(kAlertValues);
            if (!fault.isEmpty()) {
                lvwMsgQue.remove(1);
                m_log.Dump(QStringLiteral("Malformed alert removed from the intake queue (%1): %2")
                               .arg(fault, message));
            } else {
                const QString categoryName = FCategoryName(code);
                const int level = GetPriotiryLevel(categoryName);
                PriorityDef def;
                // Levels without a definition (Ignore) schedule by an all-zero record: never sent at
                // once, kept in the pool under their own level, which no report takes.
                def.OnceEvery = 0;
                def.OnceEveryDayHour = 0;
                def.ResetHour = 0;
                GetPriotiryLevelInfo(def, level);
                AlertKeyFields keys;
                const QString text = FormatErrMsg(message, keys, &m_log);
                const QString histData = QStringList { keys.alertId, keys.chamberName, keys.errorMessage,
                    keys.categoryName, keys.alarmTime }
                                             .join(u'|');
                const bool atOnce = level != 3 && def.Immediate;
                if (atOnce && m_setup.lvwEmailContacts.count() > 0 && m_setup.chkEnableEmail == 1) {
                    lvwSendEmailQue.add({ FTimeStamp(m_clock.now()), text, keys.chamberName, GS_strRecipients,
                        QStringLiteral("0"), categoryName, histData, keys.alertId });
                    TimerEmailMsgQue.setEnabled(true);
                }
                if (atOnce && m_setup.lvwFaxContacts.count() > 0 && m_setup.chkEnableFax == 1)
                    QueueFaxRows(text, keys.chamberName, categoryName, histData, keys.alertId);
                lvwMsgQue.remove(1);
                if (def.OnceEvery != -1)
                    DBAddAlmMsg(keys.alertId, text, code, level, histData);
            }
        }
        SendStatUpdate();
        if (GB_blnKeepAlive) {
            try {
                if (m_boundCaller.isEmpty())
                    RaiseObjectNotSet();
                emit ServerStatus(FServerBusy(), GI_intEmailStatus, GI_intFaxStatus);
            } catch (...) {
                LogError(&m_log, QStringLiteral("SendServerStatus"));
            }
        }
    } catch (...) {
        LogError(&m_log, QStringLiteral("TimerMsgQue_Timer"));
    }
}

void AlertEngine::QueueFaxRows(const QString &message, const QString &chamberName, const QString &category,
    const QString &histData, const QString &alertId)
{
    const ListViewModel &fax = m_setup.lvwFaxContacts;
    for (int i = 1; i <= fax.count(); ++i)
        lvwSendFaxQue.add({ FTimeStamp(m_clock.now()), message, chamberName, fax.text(i, 2),
            QStringLiteral("0"), category, histData, fax.text(i, 0), fax.text(i, 1), alertId });
    TimerFaxMsgQue.setEnabled(true);
}

int AlertEngine::GetPriotiryLevel(const QString &categoryName)
{
    try {
        const int i = int(AlertCategoryNames().indexOf(categoryName));
        if (i < 0)
            return 0;
        double v = 0;
        if (!TextToNumber(m_setup.GS_strCatLevel[i], &v))
            RaiseTypeMismatch();
        return CheckedInt16(v);
    } catch (...) {
        LogError(&m_log, QStringLiteral("GetPriotiryLevel"));
        return 0;
    }
}

void AlertEngine::GetPriotiryLevelInfo(PriorityDef &def, int level)
{
    switch (level) {
    case 0:
        def = m_setup.GT_HighPri;
        break;
    case 1:
        def = m_setup.GT_MidPri;
        break;
    case 2:
        def = m_setup.GT_LowPri;
        break;
    default:
        break;
    }
}

void AlertEngine::CopyEmailToRecipientStr()
{
    try {
        GS_strRecipients.clear();
        const ListViewModel &email = m_setup.lvwEmailContacts;
        for (int i = 1; i <= email.count(); ++i)
            GS_strRecipients += email.text(i, 2) + QStringLiteral("; ");
    } catch (...) {
        LogError(&m_log, QStringLiteral("CopyEmailToRecipientStr"));
    }
}
