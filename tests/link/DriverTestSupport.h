#pragma once
// Drives port drivers the way the chamber window does: a link with scripted commands, a host that
// records what the driver says and acknowledges replies like the window, and the simulator process as
// the controller on the far end.
#include <QPointer>
#include <QStringList>

#include "link/ChamberHost.h"
#include "NullModem.h"
#include "link/PortForm.h"
#include "TestSupport.h"
#include "link/PortClient.h"

#include <ostream>

// A chamber's side of a port driver: the values a chamber record would give, the link flags, and a
// fixed script of commands handed out round and round. Replies and statuses go to its host.
class ScriptedClient : public QObject, public PortClient
{
public:
    QStringList script;
    bool repeat = true;
    int taken = 0;

    void setChamberID(qint32 v) { m_chamberId = v; }
    void setInterfaceID(qint32 v) { m_interfaceId = v; }
    void setCommPortType(qint32 v) { m_commPortType = v; }
    // The method the chamber window passes to the driver selection.
    qint32 CommMethodID() const { return m_commMethodId; }
    void setCommMethodID(qint32 v) { m_commMethodId = v; }
    void setCommMethodName(const QString &s) { m_commMethodName = s; }
    void setCommPortID(qint32 v) { m_commPortId = v; }
    void setStationID(qint16 v) { m_stationId = v; }
    void setPortSetup(const QString &s) { m_portSetup = s; }
    void setPollInterval(qint32 v) { m_pollInterval = v; }
    void setPTimeOut(qint32 v) { m_timeout = v; }
    void setHost(ChamberHost *host) { m_host = host; }
    void setConnected(bool on) { m_conStatus = on; }
    void setSVRHold(bool on) { m_hold = on; }
    void PortClose() { m_portOpen = false; }

    QObject *ClientObject() override { return this; }
    qint32 ChamberID() const override { return m_chamberId; }
    qint32 InterfaceID() const override { return m_interfaceId; }
    qint32 CommPortType() const override { return m_commPortType; }
    QString CommMethodName() const override { return m_commMethodName; }
    qint32 CommPortID() const override { return m_commPortId; }
    qint16 StationID() const override { return m_stationId; }
    QString PortSetup() const override { return m_portSetup; }
    qint32 PollInterval() const override { return m_pollInterval; }
    qint32 PTimeOut() const override { return m_timeout; }
    bool PortOpen() const override { return m_portOpen; }
    void setPortOpen(bool v) override { m_portOpen = v; }
    bool ComPortLoaded() const override { return m_loaded; }
    void setComPortLoaded(bool v) override { m_loaded = v; }
    bool DataAck() const override { return m_dataAck; }
    void setDataAck(bool v) override { m_dataAck = v; }
    bool ConStatus() const override { return m_conStatus; }
    bool ProfileDownloadHold() const override { return m_downloadHold; }
    void setProfileDownloadHold(bool v) override { m_downloadHold = v; }
    bool SVRHold() const override { return m_hold; }
    QString NextCMD() override;
    QString TS_CurrCmd() const override { return m_currCmd; }
    void DataRcv(const QString &reply) override;
    void CommPortStatus(const QString &status) override;

private:
    qint32 m_chamberId = 0, m_interfaceId = 0, m_commPortType = -1, m_commMethodId = 0, m_commPortId = 0;
    qint16 m_stationId = 0;
    qint32 m_pollInterval = 0, m_timeout = 0;
    QString m_commMethodName, m_portSetup, m_currCmd;
    bool m_portOpen = false, m_loaded = false, m_dataAck = true, m_conStatus = false;
    bool m_downloadHold = false, m_hold = false;
    ChamberHost *m_host = nullptr;
};

// Records replies and statuses. Like the chamber window it ignores replies while the link is not
// loaded, sets DataAck after each reply it takes, and disconnects on a status with action 1 or 3.
class RecordingHost : public ChamberHost
{
public:
    explicit RecordingHost(ScriptedClient *link)
        : m_link(link)
    {
    }
    void DataRcv(const QString &reply) override;
    void PortStatus(const QString &status) override;

    QStringList replies; // taken while the link was loaded
    QStringList ignored; // arrived while it was not
    QStringList statuses;
    bool autoAck = true;
    // The statuses with repeats in a row collapsed: the order of the link states.
    QStringList statusSequence() const;

private:
    ScriptedClient *m_link;
};

// One chamber: its link, its host and the driver the selection gave it.
struct TestChamber {
    ScriptedClient link;
    RecordingHost host { &link };
    QPointer<PortForm> driver;
    QString portInfo;
    int unloads = 0;

    TestChamber(int method, const QString &setup, int interfaceId = 1, int station = 1, int portId = 1);
    ~TestChamber();
    // The chamber window's Connect: the driver selection.
    bool connect();
    // The chamber window's Disconnect; waits until the driver has unloaded.
    bool disconnect();
    bool waitReplies(int n, int ms = 15000);
};

// The controller simulator as a child process.
class Sim
{
public:
    bool startTcp(const QStringList &args);
    bool startSerial(const QString &mode, const QString &device, const QStringList &args);
    quint16 port() const { return m_port; }
    // A run-time switch ("silent 1"); waits for the simulator's acknowledgement.
    bool control(const QString &line);
    // The requests it received so far, as it printed them.
    QStringList requests() const;
    QByteArray output() const { return m_proc.output(); }

private:
    mutable ChildProcess m_proc;
    quint16 m_port = 0;
};

// A device path that does not exist, of its own name: the serial layer locks a device name before it
// looks for the device, so tests running at once must not share one.
QString MissingSerialDevice();

// A program folder whose comports.ini maps port 1 to the given device.
class SerialHome
{
public:
    explicit SerialHome(const QString &device, int port = 1);
    TempProgramFolder home { false };
};

// A chamber on serial port 1, which comports.ini maps to one end of a null modem; the simulator
// serves the other end.
struct SerialRig {
    NullModem cable;
    SerialHome home { cable.pathB() };
    Sim sim;
    bool start(const QString &mode, const QStringList &args)
    {
        return cable.ok() && sim.startSerial(mode, cable.pathA(), args);
    }
};

inline const QString kTimeout = QStringLiteral("Error:90103:Timeout No Response..");
