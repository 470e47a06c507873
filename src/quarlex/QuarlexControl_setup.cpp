// The box address, the connect and disconnect sequences, the export enables and the reset.
#include "platform/TextRules.h"
#include "platform/WinsockControl.h"
#include "platform/YieldingWait.h"
#include "quarlex/QuarlexControl.h"
#include "quarlex/QuarlexText.h"

namespace
{
// Handles the address entry, the connect and disconnect sequences, and the export enables. An
// address moves from the text box through OnAddressChanged and PAcceptIPAddr, which asks the host
// to store it via QuarlexSaveIPAddr, and into m_strBoxAddress, the only address FOpenConnection
// uses. FOpenConnection waits in a yielding loop for the connect event or the time-out, then
// starts the poll timer; PCloseConnection stops polling and runs one last tick, which closes. The
// enables are kept as a string of 0/1 values, each followed by a comma; they are applied after a
// connect and saved through QuarlexSaveLogEnables when they change, except while held.
const QString kPrompt = QStringLiteral("ENTER IP ADDRESS HERE");
const QString kNoEnables = QStringLiteral("0,0,0,0,0,0,0,0,0,0,");

// Case is ignored, but blanks are not, so padded prompt text does not count as the prompt.
bool IsPrompt(const QString &text)
{
    return text.toUpper() == kPrompt;
}
} // namespace

// true selects unit 1 (°C) and false selects unit 2 (°F). PParseSensors converts readings from
// units whose mode is different.
void QuarlexControl::QUARLEX_ChamberTempMode(bool blnTempMode)
{
    m_intChamberUnit = blnTempMode ? 1 : 2;
    m_view.lblquarlex[3] = QChar(176) + (blnTempMode ? QStringLiteral("C") : QStringLiteral("F"));
    PChanged();
}

// Disabling clears the message log and its selection. OnConnectClick and OnLogEnableClick ignore
// input while the control is disabled.
void QuarlexControl::setEnabled(bool blnNewValue)
{
    if (!blnNewValue) {
        m_view.log.clear();
        m_view.selectedLogRow = -1;
        PShowSocketState();
    }
    m_view.enabled = blnNewValue;
    PChanged();
}

// Returns empty until a data line has been stored since the last reset or close. Otherwise it
// returns every caption and then the address, each followed by a comma.
QString QuarlexControl::Quarlex_PrintList() const
{
    if (!m_blnDataValid)
        return QString();
    QString out;
    for (const QString &caption : m_view.lblquarlex)
        out += caption + u',';
    return out + m_view.txtTCPIP + u',';
}

void QuarlexControl::PSetAddressText(const QString &text)
{
    // The platform runs the box's Change handler whenever its text changes, from code too.
    if (m_view.txtTCPIP == text)
        return;
    m_view.txtTCPIP = text;
    OnAddressChanged(text);
}

// Any edit disables Connect. The prompt text changes nothing else. An emptied box is refilled with
// the prompt and passed to PAcceptIPAddr, which asks the host to clear the stored address. Other
// text enables Accept only when FCheckIPAddr passes.
void QuarlexControl::OnAddressChanged(const QString &text)
{
    m_view.txtTCPIP = text;
    m_view.connectEnabled = false;
    if (IsPrompt(text)) {
        PChanged();
        return;
    }
    if (text.isEmpty()) {
        m_view.txtTCPIP = kPrompt;
        PAcceptIPAddr();
        PChanged();
        return;
    }
    m_view.acceptEnabled = FCheckIPAddr(text);
    m_view.acceptVisible = true;
    PChanged();
}

void QuarlexControl::OnAddressLostFocus()
{
    if (m_view.txtTCPIP.isEmpty())
        PSetAddressText(kPrompt);
}

void QuarlexControl::OnAddressEnter()
{
    if (m_view.acceptEnabled)
        PAcceptIPAddr();
}

void QuarlexControl::OnConnectClick(int index)
{
    if (!m_view.enabled)
        return;
    if (index == 0)
        FOpenConnection();
    else if (index == 1)
        PCloseConnection();
    else if (index == 2)
        PAcceptIPAddr();
}

// A well-formed address is offered to the host and kept only if the host reports ok; a malformed
// one is refused. Prompt or empty text asks the host to clear the stored address instead. When the
// host refuses, the box goes back to the last accepted address.
void QuarlexControl::PAcceptIPAddr()
{
    const QString text = m_view.txtTCPIP;
    if (!IsPrompt(text) && !text.isEmpty()) {
        if (!FCheckIPAddr(text)) {
            PLogMessage(QStringLiteral("TCPIP IP Address Setting"),
                QStringLiteral("TCP IP Address not in proper format ..., try again..."));
            m_view.connectEnabled = false;
            emit FocusAddress();
            PChanged();
            return;
        }
        bool ok = false;
        QString notSaved;
        emit QuarlexSaveIPAddr(text, ok, notSaved);
        if (ok) {
            m_view.log.clear();
            PShowSocketState();
            m_strBoxAddress = text;
            m_view.connectEnabled = true;
        } else {
            PLogMessage(QStringLiteral("TCPIP IP Address Problem"),
                notSaved.isEmpty() ? QStringLiteral("Possible duplicate TCP/IP Address ..., Try again...")
                                   : QStringLiteral("Quarlex IP address not saved: ") + notSaved);
            PSetAddressText(m_strBoxAddress);
            m_view.connectEnabled = FCheckIPAddr(m_strBoxAddress);
            emit FocusAddress();
        }
        PChanged();
        return;
    }
    bool ok = false;
    QString notSaved;
    emit QuarlexClrIPAddr(ok, notSaved);
    if (!ok && !notSaved.isEmpty()) {
        // The stored address stays the box's.
        PLogMessage(QStringLiteral("TCPIP IP Address Problem"),
            QStringLiteral("Quarlex IP address not cleared: ") + notSaved);
        if (FCheckIPAddr(m_strBoxAddress)) {
            PSetAddressText(m_strBoxAddress);
            m_view.connectEnabled = true;
        }
        PChanged();
        return;
    }
    // When ok is false and there is no message, nothing changes.
    if (!ok)
        return;
    PLogMessage(QStringLiteral("TCPIP IP Address Cleared"),
        QStringLiteral("Quarlex IP address cleared, Quarlex no longer attached to Chamber..."));
    m_view.txtTCPIP = kPrompt;
    m_strBoxAddress = kPrompt;
    m_view.connectEnabled = false;
    m_view.acceptEnabled = false;
    m_view.acceptVisible = true;
    PChanged();
}

// Empty or NONE detaches, and a one-character string is ignored. A valid address is taken as
// accepted without asking the host to store it. Anything else is logged and the box is emptied,
// which through OnAddressChanged asks the host to clear its address.
void QuarlexControl::Quarlex_SetIPAddr(const QString &strTCPIPAddr)
{
    const QString upper = TrimBlanks(strTCPIPAddr).toUpper();
    if (strTCPIPAddr.isEmpty() || upper == u"NONE") {
        m_strBoxAddress = QStringLiteral("None");
        m_view.txtTCPIP = kPrompt;
        m_view.connectEnabled = false;
        m_view.acceptEnabled = false;
    } else if (strTCPIPAddr.size() == 1) {
        return;
    } else if (FCheckIPAddr(strTCPIPAddr)) {
        m_strBoxAddress = strTCPIPAddr;
        PSetAddressText(strTCPIPAddr);
        m_view.connectEnabled = true;
        m_view.acceptEnabled = false;
        m_view.acceptVisible = false;
    } else {
        m_strBoxAddress = QStringLiteral("None");
        PLogMessage(QStringLiteral("TCPIP Setting"),
            QStringLiteral("TCP IP Address not in proper format, and will not be used..."));
        PSetAddressText(QString());
        m_view.connectEnabled = false;
        m_view.acceptEnabled = false;
    }
    PChanged();
}

// A valid address replaces m_strBoxAddress, an empty one clears it, and a malformed one is only
// logged.
bool QuarlexControl::Quarlex_SaveIPAddr(const QString &strTCPIPAddr)
{
    if (strTCPIPAddr.isEmpty()) {
        PLogMessage(QStringLiteral("TCPIP IP Address Cleared"),
            QStringLiteral("Quarlex IP address cleared, Quarlex no longer attached to Chamber..."));
        m_strBoxAddress.clear();
    } else if (!FCheckIPAddr(strTCPIPAddr)) {
        PLogMessage(QStringLiteral("TCPIP IP Address Setting"),
            QStringLiteral("TCP IP Address not in proper format ..., try again..."));
    } else {
        m_strBoxAddress = strTCPIPAddr;
    }
    return false;
}

void QuarlexControl::Quarlex_SetLogEnables(const QString &strLogEnables)
{
    if (strLogEnables.isEmpty())
        return;
    // A string that does not split into eleven parts, ten values plus the part after the trailing
    // comma, is replaced with all zeros.
    m_strLogEnables = strLogEnables.split(u',').size() == 11 ? strLogEnables : kNoEnables;
}

bool QuarlexControl::Quarlex_Connect()
{
    // The prompt test uses the trimmed, upper-cased address, so a padded prompt also counts as
    // unset.
    const QString addr = TrimBlanks(m_strBoxAddress).toUpper();
    if (addr.isEmpty() || addr == kPrompt) {
        PLogMessage(QStringLiteral("TCPIP IP Address Setting"),
            QStringLiteral("TCP IP Address is not set ..., Enter an IP Address and Retry..."));
        return false;
    }
    if (!FCheckIPAddr(m_strBoxAddress)) {
        PLogMessage(QStringLiteral("TCPIP IP Address Setting"),
            QStringLiteral("TCP IP Address not in proper format, and will not be used..."));
        return false;
    }
    return FOpenConnection();
}

bool QuarlexControl::FOpenConnection()
{
    // Any socket state other than closed returns the current flag, so a second call during a
    // connect does not start another.
    if (m_socket->State() != WinsockControl::sckClosed) {
        PShowSocketState();
        return m_blnConnected;
    }
    if (!FCheckIPAddr(m_strBoxAddress)) {
        PLogMessage(QStringLiteral("Connect Status"),
            QStringLiteral("Problem with IP Address format, Please try again.."));
        return m_blnConnected;
    }
    m_view.log.clear();
    m_view.txtEnabled = false;
    m_view.connectVisible = false;
    PChanged();
    m_socket->setRemoteHost(m_strBoxAddress);
    m_socket->setRemotePort(m_remotePort);
    m_socket->Connect();
    PShowSocketState();
    PResetTimeOut();
    m_blnConnected = false;
    // The reply timer serves as the connect deadline with connectMs. The wait ends when
    // OnSocketConnect or tmrTimeOut_Timer sets its flag.
    m_tmrTimeOut.setInterval(m_timing.connectMs);
    m_tmrTimeOut.start();
    // The time-out ends the wait; the bound only guards against a timer that never fires.
    YieldUntil([this] { return m_blnConnected || m_blnTimedOut; }, m_timing.connectMs + 2000);
    PShowSocketState();
    PResetTimeOut();
    if (m_blnConnected) {
        // Must run before PApplyLogEnables. The reset puts m_intCurUnit at -1, so the first poll
        // asks unit 0. Applying the enables sets the hold, so they survive until the sweep first
        // turns downward.
        PResetControl();
        PApplyLogEnables();
        m_view.tabsVisible = true;
        m_view.tabsEnabled = true;
        m_tmrClientPoll.start(m_timing.pollMs);
        m_view.txtEnabled = false;
        m_view.connectEnabled = false;
        m_view.disconnectEnabled = true;
        m_view.acceptEnabled = false;
        m_view.acceptVisible = false;
        PChanged();
        emit QuarlexSocketConnected();
    } else {
        // After a failed connect the socket is closed and the address box is freed for another
        // try.
        PCloseSocket();
        m_tmrClientPoll.stop();
        m_view.txtEnabled = true;
        m_view.connectVisible = true;
        m_view.connectEnabled = true;
        m_view.disconnectEnabled = false;
        PChanged();
    }
    return m_blnConnected;
}

void QuarlexControl::Quarlex_DisConnect()
{
    PCloseConnection();
}

// Saves the enables unless they are already held, then holds them so that the unit clearing in the
// close path cannot overwrite the saved set. The direct tick call sees m_blnConnected false and
// runs PClosePath at once.
void QuarlexControl::PCloseConnection()
{
    m_blnConnected = false;
    m_blnAwaitReply = false;
    m_blnDataValid = false;
    PResetTimeOut();
    PSaveLogEnables();
    m_blnHoldEnables = true;
    m_tmrClientPoll.stop();
    tmrClientPoll_Timer();
}

void QuarlexControl::PCloseSocket()
{
    m_socket->Close();
    // Waits at most closeWaitMs for the socket to report closed, and shows the state whether or
    // not it did.
    YieldUntil([this] { return m_socket->State() == WinsockControl::sckClosed; }, m_timing.closeWaitMs);
    PShowSocketState();
}

void QuarlexControl::OnLogEnableClick(int unit, int value)
{
    // Operator clicks count only for units 0 to 9 whose box is enabled, and only while the control
    // is enabled.
    if (unit < 0 || unit > 9 || !m_view.enabled || !m_view.chkEnabled[size_t(unit)])
        return;
    PSetLogEnableValue(unit, value);
}

void QuarlexControl::PSetLogEnableValue(int unit, int value)
{
    // Setting a box's value runs its click handler, as an operator's click does; the same value
    // changes nothing.
    if (m_view.chkValue[size_t(unit)] == value)
        return;
    m_view.chkValue[size_t(unit)] = value;
    chkLogEnable_Click(unit);
}

void QuarlexControl::chkLogEnable_Click(int unit)
{
    // m_inLogEnableClick stops the handler from running again for the same unit. Value 1 turns
    // export on and 0 turns it off. Any other value blanks the label and leaves blnExport as it
    // was.
    if (m_inLogEnableClick[size_t(unit)])
        return;
    m_inLogEnableClick[size_t(unit)] = true;
    const size_t u = size_t(unit);
    switch (m_view.chkValue[u]) {
    case 1:
        m_view.lblUnit[u] = QStringLiteral("Export ON");
        m_view.lblUnitBack[u] = QuarlexColor::Lit;
        m_units[u].blnExport = true;
        break;
    case 0:
        m_view.lblUnit[u] = QStringLiteral("Export OFF");
        m_view.lblUnitBack[u] = QuarlexColor::ButtonFace;
        m_units[u].blnExport = false;
        break;
    default:
        m_view.lblUnit[u].clear();
        break;
    }
    PSaveLogEnables();
    m_inLogEnableClick[u] = false;
    PChanged();
}

void QuarlexControl::PSaveLogEnables()
{
    if (m_blnHoldEnables)
        return;
    // Builds one digit and a comma per unit from blnExport, for example 1,0,0,0,0,0,0,0,0,0, when
    // only unit 0 exports. It emits only when this text differs from the last one saved.
    QString text;
    for (const QuarlexUnit &u : m_units)
        text += (u.blnExport ? QStringLiteral("1") : QStringLiteral("0")) + u',';
    if (text == m_strLogEnables)
        return;
    m_strLogEnables = text;
    bool ok = false;
    QString notSaved;
    emit QuarlexSaveLogEnables(text, ok, notSaved);
    // The enables stay in force for the exports of this run.
    if (!ok && !notSaved.isEmpty())
        PLogMessage(QStringLiteral("Export Setting"),
            QStringLiteral("Quarlex export settings in use but not saved: ") + notSaved);
}

void QuarlexControl::PApplyLogEnables()
{
    if (m_strLogEnables.isEmpty())
        return;
    // The hold is set before the values are applied, so the save run by each click handler cannot
    // write back a half-applied set; FNextCommand lifts the hold. Each part is rounded half-even,
    // so 1 turns export on and 0 turns it off.
    m_blnHoldEnables = true;
    const QStringList parts = m_strLogEnables.split(u',');
    if (parts.size() != 11) {
        m_strLogEnables = kNoEnables;
        return;
    }
    for (int i = 0; i < 10; ++i)
        PSetLogEnableValue(i, int(RoundHalfEvenToInt(Val(parts[i]))));
}

// Leaves m_blnConnected and m_blnHoldEnables as they are, so FOpenConnection can call this after a
// successful connect. The timed-out flag is cleared through PResetTimeOut.
void QuarlexControl::PResetControl()
{
    m_intCurUnit = -1;
    m_blnAwaitReply = false;
    m_blnPeerClosed = false;
    m_blnRestartSweep = false;
    m_blnSweepDown = false;
    m_blnCommError = false;
    m_blnDataValid = false;
    PSelectInfoTab();
    m_view.tabsEnabled = false;
    PSetLed(4, 0);
    PStatusUpdate(9, QString());
    PClearSensorPage();
    PInitMessageLog();
    PShowSocketState();
    PResetTimeOut();
    PChanged();
}
