#include "SimChamber.h"

#include <QtGlobal>

namespace
{

double Toward(double from, double to, double maxStep)
{
    if (std::abs(to - from) <= maxStep)
        return to;
    return from + (to > from ? maxStep : -maxStep);
}

QString Number(double v)
{
    return std::isnan(v) ? QStringLiteral("-") : QString::number(v, 'f', 2);
}

} // namespace

void SimChamber::tick(double dt)
{
    if (run == Run::Running && stepIndex >= 0 && stepIndex < steps.size()) {
        stepElapsed += dt * timeScale;
        const SimStep &s = steps.at(stepIndex);
        const double length = s.seconds >= 0 ? s.seconds : defaultStepSeconds;
        // The set point ramps from where the step began to the step's target over the step's time.
        const double f = length > 0 ? qMin(1.0, stepElapsed / length) : 1.0;
        for (int c = 0; c < 2; ++c)
            if (!std::isnan(s.target[c]))
                ch[c].sp = m_stepStart[c] + (s.target[c] - m_stepStart[c]) * f;
        if (stepElapsed >= length) {
            if (stepIndex + 1 < steps.size())
                enterStep(stepIndex + 1);
            else
                stop();
        }
    }
    for (int c = 0; c < 2; ++c) {
        const double goal
            = on && ch[c].on ? ch[c].sp : (c == 0 || ch2Kind == Channel2::Temperature ? ambient : ch[c].pv);
        ch[c].pv = Toward(ch[c].pv, goal, rate * dt);
    }
}

void SimChamber::beginProfile()
{
    received.clear();
    steps.clear();
    profileName.clear();
    profileComplete = false;
}

bool SimChamber::start(int fromStep)
{
    if (steps.isEmpty())
        return false;
    int index = 0;
    for (int i = 0; i < steps.size(); ++i)
        if (steps.at(i).number == fromStep) {
            index = i;
            break;
        }
    on = true;
    run = Run::Running;
    enterStep(index);
    return true;
}

void SimChamber::hold()
{
    if (run == Run::Running)
        run = Run::Holding;
}

void SimChamber::resume()
{
    if (run == Run::Holding)
        run = Run::Running;
}

void SimChamber::stop()
{
    run = Run::Idle;
    stepIndex = -1;
    stepElapsed = 0;
}

int SimChamber::currentStepNumber() const
{
    return running() && stepIndex >= 0 && stepIndex < steps.size() ? steps.at(stepIndex).number : 0;
}

double SimChamber::stepRemainingSeconds() const
{
    if (!running() || stepIndex < 0 || stepIndex >= steps.size())
        return 0;
    const SimStep &s = steps.at(stepIndex);
    return qMax(0.0, (s.seconds >= 0 ? s.seconds : defaultStepSeconds) - stepElapsed);
}

double SimChamber::heat(int c) const
{
    return on && ch[c].on ? qBound(0.0, (ch[c].sp - ch[c].pv) * 10.0, 100.0) : 0.0;
}

double SimChamber::cool(int c) const
{
    return on && ch[c].on ? qBound(0.0, (ch[c].pv - ch[c].sp) * 10.0, 100.0) : 0.0;
}

void SimChamber::enterStep(int index)
{
    stepIndex = index;
    stepElapsed = 0;
    for (int c = 0; c < 2; ++c)
        m_stepStart[c] = ch[c].sp;
}

QString SimChamber::stateLine() const
{
    static const char *runs[] = { "idle", "running", "holding" };
    return QStringLiteral("pv1=%1 sp1=%2 pv2=%3 sp2=%4 on=%5 unit=%6 run=%7 step=%8 events=%9")
        .arg(Number(ch[0].pv), Number(ch[0].sp), Number(ch[1].pv), Number(ch[1].sp))
        .arg(on ? 1 : 0)
        .arg(unitF ? QStringLiteral("F") : QStringLiteral("C"))
        .arg(QLatin1String(runs[int(run)]))
        .arg(currentStepNumber())
        .arg([this] {
            QString e;
            for (bool b : events)
                e += b ? u'1' : u'0';
            return e;
        }());
}

QStringList SimChamber::profileLines() const
{
    QStringList out;
    for (const QString &c : received)
        out << QStringLiteral("RX ") + c;
    for (const SimStep &s : steps)
        out << QStringLiteral("STEP %1 target1=%2 target2=%3 seconds=%4 %5")
                   .arg(s.number)
                   .arg(Number(s.target[0]), Number(s.target[1]), Number(s.seconds), s.text);
    if (!profileName.isEmpty())
        out << QStringLiteral("NAME ") + profileName;
    return out;
}
