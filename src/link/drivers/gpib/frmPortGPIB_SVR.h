#pragma once
// The shared GPIB driver (communication method 12): one GPIB device in front of up to five
// controllers, each addressed by its station in the frame "C <station>;<command>". The device is set
// up and talked to as the GPIB device driver does, with the first client's controller model for all.
// Set-up string "<card name>;<board number>;<device primary address>".
//
// A command runs as a chain of events, as on the GPIB device driver, and the poll rests until it has
// ended. The answer carries nothing that tells whose it is, so after a read that timed out the driver
// keeps the device quiet before the next client's command goes: for a guard time (the longer of the
// bus time-out and the port's time-out) it reads and drops whatever the device says, then clears it.
// An answer up to one time-out late thus reaches nobody. Every time-out is guarded, the second of an
// outage as much as the first: a device that keeps timing out may be answering each command late, not
// be silent. Such a device is then polled at a lower rate, one command per time-out and guard.
#include <QString>
#include <QStringList>

#include "link/drivers/gpib/GpibSession.h"
#include "link/drivers/SharedPortDriver.h"

class frmPortGPIB_SVR : public SharedPortDriver
{
    Q_OBJECT
public:
    explicit frmPortGPIB_SVR(QObject *parent = nullptr);
    ~frmPortGPIB_SVR() override;

    Kind DriverKind() const override { return Kind::GPIB_SVR; }

    static constexpr int kDefaultTimeoutMs = 2500;
    // The port's time-out counts towards the guard up to this.
    static constexpr int kGuardBoundMs = 30000;

protected:
    void LoadHandler() override;
    QString LoadErrorRecord(const QString &description) const override;
    QString LoadFailureStatus() const override { return QStringLiteral("90006:1"); }
    bool KeepsFirstOpen() const override { return true; }
    QString RefreshStatusText() override { return PortStatusText(90004, 0); }
    void CMD_PROCESS(const QString &command) override;
    void CloseDriver() override;
    QString ModuleName() const override { return QStringLiteral("FRMPORTGPIB_SVR"); }

private:
    int PWriteDelay();
    // The command has ended: the poll goes on (or the window unloads when it closed meanwhile).
    void CommandEnded();
    // How long the device is kept quiet after a read that timed out.
    int GuardMs() const;

    GpibSession m_gpib { this };
    QString m_cardName;
    int m_board = 0;
    int m_pad = 0;
};
