#pragma once
// A serial port with the surface of the old Comm control: a port number (mapped to a device path), a
// settings text "9600,N,8,1", handshaking 0-3, an open/close property that reports the control's
// error numbers, and one OnComm event whose CommEvent says what happened (2 = characters received,
// 1001-1011 = line errors). Setters answer 0 or the control's error number instead of raising it.
#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QSerialPort>
#include <QString>

// Device path of serial port number n: the "n=" entry of section [Ports] of comports.ini in the
// program folder when there is one, else /dev/ttyS<n-1>. Empty for n < 1.
QString CommPortDevicePath(int portNumber);
// The ports comports.ini names: port number -> device path.
QMap<int, QString> CommPortMap();
// Gives devicePath a port number in comports.ini: the number it already has there (the same path, or a
// path to the same device), else the lowest number 1 to 16 that comports.ini does not map and reserved
// does not hold, written into section [Ports] (made when missing). The rest of the file is kept byte
// for byte, whatever its code page, and the new lines end as the file's lines do (CR LF or LF).
// 0 when every number is taken or the file cannot be written.
int AddCommPortMapping(const QString &devicePath, const QList<int> &reserved);

// The parts of a settings text; ok is false when the text is not "baud,parity,data,stop".
struct CommSettings {
    bool ok = false;
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};
CommSettings ParseCommSettings(const QString &settings);

class CommControl : public QObject
{
    Q_OBJECT
public:
    enum Handshake { comNone = 0, comXOnXoff = 1, comRTS = 2, comRTSXOnXOff = 3 };
    enum Event { comEvSend = 1, comEvReceive = 2 };
    // Line-error events.
    enum ErrorEvent {
        comEventBreak = 1001,
        comEventFrame = 1004,
        comEventOverrun = 1006,
        comEventRxOver = 1008,
        comEventRxParity = 1009,
        comEventTxFull = 1010,
        comEventDCB = 1011,
    };
    // Error numbers of the control.
    enum ErrorNumber {
        comInvalidPropertyValue = 380,
        comInvalidPortNumber = 8002,
        comPortAlreadyOpen = 8005,
        comHardwareUnavailable = 8010,
        comSetCommStateFailed = 8015,
        comPortNotOpen = 8018,
    };

    explicit CommControl(QObject *parent = nullptr);
    ~CommControl() override;

    int CommPort() const { return m_commPort; }
    int setCommPort(int port);
    QString Settings() const { return m_settings; }
    int setSettings(const QString &settings);
    int Handshaking() const { return m_handshaking; }
    int setHandshaking(int mode);
    bool RTSEnable() const { return m_rtsEnable; }
    void setRTSEnable(bool on);
    // Kept for the drivers that set them: nulls are never discarded, every read returns all waiting
    // characters, and an event is raised for every arrival.
    bool NullDiscard() const { return false; }
    void setNullDiscard(bool) { }
    void setInputLen(int) { }
    void setRThreshold(int) { }

    bool PortOpen() const;
    int setPortOpen(bool open);
    // Writes the bytes; comPortNotOpen while the port is closed.
    int Output(const QByteArray &data);
    // All received characters not yet taken.
    QByteArray Input();
    // Drops every received character not yet taken, those still in the line's buffer included.
    void DiscardInput();
    // Characters written and not yet sent; setting 0 discards them (as the old control's
    // OutBufferCount did), other values are ignored.
    int OutBufferCount() const;
    void setOutBufferCount(int count);
    int CommEvent() const { return m_commEvent; }
    QString DevicePath() const { return CommPortDevicePath(m_commPort); }

signals:
    void OnComm();

private:
    void raise(int event);
    QSerialPort *m_port;
    int m_commPort = 1;
    QString m_settings = QStringLiteral("9600,N,8,1");
    int m_handshaking = comNone;
    bool m_rtsEnable = false;
    int m_commEvent = 0;
};
