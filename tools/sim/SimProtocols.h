#pragma once
// What the simulated controller answers, per wire protocol: ASCII lines from a table of commands and
// replies, Modbus RTU register reads and writes, and PC-LINK word reads and writes. Pure byte work;
// the server moves the bytes and applies the timing faults.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>

#include <memory>

#include "SimDevice.h"

// The simulated controller: its reply table, its registers, and the faults that change what a reply
// says (the timing faults live in the server).
struct SimController {
    // ASCII: command text -> reply text; a command ending in "*" matches every command it begins.
    QList<QPair<QString, QString>> replies;
    // Modbus holding registers and PC-LINK D registers.
    QMap<int, qint16> registers;
    // Address the controller answers to; 0 answers every address.
    int station = 0;
    // Answer with an error: PC-LINK "ER" with this code, Modbus exception with this code, ASCII a
    // line "ER" and the two-digit code. 0 is off.
    int errorReply = 0;
    // Answer as if another address had been asked (PC-LINK echo, Modbus slave id).
    bool wrongAddress = false;
    // ASCII reply line end.
    QByteArray terminator = "\r\n";

    // Shared ports: up to five controllers behind one port, each addressed by a frame
    // "C <station>;<command>". A rule written "<n>@<command>" applies only to station n (or, for an
    // unframed command, to the GPIB device at address n); "$S" in a reply stands for that number.
    // Stations that answer framed commands (empty: every station).
    QSet<int> stations;
    // Stations that never answer, and extra delays per station (the server applies both).
    QSet<int> silentStations;
    QMap<int, int> stationDelayMs;

    // Simulated controllers playing a model's shipped command rows, by station or bus address (0: at
    // every address). With a device for an address, the reply table and the register map are not used
    // for it.
    QMap<int, SimDevice *> devices;
    // The kind of line the controllers are reached by; it decides which writes they answer. The GPIB
    // bus passes its own kind, so that a TCP/IP line served beside it keeps the TCP/IP rules.
    SimDevice::Line lineKind = SimDevice::Line::Tcp;
    SimDevice *deviceFor(int address) const { return devices.value(address, devices.value(0, nullptr)); }

    // Adds "command=>reply"; false when the text has no "=>".
    bool addReply(const QString &rule);
    QString lookup(const QString &command, bool *found) const;
    // The answer to one command line as it came off the wire (frame included, line end removed).
    // address: the GPIB address the line was written to, 0 elsewhere. station: the frame's station,
    // -1 for an unframed command.
    QString answer(const QString &line, int address, bool *found, int *station) const
    {
        return answer(line, address, found, station, lineKind);
    }
    QString answer(const QString &line, int address, bool *found, int *station, SimDevice::Line kind) const;
};

// One request taken off the wire, and what the controller says to it (empty: nothing).
struct SimExchange {
    QByteArray request;
    QByteArray reply;
    // The station of a framed request, -1 otherwise.
    int station = -1;
};

class SimProtocol
{
public:
    virtual ~SimProtocol() = default;
    // Takes the received bytes; answers the complete requests found so far.
    virtual QList<SimExchange> feed(const QByteArray &bytes) = 0;
    // Bytes that make no sense in this protocol, sent instead of a reply by the garbage fault.
    virtual QByteArray garbage() const = 0;

    enum Kind { Ascii, ModbusRtu, PcLink, ModbusTcp };
    static std::unique_ptr<SimProtocol> make(Kind kind, SimController &controller);
};

// Modbus TCP (MBAP header, functions 3 and 6 on the holding registers), in SimModbusTcp.cpp.
std::unique_ptr<SimProtocol> MakeModbusTcpProtocol(SimController &controller);

// The reply PDU of a Modbus slave holding the controller's registers, for a request PDU with
// function 3 (read holding registers) or 6 (write one register); the same for RTU and TCP framing.
// An unknown function answers exception 1, a register outside the table exception 2, and the
// error-reply fault its exception code. unit: the slave address, which picks a simulated device.
QByteArray SimModbusAnswerPdu(SimController &controller, const QByteArray &requestPdu, int unit = 0);

// The Modbus CRC-16 (polynomial 0xA001, initial 0xFFFF), low byte first on the wire.
quint16 SimCrc16(const QByteArray &bytes);
