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
    // The three status words, the limits, the tuning parameters and the program status.
    { 500, "Controller Status", nullptr, ppDataDisp, { "fraInfo5", 2, 2, 0 } },
    { 501, "Run Status", nullptr, ppDataDisp, { "fraInfo5", 2, 3, 0 } },
    { 502, "Events / Inputs", nullptr, ppDataDisp, { "fraInfo5", 2, 4, 0 } },
    { 504, "Scale Low", nullptr, ppDataDisp, { "fraRange5", 1, 0, 0 } },
    { 505, "Scale High", nullptr, ppDataDisp, { "fraRange5", 1, 1, 0 } },
    { 506, "SetPoint High", nullptr, ppDataDisp, { "fraRange5", 1, 2, 0 } },
    { 507, "SetPoint Low", nullptr, ppDataDisp, { "fraRange5", 1, 3, 0 } },
    { 508, nullptr, nullptr, ppData, { "fraChan1", 5, 5, 0 } },
    { 534, "PN#", nullptr, ppDataDisp, { "fraChan1", 5, 6, 0 } },
    { 535, "PSN#", nullptr, ppDataDisp, { "fraChan1", 5, 7, 0 } },
    { 538, "PST", nullptr, ppDataDisp, { "fraChan1", 5, 8, 0 } },
    { 513, "Deviation ", nullptr, ppDataDisp, { "fraInfo5", 3, 2, 0 } },
    { 514, "Prop. Band 2 ", nullptr, ppDataDisp, { "fraInfo5", 3, 3, 0 } },
    { 515, "Prop. Band 1 ", nullptr, ppDataDisp, { "fraInfo5", 3, 4, 0 } },
    { 516, "AutoReset ", nullptr, ppDataDisp, { "fraInfo5", 3, 5, 0 } },
    { 517, "Rate ", nullptr, ppDataDisp, { "fraInfo5", 3, 6, 0 } },
    { 518, "CycTime1 ", nullptr, ppDataDisp, { "fraInfo5", 3, 7, 0 } },
    { 519, "HiAlarm1 Value ", nullptr, ppDataDisp, { "fraInfo5", 3, 8, 0 } },
    { 520, "LoAlarm2 Value ", nullptr, ppDataDisp, { "fraInfo5", 3, 9, 0 } },
    { 521, "Manual  Reset", nullptr, ppDataDisp, { "fraInfo5", 3, 10, 0 } },
    { 522, "Spread ", nullptr, ppDataDisp, { "fraInfo5", 3, 11, 0 } },
    { 523, "On / Off Differential", nullptr, ppDataDisp, { "fraInfo5", 3, 2, 3 } },
    { 524, "CycTime2 ", nullptr, ppDataDisp, { "fraInfo5", 3, 3, 3 } },
    { 525, "Out PL", nullptr, ppDataDisp, { "fraInfo5", 3, 4, 3 } },
    { 526, "Filter ", nullptr, ppDataDisp, { "fraInfo5", 3, 5, 3 } },
    { 527, "Input Correction ", nullptr, ppDataDisp, { "fraInfo5", 3, 6, 3 } },
    { 529, "AL1 Hysteresis ", nullptr, ppDataDisp, { "fraInfo5", 3, 7, 3 } },
    { 530, "AL2 Hysteresis ", nullptr, ppDataDisp, { "fraInfo5", 3, 8, 3 } },
    { 542, "Ext. Selection Control", nullptr, ppDataDisp, { "fraInfo5", 3, 9, 3 } },
    { 545, "Manufacturer ID", nullptr, ppDataDisp, { "fraInfo5", 3, 10, 3 } },
    { 546, "Identification", nullptr, ppDataDisp, { "fraInfo5", 3, 11, 3 } },
    // Values stored for the pages that read them; the panel shows them nowhere.
    { 528, nullptr, nullptr, ppData, { "fraInfo5", 2, 0, 3 } },
    { 531, nullptr, nullptr, ppData, { "fraInfo5", 2, 1, 3 } },
    { 532, nullptr, nullptr, ppData, { "fraInfo5", 2, 2, 3 } },
    { 533, nullptr, nullptr, ppData, { "fraInfo5", 2, 3, 3 } },
    { 536, nullptr, nullptr, ppData, { "fraInfo5", 2, 4, 3 } },
    { 537, nullptr, nullptr, ppData, { "fraInfo5", 2, 5, 3 } },
    { 539, nullptr, nullptr, ppData, { "fraInfo5", 2, 6, 3 } },
    { 540, nullptr, nullptr, ppData, { "fraInfo5", 2, 7, 3 } },
    { 541, nullptr, nullptr, ppData, { "fraInfo5", 2, 8, 3 } },
    { 543, nullptr, nullptr, ppData, { "fraInfo5", 2, 9, 3 } },
    { 544, nullptr, nullptr, ppData, { "fraInfo5", 2, 10, 3 } },
    { 547, nullptr, nullptr, ppData, { "fraInfo5", 2, 11, 3 } },
    { 548, nullptr, nullptr, ppData, { "fraInfo5", 2, 12, 3 } },
    { 549, nullptr, nullptr, ppData, { "fraInfo5", 2, 13, 3 } },
    { 550, nullptr, nullptr, ppData, { "fraInfo5", 2, 14, 3 } },
};

constexpr PanelControl kControls[] = {
    { "lblInputCode", -1, K::Label, "", { "fraInfo5", 3, 1, 1 } },
    { "lblRun", -1, K::Label, "", { "fraChan1", 5, 4, 1 } },
    // The controller status frame: the status lamps, run, hold and time-base states.
    { "fraCtlStatus", 5, K::Frame, "Controller Status", { "pagTab0", 5, 2, 0, 1, 2 } },
    { "lblControl", 0, K::Label, "RS485", { "fraCtlStatus", 5, 0, 0 } },
    { "lblControl", 1, K::Label, "MAN", { "fraCtlStatus", 5, 0, 1 } },
    { "lblControl", 2, K::Label, "AUT-T", { "fraCtlStatus", 5, 0, 2 } },
    { "lblControl", 3, K::Label, "PRE-T", { "fraCtlStatus", 5, 0, 3 } },
    { "lblControl", 4, K::Label, "ALM1", { "fraCtlStatus", 5, 0, 4 } },
    { "lblControl", 5, K::Label, "ALM2", { "fraCtlStatus", 5, 0, 5 } },
    { "lblControl", 6, K::Label, "APRE-T", { "fraCtlStatus", 5, 0, 6 } },
    { "lblControl", 7, K::Label, "CHG", { "fraCtlStatus", 5, 0, 7 } },
    { "lblControl", 8, K::Label, "LALM", { "fraCtlStatus", 5, 0, 8 } },
    { "lblPSts1", 0, K::Label, "HLD", { "fraCtlStatus", 5, 1, 0 } },
    { "lblManHold_Caption", -1, K::Label, "", { "fraCtlStatus", 5, 1, 1 } },
    { "lblPSts1", 1, K::Label, "RUN", { "fraCtlStatus", 5, 1, 2 } },
    { "lblRun_Caption", -1, K::Label, "", { "fraCtlStatus", 5, 1, 3 } },
    { "lblPSts1", 3, K::Label, "x60", { "fraCtlStatus", 5, 1, 4 } },
    { "lblx60_Caption", -1, K::Label, "", { "fraCtlStatus", 5, 1, 5 } },
    { "lblPSts1", 9, K::Label, "", { "fraCtlStatus", 5, 1, 6 } },
    // The "Event Status" page: events, external inputs and the two alarm enables.
    { "lblEvtStsA", 1, K::Label, "EV1", { "fraInfo5", 1, 0, 0 } },
    { "lblEvtStsB", 1, K::Label, "", { "fraInfo5", 1, 0, 1 } },
    { "lblEvtStsA", 2, K::Label, "EV2", { "fraInfo5", 1, 1, 0 } },
    { "lblEvtStsB", 2, K::Label, "", { "fraInfo5", 1, 1, 1 } },
    { "lblEvtStsA", 3, K::Label, "EV3", { "fraInfo5", 1, 2, 0 } },
    { "lblEvtStsB", 3, K::Label, "", { "fraInfo5", 1, 2, 1 } },
    { "lblEvtStsA", 4, K::Label, "EV4", { "fraInfo5", 1, 3, 0 } },
    { "lblEvtStsB", 4, K::Label, "", { "fraInfo5", 1, 3, 1 } },
    { "lblExternals", 1, K::Label, "", { "fraInfo5", 1, 0, 3 } },
    { "lblExternals", 3, K::Label, "", { "fraInfo5", 1, 1, 3 } },
    { "lblExternals", 4, K::Label, "", { "fraInfo5", 1, 2, 3 } },
    { "lblExternals", 5, K::Label, "", { "fraInfo5", 1, 3, 3 } },
    { "ChkAlmEnable", 4, K::Check, "Alarm 1 Disabled", { "fraInfo5", 1, 5, 0 } },
    { "ChkAlmEnable", 5, K::Check, "Alarm 2 Disabled", { "fraInfo5", 1, 6, 0 } },
};

constexpr EventTab kTabs[]
    = { { "Events", "EVTS" }, { "Controller Ranges", "LIMITS" }, { "Controller Parameters", "PARAMETERS" } };

} // namespace

extern const PanelTable kPanelP1460 { InterfaceId::P1460, kPoints, kControls, {}, kTabs,
    { 510, 509, 511, 512, -1, -1, -1, -1, false } };
