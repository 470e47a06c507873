// Tavrel 4: a register controller. Mode letter, alarm codes, one decimal place for both channels,
// unit characters, readings as integers times 10, outputs 0..32700 for 0..100 %.
// Profile: the compiled register writes of 8942..9607; a step's writes arrive in the step table's
// column order, so a register written a second time opens the next step; the Stop step's first-step
// flag (8976 := 1) ends the profile, and the next write begins a new one. 9016 is the step number,
// 9020/9022 the set points, 9114/9115 the ramp time (hours and minutes, or minutes and seconds with
// the time-base bit set). The window has no run control for this controller: writing the mode letter
// R (82) runs the stored profile.
#include "SimModel.h"

#include <QMap>

namespace
{

constexpr int kFullOutput = 32700;

class SimQY4 : public SimModel
{
public:
    using SimModel::SimModel;
    int controllerId() const override { return 2; }
    QChar separator() const override { return u','; }

    bool value(int code, QString *t) const override
    {
        const auto x10 = [](double v) { return Scaled(v, 10); };
        const auto out = [](double percent) { return Int(percent * kFullOutput / 100.0); };
        switch (code) {
        case 200: // mode letter
            *t = Int(m.run == SimChamber::Run::Running  ? 'R'
                    : m.run == SimChamber::Run::Holding ? 'H'
                    : m.on                              ? 'A'
                                                        : 'M');
            return true;
        case 203:
            *t = QStringLiteral("1");
            return true;
        case 206:
            *t = QStringLiteral("32");
            return true;
        case 208:
            *t = Int(m.unitF ? 'F' : 'C');
            return true;
        case 209:
            *t = Int('%');
            return true;
        case 210:
            *t = Int('R');
            return true;
        case 211:
            *t = Int('H');
            return true;
        case 213:
            *t = x10(sp(0));
            return true;
        case 214:
            *t = x10(sp(1));
            return true;
        case 215:
            *t = x10(pv(0));
            return true;
        case 216:
            *t = x10(pv(1));
            return true;
        case 217:
            *t = out(m.heat(0));
            return true;
        case 218:
            *t = out(m.heat(1));
            return true;
        case 219:
            *t = out(m.cool(0));
            return true;
        case 220:
            *t = out(m.cool(1));
            return true;
        case 229:
            *t = m_timeBase ? QStringLiteral("8") : QStringLiteral("0");
            return true;
        case 230:
            *t = x10(low(0));
            return true;
        case 231:
            *t = x10(high(0));
            return true;
        case 232:
            *t = x10(low(1));
            return true;
        case 233:
            *t = x10(high(1));
            return true;
        default:
            if (code >= 222 && code <= 227) {
                *t = Flag(m.events[code - 222]);
                return true;
            }
            // Alarms (201, 202), the unused registers of the block (204, 205, 207, 212, 221, 228).
            if (code >= 200 && code <= 233) {
                *t = QStringLiteral("0");
                return true;
            }
            return false;
        }
    }

    bool write(int key, const QString &v) override
    {
        const double n = Number(v);
        switch (key) {
        case 200:
            if (n == 'R')
                return m.start();
            if (n == 'H')
                m.hold();
            else if (n == 'A')
                m.on = true;
            else if (n == 'M') {
                m.on = false;
                m.stop();
            }
            return true;
        case 208:
            if (n == 'F' || n == 'C')
                m.unitF = n == 'F';
            return true;
        case 213:
        case 214:
            m.setSetPoint(key - 213, n / 10.0);
            return true;
        case 229:
            m_timeBase = (qRound(n) & 8) != 0;
            return true;
        case 230:
        case 232:
            setLow((key - 230) / 2, n / 10.0);
            return true;
        case 231:
        case 233:
            setHigh((key - 231) / 2, n / 10.0);
            return true;
        default:
            if (key >= 222 && key <= 227) {
                m.events[key - 222] = n != 0;
                return true;
            }
            return false;
        }
    }

    bool readExtra(int reg, qint16 *v) override
    {
        if (reg < 8942 || reg > 9607)
            return false;
        *v = qint16(m_current.value(reg, 0));
        return true;
    }

    bool writeExtra(int reg, qint16 v) override
    {
        if (reg < 8942 || reg > 9607)
            return false;
        if (m.profileComplete) {
            m.beginProfile();
            closeStep();
        }
        m.receive(QStringLiteral("W %1,%2").arg(reg).arg(v));
        if (m_current.contains(reg))
            closeStep();
        m_current[reg] = v;
        updateStep();
        if (reg == 8976 && v == 1)
            m.profileComplete = true;
        return true;
    }

private:
    // The step being received becomes a step of the profile as its registers arrive.
    void updateStep()
    {
        SimStep s;
        s.number = m_current.value(9016, int(m.steps.size()) + (m_open ? 0 : 1));
        if (m_current.contains(9020))
            s.target[0] = m.fromDisplay(0, m_current.value(9020) / 10.0);
        if (m_current.contains(9022))
            s.target[1] = m.fromDisplay(1, m_current.value(9022) / 10.0);
        if (m_current.contains(9114) || m_current.contains(9115)) {
            const int a = m_current.value(9114), b = m_current.value(9115);
            s.seconds = m_timeBase ? a * 60.0 + b : a * 3600.0 + b * 60.0;
        }
        s.text = QStringLiteral("%1 registers").arg(m_current.size());
        if (m_open)
            m.steps.last() = s;
        else
            m.steps.append(s);
        m_open = true;
    }
    void closeStep()
    {
        m_current.clear();
        m_open = false;
    }

    bool m_timeBase = false;
    QMap<int, int> m_current;
    bool m_open = false;
};

} // namespace

std::unique_ptr<SimModel> MakeSimQY4(SimChamber &c)
{
    return std::make_unique<SimQY4>(c);
}
