#pragma once
// The alert server's engine: everything the server window holds apart from its widgets. It links the
// one client, takes in alerts, schedules them by category and priority level, keeps the pending-alarm
// pool and its periodic reports, drives the two senders through their seam (SenderSeam.h), runs the
// send status machine with its retries and histories, keeps the notice colour of window and tray,
// writes the log, and loads and unloads in order. One thread; every timer runs on the injected clock.
//
// The client's calls arrive through the D-Bus class (AlertDBusService.h) as SendAlert / ServerCmd with
// the caller's bus name; the events go back through the AlertStatus, ServerStatus and ServerClosing
// signals, which the D-Bus class sends to the linked connection only.
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "alertserver/engine/AlertClock.h"
#include "alertserver/engine/AlertLog.h"
#include "alertserver/engine/AlertSetup.h"
#include "alertserver/engine/ListViewModel.h"
#include "alertserver/engine/SenderSeam.h"
#include "core/CloseReason.h"
#include "core/DbFailure.h"

class AlertOperator;
class QSqlDatabase;
class SenderHost;
struct AlertKeyFields;

class AlertEngine : public QObject
{
    Q_OBJECT
public:
    // folder: the program folder (REZEVEZU.MDE, the log and the fax work files live there).
    AlertEngine(const QString &folder, AlertClock &clock, QObject *parent = nullptr);
    ~AlertEngine() override;

    AlertClock &clock() { return m_clock; }
    AlertLog &log() { return m_log; }
    AlertSetup &setup() { return m_setup; }
    QString ProgramFile(const QString &name) const;
    static QString DatabaseFileName() { return QStringLiteral("REZEVEZU.MDE"); }

    // The log writer (see AlertLog): target 0 e-mail list, 1 fax list, 2 neither.
    void DumpStr(QString &text, int logTarget) { m_log.DumpStr(text, logTarget); }
    void Dump(const QString &text, int logTarget = kLogOnly) { m_log.Dump(text, logTarget); }

    // The engine as the senders see it (their log, set-up fields and test flags).
    SenderHost &senderHost();

    // The senders; MakeEmailSender / MakeFaxSender are used unless replaced before Form_Load.
    void setSenders(std::unique_ptr<EmailSender> email, std::unique_ptr<FaxSender> fax);
    EmailSender *emailSender() const { return m_email.get(); }
    FaxSender *faxSender() const { return m_fax.get(); }

    // ---- Start-up, close and unload -----------------------------------------------------------
    // Builds the state, opens the database, runs the set-up loaders, writes the start line and marks
    // the server ready for a link (GO_frmServer). An error skips the remaining steps.
    void Form_Load();
    bool IsServerReady() const { return m_serverReady; } // GO_frmServer is set
    bool IsLoading() const { return m_blnLoading; }

    // A close request: true when the window may unload. The close box hides the window instead
    // (hideRequested), the session's end is refused, the operating system's request (SIGTERM) raises
    // ServerClosing when a client is linked.
    bool Form_QueryUnload(CloseReason reason);
    // Unloads: false (refused) while a client keeps the server alive. Otherwise stops the timers,
    // closes the database and the mail connection, removes the tray icon, cancels a fax in progress
    // and waits for the device at most faxWaitBoundMs, closes the modem line and emits ended().
    bool Form_Unload();
    // The whole close: Form_QueryUnload then Form_Unload. True when the server ended.
    bool Close(CloseReason reason);
    // The window was minimized, restored or first shown.
    void Form_Resize();
    // The tray icon's mouse message: 514 (left button up) or 515 (double click) restore the window.
    void TrayMessage(int message);
    int faxWaitBoundMs = 30000;

    // ---- The client link ------------------------------------------------------------------------
    // caller: the bus name of the calling connection (never empty).
    bool SendAlert(const QString &caller, const QString &strAlertString);
    qint16 ServerCmd(const QString &caller, const QString &strFormName, qint16 intCmd,
        const QString &CustomStr = QString());
    // The linked connection is gone from the bus: it can never unlink, so the link ends as an unlink
    // at once would end it.
    void ClientVanished(const QString &caller);
    // The connection whose events the server raises (bound by ServerCmd 1), empty before.
    const QString &BoundCaller() const { return m_boundCaller; }
    bool FServerBusy() const { return GI_intEmailStatus != 0 || GI_intFaxStatus != 0; }
    // Raises AlertStatus for row 1 of the e-mail (1) or fax (2) send queue, unless it is a report.
    void MV32Reply(int CommType, bool SendSuccess);

    QString GS_strClientName;
    bool GB_blnKeepAlive = false;
    QString GS_strEquipWord;
    bool GB_blnNoCategory = false;
    std::array<QString, 21> GS_strCustomFields;

    // ---- Lists ------------------------------------------------------------------------------------
    ListViewModel lvwMsgQue; // intake: ID, Message, Status, Category
    ListViewModel lvwSendEmailQue;
    ListViewModel lvwSendFaxQue;
    std::array<ListViewModel, 2> lvwHist; // 0 e-mail, 1 fax; newest first

    // ---- Timers (design intervals; see Form_Load) -------------------------------------------------
    ClockTimer TimerInit;
    ClockTimer TimerMsgQue;
    ClockTimer TimerDBAlarms;
    ClockTimer TimerEmailMsgQue;
    ClockTimer TimerFaxMsgQue;
    ClockTimer tmrServer;

    // ---- Intake and scheduling --------------------------------------------------------------------
    void TimerInit_Timer();
    void TimerMsgQue_Timer();
    int GetPriotiryLevel(const QString &categoryName);
    void GetPriotiryLevelInfo(PriorityDef &def, int level);
    void CopyEmailToRecipientStr();
    QString GS_strRecipients;

    // ---- Pending-alarm pool and reports -----------------------------------------------------------
    void InitLables();
    void PIncQueuedAlarms(int index);
    // Frees the pending rows of category index (0..7) and sets its counter to 0. The database's refusal
    // when it failed (logged; the counter stays as stored), else number 0.
    DbFailure QueTrackClear(int index);
    // The same for every category, up to the first refusal.
    DbFailure QueTrackClearAll();
    // What the operator is told of a clear of queued alarms that the database refused.
    static QString QueuedNotCleared(const DbFailure &failure);
    // Keeps an alert in the pool for its level's report. A full pool drops every pending alert first;
    // the intake runs on whatever the database answers.
    void DBAddAlmMsg(
        const QString &alertId, const QString &text, int categoryCode, int level, const QString &histData);
    void TimerDBAlarms_Timer();
    // Sends the level's report of the pending alerts it takes from the pool. A report whose alerts the
    // database does not let go is not sent (they stay pending) and is logged once, until one is sent.
    void DBGetAlmMsg(int level, int period);
    int GI_intNowWeekday = 0;
    QString GS_strNowHour;
    QString GS_strNowMinute;

    // ---- Senders and the send status machine ----------------------------------------------------
    void TimerEmailMsgQue_Timer();
    void TimerFaxMsgQue_Timer();
    void SendStatUpdate();
    void LVWClearHistoryHalf(int intList);
    void LVWGetFirstFaxQueContact(ContactInfo &contact);
    void LVWSendFirstFaxQueueToLast();
    // Stores the newest row of the history list. A row the database refuses stays in the list, which
    // shows this run's sends; the log says so once, until a row is stored again.
    void DBAddHistLvw(int intList);
    qint16 GI_intEmailStatus = 0;
    qint16 GI_intFaxStatus = 0;
    qint32 GL_lngEmailTicks = 0;
    qint32 GL_lngEmailRetries = 0;
    qint32 lngFaxTicks = 0;
    bool GB_blnTestEmail = false;
    bool GB_blnTestFax = false;
    QString txtTestEmailProg = QStringLiteral("Idle");
    QString txtTestFaxProg = QStringLiteral("Idle");
    // The log banners that end a test e-mail and a test fax.
    void PTestEmailBanner(const QString &status);
    void PTestFaxBanner(const QString &status);

    // ---- Set-up load and the enable boxes ---------------------------------------------------------
    void DBInit();
    // Loads the category levels; returns how many categories got a level (the rest keep theirs).
    int DBInitAlarmCatSetup();
    // Loads the three definitions after resetting them to the defaults; false when the load failed
    // (logged) and the Alarm Priority page is not to be filled from them.
    bool DBInitAlarmPriSetup();
    void InitModemSettings();
    // The click actions of the two Enable boxes (value 1 ticked, 0 not). A switch the database does
    // not store stays in force for the run, and the operator is told (not at the load).
    void SetEnableEmail(int value);
    void SetEnableFax(int value);
    bool m_blnFaxNotice = false;
    // Whom the engine and the senders ask (the fax Enable box without a device, the test sends'
    // warnings): the window side sets it and clears it before it goes; nullptr asks nobody.
    void setOperator(AlertOperator *op) { m_operator = op; }
    AlertOperator *Operator() const { return m_operator; }
    // The start-up modem notice panel is shown (its Close hides it).
    bool picMsgBoxVisible = false;
    // Renames the queue and history columns after ServerCmd 4.
    void PSetEquipmentWord();

    // ---- The history pages' buttons ----------------------------------------------------------------
    // "Clear Hist": empties the history list and its table (only when the list has rows). A clear the
    // database refuses leaves the list as it was and tells the operator why.
    void cmdClear_Click(int index);
    // "Clear Que": with rows queued, frees every pending report row and empties the send queue; the
    // page's comm data list is emptied in any case. The send in progress is not touched.
    void cmdClearQueue_Click(int index);
    // Deletes the stored history of the list; the database's refusal when it failed (logged), else
    // number 0.
    DbFailure DBCLearHistory(int index);

    // ---- Notice colour, caption and tray ------------------------------------------------------------
    void IconUpdate();
    void SysTrayUpdate();
    void Flash(int colour);
    int GI_intNoticeState = 0; // 0 none, 1 green (sent), 2 red (failed for good)
    QString Caption = QStringLiteral("Email & Fax");
    int WindowIcon = 1; // 1 black, 2 green, 3 red
    // What the tray shows since the last SysTrayUpdate: the icon and the tip (the caption, 64 chars).
    int TrayIcon = 1;
    QString TrayTip;
    bool trayPresent = false;
    static QString TrayTipOf(const QString &caption);

    // The server's one connection to REZEVEZU.MDE (GO_conRezevEzu); raises while it is not open.
    // The set-up pages store through it.
    QSqlDatabase db() const;

signals:
    // The client's events, for the linked connection.
    void AlertStatus(qint32 lngAlertID, qint16 intRezevEzu, bool blnStatus);
    void ServerStatus(bool blnBusy, qint16 intEmailStatus, qint16 intFaxStatus);
    void ServerClosing();
    // For the window and the tray.
    void noticeChanged();
    void trayChanged();
    void trayAdded();
    void trayRemoved();
    void hideRequested();
    void restoreRequested();
    void setupChanged();
    // The window has unloaded; the program ends.
    void ended();

private:
    friend class AlertEngineTestAccess;
    bool DBInitADO();
    void InitColHeaders();
    void PStopQueueTimers();
    void AlertReady(const QString &strAlertString);
    bool Open_Link(const QString &caller);
    void tmrServer_Timer();
    void CheckPriorityStates(const PriorityDef &def, int level, std::array<bool, 3> &fired);
    void QueueEmailRow(const QStringList &cells);
    void QueueFaxRows(const QString &message, const QString &chamberName, const QString &category,
        const QString &histData, const QString &alertId);
    void RecountCategory(int index);
    bool emailStatusSide(); // false: the call ends here
    void faxStatusSide();
    void onEmailFinished(bool sent);
    void onFaxPages();
    void onFaxCompleted(int errorCode);
    void AddHistoryRow(int list, const QString &status, const QString &address, const QString &histData);
    void DBAddSentEmailHist();
    void SetNotice(int state, const QString &caption, int icon);
    void PSetCategoryLabels(const QString &list);
    void PSetCustomFields(const QString &list);
    // Inside a catch: logs the refused store of an Enable switch and tells the operator.
    void SwitchNotSaved(const QString &procedure, const QString &title);

    QString m_folder;
    AlertClock &m_clock;
    AlertLog m_log;
    AlertSetup m_setup;
    std::unique_ptr<SenderHost> m_senderHost;
    std::unique_ptr<EmailSender> m_email;
    QStringList m_emailUnsent; // recipients the e-mail that ended last did not reach
    std::unique_ptr<FaxSender> m_fax;
    AlertOperator *m_operator = nullptr;
    QString m_conn; // GO_conRezevEzu
    bool m_connOpen = false;
    bool m_serverReady = false;
    bool m_blnLoading = false;
    bool m_unloaded = false;
    bool m_unloading = false; // a close request during the unload's wait for the fax device changes nothing
    QString m_boundCaller; // m_objAlertServer
    bool m_blnStatBusy = false;
    std::array<std::array<bool, 3>, 3> m_fired {}; // per level: Hourly, Daily, Weekly
    std::array<bool, 3> m_reportRefusalTold {}; // per level: a report's refused write is logged
    std::array<bool, 2> m_histRefusalTold {}; // per history: a refused row is logged
    int m_lastOverall = 0; // IconUpdate's overall send state
    int m_trayOverall = 0; // the overall state last passed to the tray
    int m_flashPhase = 0;
};
