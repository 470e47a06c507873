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
#include "link/clsChamberCntrl.h"

#include <ostream>


// A link whose scheduler hands out a fixed script of commands, round and round.
class ScriptedLink : public clsChamberCntrl
{
public:
    QStringList script;
    bool repeat = true;
    int taken = 0;
    QString NextCMD() override;
    void setConnected(bool on) { setConStatus(on); }
};

// Records replies and statuses. Like the chamber window it ignores replies while the link is not
// loaded, sets DataAck after each reply it takes, and disconnects on a status with action 1 or 3.
class RecordingHost : public ChamberHost
{
public:
    explicit RecordingHost(clsChamberCntrl *link)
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
    clsChamberCntrl *m_link;
};

// One chamber: its link, its host and the driver the selection gave it.
struct TestChamber {
    ScriptedLink link;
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
