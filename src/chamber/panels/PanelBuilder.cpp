// Flattens the panel tables into the window's controls.
#include "chamber/panels/PanelTable.h"

#include "chamber/OleColours.h"
#include "chamber/PointStore.h"

extern const PanelTable kPanelGeneral;
extern const PanelTable kPanelQY3;
extern const PanelTable kPanelQY4;
extern const PanelTable kPanelQY5;
extern const PanelTable kPanelW942;
extern const PanelTable kPanelP1460;
extern const PanelTable kPanelY750;
extern const PanelTable kPanelWF4;
extern const PanelTable kPanelT4800;

namespace
{

const PanelTable *const kTables[] = { &kPanelGeneral, &kPanelQY3, &kPanelQY4, &kPanelQY5, &kPanelW942,
    &kPanelP1460, &kPanelY750, &kPanelWF4, &kPanelT4800 };

struct ToolButtonRow {
    const char *key;
    const char *caption;
    const char *dualCaption; // on the Tavrel 3 tool bar, which has two channels to switch
    const char *toolTip;
    bool dualOnly;
};

constexpr ToolButtonRow kToolButtons[] = {
    { "Connect", "CON", "CON", "Press to Connect to Chamber", false },
    { "Disconnect", "DIS", "DIS", "Press to Disconnect from Chamber", false },
    { "On", "ON", "ON - 1", "Press to Turn Chamber \"On\"", false },
    { "Off", "OFF", "OFF - 1", "Press to Turn Chamber \"Off\"", false },
    { "On2", "ON - 2", "ON - 2", "Press to turn on Channel 2", true },
    { "Off2", "OFF - 2", "OFF - 2", "Press to Turn Off channel 2", true },
};

struct PanelRow {
    const char *bar;
    const char *keys[4];
};

constexpr PanelRow kBottomBars[] = {
    { "stsBStatus", { "ConnectTime", nullptr, nullptr, nullptr } },
    { "stsCStatus", { "Chan1", "Ch2Cap", "Chan2", "ChamberName" } },
    { "stsCaption", { "STATUS", "AlarmSet", "LogSet", "Profile" } },
    { "stsCaption1", { "PortInfo", "Email", "CmdSend", nullptr } },
};

QString S(const char *text)
{
    return text ? QString::fromLatin1(text) : QString();
}

PanelEntry Entry(const char *name, int index, CtlKind kind, const QString &caption, const char *parent,
    int parentIndex, int row, int col, int model, int rowSpan = 1, int colSpan = 1)
{
    PanelEntry e;
    e.name = S(name);
    e.index = index;
    e.kind = kind;
    e.caption = caption;
    e.parent = S(parent);
    e.parentIndex = parentIndex;
    e.row = row;
    e.col = col;
    e.rowSpan = rowSpan;
    e.colSpan = colSpan;
    e.model = model;
    return e;
}

PanelEntry FromControl(const PanelControl &c, int model)
{
    PanelEntry e = Entry(c.name, c.index, c.kind, S(c.caption), c.place.parent, c.place.parentIndex,
        c.place.row, c.place.col, model, c.place.rowSpan, c.place.colSpan);
    e.toolTip = S(c.toolTip);
    e.accessibleName = S(c.accessibleName);
    return e;
}

PanelEntry FromList(const PanelList &l, int model)
{
    PanelEntry e = Entry(l.name, l.index, CtlKind::ListView, QString(), l.place.parent, l.place.parentIndex,
        l.place.row, l.place.col, model, l.place.rowSpan, l.place.colSpan);
    if (l.headers && *l.headers)
        e.headers = S(l.headers).split(u'|');
    e.accessibleName = S(l.accessibleName);
    return e;
}

int EventPages(const PanelTable &t)
{
    return t.eventPages > 0 ? t.eventPages : int(t.eventTabs.size());
}

QString InfoName(int model)
{
    return QStringLiteral("fraInfo%1").arg(model);
}

} // namespace

const PanelTable *FPanelTable(qint32 interfaceId)
{
    return interfaceId >= 0 && interfaceId < qint32(std::size(kTables)) ? kTables[interfaceId] : nullptr;
}

std::span<const PanelTable *const> AllPanelTables()
{
    return kTables;
}

QVector<PanelEntry> FWindowEntries()
{
    using K = CtlKind;
    QVector<PanelEntry> out;
    // The panel of each model: picture, titled frame, tab control, the tab's own page and channel frames.
    for (const PanelTable *t : kTables) {
        const int n = t->interfaceId();
        out << Entry("picCntrl", n, K::Picture, {}, nullptr, -1, 1, 0, n);
        out << Entry(
            "fraCntrl", n, K::Frame, S(FControllerModel(t->model).panelCaption), "picCntrl", n, 0, 0, n);
        PanelEntry tabs = Entry("sstChamberInfo", n, K::TabStrip, {}, "fraCntrl", n, 0, 0, n);
        out << tabs;
        out << Entry("pagTab0", n, K::Picture, {}, "sstChamberInfo", n, 0, 0, n);
        out << Entry("lblController", n, K::Label, {}, "pagTab0", n, 0, 0, n, 1, 3);
        out << Entry("fraChan1", n, K::Frame, QStringLiteral("Chan. 1"), "pagTab0", n, 1, 0, n);
        out << Entry("fraChan2", n, K::Frame, QStringLiteral("Chan. 2"), "pagTab0", n, 1, 1, n);
        if (t->channels.hasChan3)
            out << Entry("FraChan3", n, K::Frame, {}, "pagTab0", n, 1, 2, n);
    }
    for (const PanelControl &c : CommonControls())
        out << FromControl(c, -1);
    // The event page of each model: its strip, its sub-pages and, on the ranges page, the range frames.
    for (const PanelTable *t : kTables) {
        const int n = t->interfaceId();
        out << Entry("fraEvents", n, K::Frame, QStringLiteral("Event Status"), "fraAUtils", 4, 0, 0, n);
        out << Entry("tbInfoDisp", n, K::TabStrip, {}, "fraEvents", n, 0, 0, n);
        const QByteArray info = InfoName(n).toLatin1();
        for (int k = 1; k <= EventPages(*t); ++k)
            out << Entry(info.constData(), k, K::Frame, {}, "fraEvents", n, 1, 0, n);
        if (n > 0 && EventPages(*t) >= 2) {
            const QByteArray range = QStringLiteral("fraRange%1").arg(n).toLatin1();
            out << Entry(
                range.constData(), 1, K::Frame, QStringLiteral("Channel 1"), info.constData(), 2, 0, 0, n);
            out << Entry(
                range.constData(), 2, K::Frame, QStringLiteral("Channel 2"), info.constData(), 2, 0, 1, n);
        }
    }
    for (const PanelTable *t : kTables) {
        const int n = t->interfaceId();
        for (const PanelControl &c : t->controls)
            out << FromControl(c, n);
        for (const PanelPoint &p : t->points) {
            const Place &pl = p.place;
            if (p.caption)
                out << Entry("lblcaption", p.code, K::Label, S(p.caption), pl.parent, pl.parentIndex, pl.row,
                    pl.col, n);
            if (p.parts & ppData)
                out << Entry("lblData", p.code, K::Label, QStringLiteral("0"), pl.parent, pl.parentIndex,
                    pl.row, pl.col + 1, n);
            if (p.parts & ppDisp) {
                PanelEntry d = Entry(
                    "lblDispData", p.code, K::Label, {}, pl.parent, pl.parentIndex, pl.row, pl.col + 1, n);
                d.toolTip = S(p.toolTip);
                d.accessibleName = S(p.accessibleName);
                out << d;
            }
            if (p.button)
                out << Entry("cmdChange", p.code, K::Button, S(p.button), pl.parent, pl.parentIndex, pl.row,
                    pl.col + 2, n);
        }
        for (const PanelList &l : t->lists)
            out << FromList(l, n);
    }
    for (const PanelList &l : CommonLists())
        out << FromList(l, -1);
    // The run grid fills the run-control view and has no label of its own: it is read by the view's
    // caption.
    PanelEntry runGrid = Entry("msFGRunParm6", -1, K::Grid, {}, "fraRunProfile", -1, 2, 0, -1, 1, 5);
    runGrid.accessibleName = QStringLiteral("Profile Run Control  View");
    out << runGrid;
    return out;
}

void PBuildPanels(ControlStore &controls)
{
    const QStringList tabCaptions = ChamberTabCaptions();
    for (const PanelEntry &e : FWindowEntries()) {
        if (e.kind == CtlKind::ListView) {
            ListState l;
            for (const QString &h : e.headers)
                l.columns.append({ h, l.width / int(e.headers.size()) });
            controls.DeclareList(e.name, e.index, l);
            continue;
        }
        if (e.kind == CtlKind::Grid) {
            controls.DeclareGrid(e.name);
            continue;
        }
        ControlState c;
        c.kind = e.kind;
        c.caption = e.caption;
        c.toolTip = e.toolTip;
        if (e.kind == CtlKind::Label) {
            c.backColor = kOleSysButtonFace;
            c.foreColor = kOleSysWindowText;
        }
        if (e.name == kLblData)
            c.visible = false;
        if (e.name == QLatin1String("sstChamberInfo"))
            c.tabs = tabCaptions;
        controls.Declare(e.name, e.index, c);
    }
    // Tab strips of the event pages, status bars and tool bars, per model.
    for (const PanelTable *t : kTables) {
        const int n = t->interfaceId();
        controls.Set(QStringLiteral("tbInfoDisp"), n, [&](ControlState &c) {
            for (const EventTab &tab : t->eventTabs) {
                c.tabs.append(S(tab.caption));
                c.tabKeys.append(S(tab.key));
            }
            c.value = 1;
        });
        for (const char *key : { "Status", "Chamber", "Program" })
            controls.DeclarePanel(QStringLiteral("stsChamber"), n, S(key));
        const bool dual = t->twoChannelToolBar;
        for (const ToolButtonRow &b : kToolButtons) {
            if (b.dualOnly && !dual)
                continue;
            ToolButtonState s;
            s.caption = S(dual ? b.dualCaption : b.caption);
            s.toolTip = S(b.toolTip);
            controls.DeclareToolButton(QStringLiteral("tbrChamber"), n, S(b.key), s);
        }
    }
    for (const PanelRow &bar : kBottomBars)
        for (const char *key : bar.keys)
            if (key)
                controls.DeclarePanel(S(bar.bar), -1, S(key));

    // Parked and hidden as designed.
    for (const char *name : { "fraProfileView", "fraRunProfile", "fraPTNInfo", "fraKeyPadEntry" })
        controls.Set(S(name), -1, [](ControlState &c) {
            c.left = 10000;
            c.enabled = false;
        });
    controls.SetLeft(QStringLiteral("fraProFileStats"), -1, 160);
    for (const char *name : { "txtSqlString", "lblProFileMonitor", "lblProfileJumps", "lblJmpsRemTitle",
             "lblProfileJmpStep", "lblJumpStpTitle" })
        controls.SetVisible(S(name), -1, false);
    controls.Set(QStringLiteral("HSPtn"), 1, [](ControlState &c) {
        c.value = 1;
        c.maxValue = 30;
    });
    controls.Set(QStringLiteral("HSPtn"), 2, [](ControlState &c) { c.maxValue = 99; });
}
