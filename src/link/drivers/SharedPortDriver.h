#pragma once
// What the shared port drivers (shared TCP/IP, shared RS-232, shared GPIB) have in common: up to five
// chambers as clients of one device, taking turns through the client table; the poll tick that
// serves the current client; and the bookkeeping of the one command that is out.
//
// The device carries nothing that tells whose answer it is. So each command remembers the client it
// was sent for (a ticket of the client table), and its answer or time-out goes to that client only:
// when the client has left, or another chamber has taken its slot, the answer is dropped. A driver
// whose device could not be set up reports it to its first client, lets go of that client and
// unloads, so that it never holds the port with nobody to serve.
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

#include "link/drivers/ReplyDeadline.h"
#include "link/PortForm.h"
#include "link/clsClients.h"

class SharedPortDriver : public PortForm
{
    Q_OBJECT
public:
    explicit SharedPortDriver(QObject *parent = nullptr);
    ~SharedPortDriver() override;

    qint32 ComPortID() const override { return m_portId; }
    // The station of the last command sent (0 before the first).
    qint16 StationID() const override { return m_station; }
    // Before the first client is attached: stores the value and starts a new, empty client table.
    // Ignored afterwards.
    void setFirstOpen(bool blnFirstopen) override;
    bool FirstOpen() const { return m_firstOpen; }
    // Adds the chamber as a client; the link's ComPortLoaded and PortOpen take the verdict.
    bool PAddCntrl(PortClient *cntrl) override;
    // Removes the chamber's client ("90007:0" to it); always false.
    bool PRemCntrl(PortClient *cntrl) override;

    const clsClients &Clients() const { return *m_CommClients; }
    int PollIntervalMs() const { return tmrClientPoll.interval(); }
    int TimeOutMs() const { return m_timeoutMs; }

    static constexpr int kDefaultPollMs = 250;

protected:
    // The load handler of every shared kind: runs the driver's LoadHandler; a failure it does not
    // handle itself is logged with the driver's record and refuses the set-up with its status.
    bool OnLoad() final;
    // Opens the device for the first client, or refuses the set-up.
    virtual void LoadHandler() = 0;
    // The error-log record of a load that failed with the given description.
    virtual QString LoadErrorRecord(const QString &description) const = 0;
    // The status the clients get when the load failed.
    virtual QString LoadFailureStatus() const = 0;
    // GPIB: FirstOpen keeps its value once the first client is in; the others clear it.
    virtual bool KeepsFirstOpen() const { return false; }
    // The status the current client gets on every tick while its port is open.
    virtual QString RefreshStatusText() = 0;
    // Frames and sends one command of the current client, or answers it at once.
    virtual void CMD_PROCESS(const QString &command) = 0;
    // Empties the device's receive buffer and the driver's own; runs before each command goes out.
    // The GPIB driver reads its answer within the command and has nothing left over.
    virtual void DiscardInput() { }
    // Closes the device and unloads; runs once, on the tick that finds no client left.
    virtual void CloseDriver() = 0;
    // The driver's name in error-log records.
    virtual QString ModuleName() const = 0;

    void PollTick();
    // The first client's values: port id, controller model, poll interval, time-out.
    void TakeClientValues(int defaultTimeoutMs);
    // The device could not be set up: the status goes to the first client, which is let go, and the
    // driver unloads.
    void RefuseSetUp(const QString &status);
    // A status to the current client.
    void SendStatus(const QString &status);

    // Arms the reply time-out of the command just sent; the poll tick reports it once passed.
    void StartReplyTimeOut() { m_replyDeadline.Start(m_timeoutMs); }
    // The command out has timed out (reported or not yet).
    bool ReplyTimedOut() const { return m_timedOut || m_replyDeadline.Passed(); }
    // A reply timed out: no client's command goes out until the line has been quiet for one
    // time-out. The poll tick calls it for the reply time-out; a driver whose device times its
    // exchanges itself calls it for such a time-out.
    void GuardLine() { m_lineGuard.Begin(m_timeoutMs); }

    // The command that is out: its answer, time-out or release goes to the client it was sent for.
    bool Outstanding() const { return m_outstanding; }
    PortClient *OutstandingLink() const;
    // Delivers the reply to the command that is out and ends it; dropped when its client is gone or
    // no command is out. busy is cleared.
    void Answer(const QString &reply);
    // A write that gets no answer: its client is released at once.
    void WriteDone();
    // Ends the command that is out without a reply.
    void EndOutstanding();

    // A pause on tmrCmdDelay, yielding; false once the driver began to close.
    bool Pause(int ms);
    // Stops the timers, lets go of the clients and unloads (after a running command has unwound).
    void FinishClose();
    // A command procedure that yields marks itself; a close that came meanwhile unloads at its end.
    void EnterCommand() { m_inCommand = true; }
    void LeaveCommand();

    std::unique_ptr<clsClients> m_CommClients;
    qint32 m_portId = 0;
    qint16 m_station = 0;
    qint32 m_interfaceId = 0;
    int m_timeoutMs = 0;
    bool m_busy = false;
    bool m_timedOut = false;
    bool m_closing = false;
    bool m_inCommand = false;
    QTimer tmrClientPoll;
    // Times the waits of connect and close; replies are timed by m_replyDeadline.
    QTimer tmrTimeOut;
    QTimer tmrCmdDelay;

private:
    ReplyDeadline m_replyDeadline;
    LineGuard m_lineGuard;
    bool m_firstOpen = false;
    bool m_firstOpenDone = false;
    bool m_closeStarted = false;
    bool m_unloadPending = false;
    bool m_outstanding = false;
    // The current client's turn has come but it was still settling; it is served when it is ready.
    bool m_turnWaiting = false;
    bool m_pauseDone = false;
    clsClients::Ticket m_ticket;
};
