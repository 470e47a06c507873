// The engine's life: construction, the window's load, the close requests and the unload.
#include "alertserver/engine/AlertEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>

#include "alertserver/engine/AlertEngineSenderHost.h"
#include "alertserver/engine/AlertErrors.h"
#include "alertserver/engine/AlertText.h"
#include "core/DbFileConnection.h"
#include "core/DbFileWatch.h"
#include "platform/YieldingWait.h"

#ifndef OVELIN_VERSION_MAJOR
// Used only when the build defines no version, so the About label in Form_Load reads "* Ovelin
// Application: Version 1.0.0".
#define OVELIN_VERSION_MAJOR 1
#define OVELIN_VERSION_MINOR 0
#define OVELIN_VERSION_PATCH 0
#endif

Q_LOGGING_CATEGORY(lcOvelin, "ovelin.engine")

AlertEngine::AlertEngine(const QString &folder, AlertClock &clock, QObject *parent)
    : QObject(parent)
    , TimerInit(clock, 5000, false)
    , TimerMsgQue(clock, 1000, false)
    , TimerDBAlarms(clock, 1000, false)
    , TimerEmailMsgQue(clock, 5000, false)
    , TimerFaxMsgQue(clock, 5000, false)
    , tmrServer(clock, 750, false)
    , m_folder(folder)
    , m_clock(clock)
    , m_log(folder)
{
    // Both histories (0 e-mail, 1 fax) are switched to time order before any row can arrive.
    lvwHist[0].setSortedByTime(true);
    lvwHist[1].setSortedByTime(true);
    // The timers only start when something enables them: Form_Load enables TimerInit, while
    // PStopQueueTimers and Form_Unload stop timers by setting interval 0 and then disabling them.
    connect(&TimerInit, &ClockTimer::timeout, this, &AlertEngine::TimerInit_Timer);
    connect(&TimerMsgQue, &ClockTimer::timeout, this, &AlertEngine::TimerMsgQue_Timer);
    connect(&TimerDBAlarms, &ClockTimer::timeout, this, &AlertEngine::TimerDBAlarms_Timer);
    connect(&TimerEmailMsgQue, &ClockTimer::timeout, this, &AlertEngine::TimerEmailMsgQue_Timer);
    connect(&TimerFaxMsgQue, &ClockTimer::timeout, this, &AlertEngine::TimerFaxMsgQue_Timer);
    connect(&tmrServer, &ClockTimer::timeout, this, &AlertEngine::tmrServer_Timer);
    // What the database watch has to say (its file left its path) goes into the server's own log.
    DbFileWatch::SetLogSink([this](const QString &line) { m_log.Dump(line); });
}

// Runs even when Form_Unload never ran, so it closes the database itself if the connection is
// still open.
AlertEngine::~AlertEngine()
{
    // The senders use the host; they go first.
    m_email.reset();
    m_fax.reset();
    if (m_connOpen)
        CloseDatabaseFile(m_conn);
    // The sink lambda captures this, so it is cleared before m_log goes; otherwise a later watch
    // message would reach a destroyed log.
    DbFileWatch::SetLogSink(nullptr);
}

// Builds the host the first time it is asked for and hands back that same object afterwards; the
// destructor resets the senders first because they use it.
SenderHost &AlertEngine::senderHost()
{
    if (!m_senderHost)
        m_senderHost = std::make_unique<AlertEngineSenderHost>(*this);
    return *m_senderHost;
}

// Joins a name onto the program folder: folder "/opt/ovelin" and "REZEVEZU.MDE" give
// "/opt/ovelin/REZEVEZU.MDE".
QString AlertEngine::ProgramFile(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

// Either pointer may be null; that side then gets no signal connections, and Form_Load later fills
// only the missing side with its default factory.
void AlertEngine::setSenders(std::unique_ptr<EmailSender> email, std::unique_ptr<FaxSender> fax)
{
    m_email = std::move(email);
    m_fax = std::move(fax);
    if (m_email)
        connect(m_email.get(), &EmailSender::finished, this, &AlertEngine::onEmailFinished);
    if (m_fax) {
        connect(m_fax.get(), &FaxSender::pages, this, &AlertEngine::onFaxPages);
        connect(m_fax.get(), &FaxSender::completed, this, &AlertEngine::onFaxCompleted);
    }
}

// Throws AlertError 3704 before DBInitADO has succeeded and after Form_Unload has closed the file;
// the false argument fetches the named connection without opening it.
QSqlDatabase AlertEngine::db() const
{
    if (!m_connOpen)
        throw AlertError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
    return QSqlDatabase::database(m_conn, false);
}

bool AlertEngine::DBInitADO()
{
    const QString path = ProgramFile(DatabaseFileName());
    m_conn = NewConnectionName(QStringLiteral("REZEVEZU"));
    QSqlError error;
    if (OpenDatabaseFile(m_conn, path, &error)) {
        m_connOpen = true;
        return true;
    }
    // A failed open still leaves the name registered, so it is closed before returning false.
    CloseDatabaseFile(m_conn);
    // A missing file is reported with its native path, which is more telling than the driver's
    // error; an existing file that will not open keeps the driver's text.
    const QString text = QFileInfo::exists(path)
        ? error.text()
        : QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(path));
    LogError(&m_log, ErrorInfo { -2147467259, text }, QStringLiteral("DBInitADO"));
    return false;
}

// An exception from any setColumns is logged; lists later in the order then keep their previous
// columns.
void AlertEngine::InitColHeaders()
{
    try {
        using C = ListViewModel::Column;
        m_setup.lvwMainContacts.setColumns(
            { C { "Last", 1000 }, C { "First", 1000 }, C { "Email", 2200 }, C { "Fax", 1700 } });
        m_setup.lvwEmailContacts.setColumns({ C { "Last", 1000 }, C { "First", 1000 }, C { "Email", 2200 } });
        m_setup.lvwFaxContacts.setColumns({ C { "Last", 1000 }, C { "First", 1000 }, C { "Fax", 1700 } });
        lvwMsgQue.setColumns(
            { C { "ID", 700 }, C { "Message", 700 }, C { "Status", 700 }, C { "Category", 3000 } });
        lvwSendEmailQue.setColumns({ C { "Time Added", 1750 }, C { "Message", 1350 },
            C { "Chamber Name", 1350 }, C { "Address", 1350 }, C { "Attempts", 1350 }, C { "Category", 1350 },
            C { "HistData", 0 }, C { "Alarm ID", 1350 } });
        // One column list is shared by both histories, which PSetEquipmentWord later renames
        // through "Chamber Name" and "Chamber Error".
        const QList<C> hist = { C { "Time Sent", 1750 }, C { "Status", 1350 }, C { "Chamber Name", 1350 },
            C { "Address", 1350 }, C { "Chamber Error", 1350 }, C { "Alarm Category", 1350 },
            C { "Alarm Occurred", 1750 }, C { "Alarm ID", 1350 } };
        lvwHist[0].setColumns(hist);
        lvwSendFaxQue.setColumns({ C { "Time Added", 1750 }, C { "Message", 1350 },
            C { "Chamber Name", 1350 }, C { "Address", 1350 }, C { "Attempts", 1350 }, C { "Category", 1350 },
            C { "HistData", 0 }, C { "LName", 1350 }, C { "FName", 1350 }, C { "Alarm ID", 1350 } });
        lvwHist[1].setColumns(hist);
    } catch (...) {
        LogError(&m_log, QStringLiteral("InitColHeaders"));
    }
}

void AlertEngine::Form_Load()
{
    // Keeps a sender given earlier through setSenders and makes only the one that is missing.
    if (!m_email || !m_fax)
        setSenders(m_email ? std::move(m_email) : MakeEmailSender(*this),
            m_fax ? std::move(m_fax) : MakeFaxSender(*this));
    // The steps run in this order; an exception skips the rest, leaving m_blnLoading true and
    // m_serverReady false, and is logged as Form_Load.
    try {
        TimerInit.setEnabled(true);
        m_blnLoading = true;
        m_blnFaxNotice = false;
        m_setup.GB_blnFaxDeviceFound = false;
        InitColHeaders();
        DBInitADO();
        DBInit();
        DBInitAlarmCatSetup();
        DBInitAlarmPriSetup();
        InitLables();
        // The release layout presets the test fields of the Comm Setup page.
        m_setup.txtTestEMailTo.clear();
        m_setup.txtTestRcpFName.clear();
        m_setup.txtTestFaxNumber.clear();
        m_setup.txtTestEMailSubject = QStringLiteral("Ovelin Test Email");
        m_setup.txtTestEMailMessage = QStringLiteral("This is an Ovelin test email.");
        m_setup.txtTestFaxMessage = QStringLiteral("This is an Ovelin test fax.");
        m_setup.lblAppVersion = QStringLiteral("* Ovelin Application: Version")
            + QStringLiteral(" %1.%2.%3")
                  .arg(OVELIN_VERSION_MAJOR)
                  .arg(OVELIN_VERSION_MINOR)
                  .arg(OVELIN_VERSION_PATCH);
        CopyEmailToRecipientStr();
        InitModemSettings();
        GI_intEmailStatus = 0;
        GI_intFaxStatus = 0;
        GB_blnTestEmail = false;
        GB_blnTestFax = false;
        WindowIcon = 1;
        GI_intNoticeState = 0;
        m_log.clearFunctErr();
        // The start line goes straight into the file, and so makes a missing log again.
        m_log.AppendToFile({ QString(),
            QStringLiteral("Starting Alarm System: ")
                + m_clock.now().toString(QStringLiteral("M/d/yyyy h:mm:ss AP")),
            QString() });
        trayPresent = true;
        emit trayAdded();
        SysTrayUpdate();
        // Reached only when every step above ran without throwing; the header ties a client link
        // to this flag.
        m_serverReady = true;
        m_blnLoading = false;
        m_setup.notifyChanged();
        emit setupChanged();
    } catch (...) {
        LogError(&m_log, QStringLiteral("Form_Load"));
    }
}

// Returns whether the unload may go on. A crCloseBox request hides the window and refuses;
// crProgram clears keep-alive and allows; crOsRequest allows, first warning a linked client; any
// other reason sets keep-alive and refuses. An exception refuses.
bool AlertEngine::Form_QueryUnload(CloseReason reason)
{
    try {
        switch (reason) {
        case crCloseBox:
            // The close box only hides the server in the tray; it keeps serving.
            GB_blnKeepAlive = true;
            emit hideRequested();
            SetNotice(0, QStringLiteral("Chamber Ovelin"), 1);
            SysTrayUpdate();
            return false;
        case crProgram:
            GB_blnKeepAlive = false;
            return true;
        case crOsRequest:
            if (GB_blnKeepAlive) {
                try {
                    // With no caller bound, RaiseObjectNotSet is called before the emit, and
                    // anything it throws is caught and logged as SendServerClosing.
                    if (m_boundCaller.isEmpty())
                        RaiseObjectNotSet();
                    emit ServerClosing();
                } catch (...) {
                    LogError(&m_log, QStringLiteral("SendServerClosing"));
                }
                // Cleared in both cases, so a repeated request skips this block and ServerClosing
                // is emitted at most once.
                GB_blnKeepAlive = false;
            }
            return true;
        default:
            GB_blnKeepAlive = true;
            return false;
        }
    } catch (...) {
        return false;
    }
}

// Does nothing while a client keeps the server alive. Only the three queue timers are stopped
// here; TimerInit and TimerDBAlarms are left as they are.
void AlertEngine::PStopQueueTimers()
{
    if (GB_blnKeepAlive)
        return;
    for (ClockTimer *t : { &TimerMsgQue, &TimerEmailMsgQue, &TimerFaxMsgQue }) {
        t->setInterval(0);
        t->setEnabled(false);
    }
}

// Once m_unloaded or m_unloading is set, it returns true without doing anything. A refusal while
// keep-alive is set leaves both flags clear, so a later call can unload. Any exception is logged,
// and the end is still marked and ended() emitted.
bool AlertEngine::Form_Unload()
{
    if (m_unloaded || m_unloading)
        return true;
    try {
        if (GB_blnKeepAlive)
            return false;
        // Set before the fax wait below, which yields to events; a close request arriving then
        // meets this flag in Close and returns at once.
        m_unloading = true;
        PStopQueueTimers();
        if (m_connOpen) {
            CloseDatabaseFile(m_conn);
            m_connOpen = false;
        }
        if (m_email && m_email->InProgress())
            m_email->Abort();
        if (trayPresent) {
            trayPresent = false;
            emit trayRemoved();
        }
        tmrServer.setInterval(0);
        tmrServer.setEnabled(false);
        if (m_fax && m_fax->DeviceState() != kFaxDeviceIdle) {
            m_fax->Cancel();
            // The modem may take its time to hang up; the bound keeps a dead line from holding the
            // server up for good.
            if (!YieldUntil([this] { return m_fax->DeviceState() == kFaxDeviceIdle; }, faxWaitBoundMs))
                m_log.Dump(QStringLiteral(
                    "Fax device still busy %1 s after the cancel at shut-down; closing its line.")
                               .arg(faxWaitBoundMs / 1000));
        }
        // Closed whether or not the device became idle within the bound.
        if (m_fax)
            m_fax->CloseLine();
    } catch (...) {
        LogError(&m_log, QStringLiteral("Form_Unload"));
    }
    m_unloaded = true;
    m_serverReady = false;
    emit ended();
    return true;
}

// Closing an engine that has already ended, or is ending, answers true, so repeated requests do no
// harm.
bool AlertEngine::Close(CloseReason reason)
{
    if (m_unloaded || m_unloading)
        return true;
    if (!Form_QueryUnload(reason))
        return false;
    return Form_Unload();
}

void AlertEngine::Form_Resize()
{
    try {
        SetNotice(0, QStringLiteral("Chamber Ovelin"), 1);
        SysTrayUpdate();
    } catch (...) {
        LogError(&m_log, QStringLiteral("Form_Resize"));
    }
}

// Each 750 ms tick does nothing while keep-alive holds; after an unlink has cleared it, the next
// tick closes the server as crProgram.
void AlertEngine::tmrServer_Timer()
{
    try {
        if (!GB_blnKeepAlive)
            Close(crProgram);
    } catch (...) {
        LogError(&m_log, QStringLiteral("tmrServer_Timer"));
    }
}
