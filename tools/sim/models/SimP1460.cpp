// Partlow MIC1460/1462: a register controller with three status words and values as integers times
// 10 (one decimal place). Profile area of program P: P x 100 + 1001 cycles, + 1007 + i the set point
// of segment i + 1 (i from 0 to 15), + 1023 + i its time in minutes, + 1039 + i its events. Run control
// (539): P + 20 runs program P, 2 holds, 3 resumes, 5 aborts.
#include "SimModel.h"

#include <QMap>

namespace
{

class SimP1460 : public SimModel
{
public:
    SimP1460(SimChamber &c, int profileNum)
        : SimModel(c)
        , m_program(profileNum)
    {
    }
    int controllerId() const override { return 5; }
    QChar separator() const override { return u','; }
    WriteAck writeAck() const override { return WriteAck::Never; }

    bool value(int code, QString *t) const override
    {
        const auto x10 = [](double v) { return Scaled(v, 10); };
        const bool holding = m.run == SimChamber::Run::Holding;
        switch (code) {
        case 501: // bit 0 manual hold, bits 1-2 run state (2 running)
            *t = Int((m.running() ? 4 : 0) | (holding ? 1 : 0));
            return true;
        case 502: { // program select (8 - v) in bits 0-2, external inputs inactive (3-5), events (6-9)
            int word = (8 - qBound(1, m_program, 8)) | 0x38;
            for (int i = 0; i < 4; ++i)
                word |= m.events[i] ? 1 << (6 + i) : 0;
            *t = Int(word);
            return true;
        }
        case 503:
            *t = QStringLiteral("1");
            return true;
        case 504:
        case 507:
            *t = x10(low(0));
            return true;
        case 505:
        case 506:
            *t = x10(high(0));
            return true;
        case 508:
        case 510:
        case 528:
        case 536:
            *t = x10(sp(0));
            return true;
        case 509:
            *t = x10(pv(0));
            return true;
        case 511: // signed output: + heat, - cool
            *t = Int(m.heat(0) - m.cool(0));
            return true;
        case 513:
            *t = x10(pv(0) - sp(0));
            return true;
        case 514:
        case 515:
            *t = QStringLiteral("50");
            return true;
        case 516:
            *t = QStringLiteral("120");
            return true;
        case 517:
            *t = QStringLiteral("30");
            return true;
        case 518:
        case 524:
        case 525:
            *t = QStringLiteral("100");
            return true;
        case 519:
            *t = x10(high(0) - 10);
            return true;
        case 520:
            *t = x10(low(0) + 10);
            return true;
        case 523:
        case 526:
        case 529:
        case 530:
            *t = QStringLiteral("10");
            return true;
        case 534:
            *t = Int(m.running() ? m_program : 0);
            return true;
        case 535:
            *t = Int(m.currentStepNumber());
            return true;
        case 538: { // step time left as hhmm
            const int mins = int(m.stepRemainingSeconds()) / 60;
            *t = Int(mins / 60 * 100 + mins % 60);
            return true;
        }
        case 542:
            *t = QStringLiteral("3");
            return true;
        case 545:
            *t = QStringLiteral("231");
            return true;
        case 546:
            *t = QStringLiteral("1460");
            return true;
        case 547:
            *t = Int(m_registers.value(m_program * 100 + 1001, 1));
            return true;
        default:
            // Controller status (500), the spread and reset values, the unused cool register (512),
            // input correction, loops done.
            if ((code >= 500 && code <= 530) || (code >= 534 && code <= 548)) {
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
        case 510:
            m.setSetPoint(0, n / 10.0);
            return true;
        case 539:
            if (n > 20) {
                m_program = n - 20;
                buildSteps();
                return m.start();
            }
            if (n == 2)
                m.hold();
            else if (n == 3)
                m.resume();
            else if (n == 5)
                m.stop();
            return true;
        default:
            return false;
        }
    }

    bool readExtra(int reg, qint16 *v) override
    {
        if (reg < 1001 || reg > 9999)
            return false;
        *v = qint16(m_registers.value(reg, 0));
        return true;
    }

    bool writeExtra(int reg, qint16 v) override
    {
        if (reg < 1001 || reg > 9999)
            return false;
        // The download ends with the cycle count of its program; what comes after that is a new one.
        if (m.profileComplete)
            m.beginProfile();
        m.receive(QStringLiteral("W %1,%2").arg(reg).arg(v));
        m_registers[reg] = v;
        if ((reg - 1001) % 100 == 0)
            m.profileComplete = true;
        m_program = qBound(1, (reg - 1001) / 100, 99);
        buildSteps();
        return true;
    }

private:
    // The segments of the program whose set point register was written.
    void buildSteps()
    {
        m.steps.clear();
        // Segment n (1..16) has its registers at index n - 1 of each block of 16.
        const int base = m_program * 100;
        for (int index = 0; index < 16; ++index) {
            if (!m_registers.contains(base + 1007 + index))
                continue;
            SimStep s;
            s.number = index + 1;
            s.target[0] = m_registers.value(base + 1007 + index) / 10.0;
            if (m_registers.contains(base + 1023 + index))
                s.seconds = m_registers.value(base + 1023 + index) * 60.0;
            s.text = QStringLiteral("events %1").arg(m_registers.value(base + 1039 + index, 0));
            m.steps.append(s);
        }
    }

    int m_program;
    QMap<int, int> m_registers;
};

} // namespace

std::unique_ptr<SimModel> MakeSimP1460(SimChamber &c, int profileNum)
{
    return std::make_unique<SimP1460>(c, profileNum);
}
