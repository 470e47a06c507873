// Tavrel 4 (interface id 2): register values separated by ",", data codes 200-299. One decimal-places
// setting (203) scales both channels; the controller reports its channel units as character codes.
#include <cmath>

#include "chamber/ControlStore.h"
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

// The character of a code the controller reports (0..255); any other code fails as the old runtime's
// character function did.
QChar CharOf(double code)
{
    const qint32 c = CheckedInt32(code);
    if (c < 0 || c > 255)
        RaiseRuntimeError(rteInvalidCall);
    return QChar(c);
}

// Channel 1's unit: the two unit characters around the masculine ordinal sign the controller uses as
// its degree mark.
QString Ch1Unit(const Call &c)
{
    return QString(CharOf(c.RawOf(206))) + QChar(0x00BA) + CharOf(c.RawOf(208));
}

bool Channel1(qint16 code)
{
    return code == 213 || code == 215 || code == 230 || code == 231;
}

// Integers divided by their channel's divisor: channel 1 carries its reported unit, channel 2 " %".
void Scaled(Call &c)
{
    const bool ch1 = Channel1(c.code);
    const qint16 div = ch1 ? c.L().R1ScaleDiv() : c.L().R2ScaleDiv();
    c.P().SetData(c.code, NumberText(CheckedDivide(c.n, div)));
    const QString shown = FFormatByScale(div, Call::SingleOf(c.P().Data(c.code)));
    c.P().SetDisp(c.code, shown + (ch1 ? Ch1Unit(c) : kPercent));
    const float v = CheckedSingle(CheckedDivide(c.n, div));
    switch (c.code) {
    case 230:
        c.L().setR1L(v);
        break;
    case 231:
        c.L().setR1H(v);
        break;
    case 232:
        c.L().setR2L(v);
        break;
    case 233:
        c.L().setR2H(v);
        break;
    default:
        break;
    }
}

void ModeLetter(Call &c)
{
    struct Letter {
        int code;
        const char *text;
    };
    static const Letter kLetters[] = { { 65, "Man. Ready" }, { 72, "Hold Progrm" }, { 77, "Off" },
        { 82, "Run Program" }, { 83, "Prog Ready" } };
    QString text = QStringLiteral("UnSupported Code ---->>> ") + FormatNumber(c.n, QStringLiteral("##"));
    for (const Letter &l : kLetters)
        if (c.n == l.code)
            text = QString::fromLatin1(l.text);
    c.flags.mblnQY4ProgRun = c.n == 82;
    c.PressPair(QStringLiteral("On"), QStringLiteral("Off"), c.n != 77);
    c.EnablePair(QStringLiteral("On"), QStringLiteral("Off"));
    c.StatusPanel(1, text);
    // Events, ranges and the time base stay as they are while a program runs.
    c.LockWhileRunning(QStringLiteral("fraInfo2"), { 1, 2, 3 }, c.flags.mblnQY4ProgRun);
}

void ChannelAlarm(Call &c)
{
    clsChamberCntrl &l = c.L();
    const quint8 bit = c.code == 201 ? 1 : 2;
    if (c.n != 0) {
        c.ShowChamberAlarm();
        l.setChamberAlarm(true);
        l.setCntrlrAlarm(l.CntrlrAlarm() | bit);
        const qint16 alarm = CheckedInt16(c.n);
        c.AlarmMessage(c.code == 201 ? FGetQY4Ch1AlarmMsg(alarm) : FGetQY4Ch2AlarmMsg(alarm));
        return;
    }
    l.setCntrlrAlarm(l.CntrlrAlarm() & (7 & ~bit));
    if (l.CntrlrAlarm() == 0) {
        c.ClearChamberPanel();
        l.setChamberAlarm(false);
    }
}

// Decimal places of both channels. A report that would give no usable divisor (outside -1..4, or
// below 1 such as -1, whose 0.1 rounds to 0) keeps divisor 1: a divisor of 0 would fail every
// reading that follows.
void ScaleUnits(Call &c)
{
    qint16 div = 0;
    if (c.n >= -1 && c.n <= 4)
        div = CheckedInt16(std::pow(10.0, c.n));
    if (div >= 1) {
        c.P().SetData(203, NumberText(c.n));
        c.P().SetDisp(203, NumberText(std::pow(10.0, c.n)));
    } else {
        div = 1;
        c.P().SetData(203, QStringLiteral("1"));
        c.P().SetDisp(203, QStringLiteral("1"));
    }
    c.L().setR1ScaleDiv(div);
    c.L().setR2ScaleDiv(div);
}

void Ch1UnitChars(Call &c)
{
    c.SetFrameCaption(QStringLiteral("fraChan1"), c.Id(), QStringLiteral("Chan 1, Temp. ") + Ch1Unit(c));
    if (c.code != 208)
        return;
    const bool celsius = c.RawOf(208) == 67;
    c.P().SetButtonCaption(208, celsius ? QStringLiteral("Set To F") : QStringLiteral("Set To C"));
    c.L().setTempMode(celsius ? -1 : 0);
}

void Ch2UnitChars(Call &c)
{
    c.SetFrameCaption(QStringLiteral("fraChan2"), c.Id(),
        QStringLiteral("Chan 2, Humd. ") + CharOf(c.RawOf(209)) + CharOf(c.RawOf(210))
            + CharOf(c.RawOf(211)));
}

// 32700 is the controller's full output.
void Output(Call &c)
{
    const qint16 percent = CheckedInt16(double(CheckedInt32(c.n * 100) / 32700));
    c.P().SetData(c.code, QString::number(percent));
    c.P().SetDisp(c.code, QString::number(percent) + kPercent);
}

void Event(Call &c)
{
    const int k = c.code - 221;
    c.ShowOnOff(c.code, c.n != 0);
    c.P().SetButtonCaption(
        c.code, QStringLiteral("EV%1").arg(k) + (c.n != 0 ? QStringLiteral(" OFF") : QStringLiteral(" ON")));
}

// Bit 3 of the time-base word selects minutes and seconds; the button offers the other base.
void TimeBase(Call &c)
{
    const QStringList bits = FDecToBinaryStrOrd(c.RawOf(229), 0, true).split(u',');
    if (bits.size() < 4)
        RaiseRuntimeError(rteSubscript);
    const bool minSec = bits[3] == QLatin1String("1");
    c.P().SetDisp(229, minSec ? QStringLiteral("Mins & Secs") : QStringLiteral("Hours & Mins"));
    c.P().SetButtonCaption(229, minSec ? QStringLiteral("Hours & Mins") : QStringLiteral("Mins & Secs"));
    c.L().setTimeBase(int(Val(bits[3])));
}

using enum Check;

constexpr DecodeRule kRules[] = {
    { 200, 200, Numeric, Raw::Value, Shown::None, ModeLetter },
    { 201, 202, Numeric, Raw::Value, Shown::None, ChannelAlarm },
    { 203, 203, Numeric, Raw::None, Shown::None, ScaleUnits },
    { 206, 207, Numeric, Raw::Value, Shown::None, Ch1UnitChars },
    { 208, 208, Numeric, Raw::Value, Shown::None, Ch1UnitChars, true },
    { 209, 211, Numeric, Raw::Value, Shown::None, Ch2UnitChars },
    { 213, 214, Numeric, Raw::None, Shown::None, Scaled, true },
    { 215, 216, Numeric, Raw::None, Shown::None, Scaled },
    { 217, 220, Numeric, Raw::None, Shown::None, Output },
    { 222, 227, Numeric, Raw::Value, Shown::None, Event, true },
    { 229, 229, Numeric, Raw::Value, Shown::None, TimeBase, true },
    { 230, 233, Numeric, Raw::None, Shown::None, Scaled, true },
};

} // namespace

const ModelDecoder kSubQY4 { InterfaceId::QY4, kRules };
