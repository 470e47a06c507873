#pragma once
// The key pad both step wizards enter numeric addresses with (the chamber address, the shared GPIB
// device address): a readout typed with twelve keys (digits, "+/-", "."), four control keys (Cancel,
// Clear entry, OK, Back space), a range check against the bounds the wizard sets, and the keyboard
// mapping while it is open. No widget: the wizard shows the readout and the messages where its own
// layout puts them (KeyPadPanel is the shared widget).
//
// Addresses are whole numbers: OK refuses an entry holding a decimal point as out of bounds, so a
// typed 1.5 can never end up as address 15 once the address box keeps only its digits.
#include <QString>

#include <optional>

// What the two copies of the key pad do differently.
struct KeyPadStyle {
    // A key is refused once the readout is longer than this (chamber 3, port 2).
    int readoutLimit = 3;
    QString limitMessage;
    // OK with an empty or non-numeric readout: this message (empty: nothing is shown).
    QString invalidMessage;

    static KeyPadStyle Chamber();
    static KeyPadStyle Port();
};

// The indices of the control keys (cmdNCntrl / cmdCntrl).
enum KeyPadControl : int {
    kpCancel = 0,
    kpClearEntry = 1,
    kpOK = 2,
    kpBackSpace = 3,
};
// The indices of the two non-digit keys (cmdNumber 10 and 11).
inline constexpr int kKeySign = 10;
inline constexpr int kKeyPoint = 11;

inline constexpr const char *kOutOfBounds = "Entry is Out of Bound Limits.....";

class NumericKeyPad
{
public:
    explicit NumericKeyPad(KeyPadStyle style = KeyPadStyle::Chamber());

    // What a key did.
    struct Result {
        enum Kind {
            Nothing, // the readout may have changed; nothing else to do
            Message, // show message (the readout stays or was emptied as the rule says)
            Accepted, // OK with an entry in range: value is the readout as typed; the pad closes
            Cancelled, // Cancel: the pad closes, nothing is stored
        };
        Kind kind = Nothing;
        QString message;
        QString value;
    };

    QString Readout() const { return m_readout; }
    void ClearReadout() { m_readout.clear(); }
    // The bounds as the wizard writes them (lblNMinValue, lblNMaxValue); empty until set.
    QString MinValue() const { return m_min; }
    QString MaxValue() const { return m_max; }
    void SetBounds(const QString &minValue, const QString &maxValue)
    {
        m_min = minValue;
        m_max = maxValue;
    }

    // cmdNumber(index): 0 to 9 the digits, 10 "+/-", 11 ".". An index outside 0 to 11 does nothing.
    Result Number(int index);
    // cmdNCntrl / cmdCntrl(index), see KeyPadControl. Cancel and an accepted OK empty the readout.
    Result Control(int index);

    // The window's key mapping while the pad is open: the key a character code stands for, or nothing
    // for a key that passes on untouched. Every mapped key is swallowed (its code becomes the bell).
    struct Key {
        bool control = false; // true: Control(index), false: Number(index)
        int index = 0;
    };
    static std::optional<Key> MapKey(int charCode);
    // Runs a mapped key.
    Result Press(const Key &key) { return key.control ? Control(key.index) : Number(key.index); }

private:
    KeyPadStyle m_style;
    QString m_readout;
    QString m_min;
    QString m_max;
};
