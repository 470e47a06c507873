#pragma once
// A TCP client socket with the surface of the old Winsock control: numbered states, numbered errors,
// Connect/Close/DataArrival/Error events, and a peer close that leaves the socket in "closing" until
// the owner calls Close(). The port drivers report these numbers to the chamber window unchanged.
#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

class WinsockControl : public QObject
{
    Q_OBJECT
public:
    enum State {
        sckClosed = 0,
        sckOpen = 1,
        sckListening = 2,
        sckConnectionPending = 3,
        sckResolvingHost = 4,
        sckHostResolved = 5,
        sckConnecting = 6,
        sckConnected = 7,
        sckClosing = 8, // the peer closed; Close() returns the socket to sckClosed
        sckError = 9,
    };
    // Error numbers the Error event carries (the control's own numbering, Windows Sockets style).
    enum ErrorNumber {
        sckInvalidOp = 40020,
        sckBadState = 40006,
        sckAddressInUse = 10048,
        sckNetworkSubsystemFailed = 10050,
        sckNetworkUnreachable = 10051,
        sckConnectionReset = 10054,
        sckNoBufferSpace = 10055,
        sckTimedout = 10060,
        sckConnectionRefused = 10061,
        sckAccessDenied = 10013,
        sckHostNotFound = 11001,
        sckUnexpected = 10004,
    };

    explicit WinsockControl(QObject *parent = nullptr);
    ~WinsockControl() override;

    QString RemoteHost() const { return m_remoteHost; }
    void setRemoteHost(const QString &host) { m_remoteHost = host; }
    int RemotePort() const { return m_remotePort; }
    void setRemotePort(int port) { m_remotePort = port; }
    // Only TCP (0) is supported; the drivers never ask for UDP.
    int Protocol() const { return 0; }

    int State() const { return m_state; }

    // Starts connecting to RemoteHost:RemotePort. Outside state 0 it raises Error sckInvalidOp.
    void Connect();
    // Queues the bytes for sending; false (and nothing sent) unless connected.
    bool SendData(const QByteArray &data);
    // Everything received and not yet taken (maxLen < 0), or at most maxLen bytes.
    QByteArray GetData(qint64 maxLen = -1);
    qint64 BytesReceived() const;
    void Close();

signals:
    void ConnectEvent();
    void CloseEvent();
    void DataArrival(qint64 bytesTotal);
    void Error(int number, const QString &description);

private:
    void onStateChanged();
    void onError();
    QTcpSocket *m_socket;
    QString m_remoteHost;
    int m_remotePort = 0;
    int m_state = sckClosed;
    bool m_closing = false; // our own Close() is running: its state changes are not the peer's
};
