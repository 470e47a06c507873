// Yokogawa Pro550/Pro750 (interface id 6): register contents separated by ",", data codes 600-699.
// Readings are integers scaled by the decimal-point settings the controller itself reports (620, 636,
// 698, 699 as powers of ten in their raw stores; 621, 637 as the link's divisors). The channel units
// live in the Tags of lblData(619) and lblData(635). Set points and local events can be changed only
// in local mode (Y750Mode 2).
#include <cmath>

#include "chamber/ControlStore.h"
#include "chamber/PointStore.h"
#include "core/texts/ControllerCodeTexts.h"
#include "core/texts/NumberTexts.h"
#include "decoders/ModelDecoders.h"
#include "decoders/Y750/SubY750Words.h"
#include "link/clsChamberCntrl.h"
#include "platform/RuntimeErrors.h"
#include "platform/TextRules.h"

namespace
{

constexpr qint32 kLocalMode = 2;
constexpr qint32 kProgramMode = 1;
const QString kModeLabel = QStringLiteral("lblMode6");

QString Unit(const Call &c, int channel)
{
    return c.C().Get(kLblData, channel == 1 ? 619 : 635).tag;
}

void SetUnit(const Call &c, int channel, const QString &unit)
{
    c.C().SetTag(kLblData, channel == 1 ? 619 : 635, unit);
}

// n divided by a power of ten held as text in another raw store (empty or 0 fails the division).
QString DivideByStore(Call &c, int into, int store)
{
    const double power = c.RawOf(store);
    c.P().SetData(into, NumberText(CheckedDivide(c.n, power)));
    return FFormatByScale(CheckedInt16(power), CheckedSingle(c.RawOf(into)));
}

QString DivideByDivisor(Call &c, int into, qint16 div)
{
    c.P().SetData(into, NumberText(CheckedDivide(c.n, div)));
    return FFormatByScale(div, CheckedSingle(c.RawOf(into)));
}

void Mode(Call &c)
{
    clsChamberCntrl &l = c.L();
    c.StatusPanel(1, FGetY750ModeMsg(c.value));
    for (int i = 0; i < 3; ++i)
        Y750Indicator(c, kModeLabel, i, c.n == i ? Look::StateOn : Look::Off);
    l.setY750Mode(CheckedInt32(c.n));
    const qint32 mode = l.Y750Mode();
    if (mode < 0 || mode > 2)
        return;
    const QString frame = QStringLiteral("fraLocEVs6");
    c.C().SetEnabled(frame, -1, mode == kLocalMode);
    c.C().SetCaption(frame, -1,
        mode == kLocalMode ? QStringLiteral("Local Events") : QStringLiteral("Local Mode Disabled"));
    // A program keeps its run view; reset and local mode mean no program runs.
    if (mode != kProgramMode)
        c.w.FResetRunControl();
}

// Hold (612) and the two manual modes (614, 615).
void ModeLamp(Call &c)
{
    const int label = c.code == 612 ? 3 : c.code == 614 ? 4 : 5;
    if (c.n == 0 || c.n == 1)
        Y750Indicator(c, kModeLabel, label, c.n == 1 ? Look::StateOn : Look::Off);
}

void UpMode(Call &c)
{
    c.L().setY750CasCade(c.n == 2 || c.n == 4 || c.n == 13);
}

// CAS is lit only while the controller runs a cascade mode (613, decoded before in the same reply).
void CascadeSelection(Call &c)
{
    Y750Indicator(
        c, QStringLiteral("lblLspCas6"), -1, c.n == 0 && c.L().Y750CasCade() ? Look::StateOn : Look::Off);
}

void InputType(Call &c)
{
    const int flag = c.n < 40 ? -1 : 0;
    if (c.code == 618)
        c.L().setInpScaleSel1(flag);
    else
        c.L().setInpScaleSel2(flag);
}

void Units1(Call &c)
{
    const QString frame = QStringLiteral("fraChan1");
    QString unit = QStringLiteral(" NA");
    QString title = QStringLiteral("Chan 1, Temp. ") + unit;
    if (c.n == 0) {
        unit = kPercent;
        title = QStringLiteral("Chan 1,       ") + unit;
    } else if (c.n == 1 || c.n == 5) {
        const QChar letter = c.n == 1 ? u'C' : u'F';
        unit = DegreeSuffix(letter);
        title = QStringLiteral("Chan 1, Temp. ") + kDegree + letter;
        c.L().setTempMode(c.n == 1 ? -1 : 0);
    } else if (c.n == 2) {
        unit = QStringLiteral(" -");
        title = QStringLiteral("Chan 1, Temp. ") + unit;
    }
    c.SetFrameCaption(frame, c.Id(), title);
    SetUnit(c, 1, unit);
}

void Units2(Call &c)
{
    QString unit = QStringLiteral(" NA"), title = unit;
    if (c.n == 0) {
        unit = kPercent;
        title = QStringLiteral("%RH");
    } else if (c.n == 2) {
        unit = title = QStringLiteral(" -");
    }
    c.SetFrameCaption(QStringLiteral("fraChan2"), c.Id(), QStringLiteral("Chan 2, Humd. ") + title);
    SetUnit(c, 2, unit);
}

// A decimal-point setting as its power of ten; 621 and 637 are the channel divisors too.
void DecimalPoint(Call &c)
{
    const double power = std::pow(10.0, c.n);
    c.P().SetData(c.code, NumberText(power));
    c.P().SetDisp(c.code, NumberText(power));
    if (c.code == 621)
        c.L().setR1ScaleDiv(CheckedInt16(power));
    else if (c.code == 637)
        c.L().setR2ScaleDiv(CheckedInt16(power));
}

void InputRange(Call &c)
{
    c.P().SetDisp(c.code, DivideByStore(c, c.code, c.code <= 623 ? 620 : 636));
}

void ScaleLimit(Call &c)
{
    clsChamberCntrl &l = c.L();
    const bool ch1 = c.code <= 625;
    const qint16 div = ch1 ? l.R1ScaleDiv() : l.R2ScaleDiv();
    const float limit = CheckedSingle(CheckedDivide(c.n, div));
    switch (c.code) {
    case 624:
        l.setR1H(limit);
        break;
    case 625:
        l.setR1L(limit);
        break;
    case 640:
        l.setR2H(limit);
        break;
    default:
        l.setR2L(limit);
        break;
    }
    c.P().SetDisp(c.code, DivideByDivisor(c, c.code, div) + Unit(c, ch1 ? 1 : 2));
}

void BurnoutAction(Call &c)
{
    const bool loop1 = c.code == 626;
    QString text = loop1 ? QStringLiteral("NA- ") + c.value.toUpper() : QStringLiteral("NA-") + c.value;
    if (c.n == 0)
        text = loop1 ? QStringLiteral("OFF-DISABLE") : QStringLiteral("OFF-Disable");
    else if (c.n == 1)
        text = QStringLiteral("UP-UPSCALE");
    else if (c.n == 2)
        text = QStringLiteral("DWN-DOWNSCALE");
    c.P().SetDisp(c.code, text);
}

void JunctionComp(Call &c)
{
    const bool loop1 = c.code == 627;
    QString text = loop1 ? QStringLiteral("NA- ") + c.value.toUpper() : QStringLiteral("NA -") + c.value;
    if (c.n == 0)
        text = QStringLiteral("OFF-ABSENT");
    else if (c.n == 1)
        text = QStringLiteral("ON-PRESENT");
    c.P().SetDisp(c.code, text);
}

// The set-point buttons work only in local mode; there a set-point report gives its button back.
void SetPointButton(Call &c, int button)
{
    if (c.L().Y750Mode() != kLocalMode) {
        c.P().SetButtonEnabled(button, false);
        return;
    }
    if (c.code != 628 && c.code != 644)
        c.Reenable(button);
}

// Actual values and set points of both channels, scaled by the reading decimals (698, 699). 650 and
// 651 read the set points from a second register into the same points.
void Reading(Call &c)
{
    const bool ch1 = c.code == 628 || c.code == 629 || c.code == 650;
    const int point = c.code == 650 ? 629 : c.code == 651 ? 645 : c.code;
    c.P().SetDisp(point, DivideByStore(c, point, ch1 ? 698 : 699) + Unit(c, ch1 ? 1 : 2));
    if (c.code == 629)
        c.L().setY750_SP1(NumberText(c.n));
    else if (c.code == 645)
        c.L().setY750_SP2(NumberText(c.n));
    if (point == 629 || point == 645)
        SetPointButton(c, point);
}

void OutputPercent(Call &c)
{
    const qint16 div = c.code <= 631 ? c.L().R1ScaleDiv() : c.L().R2ScaleDiv();
    c.P().SetDisp(c.code, DivideByDivisor(c, c.code, div) + kPercent);
}

void OutType(Call &c)
{
    c.P().SetDisp(c.code, NumberText(c.n));
}

void TimeBase(Call &c)
{
    if (c.n != 0 && c.n != 1)
        return;
    c.P().SetDisp(654, c.n == 0 ? QStringLiteral("HRS/MIN") : QStringLiteral("MIN/SEC"));
    c.L().setTimeBase(int(c.n));
}

void TimeMethod(Call &c)
{
    if (c.n == 0 || c.n == 1)
        c.P().SetDisp(655, c.n == 0 ? QStringLiteral("TIME") : QStringLiteral("RAMP"));
}

void AlarmSetPoint(Call &c)
{
    const qint16 div = c.L().R1ScaleDiv();
    c.P().SetDisp(c.code, FFormatByScale(div, CheckedSingle(CheckedDivide(c.n, div))) + Unit(c, 1));
}

// The local events: odd codes switch an event (the button offers the opposite action), even codes
// are the event's value.
void LocalEvent(Call &c)
{
    if (c.code % 2 == 1) {
        const bool on = c.n != 0;
        c.ShowOnOff(c.code, on);
        const QString caption = c.P().ButtonCaption(c.code);
        c.P().SetButtonCaption(
            c.code, caption.section(u' ', 0, 0) + (on ? QStringLiteral(" OFF") : QStringLiteral(" ON")));
    } else {
        const qint16 div = c.L().R1ScaleDiv();
        c.P().SetDisp(c.code, DivideByDivisor(c, c.code, div) + Unit(c, 1));
    }
    if (c.L().Y750Mode() == kLocalMode)
        c.Reenable(c.code);
    else
        c.P().SetButtonEnabled(c.code, false);
}

// The run grid of a program started from the window; "SEG NUM" follows the program in every run.
void RunGrid(Call &c)
{
    clsChamberCntrl &l = c.L();
    if (l.Y750Mode() != kProgramMode) {
        if (c.code == 675)
            c.P().SetDisp(675, QStringLiteral("0"));
        return;
    }
    if (l.ProfileStart()) {
        c.P().SetData(c.code, c.value);
        c.GridCell(c.code - 673, c.value);
        if (c.code == 675)
            c.w.PSelectRunProfileStep(NumberText(c.n));
    }
    if (c.code == 675)
        c.P().SetDisp(675, c.value);
}

// The controller's pattern and segment errors are application errors of the chamber; error 41
// during a download ends the download.
void ControllerError(Call &c)
{
    if (c.n == 0)
        return;
    const qint32 err = CheckedInt32(c.n);
    c.w.PLogChamberMsg(err, QStringLiteral("SubY750"), FGetY750ErrMsg(err), 5002);
    if (c.L().ProfileDwnLdMode() && c.n == 41)
        c.L().ProfileDwnLdReset(true);
}

using enum Check;

constexpr DecodeRule kRules[] = {
    { 600, 610, Numeric, Raw::Value, Shown::None, Y750StatusWord },
    { 611, 611, Numeric, Raw::Value, Shown::None, Mode },
    { 612, 612, Numeric, Raw::Value, Shown::None, ModeLamp },
    { 613, 613, Numeric, Raw::Value, Shown::Value, UpMode },
    { 614, 615, Numeric, Raw::Value, Shown::None, ModeLamp },
    { 616, 616, Numeric, Raw::Value, Shown::None, CascadeSelection },
    { 617, 617, Numeric, Raw::Value, Shown::Value },
    { 618, 618, Numeric, Raw::Number, Shown::Value, InputType },
    { 619, 619, Numeric, Raw::Value, Shown::Value, Units1 },
    { 620, 621, Numeric, Raw::None, Shown::None, DecimalPoint },
    { 622, 623, Numeric, Raw::None, Shown::None, InputRange },
    { 624, 625, Numeric, Raw::None, Shown::None, ScaleLimit },
    { 626, 626, Numeric, Raw::Value, Shown::None, BurnoutAction },
    { 627, 627, Numeric, Raw::Value, Shown::None, JunctionComp },
    { 628, 629, Numeric, Raw::None, Shown::None, Reading },
    { 630, 631, Numeric, Raw::None, Shown::None, OutputPercent },
    { 632, 632, Numeric, Raw::Value, Shown::None, Y750LoopStatus },
    { 633, 633, Numeric, Raw::Value, Shown::None, Y750PidNumber },
    { 634, 634, Numeric, Raw::Number, Shown::Value, InputType },
    { 635, 635, Numeric, Raw::Value, Shown::Value, Units2 },
    { 636, 637, Numeric, Raw::None, Shown::None, DecimalPoint },
    { 638, 639, Numeric, Raw::None, Shown::None, InputRange },
    { 640, 641, Numeric, Raw::None, Shown::None, ScaleLimit },
    { 642, 642, Numeric, Raw::Value, Shown::None, BurnoutAction },
    { 643, 643, Numeric, Raw::Value, Shown::None, JunctionComp },
    { 644, 645, Numeric, Raw::None, Shown::None, Reading },
    { 646, 647, Numeric, Raw::None, Shown::None, OutputPercent },
    { 648, 648, Numeric, Raw::Value, Shown::None, Y750LoopStatus },
    { 649, 649, Numeric, Raw::Value, Shown::None, Y750PidNumber },
    { 650, 651, Numeric, Raw::None, Shown::None, Reading },
    { 652, 653, Numeric, Raw::Number, Shown::None, OutType },
    { 654, 654, Numeric, Raw::Number, Shown::None, TimeBase },
    { 655, 655, Numeric, Raw::Number, Shown::None, TimeMethod },
    { 656, 656, Numeric, Raw::Value },
    { 657, 672, Numeric, Raw::Value, Shown::None, LocalEvent },
    { 673, 680, Numeric, Raw::None, Shown::None, RunGrid },
    { 681, 689, Numeric, Raw::None, Shown::None, ControllerError },
    { 690, 693, Numeric, Raw::None, Shown::None, AlarmSetPoint },
    { 698, 699, Numeric, Raw::None, Shown::None, DecimalPoint },
};

} // namespace

const ModelDecoder kSubY750 { InterfaceId::Y750, kRules };
