#include "link/drivers/pclink/frmPortPCLINK.h"

#include <QLoggingCategory>

#include "core/ControllerModels.h"
#include "link/drivers/LineCodec.h"
#include "platform/TextRules.h"

Q_LOGGING_CATEGORY(lcPclink, "mervane.link.pclink", QtInfoMsg)

frmPortPCLINK::frmPortPCLINK(QObject *parent)
    : SerialPortDriver(parent)
{
}

QString frmPortPCLINK::Caption() const
{
    return QStringLiteral("Station ID: %1, Mode: %2").arg(m_station).arg(m_codec.FrameMode)
        + PclCodec::ModeLabel(m_codec.FrameMode);
}

bool frmPortPCLINK::POpenSerial(const QStringList &setup)
{
    m_codec.ErrorCode = 0;
    m_codec.Station = m_station;
    // On RS-232 and RS-485 the controller speaks PC-LINK itself; the RS-232 converter method takes
    // plain lines.
    const qint32 method = m_link->CommPortType();
    m_codec.FrameMode = IsMethod(method, CommMethod::Rs232) || IsMethod(method, CommMethod::Rs485)
        ? PclCodec::PclNoChk
        : PclCodec::PassThru;
    return SerialPortDriver::POpenSerial(setup);
}

void frmPortPCLINK::PSendSerial(const QString &command)
{
    if (m_closing)
        return;
    if (command.isEmpty()) {
        SendReply(PortErrorReply(90105, QString()));
        m_busy = false;
        return;
    }
    m_cmdFields = command.split(u':');
    if (m_cmdFields.size() == 4 && Val(cmdField(0)) == m_station) {
        m_timedOut = false;
        const QByteArray bytes = m_codec.PCL_MAKECMD(command);
        if (m_codec.ErrorCode == 0) {
            qCDebug(lcPclink) << "send" << bytes.toHex(' ');
            msRS232.Output(bytes);
            const quint64 exchange = m_exchange;
            if (m_link->ProfileDownloadHold()) {
                // A profile-download step that changes the program: the controller needs a long
                // settling pause before it takes the next frame.
                m_link->setProfileDownloadHold(false);
                if (!PWriteDelay(2500))
                    return;
            }
            StartTimeOutAfterPause(exchange);
        } else {
            SendReply(PortErrorReply(m_codec.ErrorCode, cmdField(1)));
        }
    } else {
        SendReply(PortErrorReply(90101, cmdField(1)));
    }
    m_busy = false;
}

void frmPortPCLINK::OnComm()
{
    if (m_closing) {
        m_busy = false;
        return;
    }
    if (msRS232.CommEvent() == CommControl::comEvReceive) {
        TakeLines([this](const QString &line) {
            if (line.size() <= 1) {
                SendReply(PortErrorReply(90105, line));
                return;
            }
            ReplyTaken();
            const QString reply = m_codec.PCL_RCVDATA(FCleanAnswerLine(line));
            qCDebug(lcPclink) << "reply" << reply;
            SendReply(reply);
        });
    }
    ReportCommEvent();
    m_busy = false;
}
