#include "platform/ModbusTcpMaster.h"

#include <QLoggingCategory>
#include <QModbusDataUnit>
#include <QModbusReply>
#include <QModbusTcpClient>
#include <QTcpSocket>
#include <QTimer>

#include "platform/ModbusException.h"
#include "platform/TextRules.h"
#include "platform/YieldingWait.h"

Q_LOGGING_CATEGORY(lcModbusTcp, "mervane.platform.modbustcp")

namespace
{

struct SocketRow {
    QAbstractSocket::SocketError qt;
    int number;
};

// Qt's socket errors in Windows Sockets numbering, which the catalogue's 70000 range is written in.
const SocketRow kSocketErrors[] = {
    { QAbstractSocket::ConnectionRefusedError, ModbusTcpMaster::mbConnectionRefused },
    { QAbstractSocket::RemoteHostClosedError, ModbusTcpMaster::mbConnectionReset },
    { QAbstractSocket::HostNotFoundError, ModbusTcpMaster::mbHostNotFound },
    { QAbstractSocket::SocketTimeoutError, ModbusTcpMaster::mbTimedOut },
    { QAbstractSocket::NetworkError, 10051 },
    { QAbstractSocket::SocketAccessError, 10013 },
    { QAbstractSocket::SocketResourceError, 10055 },
    { QAbstractSocket::AddressInUseError, 10048 },
};

} // namespace

ModbusTcpMaster::ModbusTcpMaster(QObject *parent)
    : QObject(parent)
    , m_client(new QModbusTcpClient(this))
{
    m_client->setNumberOfRetries(0);
}

ModbusTcpMaster::~ModbusTcpMaster()
{
    m_requestOut = false;
    m_client->disconnectDevice();
}

int ModbusTcpMaster::SocketFailure() const
{
    // The client reports socket failures as text only; its socket knows the cause.
    if (const QTcpSocket *s = m_client->findChild<QTcpSocket *>())
        for (const SocketRow &row : kSocketErrors)
            if (row.qt == s->error())
                return row.number;
    return mbConnectionRefused;
}

int ModbusTcpMaster::setEnabled(bool on)
{
    if (!on) {
        Cancel();
        m_client->disconnectDevice();
        m_enabled = false;
        return 0;
    }
    if (m_enabled)
        return 0;
    const QStringList parts = m_connection.split(u',');
    const QString host = parts.value(0).trimmed();
    bool portOk = false;
    const int port = parts.value(1).trimmed().toInt(&portOk);
    if (parts.size() != 3 || host.isEmpty() || !portOk || port < 1 || port > 65535) {
        m_errorText = QStringLiteral("Invalid connection text ") + m_connection;
        return mbInvalidArgument;
    }
    m_unit = ValLong(parts.at(2));
    m_client->setConnectionParameter(QModbusDevice::NetworkAddressParameter, host);
    m_client->setConnectionParameter(QModbusDevice::NetworkPortParameter, port);
    m_client->setTimeout(qMax(10, m_replyTimeout + kAnswerGraceMs));
    m_client->setNumberOfRetries(0);
    if (!m_client->connectDevice()) {
        m_errorText = m_client->errorString();
        return SocketFailure();
    }
    YieldUntil(
        [this] { return m_client->state() != QModbusDevice::ConnectingState; }, qMax(1, m_connectTimeout));
    if (m_client->state() == QModbusDevice::ConnectedState) {
        m_enabled = true;
        return 0;
    }
    const bool stillTrying = m_client->state() == QModbusDevice::ConnectingState;
    m_errorText = stillTrying ? QStringLiteral("Connection timeout") : m_client->errorString();
    const int result = stillTrying ? int(mbConnectTimeout) : SocketFailure();
    m_client->disconnectDevice();
    qCDebug(lcModbusTcp) << "connect" << m_connection << "failed:" << result << m_errorText;
    return result;
}

void ModbusTcpMaster::SetValue(int index, qint16 value)
{
    if (index == 0)
        m_writeValue = value;
}

void ModbusTcpMaster::completeLater(int result, const QString &text)
{
    m_errorText = text;
    const quint64 serial = m_serial;
    // Like every outcome, an immediate failure reaches the owner as an event after Refresh returned.
    QTimer::singleShot(0, this, [this, result, serial] {
        if (!m_requestOut || serial != m_serial)
            return;
        m_requestOut = false;
        emit Complete(result);
    });
}

void ModbusTcpMaster::Refresh()
{
    ++m_serial;
    m_requestOut = true;
    m_lastFunction = Function;
    m_values.clear();
    if (Function != 3 && Function != 6)
        return completeLater(mbBadFunction, QStringLiteral("Invalid function number"));
    if (m_client->state() != QModbusDevice::ConnectedState)
        return completeLater(mbNotConnected, QStringLiteral("Socket is not connected"));
    QModbusReply *reply = nullptr;
    if (Function == 3) {
        reply = m_client->sendReadRequest(
            QModbusDataUnit(QModbusDataUnit::HoldingRegisters, StartAddress, quint16(Count)), m_unit);
    } else {
        QModbusDataUnit unit(QModbusDataUnit::HoldingRegisters, StartAddress, 1);
        unit.setValue(0, ToUnsigned16(m_writeValue));
        reply = m_client->sendWriteRequest(unit, m_unit);
    }
    if (!reply)
        return completeLater(mbWriteError, m_client->errorString());
    const quint64 serial = m_serial;
    if (reply->isFinished()) {
        finished(reply, serial);
        return;
    }
    connect(reply, &QModbusReply::finished, this, [this, reply, serial] { finished(reply, serial); });
}

void ModbusTcpMaster::Cancel()
{
    ++m_serial;
    m_requestOut = false;
}

void ModbusTcpMaster::finished(QModbusReply *reply, quint64 serial)
{
    reply->deleteLater();
    int result = mbOk;
    switch (reply->error()) {
    case QModbusDevice::NoError:
        break;
    case QModbusDevice::ProtocolError: {
        const int code = ModbusExceptionCode(reply->rawResult());
        result = code > 0 ? code : 249;
        break;
    }
    case QModbusDevice::TimeoutError:
        result = mbReceiveTimeout;
        break;
    case QModbusDevice::ConnectionError:
    case QModbusDevice::ReplyAbortedError:
        result = mbConnectionReset;
        break;
    default:
        result = mbWriteError;
        break;
    }
    QVector<qint16> values;
    if (result == mbOk && m_lastFunction == 3) {
        const QModbusDataUnit unit = reply->result();
        for (qsizetype i = 0; i < unit.valueCount(); ++i)
            values.append(ToSigned16(unit.value(i)));
    }
    if (serial != m_serial || !m_requestOut) {
        qCDebug(lcModbusTcp) << "late completion dropped" << result;
        return;
    }
    if (result != mbOk)
        completeLater(result, reply->errorString());
    else {
        m_values = values;
        completeLater(mbOk, QString());
    }
}
