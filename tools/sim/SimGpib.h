#pragma once
// The simulated GPIB bus: interface boards and the controllers on them, served to the program's GPIB
// layer over a Unix socket, one line per ib call (the layer's GpibSimBackend.cpp holds the wire
// format). A device takes commands ended by a carriage return, answers them from the controller's
// reply table and keeps the answer, followed by its model's terminator, until the bus reads it.
// Reads block until the device has talked or the descriptor's time-out has run out.
//
// Every call is printed: "DEV 0 5 -> 16", "CONFIG 16 15 10", "ASK 16 1", "CLR 5", "CMD 0 %",
// "RX 5 Q\r" (what the device at address 5 received), "TX 5 25.0\n" (what the bus read from it),
// "ONL 5 0", "SRE 0 1", "IFC 0".
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include "SimProtocols.h"
#include "SimServer.h"

class QLocalServer;
class QLocalSocket;

class SimGpibBus : public QObject
{
    Q_OBJECT
public:
    SimGpibBus(SimController &controller, SimFaults &faults);
    ~SimGpibBus() override;

    void addBoard(int board) { m_boards.insert(board); }
    // Every device is a gateway to the stations behind it: an answer joins the device's output when
    // its station gives it (after the station's delay), behind what is already there; a new command
    // or a device clear drops what the device holds, but not an answer still on its way.
    void setGateway(bool on) { m_gateway = on; }
    // "PAD=MODEL" or "BOARD:PAD=MODEL"; MODEL is the controller's interface id (1-8), which sets the
    // terminator of its answers (carriage return for the Tavrel 5, line feed for the others).
    bool addDevice(const QString &definition);
    // Serves the bus on a Unix socket at path (an old socket file there is removed first).
    bool listen(const QString &path, QString *error);

private:
    struct Device {
        int model = 1;
        QByteArray input;
        QByteArray output;
        qint64 readyAtMs = 0; // when the answer in output may be read
        QList<QPair<qint64, QByteArray>> coming; // gateway: answers on their way, with their time
    };
    struct Descriptor {
        int board = 0;
        int pad = -1; // -1: the descriptor of the board itself
        int tmo = 13;
        int eosChar = '\n';
        bool eosRead = false;
        bool online = true;
    };
    struct Answer {
        int sta = 0;
        int err = 0;
        long cnt = 0;
        QString extra;
    };

    void request(QLocalSocket *s, const QByteArray &line);
    void reply(QPointer<QLocalSocket> s, const QByteArray &seq, const Answer &a);
    Answer call(const QString &op, const QList<QByteArray> &args, QLocalSocket *s, const QByteArray &seq,
        bool *deferred);
    Answer read(int ud, long count, QLocalSocket *s, const QByteArray &seq, bool *deferred);
    Answer take(Descriptor &d, Device &dev, long count);
    void written(Descriptor &d, Device &dev, const QByteArray &bytes);
    Device *deviceOf(const Descriptor &d);
    // Gateway: the answers whose time has come join the output; returns when the next one comes
    // (-1: none on its way).
    qint64 arrive(Device &dev);
    static int key(int board, int pad) { return board * 100 + pad; }
    qint64 now() const { return m_clock.elapsed(); }

    SimController &m_controller;
    SimFaults &m_faults;
    QLocalServer *m_server = nullptr;
    QSet<int> m_boards;
    QMap<int, Device> m_devices; // by key(board, pad)
    QHash<int, Descriptor> m_uds;
    int m_nextUd = 16;
    QElapsedTimer m_clock;
    bool m_gateway = false;
};
