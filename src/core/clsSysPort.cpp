/*
 * Passes a port record to the configuration database object GO_objDBMain, answering error 91 when
 * that object is absent. On any error set, each call keeps it in m_errorInfo under its operation's
 * name and returns 0 or false instead of the database's answer.
 */
#include "core/clsSysPort.h"

#include "core/AppGlobals.h"
#include "core/DbFailure.h"
#include "core/clsDBMain.h"

namespace
{
const OpError kNoDatabase { 91, QStringLiteral("Mervane32"),
    QStringLiteral("Object variable or With block variable not set") };
} // namespace

clsSysPort::clsSysPort()
    : m_errorInfo(QStringLiteral("CLSSYSPORTS"))
{
}

qint32 clsSysPort::Update(DbFailure *failure)
{
    OpError err;
    qint32 id = 0;
    if (!GO_objDBMain)
        err = kNoDatabase;
    else
        id = GO_objDBMain->FPAddSysPort(*this, &err);
    // failure is written on success as well, from err as it stands.
    if (failure)
        *failure = DbFailure { err.number, err.description };
    if (err.IsSet()) {
        m_errorInfo.Set(err.number, err.description, QStringLiteral("UPDATE"));
        return 0;
    }
    return id;
}

bool clsSysPort::FindSysPortByID(qint32 lngComPortID)
{
    OpError err;
    bool found = false;
    if (!GO_objDBMain)
        err = kNoDatabase;
    else
        found = GO_objDBMain->FFindSysPort(lngComPortID, *this, &err);
    if (err.IsSet()) {
        m_errorInfo.Set(err.number, err.description, QStringLiteral("FINDSYSPORTBYID"));
        return false;
    }
    return found;
}
