#include "wizards/NumericKeyPad.h"

#include "platform/TextRules.h"

KeyPadStyle KeyPadStyle::Chamber()
{
    return { 3, QStringLiteral("Entry has reached its 4 character limit...."), QString() };
}

KeyPadStyle KeyPadStyle::Port()
{
    return { 2, QStringLiteral("Entry has reached the character limit...., try again"),
        QStringLiteral("Entry is invalide, try again ....") };
}

NumericKeyPad::NumericKeyPad(KeyPadStyle style)
    : m_style(std::move(style))
{
}

NumericKeyPad::Result NumericKeyPad::Number(int index)
{
    if (index < 0 || index > kKeyPoint)
        return {};
    if (m_readout.size() > m_style.readoutLimit)
        return { Result::Message, m_style.limitMessage, {} };
    if (index == kKeySign) {
        const double value = Val(m_readout);
        if (value < 0 && !m_readout.isEmpty())
            m_readout = NumberText(-value);
        else if (value != 0 && !m_readout.contains(u'-'))
            m_readout.prepend(u'-');
        return {};
    }
    if (index == kKeyPoint) {
        if (!m_readout.contains(u'.'))
            m_readout.append(u'.');
        return {};
    }
    m_readout.append(QChar(u'0' + index));
    return {};
}

NumericKeyPad::Result NumericKeyPad::Control(int index)
{
    switch (index) {
    case kpCancel:
        m_readout.clear();
        return { Result::Cancelled, {}, {} };
    case kpClearEntry:
        m_readout.clear();
        return {};
    case kpBackSpace:
        if (!m_readout.isEmpty())
            m_readout.chop(1);
        return {};
    case kpOK:
        break;
    default:
        return {};
    }
    double entry = 0;
    if (m_readout.isEmpty() || !TextToNumber(m_readout, &entry)) {
        if (m_style.invalidMessage.isEmpty())
            return {};
        return { Result::Message, m_style.invalidMessage, {} };
    }
    // Bounds that were never set (a method without an address range) refuse every entry, as does an
    // entry that is not a whole number.
    double low = 0, high = 0;
    const bool bounded = TextToNumber(m_min, &low) && TextToNumber(m_max, &high);
    const float value = float(entry);
    if (!bounded || m_readout.contains(u'.') || value < float(low) || value > float(high)) {
        m_readout.clear();
        return { Result::Message, QString::fromLatin1(kOutOfBounds), {} };
    }
    Result accepted { Result::Accepted, {}, m_readout };
    m_readout.clear();
    return accepted;
}

std::optional<NumericKeyPad::Key> NumericKeyPad::MapKey(int charCode)
{
    switch (charCode) {
    case 13:
    case 108: // the lower-case letter l acts as Enter
        return Key { true, kpOK };
    case 43:
    case 45:
        return Key { false, kKeySign };
    case 46:
        return Key { false, kKeyPoint };
    default:
        break;
    }
    if (charCode >= 48 && charCode <= 57)
        return Key { false, charCode - 48 };
    return std::nullopt;
}
