// Tavrel 4 (interface id 2).
#include "chamber/panels/PanelTable.h"

namespace
{

// Parent index 2 on fraChan1 and fraChan2 is this model's interface id. Channel 1 fills rows 0 to
// 8 and channel 2 rows 0 to 7, with the hidden stores below the visible rows. 208 has a caption
// and a button but is ppData only, so column 1 of its row holds no visible display.
constexpr PanelPoint kPoints[] = {
    // The mode letter shows on the tool bar and the status bar, the unit on its button and in the
    // frame's title: raw stores only.
    { 200, nullptr, nullptr, ppData, { "fraChan1", 2, 0, 0 } },
    { 208, "Units", "C  or  F", ppData, { "fraChan1", 2, 1, 0 } },
    { 213, "Set Point", "&Change", ppDataDisp, { "fraChan1", 2, 2, 0 } },
    { 215, "Actual", nullptr, ppDataDisp, { "fraChan1", 2, 3, 0 } },
    { 217, "Heat", nullptr, ppDataDisp, { "fraChan1", 2, 4, 0 } },
    { 219, "Cool", nullptr, ppDataDisp, { "fraChan1", 2, 5, 0 } },
    { 214, "Set Point", "C&hange", ppDataDisp, { "fraChan2", 2, 0, 0 } },
    { 216, "Actual", nullptr, ppDataDisp, { "fraChan2", 2, 1, 0 } },
    { 218, "Heat", nullptr, ppDataDisp, { "fraChan2", 2, 2, 0 } },
    { 220, "Cool", nullptr, ppDataDisp, { "fraChan2", 2, 3, 0 } },
    { 222, "Event 1", "EV1 ON", ppDataDisp, { "fraInfo2", 1, 0, 0 } },
    { 223, "Event 2", "EV2 ON", ppDataDisp, { "fraInfo2", 1, 1, 0 } },
    { 224, "Event 3", "EV3 ON", ppDataDisp, { "fraInfo2", 1, 2, 0 } },
    { 225, "Event 4", "EV4 ON", ppDataDisp, { "fraInfo2", 1, 3, 0 } },
    { 226, "Event 5", "EV5 ON", ppDataDisp, { "fraInfo2", 1, 4, 0 } },
    { 227, "Event 6", "EV6 ON", ppDataDisp, { "fraInfo2", 1, 5, 0 } },
    { 230, "Low", "Set", ppDataDisp, { "fraRange2", 1, 0, 0 } },
    { 231, "High", "Set", ppDataDisp, { "fraRange2", 1, 1, 0 } },
    { 232, "Low", "Set", ppDataDisp, { "fraRange2", 2, 0, 0 } },
    { 233, "High", "Set", ppDataDisp, { "fraRange2", 2, 1, 0 } },
    { 229, "Time Base", "Hours & Mins", ppDataDisp, { "fraInfo2", 3, 0, 0 } },
    // Alarm words and the channels' unit characters: raw stores the decoder keeps.
    { 201, nullptr, nullptr, ppData, { "fraChan1", 2, 6, 0 } },
    { 202, nullptr, nullptr, ppData, { "fraChan2", 2, 4, 0 } },
    { 206, nullptr, nullptr, ppData, { "fraChan1", 2, 7, 0 } },
    { 207, nullptr, nullptr, ppData, { "fraChan1", 2, 8, 0 } },
    { 209, nullptr, nullptr, ppData, { "fraChan2", 2, 5, 0 } },
    { 210, nullptr, nullptr, ppData, { "fraChan2", 2, 6, 0 } },
    { 211, nullptr, nullptr, ppData, { "fraChan2", 2, 7, 0 } },
    { 203, "Scale Units", nullptr, ppDataDisp, { "fraInfo2", 2, 1, 0 } },
};

// With three tabs and event pages 0 in the table, the sub-pages are fraInfo2(1) to fraInfo2(3):
// the events on page 1, Scale Units on page 2 and Time Base on page 3.
constexpr EventTab kTabs[]
    = { { "Events", "EVTS" }, { "Controller Ranges", "LIMITS" }, { "Time Base", "TIMEBASE" } };

} // namespace

// This model has no controls or lists, so both spans are empty. Every channel slot, 213 to 220, is
// a ppDataDisp row whose display label the status timer reads. twoChannelToolBar keeps its default
// false, so there is no On and Off per channel.
extern const PanelTable kPanelQY4 { InterfaceId::QY4, kPoints, {}, {}, kTabs,
    { 213, 215, 217, 219, 214, 216, 218, 220, false } };
