// The counters, the message log, the pages and the box's columns in the chamber's log rows and
// exports.
#include <QMetaObject>

#include <algorithm>

#include "platform/TextRules.h"
#include "platform/WinsockControl.h"
#include "quarlex/QuarlexControl.h"
#include "quarlex/QuarlexText.h"

namespace
{
// Counters wrap here to 1 (never to 0, which only a reset or a set gives).
constexpr qint32 kCounterWrap = 524280;
// AddLogMessage empties the whole log once it holds this many rows, so the log starts over instead
// of dropping only its oldest row.
constexpr int kMaxLogRows = 50;

// Looks up a socket state code 0 to 9 by index in kTexts. Any other value, negatives included,
// gives "Unsupported Error Code". For example, state 7 gives "Connected".
QString SocketStateText(int state)
{
    static const char *const kTexts[]
        = { "Closed", "Open", "Listening", "Connection Pending", "Resolving host", "Host resolved",
              "Connecting", "Connected", "Peer is closing the connection", "Error" };
    return state >= 0 && state <= 9 ? QString::fromLatin1(kTexts[state])
                                    : QStringLiteral("Unsupported Error Code");
}
} // namespace

// Merges change notices. The first call queues one ViewChanged for a later pass of the event loop
// and sets m_changePending. Calls made before that runs do nothing, so many view edits in one
// handler cause a single Render.
void QuarlexControl::PChanged()
{
    if (m_changePending)
        return;
    m_changePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared before the emit, so a change made while ViewChanged is being
            // handled queues a fresh notice instead of being lost.
            m_changePending = false;
            emit ViewChanged();
        },
        Qt::QueuedConnection);
}

// Sets counter 0 to 5 directly, with no wrap; any other index is ignored. It does not call
// PChanged, so the shown number changes only at the next PStatusUpdate(8).
void QuarlexControl::PStatusSet(int intItem, qint32 value)
{
    if (intItem >= 0 && intItem <= 5)
        m_lngStatusCount[size_t(intItem)] = value;
}

// Items 0 to 5 are the counters. Items 6 to 9 act on the commands: 6 records a new current
// command, 7 its raw reply, 8 copies everything into the view and asks for a redraw, and 9 clears
// it all.
void QuarlexControl::PStatusUpdate(int intItem, const QString &varValue)
{
    if (intItem >= 0 && intItem <= 5) {
        qint32 &c = m_lngStatusCount[size_t(intItem)];
        // A non-empty value sets the counter to Val of that text. An empty value counts one up, so
        // a counter at 7 goes to 8 and one at 524280 goes to 1.
        if (!varValue.isEmpty())
            c = qint32(Val(varValue));
        else
            c = c + 1 > kCounterWrap ? 1 : c + 1;
        return;
    }
    switch (intItem) {
    // The current command and its raw data move to the previous slots before the new command is
    // stored. The raw text is cleared, so a command that gets no reply shows no stale data.
    case 6:
        m_strPrevCmd = m_strCurrCmd;
        m_strPrevRaw = m_strCurrRaw;
        m_strCurrCmd = varValue;
        m_strCurrRaw.clear();
        break;
    case 7:
        m_strCurrRaw = varValue;
        break;
    // Only this case copies the counters and commands into the view. Changes made by the other
    // cases stay unseen until it runs.
    case 8:
        m_view.lblStsValue[6] = m_strCurrCmd;
        m_view.lblStsValue[7] = m_strPrevCmd;
        m_view.txtRawData[0] = m_strCurrRaw;
        m_view.txtRawData[1] = m_strPrevRaw;
        for (int i = 0; i <= 5; ++i)
            m_view.lblStsValue[size_t(i)] = QString::number(m_lngStatusCount[size_t(i)]);
        PChanged();
        break;
    // Resets the stored counters and commands but not m_view, and asks for no redraw. The screen
    // keeps the old values until the next case 8.
    case 9:
        m_strCurrCmd.clear();
        m_strCurrRaw.clear();
        m_strPrevCmd.clear();
        m_strPrevRaw.clear();
        m_lngStatusCount.fill(0);
        break;
    default:
        break;
    }
}

// Adds a message row to the log, or refreshes a repeated one, and returns the row's index after
// sorting. New rows get trimmed source and message texts. It returns -1 only if the new row's item
// text is not found again.
int AddLogMessage(
    std::vector<QuarlexLogRow> &log, const QString &source, const QString &message, const QDateTime &now)
{
    // For example, the 51st distinct message lands in an emptied log and gets item "1".
    if (int(log.size()) >= kMaxLogRows)
        log.clear();
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].source == message || log[i].message == message) {
            // A message that repeats keeps one row, with the time of its last report.
            log[i].time = now;
            return int(i);
        }
    // Item numbers count up from 1 in order of arrival since the last clear. The repeat check runs
    // first, so a repeated message never uses up a number.
    const QString item = QString::number(log.size() + 1);
    log.push_back({ item, TrimBlanks(source), TrimBlanks(message), now });
    // Sorted on the row number as text, newest first: row 9 stands above row 10.
    std::stable_sort(log.begin(), log.end(),
        [](const QuarlexLogRow &a, const QuarlexLogRow &b) { return a.item > b.item; });
    // Sorting moves the new row away from where it was pushed. It is found again by its item text,
    // which stays unique because numbers are not reused before a clear.
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].item == item)
            return int(i);
    return -1;
}

// Selects the row just added or refreshed, so Render highlights it and scrolls to it.
void QuarlexControl::PLogMessage(const QString &strSource, const QString &strMessage)
{
    m_view.selectedLogRow = AddLogMessage(m_view.log, strSource, strMessage, QDateTime::currentDateTime());
    PChanged();
}

// Logs the socket's current state under "TCPIP STATUS". When the socket is closed, PShowPrompt is
// first called with empty text.
void QuarlexControl::PShowSocketState()
{
    const int state = m_socket->State();
    if (state == WinsockControl::sckClosed)
        PShowPrompt(QString());
    if (state == WinsockControl::sckConnected && !m_blnCommError && m_view.log.size() > 1) {
        // While the box answers, the log shrinks to its one "Connected" row.
        m_view.log.clear();
        // The old selection would point into an emptied log. PLogMessage then selects the state
        // row it adds.
        m_view.selectedLogRow = -1;
    }
    PLogMessage(QStringLiteral("TCPIP STATUS"), SocketStateText(state));
}

// Empties the message log and its selection, and asks for a redraw.
void QuarlexControl::PInitMessageLog()
{
    m_view.log.clear();
    m_view.selectedLogRow = -1;
    PChanged();
}

// Blanks every sensor name and value text in the view, then asks for a redraw.
void QuarlexControl::PClearSensorPage()
{
    m_view.lblSentype.fill(QString());
    m_view.lblSenVal.fill(QString());
    PChanged();
}

// Pages 0 to 3 are kept; any other value becomes -1. Render shows no frame for -1, and shows frame
// 0 only while the status page is open.
void QuarlexControl::PShowPage(int intPage)
{
    m_view.shownPage = intPage >= 0 && intPage <= 3 ? intPage : -1;
    PChanged();
}

// Acts only when another tab is selected, so a repeated call queues no redraw.
void QuarlexControl::PSelectInfoTab()
{
    if (m_view.selectedTab != 1) {
        m_view.selectedTab = 1;
        PShowPage(1);
    }
}

// Tab numbers start at 1. Tabs 1 and 2 show pages 1 and 2. Tabs 3 to 12 all show the sensor page,
// for unit tab minus 3: tab 3 is unit 0 and tab 12 is unit 9. Clicks are ignored while tabs are
// disabled or out of range.
void QuarlexControl::OnTabClick(int tab)
{
    if (!m_view.tabsEnabled || tab < 1 || tab > 12)
        return;
    m_view.selectedTab = tab;
    if (tab == 1)
        PShowPage(1);
    else if (tab == 2)
        PShowPage(2);
    else {
        PShowPage(3);
        m_intPageUnit = tab - 3;
        PShowUnitPage(m_intPageUnit);
    }
    PChanged();
}

// Only lamp 0 opens the status page, and only while connected. PStatusUpdate(8) fills in the
// counters and commands before the page shows.
void QuarlexControl::OnLedClick(int index)
{
    if (index != 0 || !m_blnConnected)
        return;
    m_view.commStatusOpen = true;
    m_view.tabsVisible = false;
    PStatusUpdate(8, QString());
    PChanged();
}

// The page shown before reappears, because shownPage was not changed while the status page was
// open.
void QuarlexControl::OnCommStatusClose()
{
    m_view.commStatusOpen = false;
    m_view.tabsVisible = true;
    PChanged();
}

// Appends each unit's values, and each unit's field names, to the caller's strings. Empty items
// are skipped inside a unit. For example, units with values {"1","","2"} and {"3"} add "1,2,3".
// intArraySize ends as the comma count of the whole data string.
bool QuarlexControl::Quarlex_FCSVLogData(QString &strCSvData, QString &strCSVFieldName, int &intArraySize)
{
    intArraySize = -1;
    QStringList values, names;
    for (const QuarlexUnit &u : m_units) {
        values << FJoinList(QStringList(u.strValue.begin(), u.strValue.end()), QStringLiteral(","));
        names << FJoinList(QStringList(u.strUUTField.begin(), u.strUUTField.end()), QStringLiteral(","));
    }
    strCSvData += values.join(u',');
    strCSVFieldName += names.join(u',');
    intArraySize = int(strCSvData.count(u','));
    // True when both strings hold the same number of commas. That means as many names as values,
    // as long as no item itself contains a comma.
    return strCSVFieldName.count(u',') == strCSvData.count(u',');
}

// Adds the exported units' columns and titles, but only when the caller's query string already
// holds something and the box is connected. For example, "Time" plus units giving "A,B" becomes
// "Time,A,B", with intArraySize 2.
bool QuarlexControl::Quarlex_FCSVLogExport(QString &strCSVQryStr, QString &strCSVQryFld, int &intArraySize)
{
    if (!strCSVQryStr.isEmpty() && Quarlex_ConnectStatus()) {
        intArraySize = -1;
        QStringList columns, titles;
        for (const QuarlexUnit &u : m_units) {
            // Units whose export is switched off add nothing.
            if (!u.blnExport)
                continue;
            const QString c
                = FJoinList(QStringList(u.strExportCol.begin(), u.strExportCol.end()), QStringLiteral(","));
            const QString t = FJoinList(
                QStringList(u.strExportTitle.begin(), u.strExportTitle.end()), QStringLiteral(","));
            // A unit without a single reading adds nothing: an empty item would not be a column.
            if (c.isEmpty())
                continue;
            columns << c;
            titles << t;
        }
        // The leading comma is added only when some unit contributed, so otherwise the caller's
        // strings stay exactly as they were.
        if (!columns.isEmpty()) {
            strCSVQryStr += u',' + columns.join(u',');
            strCSVQryFld += u',' + titles.join(u',');
        }
    }
    intArraySize = int(strCSVQryStr.count(u','));
    return strCSVQryFld.count(u',') == strCSVQryStr.count(u',');
}
