// Watlow 942 (interface id 4).
#include "chamber/panels/PanelTable.h"

namespace
{

constexpr PanelPoint kPoints[] = {
    { 400, "Chamber", nullptr, ppDataDisp, { "fraChan1", 4, 0, 0 } },
    { 402, "Run Mode", nullptr, ppDataDisp, { "fraChan1", 4, 1, 0 } },
    { 403, "Units", "C  or  F", ppDataDisp, { "fraChan1", 4, 2, 0 } },
    { 407, "Set Point", "&Change", ppDataDisp, { "fraChan1", 4, 3, 0 } },
    { 408, "Actual", nullptr, ppDataDisp, { "fraChan1", 4, 4, 0 } },
    { 410, "Event 1", "EV 1 Off", ppDataDisp, { "fraInfo4", 1, 0, 0 } },
    { 412, "Event 2", "EV 2 Off", ppDataDisp, { "fraInfo4", 1, 1, 0 } },
    { 422, "Low", "Set", ppDataDisp, { "fraRange4", 1, 0, 0 } },
    { 423, "High", "Set", ppDataDisp, { "fraRange4", 1, 1, 0 } },
};

constexpr EventTab kTabs[] = { { "Events", "EVTS" }, { "Controller Ranges", "LIMITS" } };

} // namespace

extern const PanelTable kPanelW942 { InterfaceId::W942, kPoints, {}, {}, kTabs,
    { 407, 408, -1, -1, -1, -1, -1, -1, false } };
