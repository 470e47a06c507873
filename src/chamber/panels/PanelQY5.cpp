// Tavrel 5 (interface id 3).
#include "chamber/panels/PanelTable.h"

namespace
{

// Parent index 3 on fraChan1 and fraChan2 is this model's interface id, and the rows use sub-pages
// 1, 3 and 4 of fraInfo3. 350 is ppData with only a button, so its row holds the button at column
// 2 and no visible caption or display. On page 4, the hidden stores 331 to 339 take column 0 of
// rows 0 to 8. Rows 340 to 347 start at column 2 with no caption, so their displays land in column
// 3 of rows 0 to 7 and carry an accessible name instead.
constexpr PanelPoint kPoints[] = {
    // The on/off state shows on the tool bar, the unit on its button and in the frame's title, the run
    // mode on the status bar: raw stores only.
    { 300, nullptr, nullptr, ppData, { "fraChan1", 3, 0, 0 } },
    { 302, "Units", "C  or  F", ppData, { "fraChan1", 3, 1, 0 } },
    { 303, nullptr, nullptr, ppData, { "fraChan1", 3, 2, 0 } },
    { 305, "Set Point", "&Change", ppDataDisp, { "fraChan1", 3, 3, 0 } },
    { 307, "Actual", nullptr, ppDataDisp, { "fraChan1", 3, 4, 0 } },
    { 309, "Heat", nullptr, ppDataDisp, { "fraChan1", 3, 5, 0 } },
    { 310, "Cool", nullptr, ppDataDisp, { "fraChan1", 3, 6, 0 } },
    { 306, "Set Point", "C&hange", ppDataDisp, { "fraChan2", 3, 0, 0 } },
    { 308, "Actual", nullptr, ppDataDisp, { "fraChan2", 3, 1, 0 } },
    { 311, "Humidify", nullptr, ppDataDisp, { "fraChan2", 3, 2, 0 } },
    { 312, "DeHumidify", nullptr, ppDataDisp, { "fraChan2", 3, 3, 0 } },
    { 315, "Event 1", "EV1 ON", ppDataDisp, { "fraInfo3", 1, 0, 0 } },
    { 316, "Event 2", "EV2 ON", ppDataDisp, { "fraInfo3", 1, 1, 0 } },
    { 317, "Event 3", "EV3 ON", ppDataDisp, { "fraInfo3", 1, 2, 0 } },
    { 318, "Event 4", "EV4 ON", ppDataDisp, { "fraInfo3", 1, 3, 0 } },
    { 319, "Event 5", "EV5 ON", ppDataDisp, { "fraInfo3", 1, 4, 0 } },
    { 320, "Event 6", "EV6 ON", ppDataDisp, { "fraInfo3", 1, 5, 0 } },
    { 323, "Drier", "Use Drier", ppDataDisp, { "fraInfo3", 1, 6, 0 } },
    // The builder toggles 324 like the drier; without a label and a button here its decoder and
    // builder would fail on every poll and click.
    { 324, "Level 2", "LEV2 ON", ppDataDisp, { "fraInfo3", 1, 7, 0 } },
    { 350, nullptr, "Acknowledge ALL QY5 Alarms", ppData, { "fraInfo3", 1, 8, 0 } },
    { 325, "Low", "Set", ppDataDisp, { "fraRange3", 1, 0, 0 } },
    { 326, "High", "Set", ppDataDisp, { "fraRange3", 1, 1, 0 } },
    { 327, "Low", "Set", ppDataDisp, { "fraRange3", 2, 0, 0 } },
    { 328, "High", "Set", ppDataDisp, { "fraRange3", 2, 1, 0 } },
    // The alarm word, the events word, the machine status and the unit-under-test points.
    { 301, nullptr, nullptr, ppData, { "fraChan1", 3, 7, 0 } },
    { 304, "Events", nullptr, ppDataDisp, { "fraInfo3", 1, 9, 0 } },
    { 313, nullptr, nullptr, ppData, { "fraInfo3", 3, 1, 0 } },
    { 331, nullptr, nullptr, ppData, { "fraInfo3", 4, 0, 0 } },
    { 332, nullptr, nullptr, ppData, { "fraInfo3", 4, 1, 0 } },
    { 333, nullptr, nullptr, ppData, { "fraInfo3", 4, 2, 0 } },
    { 334, nullptr, nullptr, ppData, { "fraInfo3", 4, 3, 0 } },
    { 335, nullptr, nullptr, ppData, { "fraInfo3", 4, 4, 0 } },
    { 336, nullptr, nullptr, ppData, { "fraInfo3", 4, 5, 0 } },
    { 337, nullptr, nullptr, ppData, { "fraInfo3", 4, 6, 0 } },
    { 338, nullptr, nullptr, ppData, { "fraInfo3", 4, 7, 0 } },
    { 339, nullptr, nullptr, ppData, { "fraInfo3", 4, 8, 0 } },
    { 340, nullptr, nullptr, ppDataDisp, { "fraInfo3", 4, 0, 2 }, nullptr, "UUT 1 Sensors" },
    { 341, nullptr, nullptr, ppDataDisp, { "fraInfo3", 4, 1, 2 }, nullptr, "UUT 2 Sensors" },
    { 342, nullptr, nullptr, ppDataDisp, { "fraInfo3", 4, 2, 2 }, nullptr, "UUT 3 Sensors" },
    { 343, nullptr, nullptr, ppDataDisp, { "fraInfo3", 4, 3, 2 }, nullptr, "UUT 4 Sensors" },
    { 344, nullptr, nullptr, ppDataDisp, { "fraInfo3", 4, 4, 2 }, nullptr, "UUT 5 Sensors" },
    { 345, nullptr, nullptr, ppDataDisp, { "fraInfo3", 4, 5, 2 }, nullptr, "UUT 6 Sensors" },
    { 346, nullptr, nullptr, ppDataDisp, { "fraInfo3", 4, 6, 2 }, nullptr, "UUT 7 Sensors" },
    { 347, nullptr, nullptr, ppDataDisp, { "fraInfo3", 4, 7, 2 }, nullptr, "UUT 8 Sensors" },
};

// The divisors the range limits are entered with.
constexpr PanelControl kControls[] = {
    { "lblChanScale", 1, CtlKind::Label, "", { "fraRange3", 1, 2, 0 } },
    { "lblChanScale", 2, CtlKind::Label, "", { "fraRange3", 2, 2, 0 } },
};

// The header string splits at "|" into two columns. The list takes row 0 of fraInfo3(3), the
// Machine Values page, so point 313 sits below it at row 1.
constexpr PanelList kLists[] = {
    { "lstMachine", -1, "Machine Inputs|Reading", { "fraInfo3", 3, 0, 0 }, "Machine Inputs" },
};

// Tab k shows fraInfo3(k): Events, Controller Ranges, Machine Values with the list and 313, and
// UUTs with points 331 to 347. Reordering tabs without changing the rows' page indexes puts
// content under the wrong caption.
constexpr EventTab kTabs[] = { { "Events", "EVTS" }, { "Controller Ranges", "LIMITS" },
    { "Machine Values", "MACHVALS" }, { "UUTs", "UUT" } };

} // namespace

// Both channels are filled, with 311 and 312 as channel 2's humidify and dehumidify outputs. Each
// slot is a ppDataDisp row, so the status timer and the alert text find a display label. Event
// pages 0 gives one sub-page per tab, four here, and the tool bar and third-channel flags stay
// false.
extern const PanelTable kPanelQY5 { InterfaceId::QY5, kPoints, kControls, kLists, kTabs,
    { 305, 307, 309, 310, 306, 308, 311, 312, false } };
