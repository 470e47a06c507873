#include "core/GpibGlobals.h"

namespace
{
std::function<void()> &GpibRelease()
{
    static std::function<void()> release;
    return release;
}
} // namespace

void PMarkGpibGlobalsRegistered(std::function<void()> unregister)
{
    GpibRelease() = std::move(unregister);
}

void PReleaseGpibGlobals()
{
    std::function<void()> release = std::move(GpibRelease());
    GpibRelease() = nullptr;
    if (release)
        release();
}
