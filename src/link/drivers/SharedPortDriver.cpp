#include "link/drivers/SharedPortDriver.h"

#include <QLoggingCategory>

#include <exception>

#include "core/Logs.h"
#include "platform/ProgramFolder.h"
#include "platform/YieldingWait.h"

Q_LOGGING_CATEGORY(lcShared, "mervane.link.shared")

SharedPortDriver::SharedPortDriver(QObject *parent)
    : PortForm(parent)
    , m_CommClients(std::make_unique<clsClients>())
{
    tmrClientPoll.setInterval(kDefaultPollMs);
    connect(&tmrClientPoll, &QTimer::timeout, this, [this] { PollTick(); });
    tmrTimeOut.setSingleShot(true);
    connect(&tmrTimeOut, &QTimer::timeout, this, [this] { m_timedOut = true; });
    tmrCmdDelay.setSingleShot(true);
    // The controller needs the whole pause; a coarse timer may end it a little early.
    tmrCmdDelay.setTimerType(Qt::PreciseTimer);
    connect(&tmrCmdDelay, &QTimer::timeout, this, [this] { m_pauseDone = true; });
}

SharedPortDriver::~SharedPortDriver() = default;

void SharedPortDriver::setFirstOpen(bool blnFirstopen)
{
    if (m_firstOpenDone)
        return;
    m_firstOpen = blnFirstopen;
    m_CommClients = std::make_unique<clsClients>();
}

bool SharedPortDriver::PAddCntrl(PortClient *cntrl)
{
    if (!cntrl)
        return false;
    const bool added = m_CommClients->PRAddClient(cntrl);
    if (added && m_firstOpen) {
        m_firstOpenDone = true;
        if (!KeepsFirstOpen())
            m_firstOpen = false;
    }
    cntrl->setComPortLoaded(added);
    cntrl->setPortOpen(added);
    return added;
}

bool SharedPortDriver::PRemCntrl(PortClient *cntrl)
{
    m_CommClients->PRRemClient(cntrl);
    return false;
}

bool SharedPortDriver::OnLoad()
{
    try {
        LoadHandler();
    } catch (const std::exception &e) {
        tmrClientPoll.stop();
        tmrClientPoll.setInterval(0);
        PLogError(LoadErrorRecord(QString::fromLocal8Bit(e.what())));
        RefuseSetUp(LoadFailureStatus());
    }
    return true;
}

void SharedPortDriver::TakeClientValues(int defaultTimeoutMs)
{
    // A free slot answers -1 for the ids and 0 for the times.
    const PortClient *first = m_CommClients->LClient();
    m_portId = first ? first->CommPortID() : -1;
    m_interfaceId = first ? first->InterfaceID() : -1;
    const int poll = first ? first->PollInterval() : 0;
    tmrClientPoll.setInterval(poll >= 1 ? poll : kDefaultPollMs);
    const int timeout = first ? first->PTimeOut() : 0;
    m_timeoutMs = timeout >= 1 ? timeout : defaultTimeoutMs;
    tmrTimeOut.setInterval(m_timeoutMs);
}

void SharedPortDriver::SendStatus(const QString &status)
{
    m_CommClients->LClientPortStatus(status);
}

void SharedPortDriver::RefuseSetUp(const QString &status)
{
    qCDebug(lcShared) << "set-up refused:" << status;
    // The chamber window disconnects on the status; with its port no longer loaded it does not remove
    // its client, so the driver lets it go itself. A chamber that joined while the device was being
    // opened is told the same.
    for (PortClient *l : m_CommClients->Links()) {
        l->setPortOpen(false);
        l->setComPortLoaded(false);
        l->CommPortStatus(status);
    }
    FinishClose();
}

void SharedPortDriver::PollTick()
{
    if (m_closing || m_closeStarted)
        return;
    if (!m_CommClients->LClientListOpen()) {
        m_closeStarted = true;
        CloseDriver();
        return;
    }
    const bool open = m_CommClients->LClientPortOpen();
    if (open)
        m_CommClients->LClientRefreshStatus(RefreshStatusText());
    if (ReplyTimedOut()) {
        // The same detail as the direct drivers' time-out: the command itself holds ":", which would
        // make the reply look like a longer text that the window does not count as a failure.
        m_timedOut = false;
        m_replyDeadline.Stop();
        GuardLine();
        Answer(PortErrorReply(90103, QStringLiteral("Timeout No Response..")));
        return;
    }
    // The answer may still come; whoever is served next would take it for their own.
    if (m_lineGuard.Holding())
        return;
    if (open) {
        if (m_busy)
            return;
        if (!m_turnWaiting) {
            if (!m_CommClients->LDataAck())
                return;
            m_CommClients->PRNxtClient();
        }
        if (m_CommClients->LClientPortOpen()) {
            // The client whose turn it is may need a settling pause before its next command: it keeps
            // its turn and is served on a later tick, so the pause never waits inside the command.
            m_turnWaiting = !m_CommClients->LDataAck();
            if (m_turnWaiting)
                return;
            m_timedOut = false;
            m_busy = true;
            m_CommClients->setLDataAck(false);
            m_ticket = m_CommClients->LCurrentTicket();
            m_outstanding = true;
            // Whatever came in since the last answer (a late answer to a command that timed out)
            // answers nothing: it must not be taken for this command's answer.
            DiscardInput();
            try {
                CMD_PROCESS(m_CommClients->LNextCMD());
            } catch (const std::exception &e) {
                // The command is abandoned; its client is released with the failure as its answer.
                PLogError(QStringLiteral("Error Number: 0\r\nDescription: ")
                    + QString::fromLocal8Bit(e.what()) + QStringLiteral("\r\nSource: ") + ProgramName()
                    + QStringLiteral("\r\nModule/Form: CMD_PROCESS/") + ModuleName()
                    + QStringLiteral("\r\n"));
                Answer(PortErrorReply(90005, QString::fromLocal8Bit(e.what())));
            }
            return;
        }
    }
    m_turnWaiting = false;
    m_CommClients->PRNxtClient();
}

PortClient *SharedPortDriver::OutstandingLink() const
{
    return m_outstanding ? m_CommClients->FTicketLink(m_ticket) : nullptr;
}

void SharedPortDriver::Answer(const QString &reply)
{
    m_replyDeadline.Stop();
    m_timedOut = false;
    m_busy = false;
    if (!m_outstanding) {
        qCDebug(lcShared) << "no command out; dropped" << reply;
        return;
    }
    m_outstanding = false;
    if (m_closing || !m_CommClients->PRDeliver(m_ticket, reply))
        qCDebug(lcShared) << "client" << m_ticket.slot << "left; dropped" << reply;
}

void SharedPortDriver::WriteDone()
{
    if (PortClient *l = OutstandingLink())
        l->setDataAck(true);
    EndOutstanding();
}

void SharedPortDriver::EndOutstanding()
{
    m_replyDeadline.Stop();
    m_timedOut = false;
    m_busy = false;
    m_outstanding = false;
}

bool SharedPortDriver::Pause(int ms)
{
    if (ms > 0 && !m_closing) {
        m_pauseDone = false;
        tmrCmdDelay.start(ms);
        YieldUntil([this] { return m_pauseDone || m_closing; }, ms + 1000);
        tmrCmdDelay.stop();
    }
    return !m_closing;
}

void SharedPortDriver::FinishClose()
{
    m_closing = true;
    tmrClientPoll.stop();
    tmrClientPoll.setInterval(0);
    tmrTimeOut.stop();
    m_replyDeadline.Stop();
    tmrCmdDelay.stop();
    m_CommClients->PClearClients();
    if (m_inCommand)
        m_unloadPending = true; // the command below this close unloads when it has unwound
    else
        Unload();
}

void SharedPortDriver::LeaveCommand()
{
    m_inCommand = false;
    if (m_unloadPending)
        Unload();
}
