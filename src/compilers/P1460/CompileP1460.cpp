// Partlow MIC1460/1462: the controller holds numbered programs of segments. A register is the program
// number x 100 + the segment's index + the column's base register (1007 set point, 1023 segment time,
// 1039 event outputs; 1001 the program's cycle count). The jump step is no segment: it writes the
// cycle count; without one, the end step does (1 cycle).
#include "compilers/ModelCompilers.h"
#include "core/texts/BitTexts.h"
#include "platform/TextRules.h"

namespace
{

enum class Kind { None, Ramp, Wait, Jump, End };

class CompileP1460 : public ModelCompiler
{
public:
    void Line(CompileFrame &fr, const QStringList &f, int) override
    {
        CompileRow &row = fr.NewRow();
        fr.setErrInfoNumbers(f);
        qint32 code = 0;
        const StepTypeRow type = fr.RequireStepType(f[1], "P1460_STYPE", code);
        switch (code) {
        case 1:
            m_kind = Kind::Ramp;
            break;
        case 3:
            m_kind = Kind::Wait;
            break;
        case 4:
            m_kind = Kind::Jump;
            break;
        case 5:
            m_kind = Kind::End;
            break;
        default:
            break; // a code of no kind of its own keeps the kind of the step before
        }
        if (code == 4) {
            if (m_jumpSeen)
                fr.FailCode(6009, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"));
            m_jumpSeen = true;
        }
        fr.setErrInfo(f[0], f[1]);

        row.set(QStringLiteral("StepNum"), fr.CheckInt(f[0], Limit::Step, "Invalid Step number ..."));
        row.set(QStringLiteral("StepType"), code);
        setPoint(fr, row, f[2]);
        time(fr, row, f, 4, { "RHours", "RMins", "RSecs" },
            { Limit::RampHrs, Limit::RampMin, Limit::RampSec },
            { "Ramp Hour Error ...", "Ramp Min Error ...", "Ramp Sec Error ..." }, m_kind == Kind::Ramp);
        QString bits;
        for (int e = 0; e < 4; ++e) {
            const QString flag = QString::number(FEventFlag(FieldInt(f[7 + e])));
            row.set(QStringLiteral("Ev%1").arg(e + 1), flag);
            bits.prepend(flag); // event 1 is bit 0
        }
        row.set(QStringLiteral("EOutputs;1039"), FBinaryStrToLong(bits));
        time(fr, row, f, 15, { "WHours", "WMins", "WSecs" },
            { Limit::WaitHrs, Limit::WaitMin, Limit::WaitSec },
            { "Wait Hour Error ...", "Wait Min Error ...", "Wait Sec Error ..." }, m_kind == Kind::Wait);
        if (m_kind == Kind::Jump) {
            row.set(QStringLiteral("JStep"), fr.CheckInt(f[19], Limit::Step, "Jump Step Error ..."));
            const qint16 count = fr.CheckInt(f[20], Limit::JCnt, "Jump Count Error ...");
            row.set(QStringLiteral("JCnt"), count);
            row.set(QStringLiteral("Cycles;1001"), count);
        } else {
            row.set(QStringLiteral("JStep"), FUnsetToZero(FieldInt(f[19])));
            row.set(QStringLiteral("JCnt"), FUnsetToZero(FieldInt(f[20])));
        }
        row.set(QStringLiteral("FileNum"), fr.ProfileNum());
        row.set(QStringLiteral("ChamberID"), fr.chamber().ChamberID);
        row.set(QStringLiteral("ControllerID"), fr.chamber().ControllerID);
        row.set(QStringLiteral("P_MODSTRING"), QStringLiteral("DEF"));
        row.set(QStringLiteral("P_ASCSTRING"), QStringLiteral("DEF"));
        fr.Store();
        if (code != 4)
            m_segments = CheckedInt16(double(m_segments) + 1);

        writeLists(fr, row, type.templateText("P1460"), code == 4 ? 0 : m_segments - 1);
        fr.AddCommandRows(row.text(QStringLiteral("StepNum")), row.text(QStringLiteral("P_MODSTRING")),
            row.text(QStringLiteral("P_ASCSTRING")), false, ", Cmd: ");
    }

    int StepTotal(const CompileFrame &) const override { return m_segments; }

private:
    // The controller takes the set point in the profile's own unit; "-32768" is a segment without one.
    static void setPoint(const CompileFrame &fr, CompileRow &row, const QString &field)
    {
        const ProfileChamber &c = fr.chamber();
        if (c.ChamberMode < 1 || c.ChamberMode > 5)
            return;
        const float v = FParseStepValue(field, -1);
        if (v == kNotSetValue) {
            row.set(QStringLiteral("FSetPoint;1007"), QStringLiteral("-32768"));
            return;
        }
        const float r = fr.CheckSingle(v, c.R1L, c.R1H, "Ch 1 Setpoint Out of Controller Range ...");
        row.set(QStringLiteral("FSetPoint;1007"), SingleText(float(c.R1ScaleDiv) * r));
    }

    // Hours, minutes and seconds: for the kind they belong to tested, and the segment time from the
    // columns as stored (minutes x 60 + seconds, or hours x 60 + minutes); else untested.
    static void time(const CompileFrame &fr, CompileRow &row, const QStringList &f, int first,
        const std::initializer_list<const char *> &columns, const std::initializer_list<Limit> &limits,
        const std::initializer_list<const char *> &messages, bool own)
    {
        for (int i = 0; i < 3; ++i) {
            const RangePair r = fr.limit(limits.begin()[i]);
            bool ok = false;
            const qint16 v = own ? fr.CheckInt(f[first + i], r, messages.begin()[i])
                                 : FCheckIntRange(FieldInt(f[first + i]), r.lo, r.hi, ok);
            row.set(QString::fromLatin1(columns.begin()[i]), v);
        }
        if (!own)
            return;
        const auto stored = [&](int i) { return Val(row.text(QString::fromLatin1(columns.begin()[i]))); };
        const int timeBase = fr.chamber().TimeBase;
        if (timeBase == 1)
            row.set(QStringLiteral("TRate;1023"), DoubleText(stored(1) * 60 + stored(2)));
        else if (timeBase == 0)
            row.set(QStringLiteral("TRate;1023"), DoubleText(stored(0) * 60 + stored(1)));
    }

    void writeLists(const CompileFrame &fr, CompileRow &row, const QString &templ, qint32 index) const
    {
        if (templ.isEmpty())
            fr.FailCode(6004);
        QStringList mods, ascs;
        for (const QString &name : templ.split(u':')) {
            const std::optional<QString> v = row.value(name);
            if (!v || v->isEmpty()) {
                mods << QStringLiteral("*");
                ascs << QStringLiteral("*");
                continue;
            }
            const QStringList parts = name.split(u';');
            if (parts.size() < 2)
                throw std::runtime_error("template column without a register: " + name.toStdString());
            const QString reg = FCalcRegister(fr.ProfileNum(), 100, index, CheckedInt32(Val(parts[1])));
            mods << ModbusItem(reg, *v);
            ascs << AsciiItem(reg, *v);
        }
        QString mod = mods.join(u'|'), asc = ascs.join(u'|');
        if (m_kind == Kind::End && !m_jumpSeen) {
            const QString cycles = FCalcRegister(fr.ProfileNum(), 100, 0, 1001);
            mod += QStringLiteral("|:6:") + cycles + QStringLiteral(":1:1");
            asc += QStringLiteral("|:W ") + cycles + QStringLiteral(",1:1:WRITE");
        }
        row.set(QStringLiteral("P_MODSTRING"), mod);
        row.set(QStringLiteral("P_ASCSTRING"), asc);
    }

    Kind m_kind = Kind::None;
    bool m_jumpSeen = false;
    qint16 m_segments = 0;
};

} // namespace

std::unique_ptr<ModelCompiler> MakeCompileP1460()
{
    return std::make_unique<CompileP1460>();
}
