// Tavrel 3 (interface id 1).
#include "chamber/panels/PanelTable.h"

namespace
{

using K = CtlKind;

// Each row is one data code: its caption, its button text, which labels it gets, and its cell. The
// parent index 1 on fraChan1, fraChan2 and FraChan3 is this model's interface id, while on
// fraInfo1 it is the sub-page, so fraInfo1 with index 5 is the page of the fifth tab. A row fills
// its own grid row from the given column. For example, 104 puts "Units" at column 0 and its button
// at column 2, and since it is ppData only, column 1 shows no display. The table's std::span takes
// the array's length, so a new row needs no count.
constexpr PanelPoint kPoints[] = {
    // The on/off state shows on the tool bar, the unit on its button and in the frame's title, the run
    // mode on the status bar: raw stores only.
    { 100, nullptr, nullptr, ppData, { "fraChan1", 1, 0, 0 } },
    { 104, "Units", "C  or  F", ppData, { "fraChan1", 1, 1, 0 } },
    { 106, "Set Point", "&Change", ppDataDisp, { "fraChan1", 1, 2, 0 } },
    { 108, "Actual", nullptr, ppDataDisp, { "fraChan1", 1, 3, 0 } },
    { 110, "Heat", nullptr, ppDataDisp, { "fraChan1", 1, 4, 0 } },
    { 111, "Cool", nullptr, ppDataDisp, { "fraChan1", 1, 5, 0 } },
    { 107, "Set Point", "C&hange", ppDataDisp, { "fraChan2", 1, 0, 0 } },
    { 109, "Actual", nullptr, ppDataDisp, { "fraChan2", 1, 1, 0 } },
    { 112, "Heat", nullptr, ppDataDisp, { "fraChan2", 1, 2, 0 } },
    { 113, "Cool", nullptr, ppDataDisp, { "fraChan2", 1, 3, 0 } },
    { 105, nullptr, nullptr, ppData, { "FraChan3", 1, 0, 0 } },
    // Chamber and channel-2 on/off: raw stores only; the tool bar shows them.
    { 123, nullptr, nullptr, ppData, { "FraChan3", 1, 1, 0 } },
    { 125, nullptr, nullptr, ppData, { "FraChan3", 1, 2, 0 } },
    { 114, "Event 1", "EV1 ON", ppDataDisp, { "fraInfo1", 1, 0, 0 } },
    { 115, "Event 2", "EV2 ON", ppDataDisp, { "fraInfo1", 1, 1, 0 } },
    { 116, "Event 3", "EV3 ON", ppDataDisp, { "fraInfo1", 1, 2, 0 } },
    { 117, "Event 4", "EV4 ON", ppDataDisp, { "fraInfo1", 1, 3, 0 } },
    { 118, "Event 5", "EV5 ON", ppDataDisp, { "fraInfo1", 1, 4, 0 } },
    { 119, "Event 6", "EV6 ON", ppDataDisp, { "fraInfo1", 1, 5, 0 } },
    { 129, "Level 1", "LEV1 ON", ppDataDisp, { "fraInfo1", 1, 6, 0 } },
    { 130, "Level 2", "LEV2 ON", ppDataDisp, { "fraInfo1", 1, 7, 0 } },
    { 132, "Low", "Set", ppDataDisp, { "fraRange1", 1, 0, 0 } },
    { 133, "High", "Set", ppDataDisp, { "fraRange1", 1, 1, 0 } },
    { 134, "Low", "Set", ppDataDisp, { "fraRange1", 2, 0, 0 } },
    { 135, "High", "Set", ppDataDisp, { "fraRange1", 2, 1, 0 } },
    { 152, "Upper Alarm", nullptr, ppDataDisp, { "fraInfo1", 5, 0, 0 }, "Upper Alarm Limit Channel 1" },
    { 153, "Lower Alarm", nullptr, ppDataDisp, { "fraInfo1", 5, 1, 0 }, "Lower Alarm Limit Channel 1" },
    { 154, "Temp. Offset", nullptr, ppDataDisp, { "fraInfo1", 5, 2, 0 }, "Channel 1 Temperature Offset" },
    { 155, "Prop. Band Cool", nullptr, ppDataDisp, { "fraInfo1", 5, 3, 0 },
        "Channel 1 Proportional Band Cooling" },
    { 156, "Prop. Band Heat", nullptr, ppDataDisp, { "fraInfo1", 5, 4, 0 },
        "Channel 1 Proportional Band Heating" },
    { 157, "Dead Band", nullptr, ppDataDisp, { "fraInfo1", 5, 5, 0 }, "Channel 1 Dead Band" },
    { 158, "AutoTune", nullptr, ppDataDisp, { "fraInfo1", 5, 6, 0 }, "Channel 1 AutoTune Mode" },
    // The alarm words, the profile status and the output status word: raw stores the decoder keeps.
    { 101, nullptr, nullptr, ppData, { "FraChan3", 1, 3, 0 } },
    { 102, nullptr, nullptr, ppData, { "FraChan3", 1, 4, 0 } },
    { 103, nullptr, nullptr, ppData, { "FraChan3", 1, 5, 0 } },
    { 137, nullptr, nullptr, ppData, { "FraChan3", 1, 6, 0 } },
    { 145, nullptr, nullptr, ppData, { "FraChan3", 1, 7, 0 } },
    { 146, nullptr, nullptr, ppData, { "FraChan3", 1, 8, 0 } },
    { 151, nullptr, nullptr, ppData, { "FraChan3", 1, 9, 0 } },
    { 131, "Scale Units", nullptr, ppDataDisp, { "fraInfo1", 2, 1, 0 } },
    { 136, "Guaranteed Soak", nullptr, ppDataDisp, { "fraInfo1", 2, 2, 0 } },
    { 122, "DIP Switches", nullptr, ppDataDisp, { "fraInfo1", 3, 8, 0 } },
    { 127, "Inputs 1-8", nullptr, ppDataDisp, { "fraInfo1", 4, 10, 0 } },
    { 128, "Inputs 9-16", nullptr, ppDataDisp, { "fraInfo1", 5, 14, 0 } },
};

// These are the table's controls that are not data points, placed on the same sub-pages as the
// points. On page 4, the captioned lblLogInp1(0) sits at row 0, lblLogInp(0..7) at rows 1 to 8,
// lblQY3Ch2Mode (index -1, so not an array member) at row 9, and point 127 at row 10. On page 3,
// lblDipSW(i) sits at column 1 and lblDipSWTitle(i) at column 2 of row i, for i from 0 to 7, above
// point 122 at row 8. The lblLogInp1 array spans two pages: index 0 is on page 4, and indexes 1 to
// 7 are at column 1, rows 7 to 13 of page 5, above point 128 at row 14.
constexpr PanelControl kControls[] = {
    { "lblLogInp1", 0, K::Label, "1CHA", { "fraInfo1", 4, 0, 0 },
        "When closed, selects 1CHA logic.  When open selects 2 CHA logic.  When closed all other logic "
        "inputs are  ignored." },
    { "lblLogInp", 0, K::Label, "", { "fraInfo1", 4, 1, 0 },
        "When closed, locks out Output 11 (Ambient coil when Output 14 is active)" },
    { "lblLogInp", 1, K::Label, "", { "fraInfo1", 4, 2, 0 },
        "When closed, selects output 15 (drier) and when open, selects output 14 (dehumidify) Use LEV 1." },
    { "lblLogInp", 2, K::Label, "", { "fraInfo1", 4, 3, 0 },
        "When closed, selects Compressor Cut-in Logic. Turns on Output 6  (H.S. Compressor) and Output 10 "
        "(Cascade Condenser) via a pressure switch." },
    { "lblLogInp", 3, K::Label, "", { "fraInfo1", 4, 4, 0 },
        "When closed, selects Burn-In chamber logic.  Locks out Output 5 (L.S. Compressor), turns on Output "
        "8 (full cooling).  Uses LEV 1." },
    { "lblLogInp", 4, K::Label, "", { "fraInfo1", 4, 5, 0 },
        "Agree chamber logic.  High temperature cooling Locks out Output 5 (L.S. Compressor), turns on "
        "Output 6 (H.S. Compressor) and turns on Output 8 (Full Cooling)." },
    { "lblLogInp", 5, K::Label, "", { "fraInfo1", 4, 6, 0 },
        "When closed, selects Pressure Operating logic for Channel 2.  Disables Humidity logic for Channel "
        "2." },
    { "lblLogInp", 6, K::Label, "", { "fraInfo1", 4, 7, 0 },
        "When closed, disables all Channel 2 prompts and outputs (one channel retrofit)." },
    { "lblLogInp", 7, K::Label, "", { "fraInfo1", 4, 8, 0 },
        "When closed selects 0-5 VDC as the Humidity Input." },
    { "lblQY3Ch2Mode", -1, K::Label, "", { "fraInfo1", 4, 9, 0 },
        "When closed, locks out Output 11 (Ambient coil when Output 14 is active)" }, // The DIP switches
                                                                                      // (state and meaning)
                                                                                      // and the second input
                                                                                      // word's inputs.
    { "lblDipSW", 0, K::Label, "", { "fraInfo1", 3, 0, 1 } },
    { "lblDipSWTitle", 0, K::Label, "", { "fraInfo1", 3, 0, 2 } },
    { "lblDipSW", 1, K::Label, "", { "fraInfo1", 3, 1, 1 } },
    { "lblDipSWTitle", 1, K::Label, "", { "fraInfo1", 3, 1, 2 } },
    { "lblDipSW", 2, K::Label, "", { "fraInfo1", 3, 2, 1 } },
    { "lblDipSWTitle", 2, K::Label, "", { "fraInfo1", 3, 2, 2 } },
    { "lblDipSW", 3, K::Label, "", { "fraInfo1", 3, 3, 1 } },
    { "lblDipSWTitle", 3, K::Label, "", { "fraInfo1", 3, 3, 2 } },
    { "lblDipSW", 4, K::Label, "", { "fraInfo1", 3, 4, 1 } },
    { "lblDipSWTitle", 4, K::Label, "", { "fraInfo1", 3, 4, 2 } },
    { "lblDipSW", 5, K::Label, "", { "fraInfo1", 3, 5, 1 } },
    { "lblDipSWTitle", 5, K::Label, "", { "fraInfo1", 3, 5, 2 } },
    { "lblDipSW", 6, K::Label, "", { "fraInfo1", 3, 6, 1 } },
    { "lblDipSWTitle", 6, K::Label, "", { "fraInfo1", 3, 6, 2 } },
    { "lblDipSW", 7, K::Label, "", { "fraInfo1", 3, 7, 1 } },
    { "lblDipSWTitle", 7, K::Label, "", { "fraInfo1", 3, 7, 2 } },
    { "lblLogInp1", 1, K::Label, "", { "fraInfo1", 5, 7, 1 } },
    { "lblLogInp1", 2, K::Label, "", { "fraInfo1", 5, 8, 1 } },
    { "lblLogInp1", 3, K::Label, "", { "fraInfo1", 5, 9, 1 } },
    { "lblLogInp1", 4, K::Label, "", { "fraInfo1", 5, 10, 1 } },
    { "lblLogInp1", 5, K::Label, "", { "fraInfo1", 5, 11, 1 } },
    { "lblLogInp1", 6, K::Label, "", { "fraInfo1", 5, 12, 1 } },
    { "lblLogInp1", 7, K::Label, "", { "fraInfo1", 5, 13, 1 } },

};

// Tab k, counting from 1, shows sub-page fraInfo1(k), so this order must match the page numbers
// the rows above use. Events is page 1 (events and levels), Controller Ranges page 2, Dip Switch
// Settings page 3, Logical Inputs page 4 and Misc Inputs page 5. Moving a tab here without
// changing the page index of its rows puts the wrong content under its caption.
constexpr EventTab kTabs[] = { { "Events", "EVTS" }, { "Controller Ranges", "LIMITS" },
    { "Dip Switch Settings", "DIPSW" }, { "Logical Inputs", "LOGINPS" }, { "Misc Inputs", "MISCINPS" } };

} // namespace

// extern gives this table external linkage, which a namespace-scope const would otherwise lack, so
// other translation units can name it. The arrays stay in the unnamed namespace, which is why each
// model file can reuse the names kPoints, kControls and kTabs. The {} leaves the list span empty.
// The channel slots name 106, 108, 110 and 111 for channel 1 and 107, 109, 112 and 113 for channel
// 2. Each is a ppDataDisp row, because the status timer and the alert text read display labels.
// hasChan3 is set. Event pages 0 gives one sub-page per tab, five here, and the final true gives
// On and Off per channel.
extern const PanelTable kPanelQY3 { InterfaceId::QY3, kPoints, kControls, {}, kTabs,
    { 106, 108, 110, 111, 107, 109, 112, 113, true }, 0, true };
