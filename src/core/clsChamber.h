#pragma once
// The definition of one chamber as the program handles it: the row of the chamber table plus the
// descriptive columns of the chamber view (controller, method, port and mode names, port set-up, poll
// interval and time-out, command set). A plain record; its four methods forward to GO_objDBMain.
#include <QString>

#include "core/ErrorInfo.h"

struct DbFailure;

// The column of the chamber row that UpdateChamberField writes.
enum ChamberFieldCode : int {
    cfLogSetup = 8,
    cfAlarmSetup = 9,
    cfNotes = 10,
    cfAutoLoad = 11,
    cfQuarlexAddress = 12,
    cfQuarlexLogEnables = 13,
};

class clsChamber
{
public:
    clsChamber();

    qint32 ChamberID() const { return m_chamberId; }
    void setChamberID(qint32 v) { m_chamberId = v; }
    qint32 CModeID() const { return m_cModeId; }
    void setCModeID(qint32 v) { m_cModeId = v; }
    QString ChamberName() const { return m_chamberName; }
    void setChamberName(const QString &v) { m_chamberName = v; }
    QString ChamberDesc() const { return m_chamberDesc; }
    void setChamberDesc(const QString &v) { m_chamberDesc = v; }
    // The port's set-up text, as the chamber view shows it; a chamber never writes it.
    QString PortSetup() const { return m_portSetup; }
    void setPortSetup(const QString &v) { m_portSetup = v; }
    QString ChamberModeStr() const { return m_chamberModeStr; }
    void setChamberModeStr(const QString &v) { m_chamberModeStr = v; }
    QString CommandSetStr() const { return m_commandSetStr; }
    void setCommandSetStr(const QString &v) { m_commandSetStr = v; }
    qint32 ControllerID() const { return m_controllerId; }
    void setControllerID(qint32 v) { m_controllerId = v; }
    QString ControllerName() const { return m_controllerName; }
    void setControllerName(const QString &v) { m_controllerName = v; }
    qint32 CommMethodID() const { return m_commMethodId; }
    void setCommMethodID(qint32 v) { m_commMethodId = v; }
    QString CommMethodName() const { return m_commMethodName; }
    void setCommMethodName(const QString &v) { m_commMethodName = v; }
    QString GroupName() const { return m_groupName; }
    void setGroupName(const QString &v) { m_groupName = v; }
    bool Loaded() const { return m_loaded; }
    void setLoaded(bool v) { m_loaded = v; }
    bool AutoLoad() const { return m_autoLoad; }
    void setAutoLoad(bool v) { m_autoLoad = v; }
    // ProgramID and ChamberMode are two names of one value, the chamber mode 1 to 8.
    qint32 ProgramID() const { return m_programId; }
    void setProgramID(qint32 v) { m_programId = v; }
    qint32 ChamberMode() const { return m_programId; }
    void setChamberMode(qint32 v) { m_programId = v; }
    // Milliseconds.
    qint32 ChamberPoll() const { return m_chamberPoll; }
    void setChamberPoll(qint32 v) { m_chamberPoll = v; }
    qint32 ChamberTimeout() const { return m_chamberTimeout; }
    void setChamberTimeout(qint32 v) { m_chamberTimeout = v; }
    qint32 DualChannel() const { return m_dualChannel; }
    void setDualChannel(qint32 v) { m_dualChannel = v; }
    bool DefaultRangeEnabled() const { return m_defaultRangeEnabled; }
    void setDefaultRangeEnabled(bool v) { m_defaultRangeEnabled = v; }
    bool Deleted() const { return m_deleted; }
    void setDeleted(bool v) { m_deleted = v; }
    QString AlarmSetup() const { return m_alarmSetup; }
    void setAlarmSetup(const QString &v) { m_alarmSetup = v; }
    QString LogSetup() const { return m_logSetup; }
    void setLogSetup(const QString &v) { m_logSetup = v; }
    QString ModeAbbrev() const { return m_modeAbbrev; }
    void setModeAbbrev(const QString &v) { m_modeAbbrev = v; }
    QString Notes() const { return m_notes; }
    void setNotes(const QString &v) { m_notes = v; }
    qint32 StationID() const { return m_stationId; }
    void setStationID(qint32 v) { m_stationId = v; }
    qint32 ComPortID() const { return m_comPortId; }
    void setComPortID(qint32 v) { m_comPortId = v; }
    // The Quarlex box address, "None" when the chamber has none.
    QString QLX_IPAddress() const { return m_qlxIpAddress; }
    void setQLX_IPAddress(const QString &v) { m_qlxIpAddress = v; }
    QString QLX_LogEnables() const { return m_qlxLogEnables; }
    void setQLX_LogEnables(const QString &v) { m_qlxLogEnables = v; }
    qint32 UserID() const { return m_userId; }
    void setUserID(qint32 v) { m_userId = v; }

    // Saves the record (FAddChamber): with ChamberID 0 as a new chamber (a reused deleted row or a new
    // one; the id lands in ChamberID) and returns the id, else rewrites its row and returns -1. 0 when
    // nothing was saved; a write the database refuses also gives, when failure is given, its number
    // and what happened (number 0 when nothing was saved for another reason).
    qint32 Update(DbFailure *failure = nullptr);
    // Reads the chamber row into the record; true when the row exists (deleted rows included).
    bool GetChamber(qint32 lngChamberID);
    // Writes one column of the chamber's row; true when the row exists. A write the database refuses
    // gives false and, when failure is given, its number and what happened; a missing row leaves
    // failure's number 0.
    bool UpdateChamberField(int intChamberField, DbFailure *failure = nullptr);
    // True when another chamber already holds the address (also on error: the address is refused).
    bool FCheckQuarlexIPAddr(const QString &strIPAddr);
    // The error-info texts joined by ",", then reset.
    QString GetErrorInfo() { return m_errorInfo.Take(); }

private:
    qint32 m_chamberId = -1;
    qint32 m_cModeId = -1;
    QString m_chamberName;
    QString m_chamberDesc;
    QString m_portSetup;
    QString m_chamberModeStr;
    QString m_commandSetStr;
    qint32 m_controllerId = -1;
    QString m_controllerName;
    qint32 m_commMethodId = -1;
    QString m_commMethodName;
    QString m_groupName;
    bool m_loaded = true;
    bool m_autoLoad = false;
    qint32 m_programId = -1;
    qint32 m_chamberPoll = -1;
    qint32 m_chamberTimeout = -1;
    qint32 m_dualChannel = -1;
    bool m_defaultRangeEnabled = false;
    bool m_deleted = true;
    QString m_alarmSetup;
    QString m_logSetup;
    QString m_modeAbbrev;
    QString m_notes;
    qint32 m_stationId = -1;
    qint32 m_comPortId = -1;
    QString m_qlxIpAddress;
    QString m_qlxLogEnables;
    qint32 m_userId = -1;
    ErrorInfo m_errorInfo;
};
