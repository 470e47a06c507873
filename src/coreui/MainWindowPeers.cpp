#include "coreui/MainWindowPeers.h"

namespace
{
MainWindowPeers &Peers()
{
    static MainWindowPeers peers;
    return peers;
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
