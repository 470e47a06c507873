#pragma once
// What the single-chamber drivers (TCP/IP, PC-LINK, RS-232, RS-485) share: the link and host they
// serve, the poll timer that hands out one command at a time, the reply time-out, and the busy,
// timed-out and closing flags that keep a tick, a reply and a close from interfering while the
// driver yields in its waits.
#include <QPointer>
#include <QString>
#include <QTimer>

#include "link/PortForm.h"
#include "link/PortClient.h"
#include "link/drivers/ReplyDeadline.h"

class DirectPortDriver : public PortForm
{
    Q_OBJECT
public:
    explicit DirectPortDriver(QObject *parent = nullptr);
    ~DirectPortDriver() override;

    qint32 ComPortID() const override { return m_portId; }
    qint16 StationID() const override { return m_station; }

    // Timer intervals in effect (the chamber's values or the driver's defaults), for the window's
    // diagnostics and the tests.
    int PollIntervalMs() const { return tmrClientPoll.interval(); }
    int TimeOutMs() const { return m_timeoutMs; }

    static constexpr int kDefaultPollMs = 250;

protected:
    // The status text of the panel refresh sent on every tick while the link is open.
    virtual QString RefreshStatusText() = 0;
    // Frames and sends one command, or answers it at once with an error reply.
    virtual void SendCommand(const QString &command) = 0;
    // Empties the device's receive buffer and the driver's own; runs before each command goes out.
    virtual void DiscardInput() = 0;
    // Closes the device and unloads; runs once, on the first tick that finds the link closed.
    virtual void CloseDriver() = 0;

    void PollTick();
    // Copies port id, station, interface id, poll interval and time-out (default when unset).
    void TakeLinkValues(int defaultTimeoutMs);
    // The link's set-up string split on ";".
    QStringList SetupFields() const;
    // One reply text to the chamber window; dropped once closing has begun.
    void SendReply(const QString &reply);
    void SendStatus(const QString &status);
    // Stops the timers, reports "90007:0", marks the link unloaded and unloads the driver.
    void FinishClose();
    // A reply arrived for the outstanding command: it is the answer, so no time-out follows it even
    // when the time-out fired a moment before and the tick has not reported it yet.
    void ReplyTaken();
    // A command is out and neither answered nor reported timed out: only then is input a reply.
    bool AwaitingReply() const { return m_awaiting; }
    // Arms the reply time-out of the command just sent (the link's time-out unless ms is given);
    // the poll tick reports it once passed.
    void StartTimeOut(int ms = -1);
    // Disarms it: the command needs no answer, or was refused.
    void StopTimeOut();
    // A reply timed out (the driver's deadline, or a device that times its requests itself): no
    // command goes out until the line has been quiet for one time-out.
    void GuardLine() { m_lineGuard.Begin(m_timeoutMs); }
    // Times a wait of the driver's own (a connect, a close): sets m_timedOut after the time-out.
    void StartWaitTimeOut();
    // Pauses after a write (the controller needs time to take it), yielding; answers false when the
    // driver began to close meanwhile.
    bool PWriteDelay(int ms);
    // Arms the reply time-out after a pause, unless the reply came during the pause or another
    // command went out meanwhile (the tick and the device events keep running while it yields).
    void StartTimeOutAfterPause(quint64 exchangeBefore);

    PortClientRef m_link;
    qint32 m_portId = 0;
    qint16 m_station = 0;
    qint32 m_interfaceId = 0;
    int m_timeoutMs = 0;
    bool m_busy = false;
    bool m_timedOut = false;
    bool m_closing = false;
    bool m_closeStarted = false;
    qint32 m_statusCode = 0;
    QTimer tmrClientPoll;
    // Times the waits of connect and close; replies are timed by m_replyDeadline.
    QTimer tmrTimeOut;
    ReplyDeadline m_replyDeadline;
    LineGuard m_lineGuard;
    QTimer tmrCmdDelay;
    bool m_pauseElapsed = false;
    bool m_pausing = false;
    // Counts commands taken and replies taken; a pause compares it before and after.
    quint64 m_exchange = 0;
    bool m_awaiting = false;
    // The last status the window was sent.
    QString m_lastStatus;
};
