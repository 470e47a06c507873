#include "link/drivers/DirectPortDriver.h"

#include "platform/TextRules.h"
#include "platform/YieldingWait.h"

DirectPortDriver::DirectPortDriver(QObject *parent)
    : PortForm(parent)
{
    tmrClientPoll.setInterval(1000);
    connect(&tmrClientPoll, &QTimer::timeout, this, [this] { PollTick(); });
    tmrTimeOut.setSingleShot(true);
    connect(&tmrTimeOut, &QTimer::timeout, this, [this] { m_timedOut = true; });
    tmrCmdDelay.setSingleShot(true);
    // The controller needs the whole pause; a coarse timer may end it a little early.
    tmrCmdDelay.setTimerType(Qt::PreciseTimer);
    connect(&tmrCmdDelay, &QTimer::timeout, this, [this] { m_pauseElapsed = true; });
}

DirectPortDriver::~DirectPortDriver() = default;

void DirectPortDriver::PollTick()
{
    if (!m_link) {
        // The chamber's link went away without closing the port: nothing is left to serve.
        if (!m_closeStarted) {
            m_closeStarted = true;
            tmrClientPoll.stop();
            tmrTimeOut.stop();
            m_replyDeadline.Stop();
            m_closing = true;
            Unload();
        }
        return;
    }
    if (!m_link->PortOpen()) {
        if (!m_closeStarted) {
            m_closeStarted = true;
            CloseDriver();
        }
        return;
    }
    // The window redraws its panel for every status; an unchanged one is not sent again.
    if (const QString refresh = RefreshStatusText(); refresh != m_lastStatus)
        SendStatus(refresh);
    if (m_timedOut || m_replyDeadline.Passed()) {
        m_replyDeadline.Stop();
        m_awaiting = false; // an answer that still comes belongs to no command
        GuardLine();
        SendReply(PortErrorReply(90103, QStringLiteral("Timeout No Response..")));
        m_busy = false;
        m_timedOut = false;
        return;
    }
    // No command goes out during the pause after a write: the pause is there to give the controller
    // time before the next one, and a tick that sent during it would nest one pause in another. Nor
    // while the line is kept quiet after a time-out.
    if (!m_link->DataAck() || m_busy || m_pausing || m_lineGuard.Holding())
        return;
    m_busy = true;
    m_timedOut = false;
    ++m_exchange;
    m_link->setDataAck(false);
    // What came in since the last reply (a late answer to a command that timed out) is not this
    // command's reply.
    DiscardInput();
    m_awaiting = true;
    SendCommand(m_link->NextCMD());
}

void DirectPortDriver::TakeLinkValues(int defaultTimeoutMs)
{
    m_portId = m_link->CommPortID();
    m_station = m_link->StationID();
    m_interfaceId = m_link->InterfaceID();
    const int poll = m_link->PollInterval();
    tmrClientPoll.setInterval(poll > 0 ? poll : kDefaultPollMs);
    const int timeout = m_link->PTimeOut();
    m_timeoutMs = timeout > 0 ? timeout : defaultTimeoutMs;
    tmrTimeOut.setInterval(m_timeoutMs);
}

QStringList DirectPortDriver::SetupFields() const
{
    return m_link ? m_link->PortSetup().split(u';') : QStringList();
}

void DirectPortDriver::SendReply(const QString &reply)
{
    if (m_link && !m_closing)
        m_link->DataRcv(reply);
}

void DirectPortDriver::SendStatus(const QString &status)
{
    if (m_link) {
        m_lastStatus = status;
        m_link->CommPortStatus(status);
    }
}

void DirectPortDriver::FinishClose()
{
    tmrClientPoll.stop();
    tmrTimeOut.stop();
    m_replyDeadline.Stop();
    tmrCmdDelay.stop();
    SendStatus(PortStatusText(90007, 0));
    if (m_link)
        m_link->setComPortLoaded(false);
    m_link = nullptr;
    Unload();
}

void DirectPortDriver::ReplyTaken()
{
    m_awaiting = false;
    ++m_exchange;
    m_replyDeadline.Stop();
    m_timedOut = false;
}

void DirectPortDriver::StartTimeOut(int ms)
{
    m_replyDeadline.Start(ms >= 0 ? ms : m_timeoutMs);
}

void DirectPortDriver::StopTimeOut()
{
    m_replyDeadline.Stop();
}

void DirectPortDriver::StartWaitTimeOut()
{
    m_timedOut = false;
    tmrTimeOut.start(m_timeoutMs);
}

bool DirectPortDriver::PWriteDelay(int ms)
{
    m_pauseElapsed = false;
    m_pausing = true;
    tmrCmdDelay.start(ms);
    // The timer ends the pause; the bound only guards against a timer that never runs.
    YieldUntil([this] { return m_pauseElapsed || m_closing; }, ms + 1000);
    tmrCmdDelay.stop();
    m_pausing = false;
    return !m_closing && m_link;
}

void DirectPortDriver::StartTimeOutAfterPause(quint64 exchangeBefore)
{
    if (m_exchange == exchangeBefore && !m_closing)
        StartTimeOut();
}
