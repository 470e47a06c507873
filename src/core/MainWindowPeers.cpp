#include "core/MainWindowPeers.h"

namespace
{
MainWindowPeers &Peers()
{
    static MainWindowPeers peers;
    return peers;
}
std::function<void()> &GpibRelease()
{
    static std::function<void()> release;
    return release;
}
} // namespace

void SetMainWindowPeers(MainWindowPeers peers)
{
    Peers() = std::move(peers);
}

const MainWindowPeers &GetMainWindowPeers()
{
    return Peers();
}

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
