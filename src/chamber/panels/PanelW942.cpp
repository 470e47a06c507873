// Watlow 942 (interface id 4).
#include "chamber/panels/PanelTable.h"

namespace
{

// Only channel 1 has rows: fraChan1 with parent index 4, rows 0 to 9, and a single range group,
// fraRange4(1). The event buttons start as "EV 1 Off" and "EV 2 Off". The events with their
// functions and types fill rows 0 to 5 of fraInfo4(1), 421 and 424 take rows 1 and 2 of page 2,
// and the set-up values fill rows 0 to 8 of page 3.
constexpr PanelPoint kPoints[] = {
    // The output state shows on the tool bar, the mode on the status bar, the unit on its button and in
    // the frame's title: raw stores only.
    { 400, nullptr, nullptr, ppData, { "fraChan1", 4, 0, 0 } },
    { 402, nullptr, nullptr, ppData, { "fraChan1", 4, 1, 0 } },
    { 403, "Units", "C  or  F", ppData, { "fraChan1", 4, 2, 0 } },
    { 407, "Set Point", "&Change", ppDataDisp, { "fraChan1", 4, 3, 0 } },
    { 408, "Actual", nullptr, ppDataDisp, { "fraChan1", 4, 4, 0 } },
    { 410, "Event 1", "EV 1 Off", ppDataDisp, { "fraInfo4", 1, 0, 0 } },
    { 412, "Event 2", "EV 2 Off", ppDataDisp, { "fraInfo4", 1, 1, 0 } },
    { 422, "Low", "Set", ppDataDisp, { "fraRange4", 1, 0, 0 } },
    { 423, "High", "Set", ppDataDisp, { "fraRange4", 1, 1, 0 } },
    // Alarm and error words, the event functions and the controller's set-up, the profile status.
    { 401, nullptr, nullptr, ppData, { "fraChan1", 4, 5, 0 } },
    { 404, nullptr, nullptr, ppData, { "fraChan1", 4, 6, 0 } },
    { 405, nullptr, nullptr, ppData, { "fraChan1", 4, 7, 0 } },
    { 409, "Function", nullptr, ppDataDisp, { "fraInfo4", 1, 2, 0 } },
    { 411, "Function", nullptr, ppDataDisp, { "fraInfo4", 1, 3, 0 } },
    { 419, "Type", nullptr, ppDataDisp, { "fraInfo4", 1, 4, 0 } },
    { 420, "Type", nullptr, ppDataDisp, { "fraInfo4", 1, 5, 0 } },
    { 421, "Scale Units", nullptr, ppDataDisp, { "fraInfo4", 2, 1, 0 } },
    { 424, "Guar. Soak Dev.", nullptr, ppDataDisp, { "fraInfo4", 2, 2, 0 } },
    { 413, "Controller Configuration", nullptr, ppDataDisp, { "fraInfo4", 3, 0, 0 } },
    { 414, "Input Type", nullptr, ppDataDisp, { "fraInfo4", 3, 1, 0 } },
    { 415, "Output type", nullptr, ppDataDisp, { "fraInfo4", 3, 2, 0 } },
    { 416, "Auto Tune", nullptr, ppDataDisp, { "fraInfo4", 3, 3, 0 } },
    { 417, "Dead Band", nullptr, ppDataDisp, { "fraInfo4", 3, 4, 0 } },
    { 418, "RTD Curve", nullptr, ppDataDisp, { "fraInfo4", 3, 5, 0 } },
    { 425, " MDL && SW", nullptr, ppDataDisp, { "fraInfo4", 3, 6, 0 } },
    { 426, "Start On", nullptr, ppDataDisp, { "fraInfo4", 3, 7, 0 } },
    { 428, "Program Type", nullptr, ppDataDisp, { "fraInfo4", 3, 8, 0 } },
    { 445, nullptr, nullptr, ppData, { "fraChan1", 4, 8, 0 } },
    { 446, nullptr, nullptr, ppData, { "fraChan1", 4, 9, 0 } },
};

// Tab k shows fraInfo4(k), matching the page numbers 1 to 3 used above. Event pages 0 in the table
// makes one sub-page per tab.
constexpr EventTab kTabs[]
    = { { "Events", "EVTS" }, { "Controller Ranges", "LIMITS" }, { "Controller Setup", "SETUP" } };

} // namespace

// Only ch1SP and ch1PV are set, to 407 and 408. The -1 in the other six slots means no code, so
// the status timer and the alert text have nothing to read for the outputs or for channel 2.
extern const PanelTable kPanelW942 { InterfaceId::W942, kPoints, {}, {}, kTabs,
    { 407, 408, -1, -1, -1, -1, -1, -1, false } };
