#pragma once
// The controls of one chamber window as plain state. Every control of the window, the data-code
// arrays included, is one entry keyed by its system name and index ("lblDispData", 305; "fraChan1",
// 3; "txtMessage", -1 for a control that is no array); list views, the run grid, status-bar panels
// and tool-bar buttons have entries of their own. The panel builder declares the entries a chamber
// window has; code that addresses an entry the window lacks raises the old runtime's error 340
// ("Control array element '<index>' doesn't exist"), so the error paths that the decoders and
// builders specify for a missing control run instead of an out-of-range access.
//
// The Qt view (frmChamber) creates one widget per entry, named as the entry, and mirrors each change
// signalled here; nothing but the view touches widgets.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

#include "chamber/OleColours.h"

enum class CtlKind : quint8 {
    Label, // captioned text (lblData, lblDispData, lblcaption ...)
    Button, // command button
    Frame, // titled frame holding other controls
    Picture, // picture box holding other controls (picCntrl)
    TextBox, // text box (txtMessage)
    Check, // check box
    Scroll, // horizontal scroll bar (HSPtn)
    TabStrip, // tab control or tab strip (sstChamberInfo, tbInfoDisp)
    ListView, // report-style list view (its state is a ListState)
    Grid, // the run grid (its state is a GridState)
};

// The state of one control. Positions are the window's own units; "parked" is Left 10000 (and the
// controller panel moved behind the key pad is Left -10000), as the window's code tells shown frames
// from parked ones by their Left.
struct ControlState {
    CtlKind kind = CtlKind::Label;
    QString caption; // label or button caption, frame title, text-box text
    quint32 backColor = kOleSysButtonFace;
    quint32 foreColor = kOleSysButtonText;
    bool visible = true;
    bool enabled = true;
    int left = 0;
    int top = 0;
    int value = 0; // scroll-bar position, check-box state, selected tab
    int minValue = 0;
    int maxValue = 0;
    QString tag;
    QString toolTip;
    QStringList tabs; // tab captions of a tab strip, in order
    QStringList tabKeys;
};

struct ListColumn {
    QString header;
    int width = 0; // twips
};

struct ListRow {
    QString text;
    QStringList subItems; // sub-item j is subItems[j - 1]
    QString tag;
    bool selected = false;
    qint64 sortTime = 0; // a hidden key: the row's real time where a column shows a formatted time
};

// A report-style list view.
struct ListState {
    QVector<ListColumn> columns;
    QVector<ListRow> rows;
    int width = 6000; // twips
    int height = 2000;
    int sortKey = 0;
    bool sorted = false;
    bool descending = false;
    int selectedRow = -1; // the list's SelectedItem; -1 for none
    int ensureVisibleRow = -1; // the row last scrolled into view
    QString tag;
    bool enabled = true;
    bool visible = true;
};

// A two-row run grid (row 0 captions, row 1 values).
struct GridState {
    int rows = 2;
    int cols = 0;
    QVector<QStringList> cells; // cells[row][col]
    QVector<int> colWidths;
    QVector<int> colAlignment;
    QVector<int> rowHeights;
    bool wordWrap = false;
    bool visible = true;
    int width = 6000; // twips
    int height = 900;
};

// One panel of a status bar: its text and the key of the picture it shows ("" none).
struct StatusPanelState {
    QString text;
    QString picture;
};

// One button of a tool bar.
struct ToolButtonState {
    QString caption;
    QString toolTip;
    bool enabled = true;
    int value = 0; // 1 pressed
    bool visible = true;
};

class ControlStore : public QObject
{
    Q_OBJECT
public:
    explicit ControlStore(QObject *parent = nullptr);

    // ----- declaring (the panel builder) -----
    void Declare(const QString &name, int index, const ControlState &initial);
    void DeclareList(const QString &name, int index, const ListState &initial = ListState());
    void DeclareGrid(const QString &name, const GridState &initial = GridState());
    void DeclarePanel(const QString &bar, int barIndex, const QString &key);
    void DeclareToolButton(const QString &bar, int barIndex, const QString &key, const ToolButtonState &b);

    // ----- controls -----
    bool Has(const QString &name, int index = -1) const;
    // The control's state; raises 340 when the window has no such control.
    const ControlState &Get(const QString &name, int index = -1) const;
    // Changes a control: edit receives its state. Raises 340 when there is none; signals the change.
    void Set(const QString &name, int index, const std::function<void(ControlState &)> &edit);
    // Shorthands of Set and Get.
    QString Caption(const QString &name, int index = -1) const { return Get(name, index).caption; }
    void SetCaption(const QString &name, int index, const QString &text);
    void SetEnabled(const QString &name, int index, bool on);
    void SetVisible(const QString &name, int index, bool on);
    void SetBackColor(const QString &name, int index, quint32 ole);
    void SetForeColor(const QString &name, int index, quint32 ole);
    void SetLeft(const QString &name, int index, int left);
    void SetValue(const QString &name, int index, int value);
    void SetTag(const QString &name, int index, const QString &tag);
    // The indexes the window has for an array name, ascending.
    QVector<int> Indexes(const QString &name) const;
    // Every declared (name, index), for walks over all controls.
    QVector<QPair<QString, int>> All() const;

    // ----- list views, grids, panels, tool buttons (each raises 340 when absent) -----
    bool HasList(const QString &name, int index = -1) const;
    const ListState &List(const QString &name, int index = -1) const;
    void EditList(const QString &name, int index, const std::function<void(ListState &)> &edit);
    const GridState &Grid(const QString &name) const;
    void EditGrid(const QString &name, const std::function<void(GridState &)> &edit);
    bool HasPanel(const QString &bar, int barIndex, const QString &key) const;
    const StatusPanelState &Panel(const QString &bar, int barIndex, const QString &key) const;
    void SetPanelText(const QString &bar, int barIndex, const QString &key, const QString &text);
    void SetPanelPicture(const QString &bar, int barIndex, const QString &key, const QString &picture);
    bool HasToolButton(const QString &bar, int barIndex, const QString &key) const;
    const ToolButtonState &ToolButton(const QString &bar, int barIndex, const QString &key) const;
    void EditToolButton(const QString &bar, int barIndex, const QString &key,
        const std::function<void(ToolButtonState &)> &edit);

    static QString Key(const QString &name, int index);

signals:
    void ControlChanged(const QString &name, int index);
    void ListChanged(const QString &name, int index);
    void GridChanged(const QString &name);
    void PanelChanged(const QString &bar, int barIndex, const QString &key);
    void ToolButtonChanged(const QString &bar, int barIndex, const QString &key);

private:
    [[noreturn]] static void Missing(int index);

    QHash<QString, ControlState> m_controls;
    QVector<QPair<QString, int>> m_order;
    QHash<QString, ListState> m_lists;
    QHash<QString, GridState> m_grids;
    QHash<QString, StatusPanelState> m_panels;
    QHash<QString, ToolButtonState> m_buttons;
};
