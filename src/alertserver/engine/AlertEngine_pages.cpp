// The buttons of the two history pages.
#include "alertserver/engine/AlertEngine.h"

#include "alertserver/engine/AlertErrors.h"
#include "core/DbAccess.h"

void AlertEngine::DBCLearHistory(int index)
{
    try {
        DbAccess::Run(db(),
            index == 0 ? QStringLiteral("DELETE FROM EmailHistory")
                       : QStringLiteral("DELETE FROM FaxHistory"));
    } catch (...) {
        LogError(&m_log, QStringLiteral("DBCLearHistory"));
    }
}

void AlertEngine::cmdClear_Click(int index)
{
    if (index < 0 || index > 1 || lvwHist[index].count() == 0)
        return;
    DBCLearHistory(index);
    lvwHist[index].clear();
}

void AlertEngine::cmdClearQueue_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    ListViewModel &queue = index == 0 ? lvwSendEmailQue : lvwSendFaxQue;
    if (queue.count() > 0) {
        for (int i = 0; i < 8; ++i)
            QueTrackClear(i);
        queue.clear();
    }
    (index == 0 ? m_log.lstEmailStatus : m_log.lstFaxStatus).clear();
}
