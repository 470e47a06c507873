#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "coreui/ListViewHelpers.h"

namespace
{

// The margin's pixels read as twips: 200 mm is about 50 pixels at 96 dpi.
double marginShare(const QWidget &form, int marginMm)
{
    const double dpi = form.logicalDpiX();
    return marginMm * dpi / 25.4 * dpi / 1440.0;
}

QTreeWidget *filledTree(QWidget *parent)
{
    auto *tree = new QTreeWidget(parent);
    tree->setHeaderLabels(
        { QStringLiteral("  Step "), QStringLiteral("Step"), QStringLiteral("Time of the day") });
    for (int i = 0; i < 3; ++i)
        tree->addTopLevelItem(
            new QTreeWidgetItem({ QString::number(i), QStringLiteral("a"), QStringLiteral("b") }));
    return tree;
}

} // namespace

TEST(ListViewHelpers, resetEmptiesTheListAndSizesColumnsToHeaderPlusMargin)
{
    QWidget form;
    QTreeWidget *tree = filledTree(&form);
    PResetListView(&form, tree, 200);

    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(tree->headerItem()->text(2), QStringLiteral("Time of the day"));
    const QFontMetricsF metrics(form.font());
    const double expected
        = metrics.horizontalAdvance(QStringLiteral("Time of the day")) + marginShare(form, 200);
    EXPECT_NEAR(tree->columnWidth(2), expected, 1.0);
    EXPECT_EQ(tree->columnWidth(0), tree->columnWidth(1)); // header blanks are trimmed
    EXPECT_LT(tree->columnWidth(1), tree->columnWidth(2));
}

TEST(ListViewHelpers, resetWorksOnTablesAndLeavesAListWithoutColumnsAlone)
{
    QWidget form;
    QTableWidget table(3, 2);
    table.setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Value")));
    table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("x")));
    PResetListView(&form, &table, 200);
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.columnCount(), 2);
    EXPECT_NEAR(table.columnWidth(1), marginShare(form, 200), 1.0); // no header item: margin only

    QTableWidget noColumns(3, 0);
    PResetListView(&form, &noColumns, 200);
    EXPECT_EQ(noColumns.rowCount(), 3);
}

TEST(ListViewHelpers, mouseDownOnEmptySpaceClearsTheSelection)
{
    QWidget form;
    form.resize(400, 300);
    QTreeWidget *tree = filledTree(&form);
    tree->setGeometry(0, 0, 400, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTreeWidgetItem *second = tree->topLevelItem(1);
    tree->setCurrentItem(second);
    const QPoint onFirstRow = tree->visualItemRect(tree->topLevelItem(0)).center();
    const QPoint belowRows = tree->visualItemRect(tree->topLevelItem(2)).bottomLeft() + QPoint(5, 40);

    EXPECT_TRUE(FListViewMouseDown(1, 0, onFirstRow.x(), onFirstRow.y(), tree));
    EXPECT_TRUE(second->isSelected());

    EXPECT_FALSE(FListViewMouseDown(4, 0, belowRows.x(), belowRows.y(), tree)); // middle button
    EXPECT_TRUE(second->isSelected());

    QLabel label;
    EXPECT_FALSE(FListViewMouseDown(1, 0, 1, 1, &label));

    EXPECT_FALSE(FListViewMouseDown(2, 0, belowRows.x(), belowRows.y(), tree));
    EXPECT_TRUE(tree->selectedItems().isEmpty());
    EXPECT_EQ(tree->currentItem(), nullptr);
}
