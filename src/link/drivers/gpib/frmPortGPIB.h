#pragma once
// The driver of one chamber whose controller sits on the GPIB bus (communication methods 4 and 7).
// It does not wait for an answer event: it writes a command and reads the answer in one step, pausing
// in between as the controller model needs, and relies on the bus's own device time-out (10 s, 3 s for
// the Watlow F4) for a controller that does not answer. Every chamber on a card has a driver of its
// own; the first one on the card also sets the card up.
//
// A command runs as a chain of events (GpibSession.h): the poll tick starts it and returns, and the
// poll rests until the command has ended, so the command never overlaps the driver's next tick or
// its close, and the drivers of one card take turns on the bus instead of waiting inside each other.
//
// Set-up string: "<card name>;<board number>" (the card name is kept but not used); the device's
// primary address is the chamber's station.
#include <QString>
#include <QTimer>

#include "link/drivers/gpib/GpibSession.h"
#include "link/PortForm.h"
#include "link/PortClient.h"

class frmPortGPIB : public PortForm
{
    Q_OBJECT
public:
    explicit frmPortGPIB(QObject *parent = nullptr);
    ~frmPortGPIB() override;

    Kind DriverKind() const override { return Kind::GPIB; }
    qint32 ComPortID() const override { return m_portId; }
    qint16 StationID() const override { return m_station; }
    void setFirstOpen(bool vblnFirstOpen) override { m_firstOpen = vblnFirstOpen; }
    bool FirstOpen() const { return m_firstOpen; }
    // Keeps the link (replacing an earlier one); never refuses.
    bool PAddCntrl(PortClient *cntrl) override;

    static constexpr int kDefaultPollMs = 250;
    static constexpr int kDefaultTimeoutMs = 2500;
    int PollIntervalMs() const { return tmrClientPoll.interval(); }
    // The model's close wait for a running command. The close comes only between commands (the poll
    // rests while one runs), so nothing is left to wait for.
    int CloseWaitMs() const;

protected:
    bool OnLoad() override;

private:
    void LoadSteps(const QStringList &setup);
    void PollTick();
    void CMD_PROCESS(const QString &command);
    // The command has ended (reply sent or dropped): the poll goes on.
    void CommandEnded();
    // The pause after a write, in ms.
    int PWriteDelay();
    void CloseDriver();
    void SendStatus(const QString &status);
    void SendReply(const QString &reply);

    PortClientRef m_link;
    GpibSession m_gpib { this };
    QString m_cardName;
    // The last status the window was sent.
    QString m_lastStatus;
    int m_board = 0;
    qint32 m_portId = 0;
    qint16 m_station = 0;
    qint32 m_interfaceId = 0;
    int m_timeoutMs = kDefaultTimeoutMs;
    bool m_firstOpen = false;
    bool m_busy = false;
    bool m_inCommand = false;
    bool m_closing = false;
    bool m_closed = false;
    QTimer tmrClientPoll;
};
