// The command set, the poll list, the queues and the command trace of one controller link.
#include "link/CommandScheduler.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/ControllerModels.h"
#include "link/LinkModelTables.h"
#include "link/LinkSql.h"

namespace
{

// Reads one row of the command-set view; false when a column is missing or does not convert.
bool ReadRow(const QSqlQuery &q, CommandSetRow *row)
{
    const QSqlRecord r = q.record();
    auto col = [&](const char *name, QVariant *v) {
        const int i = r.indexOf(QLatin1String(name));
        if (i < 0)
            return false;
        *v = q.value(i);
        return true;
    };
    auto text = [&](const char *name, QString *out) {
        QVariant v;
        if (!col(name, &v))
            return false;
        *out = v.toString();
        return true;
    };
    auto whole = [&](const char *name, qint32 *out) {
        QVariant v;
        qint64 n = 0;
        if (!col(name, &v) || !ToWhole(v, INT32_MIN, INT32_MAX, &n))
            return false;
        *out = qint32(n);
        return true;
    };
    auto flag = [&](const char *name, bool *out) {
        QVariant v;
        return col(name, &v) && ToFlag(v, out);
    };
    if (!whole("RetAddr", &row->key) || !text("ASC_CMD", &row->ascCmd) || !text("ASCREAD", &row->ascRead)
        || !text("ASCWRITE", &row->ascWrite) || !whole("MBusAddr", &row->mbusAddr)
        || !text("MBusReaD", &row->mbusRead) || !text("MBusWRite", &row->mbusWrite) || !flag("RD", &row->read)
        || !flag("WR", &row->write) || !flag("ArgOnWR", &row->argOnWrite)
        || !flag("RDafterWR", &row->readAfterWrite) || !text("Description", &row->description))
        return false;
    row->ascCmd = row->ascCmd.trimmed();
    row->ascRead = row->ascRead.trimmed();
    row->ascWrite = row->ascWrite.trimmed();
    return true;
}

// A value as the controller command takes it: up to seven significant digits, no leading blank.
QString SingleText(float value)
{
    return QString::number(double(value), 'g', 7).replace(u'e', u'E');
}

// The WF4 start-test sequence: write 1 into registers 4000 and 4001, then read register 4003,
// whose answer (tag 756) tells whether profile one exists. Modbus form | ASCII form.
constexpr const char *kStartTestSequence
    = ":6:4000:1:1;:6:4001:1:1;:3:4003:1:756|:W 4000,1:1:WRITE;:W 4001,1:1:WRITE;:R? 4003,1:1:756";

// Command keys with a rule of their own: the QY5 key that starts a stored profile by its file name,
// and the WF4 key whose row without a value place queues its read text instead of its write text.
constexpr int kQY5StartByName = 394;
constexpr int kWF4ReadBackOnly = 753;

} // namespace

bool CommandScheduler::FLoadCommandSet(const QString &dbMain, qint32 controllerId, qint32 commPortType)
{
    QSqlQuery q(QSqlDatabase::database(dbMain));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("Select * from qryPControllerCmds where [TH] = -1 and "
                             "[ControllerID] = ? order by [CmdID];"));
    q.addBindValue(controllerId);
    if (!q.exec() || !q.next())
        return false;

    m_cmdTable.clear();
    m_pollList.clear();
    do {
        CommandSetRow row;
        if (!ReadRow(q, &row))
            return false;
        m_cmdTable.append(row);
        if (row.read) {
            PollListEntry e;
            switch (PollTextKind(controllerId, commPortType)) {
            case CmdTextKind::Modbus:
                e = { row.key, row.mbusRead };
                break;
            case CmdTextKind::Ascii:
                e = { row.key, row.ascRead };
                break;
            case CmdTextKind::None:
                break;
            }
            m_pollList.append(e);
        }
    } while (q.next());
    return true;
}

int CommandScheduler::FindCmdRow(int key) const
{
    for (int i = 0; i < m_cmdTable.size(); ++i)
        if (m_cmdTable[i].key == key)
            return i;
    return -1;
}

QString CommandScheduler::GetCmdDesc(int CmdIndex) const
{
    const int i = FindCmdRow(CmdIndex);
    return i < 0 ? QStringLiteral("No Description Found") : m_cmdTable[i].description;
}

QString CommandScheduler::TakeQueueEntry(CmdQueue &q, bool isWriteQueue, const QString &station)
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
    return station + entry;
}

QString CommandScheduler::NextPoll(const QString &station, bool *connected)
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
                *connected = true;
            } else {
                m_cmdError = false; // the next cycle is tried
            }
        }
    } else {
        ++m_pollIndex;
    }
    return station + m_pollList[m_pollIndex - 1].text;
}

void CommandScheduler::HandedOut(const QString &cmd)
{
    m_lastCmdIndex = m_currCmdIndex;
    m_lastCmd = m_currCmd;
    m_currCmd = cmd;
    // Before the first poll of a link no poll entry is current: the trace records key 0.
    m_currCmdIndex
        = m_pollIndex >= 1 && m_pollIndex <= m_pollList.size() ? m_pollList[m_pollIndex - 1].key : 0;
}

bool CommandScheduler::WriteInit(qint32 interfaceId, qint32 commPortType, int CmdIndex, float lngDataForMod,
    const QString &strFileName, bool blnBuildList)
{
    const int i = FindCmdRow(CmdIndex);
    if (i < 0)
        return false;
    const CommandSetRow &row = m_cmdTable[i];
    QString writeText, readText;
    switch (WriteTextKind(interfaceId, commPortType)) {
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

    if (!FControllerModel(interfaceId).link.buildsWriteLists) {
        QString first = writeText;
        if (row.argOnWrite) {
            // The QY5 starts a stored profile by its file name (key 394).
            const bool byName = IsModel(interfaceId, InterfaceId::QY5) && CmdIndex == kQY5StartByName
                && !strFileName.isEmpty();
            // The window puts the name between double quotes for the controller; the name inside them
            // is what must be usable.
            const bool quoted
                = strFileName.size() >= 2 && strFileName.startsWith(u'"') && strFileName.endsWith(u'"');
            if (byName
                && !FProfileNameUsable(quoted ? strFileName.mid(1, strFileName.size() - 2) : strFileName))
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
    if (IsModel(interfaceId, InterfaceId::WF4) && CmdIndex == kWF4ReadBackOnly && !writeText.contains(u'#'))
        entry = readText;
    else
        entry.replace(u'#', value);
    m_writeQueue.items.append(entry);
    if (row.readAfterWrite)
        m_writeQueue.items.append(readText);
    m_writeMode = !blnBuildList;
    return true;
}

bool CommandScheduler::SpecialCMDReadEnable(
    qint32 interfaceId, qint32 commPortType, int intStartTest, bool profileStart, int runStatus)
{
    if (!IsModel(interfaceId, InterfaceId::WF4) || intStartTest != 1)
        return false;
    if (m_specialReads.active || profileStart || runStatus != 0) {
        m_specialReads.items.clear();
        m_specialReads.next = 1;
        m_specialReads.active = false;
        return false;
    }
    const QStringList forms = QString::fromLatin1(kStartTestSequence).split(u'|');
    QString list;
    switch (PollTextKind(ToId(InterfaceId::WF4), commPortType)) {
    case CmdTextKind::Modbus:
        list = forms[0];
        break;
    case CmdTextKind::Ascii:
        list = forms[1];
        break;
    case CmdTextKind::None:
        // A WF4 on a port without a command form has no start-test sequence.
        return false;
    }
    m_specialReads.items = list.split(u';');
    m_specialReads.next = 1;
    m_specialReads.active = true;
    return true;
}

bool CommandScheduler::CmdModeInit(const QString &StrCmdLine, int intCmdAddr)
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

void CommandScheduler::Reset(bool restart)
{
    m_restart = restart;
    m_pollIndex = 1;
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

void CommandScheduler::CMDERROR(bool blnCommErr)
{
    if (!m_conStatus)
        m_cmdError = blnCommErr;
}
