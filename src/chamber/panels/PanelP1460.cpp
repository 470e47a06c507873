// Partlow MIC1460/1462 (interface id 5).
#include "chamber/panels/PanelTable.h"

namespace
{

using K = CtlKind;

constexpr PanelPoint kPoints[] = {
    { 510, "Set Point", "&Change", ppDataDisp, { "fraChan1", 5, 0, 0 } },
    { 509, "Actual", nullptr, ppDataDisp, { "fraChan1", 5, 1, 0 } },
    { 511, "Heat", nullptr, ppDataDisp, { "fraChan1", 5, 2, 0 } },
    { 512, "Cool", nullptr, ppDataDisp, { "fraChan1", 5, 3, 0 } },
    { 503, "Input Scale", "Enter Input Setup Code", ppDataDisp, { "fraInfo5", 3, 0, 0 } },
    { 599, "Input Scale Code", nullptr, 0, { "fraInfo5", 3, 1, 0 } },
};

constexpr PanelControl kControls[] = {
    { "lblInputCode", -1, K::Label, "", { "fraInfo5", 3, 1, 1 } },
    { "lblRun", -1, K::Label, "", { "fraChan1", 5, 4, 1 } },
};

constexpr EventTab kTabs[]
    = { { "Events", "EVTS" }, { "Controller Ranges", "LIMITS" }, { "Controller Parameters", "PARAMETERS" } };

} // namespace

extern const PanelTable kPanelP1460 { InterfaceId::P1460, kPoints, kControls, {}, kTabs,
    { 510, 509, 511, 512, -1, -1, -1, -1, false } };
