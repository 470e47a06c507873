// Watlow F4: the published register map. Values are signed 16-bit integers with one implied decimal
// place (606 = 1); 901 is 1 for degrees C, 0 for degrees F; output powers are percent times 100.
// Profiles are edited through 4000 (profile), 4001 (step) and 4002 (action: 1 create, 2 insert step,
// 3 delete profile, 4 delete step, 5 start); the step registers 4003-4060 belong to the selected
// step, 4003 being its type (0 autostart, 1 ramp time, 2 ramp rate, 3 soak, 4 jump, 5 end); reading
// 4003 of a step that does not exist gives -31300. 3500 + 10 (N - 1) and the nine registers after it
// hold the name of profile N, one character each, which 25 := 0 saves. 1209 resumes, 1210 holds, 1217 ends a
// run; 200 is the run state (0 idle, 2 running, 3 holding).
#include "SimModel.h"

#include <QMap>

namespace
{

constexpr int kNoStep = -31300;

class SimWF4 : public SimModel
{
public:
    using SimModel::SimModel;
    int controllerId() const override { return 7; }
    QChar separator() const override { return u','; }
    WriteAck writeAck() const override { return WriteAck::Never; }

    bool value(int code, QString *t) const override
    {
        const auto x10 = [](double v) { return Scaled(v, 10); };
        switch (code) {
        case 700:
        case 753:
            *t = Int(m.run == SimChamber::Run::Running ? 2 : m.run == SimChamber::Run::Holding ? 3 : 0);
            return true;
        case 703:
            *t = Flag(!m.unitF);
            return true;
        case 704:
        case 705:
        case 706: // output 1A heats
        case 760:
        case 761: // type K
            *t = QStringLiteral("1");
            return true;
        case 709: // output 1B cools
            *t = QStringLiteral("2");
            return true;
        case 711:
            *t = x10(sp(0));
            return true;
        case 712:
            *t = x10(sp(1));
            return true;
        case 713:
            *t = x10(pv(0));
            return true;
        case 714:
            *t = x10(pv(1));
            return true;
        case 716:
            *t = Scaled(m.heat(0), 100);
            return true;
        case 717:
            *t = Scaled(m.cool(0), 100);
            return true;
        case 718:
            *t = Scaled(m.heat(1), 100);
            return true;
        case 719:
            *t = Scaled(m.cool(1), 100);
            return true;
        case 737:
            *t = x10(sp(0));
            return true;
        case 738:
            *t = x10(sp(1));
            return true;
        case 739:
            *t = x10(low(0));
            return true;
        case 740:
            *t = x10(high(0));
            return true;
        case 741:
            *t = x10(low(1));
            return true;
        case 742:
            *t = x10(high(1));
            return true;
        case 743:
            *t = Int(m.currentStepNumber());
            return true;
        case 744:
            *t = Int(m.running() ? stepType(m_runProfile, m.currentStepNumber()) : 0);
            return true;
        case 754:
            *t = Int(40 - m_profiles.size());
            return true;
        case 755: {
            int used = 0;
            for (const auto &p : m_profiles)
                used += int(p.size());
            *t = Int(256 - used);
            return true;
        }
        case 765: // input 2 measures %rh
            *t = Flag(m.ch2Kind == SimChamber::Channel2::Humidity);
            return true;
        case 767:
        case 768:
        case 769: {
            const int s = int(m.stepRemainingSeconds());
            *t = Int(code == 767 ? s / 3600 : code == 768 ? s / 60 % 60 : s % 60);
            return true;
        }
        default:
            if (code >= 720 && code <= 734 && code % 2 == 0) {
                *t = Flag(m.events[(code - 720) / 2]);
                return true;
            }
            // No alarm, no input error, jump count 0, thermocouple input, temperature units, error
            // latching off, outputs 2A and 2B off.
            if (code == 701 || code == 702 || code == 707 || code == 708 || code == 710 || code == 715
                || code == 745 || code == 757 || code == 758 || code == 764 || code == 766) {
                *t = QStringLiteral("0");
                return true;
            }
            return false;
        }
    }

    bool write(int key, const QString &v) override
    {
        const int n = qRound(Number(v));
        switch (key) {
        case 703:
            m.unitF = n == 0;
            return true;
        case 711:
        case 712:
            m.setSetPoint(key - 711, n / 10.0);
            return true;
        case 739:
        case 741:
            setLow((key - 739) / 2, n / 10.0);
            return true;
        case 740:
        case 742:
            setHigh((key - 740) / 2, n / 10.0);
            return true;
        case 749: // 4002 := 5: start the selected profile at the selected step
            return startSelected();
        case 750:
            m.resume();
            return true;
        case 751:
            m.hold();
            return true;
        case 752:
            m.stop();
            return true;
        default:
            if (key >= 720 && key <= 734 && key % 2 == 0) {
                m.events[(key - 720) / 2] = n != 0;
                return true;
            }
            return false;
        }
    }

    bool readExtra(int reg, qint16 *v) override
    {
        if (reg == 4000 || reg == 4001) {
            *v = qint16(reg == 4000 ? m_profile : m_step);
            return true;
        }
        if (reg == 4003) {
            *v = qint16(stepType(m_profile, m_step));
            return true;
        }
        if (isNameRegister(reg)) {
            *v = qint16(m_names.value(reg, 0));
            return true;
        }
        if (isStepRegister(reg) || reg == 25) {
            *v = qint16(m_profiles.value(m_profile).value(m_step).value(reg, 0));
            return true;
        }
        return false;
    }

    bool writeExtra(int reg, qint16 v) override
    {
        if (reg != 4000 && reg != 4001 && reg != 4002 && reg != 25 && !isStepRegister(reg)
            && !isNameRegister(reg))
            return false;
        if (reg == 4002 && (v == 1 || v == 3))
            m.beginProfile();
        m.receive(QStringLiteral("W %1,%2").arg(reg).arg(v));
        switch (reg) {
        case 4000:
            m_profile = v;
            break;
        case 4001:
            m_step = v;
            break;
        case 4002:
            if (v == 1 || v == 2)
                m_profiles[m_profile][m_step];
            else if (v == 3)
                m_profiles.remove(m_profile);
            else if (v == 4)
                m_profiles[m_profile].remove(m_step);
            else if (v == 5)
                startSelected();
            break;
        case 25: // save
            m.profileComplete = true;
            m.profileName = profileName(m_profile);
            break;
        default:
            if (isNameRegister(reg)) {
                m_names[reg] = v;
                break;
            }
            m_profiles[m_profile][m_step][reg] = v;
            break;
        }
        buildSteps(m_profile);
        return true;
    }

private:
    static bool isStepRegister(int reg) { return reg >= 4003 && reg <= 4060; }
    static bool isNameRegister(int reg) { return reg >= 3500 && reg < 3900; }

    // Profile N's name: ten characters, one a register, from 3500 + 10 (N - 1).
    QString profileName(int profile) const
    {
        QString name;
        const int first = 3500 + 10 * (profile - 1);
        for (int r = first; r < first + 10; ++r) {
            const int c = m_names.value(r, 32);
            name += c > 32 && c < 127 ? QChar(c) : QChar(u' ');
        }
        return name.trimmed();
    }

    int stepType(int profile, int step) const
    {
        const auto p = m_profiles.constFind(profile);
        if (p == m_profiles.constEnd() || !p->contains(step))
            return kNoStep;
        return p->value(step).value(4003, 0);
    }

    bool startSelected()
    {
        m_runProfile = m_profile;
        buildSteps(m_profile);
        return m.start(m_step);
    }

    // The steps of a profile as the chamber runs them; the end step (type 5) ends the run.
    void buildSteps(int profile)
    {
        m.steps.clear();
        const auto p = m_profiles.constFind(profile);
        if (p == m_profiles.constEnd())
            return;
        for (auto it = p->constBegin(); it != p->constEnd(); ++it) {
            const QMap<int, int> &r = it.value();
            const int type = r.value(4003, 0);
            if (type == 5)
                break;
            SimStep s;
            s.number = it.key();
            s.text = QStringLiteral("type %1").arg(type);
            const double h = r.value(4009), mi = r.value(4010), se = r.value(4011);
            if (type == 1 || type == 2) {
                s.target[0] = m.fromDisplay(0, r.value(4044) / 10.0);
                if (r.contains(4045))
                    s.target[1] = m.fromDisplay(1, r.value(4045) / 10.0);
            }
            if (type == 2) {
                // Ramp rate in units per minute from wherever the set point stands.
                const double rate = r.value(4043) / 10.0;
                s.seconds = rate > 0 ? std::abs(s.target[0] - m.ch[0].sp) / rate * 60.0 : 0;
            } else if (type == 1 || type == 3) {
                s.seconds = h * 3600 + mi * 60 + se;
            } else {
                s.seconds = 0;
            }
            m.steps.append(s);
        }
    }

    QMap<int, QMap<int, QMap<int, int>>> m_profiles; // profile -> step -> register -> value
    QMap<int, int> m_names; // the name registers
    int m_profile = 1, m_step = 1, m_runProfile = 1;
};

} // namespace

std::unique_ptr<SimModel> MakeSimWF4(SimChamber &c)
{
    return std::make_unique<SimWF4>(c);
}
