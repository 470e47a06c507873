// Thermotron 4800 (interface id 8).
#include "chamber/panels/PanelTable.h"

namespace
{

using K = CtlKind;

// Parent index 8 on fraChan1 and fraChan2 is this model's interface id, and on fraInfo8 it is the
// sub-page. No row here has a button, so even the range limits 843, 844, 846 and 847 are display
// only. On page 1, 817 to 819 take columns 0 and 1 of rows 0 to 2, next to the aux frames. On page
// 4, 800 to 821 put caption and display in columns 0 and 1 of rows 0 to 5. The hidden stores start
// at column 3: 822 to 841 fill rows 0 to 19, and 848 to 851 fill rows 26 to 29.
constexpr PanelPoint kPoints[] = {
    { 805, "D1C", nullptr, ppDataDisp, { "fraChan1", 8, 0, 0 } },
    { 806, "Set Point", "&Change", ppDataDisp, { "fraChan1", 8, 1, 0 } },
    { 807, "Actual", nullptr, ppDataDisp, { "fraChan1", 8, 2, 0 } },
    { 809, "Heat", nullptr, ppDataDisp, { "fraChan1", 8, 3, 0 } },
    { 810, "Cool", nullptr, ppDataDisp, { "fraChan1", 8, 4, 0 } },
    { 812, "Set Point", "C&hange", ppDataDisp, { "fraChan2", 8, 0, 0 } },
    { 813, "Actual", nullptr, ppDataDisp, { "fraChan2", 8, 1, 0 } },
    { 815, "Humidity", nullptr, ppDataDisp, { "fraChan2", 8, 2, 0 } },
    { 816, "DeHumidify", nullptr, ppDataDisp, { "fraChan2", 8, 3, 0 } },
    // Status words: the raw word and its bit list, read by the bit pages.
    { 800, "DCF", nullptr, ppDataDisp, { "fraInfo8", 4, 0, 0 } },
    { 801, "DST", nullptr, ppDataDisp, { "fraInfo8", 4, 1, 0 } },
    { 802, "DAL", nullptr, ppDataDisp, { "fraInfo8", 4, 2, 0 } },
    { 803, "DSR", nullptr, ppDataDisp, { "fraInfo8", 4, 3, 0 } },
    { 820, "DMS", nullptr, ppDataDisp, { "fraInfo8", 4, 4, 0 } },
    { 817, "D1X", nullptr, ppDataDisp, { "fraInfo8", 1, 0, 0 } },
    { 818, "D2X", nullptr, ppDataDisp, { "fraInfo8", 1, 1, 0 } },
    { 819, "D3X", nullptr, ppDataDisp, { "fraInfo8", 1, 2, 0 } },
    { 842, "Scale Units 1", nullptr, ppDataDisp, { "fraRange8", 1, 0, 0 } },
    { 843, "Low", nullptr, ppDataDisp, { "fraRange8", 1, 1, 0 } },
    { 844, "High", nullptr, ppDataDisp, { "fraRange8", 1, 2, 0 } },
    { 845, "Scale Units 2", nullptr, ppDataDisp, { "fraRange8", 2, 0, 0 } },
    { 846, "Low", nullptr, ppDataDisp, { "fraRange8", 2, 1, 0 } },
    { 847, "High", nullptr, ppDataDisp, { "fraRange8", 2, 2, 0 } },
    { 804, "DEC", nullptr, ppDataDisp, { "fraChan1", 8, 5, 0 } },
    { 808, "D1T ", nullptr, ppDataDisp, { "fraChan1", 8, 6, 0 } },
    { 811, "D2C", nullptr, ppDataDisp, { "fraChan2", 8, 4, 0 } },
    { 814, "D2T", nullptr, ppDataDisp, { "fraChan2", 8, 5, 0 } },
    { 821, "DID", nullptr, ppDataDisp, { "fraInfo8", 4, 5, 0 } },
    // Plain values of the controller without a display of their own, kept as raw stores.
    { 822, nullptr, nullptr, ppData, { "fraInfo8", 4, 0, 3 } },
    { 823, nullptr, nullptr, ppData, { "fraInfo8", 4, 1, 3 } },
    { 824, nullptr, nullptr, ppData, { "fraInfo8", 4, 2, 3 } },
    { 825, nullptr, nullptr, ppData, { "fraInfo8", 4, 3, 3 } },
    { 826, nullptr, nullptr, ppData, { "fraInfo8", 4, 4, 3 } },
    { 827, nullptr, nullptr, ppData, { "fraInfo8", 4, 5, 3 } },
    { 828, nullptr, nullptr, ppData, { "fraInfo8", 4, 6, 3 } },
    { 829, nullptr, nullptr, ppData, { "fraInfo8", 4, 7, 3 } },
    { 830, nullptr, nullptr, ppData, { "fraInfo8", 4, 8, 3 } },
    { 831, nullptr, nullptr, ppData, { "fraInfo8", 4, 9, 3 } },
    { 832, nullptr, nullptr, ppData, { "fraInfo8", 4, 10, 3 } },
    { 833, nullptr, nullptr, ppData, { "fraInfo8", 4, 11, 3 } },
    { 834, nullptr, nullptr, ppData, { "fraInfo8", 4, 12, 3 } },
    { 835, nullptr, nullptr, ppData, { "fraInfo8", 4, 13, 3 } },
    { 836, nullptr, nullptr, ppData, { "fraInfo8", 4, 14, 3 } },
    { 837, nullptr, nullptr, ppData, { "fraInfo8", 4, 15, 3 } },
    { 838, nullptr, nullptr, ppData, { "fraInfo8", 4, 16, 3 } },
    { 839, nullptr, nullptr, ppData, { "fraInfo8", 4, 17, 3 } },
    { 840, nullptr, nullptr, ppData, { "fraInfo8", 4, 18, 3 } },
    { 841, nullptr, nullptr, ppData, { "fraInfo8", 4, 19, 3 } },
    { 848, nullptr, nullptr, ppData, { "fraInfo8", 4, 26, 3 } },
    { 849, nullptr, nullptr, ppData, { "fraInfo8", 4, 27, 3 } },
    { 850, nullptr, nullptr, ppData, { "fraInfo8", 4, 28, 3 } },
    { 851, nullptr, nullptr, ppData, { "fraInfo8", 4, 29, 3 } },
};

// Parents come first, so the four fraAux frames are declared before every control placed in them.
// Frames 1 to 3 sit at column 2 of fraInfo8(1), rows 0 to 2, beside the displays of 817, 818 and
// 819. Frame 0 spans those three rows at column 3. cmdAuxMod takes the point code as its index
// (817 to 819), with 0 for Cancel. In frame N, chkAuxN(i) sits at row 0 column i, lblAuxNCap(i)
// below it at row 1, and lblAuxGrp(N) at row 0 column 4, starting at "0".
constexpr PanelControl kControls[] = {
    // The auxiliary outputs: a frame of buttons and one frame per group of four outputs, each with its
    // boxes, their on/off marks and the group value the "Set Aux" button sends.
    { "fraAux", 1, K::Frame, "Aux Group 1", { "fraInfo8", 1, 0, 2 } },
    { "fraAux", 2, K::Frame, "Aux Group 2", { "fraInfo8", 1, 1, 2 } },
    { "fraAux", 3, K::Frame, "Aux Group 3", { "fraInfo8", 1, 2, 2 } },
    { "fraAux", 0, K::Frame, "Aux Output Modify", { "fraInfo8", 1, 0, 3, 3, 1 } },
    { "cmdAuxMod", 817, K::Button, "Edit Aux 1", { "fraAux", 0, 0, 0 } },
    { "cmdAuxMod", 818, K::Button, "Edit Aux 2", { "fraAux", 0, 1, 0 } },
    { "cmdAuxMod", 819, K::Button, "Edit Aux 3", { "fraAux", 0, 2, 0 } },
    { "cmdAuxMod", 0, K::Button, "Cancel", { "fraAux", 0, 3, 0 } },
    { "chkAux1", 0, K::Check, "1", { "fraAux", 1, 0, 0 } },
    { "chkAux1", 1, K::Check, "2", { "fraAux", 1, 0, 1 } },
    { "chkAux1", 2, K::Check, "3", { "fraAux", 1, 0, 2 } },
    { "chkAux1", 3, K::Check, "4", { "fraAux", 1, 0, 3 } },
    { "lblAux1Cap", 0, K::Label, "-", { "fraAux", 1, 1, 0 } },
    { "lblAux1Cap", 1, K::Label, "-", { "fraAux", 1, 1, 1 } },
    { "lblAux1Cap", 2, K::Label, "-", { "fraAux", 1, 1, 2 } },
    { "lblAux1Cap", 3, K::Label, "-", { "fraAux", 1, 1, 3 } },
    { "lblAuxGrp", 1, K::Label, "0", { "fraAux", 1, 0, 4 } },
    { "chkAux2", 0, K::Check, "1", { "fraAux", 2, 0, 0 } },
    { "chkAux2", 1, K::Check, "2", { "fraAux", 2, 0, 1 } },
    { "chkAux2", 2, K::Check, "3", { "fraAux", 2, 0, 2 } },
    { "chkAux2", 3, K::Check, "4", { "fraAux", 2, 0, 3 } },
    { "lblAux2Cap", 0, K::Label, "-", { "fraAux", 2, 1, 0 } },
    { "lblAux2Cap", 1, K::Label, "-", { "fraAux", 2, 1, 1 } },
    { "lblAux2Cap", 2, K::Label, "-", { "fraAux", 2, 1, 2 } },
    { "lblAux2Cap", 3, K::Label, "-", { "fraAux", 2, 1, 3 } },
    { "lblAuxGrp", 2, K::Label, "0", { "fraAux", 2, 0, 4 } },
    { "chkAux3", 0, K::Check, "1", { "fraAux", 3, 0, 0 } },
    { "chkAux3", 1, K::Check, "2", { "fraAux", 3, 0, 1 } },
    { "chkAux3", 2, K::Check, "3", { "fraAux", 3, 0, 2 } },
    { "chkAux3", 3, K::Check, "4", { "fraAux", 3, 0, 3 } },
    { "lblAux3Cap", 0, K::Label, "-", { "fraAux", 3, 1, 0 } },
    { "lblAux3Cap", 1, K::Label, "-", { "fraAux", 3, 1, 1 } },
    { "lblAux3Cap", 2, K::Label, "-", { "fraAux", 3, 1, 2 } },
    { "lblAux3Cap", 3, K::Label, "-", { "fraAux", 3, 1, 3 } },
    { "lblAuxGrp", 3, K::Label, "0", { "fraAux", 3, 0, 4 } },
};

// The header string splits at "|" into three columns: Bit, Description and State. The list fills
// fraInfo8(3) from row 0, the sub-page of the third tab.
constexpr PanelList kLists[] = {
    { "lstInfoConf", -1, "Bit|Description|State", { "fraInfo8", 3, 0, 0 }, "Status Bits" },
};

// There are eight tabs, but the table sets event pages to 4, so sub-pages run fraInfo8(1) to
// fraInfo8(4) rather than one per tab. The rows above use pages 1, 3 and 4. Tab k shows
// fraInfo8(k), so Aux Outputs, Status and Alarms sit over the aux frames, the status-bit list and
// the status words.
constexpr EventTab kTabs[] = { { "Aux Outputs", "AUX" }, { "Controller Ranges", "LIMITS" },
    { "Status", "STAT" }, { "Alarms", "ALM" }, { "Configuration", "CONF" }, { "Service Requests", "SRQ" },
    { "Service Monitor Status", "SMS" }, { "Raw Data", "RAW" } };

} // namespace

// The trailing 4 sets the event pages, and twoChannelToolBar keeps its default false. Channel 2's
// slots 815 and 816 are the humidity and dehumidify displays. Like channel 1's 806, 807, 809 and
// 810, each is a ppDataDisp row, because the status timer and the alert text read display labels.
extern const PanelTable kPanelT4800 { InterfaceId::T4800, kPoints, kControls, kLists, kTabs,
    { 806, 807, 809, 810, 812, 813, 815, 816, false }, 4 };
