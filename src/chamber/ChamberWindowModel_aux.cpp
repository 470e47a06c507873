// The auxiliary output groups of the Thermotron 4800: three groups of four outputs, each shown as
// check boxes with a running group value, edited by the operator and sent as one number.
#include "chamber/ChamberWindowModel.h"
#include "core/texts/BitTexts.h"
#include "platform/TextRules.h"

namespace
{

QString BoxName(int group)
{
    return QStringLiteral("chkAux%1").arg(group);
}

QString MarkName(int group)
{
    return QStringLiteral("lblAux%1Cap").arg(group);
}

QString EditCaption(int group)
{
    return QStringLiteral("Edit Aux %1").arg(group);
}

const QString kGroupValue = QStringLiteral("lblAuxGrp");
const QString kButtons = QStringLiteral("cmdAuxMod");

} // namespace

int ChamberWindowModel::AuxMode(int group) const
{
    switch (group) {
    case 1:
        return m_cntrlr->AuxOut1Mode();
    case 2:
        return m_cntrlr->AuxOut2Mode();
    case 3:
        return m_cntrlr->AuxOut3Mode();
    default:
        return 0;
    }
}

void ChamberWindowModel::SetAuxMode(int group, int mode)
{
    if (group == 1)
        m_cntrlr->setAuxOut1Mode(mode);
    else if (group == 2)
        m_cntrlr->setAuxOut2Mode(mode);
    else if (group == 3)
        m_cntrlr->setAuxOut3Mode(mode);
}

void ChamberWindowModel::cmdAuxMod_Click(int index)
{
    if (!m_cntrlr->ConStatus()) {
        PShowStatusMsg(
            QStringLiteral(
                " Chamber must be communicating to use this function, connect to a chamber first."),
            false);
        return;
    }
    if (index >= 817 && index <= 819) {
        const int group = index - 816;
        switch (AuxMode(group)) {
        case 1:
            m_controls.SetCaption(kButtons, index, QStringLiteral("Set Aux %1").arg(group));
            SetAuxMode(group, 2);
            PEnableAuxGroup(group, true);
            break;
        case 2:
            m_controls.SetCaption(kButtons, index, EditCaption(group));
            SetAuxMode(group, 1);
            PEnableAuxGroup(group, false);
            cmdChange_Click(index);
            break;
        default:
            break;
        }
    } else if (index == 0) {
        for (int group = 1; group <= 3; ++group) {
            m_controls.SetCaption(kButtons, 816 + group, EditCaption(group));
            SetAuxMode(group, 1);
            PEnableAuxGroup(group, false);
        }
    }
}

void ChamberWindowModel::chkAux_Click(int group, int index)
{
    const int weight = 1 << index;
    const qint32 now = CheckedInt32(Val(m_controls.Caption(kGroupValue, group)));
    if (m_controls.Get(BoxName(group), index).value == 1) {
        m_controls.SetCaption(MarkName(group), index, u'&' + m_controls.Caption(BoxName(group), index));
        m_controls.SetCaption(kGroupValue, group, QString::number(now + weight));
    } else {
        m_controls.SetCaption(MarkName(group), index, QStringLiteral("-"));
        m_controls.SetCaption(kGroupValue, group, QString::number(qMax(0, now - weight)));
    }
}

void ChamberWindowModel::PSetAuxBox(int group, int index, bool on)
{
    m_controls.SetValue(BoxName(group), index, on ? 1 : 0);
    chkAux_Click(group, index);
}

void ChamberWindowModel::PAuxHighlight(const QString &name, int index, bool blnFocus)
{
    const QString upper = name.toUpper();
    if (upper == QLatin1String("CHKAUX1") || upper == QLatin1String("CHKAUX2")
        || upper == QLatin1String("CHKAUX3"))
        m_controls.SetBackColor(name, index, blnFocus ? kOleGreen : kOleSysButtonFace);
}

void ChamberWindowModel::PEnableAuxGroup(int intGroup, bool blnEnabled)
{
    if (intGroup < 1 || intGroup > 3)
        return;
    for (int i = 0; i < 4; ++i)
        m_controls.SetEnabled(BoxName(intGroup), i, blnEnabled);
}

void ChamberWindowModel::PEnableAuxFrames(bool blnEnabled)
{
    for (int i = 0; i < 4; ++i)
        m_controls.SetEnabled(QStringLiteral("fraAux"), i, blnEnabled);
}

void ChamberWindowModel::PSetAuxGroup(int intGroup, int intValue)
{
    if (intGroup < 1 || intGroup > 3)
        return;
    const QStringList bits = FDecToBinaryStrOrd4(intValue, 0, true).split(u',');
    if (bits.size() != 4)
        return;
    for (int i = 0; i < 4; ++i) {
        const bool on = bits[i] == QLatin1String("1");
        if ((m_controls.Get(BoxName(intGroup), i).value == 1) != on)
            PSetAuxBox(intGroup, i, on);
    }
}
