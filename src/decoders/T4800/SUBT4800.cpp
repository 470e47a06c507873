// Thermotron 4800 (interface id 8): values separated by ";", data codes 800-850. Readings come with
// their decimal point and are not scaled; the channel units are character codes ("C" 67, "F" 70).
// The configuration word (800) says whether channel 2 is in use and which temperature unit the
// controller runs; the status word (801) holds the run state and the alarm-present bit that gates the
// alarm word (802) decoded after it.
#include <cmath>

#include "chamber/ChamberWindowState.h"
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

constexpr double kCodeC = 67;
constexpr double kCodeF = 70;

QChar CharOf(double code)
{
    const qint32 c = CheckedInt32(code);
    if (c < 0 || c > 255)
        RaiseRuntimeError(rteInvalidCall);
    return QChar(c);
}

bool RawBit(const Call &c, int code, int bit)
{
    return (CheckedInt32(c.RawOf(code)) >> bit) & 1;
}

bool Channel2InUse(const Call &c)
{
    return RawBit(c, 800, 0);
}

// " °C" for the code of "C", " °F" for "F"; a null text for any other code.
QString UnitCF(double code)
{
    return code == kCodeC ? DegreeSuffix(u'C') : code == kCodeF ? DegreeSuffix(u'F') : QString();
}

QString Fmt(double n)
{
    return FFormatByScale(10, CheckedSingle(n));
}

void BitList(Call &c)
{
    c.P().SetDisp(c.code, FDecToBinaryStrOrd(c.n, 0, true));
}

void Configuration(Call &c)
{
    BitList(c);
    if (!Channel2InUse(c)) {
        for (int code : { 812, 813, 815, 816 })
            c.P().SetDisp(code, QStringLiteral("OFF"));
        c.SetFrameCaption(QStringLiteral("fraChan2"), c.Id(), QStringLiteral("Chan. 2, OFF"));
        c.P().SetButtonEnabled(812, false);
        c.P().SetButtonVisible(812, false);
    } else if (!c.P().ButtonVisible(812)) {
        // A channel 2 switched on again gets its set-point button back.
        c.P().SetButtonVisible(812, true);
    }
    // In the humidity and pressure modes channel 1's unit character (805) decides the unit alone;
    // deciding here too would flip it twice per poll.
    const int mode = c.Mode();
    if (mode != 2 && mode != 3)
        c.L().setTempMode(RawBit(c, 800, 1) ? 0 : -1);
}

void Status(Call &c)
{
    static const char *const kStates[] = { "Stop", "Starting", "Run Manual", "Run Program", "Hold Program",
        "Program Entry", "Setup Mode", "Delayed Start" };
    clsChamberCntrl &l = c.L();
    BitList(c);
    const qint16 s = FGetT4800RunState(CheckedInt16(c.n));
    const QString text
        = s >= 0 && s <= 7 ? QString::fromLatin1(kStates[s]) : QStringLiteral("Command Not Supp");
    c.flags.mblnT4800ProgRun = s == 3;
    // The auxiliary outputs may be edited only while the controller runs manually or holds.
    c.w.PEnableAuxFrames(s == 2 || s == 4);
    c.PressPair(QStringLiteral("On"), QStringLiteral("Off"), s != 0);
    c.EnablePair(QStringLiteral("On"), QStringLiteral("Off"));
    if (l.ProfileStart() && !c.flags.mblnT4800ProgRun) {
        l.setProfileStart(false);
        c.w.FResetRunControl();
    }
    c.StatusPanel(1, text);
}

void AlarmWord(Call &c)
{
    static const char *const kSources[]
        = { "CH1 Deviation", "CH1 Process", "CH2 Deviation", "CH2 Process", "CH3 Deviation", "CH3 Process" };
    clsChamberCntrl &l = c.L();
    BitList(c);
    if (!RawBit(c, 801, 6)) {
        c.ClearChamberPanel();
        l.setChamberAlarm(false);
        return;
    }
    c.ShowChamberAlarm();
    const QStringList bits = FDecToBinaryStrOrd(c.n, -1, true).split(u',');
    for (int i = 0; i < 6 && i < bits.size(); ++i)
        if (bits[i] == QLatin1String("1"))
            c.AlarmMessage(QString::fromLatin1(kSources[i]));
    l.setChamberAlarm(true);
}

void ErrorCode(Call &c)
{
    clsChamberCntrl &l = c.L();
    if (c.n != 0) {
        c.ShowChamberAlarm();
        l.setChamberAlarm(true);
        l.setCntrlrAlarm(l.CntrlrAlarm() | 1);
        c.AlarmMessage(FGetT4800ErrMsg(CheckedInt16(c.n)));
        return;
    }
    l.setCntrlrAlarm(l.CntrlrAlarm() & 6);
    if (l.CntrlrAlarm() == 0) {
        c.ClearChamberPanel();
        l.setChamberAlarm(false);
    }
}

void Ch1Unit(Call &c)
{
    const QString prefix = c.w.State().mstrChan1Caption;
    const QString frame = QStringLiteral("fraChan1");
    switch (c.Mode()) {
    case 1:
    case 4:
    case 5:
    case 6:
        if (c.n == kCodeC || c.n == kCodeF)
            c.SetFrameCaption(frame, c.Id(), prefix + kDegree + (c.n == kCodeC ? u'C' : u'F'));
        break;
    case 2:
    case 3:
        c.SetFrameCaption(frame, c.Id(), prefix + CharOf(c.n));
        c.L().setTempMode(0);
        break;
    default:
        break;
    }
}

void Ch1Reading(Call &c)
{
    const double unit = c.RawOf(805);
    switch (c.Mode()) {
    case 1:
    case 4:
    case 5:
    case 6:
        if (const QString suffix = UnitCF(unit); !suffix.isNull())
            c.P().SetDisp(c.code, Fmt(c.n) + suffix);
        break;
    case 2:
        c.P().SetDisp(c.code, Fmt(c.n) + CharOf(unit) + kPercent);
        break;
    case 3:
        c.P().SetDisp(c.code, Fmt(c.n) + CharOf(unit));
        break;
    default:
        break;
    }
    if (c.code == 806)
        c.Reenable(806);
}

// A signed output split into its positive (heat, humidify) and negative (cool, dehumidify) side.
void SignedOutput(Call &c)
{
    if (c.code == 814 && !Channel2InUse(c))
        return;
    const int positive = c.code + 1, negative = c.code + 2;
    const QString amount = NumberText(std::fabs(c.n));
    const QString shown = FormatNumber(std::fabs(c.n), QStringLiteral("0")) + kPercent;
    const QString zero = QStringLiteral("0");
    c.P().SetData(positive, c.n > 0 ? amount : zero);
    c.P().SetDisp(positive, c.n > 0 ? shown : zero + kPercent);
    c.P().SetData(negative, c.n < 0 ? amount : zero);
    c.P().SetDisp(negative, c.n < 0 ? shown : zero + kPercent);
}

void Ch2Unit(Call &c)
{
    if (!Channel2InUse(c))
        return;
    const QString prefix = c.w.State().mstrChan2Caption;
    const QString frame = QStringLiteral("fraChan2");
    const int mode = c.Mode();
    if (mode == 4) {
        if (c.n == kCodeC || c.n == kCodeF)
            c.SetFrameCaption(frame, c.Id(), prefix + kDegree + (c.n == kCodeC ? u'C' : u'F'));
    } else if (mode == 5 || mode == 6) {
        c.SetFrameCaption(frame, c.Id(), prefix + u' ' + CharOf(c.n));
    }
}

void Ch2Reading(Call &c)
{
    if (!Channel2InUse(c))
        return;
    const double unit = c.RawOf(811);
    const int mode = c.Mode();
    if (mode == 4) {
        if (const QString suffix = UnitCF(unit); !suffix.isNull())
            c.P().SetDisp(c.code, Fmt(c.n) + suffix);
    } else if (mode == 5 || mode == 6) {
        c.P().SetDisp(c.code, Fmt(c.n) + u' ' + CharOf(unit));
    }
    if (c.code == 812)
        c.Reenable(812);
}

// The controller's value of an auxiliary group reaches the boxes only while the operator is not
// editing that group.
void AuxGroup(Call &c)
{
    clsChamberCntrl &l = c.L();
    const int group = c.code - 816;
    const int mode = group == 1 ? l.AuxOut1Mode() : group == 2 ? l.AuxOut2Mode() : l.AuxOut3Mode();
    if (mode == 1 && Val(c.C().Caption(QStringLiteral("lblAuxGrp"), group)) != c.n)
        c.w.PSetAuxGroup(group, CheckedInt16(c.n));
}

using enum Check;

constexpr DecodeRule kRules[] = {
    { 800, 800, Numeric, Raw::Value, Shown::None, Configuration },
    { 801, 801, Numeric, Raw::Number, Shown::None, Status },
    { 802, 802, Numeric, Raw::Number, Shown::None, AlarmWord },
    { 803, 803, Numeric, Raw::Number, Shown::None, BitList },
    { 804, 804, Numeric, Raw::Number, Shown::Value, ErrorCode },
    { 805, 805, Numeric, Raw::Number, Shown::Value, Ch1Unit },
    { 806, 807, Numeric, Raw::Number, Shown::None, Ch1Reading },
    { 808, 808, Numeric, Raw::Number, Shown::Value, SignedOutput },
    { 811, 811, Numeric, Raw::Number, Shown::Value, Ch2Unit },
    { 812, 813, Numeric, Raw::Number, Shown::None, Ch2Reading },
    { 814, 814, Numeric, Raw::Number, Shown::Value, SignedOutput },
    { 817, 819, Numeric, Raw::Number, Shown::Value, AuxGroup },
    { 820, 820, Numeric, Raw::Number, Shown::None, BitList },
    { 821, 821, NonEmpty, Raw::Value, Shown::Value },
    // Plain values; only the range points have a display, the others are stored for the bit pages.
    { 822, 841, Numeric, Raw::Value },
    { 842, 847, Numeric, Raw::Value, Shown::Value },
    { 848, 850, Numeric, Raw::Value },
};

} // namespace

const ModelDecoder kSUBT4800 { InterfaceId::T4800, kRules };
