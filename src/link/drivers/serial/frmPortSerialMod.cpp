#include "link/drivers/serial/frmPortSerialMod.h"

#include <QLoggingCategory>

#include "core/ControllerModels.h"
#include "link/drivers/LineCodec.h"
#include "platform/TextRules.h"

Q_DECLARE_LOGGING_CATEGORY(lcSerial)

namespace
{

} // namespace

frmPortSerialMod::frmPortSerialMod(Kind kind, const QString &title, QObject *parent)
    : SerialPortDriver(parent)
    , m_kind(kind)
    , m_title(title)
{
}

void frmPortSerialMod::PSendSerial(const QString &command)
{
    if (m_closing)
        return;
    if (command.isEmpty()) {
        SendReply(PortErrorReply(90105, command));
        m_busy = false;
        return;
    }
    m_cmdFields = command.split(u':');
    if (m_cmdFields.size() != 4 || Val(cmdField(0)) != m_station) {
        SendReply(PortErrorReply(90101, cmdField(1)));
        m_busy = false;
        return;
    }
    m_timedOut = false;
    // The station is only compared: on a direct line the controller is addressed by the port itself.
    qCDebug(lcSerial) << "send" << cmdField(1);
    msRS232.Output(FLineFrame(cmdField(1)));
    StartTimeOut();
    if (cmdField(3).compare(QLatin1String("WRITE"), Qt::CaseInsensitive) == 0) {
        // Writes get no reply worth waiting for; a line the controller sends back anyway is still taken
        // as a reply.
        StopTimeOut();
        m_link->setDataAck(true);
        m_busy = false;
    }
}

void frmPortSerialMod::OnComm()
{
    if (m_closing) {
        m_busy = false;
        return;
    }
    if (msRS232.CommEvent() == CommControl::comEvReceive) {
        const bool gotLine = TakeLines([this](const QString &line) { OnLine(line); });
        // Some controllers (the QY5) acknowledge some commands with characters but no line end; the
        // link may go on.
        if (!gotLine && FControllerModel(m_interfaceId).link.ackWithoutLineEnd && m_link && AwaitingReply())
            m_link->setDataAck(true);
    }
    ReportCommEvent();
    m_busy = false;
}

void frmPortSerialMod::OnLine(const QString &line)
{
    if (line.size() <= 1) {
        SendReply(PortErrorReply(90105, line));
        return;
    }
    const QString clean = FCleanAnswerLine(line);
    ReplyTaken();
    const QString reply = FAnswerReply(clean, m_cmdFields, false);
    if (m_closing)
        return;
    qCDebug(lcSerial) << "reply" << reply;
    SendReply(reply);
}
