// General controller (interface id 0): a panel without a controller behind it.
#include "chamber/panels/PanelTable.h"

namespace
{

constexpr PanelPoint kPoints[] = {
    { 48, nullptr, "Change", ppDataDisp, { "fraChan1", 0, 0, 0 } },
    { 49, nullptr, "Change", ppDataDisp, { "fraChan1", 0, 1, 0 } },
    { 50, nullptr, "Change", ppDataDisp, { "fraChan2", 0, 0, 0 } },
};

constexpr EventTab kTabs[] = { { "Events", "EVTS" }, { "Controller Ranges", "LIMITS" } };

} // namespace

extern const PanelTable kPanelGeneral { InterfaceId::General, kPoints, {}, {}, kTabs, {} };
