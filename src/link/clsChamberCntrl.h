#pragma once
// The controller link of one chamber window: the chamber's run-time properties, the controller's
// command set and poll list, the command scheduler that hands the next command to the port driver,
// the chamber's ranges and connect clock, the controller's profile options and the profile download.
// It is passive: it has no timer; everything it does runs inside a call of its chamber window, its port
// driver or the shared-port client table, and its events reach the window synchronously as signals.
//
// Its state lives in the parts it owns, each under the system's property names: the model state
// block (LinkModelState), the ranges and scaling (ChamberRanges), the command scheduler with the
// command set and queues (CommandScheduler) and the profile download with the options, phases and
// compiled rows (ProfileDownloader). The members below keep the link's one public surface and
// delegate to them.
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

#include "core/ControllerModels.h"
#include "core/ErrorInfo.h"
#include "link/ChamberRanges.h"
#include "link/CommandScheduler.h"
#include "link/LinkModelState.h"
#include "link/PortClient.h"
#include "link/ProfileDownloader.h"

class ChamberHost;
struct DbFailure;
class clsChamber;
class ProfileCompiler;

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
    // address, 13 Quarlex log enables) and saves it. blnSaveOk takes the outcome: False when the save
    // failed, the chamber's row is missing, or (12) the address is in use by another chamber. failure,
    // when given, takes the database's refusal (number 0 for none). An address not saved leaves the
    // record's address as it was; the other fields keep the new value in force.
    void ChamberVarUpdate(
        int intChamberVar, const QString &varData, bool &blnSaveOk, DbFailure *failure = nullptr);

    // ----- host, connections, relays -----
    // The chamber window that owns the link, once it has been handed over; else nullptr.
    ChamberHost *HostRef() const { return m_host; }
    // The window's once-only hand-over: a second call is ignored.
    void HostChamber(ChamberHost *host);
    // Qt SQL connection names of the configuration and the support database.
    void DBMainCon(const QString &connectionName) { m_dbMain = connectionName; }
    void DBLogCon(const QString &connectionName) { m_dbLog = connectionName; }
    // The compiler this link hands profiles to: the program's (Parts().profileCompiler) unless a window
    // sets its own.
    void setProfileCompiler(ProfileCompiler *c) { m_compiler = c; }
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
    // Ready for the next command. When that command needs a settling pause (LinkModelTables.h),
    // the link answers not ready until the pause has run, counted from the first time it was asked:
    // the driver takes the command at a later tick of its own, and nothing waits inside the link.
    bool DataAck() const override { return m_dataAck && Settled(); }
    void setDataAck(bool v) override { m_dataAck = v; }
    bool ConStatus() const override { return m_scheduler.ConStatus(); }
    // Recorded only while not connected: a command failed during the current poll cycle.
    void CMDERROR(bool blnCommErr) { m_scheduler.CMDERROR(blnCommErr); }
    bool WriteMode() const { return m_scheduler.WriteMode(); }
    void setWriteMode(bool v) { m_scheduler.setWriteMode(v); }
    bool WritesQueued() const { return m_scheduler.WritesQueued(); }
    // The window's disconnect: restart the poll list (at entry 1 when True, else entry 2), clear the
    // connection and the command trace, and make the link ready.
    void Reset(bool blnReset);
    // Keep a shared port on this chamber: a queue or a download is being served.
    bool SVRHold() const override;
    bool ProfileDownloadHold() const override { return m_download.ProfileDownloadHold(); }
    void setProfileDownloadHold(bool v) override { m_download.setProfileDownloadHold(v); }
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
    int AuxOut1Mode() const { return m_model.AuxOut1Mode; }
    void setAuxOut1Mode(int v) { m_model.AuxOut1Mode = v; }
    int AuxOut2Mode() const { return m_model.AuxOut2Mode; }
    void setAuxOut2Mode(int v) { m_model.AuxOut2Mode = v; }
    int AuxOut3Mode() const { return m_model.AuxOut3Mode; }
    void setAuxOut3Mode(int v) { m_model.AuxOut3Mode = v; }
    QString QY3Ch2Unit() const { return m_model.QY3Ch2Unit; }
    void setQY3Ch2Unit(const QString &s) { m_model.QY3Ch2Unit = s; }
    int QY3Ch2Mode() const { return m_model.QY3Ch2Mode; }
    void setQY3Ch2Mode(int v) { m_model.QY3Ch2Mode = v; }
    bool QY3RunMode() const { return m_model.QY3RunMode; }
    void setQY3RunMode(bool v) { m_model.QY3RunMode = v; }
    bool QY5RunMode() const { return m_model.QY5RunMode; }
    void setQY5RunMode(bool v) { m_model.QY5RunMode = v; }
    qint32 Y750Mode() const { return m_model.Y750Mode; }
    void setY750Mode(qint32 v)
    {
        m_model.Y750Mode = v;
        m_model.Y750RunMode = (v == 1);
    }
    bool Y750RunMode() const { return m_model.Y750RunMode; }
    bool Y750CasCade() const { return m_model.Y750CasCade; }
    void setY750CasCade(bool v) { m_model.Y750CasCade = v; }
    QString Y750_SP1() const { return m_model.Y750_SP1; }
    void setY750_SP1(const QString &s) { m_model.Y750_SP1 = s; }
    QString Y750_SP2() const { return m_model.Y750_SP2; }
    void setY750_SP2(const QString &s) { m_model.Y750_SP2 = s; }
    int InpScaleSel1() const { return m_model.InpScaleSel1; }
    void setInpScaleSel1(int v) { m_model.InpScaleSel1 = v; }
    int InpScaleSel2() const { return m_model.InpScaleSel2; }
    void setInpScaleSel2(int v) { m_model.InpScaleSel2 = v; }
    int WF4RunStepType() const { return m_model.WF4RunStepType; }
    void setWF4RunStepType(int v) { m_model.WF4RunStepType = v; }
    int RunStatus() const { return m_model.RunStatus; }
    void setRunStatus(int v) { m_model.RunStatus = v; }
    // WF4 only: whether profile one exists on the controller (-2 not yet read); 0 elsewhere.
    int ProfileOneExists() const
    {
        return IsModel(m_interfaceId, InterfaceId::WF4) ? m_model.ProfileOneExists : 0;
    }
    void setProfileOneExists(int v)
    {
        m_model.ProfileOneExists = IsModel(m_interfaceId, InterfaceId::WF4) ? v : 0;
    }
    bool ProfileEditor() const { return m_model.ProfileEditor; }
    void setProfileEditor(bool v) { m_model.ProfileEditor = v; }
    bool ProfileView() const { return m_model.ProfileView; }
    void setProfileView(bool v) { m_model.ProfileView = v; }
    bool RunProfile() const { return m_model.RunProfile; }
    void setRunProfile(bool v) { m_model.RunProfile = v; }
    bool LogSetupFlag() const { return m_model.LogSetupFlag; }
    void setLogSetupFlag(bool v) { m_model.LogSetupFlag = v; }
    bool AlarmSetupFlag() const { return m_model.AlarmSetupFlag; }
    void setAlarmSetupFlag(bool v) { m_model.AlarmSetupFlag = v; }
    bool ExportFolderSetup() const { return m_model.ExportFolderSetup; }
    void setExportFolderSetup(bool v) { m_model.ExportFolderSetup = v; }
    bool ChamberChanged() const { return m_model.ChamberChanged; }
    void setChamberChanged(bool v) { m_model.ChamberChanged = v; }
    void APP_AlarmEnable(bool v) { m_model.APP_AlarmEnable = v; }
    qint32 PortErrorOffset() const { return m_model.PortErrorOffset; }
    // Set once: later values are ignored.
    void setPortErrorOffset(qint32 v)
    {
        if (m_model.PortErrorOffset == -1)
            m_model.PortErrorOffset = v;
    }

    // ----- command set and poll list -----
    const QVector<CommandSetRow> &CommandTable() const { return m_scheduler.CommandTable(); }
    const QVector<PollListEntry> &PollList() const { return m_scheduler.PollList(); }
    bool VerifyButton(int intIndex) const { return m_scheduler.FindCmdRow(intIndex) >= 0; }
    // The description of the first row with that key, or "No Description Found".
    QString GetCmdDesc(int CmdIndex) const { return m_scheduler.GetCmdDesc(CmdIndex); }

    // ----- scheduler -----
    // The next PortCommandString to send; empty when nothing valid is to be sent. A driver calls it
    // exactly once per command, only after DataAck was true.
    QString NextCMD() override;
    // Queues the write of command key CmdIndex with a value (strFileName: QY5 key 394 only;
    // blnBuildList: more writes of one list follow, Y750 and WF4).
    // False when nothing was queued: no such key, or a file name the controller cannot take.
    bool WriteInit(
        int CmdIndex, float lngDataForMod, const QString &strFileName = QString(), bool blnBuildList = false);
    // Queues the WF4 start-test sequence (intStartTest 1).
    void SpecialCMDReadEnable(int intStartTest);
    // Queues an operator's command line: parts separated by ";", each sent with tag intCmdAddr. False
    // when nothing was queued; a part holding ":", CR or LF refuses the whole line.
    bool CmdModeInit(const QString &StrCmdLine, int intCmdAddr)
    {
        return m_scheduler.CmdModeInit(StrCmdLine, intCmdAddr);
    }

    // Command trace: the last two commands handed out and the poll keys current at the time.
    QString TS_CurrCmd() const override { return m_scheduler.TS_CurrCmd(); }
    QString TS_LastCmd() const { return m_scheduler.TS_LastCmd(); }
    int TS_CurrCmdIndex() const { return m_scheduler.TS_CurrCmdIndex(); }
    int TS_LastCmdIndex() const { return m_scheduler.TS_LastCmdIndex(); }
    QString TS_CurrCmdDesc() const { return GetCmdDesc(TS_CurrCmdIndex()); }
    QString TS_LastCmdDesc() const { return GetCmdDesc(TS_LastCmdIndex()); }
    QString TS_CurrCmdVal() const { return m_scheduler.TS_CurrCmdVal(); }
    void setTS_CurrCmdVal(const QString &s) { m_scheduler.setTS_CurrCmdVal(s); }
    QString TS_CurrCmdResp() const { return m_scheduler.TS_CurrCmdResp(); }
    void setTS_CurrCmdResp(const QString &s) { m_scheduler.setTS_CurrCmdResp(s); }
    QString TS_LastCmdVal() const { return m_scheduler.TS_LastCmdVal(); }
    void setTS_LastCmdVal(const QString &s) { m_scheduler.setTS_LastCmdVal(s); }
    QString TS_LastCmdResp() const { return m_scheduler.TS_LastCmdResp(); }
    void setTS_LastCmdResp(const QString &s) { m_scheduler.setTS_LastCmdResp(s); }

    // ----- ranges, scaling, connect clock -----
    // The setters of the six announced values raise ChamberParmChange when the value changes while
    // connected.
    float R1L() const { return m_ranges.R1L(); }
    void setR1L(float v) { Announce(m_ranges.setR1L(v), 2); }
    float R1H() const { return m_ranges.R1H(); }
    void setR1H(float v) { Announce(m_ranges.setR1H(v), 3); }
    float R2L() const { return m_ranges.R2L(); }
    void setR2L(float v) { Announce(m_ranges.setR2L(v), 4); }
    float R2H() const { return m_ranges.R2H(); }
    void setR2H(float v) { Announce(m_ranges.setR2H(v), 5); }
    int TempMode() const { return m_ranges.TempMode(); }
    void setTempMode(int v) { Announce(m_ranges.setTempMode(v), 1); }
    int TimeBase() const { return m_ranges.TimeBase(); }
    void setTimeBase(int v) { Announce(m_ranges.setTimeBase(v), 6); }
    qint16 R1ScaleDiv() const { return m_ranges.R1ScaleDiv(); }
    void setR1ScaleDiv(qint16 v) { m_ranges.setR1ScaleDiv(v); }
    qint16 R2ScaleDiv() const { return m_ranges.R2ScaleDiv(); }
    void setR2ScaleDiv(qint16 v) { m_ranges.setR2ScaleDiv(v); }
    int ScaleAdjust() const { return m_ranges.ScaleAdjust(); }
    void setScaleAdjust(int v) { m_ranges.setScaleAdjust(v); }
    int ScaleSet() const { return m_ranges.ScaleSet(); }
    void setScaleSet(int v) { m_ranges.setScaleSet(v); }
    bool RExtended() const { return m_ranges.RExtended(); }
    void setRExtended(bool v) { m_ranges.setRExtended(v); }
    QString R1FormatSpec() const { return m_ranges.R1FormatSpec(); }
    void setR1FormatSpec(const QString &s) { m_ranges.setR1FormatSpec(s); }
    QString R2FormatSpec() const { return m_ranges.R2FormatSpec(); }
    void setR2FormatSpec(const QString &s) { m_ranges.setR2FormatSpec(s); }
    int AlarmTempMode() const { return m_ranges.AlarmTempMode(); }
    void setAlarmTempMode(int v) { m_ranges.setAlarmTempMode(v); }
    // Reads the default ranges of a controller and chamber mode (the mode abbreviation names a yes/no
    // column of the default-range view) into the limits and divisors, without announcing changes.
    bool FGetDefaultRangeLimits(qint32 lngCntrlr, bool blnExtended, const QString &ModeAbbrev)
    {
        return m_ranges.FGetDefaultRangeLimits(m_dbMain, lngCntrlr, blnExtended, ModeAbbrev);
    }

    QDateTime CurrentTime() const { return m_ranges.CurrentTime(); }
    // Advances the connect clock to this tick.
    void setCurrentTime(const QDateTime &dteLogTime) { m_ranges.setCurrentTime(dteLogTime); }
    QDateTime CurrentStartTime() const { return m_ranges.CurrentStartTime(); }
    void setCurrentStartTime(const QDateTime &dteLogTime) { m_ranges.setCurrentStartTime(dteLogTime); }
    float CurrElapseHours() const { return m_ranges.CurrElapseHours(); }
    // True once after the clock restarted at 100 days; reading clears it.
    bool CurrElapseDays() { return m_ranges.CurrElapseDays(); }
    QString CurrentConnectTime() const { return m_ranges.CurrentConnectTime(); }

    // ----- profile options -----
    const ProfileOptions &Options() const { return m_download.Options(); }
    int ProfileNum() const { return Options().ProfileNum(); }
    int ProfileMinSteps() const { return Options().ProfileMinSteps(); }
    int ProfileMaxSteps() const { return Options().ProfileMaxSteps(); }
    int ProfileMinJmpCnt() const { return Options().ProfileMinJmpCnt(); }
    int ProfileMaxJmpCnt() const { return Options().ProfileMaxJmpCnt(); }
    int ProfileMaxFiles() const { return Options().ProfileMaxFiles(); }
    // "<low>|<high>" as stored, or "-1|-1" when the stored text is not two parts.
    QString ProfileStepRange() const { return Options().ProfileStepRange(); }
    QString ProfileJCntRange() const { return Options().ProfileJCntRange(); }
    QString ProfileAutoHrsRange() const { return Options().ProfileAutoHrsRange(); }
    QString ProfileAutoMinRange() const { return Options().ProfileAutoMinRange(); }
    QString ProfileAutoSecRange() const { return Options().ProfileAutoSecRange(); }
    QString ProfileRampHrsRange() const { return Options().ProfileRampHrsRange(); }
    QString ProfileRampMinRange() const { return Options().ProfileRampMinRange(); }
    QString ProfileRampSecRange() const { return Options().ProfileRampSecRange(); }
    QString ProfileWaitHrsRange() const { return Options().ProfileWaitHrsRange(); }
    QString ProfileWaitMinRange() const { return Options().ProfileWaitMinRange(); }
    QString ProfileWaitSecRange() const { return Options().ProfileWaitSecRange(); }
    // The column list of the compiled-profile display views.
    QString ProfileTitle() const { return Options().ProfileTitle(); }
    bool ProfileEnabled() const { return Options().ProfileEnabled(); }
    // -1 while a usable prefix / suffix list exists, else 0.
    int ProfilePreFixCmd() const { return Options().ProfilePreFixCmd(); }
    int ProfileSuffixCmd() const { return Options().ProfileSuffixCmd(); }
    QString ProfilePreFixCmdStr() const { return Options().ProfilePreFixCmdStr(); }
    QString ProfileSuFFixCmdStr() const { return Options().ProfileSuFFixCmdStr(); }
    QStringList ProfilePrefixList() const { return Options().ProfilePrefixList(); }
    QStringList ProfileSuffixList() const { return Options().ProfileSuffixList(); }

    // ----- profile download -----
    // A profile name goes into controller commands inside double quotes and the command's own
    // framing: a name holding ":", ";", a double quote or a control character cannot be sent.
    static bool FProfileNameUsable(const QString &name);
    static QString BadProfileNameMsg();
    // Takes the editor's profile text and file path, compiles it and starts the download.
    bool ProfileDownload(const QString &strProfileData, const QString &strProfileFilename);
    QString ProfileStepData() const { return m_download.ProfileStepData(); }
    QString ProfileName() const { return m_download.ProfileName(); }
    QString ProfileMsg() const { return m_download.ProfileMsg(); }
    void setProfileMsg(const QString &s) { m_download.setProfileMsg(s); }
    int ProfileTTLSteps() const { return m_download.ProfileTTLSteps(); }
    void setProfileTTLSteps(int v) { m_download.setProfileTTLSteps(v); }
    // Step number and display text of the step command last handed out; reading clears them.
    int PFCurrentStep() { return m_download.PFCurrentStep(); }
    QString PFCurrentCMDStr() { return m_download.PFCurrentCMDStr(); }
    bool ProfileStart() const { return m_download.ProfileStart(); }
    void setProfileStart(bool v) { m_download.setProfileStart(v); }
    bool ProfileDwnLdMode() const { return m_download.ProfileDwnLdMode(); }
    // True cancels an active download.
    void ProfileDwnLdReset(bool blnProfileReset) { m_download.ProfileDwnLdReset(blnProfileReset); }
    QString GetProfileDisplay();
    QString GetProfileDisplaysSteps(const QString &strStepSql, const QString &strStepNum);
    QString GetProfileDownloadData();
    // What a compiler and the read-backs get of this chamber.
    ProfileChamber ProfileChamberValues() const;

signals:
    // 1 TempMode, 2 R1L, 3 R1H, 4 R2L, 5 R2H, 6 TimeBase; only while connected.
    void ChamberParmChange(int intWhatChanged);
    void PortConnected();
    void ProfileUpdate();
    void ProfileDownloadBegin();
    void ProfileDownloadComplete();

private:
    QObject *ClientObject() override { return this; }
    // Announces a changed range value while connected.
    void Announce(bool changed, int code)
    {
        // The window re-checks its displays and the download against the new value, but only once the
        // chamber is talking; values learnt while connecting are simply stored.
        if (changed && ConStatus())
            emit ChamberParmChange(code);
    }
    QString Station() const { return QString::number(StationID()); }
    // The settling pause the next command needs (0: none), by the same choice NextCMD makes.
    int PendingSettleMs() const;
    // The next command's settling pause has run (or it needs none).
    bool Settled() const;
    // What is left of the next command's settling pause, and the pause is used up.
    int TakeSettleLeftMs();
    ProfileDownloader::Target DownloadTarget() const;
    ProfileCompiler *Compiler() const;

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
    // Runs from the first time DataAck was asked while the next command needs a settling pause.
    mutable QElapsedTimer m_settle;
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

    // the parts
    LinkModelState m_model;
    ChamberRanges m_ranges;
    CommandScheduler m_scheduler;
    ProfileDownloader m_download;
};
