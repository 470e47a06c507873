#pragma once
// The one export or clear of a chamber log that may run at a time in the whole program, and the
// window that runs it. The flag itself is the data-log store's; this adds its owner, so that only the
// window that set the flag (by its Cancel Export or its disconnect) can clear it: another window's
// cancel or disconnect no longer stops a clear or an export that is not its own.
namespace ExportClearBusy
{
// False when an export or clear already runs; else the flag is set for owner.
bool Take(const void *owner);
// Clears the flag when owner holds it; anything else is left alone.
void Release(const void *owner);
bool IsSet();
bool OwnedBy(const void *owner);
} // namespace ExportClearBusy
