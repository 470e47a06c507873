// The chamber wizard's list choices: what a row click, a deselection and a press beside the rows of
// each step list store, and the step statuses they leave.
#include "wizards/ChamberWizard.h"

#include "core/AppGlobals.h"
#include "core/ControllerModels.h"
#include "core/JoinedRows.h"
#include "core/clsChamber.h"
#include "platform/TextRules.h"
#include "wizards/ChamberWizardLists.h"

void ChamberWizard::OnRowClick(const QString &name, int row)
{
    if (name == kChamberList)
        lvwChamberList_ItemClick(row);
    else if (name == kControllers)
        lvwControllers_ItemClick(row);
    else if (name == kModes)
        lvwControllerModes_ItemClick(row);
    else if (name == kMethods)
        lvwCommMethods_ItemClick(row);
    else if (name == kPorts)
        lvwDefinedPorts_ItemClick(row);
}

void ChamberWizard::OnEmptyClick(const QString &name)
{
    if (name == kChamberList) {
        if (m_controlMode == wmDefine)
            return;
        List(name).gate = false;
        m_lngChamberID = -1;
        m_itmChamber = -1;
        m_blnChamberLoaded = false;
        SetStepStatus(0, m_controlMode == wmEdit ? 1000 : 1001);
    } else if (name == kControllers) {
        m_itmController = -1;
        List(kModes).Clear();
        List(kMethods).Clear();
        m_labels.lblControllerID.clear();
        m_labels.lblControllerName.clear();
        SetStepStatus(2, 1004);
        SetStepStatus(3, 1006);
        SetStepStatus(4, 1012);
        SetStepStatus(6, 1014);
    } else if (name == kModes) {
        List(name).gate = false;
        m_labels.lblProgramID.clear();
        m_labels.lblControllerModeText.clear();
        SetStepStatus(3, 1006);
    } else if (name == kMethods) {
        List(name).gate = false;
        SetStepStatus(4, 1012);
    } else if (name == kPorts) {
        m_labels.lblComPortID.clear();
        m_labels.lblPortSetup.clear();
        m_labels.lblCommPortName.clear();
        PClearPortSettings();
        SetStepStatus(6, 1014);
    }
}

void ChamberWizard::lvwChamberList_ItemClick(int row)
{
    if (m_controlMode == wmDefine)
        return;
    if (TakeChoice(kChamberList, row)) {
        m_itmChamber = row;
        SetStepStatus(0, 0);
        m_blnChamberLoaded = false;
        if (m_controlMode == wmDelete)
            for (const QString &name : { kControllers, kModes, kMethods, kPorts })
                List(name).gate = true;
        return;
    }
    m_lngChamberID = -1;
    List(kChamberList).ClearSelection();
    m_itmChamber = -1;
    m_blnChamberLoaded = false;
    SetStepStatus(0, m_controlMode == wmEdit ? 1000 : 1001);
}

void ChamberWizard::lvwControllers_ItemClick(int row)
{
    if (TakeChoice(kControllers, row)) {
        m_itmController = row;
        const WizRow &r = *List(kControllers).Row(row);
        if (!FFillModeRows(List(kModes), r.Cell(5))) {
            SetStepStatus(2, 1005);
        } else if (!FFillCommMethodRows(List(kMethods), r.Cell(6))) {
            SetStepStatus(2, 1007);
        } else {
            SetStepStatus(2, 0);
            m_labels.lblControllerID = r.tag.toString();
            m_labels.lblControllerName = r.Cell(1);
        }
    } else {
        m_labels.lblControllerID.clear();
        m_labels.lblControllerName.clear();
        m_itmController = -1;
        SetStepStatus(2, 1004);
    }
    // Another controller asks for mode, method and port again.
    SetStepStatus(3, 1006);
    SetStepStatus(4, 1012);
    SetStepStatus(6, 1014);
}

void ChamberWizard::lvwControllerModes_ItemClick(int row)
{
    if (TakeChoice(kModes, row)) {
        const WizRow &r = *List(kModes).Row(row);
        m_labels.lblProgramID = r.tag.toString();
        m_labels.lblControllerModeText = r.Cell(1);
        SetStepStatus(3, 0);
        return;
    }
    m_labels.lblProgramID.clear();
    m_labels.lblControllerModeText.clear();
    SetStepStatus(3, 1006);
}

void ChamberWizard::lvwCommMethods_ItemClick(int row)
{
    if (!TakeChoice(kMethods, row)) {
        m_labels.lblCommMethodID.clear();
        m_labels.lblCommMethod.clear();
        m_labels.lblComPortID.clear();
        m_labels.lblStationID.clear();
        TextChanged(3, QStringLiteral("1"));
        m_lngCommMethodID = -1;
        SetStepStatus(4, 1012);
        SetStepStatus(6, 1014);
        return;
    }
    const WizRow &r = *List(kMethods).Row(row);
    m_lngCommMethodID = ValLong(r.tag.toString());
    m_labels.lblCommMethodID = r.tag.toString();
    m_labels.lblCommMethod = r.Cell(1);
    PClearPortSettings();
    QString minValue, maxValue;
    if (FAddressRange(m_lngCommMethodID, minValue, maxValue)) {
        m_keyPad.SetBounds(minValue, maxValue);
        SetStepStatus(4,
            FFillDefinedPortRows(
                List(kPorts), m_lngCommMethodID, FPortFilterOf(m_lngCommMethodID), m_strPortList));
    }
    if (m_controlMode == wmDefine) {
        TextChanged(3, QStringLiteral("1"));
        m_labels.lblStationID.clear();
        m_labels.lblComPortID.clear();
        SetStepStatus(6, 1014);
    } else if (m_controlMode == wmEdit) {
        SetStepStatus(6, 1014);
    }
}

qint32 ChamberWizard::FGpibBoardStatus(const QString &cardSetup) const
{
    const QStringList f = cardSetup.split(u';');
    if (f.size() != 2)
        return 1112;
    // The device counts cover boards 0 and 1, the only boards a card port is defined on.
    const qint32 board = ValLong(f.at(1));
    if (board != 0 && board != 1)
        return 1112;
    qint32 inUse = GI_intGPIBCount[board];
    // The chamber being edited is counted already when it sits on a card of this board.
    if (m_controlMode == wmEdit && m_objChamber->ChamberID() > 0) {
        for (const QStringList &p : FSplitRecords(m_strPortList, kDefinedPortFields)) {
            if (ValLong(p.at(0)) == m_objChamber->ComPortID()
                && ValLong(p.at(5)) == ToId(CommMethod::GpibCard) && ValLong(p.value(4)) == board) {
                --inUse;
                break;
            }
        }
    }
    return inUse + 1 > kGpibBoardDevices ? 1018 : 0;
}

void ChamberWizard::lvwDefinedPorts_ItemClick(int row)
{
    WizList &ports = List(kPorts);
    if (!TakeChoice(kPorts, row)) {
        ports.ClearSelection();
        m_labels.lblComPortID.clear();
        m_labels.lblPortSetup.clear();
        m_labels.lblCommPortName.clear();
        SetStepStatus(6, 1014);
        return;
    }
    const WizRow &r = *ports.Row(row);
    m_labels.lblComPortID = r.tag.toString();
    m_labels.lblPortSetup = r.Cell(3);
    m_labels.lblCommPortName = r.Cell(1).isEmpty() ? QStringLiteral("No Port Name") : r.Cell(1);
    if (IsMethod(m_lngCommMethodID, CommMethod::GpibDevice)
        || IsMethod(m_lngCommMethodID, CommMethod::GpibConverter))
        SetStepStatus(6, FGpibBoardStatus(m_labels.lblPortSetup));
    else
        SetStepStatus(6, 0);
    PShowPortSettings(List(kPortSettings), m_lngCommMethodID, m_labels.lblPortSetup, m_lblDisplayParms);
}
