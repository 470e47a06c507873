// Watlow F4 (interface id 7).
#include "chamber/panels/PanelTable.h"

namespace
{

constexpr PanelPoint kPoints[] = {
    // The run state shows on the status bar, the unit on its button and in the frame's title: raw
    // stores only.
    { 700, nullptr, nullptr, ppData, { "fraChan1", 7, 0, 0 } },
    { 703, "Units", "C  or  F", ppData, { "fraChan1", 7, 1, 0 } },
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
    // Alarm and input-error words, the decimals, the event functions, the profile points and the
    // input set-up.
    { 701, nullptr, nullptr, ppData, { "fraChan1", 7, 6, 0 } },
    { 702, nullptr, nullptr, ppData, { "fraChan2", 7, 4, 0 } },
    { 707, nullptr, nullptr, ppData, { "fraChan1", 7, 7, 0 } },
    { 708, nullptr, nullptr, ppData, { "fraChan2", 7, 5, 0 } },
    { 704, "Scale Units 1", nullptr, ppDataDisp, { "fraRange7", 1, 2, 0 } },
    { 705, "Scale Units 2", nullptr, ppDataDisp, { "fraRange7", 2, 2, 0 } },
    { 721, "Function", nullptr, ppDataDisp, { "fraInfo7", 1, 0, 3 } },
    { 723, "Function", nullptr, ppDataDisp, { "fraInfo7", 1, 1, 3 } },
    { 725, "Function", nullptr, ppDataDisp, { "fraInfo7", 1, 2, 3 } },
    { 727, "Function", nullptr, ppDataDisp, { "fraInfo7", 1, 3, 3 } },
    { 729, "Function", nullptr, ppDataDisp, { "fraInfo7", 1, 4, 3 } },
    { 731, "Function", nullptr, ppDataDisp, { "fraInfo7", 1, 5, 3 } },
    { 733, "Function", nullptr, ppDataDisp, { "fraInfo7", 1, 6, 3 } },
    { 735, "Function", nullptr, ppDataDisp, { "fraInfo7", 1, 7, 3 } },
    { 743, nullptr, nullptr, ppData, { "fraInfo7", 1, 8, 0 } },
    { 744, nullptr, nullptr, ppData, { "fraInfo7", 1, 8, 1 } },
    { 745, nullptr, nullptr, ppData, { "fraInfo7", 1, 8, 2 } },
    { 754, "UnUsed Profiles", nullptr, ppDataDisp, { "fraInfo7", 1, 9, 0 } },
    { 755, "UnUsed Steps", nullptr, ppDataDisp, { "fraInfo7", 1, 10, 0 } },
    { 706, "Output 1A Function", nullptr, ppDataDisp, { "fraInfo7", 3, 1, 0 } },
    { 709, "Output 1B Function", nullptr, ppDataDisp, { "fraInfo7", 3, 2, 0 } },
    { 710, "Output 2A Function", nullptr, ppDataDisp, { "fraInfo7", 3, 3, 0 } },
    { 715, "Output 2B Function", nullptr, ppDataDisp, { "fraInfo7", 3, 4, 0 } },
    { 757, "Sensor", nullptr, ppDisp, { "fraInfo7", 3, 5, 0 } },
    { 760, "Sensor Type", nullptr, ppDisp, { "fraInfo7", 3, 6, 0 } },
    { 764, "Process Units", nullptr, ppDisp, { "fraInfo7", 3, 7, 0 } },
    { 758, "Sensor", nullptr, ppDisp, { "fraInfo7", 3, 5, 3 } },
    { 761, "Sensor Type", nullptr, ppDisp, { "fraInfo7", 3, 6, 3 } },
    { 765, "Process Units", nullptr, ppDisp, { "fraInfo7", 3, 7, 3 } },
};

constexpr PanelList kLists[] = {
    { "lstAlm7", 1, "Item|Value", { "fraInfo7", 4, 0, 0 }, "Alarm 1 Output Setup" },
    { "lstAlm7", 2, "Item|Value", { "fraInfo7", 4, 0, 1 }, "Alarm 2 Output Setup" },
    { "lstAlm7", 3, "Item|Value", { "fraInfo7", 3, 0, 0 }, "Analog Input Setup" },
};

constexpr EventTab kTabs[] = { { "Events", "EVTS" }, { "Controller Ranges", "LIMITS" },
    { "Analog Inputs Setup ", "INPUT" }, { "Alarm Output Setup", "ALARMS" } };

} // namespace

extern const PanelTable kPanelWF4 { InterfaceId::WF4, kPoints, {}, kLists, kTabs,
    { 711, 713, 716, 717, 712, 714, 718, 719, true } };
