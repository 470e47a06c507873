// Tavrel 3: status words, readings as integers times 10 (normal range: DIP word 0), outputs in
// percent, ";" between values.
#include "SimModel.h"

namespace
{

class SimQY3 : public SimModel
{
public:
    using SimModel::SimModel;
    int controllerId() const override { return 1; }

    bool value(int code, QString *t) const override
    {
        const auto x10 = [](double v) { return Scaled(v, 10); };
        switch (code) {
        case 122: // DIP switches: normal range, warm start
        case 101: // alarm flags
        case 102: // hardware error
        case 103: // communication error
        case 124:
        case 128: // input word 2: every input closed, so the output word drives the tool bar
        case 154: // calibration offset
        case 158: // auto tune off
            *t = QStringLiteral("0");
            return true;
        case 100:
        case 123:
            *t = Flag(m.on);
            return true;
        case 104:
            *t = Flag(m.unitF);
            return true;
        case 105:
            *t = Flag(m.run == SimChamber::Run::Running);
            return true;
        case 106:
        case 159:
        case 161:
            *t = x10(sp(0));
            return true;
        case 107:
        case 160:
        case 162:
            *t = x10(sp(1));
            return true;
        case 108:
            *t = x10(pv(0));
            return true;
        case 109:
            *t = x10(pv(1));
            return true;
        case 110:
            *t = Int(m.heat(0));
            return true;
        case 111:
            *t = Int(m.cool(0));
            return true;
        case 112:
            *t = Int(m.heat(1));
            return true;
        case 113:
            *t = Int(m.cool(1));
            return true;
        case 125:
            *t = Flag(m.ch[1].on);
            return true;
        case 127: // input word: bit 5 set, bit 7 clear tells a humidity channel 2, bit 5 clear pressure
            *t = m.ch2Kind == SimChamber::Channel2::Pressure ? QStringLiteral("0") : QStringLiteral("32");
            return true;
        case 129:
        case 130:
            *t = Flag(m.extra[code - 129]);
            return true;
        case 132:
            *t = x10(low(0));
            return true;
        case 133:
            *t = x10(high(0));
            return true;
        case 134:
            *t = x10(low(1));
            return true;
        case 135:
            *t = x10(high(1));
            return true;
        case 136: // guaranteed soak band
            *t = QStringLiteral("50");
            return true;
        case 145: { // step status: program, step, layout 0 (h m s at fields 5-7); layout 4 when idle
            if (!m.running()) {
                *t = QStringLiteral("1 0 4");
                return true;
            }
            const int s = int(m.stepRemainingSeconds());
            *t = QStringLiteral("1 %1 0 0 0 %2 %3 %4")
                     .arg(m.currentStepNumber())
                     .arg(s / 3600)
                     .arg(s / 60 % 60)
                     .arg(s % 60);
            return true;
        }
        case 146: // jumps: remaining and done
            *t = QStringLiteral("0 0");
            return true;
        case 151: // output status word: bit 1 is the chamber output
            *t = m.on ? QStringLiteral("2") : QStringLiteral("0");
            return true;
        case 152:
            *t = x10(high(0));
            return true;
        case 153:
            *t = x10(low(0));
            return true;
        case 155:
        case 156:
            *t = QStringLiteral("50");
            return true;
        case 157:
            *t = QStringLiteral("10");
            return true;
        default:
            if (code >= 114 && code <= 119) {
                *t = Flag(m.events[code - 114]);
                return true;
            }
            return false;
        }
    }

    bool write(int key, const QString &v) override
    {
        const double n = Number(v);
        switch (key) {
        case 104:
            m.unitF = n != 0;
            return true;
        case 106:
        case 107:
            m.setSetPoint(key - 106, n / 10.0);
            return true;
        case 120:
            m.on = true;
            return true;
        case 121:
        case 124:
            m.on = false;
            return true;
        case 123:
            m.on = n != 0;
            return true;
        case 125:
        case 126:
            m.ch[1].on = key == 125 && n != 0;
            return true;
        case 129:
        case 130:
            m.extra[key - 129] = n != 0;
            return true;
        case 132:
        case 134:
            setLow((key - 132) / 2, n / 10.0);
            return true;
        case 133:
        case 135:
            setHigh((key - 133) / 2, n / 10.0);
            return true;
        case 147:
            return m.start();
        case 148:
            m.hold();
            return true;
        case 149:
            m.resume();
            return true;
        default:
            if (key >= 114 && key <= 119) {
                m.events[key - 114] = n != 0;
                return true;
            }
            return false;
        }
    }

    bool command(const QString &c) override { return takeStepCommand(c); }
};

} // namespace

std::unique_ptr<SimModel> MakeSimQY3(SimChamber &c)
{
    return std::make_unique<SimQY3>(c);
}
