// The monitor's pages as the operator moves between them, the switches' ticks and what the pages lock
// while checking runs, and the info line of the "Control" page.
#include "alarms/AlarmDeviation.h"

namespace
{
const char *const kItemTitles[] = { "High", "Low", "High", " Low" };
const char *const kLimitStates[]
    = { " CH1 HIGH ALARM", " CH1 LOW ALARM", " CH2 HIGH ALARM", " CH2 LOW ALARM" };
const char *const kDevStates[] = { " CH1 HIGH DEV", " CH1 LOW DEV", " CH2 HIGH DEV", " CH2 LOW DEV" };
} // namespace

QString AlarmDeviation::ItemTitle(int i)
{
    return i >= 1 && i <= 4 ? QString::fromLatin1(kItemTitles[i - 1]) : QString();
}

QString AlarmDeviation::StateCaption(bool deviation, int i)
{
    if (i < 1 || i > 4)
        return QString();
    return QString::fromLatin1(deviation ? kDevStates[i - 1] : kLimitStates[i - 1]);
}

// Pages 1 to 4 are shown directly and close the key pad. The key pad page leaves m_intPageSet
// alone, so the page beneath it is still known. -1 returns to page 1. Any other value changes
// nothing.
void AlarmDeviation::PShowAlarmPage(int page)
{
    if (page >= 1 && page <= 4) {
        m_intPageSet = page;
        m_blnKeyPadShown = false;
    } else if (page == kKeyPadPage) {
        // The tab strip is locked while the key pad shows: only its OK or Cancel ends the entry.
        m_blnKeyPadShown = true;
    } else if (page == -1) {
        m_intPageSet = 1;
        m_blnKeyPadShown = false;
    }
}

// Tabs are numbered from 1. The chosen tab is recorded even before the monitor is configured, but
// the page only switches once it is. Nothing happens while the key pad shows.
void AlarmDeviation::tbAlarmControl_Click(int tab)
{
    if (tab < 1 || tab > 4 || m_blnKeyPadShown)
        return;
    m_intSelectedTab = tab;
    if (m_blnConfigured)
        PShowAlarmPage(tab);
    emit Changed();
}

// This only acts at design time. Value 5 opens the key pad and, unlike entry at run time, also
// records 5 as the page set.
void AlarmDeviation::setUPageSet(int value)
{
    if (!m_blnDesignTime)
        return;
    if (value >= 1 && value <= 4) {
        m_intSelectedTab = value;
        PShowAlarmPage(value);
    } else if (value == 5) {
        PShowAlarmPage(kKeyPadPage);
        m_intPageSet = 5;
    }
    emit Changed();
}

// Indexes 0, 1 and 2 are the Control page's limit, deviation and fax/email boxes, in that order.
bool AlarmDeviation::ControlTicked(int index) const
{
    switch (index) {
    case 0:
        return m_chkLimitCheck;
    case 1:
        return m_chkDevCheck;
    case 2:
        return m_chkFaxEmail;
    default:
        return false;
    }
}

// n uses the Clear buttons' numbers: 1 for limits, 2 for deviations, 3 for the summary. The
// summary may be cleared only while both kinds of checking are off.
bool AlarmDeviation::ClearButtonVisible(int n) const
{
    switch (n) {
    case 1:
        return !m_blnAlarmCheck;
    case 2:
        return !m_blnDevCheck;
    case 3:
        return !m_blnAlarmCheck && !m_blnDevCheck;
    default:
        return false;
    }
}

// An empty limit clears the line. For example, limit "80" enabled with delay "30" disabled gives "
// Set to 80, is ENABLED.delay is 30 secs, is DISABLED."
void AlarmDeviation::ShowSetInfo(bool deviation, int i)
{
    if (i < 1 || i > 4)
        return;
    const Item &item = Items(deviation)[size_t(i - 1)];
    if (item.limit.isEmpty()) {
        PClearSetInfo();
        return;
    }
    // The texts run together as the operators have always read them ("ENABLED.delay is", ", , no").
    QString info = QStringLiteral(" Set to ") + item.limit + QStringLiteral(", ");
    if (deviation)
        info += item.enable == 1 ? QStringLiteral("is ENABLED, ") : QStringLiteral("is DISABLED, ");
    else
        info += item.enable == 1 ? QStringLiteral("is ENABLED.") : QStringLiteral("is DISABLED.");
    if (!item.delay.isEmpty()) {
        info += (deviation ? QStringLiteral("delay set to ") : QStringLiteral("delay is ")) + item.delay
            + QStringLiteral(" secs, ")
            + (item.delayEnable == 1 ? QStringLiteral("is ENABLED.") : QStringLiteral("is DISABLED."));
    } else {
        info += QStringLiteral(", no DELAY set.");
    }
    // Changed is skipped only when the text is the same and the cursor already shows. An equal
    // text with the cursor off is still shown again.
    if (info == m_strSetInfo && m_blnInfoCursor)
        return;
    m_strSetInfo = info;
    m_blnInfoCursor = true;
    emit Changed();
}

void AlarmDeviation::PClearSetInfo()
{
    // Once the line is empty and the cursor is off, repeated clears emit nothing.
    if (m_strSetInfo.isEmpty() && !m_blnInfoCursor)
        return;
    m_strSetInfo.clear();
    m_blnInfoCursor = false;
    emit Changed();
}
