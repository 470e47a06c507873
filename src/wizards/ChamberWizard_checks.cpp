// The chamber wizard's Next checks per mode, the chamber choice test and load of the edit and delete
// modes, the copy of the choices into the chamber record and the review list.
#include "wizards/ChamberWizard.h"

#include "core/JoinedRows.h"
#include "core/ControllerModels.h"
#include "core/AppGlobals.h"
#include "core/clsChamber.h"
#include "core/clsDBMain.h"
#include "platform/TextRules.h"
#include "wizards/ChamberWizardLists.h"

qint32 ChamberWizard::FCheckStep()
{
    switch (m_controlMode) {
    case wmEdit:
        PCheckEditStep();
        break;
    case wmDelete:
        PCheckDeleteStep();
        break;
    default:
        PCheckDefineStep();
        break;
    }
    return StepResult(m_intStep);
}

void ChamberWizard::PCheckDefineStep()
{
    switch (m_intStep) {
    case 1:
        if (!m_txtChamber[1].isEmpty() && !m_txtChamber[2].isEmpty()) {
            m_labels.lblChamberName = m_txtChamber[1];
            m_labels.lblChamberDesc = m_txtChamber[2];
            SetStepStatus(1, 0);
        } else {
            m_labels.lblChamberName.clear();
            m_labels.lblChamberDesc.clear();
            RequestFocus(QStringLiteral("txtChamber_1"));
            SetStepStatus(1, 1002);
        }
        SetStepResult(1, StepStatus(1));
        return;
    case 5:
        break;
    default:
        // Steps 0, 2, 3 and 4 report their choice's status (step 6 has no Next).
        SetStepResult(m_intStep, StepStatus(m_intStep));
        return;
    }

    if (m_controlMode == wmDefine)
        m_lngChamberID = -1;
    m_labels.lblStationID = m_txtChamber[3];
    const qint32 method = m_lngCommMethodID;
    const qint32 port = ValLong(m_labels.lblComPortID);
    const qint32 station = ValLong(m_labels.lblStationID);
    const bool known = FindCommMethod(method) && method != ToId(CommMethod::GpibCard);
    if (!known) {
        SetStepStatus(6, -1);
    } else if (StepStatus(6) == 0 && GO_objDBMain) {
        switch (static_cast<CommMethod>(method)) {
        case CommMethod::TcpIp:
        case CommMethod::TcpIpConverter:
        case CommMethod::ModbusTcp:
            if (GO_objDBMain->FFindDupTCPPort(port, m_lngChamberID))
                SetStepStatus(6, 1010);
            break;
        case CommMethod::GpibDevice:
        case CommMethod::GpibConverter:
            if (GO_objDBMain->FCheckStationID(method, port, station, m_lngChamberID, m_labels.lblPortSetup))
                SetStepStatus(6, 1017);
            break;
        case CommMethod::SharedRs232:
        case CommMethod::SharedTcpIp:
        case CommMethod::SharedGpib:
            if (GO_objDBMain->FCheckDupStationID(method, port, station, m_lngChamberID))
                SetStepStatus(6, 1111);
            break;
        default:
            break;
        }
    }
    SetStepResult(5, StepStatus(6));
    // A refused port is offered again: the first row goes through the port choice, which unless it is
    // the armed selection clears the port so that the operator chooses afresh.
    if (StepStatus(6) != 0 && !List(kPorts).rows.isEmpty())
        OnRowClick(kPorts, 0);
}

void ChamberWizard::PCheckEditStep()
{
    if (m_intStep == 0) {
        if (StepStatus(0) == 0 && !m_blnChamberLoaded)
            SetStepStatus(0, FPickChamberForEdit(m_itmChamber));
        SetStepResult(0, StepStatus(0));
        return;
    }
    PCheckDefineStep();
}

void ChamberWizard::PCheckDeleteStep()
{
    if (m_intStep == 0) {
        if (StepStatus(0) == 0)
            SetStepStatus(0, FPickChamberForDelete(m_itmChamber));
        SetStepResult(0, StepStatus(0));
        return;
    }
    SetStepResult(m_intStep, StepStatus(m_intStep));
}

qint32 ChamberWizard::FPickChamber(int row)
{
    WizList &chambers = List(kChamberList);
    const WizRow *r = chambers.Row(row);
    if (!r)
        return m_controlMode == wmEdit ? 1000 : 1001;
    if (r->Cell(0).toUpper() == QLatin1String("NONE") && r->tag.toInt() == -1) {
        chambers.ClearSelection();
        m_lngChamberID = -1;
        return 1102;
    }
    if (r->Cell(4).toUpper() == QLatin1String("LOADED")) {
        chambers.ClearSelection();
        m_lngChamberID = -1;
        return 1105;
    }
    m_lngChamberID = ValLong(r->tag.toString());
    if (m_lngChamberID == 0)
        return 1104;
    return FLoadChamber(m_lngChamberID);
}

bool ChamberWizard::PSelectByTag(const QString &name, qint32 id)
{
    WizList &l = List(name);
    for (int i = 0; i < l.rows.size(); ++i) {
        if (ValLong(l.rows.at(i).tag.toString()) != id)
            continue;
        l.selected = i;
        l.scrollTo = i;
        OnRowClick(name, i);
        return true;
    }
    l.ClearSelection();
    return false;
}

qint32 ChamberWizard::FLoadChamber(qint32 lngChamberID)
{
    if (!m_objChamber->GetChamber(lngChamberID))
        return 1100;
    for (const QString &name : { kControllers, kModes, kMethods, kPorts })
        List(name).gate = true;
    const clsChamber &c = *m_objChamber;
    TextChanged(1, c.ChamberName());
    TextChanged(2, c.ChamberDesc());
    TextChanged(3, QString::number(c.StationID()));
    m_labels.lblLogSetup = c.LogSetup();
    const qint32 programId = GO_objDBMain ? GO_objDBMain->FGetProgramID(qint16(c.CModeID())) : 0;
    // The box follows the stored mark both ways, so a tick left from another chamber never carries over.
    m_optAutoLoad = c.AutoLoad();
    m_blnStoredAutoLoad = c.AutoLoad();

    PSelectByTag(kControllers, c.ControllerID());
    PSelectByTag(kModes, programId);
    PSelectByTag(kMethods, c.CommMethodID());
    PSelectByTag(kPorts, c.ComPortID());

    if (m_controlMode == wmDelete) {
        const WizRow *chamber = List(kChamberList).Row(m_itmChamber);
        const WizRow *controller = List(kControllers).Row(m_itmController);
        m_labels.lblChamberName = chamber ? chamber->Cell(1) : QString();
        m_labels.lblChamberDesc = chamber ? chamber->Cell(2) : QString();
        m_labels.lblControllerName = controller ? controller->Cell(1) : QString();
        m_labels.lblStationID = QString::number(c.StationID());
        m_labels.lblProgramID = QString::number(programId);
        PFillReviewList();
    }
    m_blnChamberLoaded = true;
    return 0;
}

void ChamberWizard::PCopyToChamberRecord()
{
    clsChamber &c = *m_objChamber;
    const bool define = m_controlMode != wmEdit;
    c.setChamberID(define ? 0 : m_lngChamberID);
    c.setLogSetup(define ? QString::fromLatin1(kNewChamberLogSetup) : m_labels.lblLogSetup);
    // A name stored before separators were kept out of the boxes loses them here.
    c.setChamberName(FCleanListName(m_labels.lblChamberName));
    c.setChamberDesc(FCleanListName(m_labels.lblChamberDesc));
    c.setStationID(ValLong(m_labels.lblStationID));
    c.setControllerID(ValLong(m_labels.lblControllerID));
    c.setCommMethodID(ValLong(m_labels.lblCommMethodID));
    c.setComPortID(ValLong(m_labels.lblComPortID));
    c.setCModeID(GO_objDBMain ? GO_objDBMain->FCheckProgramID(qint16(ValLong(m_labels.lblProgramID))) : 0);
    c.setUserID(-1);
    bool autoLoad = false;
    if (m_optAutoLoad) {
        qint32 marked = GO_objDBMain ? GO_objDBMain->FGetAutoLoadChamberCnt() : -1;
        // An edited chamber that is on the list already takes no further place on it.
        if (!define && m_blnStoredAutoLoad && marked > 0)
            --marked;
        autoLoad = marked >= 0 && marked < kChamberWizardAutoLoadLimit;
        if (!autoLoad)
            m_optAutoLoad = false;
    }
    c.setAutoLoad(autoLoad);
    c.setLoaded(false);
    c.setDeleted(false);
}

void ChamberWizard::PFillReviewList()
{
    const ChamberReview review { m_labels.lblChamberName, m_labels.lblChamberDesc, m_labels.lblStationID,
        m_labels.lblControllerName, m_labels.lblControllerModeText, m_labels.lblCommPortName };
    PFillReviewRows(List(kReview), review, m_lngCommMethodID, m_labels.lblPortSetup, m_labels.lblCommMethod);
}
