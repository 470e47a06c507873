// The chamber wizard's Finish: the save of a defined or edited chamber, and the deletion of a chamber
// with the purge of everything the program keeps under its id.
#include "wizards/ChamberWizard.h"

#include <QLoggingCategory>

#include "core/AppGlobals.h"
#include "core/DbFailure.h"
#include "core/Logs.h"
#include "core/clsChamber.h"
#include "core/clsDBLogData.h"
#include "core/clsDBMain.h"
#include "core/clsDBSupport.h"
#include "profilemodel/ProfilerIni.h"
#include "wizards/ChamberWizardLists.h"

Q_LOGGING_CATEGORY(lcChamberWizard, "mervane32.wizards.chamber")

qint32 ChamberWizard::FFinish()
{
    m_blnSkipPrompt = true;
    const qint32 code = m_controlMode == wmDelete ? FDeleteChamber() : FSaveChamber();
    if (code != 0)
        return code;
    PResetWizard();
    PFillChamberRows(List(kChamberList), GO_objDBMain ? GO_objDBMain->FGetChamberList() : QString());
    if (List(kChamberList).enabled)
        RequestFocus(kChamberList);
    GB_blnChamberListChanged = true;
    GB_blnPortListChanged = true;
    return 0;
}

qint32 ChamberWizard::FSaveChamber()
{
    const bool define = m_controlMode == wmDefine;
    PShowCode(define ? 10 : 110);
    PCopyToChamberRecord();
    DbFailure failure;
    if (m_objChamber->Update(&failure) == 0) {
        qCWarning(lcChamberWizard) << "chamber not saved:" << m_objChamber->GetErrorInfo();
        m_finishReason = failure.text;
        return define ? 1021 : 1099;
    }
    return 0;
}

// The chamber's data is purged before its row is released: a released row is the next new chamber's,
// and that chamber must not inherit logged data, messages or display settings. A purge that fails
// keeps the chamber defined, so the deletion can be run again.
qint32 ChamberWizard::FDeleteChamber()
{
    PShowCode(202);
    DisableFinish();
    const qint32 id = m_lngChamberID;
    clsChamber current;
    if (!GO_objDBMain || !current.GetChamber(id) || current.Loaded() || current.Deleted())
        return 1109;
    QString failures;
    if (!FPurgeChamberData(id, failures)) {
        PLogError(QStringLiteral("Delete A Chamber: the chamber definition ") + QString::number(id)
            + QStringLiteral(" (") + current.ChamberName() + QStringLiteral(") was kept, because ") + failures
            + QStringLiteral(" could not be purged."));
        return 1109;
    }
    OpError error;
    if (!GO_objDBMain->FDelChamber(id, &error)) {
        m_finishReason = error.description;
        PLogError(QStringLiteral("Delete A Chamber: the chamber definition ") + QString::number(id)
            + QStringLiteral(" (") + current.ChamberName()
            + QStringLiteral(") could not be marked deleted; its data was purged.")
            + (error.IsSet() ? u' ' + error.description : QString()));
        return 1109;
    }
    return 0;
}

bool ChamberWizard::FPurgeChamberData(qint32 chamberId, QString &failures)
{
    // The first failure ends the purge, so a chamber that stays defined keeps as much as it can.
    if (!GO_objDBLogData || !GO_objDBLogData->FDelChamberData(chamberId)) {
        failures = QStringLiteral("its rows in the support database");
        return false;
    }
    if (!GO_objDBSupport || !GO_objDBSupport->FDelChamberData(chamberId)) {
        failures = QStringLiteral("its logged data");
        return false;
    }
    QString iniError;
    if (!ModProfilerConstants::FDelChamberSection(chamberId, &iniError)) {
        failures = QStringLiteral("its profiler.ini section (") + iniError + u')';
        return false;
    }
    return true;
}
