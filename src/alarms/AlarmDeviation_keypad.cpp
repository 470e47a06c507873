// The monitor's key pad: one value at a time for a limit, a deviation or an on-delay.
#include "alarms/AlarmDeviation.h"

#include <cfenv>
#include <cmath>

namespace
{
// The most digits a readout may hold; the sign and the point do not count.
constexpr int kMaxDigits = 7;

QString NumberText(double v)
{
    // Up to 15 significant digits, so a whole delay of 30 is stored as "30".
    return QString::number(v, 'g', 15);
}
} // namespace

// Counts ASCII digits only, so "-12.5" gives 3.
int AlarmDeviation::FDigitCount(const QString &text)
{
    int n = 0;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            ++n;
    return n;
}

void AlarmDeviation::OpenEntry(Target target, int i)
{
    // Only items 1..4 can be opened, and only one entry at a time. A call while an entry is open
    // does nothing. Channel 2 takes the even kind: limit 7/8, limit delay 9/10, deviation 11/12,
    // deviation delay 13/14.
    if (i < 1 || i > 4 || m_intEntryKind != 0)
        return;
    const bool ch2 = i >= 3;
    switch (target) {
    case Target::Limit:
        m_intEntryKind = ch2 ? 8 : 7;
        break;
    case Target::LimitDelay:
        if (m_blnAlarmCheck)
            return; // the delay "Set" buttons are off while limit checking runs
        if (m_alarm[size_t(i - 1)].enable != 1) {
            emit StatusMsgUpdate(QStringLiteral("Must enable ")
                + (ch2 ? QStringLiteral("CH 2 ") : QStringLiteral("CH 1 "))
                + (i % 2 ? QStringLiteral("High") : QStringLiteral("Low"))
                + QStringLiteral(" limit check first....."));
            return;
        }
        m_intEntryKind = ch2 ? 10 : 9;
        break;
    case Target::Deviation:
        m_intEntryKind = ch2 ? 12 : 11;
        break;
    case Target::DeviationDelay:
        if (m_blnDevCheck)
            return;
        if (m_dev[size_t(i - 1)].enable != 1) {
            emit StatusMsgUpdate(QStringLiteral("Must enable ")
                + (ch2 ? QStringLiteral("CH 2 ") : QStringLiteral("CH 1 "))
                + (i % 2 ? QStringLiteral("High") : QStringLiteral("Low"))
                + QStringLiteral(" deviation check first....."));
            return;
        }
        m_intEntryKind = ch2 ? 14 : 13;
        break;
    }
    const bool delay = target == Target::LimitDelay || target == Target::DeviationDelay;
    const Item &item = Items(target == Target::Deviation || target == Target::DeviationDelay)[size_t(i - 1)];
    m_entryItem = i;
    m_strDataValue = delay ? item.delay : item.limit;
    // The title names the channel and the item: two channels have the same "High" and "Low".
    m_strDataTitle = (ch2 ? QStringLiteral("CH 2 ") : QStringLiteral("CH 1 ")) + ItemTitle(i).trimmed()
        + (delay ? QStringLiteral(" Delay Secs") : QString());
    // Delay entries hide the sign keys. The current page is saved so that EndEntry can return to
    // it.
    m_signKeys = !delay;
    m_strReadout.clear();
    m_intPrevPage = m_intPageSet;
    PShowAlarmPage(kKeyPadPage);
    emit Changed();
}

void AlarmDeviation::cmdNumber_Click(int index)
{
    if (m_intEntryKind == 0 || index < 0 || index > 11)
        return;
    // This check comes before any key, so once seven digits are in, the sign and point keys are
    // refused as well.
    if (FDigitCount(m_strReadout) >= kMaxDigits) {
        emit StatusMsgUpdate(QStringLiteral("Entry has reached its %1 number limit....").arg(kMaxDigits));
        return;
    }
    // A negative readout is rewritten from its value without the sign ("-12." becomes "12"). A
    // nonzero unsigned readout gains a leading '-'. An empty or zero readout stays unsigned.
    if (index == 10) {
        const double v = LeadingNumber(m_strReadout);
        if (!m_strReadout.isEmpty() && v < 0)
            m_strReadout = NumberText(-v);
        else if (v != 0 && !m_strReadout.contains(u'-'))
            m_strReadout.prepend(u'-');
    } else if (index == 11) {
        if (!m_strReadout.contains(u'.'))
            m_strReadout += u'.';
    } else {
        m_strReadout += QChar(u'0' + index);
    }
    emit Changed();
}

void AlarmDeviation::cmdCntrl_Click(int index)
{
    if (m_intEntryKind == 0)
        return;
    // Cancel ends the entry without storing anything. OK and Clr Value store through PCommitEntry,
    // which ends the entry itself. CE and BS only edit the readout.
    switch (index) {
    case 0:
        EndEntry();
        break;
    case 1:
        m_strReadout.clear();
        break;
    case 2:
        PCommitEntry(false);
        m_signKeys = true;
        break;
    case 3:
        if (!m_strReadout.isEmpty())
            m_strReadout.chop(1);
        break;
    case 4:
        m_strReadout.clear();
        PCommitEntry(true);
        break;
    default:
        break;
    }
    emit Changed();
}

bool AlarmDeviation::KeyPress(int key)
{
    if (m_intEntryKind == 0)
        return false;
    // Backspace (8) and Enter (13) act as BS and OK, and either sign key acts as +/-. Any other
    // key returns false so the host can use it.
    if (key == 8)
        cmdCntrl_Click(3);
    else if (key == 13)
        cmdCntrl_Click(2);
    else if (key == '+' || key == '-')
        cmdNumber_Click(10);
    else if (key == '.')
        cmdNumber_Click(11);
    else if (key >= '0' && key <= '9')
        cmdNumber_Click(key - '0');
    else
        return false;
    return true;
}

void AlarmDeviation::EndEntry()
{
    m_intEntryKind = 0;
    m_entryItem = 0;
    m_strReadout.clear();
    PShowAlarmPage(m_intPrevPage);
}

// The readout, item and kind are read first because EndEntry, at the end, clears all three. A
// stored value ticks the item's box and rebuilds the set-up text.
void AlarmDeviation::PCommitEntry(bool clear)
{
    const QString t = m_strReadout;
    const int i = m_entryItem;
    const int kind = m_intEntryKind;
    const bool deviation = kind >= 11;
    const bool delay = kind == 9 || kind == 10 || kind == 13 || kind == 14;
    if (i >= 1 && i <= 4 && kind >= 7 && kind <= 14) {
        Item &item = Items(deviation)[size_t(i - 1)];
        ItemRow &row = Rows(deviation)[size_t(i - 1)];
        if (!clear && IsNumeric(t)) {
            const double v = LeadingNumber(t);
            if (!delay && !deviation) {
                m_strErrorMsg.clear();
                // The message is emptied first, so a host that does not answer counts as
                // accepting. Mode 7 is used for items 1–2 and mode 8 for items 3–4.
                emit ValidateInput(qint16(i <= 2 ? 7 : 8), float(v), m_strErrorMsg);
                if (!m_strErrorMsg.isEmpty()) {
                    emit StatusMsgUpdate(m_strErrorMsg);
                } else {
                    // The limit is kept to one decimal, so "72" is stored as "72.0".
                    item.limit = QString::number(float(v), 'f', 1);
                    TickItem(false, i, 1);
                    PBuildSetupString();
                }
            } else if (!delay) {
                if (v >= -999.9 && v <= 999.9) {
                    item.limit = QString::number(v, 'f', 1);
                    TickItem(true, i, 1);
                    PBuildSetupString();
                } else {
                    emit StatusMsgUpdate(
                        QStringLiteral("Entry is Out of Bound Limits.., Low = -999.9 , Hi = 999.9"));
                }
            } else if (v >= 1 && v <= 9999) {
                item.delay = NumberText(v);
                TickDelay(deviation, i, 1);
                const int saved = std::fegetround();
                std::fesetround(FE_TONEAREST);
                // A delay of "2.5" keeps its text but arms the row with 2 seconds, keeping the
                // last condition.
                row = ItemRow { row.condition, -1, qint32(std::nearbyint(v)), 0 };
                std::fesetround(saved);
                PBuildSetupString();
            } else {
                emit StatusMsgUpdate(QStringLiteral("Entry is Out of Bound Limits.., Low = 1 , Hi = 9999"));
            }
        } else if (clear && t.isEmpty()) {
            // The boxes' clicks run as the operator's would: an active alarm of the item ends with
            // its clear event instead of staying set with nothing left to clear it.
            if (!delay) {
                // Clr Value on a delay entry clears only the delay. On a limit or deviation entry
                // it also clears the value and unticks the item.
                item.limit.clear();
                TickItem(deviation, i, 0);
            }
            item.delay.clear();
            TickDelay(deviation, i, 0);
            // Zeroing the counters leaves no on-delay armed for the item.
            row.delayPending = row.delaySeconds = row.delayCount = 0;
            PBuildSetupString();
        } else {
            // Reached when OK is pressed on a readout that does not fully read as a number, such
            // as "", "." or "-".
            emit StatusMsgUpdate(QStringLiteral("Invalid Entry try again."));
        }
    }
    EndEntry();
}
