/*
 * Mirrors a WizList into a flat QTreeWidget and turns Qt's key, mouse, focus and check-box events
 * into the signals the wizard's selection gates use. Render is the only path from the model to the
 * view; it refills rows only when the list's generation changes, and reapplies selection, check
 * marks, scrolling and state on every call. Column widths come from FColumnWidths, are computed
 * against the viewport's width, and are recomputed whenever that width changes. Signals raised by
 * Render's own changes are blocked, so only the operator's actions reach the wizard.
 */
#include "wizards/WizListView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionViewItem>

#include "coreui/ListViewHelpers.h"
#include "wizards/WizardFrame.h"

WizListView::WizListView(
    const QString &name, const QStringList &designHeaders, QWidget *parent, bool checkBoxes)
    : QTreeWidget(parent)
{
    setObjectName(name);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setHeaderLabels(designHeaders);
    const QFontMetrics fm(font());
    for (const QString &h : designHeaders)
        m_designWidths << fm.horizontalAdvance(h.trimmed()) + 24;
    m_checkBoxes = checkBoxes;
    if (checkBoxes) {
        connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
            // m_rendering keeps check states that Render itself sets from being reported as
            // operator checks, and only column 0 carries the check box.
            if (!m_rendering && column == 0)
                emit itemCheck(RowOf(item), item->checkState(0) == Qt::Checked);
        });
    }
}

int WizListView::HeightForRows(int rows) const
{
    // A row is as high as the style makes a one-line item in the view's font (what the delegate asks).
    QStyleOptionViewItem item;
    initViewItemOption(&item);
    item.features |= QStyleOptionViewItem::HasDisplay;
    item.text = QStringLiteral("Xg");
    const int row = style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), this).height();
    const int head = isHeaderHidden() ? 0 : header()->sizeHint().height();
    // For example, 5 rows of 20 px under a 24 px header in a 1 px frame give 24 + 100 + 2 = 126.
    return head + rows * row + 2 * frameWidth();
}

void WizListView::SetListFont(const QFont &f)
{
    setFont(f);
    header()->setFont(f);
    const QFontMetrics fm(f);
    QVector<int> widths;
    // Only as many columns as there are design widths are remeasured, from the header texts now
    // shown.
    for (int c = 0; c < m_designWidths.size(); ++c)
        widths << fm.horizontalAdvance(headerItem()->text(c).trimmed()) + 12;
    m_designWidths = widths;
    ApplyColumnWidths();
}

void WizListView::ApplyColumnWidths()
{
    // Before the first Render stores columns there is nothing to size, so the call is a no-op.
    if (m_columns.isEmpty())
        return;
    // The width is recorded so that resizeEvent recomputes only when the viewport's width actually
    // changes.
    m_widthsFor = viewport()->width();
    const QVector<int> widths = FColumnWidths(m_columns, m_widthsFor, m_designWidths);
    for (int c = 0; c < widths.size(); ++c) {
        // A zero width hides the column: a Hidden column, a Fill column with nothing left, or a
        // Design column with no designed width.
        setColumnHidden(c, widths.at(c) == 0);
        if (widths.at(c) > 0)
            setColumnWidth(c, widths.at(c));
    }
}

void WizListView::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    // A list filled while its page was hidden had no width yet: its shares follow the real width.
    if (viewport()->width() != m_widthsFor)
        ApplyColumnWidths();
}

void WizListView::Render(WizList &list)
{
    m_rendering = true;
    // The blocker also silences setSelected and setCheckState below, so a render never reads as an
    // operator click or check.
    const QSignalBlocker block(this);
    // The rows are rebuilt only when Clear, Add or SetColumns has bumped the generation; otherwise
    // the existing items are kept.
    if (list.generation != m_generation) {
        m_generation = list.generation;
        clear();
        QStringList headers;
        for (const WizColumn &c : list.columns)
            headers << c.header;
        // When the list has no column headers, the designed headers stay.
        if (!headers.isEmpty())
            setHeaderLabels(headers);
        else if (m_designWidths.isEmpty())
            setColumnCount(0); // a list designed without columns gets them from its content only
        for (const WizRow &r : list.rows) {
            auto *item = new QTreeWidgetItem(r.cells);
            item->setToolTip(0, r.toolTip);
            for (int c = 0; c < list.columns.size(); ++c)
                item->setTextAlignment(c, list.columns.at(c).align | Qt::AlignVCenter);
            if (m_checkBoxes) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(0, r.checked ? Qt::Checked : Qt::Unchecked);
            }
            addTopLevelItem(item);
        }
        m_columns = list.columns;
        ApplyColumnWidths();
    }
    // Selection and check marks are reapplied on every render, not only after a refill, so the
    // view always matches the model.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        item->setSelected(i == list.selected);
        // A plain tree item is user-checkable by default, so only lists designed with check boxes
        // get a check state: setting one on any other row would draw an empty box beside it.
        if (m_checkBoxes)
            item->setCheckState(0, list.rows.value(i).checked ? Qt::Checked : Qt::Unchecked);
    }
    if (list.selected < 0)
        selectionModel()->clearCurrentIndex();
    else
        setCurrentItem(topLevelItem(list.selected), 0, QItemSelectionModel::NoUpdate);
    if (list.scrollTo >= 0 && list.scrollTo < topLevelItemCount())
        scrollToItem(topLevelItem(list.scrollTo));
    // The pending scroll is consumed even when it is out of range, which is why the list is passed
    // by non-const reference.
    list.scrollTo = -1;
    setEnabled(list.enabled);
    setVisible(list.visible);
    QPalette p = palette();
    // An invalid background falls back to white.
    p.setColor(QPalette::Base, list.background.isValid() ? list.background : QColor(Qt::white));
    setPalette(p);
    m_rendering = false;
}

int WizListView::SelectedRow() const
{
    const QList<QTreeWidgetItem *> items = selectedItems();
    return items.isEmpty() ? -1 : RowOf(items.constFirst());
}

void WizListView::keyPressEvent(QKeyEvent *event)
{
    // keyDown goes out for every key, before any filtering.
    emit keyDown();
    const QString text = event->text();
    int ascii = 0;
    // Enter maps to 13, and printable ASCII from 32 to 126 maps to its code; any other key, such
    // as an arrow, raises no keyPress.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        ascii = 13;
    else if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() < 127)
        ascii = text.at(0).unicode();
    if (ascii != 0) {
        bool swallow = false;
        emit keyPress(ascii, &swallow);
        // A swallowed key never reaches the base class, so it cannot move the current row.
        if (swallow)
            return;
    }
    const int before = RowOf(currentItem());
    QTreeWidget::keyPressEvent(event);
    const int after = RowOf(currentItem());
    // Moving the current row with the keyboard is a row click, as it was on the old list view.
    if (after >= 0 && after != before)
        emit itemClick(after, currentItem()->isSelected());
}

void WizListView::mousePressEvent(QMouseEvent *event)
{
    // The base class runs first, so the row is already selected when mouseDown and SelectedRow are
    // seen.
    QTreeWidget::mousePressEvent(event);
    const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
    const QPointF pos = event->position();
    const bool hit = FListViewMouseDown(button, 0, pos.x(), pos.y(), this);
    // The pressed row is remembered only when the press hit a row.
    m_pressedRow = hit ? RowOf(itemAt(pos.toPoint())) : -1;
    emit mouseDown(hit);
}

void WizListView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    const int row = RowOf(itemAt(event->position().toPoint()));
    // A click counts only for the left button, released on the same row it was pressed on.
    if (event->button() == Qt::LeftButton && row >= 0 && row == m_pressedRow)
        emit itemClick(row, topLevelItem(row)->isSelected());
    m_pressedRow = -1;
    emit mouseUp();
}

void WizListView::focusInEvent(QFocusEvent *event)
{
    QTreeWidget::focusInEvent(event);
    emit focusChanged(true);
}

void WizListView::focusOutEvent(QFocusEvent *event)
{
    QTreeWidget::focusOutEvent(event);
    emit focusChanged(false);
}
