#include "decoders/DecoderFrame.h"

#include <QLoggingCategory>

#include "chamber/ControlStore.h"
#include "chamber/OleColours.h"
#include "chamber/PointStore.h"
#include "core/texts/TextChecks.h"
#include "link/clsChamberCntrl.h"
#include "platform/RuntimeErrors.h"
#include "platform/TextRules.h"

Q_LOGGING_CATEGORY(lcDecoders, "mervane.decoders", QtInfoMsg)

namespace
{

const QString kStatusBar = QStringLiteral("stsChamber");
const QString kToolBar = QStringLiteral("tbrChamber");
const QString kRunGrid = QStringLiteral("msFGRunParm6");
constexpr int kCentred = 4;

const DecodeRule *FindRule(std::span<const DecodeRule> rules, qint16 code)
{
    for (const DecodeRule &r : rules)
        if (code >= r.first && code <= r.last)
            return &r;
    return nullptr;
}

void RunRule(Call &c, const DecodeRule &r)
{
    if (!FPassesCheck(c.value, r.check)) {
        c.bad = true;
        return;
    }
    switch (r.raw) {
    case Raw::None:
        break;
    case Raw::Value:
        c.P().SetData(c.code, c.value);
        break;
    case Raw::Number:
        c.P().SetData(c.code, NumberText(c.n));
        break;
    }
    switch (r.shown) {
    case Shown::None:
        break;
    case Shown::Value:
        c.P().SetDisp(c.code, c.value);
        break;
    case Shown::ValuePercent:
        c.P().SetDisp(c.code, c.value + kPercent);
        break;
    }
    if (r.effect)
        r.effect(c);
    if (r.reenable && !c.bad)
        c.Reenable(c.code);
}

} // namespace

bool FPassesCheck(const QString &value, Check check)
{
    double ignored = 0;
    switch (check) {
    case Check::None:
    case Check::Own:
        return true;
    case Check::Numeric:
        return TextToNumber(value, &ignored);
    case Check::Digits:
        return TextToNumber(value, &ignored) && FCheckDigitStr(value);
    case Check::NumericChars:
        return TextToNumber(value, &ignored) && FCheckNumericStr(value);
    case Check::Hex:
        return TextToNumber(QStringLiteral("&H") + value, &ignored) && FCheckHexStr(value);
    case Check::NonEmpty:
        return !value.isEmpty();
    }
    return false;
}

QString DegreeSuffix(QChar letter)
{
    return QStringLiteral(" ") + kDegree + letter;
}

Call::Call(ChamberWindowHost &window, DecoderFlags &f, const ModelDecoder &d, qint16 c, const QString &v,
    const QString &r)
    : w(window)
    , flags(f)
    , decoder(d)
    , code(c)
    , value(v)
    , reply(r)
    , n(Val(v))
{
}

clsChamberCntrl &Call::L() const
{
    return w.Cntrlr();
}

PointStore &Call::P() const
{
    return w.Points();
}

ControlStore &Call::C() const
{
    return w.Controls();
}

qint32 Call::Id() const
{
    return w.Cntrlr().InterfaceID();
}

qint32 Call::Mode() const
{
    return w.Cntrlr().ChamberMode();
}

double Call::RawOf(int x) const
{
    return Val(P().Data(x));
}

float Call::SingleOf(const QString &text)
{
    double v = 0;
    if (!TextToNumber(text, &v))
        RaiseRuntimeError(rteTypeMismatch);
    return CheckedSingle(v);
}

void Call::Alias(qint16 target) const
{
    DecodeValue(w, flags, decoder, target, value, reply);
}

void Call::Reenable(int x) const
{
    if (!P().ButtonEnabled(x))
        w.PEnableCmdButton(x);
}

void Call::AlarmMessage(const QString &text) const
{
    w.PLogChamberMsg(
        code, QString::fromLatin1(FControllerModel(decoder.model).decoder.alarmSource), text, 5005);
}

QString Call::ChamberPanel() const
{
    return C().Panel(kStatusBar, Id(), QStringLiteral("Chamber")).text;
}

void Call::ShowChamberAlarm() const
{
    w.PSetStatusPanel(2, Id(), QStringLiteral("Chamber Alarm"));
}

void Call::ClearChamberPanel() const
{
    if (!ChamberPanel().isEmpty())
        w.PSetStatusPanel(2, Id(), QString());
}

void Call::StatusPanel(int kind, const QString &text) const
{
    w.PSetStatusPanel(kind, Id(), text);
}

void Call::PressPair(const QString &on, const QString &off, bool onPressed) const
{
    C().EditToolButton(kToolBar, Id(), on, [onPressed](ToolButtonState &b) { b.value = onPressed ? 1 : 0; });
    C().EditToolButton(kToolBar, Id(), off, [onPressed](ToolButtonState &b) { b.value = onPressed ? 0 : 1; });
}

void Call::EnablePair(const QString &first, const QString &second) const
{
    if (C().ToolButton(kToolBar, Id(), first).enabled || !L().ConStatus())
        return;
    for (const QString &key : { first, second })
        C().EditToolButton(kToolBar, Id(), key, [](ToolButtonState &b) { b.enabled = true; });
}

void Call::ShowOnOff(int x, bool on) const
{
    P().SetDisp(x, on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    P().SetDispBack(x, on ? kOleGreen : kOleWhite);
}

void Call::SetFrameCaption(const QString &frame, int index, const QString &caption) const
{
    C().SetCaption(frame, index, caption);
}

void Call::LockWhileRunning(const QString &frame, std::initializer_list<int> indexes, bool running) const
{
    for (int i : indexes) {
        C().SetEnabled(frame, i, !running);
        C().SetCaption(frame, i, running ? kProfileRunning : QString());
    }
}

void Call::GridCell(int col, const QString &text) const
{
    C().EditGrid(kRunGrid, [&](GridState &g) {
        // The grid raises its own error for a column it does not have, as the flex grid did.
        if (col < 0 || col >= g.cols || g.rows < 2)
            RaiseRuntimeError(rteInvalidProperty);
        while (g.cells.size() < 2)
            g.cells.append(QStringList());
        while (g.cells[1].size() < g.cols)
            g.cells[1].append(QString());
        while (g.colAlignment.size() < g.cols)
            g.colAlignment.append(0);
        g.colAlignment[col] = kCentred;
        g.cells[1][col] = text;
    });
}

int Call::GridCols() const
{
    return C().Grid(kRunGrid).cols;
}

void PLogCmdParseError(ChamberWindowHost &window, const QString &strSource, const QString &strDetail)
{
    clsChamberCntrl &l = window.Cntrlr();
    if (strDetail.isEmpty()) {
        const int key = l.TS_CurrCmdIndex();
        window.PLogChamberMsg(key, strSource, l.GetCmdDesc(key), 5004);
    } else {
        window.PLogChamberMsg(5007, strSource, strDetail, 5004);
    }
}

void DecodeValue(ChamberWindowHost &window, DecoderFlags &flags, const ModelDecoder &decoder, qint16 code,
    const QString &value, const QString &reply)
{
    const DecoderSources &src = FControllerModel(decoder.model).decoder;
    try {
        Call c(window, flags, decoder, code, value, reply);
        if (const DecodeRule *r = FindRule(decoder.rules, code))
            RunRule(c, *r);
        // The trace keeps the last two decoded values with their replies; codes without a rule and bad
        // values shift it too, so a report always names what came last.
        clsChamberCntrl &l = window.Cntrlr();
        l.setTS_LastCmdVal(l.TS_CurrCmdVal());
        l.setTS_LastCmdResp(l.TS_CurrCmdResp());
        l.setTS_CurrCmdVal(value);
        l.setTS_CurrCmdResp(reply);
        qCDebug(lcDecoders).noquote() << src.traceTag << code << value << reply;
        if (!c.bad)
            return;
        // A controller that acknowledges with "OK" where a number was due is not a fault.
        if (value.toUpper() == QLatin1String("OK"))
            window.PShowStatusMsg(value, false);
        else
            PLogCmdParseError(window, QString::fromLatin1(src.badReplySource),
                decoder.valueDetailWhileWriting && l.WriteMode() ? value : QString());
    } catch (...) {
        const RuntimeError e = FCaughtRuntimeError();
        window.PLogChamberMsg(
            e.Number(), FControllerModel(decoder.model).ErrorSource(code), e.Description(), 5002);
    }
}
