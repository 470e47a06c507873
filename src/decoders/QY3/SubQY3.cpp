// Tavrel 3 (interface id 1): values arrive separated by ";", data codes 100-199. Readings are integers
// scaled by the channel divisors that the DIP word (122) sets; the unit store 104 decides the degree
// letter of every temperature decoded after it.
#include "chamber/ChamberWindowState.h"
#include "chamber/ControlStore.h"
#include "chamber/PointStore.h"
#include "core/texts/BitTexts.h"
#include "core/texts/ControllerCodeTexts.h"
#include "core/texts/NumberTexts.h"
#include "decoders/ModelDecoders.h"
#include "decoders/QY3/SubQY3Words.h"
#include "link/clsChamberCntrl.h"
#include "platform/RuntimeErrors.h"
#include "platform/TextRules.h"

namespace
{

// " °C" while the unit store reads 0, " °F" while it reads 1, nothing for any other unit.
QString UnitSuffix(const Call &c)
{
    const double unit = c.RawOf(104);
    return unit == 0 ? DegreeSuffix(u'C') : unit == 1 ? DegreeSuffix(u'F') : QString();
}

// A channel-1 reading (set point, actual value, range limits), shown by the chamber mode.
void Ch1Point(Call &c)
{
    const qint16 div = c.L().R1ScaleDiv();
    c.P().SetData(c.code, NumberText(CheckedDivide(c.n, div)));
    switch (c.Mode()) {
    case 1:
    case 4:
    case 5:
    case 6:
        c.P().SetDisp(c.code, FFormatByScale(div, Call::SingleOf(c.P().Data(c.code))) + UnitSuffix(c));
        break;
    case 2:
        c.P().SetData(c.code, NumberText(c.n / 10));
        c.P().SetDisp(c.code, FFormatByScale(10, Call::SingleOf(c.P().Data(c.code))) + kPercent);
        break;
    case 3:
        c.P().SetData(c.code, NumberText(c.n / 10));
        c.P().SetDisp(c.code, FFormatByScale(10, Call::SingleOf(c.P().Data(c.code))));
        break;
    default:
        break;
    }
}

// A channel-2 reading; its unit in the humidity and pressure modes is the one the input word chose.
void Ch2Point(Call &c)
{
    const qint16 div = c.L().R2ScaleDiv();
    c.P().SetData(c.code, NumberText(CheckedDivide(c.n, div)));
    switch (c.Mode()) {
    case 4:
        c.P().SetDisp(c.code, FFormatByScale(div, Call::SingleOf(c.P().Data(c.code))) + UnitSuffix(c));
        break;
    case 5:
        c.P().SetDisp(c.code, FFormatByScale(div, Call::SingleOf(c.P().Data(c.code))) + c.L().QY3Ch2Unit());
        break;
    case 6:
        // Pressure comes in whole Torr.
        c.P().SetData(c.code, NumberText(c.n));
        c.P().SetDisp(c.code, FFormatByScale(1, Call::SingleOf(c.P().Data(c.code))) + c.L().QY3Ch2Unit());
        break;
    default:
        break;
    }
}

void Range(Call &c)
{
    const bool ch1 = c.code <= 133;
    if (ch1)
        Ch1Point(c);
    else
        Ch2Point(c);
    const float v = Call::SingleOf(c.P().Data(c.code));
    switch (c.code) {
    case 132:
        c.L().setR1L(v);
        break;
    case 133:
        c.L().setR1H(v);
        break;
    case 134:
        c.L().setR2L(v);
        break;
    default:
        c.L().setR2H(v);
        break;
    }
}

void ChamberOnOff(Call &c)
{
    // 100 carries the whole status bit field; only its bit 0 is the chamber's on/off state.
    if (c.code == 100) {
        const QString bits = FDecToBinaryStr(c.n, false);
        c.P().SetData(100, bits.right(1));
    }
    c.PressPair(QStringLiteral("On"), QStringLiteral("Off"), c.RawOf(c.code) != 0);
    c.EnablePair(QStringLiteral("On"), QStringLiteral("Off"));
}

void Channel2OnOff(Call &c)
{
    c.PressPair(QStringLiteral("On2"), QStringLiteral("Off2"), c.RawOf(125) != 0);
    c.EnablePair(QStringLiteral("On2"), QStringLiteral("Off2"));
}

// Alarm flags (101), hardware and input errors (102), communication errors (103). Every non-zero
// report logs again: the message list folds the repeats into one row per code.
void AlarmWord(Call &c)
{
    clsChamberCntrl &l = c.L();
    const quint8 bit = c.code == 101 ? 4 : c.code == 102 ? 1 : 2;
    if (c.n != 0) {
        c.ShowChamberAlarm();
        if (c.code == 101) {
            l.setCntrlrAlarm(l.CntrlrAlarm() | bit);
            c.AlarmMessage(FGetQY3AlarmMsg(c.n));
            l.setChamberAlarm(true);
            return;
        }
        l.setChamberAlarm(true);
        l.setCntrlrAlarm(l.CntrlrAlarm() | bit);
        const qint16 err = CheckedInt16(c.n);
        c.AlarmMessage(c.code == 102 ? FGetQY3HWErrMsg(err) : FGetQY3ErrMsg(err));
        return;
    }
    // A clear keeps the two other sources and drops every higher bit.
    l.setCntrlrAlarm(l.CntrlrAlarm() & (7 & ~bit));
    if (l.CntrlrAlarm() == 0) {
        c.ClearChamberPanel();
        l.setChamberAlarm(false);
    }
}

void TempUnit(Call &c)
{
    const int mode = c.Mode();
    if (mode != 1 && mode != 4 && mode != 5 && mode != 6)
        return;
    if (c.n != 0 && c.n != 1)
        return;
    const QChar letter = c.n == 0 ? u'C' : u'F';
    const ChamberWindowState &s = c.w.State();
    c.SetFrameCaption(QStringLiteral("fraChan1"), c.Id(), s.mstrChan1Caption + kDegree + letter);
    c.P().SetButtonCaption(104, c.n == 0 ? QStringLiteral("Set to F") : QStringLiteral("Set to C"));
    c.L().setTempMode(c.n == 0 ? -1 : 0);
    if (mode == 4)
        c.SetFrameCaption(QStringLiteral("fraChan2"), c.Id(), s.mstrChan2Caption + kDegree + letter);
}

void RunMode(Call &c)
{
    clsChamberCntrl &l = c.L();
    const double mode = c.RawOf(105);
    QString text = QStringLiteral("Command Not Supp");
    if (mode == 0) {
        text = QStringLiteral("Hold Mode");
        l.setQY3RunMode(false);
    } else if (mode == 1) {
        text = QStringLiteral("Run Mode");
        l.setQY3RunMode(true);
    }
    c.StatusPanel(1, text);
    // Events, levels and ranges cannot be changed while the controller runs a program.
    c.LockWhileRunning(QStringLiteral("fraInfo1"), { 1, 2 }, l.QY3RunMode());
}

void Percent(Call &c)
{
    c.P().SetDisp(c.code, c.value + kPercent);
}

// Events EV1-EV6 and the levels LEV1, LEV2: the button offers the opposite action.
void EventOutput(Call &c)
{
    const QString name = c.code >= 129 ? QStringLiteral("LEV%1").arg(c.code - 128)
                                       : QStringLiteral("EV%1").arg(c.code - 113);
    if (c.n != 0 && c.n != 1)
        return;
    c.ShowOnOff(c.code, c.n == 1);
    c.P().SetButtonCaption(c.code, name + (c.n == 1 ? QStringLiteral(" OFF") : QStringLiteral(" ON")));
}

void GuaranteedSoak(Call &c)
{
    const qint16 div = c.L().R1ScaleDiv();
    c.P().SetData(136, NumberText(CheckedDivide(c.n, div)));
    c.P().SetDisp(136, FFormatByScale(div, Call::SingleOf(c.P().Data(136))));
}

// The output status word drives the tool bar only while input 9 reads closed.
void OutputStatus(Call &c)
{
    const QStringList bits = FDecToBinaryStrOrd(c.n, 0, true).split(u',');
    if (TrimBlanks(c.C().Caption(QStringLiteral("lblLogInp1"), 0)).toUpper() == QLatin1String("CLOSED")) {
        if (bits.size() < 2)
            RaiseRuntimeError(rteSubscript);
        c.PressPair(QStringLiteral("On"), QStringLiteral("Off"), bits[1] == QLatin1String("1"));
    }
    c.EnablePair(QStringLiteral("On"), QStringLiteral("Off"));
}

void TuningValue(Call &c)
{
    const double unit = c.RawOf(104);
    if (unit != 0 && unit != 1)
        return;
    const qint16 div = c.L().R1ScaleDiv();
    c.P().SetDisp(c.code, FFormatByScale(div, CheckedSingle(CheckedDivide(c.n, div))) + UnitSuffix(c));
}

void AutoTune(Call &c)
{
    static const char *const kTexts[] = { "OFF", "SLOW", "MEDIUM", "FAST" };
    for (int i = 0; i < 4; ++i)
        if (c.n == i)
            c.P().SetDisp(158, QString::fromLatin1(kTexts[i]));
}

void AliasSetPoint1(Call &c)
{
    c.Alias(106);
}

void AliasSetPoint2(Call &c)
{
    c.Alias(107);
}

using enum Check;

constexpr DecodeRule kRules[] = {
    { 100, 100, Numeric, Raw::None, Shown::None, ChamberOnOff },
    { 101, 103, Numeric, Raw::Value, Shown::None, AlarmWord },
    { 104, 104, Numeric, Raw::Value, Shown::None, TempUnit, true },
    { 105, 105, Numeric, Raw::Value, Shown::None, RunMode },
    { 106, 106, Numeric, Raw::None, Shown::None, Ch1Point, true },
    { 107, 107, Numeric, Raw::None, Shown::None, Ch2Point, true },
    { 108, 108, Numeric, Raw::None, Shown::None, Ch1Point },
    { 109, 109, Numeric, Raw::None, Shown::None, Ch2Point },
    { 110, 113, Numeric, Raw::Value, Shown::None, Percent },
    { 114, 119, Numeric, Raw::Value, Shown::None, EventOutput, true },
    { 122, 122, Numeric, Raw::None, Shown::None, QY3DipSwitchWord },
    { 123, 123, Numeric, Raw::Value, Shown::None, ChamberOnOff },
    { 125, 125, Numeric, Raw::Value, Shown::None, Channel2OnOff },
    { 127, 127, Numeric, Raw::Value, Shown::Value, QY3InputWord },
    { 128, 128, Numeric, Raw::Value, Shown::Value, QY3SecondInputWord },
    { 129, 130, Numeric, Raw::Value, Shown::None, EventOutput, true },
    { 132, 135, Numeric, Raw::None, Shown::None, Range, true },
    { 136, 136, Numeric, Raw::None, Shown::None, GuaranteedSoak },
    { 137, 137, NonEmpty, Raw::Value, Shown::None, QY3ProfileStatus },
    { 145, 146, NonEmpty, Raw::Value, Shown::None, QY3ProfileStatus },
    { 151, 151, Numeric, Raw::Number, Shown::None, OutputStatus },
    { 152, 157, Numeric, Raw::None, Shown::None, TuningValue },
    { 158, 158, Numeric, Raw::None, Shown::None, AutoTune },
    { 159, 159, None, Raw::None, Shown::None, AliasSetPoint1 },
    { 160, 160, None, Raw::None, Shown::None, AliasSetPoint2 },
    { 161, 161, None, Raw::None, Shown::None, AliasSetPoint1 },
    { 162, 162, None, Raw::None, Shown::None, AliasSetPoint2 },
};

} // namespace

const ModelDecoder kSubQY3 { InterfaceId::QY3, kRules };
