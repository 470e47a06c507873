#pragma once
// A wizard's list view: a report-style list (QTreeWidget without a tree) that mirrors a WizList and
// reports the events the selection gates work from: a key going down, a typed character, a press
// (with whether a row lies under the pointer; beside the rows the selection is cleared), a release,
// a row click (also when the keyboard moves the current row) and a row's check box.
#include <QTreeWidget>

#include "wizards/WizardFrame.h"

class WizListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit WizListView(const QString &name, const QStringList &designHeaders, QWidget *parent = nullptr,
        bool checkBoxes = false);

    // Refills the rows when the list's content changed since the last render, then applies the
    // selection, the enabled state, the background, the column widths and a pending scroll.
    void Render(WizList &list);
    // Forces the next Render to refill.
    void Invalidate() { m_generation = -1; }
    // The designed column widths in pixels (header text plus a margin), used for "keeps its width".
    QVector<int> DesignWidths() const { return m_designWidths; }
    // The height that shows the header and rows rows of one line without scrolling, in the view's
    // present font and style.
    int HeightForRows(int rows) const;
    // Sets the rows' and headers' font; the designed widths follow it.
    void SetListFont(const QFont &font);
    // The row the view shows selected, -1 none. A press selects the row before the wizard hears of
    // the press, so the wizard's list takes this row first; otherwise its render would undo the
    // selection and the release would read as a deselection.
    int SelectedRow() const;

signals:
    void keyDown();
    // A typed character (KeyPress). Set *swallow to keep it from the list.
    void keyPress(int keyAscii, bool *swallow);
    void mouseDown(bool rowUnderPointer);
    void mouseUp();
    void itemClick(int row, bool selected);
    void itemCheck(int row, bool checked);
    void focusChanged(bool gained);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int RowOf(QTreeWidgetItem *item) const { return item ? indexOfTopLevelItem(item) : -1; }
    // Sizes the columns by their kinds for the viewport's present width.
    void ApplyColumnWidths();

    int m_generation = -1;
    int m_pressedRow = -1;
    bool m_rendering = false;
    bool m_checkBoxes = false;
    QVector<int> m_designWidths;
    QVector<WizColumn> m_columns;
    int m_widthsFor = -1;
};
