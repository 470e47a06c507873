// The key-pad entry commit: what OK does with the entry, by the kind of entry and the controller
// model. Whatever happens, the key pad closes and its entry state is cleared.
#include "chamber/ChamberWindowModel.h"
#include "core/texts/ControllerCodeTexts.h"
#include "platform/TextRules.h"

#include <charconv>
#include <cmath>

namespace
{

const QString kInvalid = QStringLiteral("Invalid Entry try again.");
const QString kOutOfBounds = QStringLiteral("Entry is Out of Bound Limits..... ");
const QString kNotScaledYet = QStringLiteral(
    "The controller has not reported its scaling yet, so this value can not be sent .... Try again later.");

// A scale factor the decoders have set: a positive power of ten. Before that (-1, 0, an empty
// multiplier) a scaled value would reach the controller negated or as 0.
bool KnownScale(double d)
{
    if (!(d >= 1) || d > 1e9 || d != std::floor(d))
        return false;
    while (d >= 10 && std::fmod(d, 10) == 0)
        d /= 10;
    return d == 1;
}

// The shortest decimal text that reads back as the same 32-bit float (537.3, -100).
QString FloatText(float f)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    return QString::fromLatin1(buf, r.ptr - buf);
}

// How a command value of a key is checked and scaled.
struct ValueRule {
    enum Kind { None, Channel1, Channel2, Multiplier1, Multiplier2 } kind = None;
};

} // namespace

void ChamberWindowModel::PKeyPadCommit()
{
    const QString entry = m_controls.Caption(QStringLiteral("lblReadout"));
    const int mode = m_state.m_intKeyPadMode;
    double x = 0;
    const bool checked = mode == 1 || mode == 3 || mode == 5 || mode == 6;
    if (checked && (entry.isEmpty() || !TextToNumber(entry, &x))) {
        PShowStatusMsg(kInvalid, false);
        if (mode == 6) {
            m_controls.SetTag(QStringLiteral("lblInputCode"), -1, QString());
            m_cntrlr->setScaleSet(0);
        }
    } else if (mode == 1) {
        PCommitCommandValue(x);
    } else if (mode == 5) {
        PCommitRangeLimit(x);
    } else if (mode == 3) {
        // The logging page checks and keeps its interval.
        const QString refused = m_services.logging->FCommitLogInterval(entry);
        if (!refused.isEmpty())
            PShowStatusMsg(refused, false);
    } else if (mode == 6) {
        PCommitInputCode(entry);
    }
    m_state.m_intKeyPadMode = 0;
    PShowKeyPad(false);
    m_state.m_strKeyPadTab.clear();
    m_controls.SetCaption(QStringLiteral("lblReadout"), -1, QString());
}

void ChamberWindowModel::PCommitCommandValue(double x)
{
    clsChamberCntrl &l = *m_cntrlr;
    const int key = m_state.m_strKeyPadCmdIndex.toInt();
    const int chamberMode = l.ChamberMode();
    ValueRule::Kind rule = ValueRule::None;
    bool tavrel3Channel2 = false;
    switch (static_cast<InterfaceId>(InterfaceID())) {
    case InterfaceId::QY3:
        if (key == 106 && chamberMode >= 1 && chamberMode <= 6)
            rule = ValueRule::Channel1;
        else if (key == 107 && chamberMode == 4)
            rule = ValueRule::Channel2;
        else if (key == 107 && (chamberMode == 5 || chamberMode == 6)) {
            rule = ValueRule::Channel2;
            tavrel3Channel2 = true;
        }
        break;
    case InterfaceId::QY4:
        rule = key == 213 ? ValueRule::Channel1 : key == 214 ? ValueRule::Channel2 : ValueRule::None;
        break;
    case InterfaceId::QY5:
        rule = key == 305 ? ValueRule::Channel1 : key == 306 ? ValueRule::Channel2 : ValueRule::None;
        break;
    case InterfaceId::W942:
    case InterfaceId::P1460:
        rule = ValueRule::Channel1;
        break;
    case InterfaceId::Y750:
        if (l.Y750Mode() != 2) {
            PShowStatusMsg(
                QStringLiteral("Must be in Local Mode to change this value, change mode then try again...."),
                false);
            return;
        }
        if (key == 650)
            rule = ValueRule::Multiplier1;
        else if (key == 651)
            rule = ValueRule::Multiplier2;
        else if (key >= 658 && key <= 672 && key % 2 == 0)
            rule = ValueRule::Channel2;
        break;
    case InterfaceId::WF4:
        rule = key == 711 ? ValueRule::Channel1 : key == 712 ? ValueRule::Channel2 : ValueRule::None;
        break;
    case InterfaceId::T4800:
        rule = key == 806 ? ValueRule::Channel1 : key == 812 ? ValueRule::Channel2 : ValueRule::None;
        break;
    default:
        break;
    }
    if (rule == ValueRule::None)
        return;

    const bool first = rule == ValueRule::Channel1 || rule == ValueRule::Multiplier1;
    const float low = first ? l.R1L() : l.R2L();
    const float high = first ? l.R1H() : l.R2H();
    const float xf = float(x);
    if (!(low <= xf && xf <= high)) {
        PShowStatusMsg(kOutOfBounds + FloatText(low) + QStringLiteral(" to ") + FloatText(high), false);
        return;
    }
    double factor = 0;
    switch (rule) {
    case ValueRule::Channel1:
        factor = l.R1ScaleDiv();
        break;
    case ValueRule::Channel2:
        factor = l.R2ScaleDiv();
        break;
    case ValueRule::Multiplier1:
    case ValueRule::Multiplier2: {
        // The loop's decimal multiplier, as the decoder keeps it; empty until it has been read.
        const int code = rule == ValueRule::Multiplier1 ? 698 : 699;
        const QString m
            = m_controls.Has(QStringLiteral("lblData"), code) ? m_points.Data(code).trimmed() : QString();
        factor = m.isEmpty() ? 0 : Val(m);
        break;
    }
    case ValueRule::None:
        break;
    }
    if (tavrel3Channel2) {
        // The Tavrel 3's second channel: humidity is scaled, pressure goes as typed, anything else
        // is not written.
        const QString kind = m_controls.Caption(QStringLiteral("lblQY3Ch2Mode")).trimmed();
        if (kind == QLatin1String("6"))
            factor = 1;
        else if (kind != QLatin1String("5"))
            return;
    }
    if (!KnownScale(factor)) {
        PShowStatusMsg(kNotScaledYet, false);
        return;
    }
    l.WriteInit(key, float(factor * x), QString(), false);
}

void ChamberWindowModel::PCommitRangeLimit(double x)
{
    clsChamberCntrl &l = *m_cntrlr;
    const int key = m_state.m_strKeyPadCmdIndex.toInt();
    int channel = 0;
    auto pick = [&](int low1, int high1, int low2, int high2) {
        if (key == low1 || key == high1)
            channel = 1;
        else if (key == low2 || key == high2)
            channel = 2;
    };
    switch (static_cast<InterfaceId>(InterfaceID())) {
    case InterfaceId::QY3:
        pick(132, 133, 134, 135);
        break;
    case InterfaceId::QY4:
        pick(230, 231, 232, 233);
        break;
    case InterfaceId::QY5:
        pick(325, 326, 327, 328);
        break;
    case InterfaceId::W942:
        channel = 1;
        break;
    case InterfaceId::WF4:
        pick(739, 740, 741, 742);
        break;
    default:
        break;
    }
    if (channel == 0)
        return;
    const qint16 divisor = channel == 1 ? l.R1ScaleDiv() : l.R2ScaleDiv();
    if (!KnownScale(divisor)) {
        PShowStatusMsg(kNotScaledYet, false);
        return;
    }
    // The scaled value must fit the controller's signed 16-bit register: the lower bound on the exact
    // product, the upper one on the product as the 32-bit float it is stored in.
    const double product = double(float(x)) * double(float(divisor));
    if (!(product >= -32768.0 && float(product) <= 32767.0f)) {
        PShowStatusMsg(kOutOfBounds, false);
        return;
    }
    l.WriteInit(key, float(double(divisor) * x), QString(), false);
}

void ChamberWindowModel::PCommitInputCode(const QString &entry)
{
    clsChamberCntrl &l = *m_cntrlr;
    const QString code = QStringLiteral("lblInputCode");
    QString unit;
    if (!FGetInputCodeUnit(entry, unit)) {
        PShowStatusMsg(QStringLiteral("Entry could not be found in list, ...  Try again....."), false);
        m_controls.SetTag(code, -1, QString());
        l.setScaleSet(0);
        return;
    }
    m_controls.SetCaption(code, -1, entry);
    unit = unit.trimmed().toUpper();
    if (unit == QLatin1String("C") || unit == QLatin1String("F")) {
        l.setTempMode(unit == QLatin1String("C") ? -1 : 0);
        l.setScaleSet(-1);
        m_controls.SetTag(code, -1, QChar(0xB0) + unit);
    } else {
        l.setTempMode(0);
        l.setScaleSet(0);
        m_controls.SetTag(code, -1, QString());
    }
    if (Val(entry) == 7222)
        PShowStatusMsg(
            QStringLiteral("Default Input Code 7222 corresponds to an RTD temperature sensor with a ")
                + QStringLiteral("range of -100.9 C to +537.3 C."),
            false);
}
