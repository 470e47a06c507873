#pragma once
// The Quarlex multi-sensor box as the sensor-box client meets it: a TCP server that answers one
// command at a time ("QUARLEXMnn?" and a carriage return) with one line and its prompt "QUARLEX>".
// A master and up to nine slaves, seventeen sensors each, in degrees C or F; sensors can be switched
// off, open, in communication error or give a value error. Fault switches make it silent, slow, split
// its replies into pieces, answer garbage or drop the connection, so the client's time-outs and
// error paths meet a real peer.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class QTcpServer;
class QTcpSocket;

struct QuarlexSimUnit {
    std::array<QString, 17> names;
    std::array<QString, 17> values; // a number, "OPEN", "COMER", or anything else for a value error
};

class QuarlexSim : public QObject
{
    Q_OBJECT
public:
    explicit QuarlexSim(QObject *parent = nullptr);
    bool listen(quint16 port);
    quint16 port() const;

    // One run-time control line (the same words as the options): true when understood.
    bool control(const QString &line);

    int slaves = 2;
    QString unit = QStringLiteral("C");
    QString name = QStringLiteral("LAB BOX");
    QString id = QStringLiteral("QX100");
    bool silent = false; // reads commands, answers nothing
    int slowMs = 0; // each reply waits this long
    int splitBytes = 0; // replies go out in pieces of this size, a short pause between them
    bool garbage = false; // replies are noise ending in the prompt
    int dropAt = 0; // the connection is closed when this command arrives (counted from 1; 0 never)

private:
    void onConnection();
    void onReadable(QTcpSocket *s);
    QByteArray answer(const QByteArray &command) const;
    void send(QTcpSocket *s, const QByteArray &reply);
    QString dataLine(int unitNo) const;

    QTcpServer *m_server;
    std::array<QuarlexSimUnit, 10> m_units;
    int m_commands = 0;
    QHash<QTcpSocket *, QByteArray> m_pending;
};
