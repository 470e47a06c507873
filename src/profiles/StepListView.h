#pragma once
// The editor's step list (ProgList): a report view of nine columns, one row per step. It passes the
// operator's clicks, double clicks, right clicks and drops to the editor, which rebuilds every row
// from its step list after each change, and it forwards the keys of the step type editor laid over it.
#include <QTreeWidget>

class frmProfile;

class StepListView : public QTreeWidget
{
    Q_OBJECT
public:
    StepListView(frmProfile *editor, QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmProfile *m_editor;
};
