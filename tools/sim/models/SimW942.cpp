// Watlow 942: one parameter a query, values with their decimal point. MODE has bit 0 set while a
// profile runs (1 run, 3 hold); MTR reports the running step as "step type SP h m s Ent1 Ent2".
// A download is the "= STP <step> <type> ..." commands; step 1 begins a new profile.
#include "SimModel.h"

namespace
{

class SimW942 : public SimModel
{
public:
    using SimModel::SimModel;
    int controllerId() const override { return 4; }

    bool value(int code, QString *t) const override
    {
        switch (code) {
        case 402:
            *t = Int(m.run == SimChamber::Run::Running ? 1 : m.run == SimChamber::Run::Holding ? 3 : 0);
            return true;
        case 403:
            *t = Flag(m.unitF);
            return true;
        case 404: // sensor error bits
        case 405: // ER2
        case 414: // input type J
        case 416: // no auto tuning
        case 418: // DIN curve
        case 426: // start on process
        case 428: // time based
        case 446: // jump loops
            *t = QStringLiteral("0");
            return true;
        case 406:
        case 407:
        case 427:
            *t = Dec1(sp(0));
            return true;
        case 408:
            *t = Dec1(pv(0));
            return true;
        case 409:
        case 411: // the event outputs work as events
        case 413: // T/C, RTD whole, process
        case 421: // one decimal place
            *t = QStringLiteral("1");
            return true;
        case 410:
        case 412:
            *t = Flag(m.events[(code - 410) / 2]);
            return true;
        case 417:
            *t = QStringLiteral("1.0");
            return true;
        case 422:
            *t = Dec1(low(0));
            return true;
        case 423:
            *t = Dec1(high(0));
            return true;
        case 424:
            *t = QStringLiteral("3.0");
            return true;
        case 425:
            *t = QStringLiteral("942 1");
            return true;
        case 445: {
            if (!m.running()) {
                *t = QStringLiteral("0 0");
                return true;
            }
            const int s = int(m.stepRemainingSeconds());
            *t = QStringLiteral("%1 1 %2 %3 %4 %5 %6 %7")
                     .arg(m.currentStepNumber())
                     .arg(Dec1(sp(0)))
                     .arg(s / 3600)
                     .arg(s / 60 % 60)
                     .arg(s % 60)
                     .arg(Flag(m.events[0]), Flag(m.events[1]));
            return true;
        }
        default:
            return false;
        }
    }

    bool write(int key, const QString &v) override
    {
        const double n = Number(v);
        switch (key) {
        case 403:
            m.unitF = n != 0;
            return true;
        case 407:
            m.setSetPoint(0, n);
            return true;
        case 410:
        case 412:
            m.events[(key - 410) / 2] = n != 0;
            return true;
        case 422:
            setLow(0, n);
            return true;
        case 423:
            setHigh(0, n);
            return true;
        case 447:
            return m.start(qMax(1, qRound(n)));
        case 448:
            m.hold();
            return true;
        case 449:
            m.resume();
            return true;
        default:
            return false;
        }
    }

    bool command(const QString &c) override
    {
        if (!c.startsWith(QLatin1String("= STP")))
            return false;
        if (c.mid(5).trimmed().section(u' ', 0, 0).toInt() == 1)
            m.beginProfile();
        return takeStepCommand(c);
    }
};

} // namespace

std::unique_ptr<SimModel> MakeSimW942(SimChamber &c)
{
    return std::make_unique<SimW942>(c);
}
