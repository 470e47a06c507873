// Tavrel 3: one "= STP" command per step. The row holds the step's values in controller units, the
// set points scaled by the channel's divisor (channel 2 of a temperature/pressure chamber unscaled);
// the command is the program number and the values of the step type's "QY3" template.
#include "compilers/ModelCompilers.h"
#include "platform/TextRules.h"

namespace
{

enum class Channel { None, Temperature, Plain, PlainUnscaled };

class CompileQY3 : public ModelCompiler
{
public:
    void Line(CompileFrame &fr, const QStringList &f, int) override
    {
        CompileRow &row = fr.NewRow();
        fr.setErrInfo(f[0], f[1]);
        const qint32 mode = fr.chamber().ChamberMode;

        row.set(QStringLiteral("StepNum"), fr.CheckInt(f[0], Limit::Step, "Invalid Step number ..."));
        row.set(QStringLiteral("StepType"), fr.CheckInt(f[1], RangePair { 0, 4 }, "Invalid Step Type ..."));
        setPoints(fr, row, f, mode);
        row.set(QStringLiteral("RampHrs"), fr.CheckInt(f[4], Limit::RampHrs, "Ramp Hour Error ..."));
        row.set(QStringLiteral("RampMin"), fr.CheckInt(f[5], Limit::RampMin, "Ramp Minute Error ..."));
        row.set(QStringLiteral("RampSec"), fr.CheckInt(f[6], Limit::RampSec, "Ramp Sec Error ..."));
        for (int e = 0; e < 6; ++e)
            row.set(QStringLiteral("Event%1").arg(e + 1), FEventFlag(FieldInt(f[7 + e])));
        waitValues(fr, row, f, mode);
        row.set(QStringLiteral("WaitHrs"), fr.CheckInt(f[15], Limit::WaitHrs, "Wait Hour Error ..."));
        row.set(QStringLiteral("WaitMin"), fr.CheckInt(f[16], Limit::WaitMin, "Wait Minute Error ..."));
        row.set(QStringLiteral("WaitSec"), DoubleText(Val(f[17])));
        const double input = Val(f[18]);
        if (input <= kNotSet)
            row.set(QStringLiteral("WaitEvent"), QStringLiteral("*"));
        else if (input == 0)
            row.set(QStringLiteral("WaitEvent"), QStringLiteral("1"));
        else if (input == 1)
            row.set(QStringLiteral("WaitEvent"), QStringLiteral("0"));
        row.set(QStringLiteral("JmpStp"), fr.CheckInt(f[19], Limit::Step, "Jump Step Error ..."));
        row.set(QStringLiteral("JmpCnt"), fr.CheckInt(f[20], Limit::JCnt, "Jump Count Error ..."));
        // The auto-start time is never refused: a value out of its range starts at once (0).
        bool ok = false;
        row.set(QStringLiteral("AutoDay"), FCheckIntRange(FieldInt(f[21]), 0, 13, ok));
        const RangePair hrs = fr.limit(Limit::AutoHrs), mins = fr.limit(Limit::AutoMin);
        row.set(QStringLiteral("AutoHour"), FCheckIntRange(FieldInt(f[22]), hrs.lo, hrs.hi, ok));
        row.set(QStringLiteral("AutoMin"), FCheckIntRange(FieldInt(f[23]), mins.lo, mins.hi, ok));
        row.set(QStringLiteral("Hold"), FEventFlag(FieldInt(f[24])));
        row.set(QStringLiteral("Lev1"), QStringLiteral("0"));
        row.set(QStringLiteral("Lev2"), QStringLiteral("0"));
        row.set(QStringLiteral("CMDSENT"), 0);
        row.set(QStringLiteral("ChamberID"), fr.chamber().ChamberID);
        row.set(QStringLiteral("ControllerID"), fr.chamber().ControllerID);
        row.set(QStringLiteral("P_CMDSTRING"), QStringLiteral("DEF"));
        fr.Store();
        ++fr.stepCount;

        // The step type's template is looked up only now: its errors keep the stored row ("DEF").
        const std::optional<StepTypeRow> type = fr.LookUpStepType(f[1]);
        if (!type)
            fr.FailCode(6003);
        const QString values = fr.JoinTemplateValues(type->templateText("QY3"), 6004, false);
        row.set(QStringLiteral("P_CMDSTRING"), QString::number(fr.ProfileNum()) + u' ' + values);
    }

private:
    // The value of a set point or wait field in controller units: a temperature converted to degrees F
    // when the controller works in F (the profile holds degrees C), tested against the channel's range.
    static float Tested(
        const CompileFrame &fr, const QString &field, bool temperature, int channel, const char *message)
    {
        const ProfileChamber &c = fr.chamber();
        float v = FParseStepValue(field, -1);
        if (temperature && c.TempMode != -1)
            v = float(Val(FConvertCtoF(float(Val(field)))));
        return channel == 1 ? fr.CheckSingle(v, c.R1L, c.R1H, message)
                            : fr.CheckSingle(v, c.R2L, c.R2H, message);
    }
    static QString Scaled(float value, qint16 div) { return SingleText(float(div) * value); }
    static bool NotSet(const QString &field) { return FParseStepValue(field, -1) == kNotSetValue; }

    static Channel Channel1(qint32 mode)
    {
        switch (mode) {
        case 1:
        case 4:
        case 5:
        case 6:
            return Channel::Temperature;
        case 2:
        case 3:
            return Channel::Plain;
        default:
            return Channel::None;
        }
    }
    static Channel Channel2(qint32 mode)
    {
        switch (mode) {
        case 4:
            return Channel::Temperature;
        case 5:
            return Channel::Plain;
        case 6:
            return Channel::PlainUnscaled;
        default:
            return Channel::None;
        }
    }

    // A value of a channel: its column text when set, tested and scaled.
    static QString Value(
        const CompileFrame &fr, const QString &field, Channel kind, int channel, const char *message)
    {
        const float v = Tested(fr, field, kind == Channel::Temperature, channel, message);
        if (kind == Channel::PlainUnscaled)
            return SingleText(v);
        return Scaled(v, channel == 1 ? fr.chamber().R1ScaleDiv : fr.chamber().R2ScaleDiv);
    }

    static void setPoints(const CompileFrame &fr, CompileRow &row, const QStringList &f, qint32 mode)
    {
        const ProfileChamber &c = fr.chamber();
        const Channel ch1 = Channel1(mode);
        if (ch1 != Channel::None) {
            // What "not controlled" reads as on the controller differs with the channel's kind.
            const QString unset = mode == 2 ? QStringLiteral("-1")
                : mode == 3                 ? QStringLiteral("-10")
                                            : QString::number(-c.R1ScaleDiv);
            row.set(QStringLiteral("CH1SP"),
                NotSet(f[2]) ? unset : Value(fr, f[2], ch1, 1, "Ch 1 Setpoint Out of Controller Range ..."));
        }
        if (mode == 1) {
            row.set(QStringLiteral("CH2SP"), QStringLiteral("-1"));
        } else if (const Channel ch2 = Channel2(mode); ch2 != Channel::None) {
            const QString unset = mode == 4 ? QString::number(-c.R2ScaleDiv) : QStringLiteral("-1");
            row.set(QStringLiteral("CH2SP"),
                NotSet(f[3]) ? unset : Value(fr, f[3], ch2, 2, "Ch 2 Setpoint Out of Controller Range ..."));
        }
    }

    static void waitValues(const CompileFrame &fr, CompileRow &row, const QStringList &f, qint32 mode)
    {
        const QString star = QStringLiteral("*");
        const Channel ch1 = Channel1(mode);
        if (ch1 != Channel::None)
            row.set(QStringLiteral("CH1ACT"),
                NotSet(f[13]) ? star : Value(fr, f[13], ch1, 1, "Ch 1 Actual Out of Controller Range ..."));
        if (mode == 1) {
            row.set(QStringLiteral("CH2ACT"), star);
        } else if (const Channel ch2 = Channel2(mode); ch2 != Channel::None) {
            row.set(QStringLiteral("CH2ACT"),
                NotSet(f[14]) ? star : Value(fr, f[14], ch2, 2, "Ch 2 Actual Out of Controller Range ..."));
        }
    }
};

} // namespace

std::unique_ptr<ModelCompiler> MakeCompileQY3()
{
    return std::make_unique<CompileQY3>();
}
