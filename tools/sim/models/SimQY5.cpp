// Tavrel 5: plain decimals with one decimal place, hexadecimal alarm and event words, ";" between
// values. Every profile command (QYVINFO, the "= STP" steps, FILESAVE, the run commands) is
// answered "OK".
#include "SimModel.h"

namespace
{

class SimQY5 : public SimModel
{
public:
    using SimModel::SimModel;
    int controllerId() const override { return 3; }
    bool answersProfileCommands() const override { return true; }

    bool value(int code, QString *t) const override
    {
        // Aliases: the set points and actual values read back by other commands.
        if (code >= 351 && code <= 362)
            code = 305 + (code - 351) % 4;
        switch (code) {
        case 300:
            *t = Flag(m.on);
            return true;
        case 301: // alarm present, unused, 32 alarm bits
            *t = QStringLiteral("0,0,00000000");
            return true;
        case 302:
            *t = Flag(m.unitF);
            return true;
        case 303: // 0 off, 1 run, 2 pause, 3 steady
            *t = Int(!m.on                              ? 0
                    : m.run == SimChamber::Run::Running ? 1
                    : m.run == SimChamber::Run::Holding ? 2
                                                        : 3);
            return true;
        case 304: {
            int bits = 0;
            for (int i = 0; i < 6; ++i)
                bits |= m.events[i] ? 1 << i : 0;
            *t = QString::number(bits, 16).toUpper();
            return true;
        }
        case 305:
        case 306:
            *t = !m.ch[code - 305].on ? QStringLiteral("OFF") : Dec1(sp(code - 305));
            return true;
        case 307:
        case 308:
            *t = !m.ch[code - 307].on ? QStringLiteral("OFF") : Dec1(pv(code - 307));
            return true;
        case 309:
            *t = Int(m.heat(0));
            return true;
        case 310:
            *t = Int(m.cool(0));
            return true;
        case 311:
            *t = Int(m.heat(1));
            return true;
        case 312:
            *t = Int(m.cool(1));
            return true;
        case 313: // machine status: low and high stage pressures and temperatures
            *t = QStringLiteral("12.5,-20.1,250.0,-18.4,14.0,-40.2,260.0,-38.7");
            return true;
        case 323:
            *t = Flag(m.extra[0]);
            return true;
        case 325:
            *t = Dec1(low(0));
            return true;
        case 326:
            *t = Dec1(high(0));
            return true;
        case 327:
            *t = Dec1(low(1));
            return true;
        case 328:
            *t = Dec1(high(1));
            return true;
        case 331: // scan mode
            *t = QStringLiteral("0");
            return true;
        case 332: // UUT 1 installed, the others not
            *t = QStringLiteral("1");
            return true;
        case 350: // acknowledgement echo
            *t = QStringLiteral("0,0");
            return true;
        default:
            if (code >= 333 && code <= 339) {
                *t = QStringLiteral("0");
                return true;
            }
            if (code >= 340 && code <= 347) { // eight sensors of one unit under test, near the air
                QStringList v;
                for (int i = 0; i < 8; ++i)
                    v << Dec1(pv(0) + 0.1 * i - 0.3);
                *t = v.join(u',');
                return true;
            }
            return false;
        }
    }

    bool write(int key, const QString &v) override
    {
        const double n = Number(v);
        switch (key) {
        case 302:
            m.unitF = n != 0;
            return true;
        case 305:
        case 306:
            m.setSetPoint(key - 305, n);
            return true;
        case 321:
        case 322:
            m.on = key == 321;
            return true;
        case 323:
            m.extra[0] = n != 0;
            return true;
        case 325:
        case 327:
            setLow((key - 325) / 2, n);
            return true;
        case 326:
        case 328:
            setHigh((key - 326) / 2, n);
            return true;
        case 350:
            return true;
        case 394: // load a stored profile by its file name: the one received last is the only one
            m.profileName = QString(v).remove(u'"').trimmed();
            return true;
        case 395:
            return m.start();
        case 396:
            m.hold();
            return true;
        case 397:
            m.resume();
            return true;
        case 398:
        case 399:
            m.stop();
            return true;
        default:
            if (key >= 315 && key <= 320) {
                m.events[key - 315] = n != 0;
                return true;
            }
            return false;
        }
    }

    bool command(const QString &c) override { return takeStepCommand(c); }
    void profileEnds(const QString &command) override
    {
        m.receive(command);
        m.profileComplete = true;
        // FILESAVE "<name>": the profile is stored under the name.
        m.profileName = command.section(u' ', 1).remove(u'"').trimmed();
    }
};

} // namespace

std::unique_ptr<SimModel> MakeSimQY5(SimChamber &c)
{
    return std::make_unique<SimQY5>(c);
}
