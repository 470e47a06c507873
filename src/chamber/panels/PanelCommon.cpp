// The controls every chamber window has, whatever its controller model.
#include "chamber/panels/PanelTable.h"

namespace
{

constexpr const char *kTabs[]
    = { "Process Data", "Graph", "Alarms", "Logging", "Events", "Profiles", "Quarlex", "Msgs", "Info" };

using K = CtlKind;

constexpr PanelControl kCommon[] = {
    // The key pad takes the place of the controller panel while it is open.
    { "fraKeyPadEntry", -1, K::Frame, "Key Pad Entry for:", { nullptr, -1, 1, 0 } },
    { "lblDataTitle", -1, K::Label, "", { "fraKeyPadEntry", -1, 0, 0 } },
    { "lblDataValue", -1, K::Label, "", { "fraKeyPadEntry", -1, 1, 0 } },
    { "lblReadout", -1, K::Label, "", { "fraKeyPadEntry", -1, 2, 0 } },
    { "fraKeyPad", -1, K::Frame, "", { "fraKeyPadEntry", -1, 3, 0 } },
    { "cmdNumber", 7, K::Button, "7", { "fraKeyPad", -1, 0, 0 } },
    { "cmdNumber", 8, K::Button, "8", { "fraKeyPad", -1, 0, 1 } },
    { "cmdNumber", 9, K::Button, "9", { "fraKeyPad", -1, 0, 2 } },
    { "cmdNumber", 4, K::Button, "4", { "fraKeyPad", -1, 1, 0 } },
    { "cmdNumber", 5, K::Button, "5", { "fraKeyPad", -1, 1, 1 } },
    { "cmdNumber", 6, K::Button, "6", { "fraKeyPad", -1, 1, 2 } },
    { "cmdNumber", 1, K::Button, "1", { "fraKeyPad", -1, 2, 0 } },
    { "cmdNumber", 2, K::Button, "2", { "fraKeyPad", -1, 2, 1 } },
    { "cmdNumber", 3, K::Button, "3", { "fraKeyPad", -1, 2, 2 } },
    { "cmdNumber", 0, K::Button, "0", { "fraKeyPad", -1, 3, 0 } },
    { "cmdNumber", 10, K::Button, "+/-", { "fraKeyPad", -1, 3, 1 } },
    { "cmdNumber", 11, K::Button, ".", { "fraKeyPad", -1, 3, 2 } },
    { "cmdCntrl", 0, K::Button, "C&ancel", { "fraKeyPad", -1, 0, 3 } },
    { "cmdCntrl", 1, K::Button, "Clear &Entry", { "fraKeyPad", -1, 1, 3 } },
    { "cmdCntrl", 3, K::Button, "&Back Space", { "fraKeyPad", -1, 2, 3 } },
    { "cmdCntrl", 2, K::Button, "&OK", { "fraKeyPad", -1, 3, 3 } },

    // The pages of the tab control: tab k shows fraAUtils(k); tab 0 shows the panel's own controls.
    { "fraAUtils", 0, K::Frame, "", { "sstChamberInfo", kOwnPanel, 0, 0 } },
    { "fraAUtils", 1, K::Frame, "", { "sstChamberInfo", kOwnPanel, 1, 0 } },
    { "fraAUtils", 2, K::Frame, "Alarms Setup", { "sstChamberInfo", kOwnPanel, 2, 0 } },
    { "fraAUtils", 3, K::Frame, "Process Logging Setup", { "sstChamberInfo", kOwnPanel, 3, 0 } },
    { "fraAUtils", 4, K::Frame, "", { "sstChamberInfo", kOwnPanel, 4, 0 } },
    { "fraAUtils", 5, K::Frame, "Profiles", { "sstChamberInfo", kOwnPanel, 5, 0 } },
    { "fraAUtils", 6, K::Frame, "", { "sstChamberInfo", kOwnPanel, 6, 0 } },
    { "fraAUtils", 7, K::Frame, "Chamber Message List", { "sstChamberInfo", kOwnPanel, 7, 0 } },
    { "fraAUtils", 8, K::Frame, "Chamber Information", { "sstChamberInfo", kOwnPanel, 8, 0 } },
    { "fraGMenu", -1, K::Frame, "", { "fraAUtils", 1, 0, 0 } },

    // Profiles page: the download information and the two views that take its place.
    { "fraProFileStats", -1, K::Frame, "Current Profile Information", { "fraAUtils", 5, 0, 0 } },
    { "fraProfileView", -1, K::Frame, "Profile Compile View", { "fraAUtils", 5, 0, 0 } },
    { "fraRunProfile", -1, K::Frame, "Profile Run Control  View", { "fraAUtils", 5, 0, 0 } },
    { "fraPTNInfo", -1, K::Frame, "Pattern Information", { "fraAUtils", 5, 1, 0 } },
    { "fraProfileDwnldCntrl", -1, K::Frame, "Download  Control", { "fraProFileStats", -1, 0, 0, 1, 4 } },
    { "cmdNProfile", 0, K::Button, "Start Profile Editor", { "fraProfileDwnldCntrl", -1, 0, 0 } },
    { "cmdNProfile", 1, K::Button, "Download Profile", { "fraProfileDwnldCntrl", -1, 0, 1 } },
    { "cmdNProfile", 2, K::Button, "Cancel Download", { "fraProfileDwnldCntrl", -1, 0, 2 } },
    { "cmdNProfile", 3, K::Button, "Show Compiled Profile", { "fraProfileDwnldCntrl", -1, 0, 3 } },
    { "cmdNProfile", 4, K::Button, " Profile Control", { "fraProfileDwnldCntrl", -1, 0, 4 } },
    { "lblProfCaption", 0, K::Label, "Profile Name", { "fraProFileStats", -1, 1, 0 } },
    { "lblProfile", 0, K::Label, "", { "fraProFileStats", -1, 1, 1 } },
    { "lblProfCaption", 1, K::Label, "Lines Read", { "fraProFileStats", -1, 2, 0 } },
    { "lblProfile", 1, K::Label, "", { "fraProFileStats", -1, 2, 1 } },
    { "lblProfCaption", 2, K::Label, "Max Lines", { "fraProFileStats", -1, 2, 2 } },
    { "lblProfile", 2, K::Label, "", { "fraProFileStats", -1, 2, 3 } },
    { "lblProfCaption", 4, K::Label, "Downloading Line", { "fraProFileStats", -1, 3, 0 } },
    { "lblProfile", 4, K::Label, "", { "fraProFileStats", -1, 3, 1 } },
    { "lblProfCaption", 3, K::Label, "Command String", { "fraProFileStats", -1, 4, 0 } },
    { "lblProfile", 3, K::Label, "", { "fraProFileStats", -1, 5, 0, 1, 4 } },
    { "lblProfCaption", 900, K::Label, "Compiler Status Messages", { "fraProFileStats", -1, 6, 0 } },
    { "lblProfile", 900, K::Label, "", { "fraProFileStats", -1, 7, 0, 1, 4 } },
    { "txtSqlString", -1, K::TextBox, "", { "fraProfileView", -1, 2, 0 } },
    { "fraReturnToDnld", -1, K::Frame, "", { "fraProfileView", -1, 3, 0 } },
    { "cmdProfView", 0, K::Button, "Return To Download", { "fraReturnToDnld", -1, 0, 0 } },
    { "fraProfileRunCntrl", -1, K::Frame, "", { "fraRunProfile", -1, 3, 0, 1, 5 } },
    { "cmdProfCntrl", 0, K::Button, "Return To Download", { "fraProfileRunCntrl", -1, 0, 0 } },
    { "cmdProfCntrl", 1, K::Button, "Start", { "fraProfileRunCntrl", -1, 0, 1 } },
    { "cmdProfCntrl", 2, K::Button, "Hold", { "fraProfileRunCntrl", -1, 0, 2 } },
    { "cmdProfCntrl", 3, K::Button, "Resume", { "fraProfileRunCntrl", -1, 0, 3 } },
    { "cmdProfCntrl", 4, K::Button, "Load", { "fraProfileRunCntrl", -1, 0, 4 } },
    { "lblProFileMonitor", -1, K::Label, " N/A", { "fraRunProfile", -1, 4, 0 } },
    { "lblJmpsRemTitle", -1, K::Label, "Jumps Remaining ", { "fraRunProfile", -1, 4, 1 } },
    { "lblProfileJumps", -1, K::Label, "N/A", { "fraRunProfile", -1, 4, 2 } },
    { "lblJumpStpTitle", -1, K::Label, "Last Jump ", { "fraRunProfile", -1, 4, 3 } },
    { "lblProfileJmpStep", -1, K::Label, "N/A", { "fraRunProfile", -1, 4, 4 } },
    { "lblPTN", 3, K::Label, "Pattern Select", { "fraPTNInfo", -1, 0, 0 } },
    { "HSPtn", 1, K::Scroll, "", { "fraPTNInfo", -1, 0, 1 } },
    { "lblPTNVal", 1, K::Label, "1", { "fraPTNInfo", -1, 0, 2 } },
    { "lblPTN", 0, K::Label, "Segment Select", { "fraPTNInfo", -1, 1, 0 },
        "Set to zero, to select just the pattern." },
    { "HSPtn", 2, K::Scroll, "", { "fraPTNInfo", -1, 1, 1 } },
    { "lblPTNVal", 2, K::Label, "0", { "fraPTNInfo", -1, 1, 2 } },
    { "cmdRun6", 1, K::Button, "Run Pattern", { "fraPTNInfo", -1, 2, 0 } },
    { "cmdRun6", 2, K::Button, "Cancel", { "fraPTNInfo", -1, 2, 1 } },
    { "cmdRun6", 3, K::Button, "Del Pattern", { "fraPTNInfo", -1, 2, 2 } },

    // Message list page.
    { "cmdMsg", 0, K::Button, "Clear Msgs List", { "fraAUtils", 7, 1, 0 } },

    // The bottom strip: the message line between the status bars.
    { "picChamber", -1, K::Picture, "", { nullptr, -1, 3, 0 } },
    { "txtMessage", -1, K::TextBox, "", { "picChamber", -1, 1, 0 }, nullptr, "Message Line" },
};

constexpr PanelList kCommonLists[] = {
    { "lvwProfile", -1, "", { "fraProfileView", -1, 0, 0 }, "Compiled Profile Steps" },
    { "lvwStepData", -1, "", { "fraProfileView", -1, 1, 0 }, "Step Details" },
    { "lvwRunProfile", -1, "", { "fraRunProfile", -1, 0, 0, 1, 5 }, "Profile Run Steps" },
    { "lvwRunStep", -1, "", { "fraRunProfile", -1, 1, 0, 1, 5 }, "Run Step Details" },
    { "lstAlarmLog", -1, "", { "fraAUtils", 7, 0, 0 }, "Chamber Messages" },
    { "lvwChamberConfig", -1, "", { "fraAUtils", 8, 0, 0 }, "Chamber Information" },
};

} // namespace

std::span<const PanelControl> CommonControls()
{
    return kCommon;
}

std::span<const PanelList> CommonLists()
{
    return kCommonLists;
}

QStringList ChamberTabCaptions()
{
    QStringList out;
    for (const char *t : kTabs)
        out.append(QString::fromLatin1(t));
    return out;
}
