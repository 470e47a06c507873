// Yokogawa Pro550/Pro750: every value one 16-bit register, readings scaled by one decimal place.
// Operating mode (611): 0 reset, 1 program, 2 local; the controller starts in local mode, where its
// set points and local events can be changed. Writing 1 runs pattern 617 from segment 695.
// Profile: the pattern registers 1701 (pattern) and 1702 (segment) open a segment; 1811/1812 are its
// set points, 1813 its time in minutes; 1704 and 1804 confirm and 1705/1805 report the result (0).
// A segment 1 written again begins a new pattern.
#include "SimModel.h"

#include <QMap>

namespace
{

class SimY750 : public SimModel
{
public:
    using SimModel::SimModel;
    int controllerId() const override { return 6; }
    QChar separator() const override { return u','; }
    WriteAck writeAck() const override { return WriteAck::Always; }

    bool value(int code, QString *t) const override
    {
        const auto x10 = [](double v) { return Scaled(v, 10); };
        const bool holding = m.run == SimChamber::Run::Holding;
        switch (code) {
        case 605: { // time events 1-8 follow the chamber's events (bits 0, 1, 2, 4, 5, 6, 8, 9)
            static const int bit[] = { 0, 1, 2, 4, 5, 6, 8, 9 };
            int word = 0;
            for (int i = 0; i < 8; ++i)
                word |= m.events[i] ? 1 << bit[i] : 0;
            *t = Int(word);
            return true;
        }
        case 611:
            *t = Int(mode());
            return true;
        case 612:
            *t = Flag(holding);
            return true;
        case 614:
        case 615:
            *t = Flag(m.extra[code - 614]);
            return true;
        case 617:
        case 674:
            *t = Int(m_pattern);
            return true;
        case 618: // thermocouple input
            *t = QStringLiteral("1");
            return true;
        case 619: // unit 1: 1 degrees C, 5 degrees F
            *t = m.unitF ? QStringLiteral("5") : QStringLiteral("1");
            return true;
        case 620:
        case 621:
        case 636:
        case 637:
        case 698:
        case 699: // one decimal place everywhere
        case 626:
        case 627:
        case 642:
        case 643: // burnout upscale, junction compensation present
        case 633:
        case 649: // PID group 1
            *t = QStringLiteral("1");
            return true;
        case 622:
        case 624:
            *t = x10(high(0));
            return true;
        case 623:
        case 625:
            *t = x10(low(0));
            return true;
        case 628:
            *t = x10(pv(0));
            return true;
        case 629:
        case 650:
            *t = x10(sp(0));
            return true;
        case 630:
            *t = x10(m.heat(0));
            return true;
        case 631:
            *t = x10(m.cool(0));
            return true;
        case 632: // loop 1 status: 8 reset, 9 program, 10 local, 12 hold
            *t = Int((1 << (8 + mode())) | (holding ? 1 << 12 : 0));
            return true;
        case 634: // humidity input (type 40 and above)
            *t = QStringLiteral("41");
            return true;
        case 635: // unit 2: percent
            *t = QStringLiteral("0");
            return true;
        case 638:
        case 640:
            *t = x10(high(1));
            return true;
        case 639:
        case 641:
            *t = x10(low(1));
            return true;
        case 644:
            *t = x10(pv(1));
            return true;
        case 645:
        case 651:
            *t = x10(sp(1));
            return true;
        case 646:
            *t = x10(m.heat(1));
            return true;
        case 647:
            *t = x10(m.cool(1));
            return true;
        case 648: // loop 2 status: 8 local
            *t = Int(mode() == 2 ? 1 << 8 : 0);
            return true;
        case 673: // time left in minutes
            *t = Int(m.stepRemainingSeconds() / 60.0);
            return true;
        case 675:
            *t = Int(m.currentStepNumber());
            return true;
        case 676:
            *t = Int(m.steps.size());
            return true;
        case 690:
            *t = x10(high(0) - 10);
            return true;
        case 691:
            *t = x10(low(0) + 10);
            return true;
        case 692:
            *t = x10(high(1) - 2);
            return true;
        case 693:
            *t = x10(low(1) + 2);
            return true;
        default:
            if (code >= 657 && code <= 672) {
                const int e = (code - 657) / 2;
                *t = code % 2 ? Flag(m.events[e]) : x10(m_eventValue[e]);
                return true;
            }
            // Alarm, error and input words, modes that are off, run counters, controller error codes.
            if (code >= 600 && code <= 689) {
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
        case 611:
            if (n == 1)
                return m.start(m_segment > 0 ? m_segment : 1);
            m.stop();
            m_mode = n == 0 ? 0 : 2;
            return true;
        case 612:
            if (n == 1)
                m.hold();
            else
                m.resume();
            return true;
        case 614:
        case 615:
            m.extra[key - 614] = n != 0;
            return true;
        case 617:
            m_pattern = n;
            return true;
        case 650:
        case 651:
            m.setSetPoint(key - 650, n / 10.0);
            return true;
        case 695:
            m_segment = n;
            return true;
        default:
            if (key >= 657 && key <= 672) {
                const int e = (key - 657) / 2;
                if (key % 2)
                    m.events[e] = n != 0;
                else
                    m_eventValue[e] = n / 10.0;
                return true;
            }
            return false;
        }
    }

    bool readExtra(int reg, qint16 *v) override
    {
        if (reg < 1701 || reg > 1840)
            return false;
        // 1705 and 1805 report how the confirmed pattern write went: 0, no error.
        *v = qint16(reg == 1705 || reg == 1805 ? 0 : m_current.value(reg, 0));
        return true;
    }

    bool writeExtra(int reg, qint16 v) override
    {
        if (reg < 1701 || reg > 1840)
            return false;
        m.receive(QStringLiteral("W %1,%2").arg(reg).arg(v));
        if (reg == 1702) {
            if (v == 1) {
                const QStringList received = m.received;
                m.beginProfile();
                // The pattern number and this segment number belong to the new pattern.
                m.received = received.mid(qMax(qsizetype(0), received.size() - 2));
            }
            m_current.clear();
            SimStep s;
            s.number = v;
            m.steps.append(s);
        }
        m_current[reg] = v;
        if (m.steps.isEmpty())
            return true;
        SimStep &s = m.steps.last();
        if (reg == 1811)
            s.target[0] = m.fromDisplay(0, v / 10.0);
        else if (reg == 1812)
            s.target[1] = m.fromDisplay(1, v / 10.0);
        else if (reg == 1813)
            s.seconds = v * 60.0;
        else if (reg == 1716)
            s.seconds = (v + 1) * 60.0;
        return true;
    }

private:
    int mode() const { return m.running() ? 1 : m_mode; }

    int m_mode = 2;
    int m_pattern = 1;
    int m_segment = 0;
    double m_eventValue[8] = {};
    QMap<int, int> m_current;
};

} // namespace

std::unique_ptr<SimModel> MakeSimY750(SimChamber &c)
{
    return std::make_unique<SimY750>(c);
}
