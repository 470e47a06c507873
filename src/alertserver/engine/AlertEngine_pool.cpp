// The pending-alarm pool (AlarmMsgs) and the report clock: alerts of a level with a report period wait
// in the pool, and the level's report gathers them at the set minute, hour or weekday.
#include "alertserver/engine/AlertEngine.h"

#include <QScopeGuard>
#include <QSqlQuery>

#include "alertserver/engine/AlertErrors.h"
#include "alertserver/engine/AlertText.h"
#include "core/DbAccess.h"
#include "platform/TextRules.h"

namespace
{
// Dates are stored as yyyy-MM-dd HH:mm:ss text, so text order matches time order.
QString stored(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

const QString kDashes = QString(29, u'-');
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

// All eight counters are zeroed first. A count query that throws stops the loop, and the
// categories after it show 0 rather than an old value; the change is signalled either way.
void AlertEngine::InitLables()
{
    try {
        for (QString &c : m_setup.lblQueuedAlarms)
            c = QStringLiteral("0");
        for (int i = 0; i < 8; ++i)
            RecountCategory(i);
    } catch (...) {
        LogError(&m_log, QStringLiteral("InitLables"));
    }
    m_setup.notifyChanged();
}

// The counter of a category is the number of its pending rows, whatever their level.
void AlertEngine::RecountCategory(int index)
{
    // Categories are stored as 5000 plus their index, so index 2 is stored as 5002. OverWrite 0
    // marks a pending row and -1 a free one.
    QSqlQuery q = DbAccess::Run(db(),
        QStringLiteral("SELECT COUNT(*) FROM AlarmMsgs WHERE OverWrite = 0 AND Catagory = ?"),
        { 5000 + index });
    if (q.next())
        m_setup.lblQueuedAlarms.at(index) = QString::number(q.value(0).toInt());
}

void AlertEngine::PIncQueuedAlarms(int index)
{
    QString &counter = m_setup.lblQueuedAlarms.at(index);
    // Adds one to the shown text rather than recounting, so "4" becomes "5".
    counter = QString::number(ValLong(counter) + 1);
    m_setup.notifyChanged();
}

DbFailure AlertEngine::QueTrackClear(int index)
{
    try {
        // An index outside 0 to 7 raises before anything changes and comes back as a DbFailure
        // through the catch.
        if (index < 0 || index > 7)
            RaiseSubscript();
        // Rows are freed, not deleted: OverWrite -1 returns them to the pool for DBAddAlmMsg to
        // reuse.
        DbAccess::Run(db(),
            QStringLiteral("UPDATE AlarmMsgs SET OverWrite = -1 WHERE OverWrite = 0 AND Catagory = ?"),
            { 5000 + index });
        m_setup.lblQueuedAlarms[index] = QStringLiteral("0");
        m_setup.notifyChanged();
        return {};
    } catch (...) {
        LogError(&m_log, QStringLiteral("QueTrackClear"));
        const ErrorInfo error = CurrentError();
        return DbFailure { error.number, error.description };
    }
}

DbFailure AlertEngine::QueTrackClearAll()
{
    // A refusal is told once, not for every category after it.
    for (int i = 0; i < 8; ++i)
        if (const DbFailure failure = QueTrackClear(i); failure.number != 0)
            return failure;
    return {};
}

QString AlertEngine::QueuedNotCleared(const DbFailure &failure)
{
    return QStringLiteral("The queued alarms were not cleared: ") + failure.text;
}

void AlertEngine::DBAddAlmMsg(
    const QString &alertId, const QString &text, int categoryCode, int level, const QString &histData)
{
    try {
        // The pool only ever reuses existing rows, because this code issues no INSERT: the
        // lowest-numbered free row takes the alert.
        const int index = FCategoryIndex(FCategoryName(categoryCode));
        const QSqlDatabase d = db();
        QSqlQuery free = DbAccess::Run(d,
            QStringLiteral(
                "SELECT AlarmMsgID FROM AlarmMsgs WHERE OverWrite = -1 ORDER BY AlarmMsgID LIMIT 1"));
        if (free.next()) {
            const qint64 id = free.value(0).toLongLong();
            // The id is read and the select finished before the UPDATE touches the same table.
            free.finish();
            DbAccess::Run(d,
                QStringLiteral("UPDATE AlarmMsgs SET EntryDate = ?, ErrID = ?, OverWrite = 0, Priority = ?, "
                               "Catagory = ?, AlarmString = ?, HistData = ? WHERE AlarmMsgID = ?"),
                { stored(m_clock.now()), alertId, level, 5000 + index, text, histData, id });
            PIncQueuedAlarms(index);
            return;
        }
        free.finish();
        QSqlQuery pending = DbAccess::Run(
            d, QStringLiteral("SELECT ErrID FROM AlarmMsgs WHERE OverWrite = 0 ORDER BY AlarmMsgID"));
        QStringList dropped;
        while (pending.next())
            dropped << pending.value(0).toString();
        pending.finish();
        // No pending rows and no free rows means the table has no rows at all, so the alert is
        // logged and not kept.
        if (dropped.isEmpty()) {
            m_log.Dump(QStringLiteral("Pending-alarm pool has no rows: alert %1 not kept for its report.")
                           .arg(alertId));
            return;
        }
        // A full pool makes room by dropping every pending alert of every level. The intake waits
        // meanwhile and runs again whatever the drop meets: left stopped by a refused drop, it would
        // take in no alert again, and the status updates and the heartbeat would stop with it.
        TimerMsgQue.setEnabled(false);
        const auto intakeAgain = qScopeGuard([this] { TimerMsgQue.setEnabled(true); });
        DbAccess::Run(d, QStringLiteral("UPDATE AlarmMsgs SET OverWrite = -1 WHERE OverWrite = 0"));
        for (QString &c : m_setup.lblQueuedAlarms)
            c = QStringLiteral("0");
        m_log.Dump(
            QStringLiteral("Pending-alarm pool full: %1 pending alerts dropped unreported (Alert IDs: %2).")
                .arg(dropped.size())
                .arg(dropped.join(QStringLiteral(", "))));
        // After the drop every row is free, so this call takes the reuse path and returns. If the
        // drop threw, this line is not reached and the catch logs the alert.
        DBAddAlmMsg(alertId, text, categoryCode, level, histData);
    } catch (...) {
        LogError(&m_log, QStringLiteral("DBAddAlmMsg"),
            QStringLiteral(": alert %1 not kept for its report.").arg(alertId));
    }
}

void AlertEngine::TimerDBAlarms_Timer()
{
    try {
        const QDateTime now = m_clock.now();
        // Qt's dayOfWeek counts Monday 1 to Sunday 7, so % 7 changes only Sunday, from 7 to 0.
        GI_intNowWeekday = now.date().dayOfWeek() % 7; // Sunday 0 .. Saturday 6
        GS_strNowHour = QString::number(now.time().hour());
        GS_strNowMinute = QString::number(now.time().minute());
        // Each level has its own three flags, one per period, so a report of one level does not
        // hold back another.
        CheckPriorityStates(m_setup.GT_HighPri, 0, m_fired[0]);
        CheckPriorityStates(m_setup.GT_MidPri, 1, m_fired[1]);
        CheckPriorityStates(m_setup.GT_LowPri, 2, m_fired[2]);
    } catch (...) {
        LogError(&m_log, QStringLiteral("TimerDBAlarms_Timer"));
    }
}

// Fires a level's report on the first tick of its matching minute, and not again within it.
void AlertEngine::CheckPriorityStates(const PriorityDef &def, int level, std::array<bool, 3> &fired)
{
    try {
        // Hour and minute are compared as numbers, so the text "7" matches a set hour of 7.
        const bool minute = Val(GS_strNowMinute) == def.OnceEveryHourMin;
        const bool hour = Val(GS_strNowHour) == def.OnceEveryDayHour;
        const bool day = GI_intNowWeekday == def.OnceEveryWeekDay;
        // The flag is set on the first due tick and cleared on the first tick that is not due, so
        // a window fires once however many ticks fall in it.
        const auto fire = [&](bool due, int period, bool &flag) {
            if (!due) {
                flag = false;
            } else if (!flag) {
                DBGetAlmMsg(level, period);
                flag = true;
            }
        };
        switch (def.OnceEvery) {
        case 0:
            // Period 0 reports on every tick. DBGetAlmMsg returns at once when the level has no
            // pending rows.
            DBGetAlmMsg(level, 0);
            break;
        case 1:
            fire(minute, 1, fired[0]);
            break;
        case 2:
            fire(hour && minute, 2, fired[1]);
            break;
        case 3:
            fire(day && hour && minute, 3, fired[2]);
            break;
        // OnceEvery -1, or any other value, never reports; the intake stores no rows for -1.
        default:
            break;
        }
    } catch (...) {
        LogError(&m_log, QStringLiteral("CheckPriorityStates"));
    }
}

void AlertEngine::DBGetAlmMsg(int level, int period)
{
    const QString name = FPeriodName(period) + QStringLiteral(" Report");
    QStringList ids;
    try {
        // Records which categories had rows taken, for the recount at the end.
        std::array<bool, 8> seen {};
        const QSqlDatabase d = db();
        struct Pending {
            qint64 id;
            QString text;
            int category;
            QString alertId;
        };
        // All rows are read into memory, and the query is closed, before the transaction updates
        // them.
        QList<Pending> rows;
        {
            QSqlQuery q = DbAccess::Run(d,
                QStringLiteral("SELECT AlarmMsgID, AlarmString, Catagory, ErrID FROM AlarmMsgs "
                               "WHERE OverWrite = 0 AND Priority = ? ORDER BY AlarmMsgID"),
                { level });
            while (q.next())
                rows.append({ q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt(),
                    q.value(3).toString() });
        }
        if (rows.isEmpty())
            return;
        QString entries;
        for (const Pending &p : std::as_const(rows)) {
            // Category codes run from 5000 to 5007. Any other code makes at() throw, so the report
            // is not sent and its rows stay pending.
            seen.at(p.category - 5000) = true;
            // Each entry is put in front of the others, so the newest alert comes first: rows A
            // then B give B, then A.
            entries = p.text + kCrLf + kDashes + kCrLf + kCrLf + entries;
            ids << p.alertId;
        }
        // The report goes only with every one of its alerts taken from the pool: one still pending
        // would be reported again.
        {
            DbAccess::Transaction taking(d);
            for (const Pending &p : std::as_const(rows))
                DbAccess::Run(
                    d, QStringLiteral("UPDATE AlarmMsgs SET OverWrite = -1 WHERE AlarmMsgID = ?"), { p.id });
            taking.Commit();
        }
        // A successful take re-arms the once-only refusal line for this level.
        if (level >= 0 && level < 3)
            m_reportRefusalTold[level] = false;
        const QString report = QStringLiteral("# Mervane 32 ") + FPeriodName(period)
            + QStringLiteral(" Report") + QStringLiteral(" #") + kCrLf + QStringLiteral("# ")
            + FPriorityName(level) + QStringLiteral(" Priority Setting") + QStringLiteral(" #") + kCrLf
            + kCrLf + entries;
        // The report name takes the second field, where an alert keeps its chamber name; the other
        // fields are *.
        const QString histData = QStringLiteral("*|") + name + QStringLiteral("|*|*|*|*");
        bool queued = false;
        if (m_setup.lvwEmailContacts.count() > 0 && m_setup.chkEnableEmail == 1) {
            lvwSendEmailQue.add({ FTimeStamp(m_clock.now()), report, name, GS_strRecipients,
                QStringLiteral("0"), QStringLiteral("*"), histData, QStringLiteral("*") });
            TimerEmailMsgQue.setEnabled(true);
            queued = true;
        }
        if (m_setup.lvwFaxContacts.count() > 0 && m_setup.chkEnableFax == 1) {
            QueueFaxRows(report, name, QStringLiteral("*"), histData, QStringLiteral("*"));
            queued = true;
        }
        // The rows are already freed at this point, so this log line with their ids is the only
        // record left of them.
        if (!queued)
            m_log.Dump(
                QStringLiteral("%1 of the %2 priority level dropped: no enabled recipients (Alert IDs: %3).")
                    .arg(name, FPriorityName(level), ids.join(QStringLiteral(", "))));
        // Only this level's rows were taken; the counters of their categories still count the rows of
        // the other levels.
        for (int i = 0; i < 8; ++i)
            if (seen[i])
                RecountCategory(i);
        m_setup.notifyChanged();
    } catch (...) {
        // A level reported every minute tries again every second: while the database refuses, its
        // line comes once, not every second.
        if (level < 0 || level > 2 || !m_reportRefusalTold[level])
            LogError(&m_log, QStringLiteral("DBGetAlmMsg"),
                QStringLiteral(": %1 of the %2 priority level not sent, its alerts stay pending (Alert IDs: "
                               "%3); not logged again until a report of the level is sent.")
                    .arg(name, FPriorityName(level), ids.join(QStringLiteral(", "))));
        // Set after the check, so only the first refusal of a run is logged. The id list is empty
        // if the failure came before the rows were read.
        if (level >= 0 && level < 3)
            m_reportRefusalTold[level] = true;
    }
}
