#pragma once
// The editor's step list (ProgList): a report view of nine columns, one row per step. It passes the
// operator's clicks, double clicks, right clicks and drops to the editor, which rebuilds every row
// from its step list after each change, and their keyboard forms (the arrows, the context-menu key or
// Shift+F10, F2), and it forwards the keys of the step type editor laid over it.
#include <QPointer>
#include <QTreeWidget>

class frmProfile;

class StepListView : public QTreeWidget
{
    Q_OBJECT
public:
    StepListView(frmProfile *editor, QWidget *parent);
    // Forwards the keys of the step type box laid over the list to the editor.
    void ForwardKeysOf(QWidget *stepTypeBox);
    void StopForwardingKeys();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmProfile *m_editor;
    // Compared before the editor is touched: the list also filters its own scroll bars, whose last
    // events come while the editor is being destroyed.
    QPointer<QWidget> m_stepTypeBox;
};
