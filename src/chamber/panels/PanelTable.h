#pragma once
// The panel of one controller model, as data. Each model has one table (PanelQY3.cpp ...
// PanelT4800.cpp, and PanelGeneral.cpp for interface id 0): which data codes have a raw-value
// label, a display label, a caption and a command button; the model's other controls; the tabs of
// its event-page strip; the channel slots. PanelCommon.cpp holds the controls every chamber window
// has. PBuildPanels declares all of them in a window's ControlStore; the view lays them out from the
// same rows.
//
// Placement: every control names its parent container (a frame or picture of the table, by name and
// index) and a cell of that container's grid. A point takes one row: caption at the given column,
// display at the next, button after it. Parents come before their children in the tables.
//
// Adding a point to a model is one row of its table; the decoders and builders find it by code.
#include <QtGlobal>

#include <span>

#include "chamber/ControlStore.h"
#include "core/ControllerModels.h"

// A parent index that stands for the chamber's own model (the shared pages sit in the shown panel).
constexpr qint16 kOwnPanel = -2;

struct Place {
    const char *parent = nullptr; // nullptr: the window itself
    qint16 parentIndex = -1;
    qint8 row = 0;
    qint8 col = 0;
    qint8 rowSpan = 1;
    qint8 colSpan = 1;
};

// Which label controls a point has (its caption and button follow from their texts).
enum PointParts : quint8 {
    ppData = 1, // lblData: the raw value store (hidden)
    ppDisp = 2, // lblDispData: the display
    ppDataDisp = ppData | ppDisp,
};

struct PanelPoint {
    qint16 code;
    const char *caption; // lblcaption(code); nullptr: none
    const char *button; // cmdChange(code); nullptr: none
    quint8 parts;
    Place place;
    const char *toolTip = nullptr; // of the display label
    const char *accessibleName = nullptr; // of a display without a caption
};

struct PanelControl {
    const char *name;
    qint16 index; // -1: not an array
    CtlKind kind;
    const char *caption;
    Place place;
    const char *toolTip = nullptr;
    const char *accessibleName = nullptr; // what a screen reader calls a control without a caption
};

// A list view: its columns ("|"-separated headers; empty: none at design time).
struct PanelList {
    const char *name;
    qint16 index;
    const char *headers;
    Place place;
    const char *accessibleName = nullptr; // what a screen reader calls it (the page it fills)
};

// A tab of a model's event-page strip tbInfoDisp(n): tab k (from 1) shows sub-page fraInfo<n>(k).
struct EventTab {
    const char *caption;
    const char *key;
};

// The data codes standing for the chamber's two channels (-1: none): set point, actual value and the
// two outputs of each channel. The status timer and the alert text read their display labels.
struct ChannelSlots {
    qint16 ch1SP = -1, ch1PV = -1, ch1Heat = -1, ch1Cool = -1;
    qint16 ch2SP = -1, ch2PV = -1, ch2Hum = -1, ch2DeHum = -1;
    bool hasChan3 = false;
};

// The model's tag and the caption of its frame fraCntrl(n) are the model table's (core/ControllerModels.h).
struct PanelTable {
    InterfaceId model;
    std::span<const PanelPoint> points;
    std::span<const PanelControl> controls;
    std::span<const PanelList> lists;
    std::span<const EventTab> eventTabs;
    ChannelSlots channels;
    qint8 eventPages = 0; // sub-pages fraInfo<n>(1..); 0: one per event tab
    bool twoChannelToolBar = false; // On and Off per channel ("ON - 1" ... "OFF - 2")

    qint32 interfaceId() const { return ToId(model); }
};

// The table of an interface id 0..8; nullptr for any other id.
const PanelTable *FPanelTable(qint32 interfaceId);
// Every model's table, interface id 0 to 8.
std::span<const PanelTable *const> AllPanelTables();

// The controls every window has, whatever its model (utility pages, key pad, profile page, message
// list, status bars), and the per-model members of the window's control arrays (picCntrl(n),
// sstChamberInfo(n), tbrChamber(n), stsChamber(n), fraEvents(n) ...).
std::span<const PanelControl> CommonControls();
std::span<const PanelList> CommonLists();

// One control of the window with its place, as the view builds it: the table rows flattened, the
// per-model members of the window's control arrays generated, parents before children.
struct PanelEntry {
    QString name;
    int index = -1;
    CtlKind kind = CtlKind::Label;
    QString caption;
    QString parent;
    int parentIndex = -1;
    int row = 0, col = 0, rowSpan = 1, colSpan = 1;
    QString toolTip;
    QString accessibleName;
    QStringList headers; // list views only
    int model = -1; // the model whose panel holds it; -1 for the shared controls
};
QVector<PanelEntry> FWindowEntries();

// Declares every control of a chamber window: the common ones and the panels of all nine models.
// As in the old window, every model's panel exists and only the chamber's own is shown, so a reply
// routed to another model's decoder finds that model's points and no missing-control error; a code
// that no panel defines raises 340.
void PBuildPanels(ControlStore &controls);

// The tab captions of sstChamberInfo (tab 0 "Process Data" ... tab 8 "Info").
QStringList ChamberTabCaptions();
