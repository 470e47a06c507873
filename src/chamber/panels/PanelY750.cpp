// Yokogawa Pro550 / Pro750 (interface id 6).
#include "chamber/panels/PanelTable.h"

namespace
{

using K = CtlKind;

constexpr PanelPoint kPoints[] = {
    { 629, "Set Point", "&Change", ppDataDisp, { "fraChan1", 6, 0, 0 } },
    { 628, "Actual", nullptr, ppDataDisp, { "fraChan1", 6, 1, 0 } },
    { 630, "Heat", nullptr, ppDataDisp, { "fraChan1", 6, 2, 0 } },
    { 631, "Cool", nullptr, ppDataDisp, { "fraChan1", 6, 3, 0 } },
    { 645, "Set Point", "C&hange", ppDataDisp, { "fraChan2", 6, 0, 0 } },
    { 644, "Actual", nullptr, ppDataDisp, { "fraChan2", 6, 1, 0 } },
    { 646, "Heat", nullptr, ppDataDisp, { "fraChan2", 6, 2, 0 } },
    { 647, "Cool", nullptr, ppDataDisp, { "fraChan2", 6, 3, 0 } },
    // The local events: each event's on/off button and its set point.
    { 657, "Event 21", "EV21A OFF", ppDataDisp, { "fraInfo6", 1, 0, 0 } },
    { 658, nullptr, "EV21B", ppDataDisp, { "fraInfo6", 1, 0, 3 } },
    { 659, "Event 22", "EV22A OFF", ppDataDisp, { "fraInfo6", 1, 1, 0 } },
    { 660, nullptr, "EV22B", ppDataDisp, { "fraInfo6", 1, 1, 3 } },
    { 661, "Event 23", "EV23A OFF", ppDataDisp, { "fraInfo6", 1, 2, 0 } },
    { 662, nullptr, "EV23B", ppDataDisp, { "fraInfo6", 1, 2, 3 } },
    { 663, "Event 24", "EV24A OFF", ppDataDisp, { "fraInfo6", 1, 3, 0 } },
    { 664, nullptr, "EV24B", ppDataDisp, { "fraInfo6", 1, 3, 3 } },
    { 665, "Event 25", "EV25A OFF", ppDataDisp, { "fraInfo6", 1, 4, 0 } },
    { 666, nullptr, "EV25B", ppDataDisp, { "fraInfo6", 1, 4, 3 } },
    { 667, "Event 26", "EV26A OFF", ppDataDisp, { "fraInfo6", 1, 5, 0 } },
    { 668, nullptr, "EV26B", ppDataDisp, { "fraInfo6", 1, 5, 3 } },
    { 669, "Event 27", "EV27A OFF", ppDataDisp, { "fraInfo6", 1, 6, 0 } },
    { 670, nullptr, "EV27B", ppDataDisp, { "fraInfo6", 1, 6, 3 } },
    { 671, "Event 28", "EV28A OFF", ppDataDisp, { "fraInfo6", 1, 7, 0 } },
    { 672, nullptr, "EV28B", ppDataDisp, { "fraInfo6", 1, 7, 3 } },
};

constexpr PanelControl kControls[] = {
    // The status frame: the clickable mode labels and the status lamps around them.
    { "fraPanel", 6, K::Frame, "", { "pagTab0", 6, 2, 0, 1, 3 } },
    { "lblMode6", 0, K::Label, "RST", { "fraPanel", 6, 0, 0 } },
    { "lblMode6", 1, K::Label, "PRG", { "fraPanel", 6, 0, 1 } },
    { "lblMode6", 2, K::Label, "LOC", { "fraPanel", 6, 0, 2 } },
    { "lblMode6", 3, K::Label, "HLD", { "fraPanel", 6, 0, 3 } },
    { "lblMode6", 4, K::Label, "MAN1", { "fraPanel", 6, 0, 4 } },
    { "lblMode6", 5, K::Label, "MAN2", { "fraPanel", 6, 0, 5 } },
    { "lblAlm", -1, K::Label, " AL1", { "fraPanel", 6, 1, 0 } },
    { "lblLspCas6", -1, K::Label, "CAS", { "fraPanel", 6, 1, 1 } },
    { "lblPVE", 1, K::Label, "PVE1", { "fraPanel", 6, 1, 2 } },
    { "lblPVE", 2, K::Label, "PVE2", { "fraPanel", 6, 1, 3 } },
    { "lblPWait6", -1, K::Label, "WAIT", { "fraPanel", 6, 1, 4 } },
    { "lblTIME1", 1, K::Label, "TME1", { "fraPanel", 6, 2, 0 } },
    { "lblTIME1", 2, K::Label, "TME2", { "fraPanel", 6, 2, 1 } },
    { "lblTIME1", 3, K::Label, "TME3", { "fraPanel", 6, 2, 2 } },
    { "lblTIME1", 4, K::Label, "TME4", { "fraPanel", 6, 2, 3 } },
};

constexpr EventTab kTabs[]
    = { { "Events", "EVTS" }, { "Controller Ranges", "LIMITS" }, { "Time Events", "TMEEVTS" },
          { "Setup && Loop ", "CSETUP" }, { "Error Status", "ESTATUS" }, { "Parm Status", "PSTATUS" } };

} // namespace

extern const PanelTable kPanelY750 { InterfaceId::Y750, kPoints, kControls, {}, kTabs,
    { 629, 628, 630, 631, 645, 644, 646, 647, true } };
