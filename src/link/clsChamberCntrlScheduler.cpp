// The command scheduler: which PortCommandString the port driver gets next.
#include "link/LinkModelTables.h"
#include "link/clsChamberCntrl.h"

namespace
{

// A value as the controller command takes it: up to seven significant digits, no leading blank.
QString SingleText(float value)
{
    return QString::number(double(value), 'g', 7).replace(u'e', u'E');
}

// The Watlow F4 start-test sequence: write 1 into registers 4000 and 4001, then read register 4003,
// whose answer (tag 756) tells whether profile one exists. Modbus form | ASCII form.
constexpr const char *kStartTestSequence
    = ":6:4000:1:1;:6:4001:1:1;:3:4003:1:756|:W 4000,1:1:WRITE;:W 4001,1:1:WRITE;:R? 4003,1:1:756";

// Command keys with a rule of their own: the QY5 key that starts a stored profile by its file name,
// and the WF4 key whose row without a value place queues its read text instead of its write text.
constexpr int kQY5StartByName = 394;
constexpr int kWF4ReadBackOnly = 753;

} // namespace

QString clsChamberCntrl::NextCMD()
{
    QString cmd;
    if (m_writeMode && !m_writeQueue.items.isEmpty()) {
        cmd = TakeQueueEntry(m_writeQueue, true);
        YieldFor(SettleAfterWriteMs(m_interfaceId, m_commPortType));
    } else if (m_cmdLine.active && !m_cmdLine.items.isEmpty()) {
        cmd = TakeQueueEntry(m_cmdLine, false);
    } else if (m_phasePrefix && m_preparedRows > 0) {
        cmd = FNextPrefixCmd();
    } else if (m_phaseStep && m_preparedRows > 0) {
        cmd = FNextStepCmd();
    } else if (m_phaseSuffix && m_preparedRows == 0) {
        cmd = FNextSuffixCmd();
    } else if (m_specialReads.active && !m_specialReads.items.isEmpty()) {
        cmd = TakeQueueEntry(m_specialReads, false);
        YieldFor(SettleAfterSpecialReadMs(m_interfaceId, m_commPortType));
    } else {
        cmd = NextPoll();
    }

    m_lastCmdIndex = m_currCmdIndex;
    setCurrCmd(cmd);
    // Before the first poll of a link no poll entry is current: the trace records key 0.
    m_currCmdIndex
        = m_pollIndex >= 1 && m_pollIndex <= m_pollList.size() ? m_pollList[m_pollIndex - 1].key : 0;
    if (m_phasePrefix || m_phaseSuffix)
        emit ProfileUpdate();
    return cmd;
}

QString clsChamberCntrl::TakeQueueEntry(CmdQueue &q, bool isWriteQueue)
{
    const int count = q.items.size();
    QString entry;
    if (q.next < count) {
        entry = q.items[q.next - 1];
        ++q.next;
    } else {
        // The last entry ends the queue: its flag clears when it is handed out, not on its reply.
        entry = q.items[qMin(q.next, count) - 1];
        q.items.clear();
        q.next = 1;
        if (isWriteQueue)
            m_writeMode = false;
        else
            q.active = false;
    }
    return Station() + entry;
}

QString clsChamberCntrl::NextPoll()
{
    m_writeMode = false;
    m_specialReads.active = false;
    m_cmdLine.active = false;
    // Without a poll list there is nothing to send and no cycle that could count as clean: the
    // chamber must not be reported connected.
    if (m_pollList.isEmpty())
        return QString();

    if (m_restart) {
        m_pollIndex = 1;
        m_restart = false;
    } else if (m_pollIndex + 1 > m_pollList.size()) {
        m_pollIndex = 1;
        if (!m_conStatus) {
            if (!m_cmdError) {
                m_conStatus = true;
                emit PortConnected();
            } else {
                m_cmdError = false; // the next cycle is tried
            }
        }
    } else {
        ++m_pollIndex;
    }
    return Station() + m_pollList[m_pollIndex - 1].text;
}

bool clsChamberCntrl::WriteInit(
    int CmdIndex, float lngDataForMod, const QString &strFileName, bool blnBuildList)
{
    const int i = FindCmdRow(CmdIndex);
    if (i < 0)
        return false;
    const CommandSetRow &row = m_cmdTable[i];
    QString writeText, readText;
    switch (WriteTextKind(m_interfaceId, m_commPortType)) {
    case CmdTextKind::Modbus:
        writeText = row.mbusWrite;
        readText = row.mbusRead;
        break;
    case CmdTextKind::Ascii:
        writeText = row.ascWrite;
        readText = row.ascRead;
        break;
    case CmdTextKind::None:
        break;
    }
    const QString value = SingleText(lngDataForMod);

    if (!FControllerModel(m_interfaceId).link.buildsWriteLists) {
        QString first = writeText;
        if (row.argOnWrite) {
            // The QY5 starts a stored profile by its file name (key 394).
            const bool byName = IsModel(m_interfaceId, InterfaceId::QY5) && CmdIndex == kQY5StartByName
                && !strFileName.isEmpty();
            if (byName && !FProfileNameUsable(strFileName))
                return false;
            first.replace(u'#', byName ? strFileName : value);
        }
        m_writeQueue.items = { first };
        if (row.readAfterWrite)
            m_writeQueue.items.append(readText);
        m_writeQueue.next = 1;
        m_writeMode = true;
        return true;
    }

    // The Y750 and WF4 build lists of writes that are sent together after the last one.
    QString entry = writeText;
    if (IsModel(m_interfaceId, InterfaceId::WF4) && CmdIndex == kWF4ReadBackOnly && !writeText.contains(u'#'))
        entry = readText;
    else
        entry.replace(u'#', value);
    m_writeQueue.items.append(entry);
    if (row.readAfterWrite)
        m_writeQueue.items.append(readText);
    m_writeMode = !blnBuildList;
    return true;
}

void clsChamberCntrl::SpecialCMDReadEnable(int intStartTest)
{
    if (!IsModel(m_interfaceId, InterfaceId::WF4) || intStartTest != 1)
        return;
    if (m_specialReads.active || m_profileStart || m_runStatus != 0) {
        m_specialReads.items.clear();
        m_specialReads.next = 1;
        m_specialReads.active = false;
        return;
    }
    const QStringList forms = QString::fromLatin1(kStartTestSequence).split(u'|');
    QString list;
    switch (PollTextKind(ToId(InterfaceId::WF4), m_commPortType)) {
    case CmdTextKind::Modbus:
        list = forms[0];
        break;
    case CmdTextKind::Ascii:
        list = forms[1];
        break;
    case CmdTextKind::None:
        // A Watlow F4 on a port without a command form has no start-test sequence.
        return;
    }
    m_profileOneExists = -2;
    m_specialReads.items = list.split(u';');
    m_specialReads.next = 1;
    m_specialReads.active = true;
}

bool clsChamberCntrl::CmdModeInit(const QString &StrCmdLine, int intCmdAddr)
{
    if (StrCmdLine.isEmpty() || intCmdAddr <= 0) {
        m_cmdLine.active = false;
        return false;
    }
    const QStringList parts = StrCmdLine.split(u';');
    // Each part is sent inside the command's own ":" framing; a part holding a field separator or a
    // line end would change the framing, not the command.
    for (const QString &p : parts)
        if (p.contains(u':') || p.contains(u'\r') || p.contains(u'\n'))
            return false;
    QStringList items;
    for (const QString &p : parts)
        items.append(u':' + p + QStringLiteral(":1:") + QString::number(intCmdAddr));
    m_cmdLine.items = items;
    m_cmdLine.next = 1;
    m_cmdLine.active = true;
    return true;
}

void clsChamberCntrl::Reset(bool blnReset)
{
    m_restart = blnReset;
    m_pollIndex = 1;
    m_dataAck = true;
    m_cmdError = false;
    m_conStatus = false;
    m_currCmd.clear();
    m_lastCmd.clear();
    m_currCmdVal.clear();
    m_currCmdResp.clear();
    m_lastCmdVal.clear();
    m_lastCmdResp.clear();
    m_currCmdIndex = 0;
    m_lastCmdIndex = 0;
}

void clsChamberCntrl::CMDERROR(bool blnCommErr)
{
    if (!m_conStatus)
        m_cmdError = blnCommErr;
}

bool clsChamberCntrl::SVRHold() const
{
    return ProfileDwnLdMode() || m_writeMode || m_cmdLine.active || m_specialReads.active;
}
