// Yokogawa Pro550/Pro750: the profile becomes a pattern of numbered segments. Each step's commands write
// the pattern number (1701) and the segment number (1702), then the step's registers, then confirm them:
// a write of 1704 or 1804 with the read-backs of its result (data codes 682/683, 685/686) for a step
// that wrote a register of that group (the kind digit of the column name, 1 or 0). A repeat step is no
// segment of its own: it sets the repeat registers of the segment before it. Only the ASCII form exists.
#include "compilers/ModelCompilers.h"
#include "platform/TextRules.h"

namespace
{

enum class Class { Plain, Ramp, Repeat, Wait, End };

constexpr const char *kConfirmKind1 = ":W 1704,1:1:WRITE|:R? 1704,1:1:682|:R? 1705,1:1:683";
constexpr const char *kConfirmKind0 = ":W 1804,1:1:WRITE|:R? 1804,1:1:685|:R? 1805,1:1:686";

class CompileY750 : public ModelCompiler
{
public:
    void Line(CompileFrame &fr, const QStringList &f, int index) override
    {
        if (index == 0) {
            fr.setErrInfo(f[0], f[1]);
            const double t = Val(f[1]);
            if (t != 0 && t != 2)
                fr.FailCode(6006);
        }
        CompileRow &row = fr.NewRow();
        fr.setErrInfoNumbers(f);
        qint32 code = 0;
        const StepTypeRow type = fr.RequireStepType(f[1], "Y750_STYPE", code);
        classify(fr, code);
        fr.setErrInfo(f[0], f[1]);

        row.set(QStringLiteral("SEG;1702;2"), fr.CheckInt(f[0], Limit::Step, "Invalid Step number ..."));
        row.set(QStringLiteral("StepType"), code);
        switch (m_class) {
        case Class::Ramp:
            ramp(fr, row, f);
            break;
        case Class::Wait:
            wait(fr, row, f);
            break;
        case Class::Repeat:
            repeat(fr, row, f);
            break;
        case Class::End:
            end(fr, row, f);
            break;
        case Class::Plain:
            break;
        }
        if (m_repeatSeen && m_class != Class::Repeat)
            writeRepeat(row);
        row.set(QStringLiteral("PTN;1701;2"), fr.ProfileNum());
        row.set(QStringLiteral("ChamberID"), fr.chamber().ChamberID);
        row.set(QStringLiteral("ControllerID"), fr.chamber().ControllerID);
        row.set(QStringLiteral("P_MODSTRING"), QStringLiteral("DEF"));
        row.set(QStringLiteral("P_ASCSTRING"), QStringLiteral("DEF"));
        fr.Store();
        if (m_class != Class::Repeat)
            m_segments = CheckedInt16(double(m_segments) + 1);

        writeList(fr, row, type.templateText("Y750"));
        fr.AddCommandRows(row.text(QStringLiteral("SEG;1702;2")), QString(),
            row.text(QStringLiteral("P_ASCSTRING")), true, ", Cmd: ");
    }

    // A repeat step sets the registers of a segment but holds one more step of the program.
    int StepTotal(const CompileFrame &) const override { return m_segments + (m_repeatSeen ? 1 : 0); }

private:
    void classify(const CompileFrame &fr, qint32 code)
    {
        const auto once = [&](int &count, qint32 error) {
            if (++count > 1)
                fr.FailCode(error, QString::number(count), QStringLiteral("1"), QStringLiteral("1"));
        };
        switch (code) {
        case 0:
            m_class = Class::Plain;
            break;
        case 1:
            m_class = Class::Ramp;
            m_rampTime = 0;
            break;
        case 2:
            m_class = Class::Repeat;
            once(m_repeats, 6010);
            break;
        case 3:
            m_class = Class::Wait;
            once(m_waits, 6011);
            m_waitTime = 0;
            break;
        case 5:
            m_class = Class::End;
            once(m_ends, 6012);
            break;
        default:
            break; // a code of no class of its own keeps the class of the step before
        }
    }

    // A set point or wait value in controller units, tested; its text becomes the channel's last set
    // point, which the end segment holds.
    QString channelValue(
        const CompileFrame &fr, const QString &field, int ch, bool waitSegment, const char *message)
    {
        const ProfileChamber &c = fr.chamber();
        const qint32 mode = c.ChamberMode;
        const bool temperature = ch == 1 ? (mode == 1 || (mode >= 4 && mode <= 6)) : mode == 4;
        float v = FParseStepValue(field, -1);
        if (temperature) {
            if (c.TempMode != -1)
                v = float(Val(FConvertCtoF(float(Val(field)))));
            else if (waitSegment && ch == 1)
                v = float(Val(field));
        }
        const float r
            = ch == 1 ? fr.CheckSingle(v, c.R1L, c.R1H, message) : fr.CheckSingle(v, c.R2L, c.R2H, message);
        const QString text = SingleText(float(ch == 1 ? c.R1ScaleDiv : c.R2ScaleDiv) * r);
        m_lastSp[ch - 1] = text;
        return text;
    }

    // The segment time from hours, minutes and seconds (minutes with TimeBase 0, seconds with 1, the
    // minutes then held to 99); 0 while the time base is not known.
    static qint32 SegmentTime(const CompileFrame &fr, qint16 h, qint16 m, qint16 s)
    {
        const qint32 minutes = qint32(h) * 60 + m;
        switch (fr.chamber().TimeBase) {
        case 0:
            return minutes;
        case 1:
            return qMin(minutes, 99) * 60 + s;
        default:
            return 0;
        }
    }

    void ramp(const CompileFrame &fr, CompileRow &row, const QStringList &f)
    {
        const ProfileChamber &c = fr.chamber();
        const qint32 mode = c.ChamberMode;
        if (mode >= 1 && mode <= 6) {
            if (FParseStepValue(f[2], -1) == kNotSetValue) {
                row.set(QStringLiteral("TSP1;1811;0"), QStringLiteral("0"));
                m_lastSp[0] = QStringLiteral("0");
            } else {
                row.set(QStringLiteral("TSP1;1811;0"),
                    channelValue(fr, f[2], 1, false, "Ch 1 Setpoint Out of Controller Range ..."));
            }
        }
        if (mode >= 4 && mode <= 6) {
            if (FParseStepValue(f[3], -1) == kNotSetValue)
                fr.FailCode(6014, QStringLiteral("Not Supported"), SingleText(c.R2L), SingleText(c.R2H));
            row.set(QStringLiteral("TSP2;1812;0"),
                channelValue(fr, f[3], 2, false, "Ch 2 Setpoint Out of Controller Range ..."));
        }
        const qint16 h = fr.CheckInt(f[4], Limit::RampHrs, "Ramp Hour Error ...");
        const qint16 m = fr.CheckInt(f[5], Limit::RampMin, "Ramp Min Error ...");
        const qint16 s = fr.CheckInt(f[6], Limit::RampSec, "Ramp Sec Error ...");
        m_rampTime = SegmentTime(fr, h, m, s);
        if (m_rampTime <= 0)
            m_rampTime = 1;
        row.set(QStringLiteral("TIME;1813;0"), m_rampTime);
        static const int kOn[6] = { 1817, 1820, 1823, 1826, 1829, 1832 };
        for (int e = 0; e < 6; ++e)
            if (FEventFlag(FieldInt(f[7 + e])) == 1) {
                row.set(QStringLiteral("ON%1;%2;0").arg(e + 1).arg(kOn[e]), QStringLiteral("0"));
                row.set(QStringLiteral("OFF%1;%2;0").arg(e + 1).arg(kOn[e] + 1), m_rampTime);
            }
    }

    void wait(const CompileFrame &fr, CompileRow &row, const QStringList &f)
    {
        const ProfileChamber &c = fr.chamber();
        const qint32 mode = c.ChamberMode;
        m_waitOrRepeat = true;
        if (mode >= 1 && mode <= 6) {
            if (FParseStepValue(f[13], -1) == kNotSetValue)
                fr.FailCode(6015, QStringLiteral("User Input"), SingleText(c.R1L), SingleText(c.R1H));
            row.set(QStringLiteral("TSP1;1811;0"),
                channelValue(fr, f[13], 1, true, "Wait Step Ch 1 Actual Out of Controller Range ..."));
        }
        if (mode >= 4 && mode <= 6) {
            if (FParseStepValue(f[14], -1) == kNotSetValue)
                fr.FailCode(6016, QStringLiteral("User Input"), SingleText(c.R2L), SingleText(c.R2H));
            row.set(QStringLiteral("TSP2;1812;0"),
                channelValue(fr, f[14], 2, true, "Wait Step Ch 2 Actual Out of Controller Range ..."));
        }
        const qint16 h = fr.CheckInt(f[15], Limit::WaitHrs, "Wait Hour Error ...");
        const qint16 m = fr.CheckInt(f[16], Limit::WaitMin, "Wait Min Error ...");
        const qint16 s = fr.CheckInt(f[17], Limit::WaitSec, "Wait Sec Error ...");
        m_waitTime = SegmentTime(fr, h, m, s);
        if (m_waitTime <= 1)
            m_waitTime = 2;
        row.set(QStringLiteral("1WTM;1716;1"), m_waitTime - 1);
        row.set(QStringLiteral("JC;1840;0"), QStringLiteral("11"));
    }

    void repeat(const CompileFrame &fr, CompileRow &row, const QStringList &f)
    {
        m_repeatSeen = true;
        m_waitOrRepeat = true;
        const RangePair step = fr.limit(Limit::Step);
        const qint16 to = fr.CheckInt(f[19], step, "Jump Step Error ...");
        bool ok = false;
        const qint16 endSeg = FCheckIntRange(m_segments, step.lo, step.hi, ok);
        if (!ok)
            fr.Fail(QStringLiteral("Jump Step Error ..."), QString::number(m_segments),
                QString::number(step.lo), QString::number(step.hi));
        const qint16 count = fr.CheckInt(f[20], Limit::JCnt, "Jump Step Error ...");
        m_repeatTexts[0] = QString::number(to);
        m_repeatTexts[1] = QString::number(endSeg);
        m_repeatTexts[2] = QString::number(count);
        writeRepeat(row);
    }

    void writeRepeat(CompileRow &row) const
    {
        row.set(QStringLiteral("RST;1730;1"), m_repeatTexts[0]);
        row.set(QStringLiteral("REN;1731;1"), m_repeatTexts[1]);
        row.set(QStringLiteral("RCY;1729;1"), m_repeatTexts[2]);
    }

    void end(const CompileFrame &fr, CompileRow &row, const QStringList &f) const
    {
        const qint32 mode = fr.chamber().ChamberMode;
        if (mode >= 1 && mode <= 6) {
            row.set(QStringLiteral("TSP1;1811;0"), m_lastSp[0]);
            row.set(QStringLiteral("TIME;1813;0"), QStringLiteral("0"));
        }
        if (mode >= 4 && mode <= 6)
            row.set(QStringLiteral("TSP2;1812;0"), m_lastSp[1]);
        // Junction code: 2 goes on controlling at the last set point, 0 ends the pattern.
        row.set(QStringLiteral("JC;1840;0"), FEventFlag(FieldInt(f[24])) == 1 ? 2 : 0);
        if (m_waitOrRepeat) {
            row.set(QStringLiteral("SSP1;1711;1"), fr.chamber().Y750_SP1);
            row.set(QStringLiteral("SSP2;1712;1"), fr.chamber().Y750_SP2);
            row.set(QStringLiteral("STC;1713;1"), QStringLiteral("-1"));
        }
    }

    void writeList(const CompileFrame &fr, CompileRow &row, const QString &templ) const
    {
        if (templ.isEmpty())
            fr.FailCode(6005);
        bool kind0 = false, kind1 = false;
        QStringList items;
        for (const QString &name : templ.split(u':')) {
            const QString v = row.text(name);
            if (v == u"*") {
                items << v;
                continue;
            }
            const QStringList parts = name.split(u';');
            if (parts.size() < 2)
                throw std::runtime_error("template column without a register: " + name.toStdString());
            items << AsciiItem(parts[1], v);
            const QString kind = parts.value(2);
            kind0 |= kind == u"0";
            kind1 |= kind == u"1";
        }
        QStringList tail;
        if (kind1)
            tail << QLatin1String(kConfirmKind1);
        if (kind0)
            tail << QLatin1String(kConfirmKind0);
        const QString prefix
            = QStringLiteral(":W 1701,%1:1:WRITE|:W 1702,%2:1:WRITE|").arg(fr.ProfileNum()).arg(m_segments);
        row.set(QStringLiteral("P_ASCSTRING"), prefix + items.join(u'|') + u'|' + tail.join(u'|'));
    }

    Class m_class = Class::Plain;
    int m_repeats = 0, m_waits = 0, m_ends = 0;
    bool m_repeatSeen = false, m_waitOrRepeat = false;
    qint32 m_rampTime = 0, m_waitTime = 0;
    QString m_lastSp[2];
    QString m_repeatTexts[3];
    qint16 m_segments = 0;
};

} // namespace

std::unique_ptr<ModelCompiler> MakeCompileY750()
{
    return std::make_unique<CompileY750>();
}
