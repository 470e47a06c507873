#include "decoders/Y750/SubY750Words.h"

#include "chamber/ControlStore.h"
#include "chamber/OleColours.h"
#include "chamber/PointStore.h"
#include "core/texts/BitTexts.h"
#include "link/clsChamberCntrl.h"
#include "platform/TextRules.h"

namespace
{

enum class Kind {
    State, // green while set
    Alarm, // red while set, and the word feeds the chamber's alarm state
    AlarmColours, // red while set, no alarm state
};

// A status-frame label that follows one bit of a word (PVE1 follows the PV events' bit 0 ...).
struct Mirror {
    qint8 bit;
    const char *name;
    qint8 index; // -1: not an array
};

constexpr quint16 Bits(std::initializer_list<int> bits)
{
    quint16 mask = 0;
    for (int b : bits)
        mask |= quint16(1u << b);
    return mask;
}

struct StatusWord {
    qint16 code;
    const char *array; // the indicator array of the word's page, indexed by bit
    Kind kind;
    quint16 bits; // the bits that have an indicator
    Mirror mirrors[4]; // name nullptr: none
    quint8 sourceBit; // the word's bit in CntrlrAlarm (alarm words)
    const char *message;
};

constexpr StatusWord kWords[] = {
    { 600, "lblAlm6", Kind::Alarm, Bits({ 0, 1, 2, 4, 5, 13 }), {}, 1, "Alarm Status" },
    { 601, "lblAtoD6", Kind::Alarm, Bits({ 0, 1, 2, 4, 5, 6, 8, 9 }), {}, 2, "A to D Error" },
    { 602, "lblErr16", Kind::Alarm, Bits({ 0, 1, 2, 4, 5, 6, 14 }), {}, 4, "PV1 Error" },
    { 603, "lblErr26", Kind::Alarm, Bits({ 0, 1, 2, 4, 5, 6, 14 }), {}, 8, "PV2 Error" },
    { 604, "lblPVE6", Kind::State, Bits({ 0, 1, 2, 4, 5, 6, 8, 9 }),
        { { 0, "lblPVE", 0 }, { 1, "lblPVE", 1 } }, 0, nullptr },
    { 605, "lblTME16", Kind::State, Bits({ 0, 1, 2, 4, 5, 6, 8, 9 }),
        { { 0, "lblTIME1", 0 }, { 1, "lblTIME1", 1 }, { 2, "lblTIME1", 2 }, { 4, "lblTIME1", 4 } }, 0,
        nullptr },
    { 606, "lblTME26", Kind::State, Bits({ 0, 1, 2, 4, 5, 6, 8, 9, 12 }), {}, 0, nullptr },
    { 607, "lblExt6", Kind::State, Bits({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 }), {}, 0, nullptr },
    { 608, "lblPAR6", Kind::Alarm, Bits({ 0, 2, 4, 5, 6, 8, 9, 10, 14 }), {}, 16, "Parameter Error" },
    { 609, "lblAlmSts6", Kind::AlarmColours, Bits({ 0, 1, 2, 4 }), { { 0, "lblAlm", -1 } }, 0, nullptr },
    { 610, "lblPvOsts6", Kind::AlarmColours, Bits({ 0, 1, 2, 4, 8, 9, 10, 12 }), {}, 0, nullptr },
};

// The bits of a word, bit 0 first, as its display shows them.
QStringList WordBits(Call &c)
{
    const QString bits = FDecToBinaryStr16(c.n, 0, true);
    c.P().SetDisp(c.code, bits);
    return bits.split(u',');
}

bool BitSet(const QStringList &bits, int i)
{
    return Val(bits[i]) == 1;
}

} // namespace

void Y750Indicator(const Call &c, const QString &name, int index, Look look)
{
    c.C().Set(name, index, [look](ControlState &s) {
        s.backColor = look == Look::StateOn ? kOleGreen : look == Look::AlarmOn ? kOleRed : kOleWhite;
        s.foreColor = look == Look::AlarmOn ? kOleWhite : kOleBlack;
    });
}

void Y750StatusWord(Call &c)
{
    const StatusWord *word = nullptr;
    for (const StatusWord &w : kWords)
        if (w.code == c.code)
            word = &w;
    const QStringList bits = WordBits(c);
    const Look on = word->kind == Kind::State ? Look::StateOn : Look::AlarmOn;
    const QString array = QString::fromLatin1(word->array);
    bool any = false;
    for (int bit = 0; bit < 16; ++bit) {
        if (!(word->bits & (1u << bit)))
            continue;
        const bool set = BitSet(bits, bit);
        any = any || set;
        Y750Indicator(c, array, bit, set ? on : Look::Off);
        for (const Mirror &m : word->mirrors)
            if (m.name && m.bit == bit)
                Y750Indicator(c, QString::fromLatin1(m.name), m.index, set ? on : Look::Off);
    }
    if (word->kind != Kind::Alarm)
        return;
    // Every reply re-asserts the alarm of a word with a set bit; the state clears only when no word's
    // bit is left.
    clsChamberCntrl &l = c.L();
    if (any) {
        c.ShowChamberAlarm();
        l.setChamberAlarm(true);
        l.setCntrlrAlarm(l.CntrlrAlarm() | word->sourceBit);
        c.AlarmMessage(QString::fromLatin1(word->message));
        return;
    }
    l.setCntrlrAlarm(l.CntrlrAlarm() & quint8(255 - word->sourceBit));
    if (l.CntrlrAlarm() != 0)
        return;
    if (!c.ChamberPanel().isEmpty()) {
        c.C().SetPanelText(QStringLiteral("stsChamber"), c.Id(), QStringLiteral("Chamber"), QString());
        c.w.PSetStatusPanel(2, c.Id(), QString());
    }
    l.setChamberAlarm(false);
}

void Y750LoopStatus(Call &c)
{
    const QStringList bits = WordBits(c);
    const bool loop1 = c.code == 632;
    const QString array = loop1 ? QStringLiteral("lblLoop6_1") : QStringLiteral("lblLoop6_2");
    const quint16 shown = loop1 ? Bits({ 0, 8, 9, 10, 12, 14 }) : Bits({ 0, 8, 14 });
    for (int bit = 0; bit < 16; ++bit)
        if (shown & (1u << bit))
            Y750Indicator(c, array, bit, BitSet(bits, bit) ? Look::StateOn : Look::Off);
    if (!loop1)
        return;
    // WAIT shows in the status frame only while the program waits.
    const bool wait = BitSet(bits, 13);
    Y750Indicator(c, array, 13, wait ? Look::StateOn : Look::Off);
    Y750Indicator(c, QStringLiteral("lblPWait6"), -1, wait ? Look::StateOn : Look::Off);
    c.C().SetVisible(QStringLiteral("lblPWait6"), -1, wait);
}

void Y750PidNumber(Call &c)
{
    // The PID number is the word's low four bits.
    c.P().SetDisp(c.code, QString::number(FBinaryStrToLong(FDecToBinaryStr16(c.n, -1, false).right(4))));
}
