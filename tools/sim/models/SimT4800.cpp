// Thermotron 4800: status words as integers, readings as plain decimals, ";" between values. Run
// states (bits 0-2 of DST): 0 stop, 2 run manual, 3 run program, 4 hold program.
#include "SimModel.h"

namespace
{

class SimT4800 : public SimModel
{
public:
    using SimModel::SimModel;
    int controllerId() const override { return 8; }

    bool value(int code, QString *t) const override
    {
        switch (code) {
        case 800: // bit 0 channel 2 in use, bit 1 degrees F
            *t = Int((m.ch[1].on ? 1 : 0) | (m.unitF ? 2 : 0));
            return true;
        case 801:
            *t = Int(m.run == SimChamber::Run::Running  ? 3
                    : m.run == SimChamber::Run::Holding ? 4
                    : m.on                              ? 2
                                                        : 0);
            return true;
        case 802:
        case 803:
        case 804:
        case 820:
            *t = QStringLiteral("0");
            return true;
        case 805:
            *t = Int(m.unitF ? 'F' : 'C');
            return true;
        case 806:
            *t = Dec1(sp(0));
            return true;
        case 807:
            *t = Dec1(pv(0));
            return true;
        case 808:
            *t = Dec1(m.heat(0) - m.cool(0));
            return true;
        case 811:
            *t = Int(m.isTemperature(1) ? (m.unitF ? 'F' : 'C') : '%');
            return true;
        case 812:
            *t = Dec1(sp(1));
            return true;
        case 813:
            *t = Dec1(pv(1));
            return true;
        case 814:
            *t = Dec1(m.heat(1) - m.cool(1));
            return true;
        case 817:
        case 818:
        case 819:
            *t = Int(m.aux[code - 817]);
            return true;
        case 821:
            *t = QStringLiteral("4800 SIM 1.0");
            return true;
        default:
            return false;
        }
    }

    bool write(int key, const QString &v) override
    {
        const double n = Number(v);
        switch (key) {
        case 806:
        case 812:
            m.setSetPoint((key - 806) / 6, n);
            return true;
        case 817:
        case 818:
        case 819:
            m.aux[key - 817] = qRound(n) & 15;
            return true;
        case 822:
            m.on = true;
            return true;
        case 823:
            m.on = false;
            m.stop();
            return true;
        default:
            return false;
        }
    }
};

} // namespace

std::unique_ptr<SimModel> MakeSimT4800(SimChamber &c)
{
    return std::make_unique<SimT4800>(c);
}
