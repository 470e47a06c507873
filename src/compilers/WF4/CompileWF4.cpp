// Watlow F4: profiles are written register by register through the published profile registers (4000
// profile, 4001 step, 4003 step type, 4008-4060 the selected step's values, 3500 on the name, 25 save).
// The first step's writes are preceded by a selection sequence that clears and creates profile 1; the
// end step's are followed by the profile name and the save.
#include "compilers/ModelCompilers.h"
#include "platform/TextRules.h"

namespace
{

// The step classes of the controller's step type register (4003).
enum class Class { None, Start, Ramp, Wait, Jump, End };

// Profile 1 exists on the controller: delete it (4002 := 3) and save, then create it again.
constexpr const char *kPreModA
    = ":6:4000:1:1|:6:4001:1:1|:6:4002:1:3|:6:25:1:0|:6:4000:1:1|:6:4001:1:1|:6:4002:1:1|";
constexpr const char *kPreAscA = ":W 4000,1:1:WRITE|:W 4001,1:1:WRITE|:W 4002,3:1:WRITE|:W 25,0:1:WRITE|"
                                 ":W 4000,1:1:WRITE|:W 4001,1:1:WRITE|:W 4002,1:1:WRITE|";
// Profile 1 does not exist: create it.
constexpr const char *kPreModB = ":6:4000:1:1|:6:4001:1:1|:6:4002:1:1|";
constexpr const char *kPreAscB = ":W 4000,1:1:WRITE|:W 4001,1:1:WRITE|:W 4002,1:1:WRITE|";
constexpr int kNameRegisters = 10;

class CompileWF4 : public ModelCompiler
{
public:
    void Line(CompileFrame &fr, const QStringList &f, int) override
    {
        CompileRow &row = fr.NewRow();
        fr.setErrInfoNumbers(f);
        qint32 code = 0;
        const StepTypeRow type = fr.RequireStepType(f[1], "WF4_STYPE", code);
        // A code of no class of its own keeps the class of the step before.
        switch (code) {
        case 0:
            m_class = Class::Start;
            break;
        case 1:
            m_class = Class::Ramp;
            break;
        case 3:
            m_class = Class::Wait;
            break;
        case 4:
            m_class = Class::Jump;
            break;
        case 5:
            m_class = Class::End;
            break;
        default:
            break;
        }
        fr.setErrInfo(f[0], f[1]);

        row.set(QStringLiteral("StepNum;4001"), fr.CheckInt(f[0], Limit::Step, "Invalid Step number ..."));
        row.set(QStringLiteral("StepType;4003"), code);
        const qint32 mode = fr.chamber().ChamberMode;
        const bool ch1 = (mode >= 1 && mode <= 5) || mode == 8;
        const bool ch1Temp = mode == 1 || mode == 4 || mode == 5 || mode == 8;
        const bool ch2 = mode >= 4 && mode <= 8 && mode != 7;
        const bool ch2Temp = mode == 4;
        if (ch1)
            setPoint(fr, row, QStringLiteral("CH1SP;4044"), f[2], ch1Temp, 1,
                "Ch 1 Setpoint Out of Controller Range ...");
        if (ch2)
            setPoint(fr, row, QStringLiteral("CH2SP;4045"), f[3], ch2Temp, 2,
                "Ch 2 Setpoint Out of Controller Range ...");
        time(fr, row, { "RHours;4009", "RMins;4010", "RSecs;4011" }, f, 4,
            { Limit::RampHrs, Limit::RampMin, Limit::RampSec },
            { "Ramp Hour Error ...", "Ramp Min Error ...", "Ramp Sec Error ..." }, m_class == Class::Ramp);
        for (int e = 0; e < 6; ++e)
            row.set(QStringLiteral("Ev%1;%2").arg(e + 1).arg(4030 + e), FEventFlag(FieldInt(f[7 + e])));
        if (ch1)
            waitValue(fr, row, QStringLiteral("ANL1_EN;4021"), QStringLiteral("CH1ACT;4022"), f[13], ch1Temp,
                1, "Ch 1 Actual Out of Controller Range ...");
        if (ch2)
            waitValue(fr, row, QStringLiteral("ANL2_EN;4023"), QStringLiteral("CH2ACT;4024"), f[14], ch2Temp,
                2, "Ch 2 Actual Out of Controller Range ...");
        time(fr, row, { "WHours;4009", "WMins;4010", "WSecs;4011" }, f, 15,
            { Limit::WaitHrs, Limit::WaitMin, Limit::WaitSec },
            { "Wait Hour Error ...", "Wait Min Error ...", "Wait Sec Error ..." }, m_class == Class::Wait);
        if (m_class == Class::Wait) {
            const auto waits = [&](const char *col) {
                const std::optional<QString> v = row.value(QString::fromLatin1(col));
                return v && *v != u"*";
            };
            row.set(QStringLiteral("WaitFlag;4012"), waits("CH1ACT;4022") || waits("CH2ACT;4024") ? 1 : 0);
            for (const char *c : { "WDig1;4013", "Dig2;4014", "Dig3;4015", "Dig4;4016", "Anl3_en;4025" })
                row.set(QString::fromLatin1(c), QStringLiteral("0"));
        } else {
            row.set(QStringLiteral("WaitFlag;4012"), QStringLiteral("0"));
            row.set(QStringLiteral("WDig1;4013"), QStringLiteral("0"));
        }
        if (m_class == Class::Jump) {
            row.set(QStringLiteral("JStep;4051"), fr.CheckInt(f[19], Limit::Step, "Jump Step Error ..."));
            row.set(QStringLiteral("JCnt;4052"), fr.CheckInt(f[20], Limit::JCnt, "Jump Step Error ..."));
        } else {
            row.set(QStringLiteral("JStep;4051"), FUnsetToZero(FieldInt(f[19])));
            row.set(QStringLiteral("JCnt;4052"), FUnsetToZero(FieldInt(f[20])));
        }
        if (m_class == Class::Start) {
            row.set(QStringLiteral("ADayNum;4008"),
                fr.CheckInt(f[21], RangePair { 0, 7 }, "Invalid AutoStart Day Error ..."));
            row.set(QStringLiteral("AHour;4009"),
                fr.CheckInt(f[22], Limit::AutoHrs, "Invalid AutoStart Hour Error ..."));
            row.set(QStringLiteral("AMin;4010"),
                fr.CheckInt(f[23], Limit::AutoMin, "Invalid AutoStart Minute Error ..."));
        }
        row.set(QStringLiteral("EndStep;4060"), FEventFlag(FieldInt(f[24])) == 1 ? 0 : 1);
        row.set(QStringLiteral("JProfile;4050"), fr.ProfileNum());
        row.set(QStringLiteral("FileNum;4000"), fr.ProfileNum());
        row.set(QStringLiteral("ChamberID"), fr.chamber().ChamberID);
        row.set(QStringLiteral("ControllerID"), fr.chamber().ControllerID);
        row.set(QStringLiteral("P_MODSTRING"), QStringLiteral("DEF"));
        row.set(QStringLiteral("P_ASCSTRING"), QStringLiteral("DEF"));
        fr.Store();
        ++fr.stepCount;

        writeLists(fr, row, type.templateText("WF4"));
        fr.AddCommandRows(row.text(QStringLiteral("StepNum;4001")), row.text(QStringLiteral("P_MODSTRING")),
            row.text(QStringLiteral("P_ASCSTRING")), false, ", Cmd: ");
    }

private:
    // A set point: "*" when not set (nothing is sent), else tested and scaled.
    static void setPoint(const CompileFrame &fr, CompileRow &row, const QString &column, const QString &field,
        bool temperature, int ch, const char *message)
    {
        const float u = FParseStepValue(field, -1);
        row.set(column,
            u == kNotSetValue ? QStringLiteral("*")
                              : Scaled(fr, Converted(fr, field, u, temperature, false), ch, message));
    }

    static void waitValue(const CompileFrame &fr, CompileRow &row, const QString &enable,
        const QString &column, const QString &field, bool temperature, int ch, const char *message)
    {
        const float u = FParseStepValue(field, -1);
        if (u == kNotSetValue) {
            row.set(enable, QStringLiteral("0"));
            row.set(column, QStringLiteral("*"));
            return;
        }
        row.set(enable, QStringLiteral("1"));
        row.set(column, Scaled(fr, Converted(fr, field, u, temperature, ch == 1), ch, message));
    }

    // The tested value: degrees F when the controller works in F; channel 1's wait value in degrees C is
    // taken as entered, not rounded to a tenth.
    static float Converted(
        const CompileFrame &fr, const QString &field, float rounded, bool temperature, bool asEntered)
    {
        if (!temperature)
            return rounded;
        if (fr.chamber().TempMode != -1)
            return float(Val(FConvertCtoF(float(Val(field)))));
        return asEntered ? float(Val(field)) : rounded;
    }

    static QString Scaled(const CompileFrame &fr, float t, int ch, const char *message)
    {
        const ProfileChamber &c = fr.chamber();
        const float r
            = ch == 1 ? fr.CheckSingle(t, c.R1L, c.R1H, message) : fr.CheckSingle(t, c.R2L, c.R2H, message);
        return SingleText(float(ch == 1 ? c.R1ScaleDiv : c.R2ScaleDiv) * r);
    }

    // Hours, minutes and seconds: tested for the step class they belong to, else 0 when out of range.
    static void time(const CompileFrame &fr, CompileRow &row,
        const std::initializer_list<const char *> &columns, const QStringList &f, int first,
        const std::initializer_list<Limit> &limits, const std::initializer_list<const char *> &messages,
        bool tested)
    {
        for (int i = 0; i < 3; ++i) {
            const QString &field = f[first + i];
            const RangePair r = fr.limit(limits.begin()[i]);
            bool ok = false;
            const qint16 v = tested ? fr.CheckInt(field, r, messages.begin()[i])
                                    : FCheckIntRange(FieldInt(field), r.lo, r.hi, ok);
            row.set(QString::fromLatin1(columns.begin()[i]), v);
        }
    }

    void writeLists(const CompileFrame &fr, CompileRow &row, const QString &templ) const
    {
        if (templ.isEmpty())
            fr.FailCode(6004);
        QStringList mods, ascs;
        for (const QString &name : templ.split(u':')) {
            const std::optional<QString> v = row.value(name);
            if (!v || *v == u"*") {
                mods << QStringLiteral("*");
                ascs << QStringLiteral("*");
                continue;
            }
            if (!name.contains(u';'))
                throw std::runtime_error("template column without a register: " + name.toStdString());
            const QString reg = name.section(u';', 1, 1);
            mods << ModbusItem(reg, *v);
            ascs << AsciiItem(reg, *v);
        }
        QString mod, asc;
        if (fr.stepCount == 1) {
            const int exists = fr.chamber().ProfileOneExists;
            mod = exists == -1 ? QLatin1String(kPreModA)
                : exists == 0  ? QLatin1String(kPreModB)
                               : QLatin1String();
            asc = exists == -1 ? QLatin1String(kPreAscA)
                : exists == 0  ? QLatin1String(kPreAscB)
                               : QLatin1String();
        }
        mod += mods.join(u'|');
        asc += ascs.join(u'|');
        if (m_class == Class::End) {
            const QString name = FFormatProfileName(fr.ProfileName());
            const qint16 first = CheckedInt16(Val(row.text(QStringLiteral("PnameStart"))));
            const qint16 last = CheckedInt16(Val(row.text(QStringLiteral("PnameEnd"))));
            if (last - first + 1 != kNameRegisters)
                throw std::runtime_error("the profile name takes ten registers");
            QStringList nameMods, nameAscs;
            for (int r = first; r <= last; ++r) {
                const int k = r - first;
                const QString c
                    = k + 1 > name.size() ? QStringLiteral("32") : QString::number(name[k].unicode());
                nameMods << ModbusItem(QString::number(r), c);
                nameAscs << AsciiItem(QString::number(r), c);
            }
            // Then the save (25 := 0).
            mod += u'|' + nameMods.join(u'|') + QStringLiteral("|:6:25:1:0");
            asc += u'|' + nameAscs.join(u'|') + QStringLiteral("|:W 25,0:1:WRITE|");
        }
        row.set(QStringLiteral("P_MODSTRING"), mod);
        row.set(QStringLiteral("P_ASCSTRING"), asc);
    }

    Class m_class = Class::None;
};

} // namespace

std::unique_ptr<ModelCompiler> MakeCompileWF4()
{
    return std::make_unique<CompileWF4>();
}
