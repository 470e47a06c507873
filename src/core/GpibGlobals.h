#pragma once
// The GPIB layer registers per-thread globals with the driver library the first time a GPIB driver
// opens a device; they have to be released once, when the main window unloads. The layer marks the
// registration and says how to release it; the main window's unload releases it.
#include <functional>

// Marks that per-thread globals were registered; unregister releases them.
void PMarkGpibGlobalsRegistered(std::function<void()> unregister);
// Releases them once. Releasing without a mark does nothing.
void PReleaseGpibGlobals();
