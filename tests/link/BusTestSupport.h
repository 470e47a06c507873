#pragma once
// Peers for the GPIB and shared-port driver tests: the simulated GPIB bus with the GPIB layer pointed
// at it, and chambers that leave a shared port the way the chamber window does.
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "DriverTestSupport.h"

// The simulator serving the GPIB bus; the layer of this process uses it while the object lives.
class GpibSim
{
public:
    GpibSim();
    ~GpibSim();
    bool start(const QStringList &args);
    bool control(const QString &line);
    // Lines the simulator printed for bus calls, in order, from the given one on (see SimGpib.h),
    // without the time-out switches around each read slice.
    QStringList calls(int from = 0) const;
    // Waits until a printed line equals text.
    bool waitFor(const QString &text, int ms = 15000) const;

private:
    QTemporaryDir m_dir;
    mutable ChildProcess m_proc;
};

// A chamber window's reaction to a status on a shared port: on action 1 or 3 it disconnects, which
// removes its client from the driver while its link still counts as loaded.
class SharedHost : public RecordingHost
{
public:
    SharedHost(ScriptedClient *link, QPointer<PortForm> *driver)
        : RecordingHost(link)
        , m_l(link)
        , m_d(driver)
    {
    }
    void PortStatus(const QString &status) override;

private:
    ScriptedClient *m_l;
    QPointer<PortForm> *m_d;
};

// One chamber on a shared port.
struct SharedChamber {
    ScriptedClient link;
    QPointer<PortForm> driver;
    SharedHost host { &link, &driver };
    QString portInfo;

    SharedChamber(int method, const QString &setup, int chamberId, int station, int interfaceId = 1);
    ~SharedChamber();
    bool connect();
    // The chamber window's disconnect on a shared port.
    void disconnect();
    bool waitReplies(int n, int ms = 15000);
};
