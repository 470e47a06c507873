#pragma once
// The fax device finder: asks every serial port that may hold a modem which fax classes it offers.
//
// The ports searched are those named in comports.ini ([Ports] n=/dev/...) and the built-in serial
// ports the system lists (/dev/ttyS<n-1> as port n), in ascending port number, so repeated searches
// give the same order. Each is opened through the serial layer (which refuses a port another program
// holds, so a chamber's line is never disturbed), asked "AT" and then "AT+FCLASS=?", and closed. The
// search runs to its end before it returns - a few seconds at most, each answer waited for with a
// bound - and runs no other events meanwhile; a caller that must stay responsive runs it on a thread of
// its own (the serial ports it opens live and die on that thread).
#include <QList>
#include <QString>

#include <functional>

#include "platform/fax/FaxProtocol.h"

// One modem found. The flags are 1 when the modem lists the class, else 0.
struct FaxDevice {
    int port = 0;
    QString devicePath;
    int class1 = 0;
    int class2 = 0;
    int class20 = 0;
    // The layer sends through Class 2 and Class 2.0 only.
    bool canSend() const { return class2 || class20; }
};

class FaxFinder
{
public:
    // Bound of each answer of a port; a port that stays silent this long holds no modem.
    void setReplyTimeoutMs(int ms) { m_replyMs = ms; }
    // Before each port is asked: (ports asked so far, ports to ask). Returning false ends the search
    // there with what was found so far. Called on the searching thread.
    using Progress = std::function<bool(int asked, int total)>;
    // Replaces the devices of the last search with those found now.
    void Search(const Progress &progress = {});
    int Count() const { return int(m_devices.size()); }
    // Device of the last search by index from 0; a default device (port 0) outside the range.
    FaxDevice Device(int index) const { return m_devices.value(index); }
    QList<FaxDevice> Devices() const { return m_devices; }

private:
    QList<FaxDevice> m_devices;
    int m_replyMs = 1500;
};

// The port numbers a search asks: comports.ini's and the system's built-in serial ports.
QList<int> FaxCandidatePorts();

// Probes one device path; true with the classes filled when a modem answered.
bool FaxProbePort(const QString &devicePath, int replyMs, FaxClasses *classes);

// The class that automatic selection gives a device: the lowest class the layer can send through
// (Class 2, else Class 2.0); a device offering only Class 1 gets Class 1 (sending then fails with
// faxClass1Unsupported); a device offering none leaves current unchanged.
int FaxAutoSelectClass(const FaxDevice &device, int current);
