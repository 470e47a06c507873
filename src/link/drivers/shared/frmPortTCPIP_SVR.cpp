#include "link/drivers/shared/frmPortTCPIP_SVR.h"

#include <QLoggingCategory>

#include <exception>

#include "core/ControllerModels.h"
#include "core/Logs.h"
#include "platform/ProgramFolder.h"
#include "link/drivers/LineCodec.h"
#include "platform/TextRules.h"
#include "platform/YieldingWait.h"

Q_LOGGING_CATEGORY(lcTcpipSvr, "mervane.link.tcpipsvr")

frmPortTCPIP_SVR::frmPortTCPIP_SVR(QObject *parent)
    : SharedPortDriver(parent)
{
    connect(&wskTCPIP, &WinsockControl::ConnectEvent, this, [this] { OnConnect(); });
    connect(&wskTCPIP, &WinsockControl::CloseEvent, this, [this] { OnClose(); });
    connect(&wskTCPIP, &WinsockControl::DataArrival, this, [this] { OnDataArrival(); });
    connect(&wskTCPIP, &WinsockControl::Error, this, [this](int n, const QString &d) { OnError(n, d); });
}

frmPortTCPIP_SVR::~frmPortTCPIP_SVR() = default;

QString frmPortTCPIP_SVR::RefreshStatusText()
{
    return FSocketStatus(wskTCPIP.State());
}

QString frmPortTCPIP_SVR::LoadErrorRecord(const QString &description) const
{
    return QStringLiteral("Error Number: 0\r\nDescription: ") + description + QStringLiteral("\r\nSource: ")
        + ProgramName() + QStringLiteral("\r\nModule/Form: FRMPORTTCPIP_SVR\r\n");
}

void frmPortTCPIP_SVR::LoadHandler()
{
    const PortClient *first = m_CommClients->LClient();
    const QStringList setup = (first ? first->PortSetup() : QString()).split(u';');
    if (setup.size() != 2) {
        m_portState = 90001;
        RefuseSetUp(PortStatusText(90001, 3));
        return;
    }
    m_portState = 90000;
    TakeClientValues(kDefaultTimeoutMs);
    m_closing = false;
    PConnect(setup);
    if (IsLoaded() == false)
        return;
    if (m_portState != 90004) {
        m_portState = 90007;
        RefuseSetUp(PortStatusText(90007, 3));
        return;
    }
    SendStatus(PortStatusText(90004, 0));
    m_busy = false;
    m_timedOut = false;
    tmrClientPoll.start();
}

void frmPortTCPIP_SVR::PConnect(const QStringList &setup)
{
    wskTCPIP.setRemotePort(ValLong(setup.at(0)));
    wskTCPIP.setRemoteHost(setup.at(1));
    if (wskTCPIP.State() != WinsockControl::sckClosed) {
        m_portState = 90007;
        return;
    }
    wskTCPIP.Connect();
    m_timedOut = false;
    m_portState = 90007;
    tmrTimeOut.start();
    // A refused attempt cannot turn into a connection any more: waiting on would only delay it.
    YieldUntil(
        [this] { return m_portState != 90007 || m_timedOut || wskTCPIP.State() == WinsockControl::sckError; },
        m_timeoutMs + 1000);
    tmrTimeOut.stop();
    m_timedOut = false;
}

void frmPortTCPIP_SVR::OnConnect()
{
    if (m_closing)
        return;
    const bool connected = wskTCPIP.State() == WinsockControl::sckConnected;
    m_portState = connected ? 90004 : 90007;
    m_CommClients->setLClientPortOpen(connected);
    m_CommClients->setLClientComPortLoaded(connected);
}

void frmPortTCPIP_SVR::OnClose()
{
    if (m_closing)
        return;
    SendStatus(FSocketStatus(wskTCPIP.State()));
    m_CommClients->setLClientPortOpen(false);
}

void frmPortTCPIP_SVR::OnError(int number, const QString &description)
{
    if (m_closing)
        return;
    m_CommClients->setLDataRcv(QStringLiteral("Error: %1 :").arg(50000 + number) + description);
}

void frmPortTCPIP_SVR::CloseDriver()
{
    m_closing = true;
    tmrClientPoll.stop();
    tmrClientPoll.setInterval(0);
    tmrTimeOut.stop();
    wskTCPIP.Close();
    m_timedOut = false;
    tmrTimeOut.start(m_timeoutMs);
    YieldUntil([this] { return wskTCPIP.State() != WinsockControl::sckConnected || m_timedOut; },
        m_timeoutMs + 1000);
    FinishClose();
}

void frmPortTCPIP_SVR::CMD_PROCESS(const QString &command)
{
    if (m_closing)
        return;
    if (command.isEmpty())
        return Answer(PortErrorReply(90105, QStringLiteral("CMD --> ")));
    m_cmdFields = command.split(u':');
    if (m_cmdFields.size() != 4)
        return Answer(PortErrorReply(90101, QStringLiteral("CMD -->") + cmdField(1)));
    const int state = wskTCPIP.State();
    if (state != WinsockControl::sckConnected) {
        SendStatus(FSocketStatus(state));
        return Answer(QStringLiteral("Error:") + FSocketStatus(state));
    }
    m_station = qint16(ValLong(cmdField(0)));
    qCDebug(lcTcpipSvr) << "send station" << m_station << cmdField(1);
    if (!wskTCPIP.SendData(FSharedFrame(QString::number(m_station), cmdField(1)))) {
        // Neither an answer nor a time-out would follow: the client is released with the socket state.
        return Answer(QStringLiteral("Error:") + FSocketStatus(wskTCPIP.State()));
    }
    if (cmdField(3).compare(QLatin1String("WRITE"), Qt::CaseInsensitive) == 0)
        return WriteDone();
    StartReplyTimeOut();
}

void frmPortTCPIP_SVR::DiscardInput()
{
    m_buffer.clear();
    wskTCPIP.GetData();
}

void frmPortTCPIP_SVR::OnDataArrival()
{
    if (m_closing)
        return;
    if (!Outstanding() || ReplyTimedOut()) {
        // Nothing is waiting for an answer, or the command out has timed out: the device names no
        // station in its answers, so a late one could only be taken for the next chamber's.
        DiscardInput();
        return;
    }
    m_buffer += wskTCPIP.GetData();
    qsizetype lf;
    while (!m_closing && Outstanding() && (lf = m_buffer.indexOf('\n')) >= 0) {
        const QString value = FCleanAnswerLine(QString::fromLatin1(m_buffer.left(lf + 1)));
        m_buffer.remove(0, lf + 1);
        const QString reply
            = FAnswerReply(value, m_cmdFields, FControllerModel(m_interfaceId).link.checksCommaAnswers);
        qCDebug(lcTcpipSvr) << "answer" << value << "->" << reply;
        Answer(reply);
    }
    if (m_buffer.size() > kMaxBuffer)
        m_buffer.clear();
}
