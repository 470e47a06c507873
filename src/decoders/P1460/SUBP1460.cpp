// Partlow MIC1460/1462 (interface id 5): register values separated by ",", data codes 500-550. Three
// 16-bit status words drive lamps, run states and the run grid; readings are integers scaled by the
// channel divisor the controller reports as its decimal places (503). The unit mark after a reading is
// the one the operator's input scale code gave (the Tag of lblInputCode).
#include <cmath>

#include "chamber/ControlStore.h"
#include "chamber/OleColours.h"
#include "chamber/PointStore.h"
#include "core/texts/BitTexts.h"
#include "core/texts/ControllerCodeTexts.h"
#include "core/texts/NumberTexts.h"
#include "decoders/ModelDecoders.h"
#include "link/clsChamberCntrl.h"
#include "platform/RuntimeErrors.h"
#include "platform/TextRules.h"

namespace
{

const QString kLamp = QStringLiteral("lblControl");
const QString kRunLamp = QStringLiteral("lblPSts1");

QString WithUnit(const Call &c, const QString &text)
{
    return text + u' ' + c.C().Get(QStringLiteral("lblInputCode")).tag;
}

void SetLamp(const Call &c, const QString &name, int index, bool on, quint32 offColour = kOleSysWindow)
{
    c.C().SetBackColor(name, index, on ? kOleGreen : offColour);
}

// The reading divided by the channel divisor, stored; its display formatted by the divisor.
QString StoreScaled(Call &c, int store)
{
    const qint16 div = c.L().R1ScaleDiv();
    c.P().SetData(store, NumberText(CheckedDivide(c.n, div)));
    return FFormatByScale(div, Call::SingleOf(c.P().Data(store)));
}

// The 16 bits of a status word, bit 0 first; the display shows them.
QStringList StatusBits(Call &c)
{
    c.P().SetData(c.code, NumberText(c.n));
    const QString bits = FDecToBinaryStr16(c.n, 0, true);
    c.P().SetDisp(c.code, bits);
    return bits.split(u',');
}

bool Set(const QStringList &b, int i)
{
    return Val(b[i]) == 1;
}

// A field of two or three bits, the higher bit first.
qint32 Field(const QStringList &b, std::initializer_list<int> highFirst)
{
    QString text;
    for (int i : highFirst)
        text += b[i];
    return FBinaryStrToLong(text);
}

// One of the three alarm sources of the controller status word (ALM1, ALM2, loop alarm).
void AlarmSource(Call &c, int lamp, quint8 bit, bool set)
{
    clsChamberCntrl &l = c.L();
    SetLamp(c, kLamp, lamp, set);
    if (set) {
        c.ShowChamberAlarm();
        l.setCntrlrAlarm(l.CntrlrAlarm() | bit);
        c.AlarmMessage(FGetP1460AlarmMsg(double(bit)));
        l.setChamberAlarm(true);
        return;
    }
    l.setCntrlrAlarm(l.CntrlrAlarm() & (7 & ~bit));
    if (l.CntrlrAlarm() == 0) {
        c.ClearChamberPanel();
        l.setChamberAlarm(false);
    }
}

void ControllerStatus(Call &c)
{
    const QStringList b = StatusBits(c);
    for (int i = 0; i <= 8; ++i) {
        if (i == 4 || i == 5) {
            // Alarms 1 and 2 are watched only while the operator has enabled them.
            if (c.C().Get(QStringLiteral("ChkAlmEnable"), i).value == 1)
                AlarmSource(c, i, i == 4 ? 1 : 2, Set(b, i));
        } else if (i == 8) {
            AlarmSource(c, 8, 4, Set(b, 8));
        } else {
            SetLamp(c, kLamp, i, Set(b, i));
        }
    }
}

void GridChoice(Call &c, int col, qint32 v, std::initializer_list<const char *> texts)
{
    int i = 0;
    for (const char *t : texts)
        if (v == i++) {
            c.GridCell(col, QString::fromLatin1(t));
            return;
        }
}

void RunStatus(Call &c)
{
    clsChamberCntrl &l = c.L();
    DecoderFlags &f = c.flags;
    const QStringList b = StatusBits(c);
    // Manual hold first, so the run state's text of the same word carries it.
    f.mblnP1460ManHold = Set(b, 0);
    c.C().SetCaption(QStringLiteral("lblManHold_Caption"), -1,
        f.mblnP1460ManHold ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"));
    SetLamp(c, kRunLamp, 0, f.mblnP1460ManHold, kOleWhite);

    const qint32 state = Field(b, { 2, 1 });
    QString text;
    if (state <= 2) {
        static const char *const kLabels[] = { "NOT RUNNING", "DELAYED", "RUNNING" };
        static const char *const kTexts[] = { "Normal", "DELAYED", "Running Profile" };
        f.mblnP1460Running = state == 2;
        c.C().SetCaption(QStringLiteral("lblRun_Caption"), -1, QString::fromLatin1(kLabels[state]));
        SetLamp(c, kRunLamp, 1, f.mblnP1460Running, kOleWhite);
        text = QString::fromLatin1(kTexts[state]);
    }
    if (f.mblnP1460ManHold)
        text += QStringLiteral(" - Man. Hold");
    // Any state but RUNNING ends a run the window started, a delayed start included.
    if (!f.mblnP1460Running && l.ProfileStart()) {
        l.setProfileStart(false);
        c.w.FResetRunControl();
    }
    c.StatusPanel(1, text);

    const bool x60 = Set(b, 3);
    SetLamp(c, kRunLamp, 3, x60, kOleWhite);
    c.C().SetCaption(
        QStringLiteral("lblx60_Caption"), -1, x60 ? QStringLiteral("Mins/Sec") : QStringLiteral("Hrs/Mins"));
    l.setTimeBase(x60 ? 1 : 0);

    GridChoice(c, 5, Field(b, { 5, 4 }), { "NONE", "ON", "OFF" });
    GridChoice(c, 4, Field(b, { 7, 6 }), { "OFF", "H_SP", "L_SP", "BOTH" });
    c.GridCell(3, Set(b, 8) ? QStringLiteral("ON") : QStringLiteral("OFF"));
    const bool locked = Set(b, 9);
    c.C().Set(kRunLamp, 9, [locked](ControlState &s) {
        s.caption = locked ? QStringLiteral("LOCKED") : QStringLiteral("UNLOCKED");
        s.backColor = locked ? kOleGreen : kOleWhite;
        s.tag = locked ? QStringLiteral("0013") : QStringLiteral("0012");
    });
    c.GridCell(2, Set(b, 10) ? QStringLiteral("PV") : QStringLiteral("SP"));
    c.GridCell(1, Set(b, 11) ? QStringLiteral("F_SP") : QStringLiteral("SETP"));
    c.GridCell(0, Set(b, 12) ? QStringLiteral("RATE") : QStringLiteral("TIME"));
}

void ActiveText(Call &c, const QString &name, int index, bool active)
{
    c.C().Set(name, index, [active](ControlState &s) {
        s.caption = active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE");
        s.backColor = active ? kOleGreen : kOleWhite;
    });
}

void EventsAndInputs(Call &c)
{
    const QStringList b = StatusBits(c);
    c.C().SetCaption(
        QStringLiteral("lblExternals"), 1, QStringLiteral("PROGRAM %1").arg(8 - Field(b, { 2, 1, 0 })));
    // The external inputs are active low.
    for (int i = 3; i <= 5; ++i)
        ActiveText(c, QStringLiteral("lblExternals"), i, !Set(b, i));
    for (int i = 6; i <= 9; ++i) {
        const bool on = Set(b, i);
        SetLamp(c, QStringLiteral("lblEvtStsA"), i - 5, on, kOleWhite);
        ActiveText(c, QStringLiteral("lblEvtStsB"), i - 5, on);
    }
}

// Decimal places. A report that would give a divisor below 1 (a negative one) keeps divisor 1: a
// divisor of 0 would fail every reading after it.
void Scale(Call &c)
{
    clsChamberCntrl &l = c.L();
    qint16 div = CheckedInt16(std::pow(10.0, c.RawOf(503)));
    if (div < 1)
        div = 1;
    l.setR1ScaleDiv(div);
    c.P().SetDisp(503, QString::number(div));
    // The input set-up may change only while nothing runs and the scale code is confirmed.
    if (!c.flags.mblnP1460Running && !l.ProfileStart() && l.ScaleSet())
        c.Reenable(503);
    else
        c.P().SetButtonEnabled(503, false);
}

void ScaleLimit(Call &c)
{
    c.P().SetDisp(c.code, WithUnit(c, StoreScaled(c, c.code)));
    const float v = Call::SingleOf(c.P().Data(c.code));
    if (c.code == 504)
        c.L().setR1L(v);
    else
        c.L().setR1H(v);
}

void ScaledWithUnit(Call &c)
{
    c.P().SetDisp(c.code, WithUnit(c, StoreScaled(c, c.code)));
}

void ScaledPlain(Call &c)
{
    c.P().SetDisp(c.code, StoreScaled(c, c.code));
}

// The working set point; while a program runs it is also the set point shown.
void WorkingSetPoint(Call &c)
{
    const QString shown = StoreScaled(c, 508);
    if (!c.flags.mblnP1460Running)
        return;
    c.P().SetData(510, NumberText(c.RawOf(508)));
    c.P().SetDisp(510, WithUnit(c, shown));
}

void SetPoint(Call &c)
{
    QString shown;
    if (!c.flags.mblnP1460Running) {
        shown = StoreScaled(c, 510);
    } else {
        c.P().SetData(510, NumberText(c.RawOf(508)));
        shown = FFormatByScale(c.L().R1ScaleDiv(), Call::SingleOf(c.P().Data(510)));
    }
    c.Reenable(510);
    c.P().SetDisp(510, WithUnit(c, shown));
}

// The signed output: heat on the positive side, cool on the negative.
void Output(Call &c)
{
    c.C().SetTag(kLblData, 511, NumberText(c.n));
    const QString zero = QStringLiteral("0");
    const QString amount = NumberText(std::fabs(c.n));
    const bool heat = c.n > 0, cool = c.n < 0;
    c.P().SetData(511, heat ? amount : zero);
    c.P().SetDisp(511, (heat ? amount : zero) + kPercent);
    c.P().SetData(512, cool ? amount : zero);
    c.P().SetDisp(512, (cool ? amount : zero) + kPercent);
}

void Seconds(Call &c)
{
    c.P().SetDisp(c.code, FSecsToMinSec(CheckedInt32(c.RawOf(c.code))));
}

void CycleTime(Call &c)
{
    StoreScaled(c, c.code);
    c.P().SetDisp(c.code, c.P().Data(c.code));
}

// The program and step numbers and the step time are shown only while a program runs.
void ShowWhileRunning(Call &c)
{
    const bool running = c.flags.mblnP1460Running;
    c.P().SetCaptionVisible(c.code, running);
    c.P().SetDispVisible(c.code, running);
}

void ProgramStep(Call &c)
{
    if (c.flags.mblnP1460Running && c.L().ProfileStart())
        c.w.PSelectRunProfileStep(c.P().Data(535));
    ShowWhileRunning(c);
}

void StepTime(Call &c)
{
    const QString t = FormatNumber(c.n, QStringLiteral("0000"));
    c.P().SetDisp(538, t.left(2) + u':' + t.right(2));
    ShowWhileRunning(c);
}

void ExtSelection(Call &c)
{
    static const char *const kTexts[] = { "DISABLED", "PROG ONLY", "RUN/HOLD/ABORT ONLY", "BOTH" };
    for (int i = 0; i < 4; ++i)
        if (c.n == i)
            c.P().SetDisp(542, QString::fromLatin1(kTexts[i]));
}

void ManufacturerId(Call &c)
{
    c.P().SetDisp(545, c.n == 231 ? QStringLiteral("W1") : c.value);
}

void Loops(Call &c)
{
    c.GridCell(c.code == 547 ? 6 : 7, c.value);
}

using enum Check;

constexpr DecodeRule kRules[] = {
    { 500, 500, Numeric, Raw::None, Shown::None, ControllerStatus },
    { 501, 501, Numeric, Raw::None, Shown::None, RunStatus },
    { 502, 502, Numeric, Raw::None, Shown::None, EventsAndInputs },
    { 503, 503, Numeric, Raw::Number, Shown::None, Scale },
    { 504, 505, Numeric, Raw::None, Shown::None, ScaleLimit },
    { 506, 507, Numeric, Raw::None, Shown::None, ScaledWithUnit },
    { 508, 508, Numeric, Raw::None, Shown::None, WorkingSetPoint },
    { 509, 509, Numeric, Raw::None, Shown::None, ScaledWithUnit },
    { 510, 510, Numeric, Raw::None, Shown::None, SetPoint },
    { 511, 511, Numeric, Raw::None, Shown::None, Output },
    { 513, 515, Numeric, Raw::None, Shown::None, ScaledPlain },
    { 516, 517, Numeric, Raw::Number, Shown::None, Seconds },
    { 518, 518, Numeric, Raw::None, Shown::None, CycleTime },
    { 519, 520, Numeric, Raw::None, Shown::None, ScaledPlain },
    { 521, 522, Numeric, Raw::Number, Shown::None,
        [](Call &c) { c.P().SetDisp(c.code, c.P().Data(c.code)); } },
    { 523, 523, Numeric, Raw::None, Shown::None, ScaledPlain },
    { 524, 524, Numeric, Raw::None, Shown::None, CycleTime },
    { 525, 525, Numeric, Raw::Number, Shown::None,
        [](Call &c) { c.P().SetDisp(c.code, c.P().Data(c.code)); } },
    { 526, 527, Numeric, Raw::None, Shown::None, ScaledPlain },
    { 528, 528, Numeric, Raw::None, Shown::None, WorkingSetPoint },
    { 529, 530, Numeric, Raw::None, Shown::None, ScaledPlain },
    // Text values the panel shows nowhere: stored only.
    { 531, 533, NonEmpty, Raw::Value },
    { 534, 534, Numeric, Raw::Number, Shown::None,
        [](Call &c) {
            c.P().SetDisp(534, c.P().Data(534));
            ShowWhileRunning(c);
        } },
    { 535, 535, Numeric, Raw::Number, Shown::None,
        [](Call &c) {
            c.P().SetDisp(535, c.P().Data(535));
            ProgramStep(c);
        } },
    { 536, 536, Numeric, Raw::None, Shown::None, WorkingSetPoint },
    { 537, 537, Numeric },
    { 538, 538, Numeric, Raw::Number, Shown::None, StepTime },
    { 539, 541, NonEmpty, Raw::Value },
    { 542, 542, Numeric, Raw::Value, Shown::None, ExtSelection },
    { 543, 544, NonEmpty, Raw::Value },
    { 545, 545, Numeric, Raw::Value, Shown::None, ManufacturerId },
    { 546, 546, Numeric, Raw::Value, Shown::Value },
    { 547, 548, Numeric, Raw::Value, Shown::None, Loops },
    { 549, 550, NonEmpty, Raw::Value },
};

} // namespace

const ModelDecoder kSUBP1460 { InterfaceId::P1460, kRules };
