#pragma once
// A Modbus TCP master with the surface of the old Modbus TCP control: a connection text
// "address,port,unit", two time-outs, an enabled switch that connects (waiting, bounded) and
// disconnects, a busy flag, one request at a time (function 3 or 6, start register, count, the value
// to write) started by Refresh, and a Complete event with the control's result number:
//   0            success
//   1-255        the controller's Modbus exception code
//   256          connecting took longer than the time-out
//   512          no answer within the time-out (plus a moment, so that the driver's own time-out,
//                set to the same value, normally decides first)
//   1536         the request could not be sent
//   5376         a function other than 3 or 6
//   10000-11999  socket errors in Windows Sockets numbering (10061 refused, 10060 timed out,
//                11001 host not found, 10057 not connected, 10054 reset, 10022 bad address)
// Requests are never retried. Cancel() ends a request without a Complete event, so a late answer to
// a request that has already been given up is never reported.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QModbusTcpClient;
class QModbusReply;

class ModbusTcpMaster : public QObject
{
    Q_OBJECT
public:
    enum Result {
        mbOk = 0,
        mbConnectTimeout = 256,
        mbReceiveTimeout = 512,
        mbWriteError = 1536,
        mbBadFunction = 5376,
        mbInvalidArgument = 10022,
        mbConnectionReset = 10054,
        mbNotConnected = 10057,
        mbTimedOut = 10060,
        mbConnectionRefused = 10061,
        mbHostNotFound = 11001,
    };
    // How much longer than its time-out the master waits for an answer.
    static constexpr int kAnswerGraceMs = 1000;

    explicit ModbusTcpMaster(QObject *parent = nullptr);
    ~ModbusTcpMaster() override;

    QString ConnectionText() const { return m_connection; }
    void setConnectionText(const QString &text) { m_connection = text; }
    int ConnectTimeOut() const { return m_connectTimeout; }
    void setConnectTimeOut(int ms) { m_connectTimeout = ms; }
    int ReplyTimeOut() const { return m_replyTimeout; }
    void setReplyTimeOut(int ms) { m_replyTimeout = ms; }

    bool Enabled() const { return m_enabled; }
    // True connects, waiting up to the connect time-out; answers 0 or the result number of the
    // failure. False disconnects (a request that is out is given up silently).
    int setEnabled(bool on);
    // A request is out.
    bool Busy() const { return m_requestOut; }

    int Function = 3;
    int StartAddress = 0;
    int Count = 1;
    void SetValue(int index, qint16 value);
    // Starts the request described above; Complete follows, also for a request that cannot go out.
    void Refresh();
    // Ends the request that is out without a Complete event.
    void Cancel();
    // Register i of the last successful read, signed.
    qint16 Value(int index) const { return index >= 0 && index < m_values.size() ? m_values.at(index) : 0; }
    int LastFunction() const { return m_lastFunction; }
    // What the last failure was, in words.
    QString LastErrorText() const { return m_errorText; }

signals:
    void Complete(int result);

private:
    void finished(QModbusReply *reply, quint64 serial);
    void completeLater(int result, const QString &text);
    int SocketFailure() const;

    QModbusTcpClient *m_client;
    QString m_connection;
    int m_unit = 1;
    int m_connectTimeout = 2500;
    int m_replyTimeout = 2500;
    bool m_enabled = false;
    bool m_requestOut = false;
    quint64 m_serial = 0; // of the request that is out; a completion of any other is dropped
    qint16 m_writeValue = 0;
    int m_lastFunction = 0;
    QVector<qint16> m_values;
    QString m_errorText;
};
