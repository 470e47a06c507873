#include "link/drivers/shared/frmPortRS232_SVR.h"

#include <QLoggingCategory>

#include <exception>

#include "core/ControllerModels.h"
#include "core/Logs.h"
#include "platform/ProgramFolder.h"
#include "link/drivers/LineCodec.h"
#include "platform/TextRules.h"

Q_LOGGING_CATEGORY(lcRs232Svr, "mervane.link.rs232svr")

frmPortRS232_SVR::frmPortRS232_SVR(QObject *parent)
    : SharedPortDriver(parent)
{
    connect(&msRS232, &CommControl::OnComm, this, [this] { OnComm(); });
}

frmPortRS232_SVR::~frmPortRS232_SVR() = default;

QString frmPortRS232_SVR::LoadErrorRecord(const QString &description) const
{
    return QStringLiteral("Error is 0\r\nDescription: ") + description + QStringLiteral("Source: ")
        + ProgramName() + QStringLiteral("Module/form: FRMPORTRS232_SVR\r\n");
}

void frmPortRS232_SVR::LoadHandler()
{
    const PortClient *first = m_CommClients->LClient();
    const QStringList setup = (first ? first->PortSetup() : QString()).split(u';');
    if (setup.size() != 4) {
        m_portState = 90001;
        RefuseSetUp(PortStatusText(90001, 3));
        return;
    }
    m_portState = 90000;
    TakeClientValues(kDefaultTimeoutMs);
    m_closing = false;
    if (!POpenPort(setup)) {
        m_portState = 90007;
        RefuseSetUp(PortStatusText(90007, 3));
        return;
    }
    SendStatus(PortStatusText(90004, 0));
    m_busy = false;
    m_timedOut = false;
    tmrClientPoll.start();
}

bool frmPortRS232_SVR::POpenPort(const QStringList &setup)
{
    if (msRS232.setCommPort(ValLong(setup.at(0))) || msRS232.setSettings(setup.at(1)))
        return false;
    msRS232.setInputLen(0);
    msRS232.setRThreshold(1);
    const int flow = ValLong(setup.at(2));
    if (flow <= 3) {
        if (msRS232.setHandshaking(flow))
            return false;
        msRS232.setRTSEnable(flow == 2 || flow == 3);
    } else {
        msRS232.setHandshaking(CommControl::comNone);
    }
    if (msRS232.PortOpen())
        return false;
    // Opened, closed and opened again: the line settles before the first command.
    if (msRS232.setPortOpen(true) || msRS232.setPortOpen(false) || msRS232.setPortOpen(true))
        return false;
    m_portState = 90004;
    m_CommClients->setLClientPortOpen(true);
    m_CommClients->setLClientComPortLoaded(true);
    tmrTimeOut.setInterval(m_timeoutMs);
    return true;
}

void frmPortRS232_SVR::CloseDriver()
{
    m_closing = true;
    tmrClientPoll.stop();
    tmrClientPoll.setInterval(0);
    tmrTimeOut.stop();
    if (msRS232.PortOpen())
        msRS232.setPortOpen(false);
    FinishClose();
}

bool frmPortRS232_SVR::PWriteDelay()
{
    const LinkQuirks &model = FControllerModel(m_interfaceId).link;
    if (model.writePauseMs <= 0)
        return !m_closing;
    // The controller (the Y750) needs time to take a write; a profile-download step that changes the
    // program needs much longer, once.
    PortClient *l = OutstandingLink();
    const bool hold = l && l->ProfileDownloadHold();
    if (hold)
        l->setProfileDownloadHold(false);
    return Pause(hold ? model.downloadHoldPauseMs : model.writePauseMs);
}

void frmPortRS232_SVR::CMD_PROCESS(const QString &command)
{
    if (m_closing)
        return;
    if (command.isEmpty())
        return Answer(PortErrorReply(90105, QString()));
    m_cmdFields = command.split(u':');
    if (m_cmdFields.size() != 4)
        return Answer(PortErrorReply(90101, cmdField(1)));
    m_station = qint16(ValLong(cmdField(0)));
    m_timedOut = false;
    qCDebug(lcRs232Svr) << "send station" << cmdField(0) << cmdField(1);
    if (const int err = msRS232.Output(FSharedFrame(cmdField(0), cmdField(1)))) {
        // Neither an answer nor a time-out would follow: the client is released with the error.
        return Answer(PortErrorReply(30000 + err, QStringLiteral("Comm Output Error")));
    }
    if (cmdField(3).compare(QLatin1String("WRITE"), Qt::CaseInsensitive) == 0) {
        EnterCommand();
        const bool going = PWriteDelay();
        if (going)
            WriteDone();
        LeaveCommand();
        return;
    }
    StartReplyTimeOut();
}

void frmPortRS232_SVR::OnComm()
{
    if (m_closing)
        return;
    const int event = msRS232.CommEvent();
    if (event == CommControl::comEvReceive) {
        TakeAnswerLines();
    } else if (event >= 1001 && event <= 1011) {
        const QString reply = PortErrorReply(30000 + event, QStringLiteral("Comm Event Error"));
        if (Outstanding())
            Answer(reply);
        else
            m_CommClients->setLDataRcv(reply);
    }
    // A partial answer keeps the port busy until the rest or the time-out: a second command out
    // would take the rest as its own answer.
    if (!Outstanding())
        m_busy = false;
}

void frmPortRS232_SVR::DiscardInput()
{
    m_buffer.clear();
    msRS232.DiscardInput();
}

void frmPortRS232_SVR::TakeAnswerLines()
{
    if (!Outstanding() || ReplyTimedOut()) {
        // Nothing is waiting for an answer, or the command out has timed out: the device names no
        // station in its answers, so a late one could only be taken for the next chamber's.
        DiscardInput();
        return;
    }
    m_buffer += msRS232.Input();
    qsizetype cr;
    bool found = false;
    while (!m_closing && Outstanding() && (cr = m_buffer.indexOf('\r')) >= 0) {
        found = true;
        const QByteArray line = m_buffer.left(cr + 1);
        m_buffer.remove(0, cr + 1);
        // A line that is only its carriage return is an empty answer.
        const QString reply = line.size() > 1
            ? FAnswerReply(FCleanAnswerLine(QString::fromLatin1(line)), m_cmdFields, false)
            : PortErrorReply(90105, QStringLiteral("\r"));
        qCDebug(lcRs232Svr) << "answer" << line << "->" << reply;
        Answer(reply);
    }
    if (found)
        return;
    if (FControllerModel(m_interfaceId).link.ackWithoutLineEnd && Outstanding()) {
        // The controller (the QY5) sends characters without a carriage return that end the exchange.
        if (PortClient *l = OutstandingLink())
            l->setDataAck(true);
        EndOutstanding();
    }
    if (m_buffer.size() > kMaxBuffer)
        m_buffer.clear();
}
