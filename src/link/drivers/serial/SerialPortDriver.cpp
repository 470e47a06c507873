#include "link/drivers/serial/SerialPortDriver.h"

#include <QLoggingCategory>

#include "link/drivers/LineCodec.h"
#include "link/drivers/ModbusRequest.h"
#include "platform/TextRules.h"
#include "platform/YieldingWait.h"

Q_LOGGING_CATEGORY(lcSerial, "mervane.link.serial", QtInfoMsg)

SerialPortDriver::SerialPortDriver(QObject *parent)
    : DirectPortDriver(parent)
{
    tmrClientPoll.setInterval(1000);
    tmrTimeOut.setInterval(500);
    connect(&msRS232, &CommControl::OnComm, this, [this] { OnComm(); });
    connect(&asmModBus, &ModbusRtuMaster::Complete, this, [this](int r) { OnModbusComplete(r); });
}

SerialPortDriver::~SerialPortDriver() = default;

bool SerialPortDriver::PAddCntrl(PortClient *cntrl)
{
    if (!m_linkAttached && cntrl) {
        m_link = cntrl;
        m_linkAttached = true;
    }
    return true;
}

qint16 SerialPortDriver::VBoundCheck(const QStringList &fields) const
{
    return ::VBoundCheck(fields);
}

bool SerialPortDriver::OnLoad()
{
    if (!m_link) {
        Unload();
        return true;
    }
    const QStringList setup = SetupFields();
    m_statusCode = setup.size() == 4 ? 90000 : 90001;
    if (m_statusCode == 90000) {
        m_portId = m_link->CommPortID();
        m_station = m_link->StationID();
        m_interfaceId = m_link->InterfaceID();
        m_timedOut = false;
        m_closing = false;
        TakeLinkValues(kDefaultTimeoutMs);
        // TakeLinkValues set the poll timer; until the port is open it keeps its preset interval, so a
        // driver that opened nothing closes about a second later.
        const int pollMs = tmrClientPoll.interval();
        tmrClientPoll.setInterval(1000);
        const double protocol = Val(setup.at(3));
        bool settled = true;
        if (protocol == 0)
            settled = POpenSerial(setup);
        else if (protocol == 1)
            settled = POpenModbus(setup);
        if (!settled)
            return false;
        if (m_statusCode == 90004)
            tmrClientPoll.setInterval(pollMs);
    }
    SendStatus(PortStatusText(m_statusCode, m_statusCode == 90004 ? 0 : 3));
    m_busy = false;
    tmrClientPoll.start();
    return true;
}

qint32 SerialPortDriver::OpenSerialPort(bool leaveOpen)
{
    if (msRS232.PortOpen())
        return 90002;
    int err = msRS232.setPortOpen(true);
    if (!err)
        err = msRS232.setPortOpen(false);
    if (!err && leaveOpen)
        err = msRS232.setPortOpen(true);
    return err ? 30000 + err : 0;
}

bool SerialPortDriver::POpenSerial(const QStringList &setup)
{
    m_modbus = false;
    if (msRS232.setCommPort(ValLong(setup.at(0))) || msRS232.setSettings(setup.at(1)))
        return false;
    msRS232.setNullDiscard(false);
    msRS232.setInputLen(0);
    msRS232.setRThreshold(1);
    const int flow = ValLong(setup.at(2));
    if (flow <= 3) {
        if (msRS232.setHandshaking(flow))
            return false;
        msRS232.setRTSEnable(flow == 2 || flow == 3);
    } else {
        // Unknown flow values fall back to no handshaking; RTS stays as it was.
        msRS232.setHandshaking(CommControl::comNone);
    }
    const qint32 failure = OpenSerialPort(true);
    m_statusCode = failure ? failure : 90004;
    m_link->setPortOpen(!failure);
    m_link->setComPortLoaded(!failure);
    return true;
}

bool SerialPortDriver::POpenModbus(const QStringList &setup)
{
    m_modbus = true;
    asmModBus.setPortNumber(ValLong(setup.at(0)));
    if (asmModBus.setSettings(setup.at(1)))
        return false;
    asmModBus.setTimeOut(m_timeoutMs);
    if (msRS232.setCommPort(ValLong(setup.at(0))))
        return false;
    // Proves the port is free before the master takes it.
    qint32 failure = OpenSerialPort(false);
    if (!failure) {
        const int err = asmModBus.setEnabled(true);
        failure = err ? 30000 + err : 0;
    }
    m_statusCode = failure ? failure : 90004;
    m_link->setPortOpen(!failure);
    m_link->setComPortLoaded(!failure);
    return true;
}

void SerialPortDriver::SendCommand(const QString &command)
{
    if (m_modbus)
        PSendModbus(command);
    else
        PSendSerial(command);
}

void SerialPortDriver::CloseDriver()
{
    tmrClientPoll.stop();
    if (m_link && m_link->ConStatus()) {
        // A silent controller never clears busy in ASCII mode; the reply time-out bounds the wait. The
        // Modbus master completes within its own time-out.
        YieldUntil([this] { return !m_busy; }, m_modbus ? m_timeoutMs + kModbusBackstopMs : m_timeoutMs);
    }
    m_closing = true;
    if (m_modbus)
        asmModBus.setEnabled(false);
    else if (msRS232.PortOpen())
        msRS232.setPortOpen(false);
    tmrTimeOut.setInterval(0);
    FinishClose();
}

void SerialPortDriver::PSendModbus(const QString &command)
{
    if (m_closing)
        return;
    const auto refuse = [this](qint32 code, const QString &command) {
        SendReply(PortErrorReply(code, FModbusDetail(command)));
        m_busy = false;
    };
    if (asmModBus.Busy() || command.isEmpty())
        return refuse(90003, command);
    m_cmdFields = command.split(u':');
    ModbusRequest request;
    if (const qint32 refused = FModbusRequest(m_cmdFields, &request))
        return refuse(refused, command);
    const int function = request.function;
    // Unlike ASCII mode the station is not compared: it is the slave address of the request.
    asmModBus.SlaveAddress = request.slave;
    asmModBus.Function = function;
    asmModBus.StartRegister = request.startRegister;
    asmModBus.Count = request.count;
    if (function == 6)
        asmModBus.WriteValue = request.value;
    qCDebug(lcSerial) << "modbus" << command;
    if (const int result = asmModBus.Start()) {
        // The master refused to start: that is the transaction's result.
        SendReply(FModbusReply(m_cmdFields, function, result, {}));
        m_busy = false;
        return;
    }
    // The master times the request out itself (result 256) and always completes. The driver's own
    // time-out stays behind it as a backstop: were it to fire first, the next request would find the
    // master still busy and be refused, and the master's late result would answer no command.
    StartTimeOut(m_timeoutMs + kModbusBackstopMs);
}

void SerialPortDriver::OnModbusComplete(int result)
{
    if (m_closing || !m_busy) {
        // After closing began, or for a request whose time-out has already been reported: the command
        // was answered once and this result belongs to none.
        m_busy = false;
        return;
    }
    ReplyTaken();
    if (result == ModbusRtuMaster::mbTimeout) {
        // A slave that does not answer is the port's time-out, as on every other driver; a slave's
        // exception keeps its own code. The slave may still answer: the master would take that answer
        // for the next request to the same slave and function.
        GuardLine();
        SendReply(PortErrorReply(90103, QStringLiteral("Timeout No Response..")));
        m_busy = false;
        return;
    }
    QVector<qint16> values;
    for (int i = 0; i < ValLong(cmdField(3)); ++i)
        values << asmModBus.Register(i);
    SendReply(FModbusReply(m_cmdFields, asmModBus.LastFunction(), result, values));
    m_busy = false;
}

void SerialPortDriver::DiscardInput()
{
    if (m_modbus)
        return; // the Modbus master owns the line and matches its answers itself
    m_buffer.clear();
    msRS232.DiscardInput();
}

bool SerialPortDriver::TakeLines(const std::function<void(const QString &)> &onLine)
{
    if (!AwaitingReply()) {
        // No command waits for a reply: a late answer to one that timed out, or a second one.
        DiscardInput();
        return false;
    }
    m_buffer += msRS232.Input();
    bool found = false;
    qsizetype cr;
    while (!m_closing && (cr = m_buffer.indexOf('\r')) >= 0) {
        found = true;
        const QString line = QString::fromLatin1(m_buffer.left(cr + 1));
        m_buffer.remove(0, cr + 1);
        onLine(line);
    }
    if (!found && m_buffer.size() > kMaxBuffer)
        m_buffer.clear();
    return found;
}

void SerialPortDriver::ReportCommEvent()
{
    const int ev = msRS232.CommEvent();
    if (ev >= 1001 && ev <= 1011)
        SendReply(PortErrorReply(30000 + ev, QStringLiteral("Comm Event Error")));
}
