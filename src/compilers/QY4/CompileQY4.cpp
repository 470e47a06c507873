// Tavrel 4: the controller is programmed register by register. A step's row holds its values in
// register columns ("CH1SP;9020"), and its writes go out in the table's column order, one
// tblZModBusAddressList row per write. A Start step shares its controller step number with the step
// after it (the auto-start registers belong to step 1); Loop, Hold and Stop steps carry the events and
// the set points of the last Ramp step before them.
#include "compilers/ModelCompilers.h"
#include "platform/TextRules.h"

namespace
{

enum class Kind { Ramp = 0, Loop = 1, Hold = 2, Start = 3, Stop = 4 };

const char *const kAutoColumns[] = { "AutoDay;8950", "AutoHour;8951", "AutoMin;8952", "AutoEnable;8953" };
// Written to every row but sent only by the steps they belong to (Start, Stop).
const char *const kNotStepWrites[] = { "AutoEnable;8953", "AutoMin;8952", "AutoHour;8951", "AutoDay;8950",
    "Hold;9141", "LastStp;8996", "FirstStp;8976" };

class CompileQY4 : public ModelCompiler
{
public:
    void Line(CompileFrame &fr, const QStringList &f, int index) override
    {
        fr.setErrInfo(f[0], f[1]);
        const double t = Val(f[1]);
        if (index == 0 && t != 0 && t != 3)
            fr.FailCode(6006, f[1]);
        Kind kind;
        if (t == 0) {
            kind = Kind::Ramp;
            m_lastRamp = f;
        } else if (t == 1) {
            kind = Kind::Loop;
        } else if (t == 2) {
            kind = Kind::Hold;
        } else if (t == 3) {
            if (index != 0)
                fr.FailCode(6013, f[1]);
            kind = Kind::Start;
        } else if (t == 4) {
            kind = Kind::Stop;
        } else {
            fr.FailCode(6003);
        }

        CompileRow &row = fr.NewRow();
        row.set(QStringLiteral("StepType"), DoubleText(t));
        if (kind != Kind::Start) {
            // Only a Start step can come before the first Ramp step, and a step after it has no
            // events or set points to carry.
            if (m_lastRamp.isEmpty())
                throw std::runtime_error("a Loop, Hold or Stop step before any Ramp step");
            stepColumns(fr, row, f);
        }
        if (kind == Kind::Start) {
            row.set(QStringLiteral("AutoDay;8950"),
                fr.CheckInt(f[21], RangePair { 1, 31 }, "Auto Start Day Error ..."));
            row.set(QStringLiteral("AutoHour;8951"),
                fr.CheckInt(f[22], Limit::AutoHrs, "Auto Start Hour Error ..."));
            row.set(QStringLiteral("AutoMin;8952"),
                fr.CheckInt(f[23], Limit::AutoMin, "Auto Start Minute Error ..."));
            row.set(QStringLiteral("AutoEnable;8953"), QStringLiteral("1"));
            m_startSeen = true;
            m_afterStart = true;
        } else {
            for (const char *c : kAutoColumns)
                row.set(QString::fromLatin1(c), QStringLiteral("0"));
        }

        // The controller's step number: the step right after a Start step is the Start's own step.
        if (kind == Kind::Start || !m_afterStart)
            m_count = CheckedInt16(double(m_count) + 1);
        else
            m_afterStart = false;
        const RangePair step = fr.limit(Limit::Step);
        bool ok = false;
        const qint16 number = FCheckIntRange(m_count, step.lo, step.hi, ok);
        if (!ok)
            fr.Fail(QStringLiteral("Invalid Step number ..."), f[0], QString::number(step.lo),
                QString::number(step.hi));
        row.set(QStringLiteral("StepNum;9016"), number);
        row.set(QStringLiteral("Hold;9141"), FUnsetToZero(FieldInt(f[24])));
        const bool stop = kind == Kind::Stop;
        row.set(QStringLiteral("FirstStp;8976"), stop ? QStringLiteral("1") : QStringLiteral("0"));
        row.set(QStringLiteral("LastStp;8996"),
            stop ? QString::number(m_count == 0 ? 1 : m_count) : QStringLiteral("0"));
        for (const char *c : { "Lev1;8946", "Inp;9036", "GS1;9038", "GS2;9040" })
            row.set(QString::fromLatin1(c), QStringLiteral("0"));
        row.set(QStringLiteral("FileNum"), fr.ProfileNum());
        row.set(QStringLiteral("ChamberID"), fr.chamber().ChamberID);
        row.set(QStringLiteral("ControllerID"), fr.chamber().ControllerID);
        row.set(QStringLiteral("P_MODSTRING"), QStringLiteral("DEF"));
        row.set(QStringLiteral("P_ASCSTRING"), QStringLiteral("DEF"));
        fr.Store();

        writeLists(row, kind);
        fr.AddCommandRows(row.text(QStringLiteral("StepNum;9016")), row.text(QStringLiteral("P_MODSTRING")),
            row.text(QStringLiteral("P_ASCSTRING")), false, ", CMD: ");
    }

    int StepTotal(const CompileFrame &) const override { return m_count; }

private:
    // The columns of a Ramp, Loop, Hold or Stop step, from "CH1SP;9020" to "JmpCnt;8944".
    void stepColumns(const CompileFrame &fr, CompileRow &row, const QStringList &f) const
    {
        const ProfileChamber &c = fr.chamber();
        const qint32 mode = c.ChamberMode;
        const bool ch1Temp = mode == 1 || mode == 4 || mode == 5;
        const bool ch1 = ch1Temp || mode == 2 || mode == 3;
        const bool ch2Temp = mode == 4;
        const bool ch2 = ch2Temp || mode == 5 || mode == 6;
        if (ch1)
            row.set(QStringLiteral("CH1SP;9020"),
                setPoint(fr, f[2], m_lastRamp[2], ch1Temp, 1, QStringLiteral("-10"),
                    "Ch 1 Setpoint Out of Controller Range ..."));
        if (ch2)
            row.set(QStringLiteral("CH2SP;9022"),
                setPoint(fr, f[3], m_lastRamp[3], ch2Temp, 2,
                    ch2Temp ? QStringLiteral("-10") : QString::number(-c.R2ScaleDiv),
                    "Ch 2 Setpoint Out of Controller Range ..."));
        row.set(QStringLiteral("RampHrs"), DoubleText(Val(f[4])));
        time(fr, row, f[4], f[5], f[6], true);
        for (int e = 0; e < 6; ++e)
            row.set(QStringLiteral("Event%1;%2").arg(e + 1).arg(9024 + e),
                FUnsetToZero(FieldInt(m_lastRamp[7 + e])));
        if (ch1)
            row.set(QStringLiteral("CH1ACT;9606"),
                waitValue(fr, f[13], ch1Temp, 1, "Ch 1 Actual Out of Controller Range ..."));
        if (ch2)
            row.set(QStringLiteral("CH2ACT;9607"),
                waitValue(fr, f[14], ch2Temp, 2, "Ch 2 Actual Out of Controller Range ..."));
        row.set(QStringLiteral("WaitHrs"), FUnsetToZero(FieldInt(f[15])));
        time(fr, row, f[15], f[16], f[17], false);
        row.set(QStringLiteral("WaitEvent"), FUnsetToZero(FieldInt(f[18])));
        row.set(QStringLiteral("JmpStp;8942"), fr.CheckInt(f[19], Limit::Step, "Jump Step Error ..."));
        row.set(QStringLiteral("JmpCnt;8944"), fr.CheckInt(f[20], Limit::JCnt, "Jump Count Error ..."));
    }

    static float Converted(const CompileFrame &fr, const QString &field, bool temperature)
    {
        if (temperature && fr.chamber().TempMode != -1)
            return float(Val(FConvertCtoF(float(Val(field)))));
        return FParseStepValue(field, -1);
    }
    static qint16 Div(const CompileFrame &fr, int channel)
    {
        return channel == 1 ? fr.chamber().R1ScaleDiv : fr.chamber().R2ScaleDiv;
    }
    static QString Tested(
        const CompileFrame &fr, const QString &field, bool temperature, int channel, const char *message)
    {
        const ProfileChamber &c = fr.chamber();
        const float v = Converted(fr, field, temperature);
        const float r = channel == 1 ? fr.CheckSingle(v, c.R1L, c.R1H, message)
                                     : fr.CheckSingle(v, c.R2L, c.R2H, message);
        return SingleText(float(Div(fr, channel)) * r);
    }

    // A step without a set point of its own holds the last Ramp step's, which was tested when that step
    // was compiled: taken unrounded, in double precision.
    static QString setPoint(const CompileFrame &fr, const QString &own, const QString &lastRamp,
        bool temperature, int channel, const QString &unset, const char *message)
    {
        if (FParseStepValue(own, -1) != kNotSetValue)
            return Tested(fr, own, temperature, channel, message);
        if (FParseStepValue(lastRamp, -1) == kNotSetValue)
            return unset;
        double v = Val(lastRamp);
        if (temperature && fr.chamber().TempMode != -1)
            v = Val(FConvertCtoF(float(v)));
        return DoubleText(v * double(Div(fr, channel)));
    }

    static QString waitValue(
        const CompileFrame &fr, const QString &field, bool temperature, int channel, const char *message)
    {
        if (FParseStepValue(field, -1) == kNotSetValue)
            return QStringLiteral("9999");
        return Tested(fr, field, temperature, channel, message);
    }

    // The ramp or wait time: hours and minutes with TimeBase 0, else minutes and seconds.
    static void time(const CompileFrame &fr, CompileRow &row, const QString &h, const QString &m,
        const QString &s, bool ramp)
    {
        const QString first = ramp ? QStringLiteral("RampMin;9114") : QStringLiteral("WaitMin;9604");
        const QString second = ramp ? QStringLiteral("RampSec;9115") : QStringLiteral("WaitSec;9605");
        if (fr.chamber().TimeBase == 0) {
            row.set(first,
                ramp ? fr.CheckInt(h, Limit::RampHrs, "Ramp Hour Error ...")
                     : fr.CheckInt(h, Limit::WaitHrs, "Wait Hour Error ..."));
            row.set(second,
                ramp ? fr.CheckInt(m, Limit::RampMin, "Ramp Minute Error ...")
                     : fr.CheckInt(m, Limit::WaitMin, "Wait Minute Error ..."));
            return;
        }
        const double total = double(FUnsetToZeroLng(FieldLong(h))) * 60 + FUnsetToZeroLng(FieldLong(m));
        const qint32 minutes = CheckedInt32(total);
        // The ramp's minutes are held to the ramp-hour range: the controller's one ramp-time register.
        const RangePair r = fr.limit(ramp ? Limit::RampHrs : Limit::WaitMin);
        bool ok = false;
        const qint32 v = FCheckLngRange(minutes, r.lo, r.hi, ok);
        if (!ok)
            fr.Fail(QString::fromLatin1(ramp ? "Ramp Min Error ..." : "Wait Min Error ..."),
                QString::number(minutes), QString::number(r.lo), QString::number(r.hi));
        row.set(first, v);
        row.set(second,
            ramp ? fr.CheckInt(s, Limit::RampSec, "Ramp Sec Error ...")
                 : fr.CheckInt(s, Limit::WaitSec, "Wait Sec Error ..."));
    }

    // The step's register writes, in the table's column order.
    void writeLists(CompileRow &row, Kind kind) const
    {
        auto isNotStepWrite = [](const QString &col) {
            for (const char *c : kNotStepWrites)
                if (col == QLatin1String(c))
                    return true;
            return false;
        };
        QStringList mods, ascs;
        auto add = [&](const QString &col, const QString &value) {
            const QString reg = col.section(u';', 1);
            mods << ModbusItem(reg, value);
            ascs << AsciiItem(reg, value);
        };
        for (const QString &col : row.shape().columns()) {
            if (!col.contains(u';'))
                continue;
            if (kind == Kind::Start) {
                for (const char *c : kAutoColumns)
                    if (col == QLatin1String(c))
                        add(col, row.text(col));
                continue;
            }
            if (isNotStepWrite(col))
                continue;
            if (kind != Kind::Stop)
                add(col, row.text(col));
            else if (col == u"StepNum;9016" || col == u"CH1SP;9020" || col == u"CH2SP;9022")
                add(col, row.text(col));
            else if (col == u"CH1ACT;9606" || col == u"CH2ACT;9607")
                add(col, QStringLiteral("9999"));
            else
                add(col, QStringLiteral("0"));
        }
        if (kind == Kind::Stop) {
            // A Stop step ends the program: first-step flag, last step and end mode, and clears the
            // auto-start of a profile that has none.
            for (const char *c : { "FirstStp;8976", "LastStp;8996", "Hold;9141" })
                add(QString::fromLatin1(c), row.text(QString::fromLatin1(c)));
            if (!m_startSeen)
                add(QStringLiteral("AutoEnable;8953"), row.text(QStringLiteral("AutoEnable;8953")));
        }
        row.set(QStringLiteral("P_MODSTRING"), mods.join(u'|'));
        row.set(QStringLiteral("P_ASCSTRING"), ascs.join(u'|'));
    }

    QStringList m_lastRamp;
    bool m_startSeen = false;
    bool m_afterStart = false;
    qint16 m_count = 0;
};

} // namespace

std::unique_ptr<ModelCompiler> MakeCompileQY4()
{
    return std::make_unique<CompileQY4>();
}
