#pragma once
// The command scheduler of one controller link: the controller's command set and the poll list built
// from it, the queues of writes, start-test reads and operator command lines, the poll position, the
// command trace, and whether the controller counts as communicating. The link decides which queue
// serves the next command (a download comes between them) and hands the commands to the driver.
#include <QString>
#include <QStringList>
#include <QVector>

// One row of the in-memory command table.
struct CommandSetRow {
    qint32 key = 0; // RetAddr: the command key, numbered like the window's command buttons
    QString ascCmd;
    QString ascRead; // trimmed
    QString ascWrite; // trimmed; may hold "#" where the value goes
    qint32 mbusAddr = 0;
    QString mbusRead; // as stored
    QString mbusWrite; // as stored; may hold "#"
    bool read = false; // RD: the row is polled
    bool write = false;
    bool argOnWrite = false;
    bool readAfterWrite = false;
    QString description;
};

struct PollListEntry {
    qint32 key = 0;
    QString text;
};

class CommandScheduler
{
public:
    // ----- command set -----
    // Reads the controller's command rows with the link's fixed query (the chamber's stored
    // command-set text is never run) and builds the poll list in the command text of the port.
    bool FLoadCommandSet(const QString &dbMain, qint32 controllerId, qint32 commPortType);
    const QVector<CommandSetRow> &CommandTable() const { return m_cmdTable; }
    const QVector<PollListEntry> &PollList() const { return m_pollList; }
    // The index of the first row with that key, or -1.
    int FindCmdRow(int key) const;
    // The description of the first row with that key, or "No Description Found".
    QString GetCmdDesc(int CmdIndex) const;

    // ----- queues -----
    // Queues the write of command key CmdIndex with a value; see clsChamberCntrl::WriteInit.
    bool WriteInit(qint32 interfaceId, qint32 commPortType, int CmdIndex, float lngDataForMod,
        const QString &strFileName, bool blnBuildList);
    // Queues the WF4 start-test sequence; true when it was queued (the caller marks profile one
    // unread), false when it was refused or a pending sequence was emptied instead.
    bool SpecialCMDReadEnable(
        qint32 interfaceId, qint32 commPortType, int intStartTest, bool profileStart, int runStatus);
    bool CmdModeInit(const QString &StrCmdLine, int intCmdAddr);

    // Which queue has a command waiting, in the order the link serves them.
    bool WriteReady() const { return m_writeMode && !m_writeQueue.items.isEmpty(); }
    // Writes queued (a list still being built counts), whether or not write mode is on.
    bool WritesQueued() const { return !m_writeQueue.items.isEmpty(); }
    bool CmdLineReady() const { return m_cmdLine.active && !m_cmdLine.items.isEmpty(); }
    bool SpecialReadReady() const { return m_specialReads.active && !m_specialReads.items.isEmpty(); }
    // The next entry of a queue after the station; the last one ends the queue.
    QString TakeWrite(const QString &station) { return TakeQueueEntry(m_writeQueue, true, station); }
    QString TakeCmdLine(const QString &station) { return TakeQueueEntry(m_cmdLine, false, station); }
    QString TakeSpecialRead(const QString &station) { return TakeQueueEntry(m_specialReads, false, station); }
    // The next poll entry after the station; empty without a poll list. connected turns true when this
    // call completed the first clean poll cycle.
    QString NextPoll(const QString &station, bool *connected);
    // Records a command handed out in the trace.
    void HandedOut(const QString &cmd);
    // A writing, command-line or start-test queue keeps a shared port.
    bool Holding() const { return m_writeMode || m_cmdLine.active || m_specialReads.active; }

    // ----- connection state -----
    bool ConStatus() const { return m_conStatus; }
    // Recorded only while not connected.
    void CMDERROR(bool blnCommErr);
    bool WriteMode() const { return m_writeMode; }
    void setWriteMode(bool v) { m_writeMode = v; }
    // Restarts the poll list (at entry 1 when restart, else entry 2), clears the connection and the
    // command trace.
    void Reset(bool restart);

    // ----- command trace -----
    QString TS_CurrCmd() const { return m_currCmd; }
    QString TS_LastCmd() const { return m_lastCmd; }
    int TS_CurrCmdIndex() const { return m_currCmdIndex; }
    int TS_LastCmdIndex() const { return m_lastCmdIndex; }
    QString TS_CurrCmdVal() const { return m_currCmdVal; }
    void setTS_CurrCmdVal(const QString &s) { m_currCmdVal = s; }
    QString TS_CurrCmdResp() const { return m_currCmdResp; }
    void setTS_CurrCmdResp(const QString &s) { m_currCmdResp = s; }
    QString TS_LastCmdVal() const { return m_lastCmdVal; }
    void setTS_LastCmdVal(const QString &s) { m_lastCmdVal = s; }
    QString TS_LastCmdResp() const { return m_lastCmdResp; }
    void setTS_LastCmdResp(const QString &s) { m_lastCmdResp = s; }

private:
    struct CmdQueue {
        QStringList items;
        int next = 1; // 1-based index of the entry handed out next
        bool active = false;
    };
    QString TakeQueueEntry(CmdQueue &q, bool isWriteQueue, const QString &station);

    QVector<CommandSetRow> m_cmdTable;
    QVector<PollListEntry> m_pollList;
    CmdQueue m_writeQueue; // served while m_writeMode
    CmdQueue m_specialReads; // WF4 start-test sequence
    CmdQueue m_cmdLine; // operator's command line
    int m_pollIndex = 0;
    bool m_restart = false;
    bool m_conStatus = false;
    bool m_cmdError = false;
    bool m_writeMode = false;
    QString m_currCmd, m_lastCmd;
    int m_currCmdIndex = 0, m_lastCmdIndex = 0;
    QString m_currCmdVal, m_currCmdResp, m_lastCmdVal, m_lastCmdResp;
};
