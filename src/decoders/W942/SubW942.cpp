// Watlow 942 (interface id 4): values separated by ";", data codes 400-450. The mode word's run bit
// decides which code feeds the set point (406 and 427 while a program runs, 407 otherwise).
#include <cmath>

#include "chamber/ChamberWindowState.h"
#include "chamber/ControlStore.h"
#include "chamber/PointStore.h"
#include "core/texts/ControllerCodeTexts.h"
#include "core/texts/NumberTexts.h"
#include "decoders/ModelDecoders.h"
#include "link/clsChamberCntrl.h"
#include "platform/RuntimeErrors.h"
#include "platform/TextRules.h"

namespace
{

// " °C" or " °F" by the unit store 403; a null text for another unit (the display is then left).
QString UnitSuffix(const Call &c)
{
    const double unit = c.RawOf(403);
    return unit == 0 ? DegreeSuffix(u'C') : unit == 1 ? DegreeSuffix(u'F') : QString();
}

void ShowWithUnit(Call &c, int code, const QString &text)
{
    if (const QString unit = UnitSuffix(c); !unit.isNull())
        c.P().SetDisp(code, text + unit);
}

// A display by number from a fixed list; a number outside it leaves the display.
void ShowChoice(Call &c, std::initializer_list<const char *> texts, const char *other = nullptr)
{
    int i = 0;
    for (const char *t : texts) {
        if (c.n == i++) {
            c.P().SetDisp(c.code, QString::fromLatin1(t));
            return;
        }
    }
    if (other)
        c.P().SetDisp(c.code, QString::fromLatin1(other));
}

void Output(Call &c)
{
    if (c.n == 1 || c.n == 0)
        c.PressPair(QStringLiteral("On"), QStringLiteral("Off"), c.n == 1);
    c.EnablePair(QStringLiteral("On"), QStringLiteral("Off"));
}

void AlarmBits(Call &c)
{
    clsChamberCntrl &l = c.L();
    if (c.n != 0) {
        c.ShowChamberAlarm();
        l.setChamberAlarm(true);
        c.AlarmMessage(FGetW942AlarmMsg(CheckedInt16(c.n)));
        return;
    }
    // The alarm word clears the alarm state whatever the error sources hold.
    c.ClearChamberPanel();
    l.setChamberAlarm(false);
}

// Sensor errors (404, bit value 1) and the ER2 error code (405, bit value 2).
void ErrorSource(Call &c)
{
    clsChamberCntrl &l = c.L();
    const quint8 bit = c.code == 404 ? 1 : 2;
    if (c.n != 0) {
        c.ShowChamberAlarm();
        l.setChamberAlarm(true);
        l.setCntrlrAlarm(l.CntrlrAlarm() | bit);
        const qint16 v = CheckedInt16(c.n);
        c.AlarmMessage(c.code == 404 ? FGetW942SensorErrMsg(v) : FGetW942ER2Msg(v));
        return;
    }
    l.setCntrlrAlarm(l.CntrlrAlarm() & (bit == 1 ? 6 : 5));
    if (l.CntrlrAlarm() == 0) {
        c.ClearChamberPanel();
        l.setChamberAlarm(false);
    }
}

void ModeWord(Call &c)
{
    c.StatusPanel(1, FGetW942ModeMsg(c.n));
    c.flags.mblnW942RunMode = (CheckedInt32(c.n) & 1) != 0;
    // Events and ranges are locked while a program runs.
    c.LockWhileRunning(QStringLiteral("fraInfo4"), { 1, 2 }, c.flags.mblnW942RunMode);
}

void TempUnit(Call &c)
{
    if (c.n == 0 || c.n == 1) {
        const QChar letter = c.n == 0 ? u'C' : u'F';
        c.SetFrameCaption(
            QStringLiteral("fraChan1"), c.Id(), c.w.State().mstrChan1Caption + kDegree + letter);
        c.P().SetButtonCaption(403, c.n == 0 ? QStringLiteral("Set to F") : QStringLiteral("Set to C"));
        c.L().setTempMode(c.n == 0 ? -1 : 0);
    }
    c.Reenable(403);
}

// The set point: 407 while no program runs, 406 and 427 (two readings of the running set point) while
// one does; the other source is ignored. A switched-off loop answers "OFF".
void SetPoint(Call &c)
{
    const bool running = c.flags.mblnW942RunMode;
    if ((c.code == 407) == running)
        return;
    c.P().SetData(407, c.value);
    if (FPassesCheck(c.value, Check::Numeric)) {
        ShowWithUnit(c, 407, c.P().Data(407));
        if (c.code != 427)
            c.Reenable(407);
    } else if (c.value.toUpper() == QLatin1String("OFF")) {
        c.P().SetDisp(407, c.value);
    } else {
        c.bad = true;
    }
}

void Actual(Call &c)
{
    if (FPassesCheck(c.value, Check::Numeric)) {
        c.P().SetData(408, c.value);
        ShowWithUnit(c, 408, c.value);
    } else if (c.value.toUpper() == QLatin1String("OFF")) {
        c.P().SetData(408, c.value);
    } else {
        c.bad = true;
    }
}

// The function of event 1 or 2: only "Event Out" lets the operator switch the event.
void EventFunction(Call &c)
{
    ShowChoice(c, { "Alarm", "Event Out", "No Action", "Process Retransmit", "Set Point Retransmit" },
        "Not Supported Code...");
    c.P().SetButtonEnabled(c.code + 1, c.n == 1);
}

void EventCondition(Call &c)
{
    const QString ev = c.code == 410 ? QStringLiteral("EV1") : QStringLiteral("EV2");
    if (c.n == 0 || c.n == 1) {
        c.ShowOnOff(c.code, c.n == 1);
        c.P().SetButtonCaption(c.code, ev + (c.n == 1 ? QStringLiteral(" OFF") : QStringLiteral(" ON")));
    }
    if (c.RawOf(c.code - 1) == 1 && !c.P().ButtonEnabled(c.code))
        c.w.PEnableCmdButton(c.code);
}

void Configuration(Call &c)
{
    ShowChoice(c, { "T/C Only", "T/C, RTD whole, Process", "T/C, RTD tenths, Process", "R, S, B, T/C" });
}

void InputType(Call &c)
{
    c.P().SetDisp(414, FGetW942InputTypeMsg(CheckedInt16(c.n)));
}

void OutputType(Call &c)
{
    ShowChoice(c, { "Heat / Cool", "Cool / Heat", "Heat / No Action", "Cool / No Action" });
}

void AutoTune(Call &c)
{
    ShowChoice(
        c, { "No Auto Tuning", "Slow Response tuning", "Medium response tuning", "Fast response tuning" });
}

void DeadBand(Call &c)
{
    ShowWithUnit(c, 417, c.value);
}

void RtdCurve(Call &c)
{
    ShowChoice(c, { "DIN", "JIS" });
}

void EventType(Call &c)
{
    ShowChoice(c, { "Deviation", "Process" });
}

// Decimal places of channel 1. A negative report keeps the divisor it had.
void ScaleUnits(Call &c)
{
    clsChamberCntrl &l = c.L();
    if (c.n >= 0)
        l.setR1ScaleDiv(CheckedInt16(std::pow(10.0, c.n)));
    c.P().SetDisp(421, QString::number(l.R1ScaleDiv()));
}

void RangeLimit(Call &c)
{
    const float v = CheckedSingle(c.n);
    ShowWithUnit(c, c.code, FFormatByScale(c.L().R1ScaleDiv(), v));
    if (c.code == 422)
        c.L().setR1L(v);
    else
        c.L().setR1H(v);
}

void SoakDeviation(Call &c)
{
    c.P().SetDisp(424, FFormatByScale(c.L().R1ScaleDiv(), CheckedSingle(c.n)));
}

void StartOn(Call &c)
{
    ShowChoice(c, { "Process", "Set Point" }, "Bad Code");
}

void ProgramType(Call &c)
{
    ShowChoice(c, { "Time Based", "Rate Based" });
}

// The step status of a running profile: "<step> <kind> ..." with the remaining time in fields 3-5
// (kind 1) or 2-4 (kind 2). Step 0 after the run bit dropped is the end of the run.
void StepStatus(Call &c)
{
    clsChamberCntrl &l = c.L();
    if (!l.ProfileStart())
        return;
    const QStringList f = c.value.split(u' ');
    if (f.size() < 2) {
        c.bad = true;
        return;
    }
    c.w.PSelectRunProfileStep(f[0]);
    const double kind = Val(f[1]);
    if (kind == 1 || kind == 2) {
        const int first = kind == 1 ? 3 : 2;
        c.GridCell(0, QStringLiteral("Step ") + f[0]);
        for (int col = 1; col <= 3; ++col) {
            const int i = first + col - 1;
            if (i >= f.size())
                RaiseRuntimeError(rteSubscript);
            c.GridCell(col, f[i]);
        }
    }
    if (Val(f[0]) == 0 && !c.flags.mblnW942RunMode) {
        l.setProfileStart(false);
        c.w.FResetRunControl();
    }
}

void JumpsCompleted(Call &c)
{
    if (!c.L().ProfileStart())
        return;
    if (!FPassesCheck(c.value, Check::Numeric)) {
        c.bad = true;
        return;
    }
    c.GridCell(c.GridCols() - 1, c.value);
}

using enum Check;

constexpr DecodeRule kRules[] = {
    { 400, 400, Numeric, Raw::Value, Shown::None, Output },
    { 401, 401, Numeric, Raw::Value, Shown::None, AlarmBits },
    { 402, 402, Numeric, Raw::Value, Shown::None, ModeWord },
    { 403, 403, Numeric, Raw::Value, Shown::None, TempUnit },
    { 404, 405, Numeric, Raw::Value, Shown::None, ErrorSource },
    { 406, 407, Own, Raw::None, Shown::None, SetPoint },
    { 408, 408, Own, Raw::None, Shown::None, Actual },
    { 409, 409, Numeric, Raw::Value, Shown::None, EventFunction },
    { 410, 410, Numeric, Raw::Value, Shown::None, EventCondition },
    { 411, 411, Numeric, Raw::Value, Shown::None, EventFunction },
    { 412, 412, Numeric, Raw::Value, Shown::None, EventCondition },
    { 413, 413, Numeric, Raw::Value, Shown::None, Configuration },
    { 414, 414, Numeric, Raw::Value, Shown::None, InputType },
    { 415, 415, Numeric, Raw::Value, Shown::None, OutputType },
    { 416, 416, Numeric, Raw::Value, Shown::None, AutoTune },
    { 417, 417, Numeric, Raw::Value, Shown::None, DeadBand },
    { 418, 418, Numeric, Raw::Value, Shown::None, RtdCurve },
    { 419, 420, Numeric, Raw::Value, Shown::None, EventType },
    { 421, 421, Numeric, Raw::Number, Shown::None, ScaleUnits },
    { 422, 423, Numeric, Raw::Number, Shown::None, RangeLimit, true },
    { 424, 424, Numeric, Raw::Number, Shown::None, SoakDeviation },
    { 425, 425, NonEmpty, Raw::Value, Shown::Value },
    { 426, 426, Numeric, Raw::Value, Shown::None, StartOn },
    { 427, 427, Own, Raw::None, Shown::None, SetPoint },
    { 428, 428, Numeric, Raw::Value, Shown::None, ProgramType },
    { 445, 445, NonEmpty, Raw::Value, Shown::None, StepStatus },
    { 446, 446, NonEmpty, Raw::Value, Shown::None, JumpsCompleted },
};

} // namespace

const ModelDecoder kSubW942 { InterfaceId::W942, kRules };
