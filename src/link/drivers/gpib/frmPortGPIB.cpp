#include "link/drivers/gpib/frmPortGPIB.h"

#include <QLoggingCategory>

#include <exception>

#include "platform/GpibLayer.h"
#include "platform/TextRules.h"

Q_DECLARE_LOGGING_CATEGORY(lcGpibDriver)

frmPortGPIB::frmPortGPIB(QObject *parent)
    : PortForm(parent)
{
    tmrClientPoll.setInterval(kDefaultPollMs);
    connect(&tmrClientPoll, &QTimer::timeout, this, [this] { PollTick(); });
}

frmPortGPIB::~frmPortGPIB() = default;

bool frmPortGPIB::PAddCntrl(PortClient *cntrl)
{
    m_link = cntrl;
    return true;
}

int frmPortGPIB::CloseWaitMs() const
{
    const int wait = m_gpib.Model().gpib.closeWaitMs;
    return wait == kCloseWaitIsTimeOut ? m_timeoutMs : wait;
}

void frmPortGPIB::SendStatus(const QString &status)
{
    if (m_link) {
        m_lastStatus = status;
        m_link->CommPortStatus(status);
    }
}

void frmPortGPIB::SendReply(const QString &reply)
{
    if (m_link)
        m_link->DataRcv(reply);
}

bool frmPortGPIB::OnLoad()
{
    if (!m_link) {
        Unload();
        return true;
    }
    const QStringList setup = m_link->PortSetup().split(u';');
    if (setup.size() != 2) {
        SendStatus(PortStatusText(90001, 3));
        // Nothing was opened; the first tick finds the port closed and unloads.
        m_link->setPortOpen(false);
        m_link->setComPortLoaded(false);
    } else {
        LoadSteps(setup);
    }
    m_busy = false;
    tmrClientPoll.start();
    return true;
}

void frmPortGPIB::LoadSteps(const QStringList &setup)
{
    m_cardName = TrimBlanks(setup.at(0));
    m_board = ValLong(setup.at(1));
    m_station = m_link->StationID();
    m_portId = m_link->CommPortID();
    m_interfaceId = m_link->InterfaceID();
    m_inCommand = false;
    m_closing = false;
    try {
        const int poll = m_link->PollInterval();
        tmrClientPoll.setInterval(poll > 0 ? poll : kDefaultPollMs);
        const int timeout = m_link->PTimeOut();
        m_timeoutMs = timeout > 0 ? timeout : kDefaultTimeoutMs;
        m_gpib.setModel(m_interfaceId);
        // A controller without GPIB settings has no terminator to read its answers by: it cannot be
        // served, so its set-up is refused as an invalid argument instead of being reported connected.
        const qint32 result = m_gpib.Model().gpib.known
            ? m_gpib.PInitGPIBDevice(m_firstOpen, m_board, m_station)
            : qint32(20000 + EARG);
        if (result) {
            SendStatus(QStringLiteral("90006:1:%1").arg(result));
            m_link->setPortOpen(false);
            m_link->setComPortLoaded(false);
        } else {
            SendStatus(PortStatusText(90004, 0));
            m_link->setPortOpen(true);
            m_link->setComPortLoaded(true);
            m_gpib.PEndCommand();
        }
    } catch (const std::exception &e) {
        SendReply(PortErrorReply(20022, QString::fromLocal8Bit(e.what())));
        SendStatus(QStringLiteral("90006:1"));
        m_link->setPortOpen(false);
        m_link->setComPortLoaded(false);
    }
}

void frmPortGPIB::PollTick()
{
    if (m_closed || m_inCommand)
        return;
    if (m_link && m_link->PortOpen()) {
        // The window redraws its panel for every status; an unchanged one is not sent again.
        if (const QString refresh = PortStatusText(90004, 0); refresh != m_lastStatus)
            SendStatus(refresh);
        if (m_link->DataAck() && !m_busy) {
            m_busy = true;
            m_link->setDataAck(false);
            CMD_PROCESS(m_link->NextCMD());
        }
        return;
    }
    CloseDriver();
}

void frmPortGPIB::CloseDriver()
{
    m_closed = true;
    m_closing = true;
    tmrClientPoll.stop();
    tmrClientPoll.setInterval(0);
    SendStatus(PortStatusText(90007, 0));
    if (m_link)
        m_link->setComPortLoaded(false);
    m_link = nullptr;
    // The window goes once the device is offline, so that its last call is done before it unloads.
    m_gpib.PDeviceOffline([this] { Unload(); });
}

int frmPortGPIB::PWriteDelay()
{
    int ms = m_gpib.Model().gpib.writePauseMs;
    const int holdMs = m_gpib.Model().link.downloadHoldPauseMs;
    if (holdMs > 0 && m_link && m_link->ProfileDownloadHold()) {
        // A profile-download step that changes the program needs the controller much longer.
        m_link->setProfileDownloadHold(false);
        ms = holdMs;
    }
    return ms;
}

void frmPortGPIB::CMD_PROCESS(const QString &command)
{
    if (m_inCommand || m_closing)
        return;
    const QString refused = PortErrorReply(90101, QStringLiteral("Re --> "));
    QStringList fields = command.split(u':');
    if (command.isEmpty() || fields.size() != 4) {
        SendReply(refused);
        m_gpib.PEndCommand();
        m_busy = false;
        return;
    }
    for (QString &f : fields)
        f = TrimBlanks(f);
    // The poll rests while the command runs; its end starts it again.
    m_inCommand = true;
    tmrClientPoll.stop();
    GpibSession::Steps steps;
    steps.afterWriteMs = [this] { return PWriteDelay(); };
    steps.afterReadMs = [this] { return m_gpib.Model().gpib.readPauseMs; };
    steps.stopped = [this] { return m_closing || !m_link; };
    steps.giveUp = [this] { return !m_link || !m_link->PortOpen(); };
    m_gpib.Exchange(fields, (fields.at(1) + u'\r').toLatin1(), steps, [this, command](const GpibSession::End &end) {
        if (end.kind == GpibSession::End::Failed) {
            // The command cannot go on, but its link still waits for an answer.
            qCWarning(lcGpibDriver) << "command" << command << "failed:" << end.text;
            if (!m_closing)
                SendReply(PortErrorReply(20022, QStringLiteral("UnHandled Error")));
            CommandEnded();
            return;
        }
        // A close that came meanwhile has released the device: the command ends without a word.
        if (end.kind == GpibSession::End::Stopped || m_closing) {
            CommandEnded();
            return;
        }
        if (end.text.isEmpty()) {
            if (m_link)
                m_link->setDataAck(true); // a write that gets no answer releases the link itself
        } else {
            SendReply(end.text);
        }
        m_gpib.PEndCommand([this] { CommandEnded(); });
    });
}

void frmPortGPIB::CommandEnded()
{
    m_busy = false;
    m_inCommand = false;
    if (!m_closed)
        tmrClientPoll.start();
}
