#include "link/drivers/gpib/frmPortGPIB_SVR.h"

#include <QLoggingCategory>

#include <exception>

#include "platform/GpibLayer.h"
#include "core/Logs.h"
#include "platform/ProgramFolder.h"
#include "platform/TextRules.h"
#include "link/drivers/LineCodec.h"

Q_DECLARE_LOGGING_CATEGORY(lcGpibDriver)

frmPortGPIB_SVR::frmPortGPIB_SVR(QObject *parent)
    : SharedPortDriver(parent)
{
}

frmPortGPIB_SVR::~frmPortGPIB_SVR() = default;

QString frmPortGPIB_SVR::LoadErrorRecord(const QString &description) const
{
    return QStringLiteral("Error is 0\r\nDescription: ") + description + QStringLiteral("Source: ")
        + ProgramName() + QStringLiteral("Module/Form: FRMPORTGPIB_SVR\r\n");
}

void frmPortGPIB_SVR::LoadHandler()
{
    const PortClient *first = m_CommClients->LClient();
    const QStringList setup = (first ? first->PortSetup() : QString()).split(u';');
    if (setup.size() != 3) {
        RefuseSetUp(PortStatusText(90001, 3));
        return;
    }
    TakeClientValues(kDefaultTimeoutMs);
    m_cardName = TrimBlanks(setup.at(0));
    m_board = ValLong(setup.at(1));
    m_pad = ValLong(setup.at(2));
    m_closing = false;
    m_gpib.setModel(m_interfaceId);
    // As on the device driver: a controller without GPIB settings cannot be served.
    const qint32 result = m_gpib.Model().gpib.known ? m_gpib.PInitGPIBDevice(FirstOpen(), m_board, m_pad)
                                                    : qint32(20000 + EARG);
    if (result) {
        m_gpib.PDeviceOffline();
        RefuseSetUp(QStringLiteral("90006:1:%1").arg(result));
        return;
    }
    SendStatus(PortStatusText(90004, 0));
    m_CommClients->setLClientPortOpen(true);
    m_CommClients->setLClientComPortLoaded(true);
    m_gpib.PEndCommand();
    m_busy = false;
    tmrClientPoll.start();
}

void frmPortGPIB_SVR::CloseDriver()
{
    // The close comes only between commands (the poll rests while one runs).
    m_closing = true;
    tmrClientPoll.stop();
    m_gpib.PDeviceOffline([this] { FinishClose(); });
}

int frmPortGPIB_SVR::PWriteDelay()
{
    // Behind the shared device some controllers (the QY5) need the chamber's whole time-out to take a
    // command.
    const GpibModel &model = m_gpib.Model();
    int ms = model.link.sharedGpibWaitsTimeOut ? m_timeoutMs : model.gpib.writePauseMs;
    PortClient *l = OutstandingLink();
    if (model.link.downloadHoldPauseMs > 0 && l && l->ProfileDownloadHold()) {
        l->setProfileDownloadHold(false);
        ms = model.link.downloadHoldPauseMs;
    }
    return ms;
}

int frmPortGPIB_SVR::GuardMs() const
{
    return qMax(m_gpib.DeviceTimeOutMs(), qMin(m_timeoutMs, kGuardBoundMs));
}

void frmPortGPIB_SVR::CMD_PROCESS(const QString &command)
{
    if (m_inCommand || m_closing)
        return;
    const QString refused = PortErrorReply(90101, QStringLiteral("Re --> "));
    QStringList fields = command.split(u':');
    if (command.isEmpty() || fields.size() != 4) {
        Answer(refused);
        m_gpib.PEndCommand();
        return;
    }
    m_station = qint16(ValLong(fields.at(0)));
    for (QString &f : fields)
        f = TrimBlanks(f);
    EnterCommand();
    // The poll rests while the command runs; its end starts it again.
    tmrClientPoll.stop();
    GpibSession::Steps steps;
    steps.afterWriteMs = [this] { return PWriteDelay(); };
    steps.afterReadMs = [this] { return m_gpib.Model().gpib.readPauseMs; };
    steps.stopped = [this] { return m_closing; };
    steps.giveUp = [this] { return !m_CommClients->LClientListOpen(); };
    m_gpib.Exchange(fields, FSharedFrame(QString::number(m_station), fields.at(1)), steps,
        [this, command](const GpibSession::End &end) {
            if (end.kind == GpibSession::End::Failed) {
                // The command cannot go on, but its client still waits for an answer.
                qCWarning(lcGpibDriver) << "command" << command << "failed:" << end.text;
                if (!m_closing)
                    Answer(PortErrorReply(20022, QStringLiteral("UnHandled Error")));
                CommandEnded();
                return;
            }
            if (end.kind == GpibSession::End::Stopped || m_closing) {
                CommandEnded();
                return;
            }
            const bool timedOut = end.text.startsWith(QStringLiteral("Error:%1:").arg(20000 + EABO));
            if (end.text.isEmpty())
                WriteDone();
            else
                Answer(end.text);
            m_gpib.PEndCommand([this, timedOut] {
                if (!timedOut) {
                    CommandEnded();
                    return;
                }
                m_gpib.Drain(
                    GuardMs(), [this] { return m_closing || !m_CommClients->LClientListOpen(); },
                    [this] { CommandEnded(); });
            });
        });
}

void frmPortGPIB_SVR::CommandEnded()
{
    m_busy = false;
    const bool closing = m_closing;
    LeaveCommand();
    if (!closing)
        tmrClientPoll.start();
}
