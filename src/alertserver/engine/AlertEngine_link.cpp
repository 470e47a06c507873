// The client link: SendAlert and ServerCmd as the client calls them, the events back to it, and the
// display options the client may set.
#include "alertserver/engine/AlertEngine.h"

#include "alertserver/engine/AlertErrors.h"
#include "alertserver/engine/AlertText.h"
#include "platform/TextRules.h"

// Returns false only for an empty string or a thrown error. A caller that is not bound still gets
// true, though nothing is queued.
bool AlertEngine::SendAlert(const QString &caller, const QString &strAlertString)
{
    try {
        if (strAlertString.isEmpty())
            return false;
        // Only the connection that linked hands over alerts; any other is answered as the old server
        // answered another instance of its class: accepted, and nothing queued.
        if (!m_boundCaller.isEmpty() && caller == m_boundCaller)
            AlertReady(strAlertString);
        return true;
    } catch (...) {
        LogError(&m_log, QStringLiteral("SendAlert"));
        return false;
    }
}

void AlertEngine::AlertReady(const QString &strAlertString)
{
    try {
        if (strAlertString.isEmpty())
            return;
        // The trimmed alert goes into column 1 and its category into column 3. TimerMsgQue_Timer
        // reads both from row 1, so rows are taken oldest first.
        const int row = lvwMsgQue.add({ QString(), TrimBlanks(strAlertString), QString(), QString() });
        // After command 6 has switched categories off, column 3 stays empty.
        if (!GB_blnNoCategory) {
            const QStringList sections = strAlertString.split(u'|');
            // The category is the sixth |-separated section: "a|b|c|d|e|Temp" gives "Temp". Fewer
            // than six sections raise, and the row already added stays with an empty category.
            if (sections.size() < 6)
                RaiseSubscript();
            lvwMsgQue.setText(row, 3, TrimBlanks(sections.at(5)));
        }
    } catch (...) {
        LogError(&m_log, QStringLiteral("m_objAlertServer_AlertReady"));
    }
}

bool AlertEngine::Open_Link(const QString &caller)
{
    try {
        if (caller.isEmpty())
            RaiseObjectNotSet();
        // This caller becomes the one that receives ServerStatus and AlertStatus. A later
        // Open_Link replaces it.
        m_boundCaller = caller;
        GB_blnKeepAlive = true;
        tmrServer.setInterval(750);
        tmrServer.setEnabled(true);
        return GB_blnKeepAlive;
    } catch (...) {
        LogError(&m_log, QStringLiteral("Open_Link"));
        return false;
    }
}

qint16 AlertEngine::ServerCmd(
    const QString &caller, const QString &strFormName, qint16 intCmd, const QString &CustomStr)
{
    try {
        if (intCmd == 1) {
            // Only one client links at a time: while a client name is held, command 1 answers 0.
            if (!GS_strClientName.isEmpty())
                return 0;
            if (!m_serverReady)
                RaiseObjectNotSet();
            if (!Open_Link(caller))
                return 0;
            GS_strClientName = strFormName;
            // For every command, -1 means done and 0 means refused or failed.
            return -1;
        }
        if (intCmd < 2 || intCmd > 7)
            return 0;
        // Commands 2 to 7 count only from the connection the server raises its events to.
        if (m_boundCaller.isEmpty() || caller != m_boundCaller)
            return 0;
        switch (intCmd) {
        case 2:
        case 3:
            // Commands 2 and 3 unlink only the form that linked. Command 2 also refuses while the
            // server is busy; command 3 unlinks regardless.
            if (strFormName != GS_strClientName || (intCmd == 2 && FServerBusy()))
                return 0;
            // m_boundCaller is kept, so SendAlert still accepts alerts from this connection. The
            // status events stop because they are gated on GB_blnKeepAlive.
            GB_blnKeepAlive = false;
            GS_strClientName.clear();
            return -1;
        case 4:
            GS_strEquipWord = TrimBlanks(CustomStr);
            PSetEquipmentWord();
            return -1;
        case 5:
            PSetCategoryLabels(TrimBlanks(CustomStr));
            return -1;
        case 6:
            GB_blnNoCategory = true;
            return -1;
        // Only command 7 reaches here, since the range check lets through only 2 to 7.
        default:
            PSetCustomFields(TrimBlanks(CustomStr));
            return -1;
        }
    } catch (...) {
        LogError(&m_log, QStringLiteral("ServerCmd"),
            QStringLiteral(", Form = %1, Cmd = %2, Custom = %3").arg(strFormName).arg(intCmd).arg(CustomStr));
        return 0;
    }
}

void AlertEngine::ClientVanished(const QString &caller)
{
    // Only the bound client that is still linked is acted on. A stranger, or a client that has
    // already unlinked, changes nothing.
    if (caller.isEmpty() || caller != m_boundCaller || !GB_blnKeepAlive || GS_strClientName.isEmpty())
        return;
    m_log.Dump(QStringLiteral("Client %1 (%2) left the message bus without unlinking; link ended.")
                   .arg(GS_strClientName, caller));
    GB_blnKeepAlive = false;
    GS_strClientName.clear();
}

void AlertEngine::MV32Reply(int CommType, bool SendSuccess)
{
    try {
        // CommType 1 is e-mail and 2 is fax; the reply concerns the head row of that send queue.
        ListViewModel *queue = CommType == 1 ? &lvwSendEmailQue : CommType == 2 ? &lvwSendFaxQue : nullptr;
        if (!queue)
            RaiseObjectNotSet();
        const QString text = queue->text(1, 1);
        // A periodic report belongs to no alert of the client.
        if (TrimBlanks(text).startsWith(u'#'))
            return;
        // With "Alert ID: " present, the number after the label is read, so "...Alert ID: 42..."
        // gives 42. Without the label, the text from position 9 on is read.
        const qsizetype p = text.indexOf(QStringLiteral("Alert ID: "));
        const qint32 id = CheckedInt32(Val(text.mid(p < 0 ? 9 : p + 10)));
        if (GB_blnKeepAlive) {
            try {
                if (m_boundCaller.isEmpty())
                    RaiseObjectNotSet();
                emit AlertStatus(id, qint16(CommType), SendSuccess);
            } catch (...) {
                LogError(&m_log, QStringLiteral("SendAlertStatus"));
            }
        }
    } catch (...) {
        LogError(&m_log, QStringLiteral("MV32Reply"));
    }
}

void AlertEngine::PSetEquipmentWord()
{
    if (GS_strEquipWord.isEmpty())
        return;
    // Column 2 of both send queues and both histories holds the equipment name. An empty word
    // leaves every caption as it is.
    for (ListViewModel *list : { &lvwSendEmailQue, &lvwSendFaxQue, &lvwHist[0], &lvwHist[1] })
        list->setCaption(2, GS_strEquipWord + QStringLiteral(" Name"));
    for (ListViewModel *list : { &lvwHist[0], &lvwHist[1] })
        list->setCaption(4, GS_strEquipWord + QStringLiteral(" Error"));
}

void AlertEngine::PSetCategoryLabels(const QString &list)
{
    const QStringList items = list.split(u',');
    // Exactly eight labels are taken and extra items are ignored. A shorter list stores the labels
    // it has, signals the change so they show, then raises.
    for (int i = 0; i < 8; ++i) {
        if (i >= items.size()) {
            m_setup.notifyChanged();
            RaiseSubscript();
        }
        m_setup.lblErrCata[i] = items.at(i);
    }
    m_setup.notifyChanged();
}

void AlertEngine::PSetCustomFields(const QString &list)
{
    const QStringList items = list.split(u',');
    // The field count is set by GS_strCustomFields. A shorter list fills the first fields, then
    // raises; extra items are ignored.
    for (int i = 0; i < int(GS_strCustomFields.size()); ++i) {
        if (i >= items.size())
            RaiseSubscript();
        GS_strCustomFields[i] = items.at(i);
    }
}
