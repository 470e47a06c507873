// The buttons of the two history pages.
#include "alertserver/engine/AlertEngine.h"

#include "alertserver/engine/AlertErrors.h"
#include "alertserver/engine/AlertOperator.h"
#include "core/DbAccess.h"
#include "core/DbFailure.h"

namespace
{
// The message box's OK button with the exclamation icon, in the old numbering.
constexpr int kExclamation = 48;
} // namespace

DbFailure AlertEngine::DBCLearHistory(int index)
{
    try {
        DbAccess::Run(db(),
            index == 0 ? QStringLiteral("DELETE FROM EmailHistory")
                       : QStringLiteral("DELETE FROM FaxHistory"));
        return {};
    } catch (...) {
        LogError(&m_log, QStringLiteral("DBCLearHistory"));
        const ErrorInfo error = CurrentError();
        return DbFailure { error.number, error.description };
    }
}

void AlertEngine::cmdClear_Click(int index)
{
    if (index < 0 || index > 1 || lvwHist[index].count() == 0)
        return;
    const DbFailure failure = DBCLearHistory(index);
    if (failure.number == 0) {
        lvwHist[index].clear();
        return;
    }
    // The delete is one statement: refused, it removed nothing, so the list keeps showing what is
    // stored (emptied, it would show a history that comes back at the next start).
    if (m_operator)
        m_operator->ProfileMsgBox(QStringLiteral("History not cleared: ") + failure.text, kExclamation,
            index == 0 ? QStringLiteral("Email History") : QStringLiteral("Fax History"));
}

void AlertEngine::cmdClearQueue_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    ListViewModel &queue = index == 0 ? lvwSendEmailQue : lvwSendFaxQue;
    DbFailure failure;
    if (queue.count() > 0) {
        failure = QueTrackClearAll();
        queue.clear();
    }
    (index == 0 ? m_log.lstEmailStatus : m_log.lstFaxStatus).clear();
    // The send queue lives in memory and is empty; the pending alerts the database still holds go
    // into their reports.
    if (failure.number != 0 && m_operator)
        m_operator->ProfileMsgBox(QueuedNotCleared(failure), kExclamation,
            index == 0 ? QStringLiteral("Email History") : QStringLiteral("Fax History"));
}
