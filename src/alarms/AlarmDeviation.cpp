/*
 * Evaluates the monitor and keeps its records. The feeds store the channel values and their
 * one-decimal texts. A one-second timer compares those values against the limit and deviation
 * items. PSetAlarmState turns a change of a point's state into an AlarmStatusUpdate and stamps the
 * matching row of the status summary. PResetAlarmControl puts the fields back to their start state
 * and stops the timer. PBuildStatusList and PRefreshStatusList end in PBuildPrintList, so the
 * fixed-width print text follows the summary rows.
 */
#include "alarms/AlarmDeviation.h"

#include <QTimer>

#include <cfenv>
#include <cmath>

namespace
{
// Types 1..8 in item order. Limit items are types 1..4 and deviation items 5..8, because
// PCheckItems adds 4 for a deviation. FAlarmTypeName indexes this table with type - 1.
const char *const kTypeNames[] = { "CH1 ALARM HIGH", "CH1 ALARM LOW", "CH2 ALARM HIGH", "CH2 ALARM LOW",
    "CH1 DEVIATION HIGH", "CH1 DEVIATION LOW", "CH2 DEVIATION HIGH", "CH2 DEVIATION LOW" };

// "#0.0": at least one digit before the point, exactly one after.
QString OneDecimal(double v)
{
    return QString::number(v, 'f', 1);
}

// Cuts the text to width, then pads it with spaces, so every column is exactly width characters
// wide. For example, Fixed("TIME ALM STARTED ", 20) keeps the 17 characters and adds three spaces.
QString Fixed(const QString &text, int width)
{
    return text.left(width).leftJustified(width, u' ');
}
} // namespace

// PResetAlarmControl runs after the timer exists because it stops tmrStatus. The timer is a child
// of the monitor, and each one-second timeout runs tmrStatus_Timer.
AlarmDeviation::AlarmDeviation(QObject *parent)
    : QObject(parent)
    , tmrStatus(new QTimer(this))
{
    tmrStatus->setInterval(1000);
    connect(tmrStatus, &QTimer::timeout, this, &AlarmDeviation::tmrStatus_Timer);
    PResetAlarmControl();
}

AlarmDeviation::~AlarmDeviation()
{
    tmrStatus->stop();
}

void AlarmDeviation::PResetAlarmControl()
{
    // Index 0 is unused. All 24 points go to 0 here without any clear events.
    m_intAlarmState.fill(0);
    m_lngAlarmClr = -1;
    m_lngChamberMode = 0;
    m_dteLogDateTime = QDateTime(QDate::currentDate(), QTime(0, 0));
    m_lngLogTimeIndex = 0;
    m_intEntryKind = 0;
    PShowAlarmPage(-1);
    m_chkLimitCheck = m_chkDevCheck = m_chkFaxEmail = false;
    m_intSelectedTab = 1;
    m_lngAlmItem.fill({});
    m_lngDevItem.fill({});
    m_blnDualChanMode = true;
    m_blnCH2Visible = true;
    // Rows are rebuilt from the items' current enable values. Since m_blnCH2Visible was just set
    // true, all eight rows appear, each with "None" times.
    PBuildStatusList();
    m_strSetInfo.clear();
    m_blnInfoCursor = false;
    m_strErrorMsg.clear();
    // Until the host feeds again, the evaluation compares against kNoValue.
    m_sngCH1Actual = m_sngCH2Actual = m_sngCH1SetPT = m_sngCH2SetPT = kNoValue;
    m_blnConfigured = false;
    m_strAlarmPart.clear();
    m_strDevPart.clear();
    m_strLastSetup.clear();
    m_blnAlarmCheck = m_blnDevCheck = m_blnFaxEmailAlert = false;
    m_valueText.fill(QString());
    for (Item &item : m_alarm)
        item.stat = item.delayStat = Paint {};
    for (Item &item : m_dev)
        item.stat = item.delayStat = Paint {};
    tmrStatus->stop();
}

// 0..2 pick their value; any other number, including a negative one, returns the channel 2 set
// point.
float AlarmDeviation::Value(int which) const
{
    switch (which) {
    case 0:
        return m_sngCH1Actual;
    case 1:
        return m_sngCH2Actual;
    case 2:
        return m_sngCH1SetPT;
    default:
        return m_sngCH2SetPT;
    }
}

// While the monitor is disabled the feed is dropped, and the value and its text stay as they were.
// The text slot follows ValueText's order (0 ch1 SP, 1 ch1 PV, 2 ch2 SP, 3 ch2 PV), not Value's.
void AlarmDeviation::cCH1_Actual(float v)
{
    if (!m_blnEnabled)
        return;
    m_sngCH1Actual = v;
    m_valueText[1] = OneDecimal(v);
    emit Changed();
}

void AlarmDeviation::cCH2_Actual(float v)
{
    if (!m_blnEnabled)
        return;
    m_sngCH2Actual = v;
    m_valueText[3] = OneDecimal(v);
    emit Changed();
}

void AlarmDeviation::cCH1_SetPT(float v)
{
    if (!m_blnEnabled)
        return;
    m_sngCH1SetPT = v;
    m_valueText[0] = OneDecimal(v);
    emit Changed();
}

void AlarmDeviation::cCH2_SetPT(float v)
{
    if (!m_blnEnabled)
        return;
    m_sngCH2SetPT = v;
    m_valueText[2] = OneDecimal(v);
    emit Changed();
}

qint16 AlarmDeviation::cPAlarmCheckEnabled() const
{
    // Adds 1 for limit checking and 2 for deviation checking, so both on gives 3.
    return qint16((m_blnAlarmCheck ? 1 : 0) + (m_blnDevCheck ? 2 : 0));
}

void AlarmDeviation::setEnabled(bool on)
{
    // Turning off blanks the four shown texts but keeps the stored numbers. Feeds and ticks are
    // then ignored until it is turned back on.
    m_blnEnabled = on;
    if (!on)
        m_valueText.fill(QString());
    emit Changed();
}

bool AlarmDeviation::TimerRunning() const
{
    return tmrStatus->isActive();
}

// Reads an optional sign, ASCII digits and at most one point, then converts only that prefix. "
// -12.5abc" gives -12.5 and "1.2.3" gives 1.2; "." or "abc" give 0 because no digit was seen.
double AlarmDeviation::LeadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    if (n < t.size() && (t[n] == u'+' || t[n] == u'-'))
        ++n;
    bool digits = false, point = false;
    while (n < t.size()) {
        // The code-point check keeps digits of other scripts out of the prefix, although isDigit
        // accepts them.
        if (t[n].isDigit() && t[n].unicode() < 128) {
            digits = true;
        } else if (t[n] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        ++n;
    }
    if (!digits)
        return 0.0;
    return t.left(n).toDouble();
}

// Unlike LeadingNumber, the whole trimmed text must convert: "12" passes, while "12abc" and an
// empty text fail.
bool AlarmDeviation::IsNumeric(const QString &text)
{
    bool ok = false;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    t.toDouble(&ok);
    return ok;
}

qint32 AlarmDeviation::DelaySeconds(const QString &text)
{
    // Whole seconds, halves to even as the old runtime rounds.
    const int saved = std::fegetround();
    // The caller's rounding mode is saved and restored around nearbyint. Under FE_TONEAREST, "2.5"
    // gives 2 and "3.5" gives 4.
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(LeadingNumber(text));
    std::fesetround(saved);
    // A value outside the qint32 range returns 0 instead of being cast.
    if (r > 2147483647.0 || r < -2147483648.0)
        return 0;
    return qint32(r);
}

// 9..24 name spare points; any number outside 1..24 gives an empty text.
QString AlarmDeviation::FAlarmTypeName(qint32 lngType)
{
    if (lngType >= 1 && lngType <= 8)
        return QString::fromLatin1(kTypeNames[lngType - 1]);
    if (lngType >= 9 && lngType <= 24)
        return QStringLiteral("SPARE #") + QString::number(lngType);
    return QString();
}

QString AlarmDeviation::FEnabledText(qint16 v)
{
    // Only 0 and 1 have a text; any other value reads as empty.
    return v == 0 ? QStringLiteral("No") : v == 1 ? QStringLiteral("Yes") : QString();
}

// Uses a twelve-hour clock with unpadded month, day and hour. Hour 0 shows as 12 with "a";
// 13:05:09 shows as "1:05:09 p".
QString AlarmDeviation::AlarmTimeText(const QDateTime &t)
{
    const QTime time = t.time();
    int h = time.hour() % 12;
    if (h == 0)
        h = 12;
    return QStringLiteral("%1/%2/%3 %4:%5:%6 %7")
        .arg(t.date().month())
        .arg(t.date().day())
        .arg(t.date().year(), 4, 10, QLatin1Char('0'))
        .arg(h)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QLatin1Char('a') : QLatin1Char('p'));
}

QString AlarmDeviation::FAlarmStatusString() const
{
    QStringList parts;
    // Points 1..24 in order, with index 0 skipped. If only point 2 is active the result is
    // "0,1,0,…" with 24 entries.
    for (int i = 1; i <= 24; ++i)
        parts << QString::number(m_intAlarmState[size_t(i)]);
    return parts.join(u',');
}

// ---- evaluation ----

void AlarmDeviation::tmrStatus_Timer()
{
    // The timer keeps firing, but nothing is checked until the monitor is both enabled and
    // configured.
    if (!m_blnEnabled || !m_blnConfigured)
        return;
    if (m_blnAlarmCheck)
        PCheckItems(false);
    if (m_blnDevCheck)
        PCheckItems(true);
    emit Changed();
}

bool AlarmDeviation::ItemCondition(bool deviation, int i) const
{
    // Items 1..2 read channel 1 and items 3..4 read channel 2. Odd items fire above their edge and
    // even items below it, strictly.
    const float actual = i <= 2 ? m_sngCH1Actual : m_sngCH2Actual;
    if (!deviation) {
        const float limit = float(LeadingNumber(m_alarm[size_t(i - 1)].limit));
        return (i % 2 == 1) ? actual > limit : actual < limit;
    }
    // For a deviation, the item's text is a band around the set point. With set point 50 and band
    // "2.5", the edge is 52.5 for a high item and 47.5 for a low one.
    const float setPoint = i <= 2 ? m_sngCH1SetPT : m_sngCH2SetPT;
    const double band = float(LeadingNumber(m_dev[size_t(i - 1)].limit));
    const float edge = (i % 2 == 1) ? float(double(setPoint) + band) : float(double(setPoint) - band);
    return (i % 2 == 1) ? actual > edge : actual < edge;
}

void AlarmDeviation::PCheckItems(bool deviation)
{
    // The condition is recorded in every row, but only items with enable == 1 change their paint
    // or their point.
    for (int i = 1; i <= 4; ++i) {
        Item &item = Items(deviation)[size_t(i - 1)];
        ItemRow &row = Rows(deviation)[size_t(i - 1)];
        const bool holds = ItemCondition(deviation, i);
        row.condition = holds ? -1 : 0;
        if (item.enable != 1)
            continue;
        const qint16 type = qint16(deviation ? i + 4 : i);
        if (holds) {
            // With no on-delay pending the point is set on every tick, and PSetAlarmState reports
            // only the first of these.
            if (row.delayPending == 0) {
                // The label flashes while the alarm is active.
                item.stat = item.stat.fore == kBlack ? Paint { kRed, kWhite } : Paint { kGreen, kBlack };
                PSetAlarmState(type, 1);
            } else {
                // Each held tick counts one second. Reaching delaySeconds only disarms the delay,
                // so the point rises on the next tick: with 3 seconds, ticks 1–3 count and tick 4
                // raises it.
                ++row.delayCount;
                if (row.delayCount >= row.delaySeconds) {
                    row.delayPending = 0;
                    row.delayCount = 0;
                }
                if (item.delayStat.fore == kBlack)
                    item.delayStat = Paint { kRed, kWhite };
            }
        } else {
            // When the condition fails, the point clears (reported only if it was active) and the
            // delay is re-armed from the item's text. The next hold therefore waits out the full
            // delay again. A delayEnable other than 0 or 1 leaves the row untouched.
            PSetAlarmState(type, 0);
            if (item.delayEnable == 1) {
                row.delayPending = -1;
                row.delaySeconds = DelaySeconds(item.delay);
                row.delayCount = 0;
                if (item.delayStat.fore == kWhite)
                    item.delayStat = Paint { kGreen, kBlack };
            } else if (item.delayEnable == 0) {
                row.delayPending = 0;
                row.delaySeconds = DelaySeconds(item.delay);
                row.delayCount = 0;
            }
            // Only a label left in the red phase goes back to green.
            if (item.stat.back == kRed)
                item.stat = Paint { kGreen, kBlack };
        }
    }
}

// m_lngAlarmClr ends as 0 on a start, as the type on a clear, as -1 on a repeat set, and as -2
// when nothing changed or the input was out of range. The code is 2000 + type, so type 6 gives
// 2006.
void AlarmDeviation::PSetAlarmState(qint16 intAlarmType, qint16 intState)
{
    m_lngAlarmClr = -2;
    const qint32 code = 2000 + intAlarmType;
    m_blnGraphEnable = m_chkGraph;
    if (intAlarmType < 1 || intAlarmType > 24 || (intState != 0 && intState != 1))
        return;
    StatusRow *row = nullptr;
    // A row is matched by its ALM text. Points 9..24, and rows 3, 4, 7 and 8 while channel 2 is
    // hidden, have no row: their state changes but no time is written.
    for (StatusRow &r : m_statusList)
        if (r.alm == QString::number(intAlarmType))
            row = &r;
    qint16 &stored = m_intAlarmState[size_t(intAlarmType)];
    if (stored == 0 && intState == 1) {
        m_lngAlarmClr = 0;
        stored = 1;
        // The status string is built after stored has changed, so the new point already reads 1 in
        // it.
        emit AlarmStatusUpdate(m_blnGraphEnable, m_dteLogDateTime, m_lngLogTimeIndex, m_lngAlarmClr,
            intAlarmType, code, FAlarmStatusString());
        if (row) {
            row->started = AlarmTimeText(m_dteLogDateTime);
            row->cleared = QStringLiteral("None");
        }
    } else if (stored == 1 && intState == 0) {
        m_lngAlarmClr = intAlarmType;
        stored = 0;
        emit AlarmStatusUpdate(m_blnGraphEnable, m_dteLogDateTime, m_lngLogTimeIndex, m_lngAlarmClr,
            intAlarmType, code, FAlarmStatusString());
        if (row)
            row->cleared = AlarmTimeText(m_dteLogDateTime);
    } else if (stored == 1 && intState == 1) {
        m_lngAlarmClr = -1;
    }
    // Rebuilt on every in-range call, even when nothing changed.
    PBuildPrintList();
}

// ---- status summary ----

void AlarmDeviation::PBuildStatusList()
{
    m_statusList.clear();
    for (int n = 1; n <= 8; ++n) {
        // With channel 2 hidden, its limit and deviation rows are left out. ALM is the item
        // number, which also serves as the alarm type.
        if (!m_blnCH2Visible && (n == 3 || n == 4 || n == 7 || n == 8))
            continue;
        const Item &item = n <= 4 ? m_alarm[size_t(n - 1)] : m_dev[size_t(n - 5)];
        m_statusList.append({ QString::number(n), FEnabledText(qint16(item.enable)), FAlarmTypeName(n),
            QStringLiteral("None"), QStringLiteral("None") });
    }
    PBuildPrintList();
}

// 0 resets the times of every row, 1 only those of disabled items, and any other value keeps them.
// ENA is always refreshed. Rows that match no visible item are skipped.
void AlarmDeviation::PRefreshStatusList(qint32 lngTimesReset)
{
    for (StatusRow &row : m_statusList) {
        const int n = int(LeadingNumber(row.alm));
        const Item *item = nullptr;
        if (n == 1 || n == 2 || ((n == 3 || n == 4) && m_blnCH2Visible))
            item = &m_alarm[size_t(n - 1)];
        else if (n == 5 || n == 6 || ((n == 7 || n == 8) && m_blnCH2Visible))
            item = &m_dev[size_t(n - 5)];
        if (!item)
            continue;
        row.ena = FEnabledText(qint16(item->enable));
        if (lngTimesReset == 0 || (lngTimesReset == 1 && item->enable == 0))
            row.started = row.cleared = QStringLiteral("None");
    }
    PBuildPrintList();
}

void AlarmDeviation::PBuildPrintList()
{
    // With no rows, the previous print text stays.
    if (m_statusList.isEmpty())
        return;
    const QString gap(5, u' ');
    // Columns are 5, 5, 20, 20 and 20 wide, separated by five spaces, and each line ends with '\r'
    // alone.
    QString text = Fixed(QStringLiteral("ALM"), 5) + gap + Fixed(QStringLiteral("ENA"), 5) + gap
        + Fixed(QStringLiteral("DESCRIPTIOM"), 20) + gap + Fixed(QStringLiteral("TIME ALM STARTED "), 20)
        + gap + Fixed(QStringLiteral("TIME ALM CLEARED "), 20) + u'\r';
    for (const StatusRow &r : m_statusList)
        text += Fixed(r.alm, 5) + gap + Fixed(r.ena, 5) + gap + Fixed(r.description, 20) + gap
            + Fixed(r.started, 20) + gap + Fixed(r.cleared, 20) + u'\r';
    m_strPrintList = text;
}
