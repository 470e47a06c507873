#include "profiles/StepListView.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "profiles/EditorBusy.h"
#include "profiles/frmProfile.h"

StepListView::StepListView(frmProfile *editor, QWidget *parent)
    : QTreeWidget(parent)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("ProgList"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    // Rows are moved by dragging them onto another row; the editor moves the step itself and rebuilds
    // the rows, so the view never moves an item on its own.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    connect(this, &QTreeWidget::itemClicked, this,
        [this](QTreeWidgetItem *item, int) { m_editor->ProgList_ItemClick(indexOfTopLevelItem(item) + 1); });
}

void StepListView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // The popup acts on the current step, not on the row under the pointer.
        m_editor->ProgList_MouseDown(event->globalPosition().toPoint());
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void StepListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        m_editor->ProgList_DblClick();
}

void StepListView::keyPressEvent(QKeyEvent *event)
{
    // The context-menu key and Shift+F10 open the popup menu the right button opens; F2 starts the
    // label edit a double click starts, which the editor turns into the step type editor.
    if (event->key() == Qt::Key_Menu
        || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        event->accept();
        m_editor->ProgList_MenuKey();
        return;
    }
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        m_editor->ProgList_StartLabelEdit();
        return;
    }
    // Moving the selection with the keys selects a step as a click does.
    const QTreeWidgetItem *before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem *after = currentItem();
    if (after && after != before)
        m_editor->ProgList_ItemClick(indexOfTopLevelItem(after) + 1);
}

void StepListView::contextMenuEvent(QContextMenuEvent *event)
{
    // Under X the context-menu key comes as a menu request too, just ahead of the key itself. The key
    // opens the menu, so the request is taken here and goes no further up the window. The right
    // button's request is left alone: its press has opened the menu already.
    if (event->reason() == QContextMenuEvent::Keyboard)
        event->accept();
    else
        QTreeWidget::contextMenuEvent(event);
}

void StepListView::startDrag(Qt::DropActions supportedActions)
{
    QTreeWidgetItem *item = currentItem();
    if (!item || !m_editor->startDrag(indexOfTopLevelItem(item) + 1))
        return;
    // On a desktop the drag runs a loop of its own until the drop, and the owner's timers run in it.
    // Qt's drag object is this view's child and is used again after its loop, so the editor puts its
    // deletion off until the drag has returned, as it does for its dialogs. (The system's request to
    // end cancels the drag, as Escape does, and waits for it to return.)
    const BusyScope busy(*m_editor);
    QTreeWidget::startDrag(supportedActions);
}

void StepListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void StepListView::dragMoveEvent(QDragMoveEvent *event)
{
    QTreeWidget::dragMoveEvent(event);
    if (event->source() == this)
        event->acceptProposedAction();
}

void StepListView::dropEvent(QDropEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    const QModelIndex at = indexAt(event->position().toPoint());
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    m_editor->ProgList_OLEDragDrop(at.isValid() ? at.row() + 1 : 0);
}

void StepListView::ForwardKeysOf(QWidget *stepTypeBox)
{
    StopForwardingKeys();
    m_stepTypeBox = stepTypeBox;
    if (stepTypeBox)
        stepTypeBox->installEventFilter(this);
}

void StepListView::StopForwardingKeys()
{
    if (m_stepTypeBox)
        m_stepTypeBox->removeEventFilter(this);
    m_stepTypeBox = nullptr;
}

bool StepListView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_stepTypeBox && watched == m_stepTypeBox && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        int code = key->key();
        if (code == Qt::Key_Return || code == Qt::Key_Enter)
            code = 13;
        else if (code == Qt::Key_Escape)
            code = 27;
        m_editor->cbStepType_KeyDown(code);
        return code == 13 || code == 27;
    }
    return QTreeWidget::eventFilter(watched, event);
}
