#pragma once
// The chamber window without its widgets: one per loaded chamber, owning the chamber's controller
// link and every state the window shows. It carries the window's procedures (life cycle, connect and
// disconnect, status timer, reply intake, command buttons and builders, key pad, profile views and
// run control, message list, link events, pages); frmChamber renders its ControlStore and forwards
// the operator's clicks and keys here. Tests drive it directly, against real databases, links,
// drivers and the simulator.
//
// The implementation is split by concern: ChamberWindowModel_<concern>.cpp.
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

#include "chamber/ChamberServices.h"
#include "chamber/ChamberWindowHost.h"
#include "chamber/ChamberWindowState.h"
#include "chamber/ControlStore.h"
#include "chamber/PointStore.h"
#include "coreui/CloseReason.h"
#include "link/ChamberHost.h"
#include "link/PortForm.h"
#include "link/clsChamberCntrl.h"

class clsChamber;
class clsCLogData;

// The system options a chamber window reads, taken from the configuration object at construction.
struct ChamberOptions {
    bool enableChanges = false; // GB_blnEnableChanges: the operator may change the controller
    qint32 maxAlarmLogs = 1000; // GL_MAXALARMLOGS: the row cap of the message list
};

class ChamberWindowModel : public QObject, public ChamberWindowHost, public ChamberHost
{
    Q_OBJECT
public:
    explicit ChamberWindowModel(QObject *parent = nullptr);
    ~ChamberWindowModel() override;

    // ----- ChamberWindowHost -----
    clsChamberCntrl &Cntrlr() override { return *m_cntrlr; }
    ControlStore &Controls() override { return m_controls; }
    PointStore &Points() override { return m_points; }
    ChamberWindowState &State() override { return m_state; }
    ChamberServices &Services() override { return m_services; }
    void PLogChamberMsg(
        qint32 lngErrCode, const QString &strSource, const QString &sMessage, qint32 lngErrCat) override;
    void PSetStatusPanel(int intKind, int intPanel, const QString &strText) override;
    void PShowStatusMsg(const QString &strMessage, bool blnHold) override;
    void PEnableCmdButton(int intIndex) override;
    bool FResetRunControl() override;
    void PSetRunControlState(int intRunState) override;
    void PSelectRunProfileStep(const QString &strStep) override;

    ChamberOptions &Options() { return m_options; }
    clsCLogData *LogData() const { return m_logData.get(); }
    int InterfaceID() const { return m_cntrlr->InterfaceID(); }

    // ----- life cycle and binding -----
    // Binds the window to its chamber: a new link takes the record.
    void DBChamberSet(std::shared_ptr<clsChamber> record);
    // The load sequence: data-log record, link bound to this window and the two connections, the
    // link's command set, the window set-up.
    void Form_Load();
    // Marks the chamber not loaded, asks the main window to rebuild its Chambers menu, releases.
    void Form_Unload();
    // The close rules by reason: true lets the close go on.
    bool QueryUnload(CloseReason reason);
    void EnableChanges(int intCntrlr, bool blnEnable);
    void EnableFeatures();
    qint32 ChamberID() const { return m_cntrlr->ChamberID(); }
    QString ChamberName() const { return m_cntrlr->ChamberName(); }
    QString ChamberDesc() const { return m_cntrlr->ChamberDesc(); }
    QString ChamberStatus() { return m_cntrlr->ChamberStatusReadStr(); }
    bool ChamberStatusChange() const { return m_cntrlr->StatusRead(); }
    bool PortDriverLoaded() const { return m_portDriver; }

    // ----- port driver callbacks (ChamberHost) -----
    void DataRcv(const QString &strCmdResponse) override;
    void PortStatus(const QString &strStatusInfo) override;

    // ----- connection and tool bar -----
    void tbrChamber_ButtonClick(const QString &key);
    void PConnectChamber();
    void PDisconnectChamber(bool blnEnableButtons);

    // ----- the one-second status timer -----
    void tmrStatus_Timer();
    // Starts tmrStatus (1000 ms, until the window unloads); the window does once it is shown.
    void StartTimers();

    // ----- command buttons, builders, key pad -----
    void cmdChange_Click(int index);
    // The model builders (index, value, build list): queue a write, open the key pad or refuse.
    void PRunBuilder(int index, int value = 0, bool buildList = false);
    void cmdNumber_Click(int index);
    void cmdCntrl_Click(int index);
    // The window's key handler while the key pad is open; true when the key was taken (the view then
    // swallows it).
    bool KeyPress(int &keyAscii);
    bool KeyPadOpen() const;
    void PShowKeyPad(bool blnShow) override;
    // What OK does with the key-pad entry: checks it for the kind of entry and the model, queues the
    // controller write (or keeps the value in the window), reports a refusal on the message line, and
    // always closes the key pad.
    void PKeyPadCommit();
    void Default_TabSetup(const QString &tabTitle);

    // ----- profiles page -----
    void PResetProfileViews();
    void PShowProfileInfo(int mode);
    void PFillProfileList(int interfaceId, const QString &columns, const QString &rows, const QString &list);
    void cmdProfView_Click(int index);
    void PSizeInfoListColumns();
    void OnProfileItemClick(int row);
    void OnRunProfileItemClick(int row);
    // A key or mouse event on the compile-view or run-view step list (gives the view's flag back).
    void lvwProfile_Input();
    void lvwRunProfile_Input();
    void cmdNProfile_Click(int index);
    void PProfileAction(int index);
    bool FIsChamberRunning();
    void PCancelProfile();
    void cmdProfCntrl_Click(int index);
    void HSPtn_Change(int index, int value);
    void cmdRun6_Click(int index);
    void lblMode6_Click(int index);
    void lblMode6_MouseMove(int index);

    // ----- message list -----
    void PInitMessageList();
    void cmdMsg_Click(int index);
    void lstAlarmLog_ColumnClick(int column);

    // ----- link events and display reset -----
    void cntrlr_PortConnected();
    void cntrlr_ChamberParmChange(int intWhatChanged);
    void cntrlr_ProfileDownloadBegin();
    void cntrlr_ProfileDownloadComplete();
    void Cntrlr_ProfileUpdate();
    void PResetDataDisplays();
    void PShowDefaultRanges();

    // ----- pages -----
    void sstChamberInfo_Click(int tab);
    void PShowUtilityFrame(int intIndex);
    void tbInfoDisp_Click(int index, int tab);
    void PShowFramePage(const QString &frame, int index);
    void UpdateInfo(const QString &strBinary, const QString &strTitle, const QString &strSet,
        const QString &strClr, const QString &list);

    // ----- auxiliary output groups (Thermotron 4800) -----
    // The edit, set and cancel buttons (817..819 a group's edit/set, 0 cancel).
    void cmdAuxMod_Click(int index);
    // Box index 0..3 of group 1..3 changed (by the operator or by code): its mark and the group value.
    void chkAux_Click(int group, int index);
    // Sets a box as code does, running its click handler.
    void PSetAuxBox(int group, int index, bool on);
    void PAuxHighlight(const QString &name, int index, bool blnFocus);
    void PEnableAuxGroup(int intGroup, bool blnEnabled);
    // The whole page on or off; the decoder enables it while the controller runs manually or holds.
    void PEnableAuxFrames(bool blnEnabled);
    // Shows a controller value 0..15 in group 1..3 (only the boxes that differ change).
    void PSetAuxGroup(int intGroup, int intValue);

    // The "Chamber Information" list: the chamber's names and address, then its port's settings by
    // port kind (a PortSetupString split at ";" and its second field at ",").
    void PFillChamberInfo(
        int intPortKind, const QString &strPortSetup, const QString &strMethodName, const QString &list);

    // The row of a two-column list whose text is the key (added at the end when missing) gets the
    // text, unselected.
    void PUpsertListItem(const QString &list, const QString &strKey, const QString &strText);
    // The Partlow's alarm-enable boxes (4 alarm 1, 5 alarm 2): caption, status mark and highlight
    // follow the box; the decoder reads the box to watch the alarm or not.
    void ChkAlmEnable_Click(int index);
    void PCheckHighlight(const QString &name, int index, bool blnOn);
    // Shows the model's event frame and its selected information page; hides the others.
    void PShowEventFrame(int intCntrlr);
    // The sensor box's start state: the chamber's box address and unit, disabled until connected.
    void PQuarlexSetup();

    // The alert text stored with a logged message.
    QString FBuildAlertText(
        const QString &strErrCode, const QString &strSource, const QString &sMessage, qint32 lngErrCat);

signals:
    // The window's enabled state, caption or mouse pointer changed.
    void StateChanged();
    // Give the focus to the chamber's tab control (when the window is enabled).
    void FocusTabControl();
    // Invert the title bar once (an alarm is active).
    void FlashTitle();

private:
    void PSetupChamberWindow();
    void BindLink();
    void SetWindowEnabled(bool on);
    void FocusTabs();
    void ToolButton(const QString &key, const std::function<void(ToolButtonState &)> &edit);
    QString FRangeChangeMsg(int intWhatChanged);
    QString FTimeBaseChangeMsg();
    QString FTempModeChangeMsg();
    void PParseCmdResponse(const QString &reply);
    void PRouteDataCode(qint16 code, const QString &value, const QString &reply);
    void PStepDetail(bool runView, int row);
    void PSortMessageList();
    void SetRunButtons(const char *states);
    bool ViewShown(const QString &frame) const;
    void PDropProfileEditor();
    void PCommitCommandValue(double x);
    void PCommitRangeLimit(double x);
    void PCommitInputCode(const QString &entry);
    int AuxMode(int group) const;
    void SetAuxMode(int group, int mode);

    ControlStore m_controls;
    PointStore m_points { m_controls };
    ChamberWindowState m_state;
    ChamberServices m_services;
    ChamberOptions m_options;
    std::unique_ptr<clsChamberCntrl> m_cntrlr;
    std::unique_ptr<clsCLogData> m_logData;
    QPointer<PortForm> m_portDriver;
    QTimer m_tmrStatus;
    std::unique_ptr<ProfileEditor> m_profileEditor;
    // The editor the window let go while the operator kept it open: Start Profile Editor brings it
    // forward, so that the chamber never has two.
    std::unique_ptr<ProfileEditor> m_keptEditor;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_disconnecting = false;
    bool m_inDataRcv = false;
    bool m_outage = false; // the controller stopped answering while connected
    bool m_buildingAlert = false;
};
