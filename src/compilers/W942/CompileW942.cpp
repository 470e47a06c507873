// Watlow 942: one "= STP" command per step, only channel 1. The step type's "W942_STYPE" code is the
// controller's step type; the command is the values of its "W942" template.
#include "compilers/ModelCompilers.h"
#include "platform/TextRules.h"

namespace
{

class CompileW942 : public ModelCompiler
{
public:
    void Line(CompileFrame &fr, const QStringList &f, int) override
    {
        CompileRow &row = fr.NewRow();
        fr.setErrInfoNumbers(f);
        qint32 code = 0;
        const StepTypeRow type = fr.RequireStepType(f[1], "W942_STYPE", code);
        fr.setErrInfo(f[0], f[1]);

        row.set(QStringLiteral("StepNum"), fr.CheckInt(f[0], Limit::Step, "Invalid Step number ..."));
        row.set(QStringLiteral("StepType"), code);
        setPoint(fr, row, f[2]);
        row.set(QStringLiteral("RampHrs"), fr.CheckInt(f[4], Limit::RampHrs, "Ramp Hour Error ..."));
        row.set(QStringLiteral("RampMin"), fr.CheckInt(f[5], Limit::RampMin, "Ramp Minute Error ..."));
        row.set(QStringLiteral("RampSec"), fr.CheckInt(f[6], Limit::RampSec, "Ramp Sec Error ..."));
        row.set(QStringLiteral("Event1"), FEventFlag(FieldInt(f[7])));
        row.set(QStringLiteral("Event2"), FEventFlag(FieldInt(f[8])));
        row.set(QStringLiteral("WaitHrs"), fr.CheckInt(f[15], Limit::WaitHrs, "Wait Hour Error ..."));
        row.set(QStringLiteral("WaitMin"), fr.CheckInt(f[16], Limit::WaitMin, "Wait Minute Error ..."));
        row.set(QStringLiteral("WaitSec"), fr.CheckInt(f[17], Limit::WaitSec, "Wait Second Error ..."));
        row.set(QStringLiteral("WaitEvent1"), QStringLiteral("0"));
        row.set(QStringLiteral("WaitEvent2"), QStringLiteral("0"));
        row.set(QStringLiteral("JmpStp"), fr.CheckInt(f[19], Limit::Step, "Jump Step Error ..."));
        row.set(QStringLiteral("JmpCnt"), fr.CheckInt(f[20], Limit::JCnt, "Jump Count Error ..."));
        // The end step's flag is the inverse of the profile's stop kind; any other kind leaves it unset.
        const qint16 stop = FUnsetToZero(FieldInt(f[24]));
        if (stop == 0)
            row.set(QStringLiteral("Hold"), QStringLiteral("1"));
        else if (stop == 1)
            row.set(QStringLiteral("Hold"), QStringLiteral("0"));
        row.set(QStringLiteral("CMDSENT"), 0);
        row.set(QStringLiteral("ChamberID"), fr.chamber().ChamberID);
        row.set(QStringLiteral("ControllerID"), fr.chamber().ControllerID);
        row.set(QStringLiteral("P_CMDSTRING"), QStringLiteral("DEF"));
        fr.Store();
        ++fr.stepCount;
        row.set(QStringLiteral("P_CMDSTRING"), fr.JoinTemplateValues(type.templateText("W942"), 6004, false));
    }

private:
    static void setPoint(const CompileFrame &fr, CompileRow &row, const QString &field)
    {
        const ProfileChamber &c = fr.chamber();
        const qint32 mode = c.ChamberMode;
        if (mode < 1 || mode > 3)
            return;
        float t = FParseStepValue(field, -1);
        if (t == kNotSetValue) {
            row.set(QStringLiteral("CH1SP"), QStringLiteral("-1"));
            return;
        }
        // The limits are in the controller's unit: a temperature is converted before it is tested.
        if (mode == 1 && c.TempMode != -1)
            t = float(Val(FConvertCtoF(float(Val(field)))));
        const float r = fr.CheckSingle(t, c.R1L, c.R1H, "Ch 1 Setpoint Out of Controller Range ...");
        row.set(QStringLiteral("CH1SP"), SingleText(float(c.R1ScaleDiv) * r));
    }
};

} // namespace

std::unique_ptr<ModelCompiler> MakeCompileW942()
{
    return std::make_unique<CompileW942>();
}
