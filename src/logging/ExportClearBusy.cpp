#include "logging/ExportClearBusy.h"

#include "core/AppGlobals.h"
#include "core/clsDBSupport.h"

namespace
{
const void *g_owner = nullptr;
} // namespace

bool ExportClearBusy::IsSet()
{
    return GO_objDBSupport && GO_objDBSupport->ExpClrBusyFlag();
}

bool ExportClearBusy::Take(const void *owner)
{
    if (!GO_objDBSupport || IsSet())
        return false;
    GO_objDBSupport->setExpClrBusyFlag(true);
    g_owner = owner;
    return true;
}

void ExportClearBusy::Release(const void *owner)
{
    if (!owner || g_owner != owner)
        return;
    g_owner = nullptr;
    if (GO_objDBSupport)
        GO_objDBSupport->setExpClrBusyFlag(false);
}

bool ExportClearBusy::OwnedBy(const void *owner)
{
    return owner && g_owner == owner && IsSet();
}
