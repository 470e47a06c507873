// The key-pad entry commit: what OK does with the entry.
#include "chamber/ChamberWindowModel.h"
#include "platform/TextRules.h"

#include <algorithm>
#include <iterator>

namespace
{

// A scale divisor the decoders have set: a positive power of ten. Before that (-1, 0) a scaled value
// would be sent negated or as 0.
bool KnownDivisor(qint16 d)
{
    if (d < 1)
        return false;
    while (d % 10 == 0)
        d /= 10;
    return d == 1;
}

// The keys whose values belong to the second channel (set points, range limits, the Yokogawa local
// event values): they are scaled by the second channel's divisor.
bool SecondChannel(int key)
{
    static const int kKeys[] = { 107, 134, 135, 214, 232, 233, 306, 327, 328, 651, 712, 741, 742, 812 };
    return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys)
        || (key >= 658 && key <= 672 && key % 2 == 0);
}

} // namespace

void ChamberWindowModel::PCommitKeyPadEntry()
{
    const QString entry = m_controls.Caption(QStringLiteral("lblReadout"));
    const int mode = m_state.m_intKeyPadMode;
    double x = 0;
    if ((mode == 1 || mode == 5) && (entry.isEmpty() || !TextToNumber(entry, &x))) {
        PShowStatusMsg(QStringLiteral("Invalid Entry try again."), false);
    } else if (mode == 1 || mode == 5) {
        // The value goes to the controller in its own units: scaled by the divisor of the entry's
        // channel, the second channel's for the channel-2 set point and range keys.
        clsChamberCntrl &l = *m_cntrlr;
        const int key = m_state.m_strKeyPadCmdIndex.toInt();
        const qint16 divisor = SecondChannel(key) ? l.R2ScaleDiv() : l.R1ScaleDiv();
        if (!KnownDivisor(divisor))
            PShowStatusMsg(QStringLiteral("Invalid Entry try again."), false);
        else
            l.WriteInit(key, float(x * divisor), QString(), false);
    } else if (mode == 3) {
        const QString refused = m_services.logging->FCommitLogInterval(entry);
        if (!refused.isEmpty())
            PShowStatusMsg(refused, false);
    }
    m_state.m_intKeyPadMode = 0;
    PShowKeyPad(false);
    m_state.m_strKeyPadTab.clear();
    m_controls.SetCaption(QStringLiteral("lblReadout"), -1, QString());
}
