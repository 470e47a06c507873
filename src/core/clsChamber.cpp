/*
 * Each of the four record operations forwards to the global GO_objDBMain, passing the record
 * itself, and turns the outcome into its return value. When that global is null, kNoDatabase takes
 * the place of a database error, so every method follows the same error path. An error is stored
 * in m_errorInfo under a procedure tag, where GetErrorInfo later reads it. Update and
 * UpdateChamberField also copy the outcome into failure.
 */
#include "core/clsChamber.h"

#include "core/AppGlobals.h"
#include "core/DbFailure.h"
#include "core/clsDBMain.h"

namespace
{
// The configuration database object is created at start-up; a record used before that, or after
// the release at shut-down, reports the old runtime's unset-object error.
const OpError kNoDatabase { 91, QStringLiteral("Mervane32"),
    QStringLiteral("Object variable or With block variable not set") };
} // namespace

clsChamber::clsChamber()
    : m_errorInfo(QStringLiteral("CLSCHAMBER"))
{
}

qint32 clsChamber::Update(DbFailure *failure)
{
    OpError err;
    qint32 result = 0;
    if (!GO_objDBMain)
        err = kNoDatabase;
    else
        result = GO_objDBMain->FAddChamber(*this, &err);
    // failure is written on every call, success included, so it always describes this call and
    // never an earlier one.
    if (failure)
        *failure = DbFailure { err.number, err.description };
    // On error the forwarded result is discarded and 0 is returned, whatever FAddChamber produced.
    if (err.IsSet()) {
        m_errorInfo.Set(err.number, err.description, QStringLiteral("UPDATE"));
        return 0;
    }
    return result;
}

bool clsChamber::GetChamber(qint32 lngChamberID)
{
    OpError err;
    bool found = false;
    if (!GO_objDBMain)
        err = kNoDatabase;
    else
        found = GO_objDBMain->FFindChamber(lngChamberID, *this, &err);
    if (err.IsSet()) {
        m_errorInfo.Set(err.number, err.description, QStringLiteral("GETCHAMBER"));
        return false;
    }
    return found;
}

bool clsChamber::UpdateChamberField(int intChamberField, DbFailure *failure)
{
    OpError err;
    bool ok = false;
    if (!GO_objDBMain)
        err = kNoDatabase;
    else
        ok = GO_objDBMain->FUpdateChamberField(intChamberField, *this, &err);
    if (failure)
        *failure = DbFailure { err.number, err.description };
    if (err.IsSet()) {
        m_errorInfo.Set(err.number, err.description, QStringLiteral("UPDATE"));
        return false;
    }
    return ok;
}

bool clsChamber::FCheckQuarlexIPAddr(const QString &strIPAddr)
{
    OpError err;
    // Starting at true means that a missing database refuses the address rather than accepting it.
    bool taken = true;
    if (!GO_objDBMain)
        err = kNoDatabase;
    else
        taken = GO_objDBMain->FCheckQuarlexIPAddr(*this, strIPAddr, &err);
    if (err.IsSet()) {
        m_errorInfo.Set(err.number, err.description, QStringLiteral("FCheckQuarlexIPAddr"));
        return true;
    }
    return taken;
}
