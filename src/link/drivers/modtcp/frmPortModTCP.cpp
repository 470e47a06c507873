#include "link/drivers/modtcp/frmPortModTCP.h"

#include <QLoggingCategory>

#include "platform/TextRules.h"
#include "platform/YieldingWait.h"
#include "link/drivers/ModbusRequest.h"

Q_LOGGING_CATEGORY(lcModTcp, "mervane.link.modtcp")

frmPortModTCP::frmPortModTCP(QObject *parent)
    : PortForm(parent)
{
    tmrClientPoll.setInterval(kDefaultPollMs);
    connect(&tmrClientPoll, &QTimer::timeout, this, [this] { PollTick(); });
    connect(&asmMODTCP, &ModbusTcpMaster::Complete, this, [this](int r) { OnComplete(r); });
}

frmPortModTCP::~frmPortModTCP() = default;

bool frmPortModTCP::PAddCntrl(PortClient *cntrl)
{
    if (!m_linkAttached && cntrl) {
        m_link = cntrl;
        m_linkAttached = true;
    }
    return true;
}

qint16 frmPortModTCP::VBoundCheck(const QStringList &StrCmd) const
{
    return ::VBoundCheck(StrCmd);
}

void frmPortModTCP::SendStatus(const QString &status)
{
    if (m_link) {
        m_lastStatus = status;
        m_link->CommPortStatus(status);
    }
}

void frmPortModTCP::SendReply(const QString &reply)
{
    if (m_link && !m_closing)
        m_link->DataRcv(reply);
}

bool frmPortModTCP::OnLoad()
{
    if (!m_link) {
        Unload();
        return true;
    }
    const QStringList setup = m_link->PortSetup().split(u';');
    m_portState = setup.size() == 2 ? 90000 : 90001;
    if (m_portState == 90001) {
        SendStatus(PortStatusText(90001, 3));
        // Nothing was opened; the first tick finds the port closed and unloads.
        m_link->setPortOpen(false);
        m_link->setComPortLoaded(false);
    } else {
        m_portId = m_link->CommPortID();
        m_station = m_link->StationID();
        m_interfaceId = m_link->InterfaceID();
        m_replyDeadline.Stop();
        m_closing = false;
        const int poll = m_link->PollInterval();
        tmrClientPoll.setInterval(poll > 0 ? poll : kDefaultPollMs);
        const int timeout = m_link->PTimeOut();
        m_timeoutMs = timeout > 0 ? timeout : kDefaultTimeoutMs;
        PConnect(setup);
        if (!m_link)
            return true;
        SendStatus(m_portState == 90004 ? PortStatusText(90004, 0) : PortStatusText(m_portState, 3));
    }
    m_busy = false;
    tmrClientPoll.start();
    return true;
}

void frmPortModTCP::PConnect(const QStringList &setup)
{
    asmMODTCP.setConnectionText(setup.at(1) + u',' + setup.at(0) + u',' + QString::number(m_station));
    asmMODTCP.setConnectTimeOut(m_timeoutMs);
    asmMODTCP.setReplyTimeOut(m_timeoutMs);
    const int error = asmMODTCP.setEnabled(true);
    if (!m_link)
        return;
    if (error == 0) {
        m_portState = 90004;
        m_link->setPortOpen(true);
        m_link->setComPortLoaded(true);
    } else {
        qCDebug(lcModTcp) << "connect failed" << error << asmMODTCP.LastErrorText();
        m_portState = 60000 + error;
        m_link->setPortOpen(false);
        m_link->setComPortLoaded(false);
    }
}

void frmPortModTCP::PollTick()
{
    if (m_closed)
        return;
    if (!m_link || !m_link->PortOpen()) {
        CloseDriver();
        return;
    }
    // The window redraws its panel for every status; an unchanged one is not sent again.
    if (const QString refresh = PortStatusText(m_portState, 0); refresh != m_lastStatus)
        SendStatus(refresh);
    if (m_replyDeadline.Passed()) {
        // The request is given up: a completion that still comes for it is not a second answer.
        asmMODTCP.Cancel();
        m_replyDeadline.Stop();
        m_busy = false;
        SendReply(PortErrorReply(90103, QStringLiteral("Timeout No Response..")));
        return;
    }
    if (m_link->DataAck() && !m_busy) {
        m_busy = true;
        m_link->setDataAck(false);
        CMD_PROCESS(m_link->NextCMD());
    }
}

void frmPortModTCP::CloseDriver()
{
    m_closed = true;
    tmrClientPoll.stop();
    tmrClientPoll.setInterval(0);
    if (m_link && m_link->ConStatus()) {
        // The completion of a request that is out may still come; the master's own time-out bounds it.
        YieldUntil([this] { return !m_busy; }, m_timeoutMs + ModbusTcpMaster::kAnswerGraceMs + 500);
    }
    m_closing = true;
    asmMODTCP.setEnabled(false);
    m_replyDeadline.Stop();
    SendStatus(PortStatusText(90007, 0));
    if (m_link)
        m_link->setComPortLoaded(false);
    m_link = nullptr;
    Unload();
}

void frmPortModTCP::CMD_PROCESS(const QString &command)
{
    if (m_closing)
        return;
    // The command is its own detail; its ":" become blanks, as on the serial Modbus drivers, so that
    // the chamber window logs the failure.
    const auto refuse = [this, &command](qint32 code) {
        SendReply(PortErrorReply(code, FModbusDetail(command)));
        m_busy = false;
    };
    if (asmMODTCP.Busy() || command.isEmpty())
        return refuse(90003);
    m_cmdFields = command.split(u':');
    ModbusRequest request;
    if (const qint32 refused = FModbusRequest(m_cmdFields, &request))
        return refuse(refused);
    // The unit id on the wire is the chamber's station, set with the connection.
    asmMODTCP.Function = request.function;
    asmMODTCP.StartAddress = request.startRegister;
    asmMODTCP.Count = request.count;
    if (request.function == 6)
        asmMODTCP.SetValue(0, request.value);
    qCDebug(lcModTcp) << "request" << command;
    asmMODTCP.Refresh();
    m_replyDeadline.Start(m_timeoutMs);
}

void frmPortModTCP::OnComplete(int result)
{
    if (m_closing || !m_busy) {
        m_busy = false;
        return;
    }
    // The answer ends the request, also when its time-out fired a moment ago and the tick has not
    // reported it yet: that time-out is not reported any more.
    m_replyDeadline.Stop();
    const int function = asmMODTCP.LastFunction();
    QString reply;
    if (result != 0) {
        reply = PortErrorReply(60000 + result, asmMODTCP.LastErrorText().replace(u':', u' '));
    } else {
        QVector<qint16> values;
        for (int i = 0; function == 3 && i < ValLong(cmdField(3)); ++i)
            values << asmMODTCP.Value(i);
        reply = FModbusReply(m_cmdFields, function, 0, values);
    }
    SendReply(reply);
    m_busy = false;
}
