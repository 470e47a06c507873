// The monitor's set-up text, its channel configuration and the operator's switches and boxes.
#include "alarms/AlarmDeviation.h"

#include <QTimer>

namespace
{
// A list field of the set-up text: four values, "" when it has fewer (the part then does not parse).
bool FourValues(const QString &field, QStringList *values)
{
    *values = field.split(u',');
    // More than four values also pass; callers read only the first four. An empty field splits
    // into one value, so it fails.
    return values->size() >= 4;
}

// Applies pick to each of the four items and joins the results with commas. For example, limits
// "80", "", "" and "20" give "80,,,20".
QString Join4(const std::array<AlarmDeviation::Item, 4> &items, QString (*pick)(const AlarmDeviation::Item &))
{
    QStringList out;
    for (const AlarmDeviation::Item &item : items)
        out << pick(item);
    return out.join(u',');
}
} // namespace

QString AlarmDeviation::cPCTLSetup() const
{
    // Gives an empty string until a setup has been taken or built. After that it gives "alarm
    // part|deviation part".
    return m_blnConfigured ? m_strAlarmPart + u'|' + m_strDevPart : QString();
}

// i must be 1 to 4; nothing checks it here. An enabled item starts green. An enabled delay starts
// its row pending (-1) with the seconds read from the delay text, and a disabled delay gets a
// cleared row.
void AlarmDeviation::ApplyTakenItem(bool deviation, int i)
{
    Item &item = Items(deviation)[size_t(i - 1)];
    ItemRow &row = Rows(deviation)[size_t(i - 1)];
    if (item.enable == 1)
        item.stat.back = kGreen;
    else
        item.stat = Paint {};
    if (item.delayEnable == 1) {
        item.delayStat.back = kGreen;
        row = ItemRow { 0, -1, DelaySeconds(item.delay), 0 };
    } else {
        item.delayStat = Paint {};
        row = ItemRow {};
    }
}

// The alarm part is five ';' fields: the temperature flag, then the limits, enables, delays and
// delay enables, each a list of four. An example is "-1;80,20,,;1,1,0,0;30,,,;1,0,0,0".
bool AlarmDeviation::TakeAlarmPart(const QString &part)
{
    const QStringList fields = part.split(u';');
    if (fields.size() != 5)
        return false;
    QStringList l, e, d, f;
    // A list with fewer than four values cannot say what each item holds: the part is not set.
    if (!FourValues(fields[1], &l) || !FourValues(fields[2], &e) || !FourValues(fields[3], &d)
        || !FourValues(fields[4], &f))
        return false;
    // Items change only after all four lists have passed, so a failed part leaves the items as
    // they were. Any non-zero leading number selects temperature mode, which PBuildSetupString
    // writes as "-1".
    m_blnTempMode = LeadingNumber(fields[0]) != 0.0;
    for (int i = 1; i <= 4; ++i) {
        Item &item = m_alarm[size_t(i - 1)];
        item.limit = l[i - 1];
        item.enable = int(LeadingNumber(e[i - 1]));
        item.delay = d[i - 1];
        item.delayEnable = int(LeadingNumber(f[i - 1]));
        ApplyTakenItem(false, i);
    }
    return true;
}

// The deviation part holds the same four lists as the alarm part, without the leading flag.
bool AlarmDeviation::TakeDevPart(const QString &part)
{
    const QStringList fields = part.split(u';');
    if (fields.size() != 4)
        return false;
    QStringList v, e, d, f;
    if (!FourValues(fields[0], &v) || !FourValues(fields[1], &e) || !FourValues(fields[2], &d)
        || !FourValues(fields[3], &f))
        return false;
    for (int i = 1; i <= 4; ++i) {
        Item &item = m_dev[size_t(i - 1)];
        item.limit = v[i - 1];
        item.enable = int(LeadingNumber(e[i - 1]));
        item.delay = d[i - 1];
        item.delayEnable = int(LeadingNumber(f[i - 1]));
        ApplyTakenItem(true, i);
    }
    return true;
}

void AlarmDeviation::cFPCTLSetup(const QString &vNewValue)
{
    // A setup is taken only once; after the first call m_blnConfigured stays true and later calls
    // are ignored.
    if (m_blnConfigured)
        return;
    const QStringList parts = vNewValue.split(u'|');
    if (parts.size() == 2) {
        m_strAlarmPart = parts[0];
        m_strDevPart = parts[1];
        // Both parts are tried even when the first fails, so a good alarm part is kept beside a
        // bad deviation part.
        const bool alarmTaken = TakeAlarmPart(m_strAlarmPart);
        const bool devTaken = TakeDevPart(m_strDevPart);
        m_blnConfigured = alarmTaken && devTaken;
    }
    // When taken, the text becomes the last one sent, so it is not echoed back. Otherwise,
    // including when there are not exactly two '|' parts, the monitor still becomes configured. It
    // rebuilds the text from its items, and because the last text was cleared, PSendSetupUpdate
    // emits it.
    if (m_blnConfigured) {
        m_strLastSetup = m_strAlarmPart + u'|' + m_strDevPart;
    } else {
        m_strLastSetup.clear();
        m_blnConfigured = true;
        PBuildSetupString();
    }
    PRefreshStatusList(1);
    emit Changed();
}

void AlarmDeviation::PBuildSetupString()
{
    // This writes the same format that TakeAlarmPart and TakeDevPart read. It sends the result
    // only if it differs from the last text sent.
    if (!m_blnConfigured)
        return;
    const auto limit = [](const Item &it) { return it.limit; };
    const auto enable = [](const Item &it) { return QString::number(it.enable); };
    const auto delay = [](const Item &it) { return it.delay; };
    const auto delayEnable = [](const Item &it) { return QString::number(it.delayEnable); };
    const QString t = m_blnTempMode ? QStringLiteral("-1") : QStringLiteral("0");
    m_strAlarmPart = t + u';' + Join4(m_alarm, limit) + u';' + Join4(m_alarm, enable) + u';'
        + Join4(m_alarm, delay) + u';' + Join4(m_alarm, delayEnable);
    m_strDevPart = Join4(m_dev, limit) + u';' + Join4(m_dev, enable) + u';' + Join4(m_dev, delay) + u';'
        + Join4(m_dev, delayEnable);
    PSendSetupUpdate();
    PRefreshStatusList(1);
}

void AlarmDeviation::PSendSetupUpdate()
{
    if (!m_blnConfigured)
        return;
    const QString s = m_strAlarmPart + u'|' + m_strDevPart;
    // The last text is updated only after the emit, so a repeated rebuild with no change sends
    // nothing.
    if (s == m_strLastSetup)
        return;
    emit AlarmSetupUpdate(s);
    m_strLastSetup = s;
}

void AlarmDeviation::cFPCHamberConfig(bool blnTempMode, bool blnDualChanMode, qint32 lngChambermode)
{
    m_blnDualChanMode = blnDualChanMode;
    m_lngChamberMode = lngChambermode;
    // Channel 2 shows only in dual-channel mode with chamber modes other than 1, 2 or 3.
    m_blnCH2Visible = blnDualChanMode && lngChambermode != 1 && lngChambermode != 2 && lngChambermode != 3;
    PBuildStatusList();
    if (m_blnConfigured) {
        // Once configured, a change of unit converts the stored limits and resends the setup.
        // Before that, the mode is only recorded, since TakeAlarmPart will set it from the setup
        // text.
        if (blnTempMode != m_blnTempMode) {
            m_blnTempMode = blnTempMode;
            PConvertLimits();
            PBuildSetupString();
        }
    } else {
        m_blnTempMode = blnTempMode;
    }
    PSetChannelCaptions();
    emit Changed();
}

void AlarmDeviation::PConvertLimits()
{
    // Mode 4 converts all four alarm limits; other modes convert only channel 1's two. Deviation
    // limits are never converted.
    const int last = m_lngChamberMode == 4 ? 4 : 2;
    for (int i = 1; i <= last; ++i) {
        QString &caption = m_alarm[size_t(i - 1)].limit;
        if (caption.isEmpty())
            continue;
        const double v = LeadingNumber(caption);
        // m_blnTempMode already holds the new unit, so true converts to Celsius. For example, 212
        // becomes (212 - 32) * 5 / 9 = 100.0, and back, 100 becomes 212.0.
        const double converted = m_blnTempMode ? (v - 32.0) * 5.0 / 9.0 : 9.0 / 5.0 * v + 32.0;
        caption = QString::number(converted, 'f', 1);
        // A value just below zero can round to "-0.0". For example, 31.99 °F gives -0.0056, which
        // is shown as "0.0".
        if (caption == QLatin1String("-0.0"))
            caption = QStringLiteral("0.0");
    }
}

void AlarmDeviation::PSetChannelCaptions()
{
    // The degree sign followed by C or F, depending on the temperature mode.
    const QString unit = QChar(0xB0) + QString(m_blnTempMode ? u'C' : u'F');
    const QString ch1 = QStringLiteral("Channel 1 ");
    switch (m_lngChamberMode) {
    case 1:
        m_ch1Caption = ch1 + unit;
        m_ch2Caption = QStringLiteral("Channel 2");
        break;
    case 2:
        m_ch1Caption = QStringLiteral("Channel 1 %RH");
        m_ch2Caption = QStringLiteral("Channel 2");
        break;
    case 3:
        m_ch1Caption = QStringLiteral("Channel 1 Torr");
        m_ch2Caption = QStringLiteral("Channel 2");
        break;
    case 4:
        m_ch1Caption = ch1 + unit;
        m_ch2Caption = QStringLiteral("Channel 2 ") + unit;
        break;
    case 5:
        m_ch1Caption = ch1 + unit;
        m_ch2Caption = QStringLiteral("Channel 2 %RH");
        break;
    case 6:
        m_ch1Caption = ch1 + unit;
        m_ch2Caption = QStringLiteral("Channel 2 Torr");
        break;
    case 8:
        m_ch1Caption = ch1 + unit;
        m_ch2Caption = QStringLiteral("Channel 2 Kft");
        break;
    default:
        // Mode 7 (temperature and vibration) and unknown modes keep the captions they have.
        break;
    }
}

// ---- the operator's boxes and switches ----

void AlarmDeviation::ResetItemRow(bool deviation, int i)
{
    Item &item = Items(deviation)[size_t(i - 1)];
    ItemRow &row = Rows(deviation)[size_t(i - 1)];
    // The condition and the count are always cleared. The delay is armed again only if it is
    // enabled and numeric; otherwise the row holds no delay. The delay colour is set only in the
    // armed case.
    row.condition = 0;
    row.delayCount = 0;
    if (item.delayEnable == 1 && IsNumeric(item.delay)) {
        row.delayPending = -1;
        row.delaySeconds = DelaySeconds(item.delay);
        item.delayStat = Paint { kGreen, kBlack };
    } else {
        row.delayPending = 0;
        row.delaySeconds = 0;
    }
}

void AlarmDeviation::ItemEnableClick(bool deviation, int i)
{
    // m_blnBusyItems stops a click from running again while it is in progress. item.enable must
    // already hold the new value, as TickItem sets it.
    if (!m_blnConfigured || m_blnBusyItems)
        return;
    m_blnBusyItems = true;
    Item &item = Items(deviation)[size_t(i - 1)];
    // Ticking an item whose limit is not numeric is undone: enable goes back to 0 and its row
    // resets.
    if (item.enable == 1 && IsNumeric(item.limit)) {
        item.stat.back = kGreen;
    } else {
        item.enable = 0;
        item.stat = Paint {};
        ResetItemRow(deviation, i);
    }
    // State numbers 1 to 4 are the limit items and 5 to 8 the deviation items.
    PSetAlarmState(qint16(deviation ? i + 4 : i), 0);
    m_blnBusyItems = false;
    PBuildSetupString();
    emit Changed();
}

void AlarmDeviation::DelayEnableClick(bool deviation, int i)
{
    if (!m_blnConfigured || m_blnBusyItems)
        return;
    m_blnBusyItems = true;
    Item &item = Items(deviation)[size_t(i - 1)];
    ItemRow &row = Rows(deviation)[size_t(i - 1)];
    if (item.delayEnable == 1 && IsNumeric(item.delay)) {
        item.delayStat.back = kGreen;
        row.delayPending = -1;
    } else {
        item.delayEnable = 0;
        item.delayStat = Paint {};
        row.delayPending = 0;
    }
    // The seconds are read again in both branches and the count restarts, so a changed delay text
    // takes effect on the next tick.
    row.delaySeconds = DelaySeconds(item.delay);
    row.delayCount = 0;
    m_blnBusyItems = false;
    PBuildSetupString();
    emit Changed();
}

void AlarmDeviation::TickItem(bool deviation, int i, int value)
{
    // Code that sets a box to the value it has runs no click.
    Item &item = Items(deviation)[size_t(i - 1)];
    // A non-zero value counts as 1.
    if (item.enable == (value ? 1 : 0))
        return;
    item.enable = value ? 1 : 0;
    ItemEnableClick(deviation, i);
}

void AlarmDeviation::TickDelay(bool deviation, int i, int value)
{
    Item &item = Items(deviation)[size_t(i - 1)];
    if (item.delayEnable == (value ? 1 : 0))
        return;
    item.delayEnable = value ? 1 : 0;
    DelayEnableClick(deviation, i);
}

void AlarmDeviation::SetAlarmEnable(int i, int value)
{
    if (i >= 1 && i <= 4)
        TickItem(false, i, value);
}

void AlarmDeviation::SetDevEnable(int i, int value)
{
    if (i >= 1 && i <= 4)
        TickItem(true, i, value);
}

void AlarmDeviation::SetAlarmDelayEnable(int i, int value)
{
    // The delay boxes are locked while limit checking is on.
    if (i >= 1 && i <= 4 && !m_blnAlarmCheck)
        TickDelay(false, i, value);
}

void AlarmDeviation::SetDevDelayEnable(int i, int value)
{
    // Locked while deviation checking is on, as the limit delays are while limit checking is on.
    if (i >= 1 && i <= 4 && !m_blnDevCheck)
        TickDelay(true, i, value);
}

void AlarmDeviation::SetLimitText(bool deviation, int i, const QString &text)
{
    if (i < 1 || i > 4)
        return;
    // The text is stored as typed, with no numeric check. Colours are only re-judged by a later
    // click or by switching checking.
    Items(deviation)[size_t(i - 1)].limit = text;
    PBuildSetupString();
    emit Changed();
}

void AlarmDeviation::SetDelayText(bool deviation, int i, const QString &text)
{
    if (i < 1 || i > 4)
        return;
    Items(deviation)[size_t(i - 1)].delay = text;
    PBuildSetupString();
    emit Changed();
}

void AlarmDeviation::CheckSwitch(bool deviation, bool ticked)
{
    bool &check = deviation ? m_blnDevCheck : m_blnAlarmCheck;
    std::array<Item, 4> &items = Items(deviation);
    // Switching on needs at least one enabled item. If there is none, the box is unticked and a
    // status message is sent. Ticks that match the current state only update the timer.
    if (ticked && !check) {
        const bool any
            = std::any_of(items.begin(), items.end(), [](const Item &it) { return it.enable == 1; });
        if (any) {
            check = true;
        } else {
            (deviation ? m_chkDevCheck : m_chkLimitCheck) = false;
            emit StatusMsgUpdate(deviation
                    ? QStringLiteral("At least one Deviation check must be activated....")
                    : QStringLiteral("At least one Alarm check must be activated...."));
        }
    } else if (!ticked && check) {
        check = false;
        for (int i = 1; i <= 4; ++i) {
            Item &item = items[size_t(i - 1)];
            // Switching off repaints each item green if it is enabled with a numeric limit, white
            // otherwise. It also resets its row and clears its state.
            item.stat = Paint { item.enable == 1 && IsNumeric(item.limit) ? kGreen : kWhite, kBlack };
            ResetItemRow(deviation, i);
            PSetAlarmState(qint16(deviation ? i + 4 : i), 0);
        }
    }
    // The status timer runs while either kind of checking is on.
    if (m_blnAlarmCheck || m_blnDevCheck)
        tmrStatus->start();
    else
        tmrStatus->stop();
}

void AlarmDeviation::SetLimitCheck(bool ticked)
{
    // The box state is kept even before configuration, but checking only switches once configured.
    m_chkLimitCheck = ticked;
    if (m_blnConfigured)
        CheckSwitch(false, ticked);
    emit Changed();
}

void AlarmDeviation::SetDevCheck(bool ticked)
{
    m_chkDevCheck = ticked;
    if (m_blnConfigured)
        CheckSwitch(true, ticked);
    emit Changed();
}

void AlarmDeviation::SetFaxEmailAlert(bool ticked)
{
    m_chkFaxEmail = ticked;
    if (m_blnConfigured && !m_blnBusyFaxEmail) {
        // The alert flag is sent as it stands. Then, if the flag is off after the emit,
        // PApplyFaxEmailAnswer unticks the box.
        emit FaxEmailAlertEnable(m_blnFaxEmailAlert);
        PApplyFaxEmailAnswer();
    }
    emit Changed();
}

void AlarmDeviation::PApplyFaxEmailAnswer()
{
    // The busy flag keeps SetFaxEmailAlert from emitting again while the box is being corrected.
    if (m_blnBusyFaxEmail)
        return;
    m_blnBusyFaxEmail = true;
    if (m_chkFaxEmail && !m_blnFaxEmailAlert)
        m_chkFaxEmail = false;
    m_blnBusyFaxEmail = false;
}

void AlarmDeviation::uFaxEmailAlertSet(bool on)
{
    // The host switched the alerting off by itself: the box follows without asking it again.
    if (on || !m_chkFaxEmail)
        return;
    m_blnFaxEmailAlert = false;
    PApplyFaxEmailAnswer();
    emit Changed();
}

void AlarmDeviation::ClearSettings(int n)
{
    // n = 1 resets the four limit items, n = 2 the four deviation items, and both resend the
    // setup. n = 3 refreshes the status list with 0. Any other n only emits Changed.
    if (n == 1 || n == 2) {
        const bool deviation = n == 2;
        for (int i = 1; i <= 4; ++i) {
            Items(deviation)[size_t(i - 1)] = Item {};
            Rows(deviation)[size_t(i - 1)] = ItemRow {};
        }
        PBuildSetupString();
    } else if (n == 3) {
        PRefreshStatusList(0);
    }
    emit Changed();
}
