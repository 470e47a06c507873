#include "coreui/ListViewHelpers.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <QTreeWidget>

#include "platform/TextRules.h"

namespace
{

constexpr double kTwipsPerInch = 1440.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

bool isListView(const QWidget *w)
{
    return qobject_cast<const QTreeView *>(w) || qobject_cast<const QTableView *>(w);
}

} // namespace

void PResetListView(QWidget *form, QAbstractItemView *listView, int marginMm)
{
    if (!listView)
        return;
    QWidget *measure = form ? form : listView;
    const double dpi = measure->logicalDpiX();
    const QFontMetricsF metrics(measure->font());
    const double marginPixels = marginMm * dpi / kMillimetresPerInch;
    const auto widthOf = [&](const QString &header) {
        const double textTwips = metrics.horizontalAdvance(TrimBlanks(header)) * kTwipsPerInch / dpi;
        return qRound((marginPixels + textTwips) * dpi / kTwipsPerInch);
    };

    if (auto *tree = qobject_cast<QTreeWidget *>(listView)) {
        if (tree->columnCount() < 1)
            return;
        tree->clear();
        for (int i = 0; i < tree->columnCount(); ++i)
            tree->setColumnWidth(i, widthOf(tree->headerItem()->text(i)));
    } else if (auto *table = qobject_cast<QTableWidget *>(listView)) {
        if (table->columnCount() < 1)
            return;
        table->setRowCount(0);
        for (int i = 0; i < table->columnCount(); ++i) {
            const QTableWidgetItem *item = table->horizontalHeaderItem(i);
            table->setColumnWidth(i, widthOf(item ? item->text() : QString()));
        }
    }
}

bool FListViewMouseDown(int button, int, double x, double y, QWidget *listView)
{
    if (!isListView(listView) || (button != kLeftButton && button != kRightButton))
        return false;
    auto *view = static_cast<QAbstractItemView *>(listView);
    if (view->indexAt(QPointF(x, y).toPoint()).isValid())
        return true;
    view->clearSelection();
    if (QItemSelectionModel *selection = view->selectionModel())
        selection->clearCurrentIndex();
    return false;
}
