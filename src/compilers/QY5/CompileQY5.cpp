// Tavrel 5: one "= STP" command per step, its text the values of the step type's "QY5" template. Every
// line goes through every check whatever its type (the fields a step does not use hold -1000 and pass
// as not set); numbers go to the controller times 10, the set points with their tenth ("255.0").
#include "compilers/ModelCompilers.h"
#include "platform/TextRules.h"

namespace
{

enum class Channel { None, Temperature, Plain };

class CompileQY5 : public ModelCompiler
{
public:
    void Line(CompileFrame &fr, const QStringList &f, int index) override
    {
        CompileRow &row = fr.NewRow();
        fr.setErrInfo(f[0], f[1]);
        row.set(QStringLiteral("FileNum"), fr.ProfileNum());
        if (Val(f[1]) == 3 && index != 0)
            fr.Fail(QStringLiteral("Start step must be the first step in a profile ..."), QStringLiteral("0"),
                QStringLiteral("0"), QStringLiteral("0"));

        const qint32 mode = fr.chamber().ChamberMode;
        const Channel ch1 = mode == 1 || (mode >= 4 && mode <= 8) ? Channel::Temperature
            : mode == 2 || mode == 3                              ? Channel::Plain
                                                                  : Channel::None;
        const Channel ch2 = mode == 4 ? Channel::Temperature
            : mode >= 5 && mode <= 8  ? Channel::Plain
                                      : Channel::None;

        row.set(QStringLiteral("StepNum"), fr.CheckInt(f[0], Limit::Step, "Invalid Step number ..."));
        row.set(QStringLiteral("StepType"), fr.CheckInt(f[1], RangePair { 0, 4 }, "Invalid Step Type ..."));
        channel(fr, row, QStringLiteral("CH1SP"), f[2], ch1, 1, "Ch 1 Setpoint Out of Controller Range ...");
        channel(fr, row, QStringLiteral("CH2SP"), f[3], ch2, 2, "Ch 2 Setpoint Out of Controller Range ...");
        times10(fr, row, QStringLiteral("RampHrs"), f[4], fr.limit(Limit::RampHrs), "Ramp Hour Error ...");
        times10(fr, row, QStringLiteral("RampMin"), f[5], fr.limit(Limit::RampMin), "Ramp Minute Error ...");
        times10(fr, row, QStringLiteral("RampSec"), f[6], fr.limit(Limit::RampSec), "Ramp Sec Error ...");
        for (int e = 0; e < 6; ++e)
            row.set(QStringLiteral("Event%1").arg(e + 1), event(f[7 + e]));
        channel(fr, row, QStringLiteral("CH1ACT"), f[13], ch1, 1, "Ch 1 Actual Out of Controller Range ...");
        channel(fr, row, QStringLiteral("CH2ACT"), f[14], ch2, 2, "Ch 2 Actual Out of Controller Range ...");
        times10(fr, row, QStringLiteral("WaitHrs"), f[15], fr.limit(Limit::WaitHrs), "Wait Hour Error ...");
        times10(fr, row, QStringLiteral("WaitMin"), f[16], fr.limit(Limit::WaitMin), "Wait Minute Error ...");
        times10(fr, row, QStringLiteral("WaitSec"), f[17], fr.limit(Limit::WaitSec), "Wait Second Error ...");
        // Wait for the input: none, open (20) or closed (10); any other value leaves the column alone.
        if (FParseStepValue(f[18], -1) == kNotSetValue)
            row.set(QStringLiteral("WaitEvent"), QStringLiteral("0"));
        else if (Val(f[18]) == 0)
            row.set(QStringLiteral("WaitEvent"), QStringLiteral("20"));
        else if (Val(f[18]) == 1)
            row.set(QStringLiteral("WaitEvent"), QStringLiteral("10"));
        times10(fr, row, QStringLiteral("JmpStp"), f[19], fr.limit(Limit::Step), "Jump Step Error ...");
        times10(fr, row, QStringLiteral("JmpCnt"), f[20], fr.limit(Limit::JCnt), "Jump Count Error ...");
        times10(fr, row, QStringLiteral("AutoDay"), f[21], RangePair { 0, 13 }, "Auto Day Error ...");
        times10(fr, row, QStringLiteral("AutoHour"), f[22], fr.limit(Limit::AutoHrs), "Auto Hour Error ...");
        times10(fr, row, QStringLiteral("AutoMin"), f[23], fr.limit(Limit::AutoMin), "Auto Min Error ...");
        row.set(QStringLiteral("Hold"), event(f[24]));
        row.set(QStringLiteral("Lev1"), QStringLiteral("0"));
        row.set(QStringLiteral("Lev2"), QStringLiteral("0"));
        row.set(QStringLiteral("CMDSENT"), 0);
        row.set(QStringLiteral("ChamberID"), fr.chamber().ChamberID);
        row.set(QStringLiteral("ControllerID"), fr.chamber().ControllerID);
        row.set(QStringLiteral("P_CMDSTRING"), QStringLiteral("DEF"));
        fr.Store();
        ++fr.stepCount;

        const std::optional<StepTypeRow> type = fr.LookUpStepType(f[1]);
        if (!type)
            fr.FailCode(6003);
        const QString values = fr.JoinTemplateValues(type->templateText("QY5"), 6004, false);
        row.set(QStringLiteral("P_ASCSTRING"),
            row.value(QStringLiteral("P_ASCSTRING")).value_or(QString()) + values);
    }

private:
    static QString event(const QString &field)
    {
        return QString::number(CheckedInt16(FEventFlag(FieldInt(field)) * 10.0));
    }

    static void times10(const CompileFrame &fr, CompileRow &row, const QString &column, const QString &field,
        RangePair range, const char *message)
    {
        const qint16 v = fr.CheckInt(field, range, message);
        row.set(column, CheckedInt16(double(v) * 10));
    }

    static void channel(const CompileFrame &fr, CompileRow &row, const QString &column, const QString &field,
        Channel kind, int ch, const char *message)
    {
        if (kind == Channel::None)
            return;
        float v = FParseStepValue(field, -1);
        if (v == kNotSetValue) {
            row.set(column, QStringLiteral("-10000"));
            return;
        }
        if (kind == Channel::Temperature && fr.chamber().TempMode != -1)
            v = float(Val(FConvertCtoF(float(Val(field)))));
        const ProfileChamber &c = fr.chamber();
        const float r
            = ch == 1 ? fr.CheckSingle(v, c.R1L, c.R1H, message) : fr.CheckSingle(v, c.R2L, c.R2H, message);
        row.set(column, FormatNumber(double(r * 10.0f), QStringLiteral("##.0")));
    }
};

} // namespace

std::unique_ptr<ModelCompiler> MakeCompileQY5()
{
    return std::make_unique<CompileQY5>();
}
