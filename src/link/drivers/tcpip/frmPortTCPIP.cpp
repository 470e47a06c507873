#include "link/drivers/tcpip/frmPortTCPIP.h"

#include <QLoggingCategory>

#include <exception>

#include "core/ControllerModels.h"
#include "link/drivers/LineCodec.h"
#include "core/Logs.h"
#include "platform/ProgramFolder.h"
#include "platform/TextRules.h"
#include "platform/YieldingWait.h"

Q_LOGGING_CATEGORY(lcTcpip, "mervane.link.tcpip", QtInfoMsg)

namespace
{

} // namespace

frmPortTCPIP::frmPortTCPIP(QObject *parent)
    : DirectPortDriver(parent)
{
    connect(&wskTCPIP, &WinsockControl::ConnectEvent, this, [this] { OnConnect(); });
    connect(&wskTCPIP, &WinsockControl::CloseEvent, this, [this] { OnClose(); });
    connect(&wskTCPIP, &WinsockControl::DataArrival, this, [this] { OnDataArrival(); });
    connect(&wskTCPIP, &WinsockControl::Error, this, [this](int n, const QString &d) { OnError(n, d); });
}

frmPortTCPIP::~frmPortTCPIP() = default;

bool frmPortTCPIP::PAddCntrl(PortClient *cntrl)
{
    m_link = cntrl;
    return true;
}

bool frmPortTCPIP::OnLoad()
{
    try {
        return LoadHandler();
    } catch (const std::exception &e) {
        tmrClientPoll.stop();
        PLogError(QStringLiteral("Error Number: 0\r\nDescription: ") + QString::fromLocal8Bit(e.what())
            + QStringLiteral("\r\nSource: ") + ProgramName()
            + QStringLiteral("\r\nModule/Form: FRMPORTTCPIP\r\n"));
        m_link = nullptr;
        Unload();
        return true;
    }
}

bool frmPortTCPIP::LoadHandler()
{
    if (!m_link) {
        Unload();
        return true;
    }
    const QStringList setup = SetupFields();
    if (setup.size() != 2) {
        m_statusCode = 90001;
        SendStatus(PortStatusText(90001, 3));
        m_link->setPortOpen(false);
        m_link->setComPortLoaded(false);
        // Nothing will ever be opened: leave rather than sit loaded and holding the port id.
        m_link = nullptr;
        Unload();
        return true;
    }
    m_statusCode = 90000;
    TakeLinkValues(kDefaultTimeoutMs);
    wskTCPIP.setRemotePort(ValLong(setup.at(0)));
    wskTCPIP.setRemoteHost(setup.at(1));

    wskTCPIP.Connect();
    m_connectStatus = 90007;
    StartWaitTimeOut();
    // A refused or failed attempt cannot turn into a connection any more; waiting on would only
    // delay the same verdict.
    YieldUntil(
        [this] {
            return m_connectStatus == 90004 || m_timedOut || wskTCPIP.State() == WinsockControl::sckError
                || !m_link;
        },
        m_timeoutMs + 1000);
    tmrTimeOut.stop();
    if (!m_link || IsLoaded() == false)
        return true;
    if (m_connectStatus == 90004) {
        m_statusCode = 90004;
        SendStatus(PortStatusText(90004, 0));
    } else {
        m_connectStatus = 90007;
        m_statusCode = 90007;
        m_link->setPortOpen(false);
        SendStatus(PortStatusText(90007, 3));
    }
    m_busy = false;
    m_timedOut = false;
    tmrClientPoll.start();
    return true;
}

void frmPortTCPIP::OnConnect()
{
    if (m_closing || !m_link)
        return;
    const bool connected = wskTCPIP.State() == WinsockControl::sckConnected;
    m_connectStatus = connected ? 90004 : 90007;
    m_link->setPortOpen(connected);
    m_link->setComPortLoaded(connected);
}

void frmPortTCPIP::OnClose()
{
    if (m_closing || !m_link)
        return;
    SendStatus(FSocketStatus(wskTCPIP.State()));
    m_link->setPortOpen(false);
}

void frmPortTCPIP::OnError(int number, const QString &description)
{
    if (m_closing)
        return;
    SendReply(QStringLiteral("Error: %1 :").arg(50000 + number) + description);
}

void frmPortTCPIP::CloseDriver()
{
    m_closing = true;
    tmrClientPoll.stop();
    tmrClientPoll.setInterval(0);
    if (m_link && m_link->ConStatus()) {
        // Replies are no longer taken, so an outstanding command keeps this wait to its time-out.
        StartWaitTimeOut();
        YieldUntil([this] { return !m_busy || m_timedOut; }, m_timeoutMs + 1000);
    }
    tmrTimeOut.stop();
    wskTCPIP.Close();
    StartWaitTimeOut();
    YieldUntil([this] { return wskTCPIP.State() != WinsockControl::sckConnected || m_timedOut; },
        m_timeoutMs + 1000);
    tmrTimeOut.stop();
    FinishClose();
}

void frmPortTCPIP::PSendCommand(const QString &command)
{
    if (m_closing)
        return;
    const auto refuse = [this](const QString &reply) {
        m_awaiting = false; // nothing went out
        SendReply(reply);
        StopTimeOut();
        m_busy = false;
    };
    if (command.isEmpty())
        return refuse(PortErrorReply(90105, QStringLiteral("CMD --> ")));
    m_cmdFields = command.split(u':');
    if (m_cmdFields.size() != 4 || Val(cmdField(0)) != m_station)
        return refuse(PortErrorReply(90101, QStringLiteral("CMD -->") + cmdField(1)));
    const int state = wskTCPIP.State();
    if (state != WinsockControl::sckConnected) {
        SendStatus(FSocketStatus(state));
        return refuse(QStringLiteral("Error:") + FSocketStatus(state));
    }
    qCDebug(lcTcpip) << "send" << cmdField(1);
    wskTCPIP.SendData(FLineFrame(cmdField(1)));
    if (cmdField(3).compare(QLatin1String("WRITE"), Qt::CaseInsensitive) == 0) {
        const LinkQuirks &model = FControllerModel(m_interfaceId).link;
        if (model.writesUnansweredOnTcp) {
            m_awaiting = false; // what the controller sends back anyway answers nothing
            m_busy = false;
            m_link->setDataAck(true);
            return;
        }
        if (model.writePauseMs > 0) {
            // The controller needs time to take a write before it answers; a profile-download step
            // that changes the program needs much longer.
            const bool hold = m_link->ProfileDownloadHold();
            if (hold)
                m_link->setProfileDownloadHold(false);
            const quint64 exchange = m_exchange;
            if (PWriteDelay(hold ? model.downloadHoldPauseMs : model.writePauseMs))
                StartTimeOutAfterPause(exchange);
            return;
        }
    }
    StartTimeOut();
}

void frmPortTCPIP::DiscardInput()
{
    m_buffer.clear();
    wskTCPIP.GetData();
}

void frmPortTCPIP::OnDataArrival()
{
    if (m_closing)
        return;
    if (!AwaitingReply()) {
        // No command waits for a reply: a late answer to one that timed out, or a second one.
        DiscardInput();
        return;
    }
    // Arrivals are joined: a reply split across packets is one reply, and the time-out keeps running
    // until its line feed has come.
    m_buffer += wskTCPIP.GetData();
    bool tookLine = false;
    qsizetype lf;
    while (!m_closing && (lf = m_buffer.indexOf('\n')) >= 0) {
        QString line = QString::fromLatin1(m_buffer.left(lf + 1));
        m_buffer.remove(0, lf + 1);
        ReplyTaken();
        tookLine = true;
        line = FCleanAnswerLine(line);
        qCDebug(lcTcpip) << "line" << line;
        SendReply(FAnswerReply(line, m_cmdFields, FControllerModel(m_interfaceId).link.checksCommaAnswers));
    }
    if (m_buffer.size() > kMaxBuffer)
        m_buffer.clear();
    if (tookLine)
        m_busy = false;
}
