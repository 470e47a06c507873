#include "profilemodel/StepValidation.h"

#include "platform/TextRules.h"

namespace
{

constexpr float kUnset = clsSTEP::kUnset;

class Checker
{
public:
    Checker(const ProfileDisplay &display, QString &text)
        : m_display(display)
        , m_text(text)
    {
    }

    void fail(const QString &message)
    {
        m_text += message + QStringLiteral("\r\n");
        m_ok = false;
    }

    QString tempPair(float low, float high, qint16 channel) const
    {
        return pair(DisplayValue(m_display, low, channel), DisplayValue(m_display, high, channel));
    }
    static QString pair(double low, double high)
    {
        return PaddedNumberText(low) + QStringLiteral(" and ") + PaddedNumberText(high) + u'.';
    }

    // A channel value: high and low when the channel is allowed, else the disabled rule.
    void channel(float value, bool allowed, float min, float max, qint16 ch, const QString &high,
        const QString &low, const QString &disabled)
    {
        if (allowed) {
            if (value > max)
                fail(high + tempPair(min, max, ch));
            if (value < min && value != kUnset)
                fail(low + tempPair(min, max, ch));
        } else if (value != kUnset) {
            fail(disabled);
        }
    }

    void range(float value, qint16 min, qint16 max, const QString &many, const QString &few)
    {
        if (value > max)
            fail(many + pair(min, max));
        if (value < min && value != kUnset)
            fail(few + pair(min, max));
    }

    void sixty(float value, const QString &many, const QString &few)
    {
        if (value > 59)
            fail(many);
        if (value < 0 && value != kUnset)
            fail(few);
    }

    bool ok() const { return m_ok; }

private:
    const ProfileDisplay &m_display;
    QString &m_text;
    bool m_ok = true;
};

void ramp(const clsSTEP &s, const ProfileLimitsType &l, Checker &c)
{
    c.channel(s.Args(0), l.SPAllowCH1, l.SPCH1Min, l.SPCH1Max, 1,
        QStringLiteral("Channel 1 Setpoint is too high.  CH 1 setpoint must be between "),
        QStringLiteral("Channel 1 Setpoint is too low.  CH 1 setpoint must be between "),
        QStringLiteral("Channel 1 Setpoints are disabled.  You cannot set a setpoint for channel 1."));
    c.channel(s.Args(1), l.SPAllowCH2, l.SPCH2Min, l.SPCH2Max, 2,
        QStringLiteral("Channel 2 Setpoint is too high.  CH 2 setpoint must be between "),
        QStringLiteral("Channel 2 Setpoint is too low.  CH 2 setpoint must be between "),
        QStringLiteral("Channel 2 Setpoints are disabled.  You cannot set a setpoint for channel 2."));
    c.range(s.Args(2), l.SPHourMin, l.SPHourMax,
        QStringLiteral("Too many hours.  Setpoint hours must be between "),
        QStringLiteral("Too few hours.  Setpoint hours must be between "));
    c.sixty(s.Args(3), QStringLiteral("Too many minutes.  Setpoint minutes must be between 0 and 59."),
        QStringLiteral("Too few minutes.  Setpoint minutes must be between 0 and 59."));
    c.sixty(s.Args(4), QStringLiteral("Too many seconds.  Setpoint seconds must be between 0 and 59."),
        QStringLiteral("Too few seconds.  Setpoint seconds must be between 0 and 59."));
    for (int k = 1; k <= 6; ++k) {
        const float e = s.Args(4 + k);
        if (e != 0 && e != 1)
            c.fail(QStringLiteral("Bad event%1 value").arg(k));
        if (e == 1 && !l.SPAllowEvents)
            c.fail(
                QStringLiteral("Bad event%1 value.  Events are disabled. You cannot set event %1.").arg(k));
    }
}

void loop(const clsSTEP &s, const ProfileLimitsType &l, Checker &c)
{
    const float count = s.Args(18);
    if (count < l.JLCountMin)
        c.fail(QStringLiteral("Too few jump counts.  Jump counts must be between ")
            + Checker::pair(l.JLCountMin, l.JLCountMax));
    if (count > l.JLCountMax)
        c.fail(QStringLiteral("Too many jump counts.  Jump counts must be between ")
            + Checker::pair(l.JLCountMin, l.JLCountMax));
    if (!(s.Args(17) < s.StepNum()))
        c.fail(QStringLiteral("Cannot jump ahead in a program."));
    if (s.Args(17) < 1)
        c.fail(QStringLiteral("Cannot jump to line 0."));
}

void hold(const clsSTEP &s, const ProfileLimitsType &l, Checker &c)
{
    c.channel(s.Args(11), l.WFAllowCH1, l.WFCH1Min, l.WFCH1Max, 1,
        QStringLiteral("Channel 1 WaitFor is too high.  CH 1 setpoint must be between "),
        QStringLiteral("Channel 1 WaitFor is too low.  CH 1 setpoint must be between "),
        QStringLiteral("Channel 1 Waitfors are disabled.  You cannot set a setpoint for channel 1."));
    c.channel(s.Args(12), l.WFAllowCH2, l.WFCH2Min, l.WFCH2Max, 2,
        QStringLiteral("Channel 2 Waitfor is too high.  CH 2 setpoint must be between "),
        QStringLiteral("Channel 2 Waitfor is too low.  CH 2 setpoint must be between "),
        QStringLiteral("Channel 2 Waitfors are disabled.  You cannot set a setpoint for channel 2."));
    c.range(s.Args(13), l.WFHourMin, l.WFHourMax,
        QStringLiteral("Too many hours.  Waitfor hours must be between "),
        QStringLiteral("Too few hours.  Waitfor hours must be between "));
    c.sixty(s.Args(14), QStringLiteral("Too many minutes.  Waitfor minutes must be between 0 and 59."),
        QStringLiteral("Too few minutes.  Waitfor minutes must be between 0 and 59."));
    c.sixty(s.Args(15), QStringLiteral("Too many seconds.  Waitfor seconds must be between 0 and 59."),
        QStringLiteral("Too few seconds.  Waitfor seconds must be between 0 and 59."));
    const float input = s.Args(16);
    if (input != 0 && input != 1 && input != kUnset)
        c.fail(QStringLiteral("Bad Waitfor event value."));
    if ((input == 0 || input == 1) && !l.WFAllowEvent)
        c.fail(QStringLiteral("Bad Waitfor event value.  Waitfor Event is disabled."));
}

void start(const clsSTEP &s, const ProfileLimitsType &l, Checker &c)
{
    const QString disabled
        = QStringLiteral("Autostart steps are disabled.  You cannot add an autostart step.");
    const auto field = [&](int index, auto rules) {
        if (s.Args(index) != kUnset && !l.ASAllowStart)
            c.fail(disabled);
        else
            rules(s.Args(index));
    };
    field(19, [&](float v) {
        c.range(v, l.ASDaysMin, l.ASDaysMax,
            QStringLiteral("Too many days.  Autostart days must be between "),
            QStringLiteral("Too few days.  Autostart days must be between "));
    });
    field(20, [&](float v) {
        c.range(v, l.ASHourMin, l.ASHourMax,
            QStringLiteral("Too many hours.  Autostart hours must be between "),
            QStringLiteral("Too few hours.  Autostart hours must be between "));
    });
    field(21, [&](float v) {
        c.sixty(v, QStringLiteral("Too many minutes.  Autostart minutes must be between 0 and 59."),
            QStringLiteral("Too few minutes.  Autostart minutes must be between 0 and 59."));
    });
}

} // namespace

bool ValidateStep(
    const clsSTEP &step, const ProfileLimitsType &limits, const ProfileDisplay &display, QString &text)
{
    text.clear();
    Checker c(display, text);
    switch (step.StepType()) {
    case clsSTEP::Ramp:
        ramp(step, limits, c);
        break;
    case clsSTEP::Loop:
        loop(step, limits, c);
        break;
    case clsSTEP::Hold:
        hold(step, limits, c);
        break;
    case clsSTEP::Start:
        start(step, limits, c);
        break;
    case clsSTEP::Stop:
        if (step.Args(22) != 0 && step.Args(22) != 1)
            c.fail(QStringLiteral("Bad stop step type"));
        break;
    default:
        text = QStringLiteral("Invalid Step Type");
        return false;
    }
    return c.ok();
}
