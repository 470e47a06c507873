// The conversation with the box: the poll tick, the sweep over the units, the framing of commands and
// replies, the reply time-out, the socket events and the close path.
#include <QLoggingCategory>

#include "platform/WinsockControl.h"
#include "platform/YieldingWait.h"
#include "quarlex/QuarlexControl.h"
#include "quarlex/QuarlexText.h"

// Drives the request-reply exchange with the box over a WinsockControl socket. A repeating poll
// timer sends one query per tick for the unit FNextCommand picks, arms a single-shot reply timer
// and waits. OnSocketDataArrival gathers bytes until a '>' arrives, then hands the whole reply to
// PProcessData and clears the wait. The flags m_blnConnected, m_blnAwaitReply, m_blnTimedOut and
// m_blnPeerClosed are shared: the timer and socket handlers mostly just set them, and the next
// poll tick acts on them. When a tick finds the connection gone, PClosePath stops both timers,
// closes the socket and resets the units and the view.
Q_LOGGING_CATEGORY(lcQuarlex, "mervane.quarlex", QtInfoMsg)

namespace
{
// The socket errors after which the connection is gone: network down, unreachable, reset, aborted,
// reset by peer, shut down, timed out, refused.
bool DropsConnection(int number)
{
    // Any other error number leaves the connection flags alone; OnSocketError still logs it and
    // marks a comm error.
    switch (number) {
    case 10050:
    case 10051:
    case 10052:
    case 10053:
    case 10054:
    case 10058:
    case 10060:
    case 10061:
        return true;
    default:
        return false;
    }
}
} // namespace

// The reply timer is single-shot, so each command gets one deadline, which the poll tick rearms.
// PResetControl and PInitUnits then set the flags, lamps and unit records to their starting state
// before any connect.
QuarlexControl::QuarlexControl(QObject *parent)
    : QObject(parent)
    , m_socket(new WinsockControl(this))
{
    m_tmrClientPoll.setInterval(m_timing.pollMs);
    m_tmrTimeOut.setInterval(m_timing.replyMs);
    m_tmrTimeOut.setSingleShot(true);
    connect(&m_tmrClientPoll, &QTimer::timeout, this, &QuarlexControl::tmrClientPoll_Timer);
    connect(&m_tmrTimeOut, &QTimer::timeout, this, &QuarlexControl::tmrTimeOut_Timer);
    connect(m_socket, &WinsockControl::ConnectEvent, this, &QuarlexControl::OnSocketConnect);
    connect(m_socket, &WinsockControl::CloseEvent, this, &QuarlexControl::OnSocketClose);
    connect(m_socket, &WinsockControl::DataArrival, this, &QuarlexControl::OnSocketDataArrival);
    connect(m_socket, &WinsockControl::Error, this, &QuarlexControl::OnSocketError);
    m_view.txtTCPIP = QStringLiteral("ENTER IP ADDRESS HERE");
    PResetControl();
    PInitUnits();
}

QuarlexControl::~QuarlexControl()
{
    m_tmrClientPoll.stop();
    m_tmrTimeOut.stop();
    // Nothing is raised from here on: the host may already be going.
    blockSignals(true);
}

// Both intervals are replaced. PResetTimeOut reloads replyMs into the reply timer before every
// command, and FOpenConnection puts in connectMs only for the connect wait.
void QuarlexControl::setTiming(const QuarlexTiming &t)
{
    m_timing = t;
    m_tmrClientPoll.setInterval(t.pollMs);
    m_tmrTimeOut.setInterval(t.replyMs);
}

int QuarlexControl::SocketState() const
{
    return m_socket->State();
}

// Index 4 darkens all four lamps and ignores lngColor, and indexes 0 to 3 set one lamp. In this
// code lamp 0 shows the connection, 1 the send, 2 the receive and 3 the time-out. Any other index
// changes nothing but still reports a change.
void QuarlexControl::PSetLed(int intLed, quint32 lngColor)
{
    if (intLed == 4)
        m_view.leds.fill(QuarlexColor::Dark);
    else if (intLed >= 0 && intLed < 4)
        m_view.leds[size_t(intLed)] = lngColor;
    PChanged();
}

// Cancels a running deadline, clears the timed-out flag and darkens lamp 3. Reloading the interval
// undoes the longer connect wait that FOpenConnection set.
void QuarlexControl::PResetTimeOut()
{
    m_tmrTimeOut.stop();
    m_tmrTimeOut.setInterval(m_timing.replyMs);
    m_blnTimedOut = false;
    PSetLed(3, QuarlexColor::Dark);
}

// Drops any partial reply along with its stale and overflow marks, so the next byte starts a fresh
// reply.
void QuarlexControl::PEmptyBuffers()
{
    m_varRcvBuffer.clear();
    m_bufferStale = false;
    m_overflowed = false;
}

// While connected, each tick does at most one of three things: it reports a time-out, sends the
// next command if none is awaited, or marks the connection lost if the socket is no longer
// connected. A tick that finds m_blnConnected false runs the close path instead.
void QuarlexControl::tmrClientPoll_Timer()
{
    PShowSocketState();
    if (m_blnConnected) {
        m_blnPolling = true;
        if (m_blnTimedOut) {
            PLogMessage(QStringLiteral("Comm Timeout"), QStringLiteral("Data Request Timed Out"));
            m_blnTimedOut = false;
            m_blnAwaitReply = false;
            // The next FNextCommand starts over at unit 0 instead of moving on past the unit that
            // did not answer.
            m_blnRestartSweep = true;
            PEmptyBuffers();
            PStatusUpdate(2, QString());
        } else if (!m_blnAwaitReply) {
            if (m_socket->State() == WinsockControl::sckConnected) {
                PResetTimeOut();
                const QString command = FNextCommand();
                qCDebug(lcQuarlex) << "ask" << command;
                // The command is the query word, '?' and a carriage return. The wait is armed even
                // when SendData fails, so a lost send also ends through the reply timer.
                if (m_socket->SendData(command.toLatin1() + '\r')) {
                    // The socket has taken the command: the send lamp lights, the receive lamp goes out.
                    PSetLed(1, QuarlexColor::Lit);
                    PSetLed(2, QuarlexColor::Dark);
                }
                m_blnAwaitReply = true;
                m_tmrTimeOut.start();
            } else {
                // Dropping the flag here makes the next tick run PClosePath. The message is
                // skipped when OnSocketClose has already recorded the peer's close.
                PEmptyBuffers();
                m_blnAwaitReply = false;
                m_blnConnected = false;
                if (!m_blnPeerClosed)
                    PLogMessage(
                        QStringLiteral("Port Status"), QStringLiteral("Connection Error, closing Port..."));
            }
        }
        PSetLed(0, m_blnConnected ? QuarlexColor::Lit : QuarlexColor::Dark);
        return;
    }
    PClosePath();
}

// m_inClosePath stops the path from running again while PCloseSocket waits and the host handles
// QuarlexSocketClosed. The timers stop first so that no tick starts partway through the close, and
// the socket is closed before the units and the view are reset.
void QuarlexControl::PClosePath()
{
    if (m_inClosePath)
        return;
    m_inClosePath = true;
    m_tmrClientPoll.stop();
    m_tmrTimeOut.stop();
    PShowPrompt(QString());
    PEmptyBuffers();
    m_blnPeerClosed = false;
    PCloseSocket();
    emit QuarlexSocketClosed();
    PInitUnits();
    PSelectInfoTab();
    m_view.tabsEnabled = false;
    PSetLed(4, 0);
    m_view.lblquarlex.fill(QString());
    m_view.lblquarlexBack.fill(QuarlexColor::White);
    m_view.lblCurRd.clear();
    // Restores the chamber-unit caption that the fill just blanked; if m_intChamberUnit is neither
    // 1 nor 2, it stays empty.
    if (m_intChamberUnit == 1)
        m_view.lblquarlex[3] = QChar(176) + QStringLiteral("C");
    else if (m_intChamberUnit == 2)
        m_view.lblquarlex[3] = QChar(176) + QStringLiteral("F");
    m_view.txtEnabled = true;
    m_view.disconnectEnabled = false;
    m_view.connectVisible = true;
    m_view.connectEnabled = true;
    m_blnPolling = false;
    PShowSocketState();
    m_inClosePath = false;
    PChanged();
}

// Units are visited up and down, as in 0,1,…,9,8,…,0,1,…. From the reset value -1, or after a
// restart, the next unit is 0. Going up, a call at 9 sets m_blnSweepDown and returns 8. Going
// down, a call at 0 turns back and returns 1. PProcessData turns the sweep early on INVALID UNIT,
// so the climb stops at the last unit that answers.
QString QuarlexControl::FNextCommand()
{
    if (m_blnRestartSweep) {
        m_intCurUnit = 0;
        m_blnRestartSweep = false;
        m_blnSweepDown = false;
    } else {
        if (m_blnHoldEnables && m_blnSweepDown) {
            // The first downward turn after a connect: every answering unit has been seen once.
            m_blnHoldEnables = false;
            PSaveLogEnables();
        }
        if (!m_blnSweepDown) {
            if (m_intCurUnit + 1 <= 9) {
                ++m_intCurUnit;
            } else {
                m_blnSweepDown = true;
                --m_intCurUnit;
            }
        } else if (m_intCurUnit - 1 >= 0) {
            --m_intCurUnit;
        } else {
            m_intCurUnit = 1;
            m_blnSweepDown = false;
        }
    }
    // Counting before the query lets PCountSlaves drop the enables of units that stopped
    // answering, unless the enables are held.
    PCountSlaves();
    const QuarlexUnit &u = m_units[size_t(m_intCurUnit)];
    m_view.lblCurRd = QString(u.strLabel).remove(u'-');
    PStatusUpdate(0, QString());
    PStatusUpdate(6, u.strQuery);
    return u.strQuery + u'?';
}

// This handler does not give up the command; the next tick does. It only flags the time-out,
// lights lamp 3 and locks the tabs until a good reply unlocks them.
void QuarlexControl::tmrTimeOut_Timer()
{
    m_tmrTimeOut.stop();
    m_blnTimedOut = true;
    PSetLed(3, QuarlexColor::Lit);
    PSelectInfoTab();
    m_view.tabsEnabled = false;
    m_blnCommError = true;
    PChanged();
}

// Only sets the flag; the wait loop in FOpenConnection watches it.
void QuarlexControl::OnSocketConnect()
{
    m_blnConnected = true;
}

// Clears the wait and the partial reply. m_blnPeerClosed keeps the tick from logging a connection
// error, and the next tick runs the close path.
void QuarlexControl::OnSocketClose()
{
    m_blnConnected = false;
    m_blnAwaitReply = false;
    m_blnDataValid = false;
    m_blnPeerClosed = true;
    m_blnCommError = true;
    PEmptyBuffers();
}

// An error outside the DropsConnection list is logged and signalled, but the conversation keeps
// running.
void QuarlexControl::OnSocketError(int number, const QString &description)
{
    m_blnCommError = true;
    PLogMessage(QStringLiteral("TCPIP ERROR"), description);
    if (DropsConnection(number)) {
        m_blnConnected = false;
        m_blnAwaitReply = false;
        m_blnPeerClosed = false;
        PEmptyBuffers();
    }
    emit QuarlexSocketError();
}

void QuarlexControl::PDropReply(const QString &why)
{
    m_blnCommError = true;
    PLogMessage(QStringLiteral("Process Data"), why);
    PStatusUpdate(3, QString());
}

// Bytes are gathered until a chunk containing '>' completes the reply. The reply is then judged in
// order: stale, then overflowed, then good. Only a good reply clears m_blnCommError and reaches
// PProcessData.
void QuarlexControl::OnSocketDataArrival(qint64 bytesTotal)
{
    if (bytesTotal <= 0)
        return;
    const QByteArray chunk = m_socket->GetData(bytesTotal);
    if (chunk.isEmpty())
        return;
    // A reply that begins while none is awaited is the late answer to a command given up already;
    // it must not be taken for the answer to the next one.
    if (m_varRcvBuffer.isEmpty() && !m_overflowed && !m_blnAwaitReply)
        m_bufferStale = true;
    if (!chunk.contains('>')) {
        if (m_overflowed)
            return;
        if (m_varRcvBuffer.size() + chunk.size() > kMaxReplyBytes) {
            // A peer that never sends its prompt would otherwise grow the buffer without end: the
            // reply is a bad packet, and the rest of it up to the prompt is read and thrown away.
            m_varRcvBuffer.clear();
            m_overflowed = true;
            PDropReply(QStringLiteral("Bad Command Packet, parse error ..."));
            PChanged();
            return;
        }
        m_varRcvBuffer += chunk;
        return;
    }
    // A reply is stale if it began while nothing was awaited, or if the wait was cleared before
    // its prompt arrived, for example by a time-out tick.
    const bool stale = m_bufferStale || !m_blnAwaitReply;
    // This also catches a last chunk that pushes the gathered bytes past kMaxReplyBytes.
    const bool overflowed = m_overflowed || m_varRcvBuffer.size() + chunk.size() > kMaxReplyBytes;
    const QByteArray reply = m_varRcvBuffer + chunk;
    // Records whether the overflow was already reported when the buffer was cut, so one reply is
    // not reported twice. It must be read before PEmptyBuffers clears m_overflowed.
    const bool counted = m_overflowed;
    PEmptyBuffers();
    if (stale) {
        qCDebug(lcQuarlex) << "late reply dropped" << reply.left(80);
        if (!counted)
            PDropReply(QStringLiteral("Late reply dropped, no command waiting ..."));
        PChanged();
        return;
    }
    // Only a reply to the awaited command stops the deadline; a stale reply leaves the current
    // command's timer running.
    PResetTimeOut();
    m_blnAwaitReply = false;
    if (overflowed) {
        if (!counted)
            PDropReply(QStringLiteral("Bad Command Packet, parse error ..."));
        PChanged();
        return;
    }
    m_blnCommError = false;
    if (!m_view.tabsEnabled)
        m_view.tabsEnabled = true;
    PStatusUpdate(2, QStringLiteral("0"));
    PProcessData(QString::fromLatin1(reply));
    PChanged();
}
