// The check behind every Next of the port wizard, the take-up of the port chosen for edit or delete,
// and Finish.
#include "wizards/PortWizard.h"

#include "core/AppGlobals.h"
#include "core/DbFailure.h"
#include "core/clsDBMain.h"
#include "platform/TextRules.h"
#include "wizards/PortWizardGroups.h"

// Each mode's step check records a status and a result for the current step, and the result
// recorded for m_intStep is returned. For any mode other than the three handled, nothing is
// checked and the result stored earlier is returned unchanged.
qint32 PortWizard::FCheckStep()
{
    switch (m_controlMode) {
    case wmDefine:
        PCheckDefineStep();
        break;
    case wmEdit:
        PCheckEditStep();
        break;
    case wmDelete:
        PCheckDeleteStep();
        break;
    default:
        break;
    }
    return StepResult(m_intStep);
}

// Steps 0 and 1 pass on the status that the list handlers already set. Step 2 first rebuilds the
// set-up string from the current choices, because PBuildPortSetup may itself set status 2 for a
// serial group, and only then checks the string.
void PortWizard::PCheckDefineStep()
{
    switch (m_intStep) {
    case 0:
    case 1:
        SetStepResult(m_intStep, StepStatus(m_intStep));
        break;
    case 2:
        PBuildPortSetup();
        PCheckSetupStep(false);
        break;
    default:
        break;
    }
}

void PortWizard::PCheckEditStep()
{
    switch (m_intStep) {
    case 0:
        // A port already loaded is not loaded again when the operator comes back to step 0.
        if (StepStatus(0) == 0 && !m_blnPortLoaded)
            SetStepStatus(0, FCheckPortForEdit(m_itmPort));
        SetStepResult(0, StepStatus(0));
        // A refused port loses its selection, so the operator must pick a row again rather than go
        // on with the refused one.
        if (StepStatus(0) != 0)
            List(kPwPortList).ClearSelection();
        break;
    case 1:
        SetStepResult(1, StepStatus(1));
        break;
    // Unlike define mode, the string is not rebuilt here: it is whatever the option and address
    // handlers last built when the operator changed something.
    case 2:
        PCheckSetupStep(true);
        break;
    default:
        break;
    }
}

void PortWizard::PCheckDeleteStep()
{
    // Only step 0 needs a check when deleting.
    if (m_intStep != 0)
        return;
    // A status other than 0 is a refusal already recorded, and it is kept. With a clear status,
    // each Next takes the chosen row up again.
    if (StepStatus(0) == 0)
        SetStepStatus(0, FCheckPortForDelete(m_itmPort));
    SetStepResult(0, StepStatus(0));
}

// On success, each group copies the built lblPort and lblPortName into lblPortSetup and
// lblGroupName, which are what Finish stores. A refusal clears them, so a stale string is never
// saved.
void PortWizard::PCheckSetupStep(bool edit)
{
    PortLabels &l = m_labels;
    const PortGroup group = FGroupOf(m_lngCommMethodID);
    // A refusal kept by the list and panel handlers is repeated until they change it.
    auto refused = [&] {
        if (StepStatus(2) == 0)
            return false;
        l.lblPortSetup.clear();
        l.lblGroupName.clear();
        return true;
    };
    // Takes the string and name that PBuildPortSetup last built as the ones to store.
    auto takeString = [&] {
        l.lblPortSetup = l.lblPort;
        l.lblGroupName = l.lblPortName.trimmed();
    };
    switch (group) {
    case PortGroup::TcpIp: {
        // Box 1 holds the port number and box 2 the address.
        const QString port = m_txtTCPIP[1];
        // The port number must be above 500 and at least three characters long: "600" passes,
        // while "80" fails on both counts.
        if (!(Val(port) > 500 && port.size() >= 3)) {
            SetStepStatus(2, 1033);
        } else if (!FCheckIPAddress(m_txtTCPIP[2])) {
            SetStepStatus(2, 1035);
        } else if (GO_objDBMain
            && GO_objDBMain->FFindTCPIPAddr(m_txtTCPIP[2].trimmed(), m_lngCommMethodID) != 0) {
            SetStepStatus(2, 1034);
        } else {
            SetStepStatus(2, 0);
            l.lblGroupName = l.lblPortName.trimmed();
            // Stored as checked and shown: a pasted address keeps no blanks.
            l.lblPortSetup = m_txtTCPIP[1].trimmed() + u';' + m_txtTCPIP[2].trimmed();
        }
        break;
    }
    case PortGroup::Rs232:
    case PortGroup::Rs485:
        if (refused())
            break;
        takeString();
        // When editing, a string that differs from the stored one only in case or blanks is
        // accepted without the duplicate check, which would otherwise find the port itself.
        if (edit && l.lblPortSetup.trimmed().toUpper() == m_objPort->PortSetup().trimmed().toUpper())
            SetStepStatus(2, 0);
        else
            SetStepStatus(2, FCheckDupComPort(ValLong(l.lblCommMethodID), l.lblPortSetup.trimmed()));
        break;
    case PortGroup::GpibCard:
        if (refused()) {
            // In edit mode, any refusal of a card is reported as 1011.
            if (edit)
                SetStepStatus(2, 1011);
            break;
        }
        takeString();
        // The duplicate check runs only for a card that is installed and not in use by the
        // application. Any other card state leaves status 2 as it stands.
        if (m_strCardPCStatus == QLatin1String("INSTALLED") && m_strCardAppStatus != QLatin1String("IN USE"))
            SetStepStatus(2, FCheckDupComPort(ValLong(l.lblCommMethodID), l.lblPortSetup.trimmed()));
        else if (m_strCardPCStatus == QLatin1String("INSTALLED"))
            SetStepStatus(2, 1014);
        else if (m_strCardPCStatus == QLatin1String("NOT INSTALLED"))
            SetStepStatus(2, 1005);
        break;
    case PortGroup::SharedGpib:
        if (refused())
            break;
        // A missing database, or a device address already taken on the chosen card, refuses the
        // step. It also drops the card choice and its set-up, so a card must be picked again.
        if (!GO_objDBMain
            || GO_objDBMain->FCheckGPIBAddr(ValLong(l.lblDefGPIBComPortID), ValLong(l.lblGPIBDevAddr))) {
            l.lblPortSetup.clear();
            l.lblGroupName.clear();
            List(kPwDefGpibCards).ClearSelection();
            l.lblDefGPIBComPortID.clear();
            l.lblDefGPIBPortSetup.clear();
            SetStepStatus(2, 1039);
            break;
        }
        takeString();
        SetStepStatus(2, FCheckDupServerPort(m_lngCommMethodID, l.lblPortSetup.trimmed()));
        break;
    default:
        break;
    }
    // Every group, including None, ends by turning status 2 into the step result.
    SetStepResult(2, StepStatus(2));
}

namespace
{
// Recognises the row built by the lists' Placeholder. Both the "None" text and the -1 tag must
// match, so a real port named "None" is not taken for it.
bool IsPlaceholder(const WizRow &row)
{
    return row.Cell(0).toUpper() == QLatin1String("NONE") && row.tag.toString() == QLatin1String("-1");
}
} // namespace

// Takes the defined port of a list row as the port to work on: 0, or the code that refuses the row
// (missingCode when there is no such row).
qint32 PortWizard::FPickPort(int row, qint32 missingCode)
{
    WizList &ports = List(kPwPortList);
    const WizRow *entry = ports.Row(row);
    if (!entry)
        return missingCode;
    // The placeholder is deselected and the port id zeroed, so that no later step works on a stale
    // port.
    if (IsPlaceholder(*entry)) {
        if (ports.selected == row)
            ports.selected = -1;
        m_lngComPortID = 0;
        return 1001;
    }
    ports.scrollTo = row;
    m_lngComPortID = ValLong(entry->tag.toString());
    // A tag that does not read as a number gives id 0 and is refused with 1002.
    if (m_lngComPortID == 0)
        return 1002;
    return 0;
}

// The order is: pick the row, refuse a port that is currently loaded, read a fresh record from the
// database, then load it into the wizard's lists. The load result decides the final code.
qint32 PortWizard::FCheckPortForEdit(int row)
{
    if (const qint32 code = FPickPort(row, 1009))
        return code;
    if (GO_objDBMain && GO_objDBMain->FCheckForLoadedPort(m_lngComPortID))
        return 1032;
    PNewPortRecord();
    if (!GO_objDBMain || !GO_objDBMain->FGetComPort(m_lngComPortID, *m_objPort))
        return 1003;
    return FLoadPortForEdit();
}

qint32 PortWizard::FCheckPortForDelete(int row)
{
    if (const qint32 code = FPickPort(row, 1010))
        return code;
    for (const QString &name : { kPwComPorts, kPwMethods, kPwGpibCards })
        List(name).gate = true;
    PNewPortRecord();
    if (!GO_objDBMain || !GO_objDBMain->FGetComPort(m_lngComPortID, *m_objPort))
        return 1003;
    WizList &methods = List(kPwMethods);
    // The mode is checked again here, and an empty method list also refuses the port.
    if (m_controlMode != wmDelete || methods.rows.isEmpty())
        return 1021;
    int match = -1;
    // The first method row whose tag equals the record's method id is chosen.
    for (int i = 0; i < methods.rows.size() && match < 0; ++i)
        if (ValLong(methods.rows.at(i).tag.toString()) == m_objPort->CommMethodID())
            match = i;
    if (match < 0)
        return 1026;
    PChooseRow(kPwMethods, match);
    m_labels.lblGroupName = m_objPort->GroupName();
    PFillReviewList(m_lngCommMethodID, m_objPort->PortSetup(), m_labels.lblCommMethodName);
    return 0;
}

// ----- Finish -----

qint32 PortWizard::FFinish()
{
    // Finish is disabled before anything is stored.
    m_blnSkipPrompt = true;
    DisableFinish();
    qint32 code = 0;
    // Copies the choices into the record and stores it. The port list is then reloaded and
    // scrolled to the id that Update returned. An id of 0 is a failure: its text is kept as the
    // reason and 1012 is returned.
    auto save = [this]() -> qint32 {
        PCopyToPortRecord();
        DbFailure failure;
        const qint32 id = m_objPort->Update(&failure);
        PLoadDefinedPorts(id);
        if (id != 0)
            return 0;
        m_finishReason = failure.text;
        return 1012;
    };
    switch (m_controlMode) {
    case wmDefine:
        PShowCode(7);
        // A fresh record means nothing left over from an earlier port goes into the new one.
        PNewPortRecord();
        code = save();
        break;
    case wmEdit:
        PShowCode(108);
        code = save();
        break;
    case wmDelete: {
        PShowCode(202);
        if (m_lngComPortID == 0) {
            code = 1002;
        } else {
            // A GPIB card port can be deleted only when its set-up has exactly two fields and no
            // server port still uses the card's first field.
            if (IsMethod(m_lngCommMethodID, CommMethod::GpibCard)) {
                const QStringList parts = m_objPort->PortSetup().split(u';');
                if (parts.size() != 2)
                    code = 1015;
                else if (GO_objDBMain
                    && GO_objDBMain->FCheckServerPortUse(m_lngComPortID, parts[0].trimmed()))
                    code = 1040;
            }
            OpError error;
            if (code == 0 && !(GO_objDBMain && GO_objDBMain->FDelSysPort(m_lngComPortID, &error))) {
                // A delete the database refused is told as such: the port may well be free.
                code = error.IsSet() ? 1042 : 1013;
                m_finishReason = error.description;
            }
        }
        // On failure the list selection is cleared and the first row is clicked again, if there is
        // one. On success the list is reloaded with nothing to scroll to.
        if (code != 0) {
            WizList &ports = List(kPwPortList);
            ports.ClearSelection();
            if (!ports.rows.isEmpty())
                lvwPortList_ItemClick(0);
        } else {
            PLoadDefinedPorts(0);
        }
        break;
    }
    default:
        break;
    }
    // The port list is flagged as changed even when Finish failed.
    GB_blnPortListChanged = true;
    // A port that was not stored stays on the review with everything the operator chose, as the
    // chamber wizard keeps a chamber it could not save; the status line says why.
    if (code == 1012)
        return code;
    PResetWizard();
    return code;
}
