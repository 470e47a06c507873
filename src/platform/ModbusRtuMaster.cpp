#include "platform/ModbusRtuMaster.h"

#include <QLoggingCategory>
#include <QModbusDataUnit>
#include <QModbusReply>
#include <QModbusRtuSerialClient>
#include <QVariant>

#include "platform/CommControl.h"
#include "platform/ModbusException.h"
#include "platform/TextRules.h"

Q_LOGGING_CATEGORY(lcModbusRtu, "mervane.platform.modbusrtu", QtInfoMsg)

namespace
{

int ResultOf(const QModbusReply *reply)
{
    switch (reply->error()) {
    case QModbusDevice::NoError:
        return ModbusRtuMaster::mbOk;
    case QModbusDevice::ProtocolError: {
        const int code = ModbusExceptionCode(reply->rawResult());
        return code > 0 ? code : ModbusRtuMaster::mbReadError;
    }
    case QModbusDevice::TimeoutError:
        return ModbusRtuMaster::mbTimeout;
    case QModbusDevice::WriteError:
        return ModbusRtuMaster::mbWriteError;
    case QModbusDevice::ConnectionError:
        return ModbusRtuMaster::mbOpenError;
    case QModbusDevice::ReplyAbortedError:
        return ModbusRtuMaster::mbAborted;
    default:
        return ModbusRtuMaster::mbReadError;
    }
}

} // namespace

ModbusRtuMaster::ModbusRtuMaster(QObject *parent)
    : QObject(parent)
    , m_client(new QModbusRtuSerialClient(this))
{
    m_client->setNumberOfRetries(0);
}

ModbusRtuMaster::~ModbusRtuMaster()
{
    if (m_reply)
        disconnect(m_reply, nullptr, this, nullptr);
    m_client->disconnectDevice();
}

int ModbusRtuMaster::setSettings(const QString &settings)
{
    if (!ParseCommSettings(settings).ok)
        return CommControl::comInvalidPropertyValue;
    m_settings = settings;
    return 0;
}

int ModbusRtuMaster::setEnabled(bool on)
{
    if (!on) {
        if (m_reply)
            disconnect(m_reply, nullptr, this, nullptr);
        m_reply = nullptr;
        m_client->disconnectDevice();
        m_enabled = false;
        return 0;
    }
    if (m_enabled)
        return 0;
    const CommSettings s = ParseCommSettings(m_settings);
    m_client->setConnectionParameter(
        QModbusDevice::SerialPortNameParameter, CommPortDevicePath(m_portNumber));
    m_client->setConnectionParameter(QModbusDevice::SerialBaudRateParameter, s.baud);
    m_client->setConnectionParameter(QModbusDevice::SerialParityParameter, s.parity);
    m_client->setConnectionParameter(QModbusDevice::SerialDataBitsParameter, s.dataBits);
    m_client->setConnectionParameter(QModbusDevice::SerialStopBitsParameter, s.stopBits);
    m_client->setTimeout(qMax(10, m_timeout));
    m_client->setNumberOfRetries(0);
    if (!m_client->connectDevice() || m_client->state() != QModbusDevice::ConnectedState) {
        qCDebug(lcModbusRtu) << "open failed" << m_client->errorString();
        return mbOpenError;
    }
    m_enabled = true;
    return 0;
}

int ModbusRtuMaster::Start()
{
    if (!m_enabled)
        return mbOpenError;
    if (Busy())
        return mbAborted;
    m_lastFunction = Function;
    QModbusReply *reply = nullptr;
    if (Function == 3) {
        reply = m_client->sendReadRequest(
            QModbusDataUnit(QModbusDataUnit::HoldingRegisters, StartRegister, static_cast<quint16>(Count)),
            SlaveAddress);
    } else if (Function == 6) {
        QModbusDataUnit unit(QModbusDataUnit::HoldingRegisters, StartRegister, 1);
        unit.setValue(0, ToUnsigned16(WriteValue));
        reply = m_client->sendWriteRequest(unit, SlaveAddress);
    } else {
        return mbBadFunction;
    }
    if (!reply)
        return mbWriteError;
    if (reply->isFinished()) {
        // A request the client refuses outright (a broadcast read, say) finishes at once.
        const int result = ResultOf(reply);
        reply->deleteLater();
        return result == mbOk ? mbWriteError : result;
    }
    m_reply = reply;
    connect(reply, &QModbusReply::finished, this, [this, reply] { finished(reply); });
    return 0;
}

void ModbusRtuMaster::finished(QModbusReply *reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    const int result = ResultOf(reply);
    m_values.clear();
    if (result == mbOk && m_lastFunction == 3) {
        const QModbusDataUnit unit = reply->result();
        for (qsizetype i = 0; i < unit.valueCount(); ++i)
            m_values.append(ToSigned16(unit.value(i)));
    }
    qCDebug(lcModbusRtu) << "complete" << result << m_values;
    emit Complete(result);
}
