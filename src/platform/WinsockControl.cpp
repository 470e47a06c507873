#include "platform/WinsockControl.h"

#include <QLoggingCategory>
#include <QTcpSocket>

Q_LOGGING_CATEGORY(lcWinsock, "mervane.platform.winsock", QtInfoMsg)

namespace
{

struct SocketErrorRow {
    QAbstractSocket::SocketError qt;
    int number;
    const char *description;
};

// Qt's socket errors in the numbers and words of the control the drivers were written against.
const SocketErrorRow kSocketErrors[] = {
    { QAbstractSocket::ConnectionRefusedError, WinsockControl::sckConnectionRefused, "Connection refused" },
    { QAbstractSocket::HostNotFoundError, WinsockControl::sckHostNotFound, "Host not found" },
    { QAbstractSocket::SocketTimeoutError, WinsockControl::sckTimedout, "Connection timed out" },
    { QAbstractSocket::NetworkError, WinsockControl::sckNetworkUnreachable, "Network is unreachable" },
    { QAbstractSocket::SocketAccessError, WinsockControl::sckAccessDenied, "Permission denied" },
    { QAbstractSocket::SocketResourceError, WinsockControl::sckNoBufferSpace, "No buffer space available" },
    { QAbstractSocket::AddressInUseError, WinsockControl::sckAddressInUse, "Address in use" },
    { QAbstractSocket::TemporaryError, WinsockControl::sckConnectionReset, "Connection reset by peer" },
};

} // namespace

WinsockControl::WinsockControl(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::stateChanged, this, [this] { onStateChanged(); });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] { onError(); });
    connect(m_socket, &QTcpSocket::readyRead, this, [this] { emit DataArrival(m_socket->bytesAvailable()); });
}

WinsockControl::~WinsockControl()
{
    m_closing = true;
    m_socket->abort();
}

void WinsockControl::Connect()
{
    if (m_state != sckClosed) {
        emit Error(sckInvalidOp, QStringLiteral("Invalid operation at current state"));
        return;
    }
    qCDebug(lcWinsock) << "connect" << m_remoteHost << m_remotePort;
    m_socket->connectToHost(m_remoteHost, static_cast<quint16>(m_remotePort));
}

bool WinsockControl::SendData(const QByteArray &data)
{
    if (m_state != sckConnected)
        return false;
    qCDebug(lcWinsock) << "send" << data.toHex(' ');
    if (m_socket->write(data) != data.size())
        return false;
    // Out at once rather than on the next writable event: the reply time-out is already running.
    m_socket->flush();
    return true;
}

QByteArray WinsockControl::GetData(qint64 maxLen)
{
    return maxLen < 0 ? m_socket->readAll() : m_socket->read(maxLen);
}

qint64 WinsockControl::BytesReceived() const
{
    return m_socket->bytesAvailable();
}

void WinsockControl::Close()
{
    m_closing = true;
    m_socket->abort();
    m_closing = false;
    m_state = sckClosed;
}

void WinsockControl::onStateChanged()
{
    if (m_closing)
        return;
    switch (m_socket->state()) {
    case QAbstractSocket::HostLookupState:
        m_state = sckResolvingHost;
        break;
    case QAbstractSocket::ConnectingState:
        m_state = sckConnecting;
        break;
    case QAbstractSocket::ConnectedState:
        m_state = sckConnected;
        emit ConnectEvent();
        break;
    case QAbstractSocket::UnconnectedState:
        // The peer went away (a failed attempt has already moved to sckError): like the control, stay
        // in "closing" until the owner calls Close().
        if (m_state == sckConnected || m_state == sckClosing) {
            m_state = sckClosing;
            emit CloseEvent();
        }
        break;
    default:
        break;
    }
}

void WinsockControl::onError()
{
    if (m_closing)
        return;
    const auto err = m_socket->error();
    if (err == QAbstractSocket::RemoteHostClosedError)
        return; // an orderly close by the peer is the Close event, not an error
    int number = sckUnexpected;
    QString description = m_socket->errorString();
    for (const auto &row : kSocketErrors)
        if (row.qt == err) {
            number = row.number;
            description = QString::fromLatin1(row.description);
        }
    // The control stays in its error state until Close(); the drivers report it on their next tick.
    m_state = sckError;
    qCDebug(lcWinsock) << "error" << number << description;
    emit Error(number, description);
}
