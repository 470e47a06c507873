// Watlow F4 (interface id 7): register values separated by ",", data codes 700-799 and 1000-1200.
// Readings are integers divided by the channel divisors the controller reports (704, 705). The run
// state (700) decides which set point is shown: the operator's (711, 712) while no profile runs, the
// running profile's (737, 738) while one does. 753 reports the run state at a profile's start and asks
// the link for the start test, whose answer comes back as 756.
#include <cmath>

#include "chamber/ChamberWindowState.h"
#include "chamber/ControlStore.h"
#include "chamber/PointStore.h"
#include "core/texts/ControllerCodeTexts.h"
#include "core/texts/NumberTexts.h"
#include "decoders/ModelDecoders.h"
#include "decoders/WF4/SubWF4Setup.h"
#include "link/clsChamberCntrl.h"
#include "platform/RuntimeErrors.h"
#include "platform/TextRules.h"

namespace
{

constexpr double kNoProfileOne = -31300; // the controller's answer when profile 1 does not exist
constexpr int kStepTypeEnd = 5;

// Channel 1's reading into a point (711 also takes the running profile's set point, 737).
void Ch1Display(Call &c, int point)
{
    const qint16 div = c.L().R1ScaleDiv();
    c.P().SetData(point, NumberText(CheckedDivide(c.n, div)));
    const QString shown = FFormatByScale(div, Call::SingleOf(c.P().Data(point)));
    const QString unit = WF4UnitSuffix(c);
    c.P().SetDisp(point, unit.isNull() ? shown : shown + unit);
}

// Channel 2's reading, by what channel 2 measures; nothing in the modes without a channel 2. The range
// limits and the running set point of a second temperature channel are shown only with a known unit.
void Ch2Display(Call &c, int point)
{
    const qint16 div = c.L().R2ScaleDiv();
    QString suffix;
    switch (c.Mode()) {
    case 4:
        suffix = WF4UnitSuffix(c);
        break;
    case 5:
        suffix = kPercent;
        break;
    case 8:
        suffix = QStringLiteral(" Kft");
        break;
    default:
        return;
    }
    c.P().SetData(point, NumberText(CheckedDivide(c.n, div)));
    const bool unitOnly = c.code == 738 || c.code == 741 || c.code == 742;
    if (suffix.isNull() && unitOnly)
        return;
    c.P().SetDisp(point, FFormatByScale(div, Call::SingleOf(c.P().Data(point))) + suffix);
}

void AlarmRaise(Call &c, quint8 bit, const QString &text)
{
    clsChamberCntrl &l = c.L();
    c.ShowChamberAlarm();
    l.setChamberAlarm(true);
    l.setCntrlrAlarm(l.CntrlrAlarm() | bit);
    c.AlarmMessage(text);
}

void AlarmClear(Call &c, quint8 bit)
{
    clsChamberCntrl &l = c.L();
    l.setCntrlrAlarm(l.CntrlrAlarm() & quint8(~bit));
    if (l.CntrlrAlarm() != 0)
        return;
    if (!c.ChamberPanel().isEmpty()) {
        c.C().SetPanelText(QStringLiteral("stsChamber"), c.Id(), QStringLiteral("Chamber"), QString());
        c.w.PSetStatusPanel(2, c.Id(), QString());
    }
    l.setChamberAlarm(false);
}

void RunState(Call &c)
{
    clsChamberCntrl &l = c.L();
    c.StatusPanel(1, FGetWF4ProfileStateMsg(c.value));
    const int before = l.RunStatus();
    l.setRunStatus(CheckedInt16(c.n));
    if (c.n == 0 && l.ProfileStart()) {
        l.setProfileStart(false);
        c.w.FResetRunControl();
    }
    if ((c.n == 2 || c.n == 3) && c.n != before && l.ProfileStart())
        c.w.PSetRunControlState(CheckedInt16(c.n));
    c.LockWhileRunning(QStringLiteral("fraInfo7"), { 1, 2 }, l.RunStatus() != 0);
}

void ChannelAlarm(Call &c)
{
    const quint8 bit = c.code == 701 ? 1 : 2;
    if (c.n != 0)
        AlarmRaise(c, bit, c.code == 701 ? FGetWF4Ch1AlarmMsg(c.value) : FGetWF4Ch2AlarmMsg(c.value));
    else
        AlarmClear(c, bit);
}

void InputError(Call &c)
{
    const quint8 bit = c.code == 707 ? 8 : 16;
    if (c.n != 0)
        AlarmRaise(c, bit, FGetWF4InputErrMsg(c.value));
    else
        AlarmClear(c, bit);
}

void TempUnit(Call &c)
{
    const bool known = c.n == 0 || c.n == 1;
    const QChar letter = c.n == 1 ? u'C' : u'F';
    const QString suffix = DegreeSuffix(letter);
    if (known) {
        c.SetFrameCaption(
            QStringLiteral("fraChan1"), c.Id(), QStringLiteral("Chan 1, Temp. ") + kDegree + letter);
        c.P().SetButtonCaption(703, c.n == 1 ? QStringLiteral("Set to F") : QStringLiteral("Set to C"));
        c.L().setTempMode(c.n == 1 ? -1 : 0);
        for (int list : { 1, 3 })
            c.C().EditList(QStringLiteral("lstAlm7"), list, [&](ListState &l) { l.tag = suffix; });
    }
    if (c.Mode() == 4) {
        if (known) {
            c.SetFrameCaption(
                QStringLiteral("fraChan2"), c.Id(), c.w.State().mstrChan2Caption + kDegree + letter);
            c.C().EditList(QStringLiteral("lstAlm7"), 2, [&](ListState &l) { l.tag = suffix; });
        }
    } else {
        c.C().EditList(QStringLiteral("lstAlm7"), 2, [](ListState &l) { l.tag.clear(); });
    }
}

// Decimals of a channel. A negative report would give a divisor below 1 and fail every reading after
// it, so the channel keeps divisor 1 instead.
void ScaleUnits(Call &c)
{
    const double power = std::pow(10.0, c.n);
    c.P().SetDisp(c.code, NumberText(power));
    qint16 div = CheckedInt16(power);
    if (div < 1) {
        div = 1;
        c.P().SetDisp(c.code, QStringLiteral("1"));
    }
    if (c.code == 704)
        c.L().setR1ScaleDiv(div);
    else
        c.L().setR2ScaleDiv(div);
}

void SetPoint1(Call &c)
{
    if (c.L().RunStatus() != 0)
        return;
    Ch1Display(c, 711);
    c.Reenable(711);
}

void SetPoint2(Call &c)
{
    if (c.L().RunStatus() != 0)
        return;
    Ch2Display(c, 712);
    const int mode = c.Mode();
    if (mode == 4 || mode == 5 || mode == 8)
        c.Reenable(712);
}

void Actual(Call &c)
{
    if (c.code == 713)
        Ch1Display(c, 713);
    else
        Ch2Display(c, 714);
}

// Output power in hundredths of a percent; cool and dehumidify come negative.
void OutputPower(Call &c)
{
    qint32 percent = CheckedInt32(c.n) / 100;
    if (c.code == 717 || c.code == 719)
        percent = std::abs(percent);
    c.P().SetData(c.code, QString::number(percent));
    c.P().SetDisp(c.code, QString::number(percent) + kPercent);
}

void EventState(Call &c)
{
    if (c.n != 0 && c.n != 1)
        return;
    const int k = (c.code - 720) / 2 + 1;
    c.ShowOnOff(c.code, c.n == 1);
    c.P().SetButtonCaption(
        c.code, QStringLiteral("EV%1").arg(k) + (c.n == 1 ? QStringLiteral(" OFF") : QStringLiteral(" ON")));
}

// An event's function: only "Event Out" lets the operator switch it.
void EventFunction(Call &c)
{
    static const char *const kTexts[]
        = { "Off", "Event Out", "Comp Out", "Boost Heat", "Boost Cool", "Compressor" };
    for (int i = 0; i < 6; ++i)
        if (c.n == i)
            c.P().SetDisp(c.code, QString::fromLatin1(kTexts[i]));
    if (c.n == 1)
        c.w.PEnableCmdButton(c.code - 1);
    else
        c.P().SetButtonEnabled(c.code - 1, false);
}

bool RunningSetPoint(const Call &c)
{
    return c.L().RunStatus() > 0 && c.L().WF4RunStepType() != kStepTypeEnd;
}

void ProfileSetPoint(Call &c)
{
    if (!RunningSetPoint(c))
        return;
    if (c.code == 737)
        Ch1Display(c, 711);
    else
        Ch2Display(c, 712);
}

void RangeLimit(Call &c)
{
    clsChamberCntrl &l = c.L();
    if (c.code <= 740)
        Ch1Display(c, c.code);
    else
        Ch2Display(c, c.code);
    const float v = Call::SingleOf(c.P().Data(c.code));
    switch (c.code) {
    case 739:
        l.setR1L(v);
        break;
    case 740:
        l.setR1H(v);
        break;
    case 741:
        l.setR2L(v);
        break;
    default:
        l.setR2H(v);
        break;
    }
}

// The run grid follows the controller only while a profile started from the window runs.
void RunStep(Call &c)
{
    if (!c.L().ProfileStart())
        return;
    c.P().SetData(c.code, c.value);
    if (!FPassesCheck(c.value, Check::Numeric)) {
        c.bad = true;
        return;
    }
    if (c.code == 743) {
        c.w.PSelectRunProfileStep(c.value);
        c.GridCell(0, QStringLiteral("Step ") + c.value);
    } else if (c.code == 744) {
        c.L().setWF4RunStepType(CheckedInt16(c.RawOf(744)));
    } else {
        c.GridCell(c.GridCols() - 1, c.P().Data(745));
    }
}

void StepTimeLeft(Call &c)
{
    if (!c.L().ProfileStart())
        return;
    switch (c.L().WF4RunStepType()) {
    case 0:
        for (int col = 1; col <= 3; ++col)
            c.GridCell(col, QStringLiteral("AutoStart"));
        break;
    case 1:
    case 3:
    case 4:
    case 5:
        c.GridCell(c.code - 766, c.value);
        break;
    default:
        break;
    }
}

void StartTest(Call &c)
{
    c.Alias(700);
    c.P().SetDispBack(754, kOleWhite);
    c.L().SpecialCMDReadEnable(1);
}

void StartTestResult(Call &c)
{
    c.L().setProfileOneExists(c.n != kNoProfileOne ? -1 : 0);
    c.P().SetDispBack(754, kOleGreen);
}

// Codes that read a point through another register.
void Alias(Call &c)
{
    struct Target {
        qint16 code;
        qint16 as;
    };
    static const Target kTargets[] = { { 770, 754 }, { 771, 755 }, { 780, 711 }, { 781, 712 }, { 782, 713 },
        { 783, 714 }, { 784, 716 }, { 785, 717 }, { 786, 718 }, { 787, 719 }, { 788, 737 }, { 789, 738 },
        { 790, 737 }, { 791, 738 }, { 792, 737 }, { 793, 738 }, { 794, 700 }, { 795, 743 }, { 796, 744 },
        { 797, 743 }, { 798, 744 }, { 799, 700 } };
    for (const Target &t : kTargets)
        if (t.code == c.code)
            c.Alias(t.as);
}

using enum Check;

constexpr DecodeRule kRules[] = {
    { 700, 700, Numeric, Raw::Value, Shown::None, RunState },
    { 701, 702, Numeric, Raw::Value, Shown::None, ChannelAlarm },
    { 703, 703, Numeric, Raw::Value, Shown::None, TempUnit, true },
    { 704, 705, Numeric, Raw::Number, Shown::None, ScaleUnits },
    { 706, 706, Numeric, Raw::Value, Shown::None, WF4OutputFunction },
    { 707, 708, Numeric, Raw::Value, Shown::None, InputError },
    { 709, 710, Numeric, Raw::Value, Shown::None, WF4OutputFunction },
    { 711, 711, Numeric, Raw::None, Shown::None, SetPoint1 },
    { 712, 712, Numeric, Raw::None, Shown::None, SetPoint2 },
    { 713, 714, Numeric, Raw::None, Shown::None, Actual },
    { 715, 715, Numeric, Raw::Value, Shown::None, WF4OutputFunction },
    { 716, 719, Numeric, Raw::None, Shown::None, OutputPower },
    { 720, 720, Numeric, Raw::Value, Shown::None, EventState },
    { 721, 721, Numeric, Raw::Value, Shown::None, EventFunction },
    { 722, 722, Numeric, Raw::Value, Shown::None, EventState },
    { 723, 723, Numeric, Raw::Value, Shown::None, EventFunction },
    { 724, 724, Numeric, Raw::Value, Shown::None, EventState },
    { 725, 725, Numeric, Raw::Value, Shown::None, EventFunction },
    { 726, 726, Numeric, Raw::Value, Shown::None, EventState },
    { 727, 727, Numeric, Raw::Value, Shown::None, EventFunction },
    { 728, 728, Numeric, Raw::Value, Shown::None, EventState },
    { 729, 729, Numeric, Raw::Value, Shown::None, EventFunction },
    { 730, 730, Numeric, Raw::Value, Shown::None, EventState },
    { 731, 731, Numeric, Raw::Value, Shown::None, EventFunction },
    { 732, 732, Numeric, Raw::Value, Shown::None, EventState },
    { 733, 733, Numeric, Raw::Value, Shown::None, EventFunction },
    { 734, 734, Numeric, Raw::Value, Shown::None, EventState },
    { 735, 735, Numeric, Raw::Value, Shown::None, EventFunction },
    { 737, 738, Numeric, Raw::None, Shown::None, ProfileSetPoint },
    { 739, 742, Numeric, Raw::None, Shown::None, RangeLimit, true },
    { 743, 745, NonEmpty, Raw::None, Shown::None, RunStep },
    { 753, 753, None, Raw::None, Shown::None, StartTest },
    { 754, 755, Numeric, Raw::Value, Shown::Value },
    { 756, 756, Numeric, Raw::None, Shown::None, StartTestResult },
    { 757, 758, Numeric, Raw::None, Shown::None, WF4InputSetup },
    { 759, 759, Numeric, Raw::None, Shown::None, WF4ChannelInfo },
    { 760, 761, Numeric, Raw::None, Shown::None, WF4InputSetup },
    { 762, 762, Numeric, Raw::None, Shown::None, WF4ChannelInfo },
    { 764, 765, Numeric, Raw::None, Shown::None, WF4InputSetup },
    { 766, 766, Numeric, Raw::None, Shown::None, WF4ChannelInfo },
    { 767, 769, NonEmpty, Raw::None, Shown::None, StepTimeLeft },
    { 770, 771, Numeric, Raw::None, Shown::None, Alias },
    { 772, 772, Numeric },
    { 780, 799, None, Raw::None, Shown::None, Alias },
    { 1000, 1100, Numeric, Raw::None, Shown::None, WF4AlarmSetup },
};

} // namespace

const ModelDecoder kSubWF4 { InterfaceId::WF4, kRules };
