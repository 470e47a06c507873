// Watlow F4 (interface id 7).
#include "chamber/panels/PanelTable.h"

namespace
{

constexpr PanelPoint kPoints[] = {
    { 700, "Run Status", nullptr, ppDataDisp, { "fraChan1", 7, 0, 0 } },
    { 703, "Units", "C  or  F", ppDataDisp, { "fraChan1", 7, 1, 0 } },
    { 711, "Set Point", "&Change", ppDataDisp, { "fraChan1", 7, 2, 0 } },
    { 713, "Actual", nullptr, ppDataDisp, { "fraChan1", 7, 3, 0 } },
    { 716, "Heat", nullptr, ppDataDisp, { "fraChan1", 7, 4, 0 } },
    { 717, "Cool", nullptr, ppDataDisp, { "fraChan1", 7, 5, 0 } },
    { 712, "Set Point", "C&hange", ppDataDisp, { "fraChan2", 7, 0, 0 } },
    { 714, "Actual", nullptr, ppDataDisp, { "fraChan2", 7, 1, 0 } },
    { 718, "Heat", nullptr, ppDataDisp, { "fraChan2", 7, 2, 0 } },
    { 719, "Cool", nullptr, ppDataDisp, { "fraChan2", 7, 3, 0 } },
    { 720, "Event 1", "EV 1 Off", ppDataDisp, { "fraInfo7", 1, 0, 0 } },
    { 722, "Event 2", "EV 2 Off", ppDataDisp, { "fraInfo7", 1, 1, 0 } },
    { 724, "Event 3", "EV 3 Off", ppDataDisp, { "fraInfo7", 1, 2, 0 } },
    { 726, "Event 4", "EV 4 Off", ppDataDisp, { "fraInfo7", 1, 3, 0 } },
    { 728, "Event 5", "EV 5 Off", ppDataDisp, { "fraInfo7", 1, 4, 0 } },
    { 730, "Event 6", "EV 6 Off", ppDataDisp, { "fraInfo7", 1, 5, 0 } },
    { 732, "Event 7", "EV 7 Off", ppDataDisp, { "fraInfo7", 1, 6, 0 } },
    { 734, "Event 8", "EV 8 Off", ppDataDisp, { "fraInfo7", 1, 7, 0 } },
    { 739, "Low", "Set", ppDataDisp, { "fraRange7", 1, 0, 0 } },
    { 740, "High", "Set", ppDataDisp, { "fraRange7", 1, 1, 0 } },
    { 741, "Low", "Set", ppDataDisp, { "fraRange7", 2, 0, 0 } },
    { 742, "High", "Set", ppDataDisp, { "fraRange7", 2, 1, 0 } },
};

constexpr PanelList kLists[] = {
    { "lstAlm7", 1, "Item|Value", { "fraInfo7", 4, 0, 0 } },
    { "lstAlm7", 2, "Item|Value", { "fraInfo7", 4, 0, 1 } },
    { "lstAlm7", 3, "Item|Value", { "fraInfo7", 3, 0, 0 } },
};

constexpr EventTab kTabs[] = { { "Events", "EVTS" }, { "Controller Ranges", "LIMITS" },
    { "Analog Inputs Setup ", "INPUT" }, { "Alarm Output Setup", "ALARMS" } };

} // namespace

extern const PanelTable kPanelWF4 { InterfaceId::WF4, kPoints, {}, kLists, kTabs,
    { 711, 713, 716, 717, 712, 714, 718, 719, true } };
