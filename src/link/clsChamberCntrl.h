#pragma once
// The controller link of one chamber window: the chamber's run-time properties, the controller's
// command set and poll list, the command scheduler that hands the next command to the port driver,
// the chamber's ranges and connect clock, the controller's profile options and the profile download.
// It is passive: it has no timer; everything it does runs inside a call of its chamber window, its port
// driver or the shared-port client table, and its events reach the window synchronously as signals.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

#include "core/ControllerModels.h"
#include "core/ErrorInfo.h"
#include "link/PortClient.h"

class ChamberHost;
class clsChamber;
class ProfileCompiler;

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

class clsChamberCntrl : public QObject, public PortClient
{
    Q_OBJECT
public:
    explicit clsChamberCntrl(QObject *parent = nullptr);
    ~clsChamberCntrl() override;

    // ----- chamber information -----
    // Takes the chamber's record over, once: the caller's reference is released, so the link is the
    // record's holder from then on. CommPortType and InterfaceID are copied from it. A later call is
    // ignored and leaves the caller's reference as it was.
    void ChamberInfo(std::shared_ptr<clsChamber> &clsChamberInfo);
    const clsChamber *ChamberRecord() const { return m_chamber.get(); }

    // The record's values, answered live; before a record is handed over, texts are empty and
    // numbers 0 (ChamberMode and DualChannel -1).
    qint32 ChamberID() const override;
    qint32 ControllerID() const;
    qint32 CommMethodID() const;
    QString ControllerName() const;
    QString CommMethodName() const override;
    // " " and the chamber's name; "Chamber ID: " and the id when the name is empty.
    QString ChamberName() const;
    QString ChamberDesc() const;
    QString CommandSetStr() const;
    // The chamber's stored command-set text (the record's CommandSetStr). The command set is always
    // read with the link's own fixed query; a non-empty text here is only reported.
    QString CommandSet() const { return CommandSetStr(); }
    void setCommandSet(const QString &s);
    QString GroupName() const;
    QString ChamberModeStr() const;
    QString PortSetup() const override;
    QString AlarmSetup() const;
    QString LogSetup() const;
    QString ModeAbbrev() const;
    QString Notes() const;
    QString QLX_IPAddress() const;
    QString QLX_LogEnables() const;
    // Milliseconds; 0 or less means unset and the drivers use their defaults.
    qint32 ChamberPoll() const;
    qint32 PollInterval() const override { return ChamberPoll(); }
    qint32 ChamberTimeout() const;
    qint32 PTimeOut() const override { return ChamberTimeout(); }
    qint32 ChamberMode() const;
    qint32 DualChannel() const;
    // Only a Y750 chamber changes its dual-channel setting at run time; the record is not saved.
    void setDualChannel(qint32 lngChan);
    qint32 CommPortID() const override;
    bool DefaultRangeEnabled() const;
    qint16 StationID() const override;
    // The controller interface id (InterfaceId of core/ControllerModels.h), copied once from the chamber
    // record; 0 before.
    qint32 InterfaceID() const override { return m_interfaceId; }
    // The communication method id, copied once from the chamber record; -1 before.
    qint32 CommPortType() const override { return m_commPortType; }
    // Writes one chamber field (ChamberFieldCode 8 log set-up, 9 alarm set-up, 10 notes, 12 Quarlex
    // address, 13 Quarlex log enables) and saves it. For 12 and 13 blnSaveOk takes the outcome: False
    // when the address is in use by another chamber or the save failed.
    void ChamberVarUpdate(int intChamberVar, const QString &varData, bool &blnSaveOk);

    // ----- host, connections, relays -----
    // The chamber window that owns the link, once it has been handed over; else nullptr.
    ChamberHost *HostRef() const { return m_host; }
    // The window's once-only hand-over: a second call is ignored.
    void HostChamber(ChamberHost *host);
    // Qt SQL connection names of the configuration and the support database.
    void DBMainCon(const QString &connectionName) { m_dbMain = connectionName; }
    void DBLogCon(const QString &connectionName) { m_dbLog = connectionName; }
    // The compilers this link hands profiles to; the program-wide one unless a window sets its own.
    void setProfileCompiler(ProfileCompiler *c) { m_compiler = c; }
    static void SetDefaultProfileCompiler(ProfileCompiler *c);
    // Pass a PortReplyString / PortStatusString unchanged to the host window.
    void DataRcv(const QString &strDataInfo) override;
    void CommPortStatus(const QString &strCommPortStatus) override;
    // Loads the command set, poll list and profile options (each until it once succeeded) and starts
    // the connect clock.
    void ChamberInit();
    // The error-info record, joined and reset; the link itself never fills it.
    QString GetErrorInfo() { return m_errInfo.Take(); }

    // ----- link flags -----
    bool PortOpen() const override { return m_portOpen; }
    void setPortOpen(bool v) override { m_portOpen = v; }
    bool ComPortLoaded() const override { return m_comPortLoaded; }
    void setComPortLoaded(bool v) override { m_comPortLoaded = v; }
    bool DataAck() const override { return m_dataAck; }
    void setDataAck(bool v) override { m_dataAck = v; }
    bool ConStatus() const override { return m_conStatus; }
    // Recorded only while not connected: a command failed during the current poll cycle.
    void CMDERROR(bool blnCommErr);
    bool WriteMode() const { return m_writeMode; }
    void setWriteMode(bool v) { m_writeMode = v; }
    // The window's disconnect: restart the poll list (at entry 1 when True, else entry 2), clear the
    // connection and the command trace, and make the link ready.
    void Reset(bool blnReset);
    // Keep a shared port on this chamber: a queue or a download is being served.
    bool SVRHold() const override;
    bool ProfileDownloadHold() const override { return m_profileDownloadHold; }
    void setProfileDownloadHold(bool v) override { m_profileDownloadHold = v; }
    bool LogEnable() const { return m_logEnable; }
    void setLogEnable(bool v) { m_logEnable = v; }
    bool LogTimerStopped() const { return m_logTimerStopped; }
    void setLogTimerStopped(bool v) { m_logTimerStopped = v; }
    bool CbrFrmClosing() const { return m_frmClosing; }
    void setCbrFrmClosing(bool v) { m_frmClosing = v; }
    // Marks the port closed; the driver notices at its next poll tick, closes and unloads.
    void PortClose() { m_portOpen = false; }

    // ----- status and alarm texts -----
    QString ChamberStatusStr() const { return m_statusStr; }
    void setChamberStatusStr(const QString &s)
    {
        m_statusStr = s;
        m_statusRead = true;
    }
    QString ChamberAlarmStr() const { return m_alarmStr; }
    void setChamberAlarmStr(const QString &s)
    {
        m_alarmStr = s;
        m_statusRead = true;
    }
    QString ProgramAlarmStr() const { return m_progAlarmStr; }
    void setProgramAlarmStr(const QString &s)
    {
        m_progAlarmStr = s;
        m_statusRead = true;
    }
    // The three texts joined by five blanks; reading it clears StatusRead.
    QString ChamberStatusReadStr();
    bool StatusRead() const { return m_statusRead; }
    void setStatusRead(bool v) { m_statusRead = v; }
    bool ChamberAlarm() const { return m_chamberAlarm; }
    void setChamberAlarm(bool v) { m_chamberAlarm = v; }
    quint8 CntrlrAlarm() const { return m_cntrlrAlarm; }
    void setCntrlrAlarm(quint8 v) { m_cntrlrAlarm = v; }
    bool ProgramAlarm() const { return m_programAlarm; }
    void setProgramAlarm(bool v) { m_programAlarm = v; }
    int Chamberflash() const { return m_chamberFlash; }
    void setChamberflash(int v) { m_chamberFlash = v; }
    bool RezevEzuEnable() const { return m_alertsEnabled; }
    void setRezevEzuEnable(bool v) { m_alertsEnabled = v; }
    bool AlertAlarmClr() const { return m_alertAlarmClr; }
    void setAlertAlarmClr(bool v) { m_alertAlarmClr = v; }

    // ----- model state written by the decoders, builders and key pad -----
    int AuxOut1Mode() const { return m_auxMode[0]; }
    void setAuxOut1Mode(int v) { m_auxMode[0] = v; }
    int AuxOut2Mode() const { return m_auxMode[1]; }
    void setAuxOut2Mode(int v) { m_auxMode[1] = v; }
    int AuxOut3Mode() const { return m_auxMode[2]; }
    void setAuxOut3Mode(int v) { m_auxMode[2] = v; }
    QString QY3Ch2Unit() const { return m_qy3Ch2Unit; }
    void setQY3Ch2Unit(const QString &s) { m_qy3Ch2Unit = s; }
    int QY3Ch2Mode() const { return m_qy3Ch2Mode; }
    void setQY3Ch2Mode(int v) { m_qy3Ch2Mode = v; }
    bool QY3RunMode() const { return m_qy3RunMode; }
    void setQY3RunMode(bool v) { m_qy3RunMode = v; }
    bool QY5RunMode() const { return m_qy5RunMode; }
    void setQY5RunMode(bool v) { m_qy5RunMode = v; }
    qint32 Y750Mode() const { return m_y750Mode; }
    void setY750Mode(qint32 v)
    {
        m_y750Mode = v;
        m_y750RunMode = (v == 1);
    }
    bool Y750RunMode() const { return m_y750RunMode; }
    bool Y750CasCade() const { return m_y750Cascade; }
    void setY750CasCade(bool v) { m_y750Cascade = v; }
    QString Y750_SP1() const { return m_y750Sp1; }
    void setY750_SP1(const QString &s) { m_y750Sp1 = s; }
    QString Y750_SP2() const { return m_y750Sp2; }
    void setY750_SP2(const QString &s) { m_y750Sp2 = s; }
    int InpScaleSel1() const { return m_inpScaleSel[0]; }
    void setInpScaleSel1(int v) { m_inpScaleSel[0] = v; }
    int InpScaleSel2() const { return m_inpScaleSel[1]; }
    void setInpScaleSel2(int v) { m_inpScaleSel[1] = v; }
    int WF4RunStepType() const { return m_wf4RunStepType; }
    void setWF4RunStepType(int v) { m_wf4RunStepType = v; }
    int RunStatus() const { return m_runStatus; }
    void setRunStatus(int v) { m_runStatus = v; }
    // WF4 only: whether profile one exists on the controller (-2 not yet read); 0 elsewhere.
    int ProfileOneExists() const { return IsModel(m_interfaceId, InterfaceId::WF4) ? m_profileOneExists : 0; }
    void setProfileOneExists(int v) { m_profileOneExists = IsModel(m_interfaceId, InterfaceId::WF4) ? v : 0; }
    bool ProfileEditor() const { return m_profileEditor; }
    void setProfileEditor(bool v) { m_profileEditor = v; }
    bool ProfileView() const { return m_profileView; }
    void setProfileView(bool v) { m_profileView = v; }
    bool RunProfile() const { return m_runProfile; }
    void setRunProfile(bool v) { m_runProfile = v; }
    bool LogSetupFlag() const { return m_logSetupFlag; }
    void setLogSetupFlag(bool v) { m_logSetupFlag = v; }
    bool AlarmSetupFlag() const { return m_alarmSetupFlag; }
    void setAlarmSetupFlag(bool v) { m_alarmSetupFlag = v; }
    bool ExportFolderSetup() const { return m_exportFolderSetup; }
    void setExportFolderSetup(bool v) { m_exportFolderSetup = v; }
    bool ChamberChanged() const { return m_chamberChanged; }
    void setChamberChanged(bool v) { m_chamberChanged = v; }
    void APP_AlarmEnable(bool v) { m_appAlarmEnable = v; }
    qint32 PortErrorOffset() const { return m_portErrorOffset; }
    // Set once: later values are ignored.
    void setPortErrorOffset(qint32 v)
    {
        if (m_portErrorOffset == -1)
            m_portErrorOffset = v;
    }

    // ----- command set and poll list -----
    const QVector<CommandSetRow> &CommandTable() const { return m_cmdTable; }
    const QVector<PollListEntry> &PollList() const { return m_pollList; }
    bool VerifyButton(int intIndex) const { return FindCmdRow(intIndex) >= 0; }
    // The description of the first row with that key, or "No Description Found".
    QString GetCmdDesc(int CmdIndex) const;

    // ----- scheduler -----
    // The next PortCommandString to send; empty when nothing valid is to be sent. A driver calls it
    // exactly once per command, only after DataAck was true.
    QString NextCMD() override;
    // Queues the write of command key CmdIndex with a value (strFileName: Tavrel 5 key 394 only;
    // blnBuildList: more writes of one list follow, Yokogawa and Watlow F4).
    // False when nothing was queued: no such key, or a file name the controller cannot take.
    bool WriteInit(
        int CmdIndex, float lngDataForMod, const QString &strFileName = QString(), bool blnBuildList = false);
    // Queues the Watlow F4 start-test sequence (intStartTest 1).
    void SpecialCMDReadEnable(int intStartTest);
    // Queues an operator's command line: parts separated by ";", each sent with tag intCmdAddr. False
    // when nothing was queued; a part holding ":", CR or LF refuses the whole line.
    bool CmdModeInit(const QString &StrCmdLine, int intCmdAddr);

    // Command trace: the last two commands handed out and the poll keys current at the time.
    QString TS_CurrCmd() const override { return m_currCmd; }
    QString TS_LastCmd() const { return m_lastCmd; }
    int TS_CurrCmdIndex() const { return m_currCmdIndex; }
    int TS_LastCmdIndex() const { return m_lastCmdIndex; }
    QString TS_CurrCmdDesc() const { return GetCmdDesc(m_currCmdIndex); }
    QString TS_LastCmdDesc() const { return GetCmdDesc(m_lastCmdIndex); }
    QString TS_CurrCmdVal() const { return m_currCmdVal; }
    void setTS_CurrCmdVal(const QString &s) { m_currCmdVal = s; }
    QString TS_CurrCmdResp() const { return m_currCmdResp; }
    void setTS_CurrCmdResp(const QString &s) { m_currCmdResp = s; }
    QString TS_LastCmdVal() const { return m_lastCmdVal; }
    void setTS_LastCmdVal(const QString &s) { m_lastCmdVal = s; }
    QString TS_LastCmdResp() const { return m_lastCmdResp; }
    void setTS_LastCmdResp(const QString &s) { m_lastCmdResp = s; }

    // ----- ranges, scaling, connect clock -----
    float R1L() const { return m_r1l; }
    void setR1L(float v);
    float R1H() const { return m_r1h; }
    void setR1H(float v);
    float R2L() const { return m_r2l; }
    void setR2L(float v);
    float R2H() const { return m_r2h; }
    void setR2H(float v);
    int TempMode() const { return m_tempMode; }
    void setTempMode(int v);
    int TimeBase() const { return m_timeBase; }
    void setTimeBase(int v);
    qint16 R1ScaleDiv() const { return m_r1ScaleDiv; }
    void setR1ScaleDiv(qint16 v) { m_r1ScaleDiv = v; }
    qint16 R2ScaleDiv() const { return m_r2ScaleDiv; }
    void setR2ScaleDiv(qint16 v) { m_r2ScaleDiv = v; }
    int ScaleAdjust() const { return m_scaleAdjust; }
    void setScaleAdjust(int v) { m_scaleAdjust = v; }
    int ScaleSet() const { return m_scaleSet; }
    void setScaleSet(int v) { m_scaleSet = v; }
    bool RExtended() const { return m_rExtended; }
    void setRExtended(bool v) { m_rExtended = v; }
    QString R1FormatSpec() const { return m_r1FormatSpec; }
    void setR1FormatSpec(const QString &s) { m_r1FormatSpec = s; }
    QString R2FormatSpec() const { return m_r2FormatSpec; }
    void setR2FormatSpec(const QString &s) { m_r2FormatSpec = s; }
    int AlarmTempMode() const { return m_alarmTempMode; }
    void setAlarmTempMode(int v) { m_alarmTempMode = v; }
    // Reads the default ranges of a controller and chamber mode (the mode abbreviation names a yes/no
    // column of the default-range view) into the limits and divisors, without announcing changes.
    bool FGetDefaultRangeLimits(qint32 lngCntrlr, bool blnExtended, const QString &ModeAbbrev);

    QDateTime CurrentTime() const { return m_currentTime; }
    // Advances the connect clock to this tick.
    void setCurrentTime(const QDateTime &dteLogTime);
    QDateTime CurrentStartTime() const { return m_startTime; }
    void setCurrentStartTime(const QDateTime &dteLogTime);
    float CurrElapseHours() const { return m_elapseHours; }
    // True once after the clock restarted at 100 days; reading clears it.
    bool CurrElapseDays();
    QString CurrentConnectTime() const { return m_connectTime; }

    // ----- profile options -----
    int ProfileNum() const { return m_profileNum; }
    int ProfileMinSteps() const { return m_profileMinSteps; }
    int ProfileMaxSteps() const { return m_profileMaxSteps; }
    int ProfileMinJmpCnt() const { return m_profileMinJmpCnt; }
    int ProfileMaxJmpCnt() const { return m_profileMaxJmpCnt; }
    int ProfileMaxFiles() const { return m_profileMaxFiles; }
    // "<low>|<high>" as stored, or "-1|-1" when the stored text is not two parts.
    QString ProfileStepRange() const { return RangeText(m_ranges[0]); }
    QString ProfileJCntRange() const { return RangeText(m_ranges[1]); }
    QString ProfileAutoHrsRange() const { return RangeText(m_ranges[2]); }
    QString ProfileAutoMinRange() const { return RangeText(m_ranges[3]); }
    QString ProfileAutoSecRange() const { return RangeText(m_ranges[4]); }
    QString ProfileRampHrsRange() const { return RangeText(m_ranges[5]); }
    QString ProfileRampMinRange() const { return RangeText(m_ranges[6]); }
    QString ProfileRampSecRange() const { return RangeText(m_ranges[7]); }
    QString ProfileWaitHrsRange() const { return RangeText(m_ranges[8]); }
    QString ProfileWaitMinRange() const { return RangeText(m_ranges[9]); }
    QString ProfileWaitSecRange() const { return RangeText(m_ranges[10]); }
    // The column list of the compiled-profile display views.
    QString ProfileTitle() const { return m_profileTitle; }
    bool ProfileEnabled() const { return m_profileEnabled; }
    // -1 while a usable prefix / suffix list exists, else 0.
    int ProfilePreFixCmd() const { return m_prefix.enabled ? -1 : 0; }
    int ProfileSuffixCmd() const { return m_suffix.enabled ? -1 : 0; }
    QString ProfilePreFixCmdStr() const { return m_prefix.text; }
    QString ProfileSuFFixCmdStr() const { return m_suffix.text; }
    QStringList ProfilePrefixList() const { return m_prefix.enabled ? m_prefix.list : QStringList(); }
    QStringList ProfileSuffixList() const { return m_suffix.enabled ? m_suffix.list : QStringList(); }

    // ----- profile download -----
    // A profile name goes into controller commands inside double quotes and the command's own
    // framing: a name holding ":", ";", a double quote or a control character cannot be sent.
    static bool FProfileNameUsable(const QString &name);
    static QString BadProfileNameMsg();
    // Takes the editor's profile text and file path, compiles it and starts the download.
    bool ProfileDownload(const QString &strProfileData, const QString &strProfileFilename);
    QString ProfileStepData() const { return m_profileStepData; }
    QString ProfileName() const { return m_profileName; }
    QString ProfileMsg() const { return m_profileMsg; }
    void setProfileMsg(const QString &s) { m_profileMsg = s; }
    int ProfileTTLSteps() const { return m_profileTtlSteps; }
    void setProfileTTLSteps(int v) { m_profileTtlSteps = v; }
    // Step number and display text of the step command last handed out; reading clears them.
    int PFCurrentStep();
    QString PFCurrentCMDStr();
    bool ProfileStart() const { return m_profileStart; }
    void setProfileStart(bool v) { m_profileStart = v; }
    bool ProfileDwnLdMode() const { return m_phasePrefix || m_phaseStep || m_phaseSuffix; }
    // True cancels an active download.
    void ProfileDwnLdReset(bool blnProfileReset);
    QString GetProfileDisplay();
    QString GetProfileDisplaysSteps(const QString &strStepSql, const QString &strStepNum);
    QString GetProfileDownloadData();

signals:
    // 1 TempMode, 2 R1L, 3 R1H, 4 R2L, 5 R2H, 6 TimeBase; only while connected.
    void ChamberParmChange(int intWhatChanged);
    void PortConnected();
    void ProfileUpdate();
    void ProfileDownloadBegin();
    void ProfileDownloadComplete();

private:
    QObject *ClientObject() override { return this; }
    void setCurrCmd(const QString &cmd)
    {
        m_lastCmd = m_currCmd;
        m_currCmd = cmd;
    }

    struct CmdQueue {
        QStringList items;
        int next = 1; // 1-based index of the entry handed out next
        bool active = false;
    };
    struct OptionList {
        QString text; // the column as read
        QStringList list;
        bool enabled = false;
        int position = -1;
    };

    // command set
    bool FLoadCommandSet(qint32 controllerId);
    int FindCmdRow(int key) const;
    // scheduler
    QString TakeQueueEntry(CmdQueue &q, bool clearsWriteMode);
    QString NextPoll();
    QString Station() const { return QString::number(StationID()); }
    // options
    bool FLoadCntrlOptions(qint32 controllerId);
    void BuildOptionList(OptionList &l, bool splitAlternatives, bool yokogawaPrefix);
    static QString RangeText(const QString &stored);
    // download
    bool FPrepareDownload();
    QString FNextPrefixCmd();
    QString FNextStepCmd();
    QString FNextSuffixCmd();
    QString ListCommand(const QString &entry, bool suffix);
    bool HoldsDownload() const;
    bool FCheckDownloadHold(const QString &cmd) const;
    int UnsentRowCount() const;
    ProfileCompiler *Compiler() const;
    // announced properties
    template <typename T> void Announce(T &field, T value, int code);
    static void YieldFor(int ms);

    // chamber
    qint32 m_interfaceId = 0;
    qint32 m_commPortType = -1;
    QString m_commandSetStr; // CommandSet before a record is held
    std::shared_ptr<clsChamber> m_chamber;

    ChamberHost *m_host = nullptr;
    bool m_hostSet = false;
    QString m_dbMain;
    QString m_dbLog;
    ProfileCompiler *m_compiler = nullptr;
    ErrorInfo m_errInfo { QStringLiteral("CLSCHAMBERCNTRL") };
    bool m_cmdSetLoaded = false;
    bool m_cmdSetReported = false;
    bool m_cmdSetTextReported = false;
    bool m_optionsLoaded = false;

    // flags
    bool m_portOpen = false;
    bool m_comPortLoaded = false;
    bool m_dataAck = true;
    bool m_conStatus = false;
    bool m_cmdError = false;
    bool m_writeMode = false;
    bool m_profileDownloadHold = false;
    bool m_logEnable = false;
    bool m_logTimerStopped = true;
    bool m_frmClosing = false;

    // status
    QString m_statusStr, m_alarmStr, m_progAlarmStr;
    bool m_statusRead = false;
    bool m_chamberAlarm = false;
    quint8 m_cntrlrAlarm = 0;
    bool m_programAlarm = false;
    int m_chamberFlash = 0;
    bool m_alertsEnabled = false;
    bool m_alertAlarmClr = false;

    // model state
    int m_auxMode[3] = { 1, 1, 1 };
    QString m_qy3Ch2Unit = QStringLiteral(" %");
    int m_qy3Ch2Mode = -1;
    bool m_qy3RunMode = false;
    bool m_qy5RunMode = false;
    qint32 m_y750Mode = -1;
    bool m_y750RunMode = false;
    bool m_y750Cascade = false;
    QString m_y750Sp1 = QStringLiteral("0");
    QString m_y750Sp2 = QStringLiteral("0");
    int m_inpScaleSel[2] = { 0, 0 };
    int m_wf4RunStepType = -1;
    int m_runStatus = -1;
    int m_profileOneExists = -2;
    bool m_profileEditor = false;
    bool m_profileView = false;
    bool m_runProfile = false;
    bool m_logSetupFlag = false;
    bool m_alarmSetupFlag = false;
    bool m_exportFolderSetup = false;
    bool m_chamberChanged = false;
    bool m_appAlarmEnable = false;
    qint32 m_portErrorOffset = -1;

    // command set and scheduler
    QVector<CommandSetRow> m_cmdTable;
    QVector<PollListEntry> m_pollList;
    CmdQueue m_writeQueue; // served while m_writeMode
    CmdQueue m_specialReads; // Watlow F4 start-test sequence
    CmdQueue m_cmdLine; // operator's command line
    int m_pollIndex = 0;
    bool m_restart = false;
    QString m_currCmd, m_lastCmd;
    int m_currCmdIndex = 0, m_lastCmdIndex = 0;
    QString m_currCmdVal, m_currCmdResp, m_lastCmdVal, m_lastCmdResp;

    // ranges and clock
    float m_r1l = -1, m_r1h = -1, m_r2l = -1, m_r2h = -1;
    int m_tempMode = -1;
    int m_timeBase = -1;
    qint16 m_r1ScaleDiv = -1, m_r2ScaleDiv = -1;
    int m_scaleAdjust = 1;
    int m_scaleSet = -1;
    bool m_rExtended = false;
    QString m_r1FormatSpec = QStringLiteral("#");
    QString m_r2FormatSpec = QStringLiteral("#");
    int m_alarmTempMode = 0;
    QDateTime m_currentTime;
    QDateTime m_startTime;
    float m_elapseHours = 0;
    bool m_elapseDays = false;
    QString m_connectTime;

    // profile options
    int m_profileNum = -1, m_profileMinSteps = -1, m_profileMaxSteps = -1;
    int m_profileMinJmpCnt = -1, m_profileMaxJmpCnt = -1, m_profileMaxFiles = -1;
    QString m_ranges[11];
    QString m_profileTitle = QStringLiteral("Profile Feature NOT Available ......:");
    bool m_profileEnabled = false;
    OptionList m_prefix, m_suffix;

    // profile download
    QString m_profileStepData;
    QString m_profileName;
    QString m_profileMsg;
    int m_profileTtlSteps = 0;
    int m_pfCurrentStep = 0;
    QString m_pfCurrentCmdStr;
    bool m_profileStart = false;
    bool m_phasePrefix = false, m_phaseStep = false, m_phaseSuffix = false;
    int m_preparedRows = 0;
    bool m_downloadSetOpen = false;
};
