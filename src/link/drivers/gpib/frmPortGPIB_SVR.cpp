#include "link/drivers/gpib/frmPortGPIB_SVR.h"

#include <QLoggingCategory>

#include <exception>

#include "platform/GpibLayer.h"
#include "core/Logs.h"
#include "platform/ProgramFolder.h"
#include "platform/TextRules.h"
#include "platform/YieldingWait.h"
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

void frmPortGPIB_SVR::PWaitCmdDone()
{
    const int wait = m_gpib.Model().gpib.closeWaitMs == kCloseWaitIsTimeOut ? m_timeoutMs
                                                                            : m_gpib.Model().gpib.closeWaitMs;
    const PortClient *current = m_CommClients->LClient();
    if (wait > 0 && m_gpib.Model().gpib.known && current && current->ConStatus()) {
        bool done = false;
        QTimer::singleShot(wait, this, [&done] { done = true; });
        YieldUntil([&] { return !m_busy || done; }, wait + 1000);
    }
}

void frmPortGPIB_SVR::CloseDriver()
{
    PWaitCmdDone();
    m_closing = true;
    m_gpib.PDeviceOffline();
    FinishClose();
}

bool frmPortGPIB_SVR::PWriteDelay()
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
    return Pause(ms);
}

std::optional<QString> frmPortGPIB_SVR::RunCommand(const QString &command)
{
    const QString refused = PortErrorReply(90101, QStringLiteral("Re --> "));
    if (command.isEmpty())
        return refused;
    QStringList fields = command.split(u':');
    if (fields.size() != 4 || m_closing)
        return refused;
    m_station = qint16(ValLong(fields.at(0)));
    for (QString &f : fields)
        f = TrimBlanks(f);
    GpibSession::Pauses pauses;
    pauses.afterWrite = [this] { return PWriteDelay(); };
    pauses.afterRead = [this] { return Pause(m_gpib.Model().gpib.readPauseMs); };
    return m_gpib.Exchange(fields, FSharedFrame(QString::number(m_station), fields.at(1)), pauses);
}

void frmPortGPIB_SVR::CMD_PROCESS(const QString &command)
{
    if (m_inCommand || m_closing)
        return;
    EnterCommand();
    try {
        const std::optional<QString> reply = RunCommand(command);
        if (reply && !m_closing) {
            if (reply->isEmpty())
                WriteDone();
            else
                Answer(*reply);
            m_gpib.PEndCommand();
        }
    } catch (const std::exception &e) {
        // The command cannot go on, but its client still waits for an answer.
        qCWarning(lcGpibDriver) << "command" << command << "failed:" << e.what();
        if (!m_closing)
            Answer(PortErrorReply(20022, QStringLiteral("UnHandled Error")));
    }
    m_busy = false;
    LeaveCommand();
}
