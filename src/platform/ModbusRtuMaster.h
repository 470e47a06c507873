#pragma once
// A Modbus RTU master with the surface of the old serial Modbus control: port number and settings
// text, a time-out, an enabled switch that opens and closes the port, a busy flag, one request at a
// time described by slave/function/register/count/value, and a Complete event with the control's
// result code:
//   0 success, 1-255 the slave's exception code, 256 no answer in time, 512 reading the port
//   failed or the answer was not understood, 1280 the port cannot be opened, 1536 writing failed,
//   4864 the request was abandoned, 5376 a function the master does not perform.
// Requests are never retried: a lost answer is reported once, as 256.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QModbusRtuSerialClient;
class QModbusReply;

class ModbusRtuMaster : public QObject
{
    Q_OBJECT
public:
    enum Result {
        mbOk = 0,
        mbTimeout = 256,
        mbReadError = 512,
        mbOpenError = 1280,
        mbWriteError = 1536,
        mbAborted = 4864,
        mbBadFunction = 5376,
    };

    explicit ModbusRtuMaster(QObject *parent = nullptr);
    ~ModbusRtuMaster() override;

    int PortNumber() const { return m_portNumber; }
    void setPortNumber(int n) { m_portNumber = n; }
    QString Settings() const { return m_settings; }
    // 0, or the serial control's "invalid property value" for a text that is not "baud,p,d,s".
    int setSettings(const QString &settings);
    int TimeOut() const { return m_timeout; }
    void setTimeOut(int ms) { m_timeout = ms; }

    bool Enabled() const { return m_enabled; }
    // Opens (true) or closes (false) the port; answers 0 or mbOpenError.
    int setEnabled(bool on);
    bool Busy() const { return !m_reply.isNull(); }

    int SlaveAddress = 1;
    int Function = 3;
    int StartRegister = 0;
    int Count = 1;
    // The value written by function 6.
    qint16 WriteValue = 0;

    // Starts the transaction described above. Answers 0 when it is under way (Complete follows), else
    // the result code; nothing follows then.
    int Start();
    // Register i of the last successful read, as a signed 16-bit value.
    qint16 Register(int i) const { return i >= 0 && i < m_values.size() ? m_values.at(i) : 0; }
    int LastFunction() const { return m_lastFunction; }

signals:
    void Complete(int result);

private:
    void finished(QModbusReply *reply);
    QModbusRtuSerialClient *m_client;
    QPointer<QModbusReply> m_reply;
    int m_portNumber = 1;
    QString m_settings = QStringLiteral("9600,N,8,1");
    int m_timeout = 2500;
    bool m_enabled = false;
    int m_lastFunction = 0;
    QVector<qint16> m_values;
};
