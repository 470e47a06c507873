#pragma once
// The simulated fax modem (mervane32-faxsim) at the far end of a pty null modem: the layer under test
// opens modemDevice(), the simulator holds the other end. The child is always ended with the object.
#include <QStringList>
#include <QTemporaryDir>

#include "NullModem.h"
#include "TestSupport.h"

class FaxModemPeer
{
public:
    explicit FaxModemPeer(const QStringList &args = {});
    bool ok() const { return m_ok; }
    QString modemDevice() const { return m_cable.pathA(); }
    // A run-time switch ("dial busy"); waits for the simulator's acknowledgement.
    bool control(const QString &line);
    // The simulator's report lines that begin with prefix ("DIAL ", "PAGE "), prefix removed.
    QStringList reports(const QString &prefix) const;
    bool waitForReport(const QString &prefix, int count = 1, int timeoutMs = 15000) const;
    // Page n (from 1) as the simulator received it, shielding removed.
    QByteArray page(int n) const;
    QByteArray output() const { return m_sim.output(); }

private:
    NullModem m_cable;
    QTemporaryDir m_pages;
    mutable ChildProcess m_sim;
    bool m_ok = false;
};

// Maps serial port number n to a device in comports.ini of the program folder (MERVANE32_HOME).
void MapSerialPort(const QString &programFolder, int n, const QString &device);
