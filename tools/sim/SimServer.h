#pragma once
// Moves the simulated controller's bytes over TCP or a serial device and applies the timing faults:
// silence, a delay before each reply, a reply split in two packets, garbage instead of a reply, and a
// dropped connection. Every request and reply is written to standard output ("RX ..."/"TX ...") so a
// test can see what crossed the wire.
#include <QIODevice>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include "SimProtocols.h"

class QSerialPort;
class QTcpServer;

struct SimFaults {
    bool silent = false;
    int delayMs = 0;
    bool split = false;
    int splitGapMs = 60;
    bool garbage = false;
    // Drop the connection (TCP: close the socket; serial: close the device) at this request, without
    // answering it; 0 never.
    int dropAt = 0;
    // GPIB: answers go out without their terminator.
    bool noTerm = false;
    // GPIB: every call of these kinds ("dev", "config", "ask", "clr", "cmd", "wrt", "rd", "sre",
    // "onl", "ifc") fails with this error number.
    QMap<QString, int> gpibFail;
};

class SimServer : public QObject
{
    Q_OBJECT
public:
    SimServer(SimProtocol::Kind kind, SimController &controller, SimFaults &faults);
    ~SimServer() override;

    // Listens on 127.0.0.1; port 0 picks a free one. Answers the port, 0 on failure.
    quint16 listenTcp(quint16 port);
    // Opens a serial device (a pty end works) with "baud,parity,data,stop".
    bool openSerial(const QString &path, const QString &settings, QString *error);
    // Closes every connection now (TCP clients, or the serial device until reopenSerial()).
    void dropAll();
    bool reopenSerial();
    int requests() const { return m_requests; }

private:
    struct Connection;
    void attach(QIODevice *device);
    void received(Connection *c);
    void send(QPointer<QIODevice> device, const QByteArray &bytes);
    void drop(Connection *c);

    SimProtocol::Kind m_kind;
    SimController &m_controller;
    SimFaults &m_faults;
    QTcpServer *m_tcp = nullptr;
    QSerialPort *m_serial = nullptr;
    QList<Connection *> m_connections;
    int m_requests = 0;
};

// Standard output line, flushed at once.
void SimSay(const QString &line);
// Bytes as readable text: printable ASCII as is, CR and LF as \r and \n, the rest as \xNN.
QString SimEscape(const QByteArray &bytes);
