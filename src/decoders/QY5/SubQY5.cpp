// Tavrel 5 (interface id 3): decimal values separated by ";", data codes 300-399. The controller sends
// readings with their decimal point, so every display uses one decimal whatever the link's divisors.
// Its alarm texts are rows of the configuration database, chosen by the chamber's controller id.
#include "chamber/ChamberServices.h"
#include "chamber/ChamberWindowState.h"
#include "chamber/ControlStore.h"
#include "chamber/PointStore.h"
#include "core/AppGlobals.h"
#include "core/clsDBMain.h"
#include "core/texts/BitTexts.h"
#include "core/texts/NumberTexts.h"
#include "core/texts/TextChecks.h"
#include "decoders/ModelDecoders.h"
#include "link/clsChamberCntrl.h"
#include "platform/RuntimeErrors.h"
#include "platform/TextRules.h"

namespace
{

constexpr int kAlarmBase = 30100;

// " °C" or " °F" by the unit store 302; nothing for another unit.
QString UnitSuffix(const Call &c)
{
    const double unit = c.RawOf(302);
    return unit == 0 ? DegreeSuffix(u'C') : unit == 1 ? DegreeSuffix(u'F') : QString();
}

bool UnitKnown(const Call &c)
{
    const double unit = c.RawOf(302);
    return unit == 0 || unit == 1;
}

// Channel 2's unit after a number by chamber mode; a null text where the mode shows no channel 2.
QString Ch2Suffix(const Call &c)
{
    switch (c.Mode()) {
    case 5:
        return kPercent;
    case 6:
    case 8: // altitude shows as pressure does
        return QStringLiteral(" T");
    case 7:
        return QStringLiteral(" G");
    default:
        return QString();
    }
}

bool HexList(const QString &value, int fields)
{
    if (value.isEmpty())
        return false;
    const QStringList f = value.split(u',');
    return f.size() == fields && FCheckHexArray(f);
}

void ChamberOnOff(Call &c)
{
    c.PressPair(QStringLiteral("On"), QStringLiteral("Off"), c.n != 0);
    c.EnablePair(QStringLiteral("On"), QStringLiteral("Off"));
}

// The alarm word: present flag, unused field, 32 alarm bits. The bits are an unsigned 32-bit number:
// a word with its top bit set keeps every alarm.
void AlarmWord(Call &c)
{
    if (!HexList(c.value, 3)) {
        c.bad = true;
        return;
    }
    c.P().SetData(301, c.value);
    clsChamberCntrl &l = c.L();
    const QStringList f = c.value.split(u',');
    if (Val(f[0]) != 0) {
        c.ShowChamberAlarm();
        const QString field = TrimBlanks(f[2]);
        bool ok = true;
        const qulonglong word = field.isEmpty() ? 0 : field.toULongLong(&ok, 16);
        if (!ok || word > 0xFFFFFFFFULL)
            RaiseRuntimeError(rteOverflow);
        for (int i = 0; i < 32; ++i) {
            if (!(word & (1ULL << i)))
                continue;
            const QString text = GO_objDBMain ? GO_objDBMain->FGetQY5_ALMStr(l.ControllerID(), qint16(i))
                                              : QStringLiteral("0");
            c.w.PLogChamberMsg(kAlarmBase + i, QStringLiteral("QY5"), text, 5005);
        }
        l.setChamberAlarm(true);
    } else {
        c.ClearChamberPanel();
        l.setChamberAlarm(false);
    }
    c.Reenable(350);
}

void AlarmAcknowledge(Call &c)
{
    if (!HexList(c.value, 2)) {
        c.bad = true;
        return;
    }
    c.P().SetData(350, c.value);
}

void TempUnit(Call &c)
{
    const int mode = c.Mode();
    if (mode == 2 || mode == 3 || (c.n != 0 && c.n != 1))
        return;
    const QChar letter = c.n == 0 ? u'C' : u'F';
    const ChamberWindowState &s = c.w.State();
    c.SetFrameCaption(QStringLiteral("fraChan1"), c.Id(), s.mstrChan1Caption + kDegree + letter);
    c.P().SetButtonCaption(302, c.n == 0 ? QStringLiteral("Set to F") : QStringLiteral("Set to C"));
    c.L().setTempMode(c.n == 0 ? -1 : 0);
    if (mode == 4)
        c.SetFrameCaption(QStringLiteral("fraChan2"), c.Id(), s.mstrChan2Caption + kDegree + letter);
}

void RunMode(Call &c)
{
    clsChamberCntrl &l = c.L();
    struct State {
        double n;
        const char *text;
        bool running;
    };
    static const State kStates[]
        = { { 0, "Off", false }, { 1, "Run", true }, { 2, "Pause", true }, { 3, "Steady State", false } };
    QString text = QStringLiteral("Command Not Supp");
    for (const State &s : kStates)
        if (c.n == s.n) {
            text = QString::fromLatin1(s.text);
            l.setQY5RunMode(s.running);
        }
    if (l.ProfileStart() && !l.QY5RunMode()) {
        l.setProfileStart(false);
        c.w.FResetRunControl();
    }
    c.StatusPanel(1, text);
    c.LockWhileRunning(QStringLiteral("fraInfo3"), { 1, 2 }, l.QY5RunMode());
}

void ShowEvent(Call &c, int code, bool on)
{
    c.ShowOnOff(code, on);
    c.P().SetButtonCaption(
        code, QStringLiteral("EV%1").arg(code - 314) + (on ? QStringLiteral(" OFF") : QStringLiteral(" ON")));
}

void EventsWord(Call &c)
{
    const QStringList bits = FDecToBinaryStrOrd(Val(QStringLiteral("&H") + c.value), 0, true).split(u',');
    c.P().SetDisp(304, bits.join(u','));
    if (bits.size() < 8 || bits.size() > 24) {
        c.w.PShowStatusMsg(QStringLiteral("Invalid Message Parse - - ") + QString::number(c.code), false);
        c.bad = true;
        return;
    }
    for (int i = 0; i < 6; ++i) {
        c.P().SetData(315 + i, bits[i]);
        ShowEvent(c, 315 + i, Val(bits[i]) != 0);
        c.Reenable(315 + i);
    }
}

void Event(Call &c)
{
    ShowEvent(c, c.code, c.n != 0);
}

QString TempText(const Call &c, double v)
{
    return FormatNumber(v, QStringLiteral("#0.0")) + UnitSuffix(c);
}

// Set points and actual values. A switched-off channel answers "OFF" (channel 2 also "CHANNEL IS NOT
// ENABLED"), which is shown as it came instead of being a bad reply.
void ChannelValue(Call &c)
{
    const bool setPoint = c.code == 305 || c.code == 306;
    const bool ch1 = c.code == 305 || c.code == 307;
    if (!FPassesCheck(c.value, Check::NumericChars)) {
        const QString upper = c.value.toUpper();
        if (!setPoint && c.value.contains(u'E', Qt::CaseInsensitive)
            && FPassesCheck(c.value, Check::Numeric)) {
            c.P().SetDisp(c.code, c.value);
        } else if (upper == QLatin1String("OFF")) {
            c.P().SetData(c.code, QStringLiteral("-1"));
            c.P().SetDisp(c.code, c.value);
            if (setPoint)
                c.P().SetButtonEnabled(c.code, true);
        } else if (c.code == 306 && TrimBlanks(upper) == QLatin1String("CHANNEL IS NOT ENABLED")) {
            c.P().SetData(306, QStringLiteral("-1"));
            c.P().SetDisp(306, QStringLiteral("OFF"));
            c.w.PShowStatusMsg(c.value, false);
            c.P().SetButtonEnabled(306, true);
        } else {
            c.bad = true;
        }
        return;
    }
    c.P().SetData(c.code, c.value);
    if (ch1) {
        if (UnitKnown(c))
            c.P().SetDisp(c.code, TempText(c, c.n));
    } else if (c.Mode() == 4) {
        c.P().SetDisp(c.code, TempText(c, c.n));
    } else if (const QString suffix = Ch2Suffix(c); !suffix.isNull()) {
        c.P().SetDisp(c.code, FormatNumber(c.n, QStringLiteral("#0.0")) + suffix);
    }
    if (setPoint)
        c.Reenable(c.code);
}

void Output(Call &c)
{
    c.P().SetDisp(c.code, FormatNumber(c.n, QStringLiteral("#0")) + kPercent);
}

void MachineStatus(Call &c)
{
    static const char *const kNames[] = { "LSC - Low Press", "LSC - Temp", "LSC - High Press", "LSC - Temp",
        "HSC - High Press", "HSC - Temp", "HSC - High Press", "HSC - Temp" };
    const QStringList f = c.value.split(u',');
    if (c.value.isEmpty() || f.size() != 8) {
        c.bad = true;
        return;
    }
    c.P().SetData(313, c.value);
    c.C().EditList(QStringLiteral("lstMachine"), -1, [&](ListState &l) {
        l.rows.clear();
        l.selectedRow = -1;
        for (int i = 0; i < 8; ++i) {
            ListRow r;
            r.text = QString::fromLatin1(kNames[i]);
            r.subItems = { f[i] };
            l.rows.append(r);
        }
        l.enabled = false;
    });
}

void Drier(Call &c)
{
    if (c.n == 0 || c.n == 1)
        c.ShowOnOff(323, c.n == 1);
}

void Level2(Call &c)
{
    if (c.n != 0 && c.n != 1)
        return;
    c.ShowOnOff(324, c.n == 1);
    c.P().SetButtonCaption(324, c.n == 1 ? QStringLiteral("LEV2 OFF") : QStringLiteral("LEV2 ON"));
}

// Range limits, always with one decimal.
void Range(Call &c)
{
    clsChamberCntrl &l = c.L();
    const double v = c.RawOf(c.code);
    const QString scaled = FFormatByScale(10, CheckedSingle(v));
    const bool ch1 = c.code <= 326;
    const int mode = c.Mode();
    if (ch1) {
        if (mode == 2)
            c.P().SetDisp(c.code, scaled + kPercent);
        else if (mode == 3)
            c.P().SetDisp(c.code, scaled + QStringLiteral(" T"));
        else if (mode >= 1 && mode <= 8)
            c.P().SetDisp(c.code, scaled + UnitSuffix(c));
        c.C().SetCaption(QStringLiteral("lblChanScale"), 1, QString::number(l.R1ScaleDiv()));
    } else if (mode == 4) {
        c.P().SetDisp(c.code, scaled + UnitSuffix(c));
    } else if (const QString suffix = Ch2Suffix(c); !suffix.isNull()) {
        c.P().SetDisp(c.code, scaled + suffix);
    }
    const float limit = CheckedSingle(v);
    switch (c.code) {
    case 325:
        l.setR1L(limit);
        break;
    case 326:
        l.setR1H(limit);
        break;
    case 327:
        l.setR2L(limit);
        break;
    default:
        l.setR2H(limit);
        break;
    }
    if (!ch1)
        c.C().SetCaption(QStringLiteral("lblChanScale"), 2, QString::number(l.R2ScaleDiv()));
}

void UutScanMode(Call &c)
{
    c.w.Services().uut->SET_UUT_SCANMODE(CheckedInt16(c.n));
}

void UutInstalled(Call &c)
{
    c.w.Services().uut->SET_UUT_ENABLE(c.code - 331, CheckedInt16(c.n));
}

// One unit under test's eight sensor values: shown by the unit-under-test page, not by the label.
void UutSensors(Call &c)
{
    if (c.value.isEmpty() || c.value.split(u',').size() != 8) {
        c.bad = true;
        return;
    }
    const int uut = c.code - 339;
    c.P().SetData(c.code, c.value);
    c.P().SetDisp(c.code, c.value);
    c.P().SetDispVisible(c.code, false);
    UutControls &u = *c.w.Services().uut;
    u.SetVisible(uut, u.UUT_DEV_INSTALLED(uut));
    u.SetVals(uut, TrimBlanks(c.value));
}

void Alias(Call &c)
{
    c.Alias(qint16(305 + (c.code - 351) % 4));
}

// Answers to the profile commands: anything but "OK" ends a started run (and is a bad reply); the stop
// command's "OK" ends it once the controller no longer runs.
void ProfileReply(Call &c)
{
    clsChamberCntrl &l = c.L();
    const bool ok = TrimBlanks(c.value).toUpper() == QLatin1String("OK");
    const bool stop = c.code == 399;
    auto endRun = [&] {
        l.setProfileStart(false);
        c.w.FResetRunControl();
    };
    if (l.ProfileStart()) {
        if (stop && ok && !l.QY5RunMode())
            endRun();
        else if (!stop && !ok) {
            endRun();
            c.bad = true;
        }
    } else if (stop && !ok) {
        endRun();
        c.bad = true;
    } else if (!stop) {
        l.setProfileStart(false);
    }
    c.w.PShowStatusMsg(c.value, false);
}

using enum Check;

constexpr DecodeRule kRules[] = {
    { 300, 300, Digits, Raw::Value, Shown::None, ChamberOnOff },
    { 301, 301, Own, Raw::None, Shown::None, AlarmWord },
    { 302, 302, Digits, Raw::Value, Shown::None, TempUnit, true },
    { 303, 303, Digits, Raw::Value, Shown::None, RunMode },
    { 304, 304, Hex, Raw::Value, Shown::None, EventsWord },
    { 305, 308, Own, Raw::None, Shown::None, ChannelValue },
    { 309, 312, NumericChars, Raw::Value, Shown::None, Output },
    { 313, 313, Own, Raw::None, Shown::None, MachineStatus },
    { 315, 320, Digits, Raw::Value, Shown::None, Event, true },
    { 323, 323, Numeric, Raw::Value, Shown::None, Drier, true },
    { 324, 324, Numeric, Raw::Value, Shown::None, Level2, true },
    { 325, 328, Numeric, Raw::Number, Shown::None, Range, true },
    { 331, 331, Digits, Raw::Number, Shown::None, UutScanMode },
    { 332, 339, Digits, Raw::Number, Shown::None, UutInstalled },
    { 340, 347, Own, Raw::None, Shown::None, UutSensors },
    { 350, 350, Own, Raw::None, Shown::None, AlarmAcknowledge },
    { 351, 362, None, Raw::None, Shown::None, Alias },
    { 394, 399, None, Raw::None, Shown::None, ProfileReply },
};

} // namespace

const ModelDecoder kSubQY5 { InterfaceId::QY5, kRules, true };
