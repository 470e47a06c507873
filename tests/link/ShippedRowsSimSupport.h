#pragma once
// A chamber of a controller model, with the shipped command set, on a real link and the real port
// driver of its communication method, against the simulator playing the same model from the same
// database. The host stands in for the chamber window's reply intake: it routes every value of an
// answer to its data code, counts an "ERROR" answer against the connection, releases the link for
// the next command, and runs the Watlow F4's start test as its decoder does.
#include <QMap>
#include <QPointer>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "NullModem.h"
#include "TestSupport.h"
#include "link/ChamberHost.h"
#include "link/PortForm.h"
#include "core/ControllerModels.h"
#include "link/clsChamberCntrl.h"

class IntakeHost : public ChamberHost
{
public:
    explicit IntakeHost(clsChamberCntrl *link)
        : m_link(link)
    {
    }
    void DataRcv(const QString &reply) override;
    void PortStatus(const QString &status) override;

    QMap<int, QString> values; // the last value of each data code
    QMap<int, int> answers; // answers per tag
    QStringList errors; // every answer that was not "OK" (writes' "Write:0" excepted)
    QStringList statuses;
    int received = 0;

private:
    clsChamberCntrl *m_link;
};

class ShippedHome;

// The simulator with its model controllers and the line to it.
class ModelSim
{
public:
    ~ModelSim();
    // Starts it for the model on the chamber's method; address: station or GPIB address of the
    // controller; extra: further switches; db: the database whose rows it plays (default: the home's).
    bool start(int model, int method, ShippedHome &home, int address, const QStringList &extra = {},
        const QString &db = QString());
    // The port set-up text of the chamber (serial lines on port 1 of the program folder).
    QString portSetup() const { return m_setup; }
    bool control(const QString &line);
    QByteArray output() const { return m_proc.output(); }
    // Lines the simulator printed that begin with prefix.
    QStringList lines(const QByteArray &prefix) const;

private:
    mutable ChildProcess m_proc;
    std::unique_ptr<NullModem> m_cable;
    QTemporaryDir m_dir;
    QString m_setup;
    bool m_gpib = false;
};

// A chamber window's link on the shipped rows, connected through the driver selection.
class ModelChamber
{
public:
    // The chamber record: model, method, station, the port's set-up, the reply time-out (ms) and the
    // chamber mode (0: none given).
    ModelChamber(int model, int method, int station, const QString &portSetup, const QString &dbMain,
        const QString &dbSupport, int timeoutMs = 2000, int chamberMode = 0);
    ~ModelChamber();
    bool connect();
    void disconnect();
    // Waits until every poll row has been answered at least times times since the call.
    bool pollCycles(int times, int ms);

    clsChamberCntrl link;
    IntakeHost host { &link };
    QPointer<PortForm> driver;
    QString portInfo;
    // The tags of the poll list, in poll order.
    QList<int> pollTags() const;

private:
    bool m_shared;
};

// A program folder with the shipped databases and the two connections a chamber window hands to its
// link; serial port 1 maps to the simulator's line when there is one.
class ShippedHome
{
public:
    ShippedHome();
    ~ShippedHome();
    QString dbaFile() const { return m_home.file(QStringLiteral("AppSysDBA.mde")); }
    QString mainConnection() const { return m_dba; }
    QString supportConnection() const { return m_sup; }
    void mapSerialPort(const QString &device);

private:
    TempProgramFolder m_home;
    QString m_dba, m_sup;
};
