#pragma once
// Helpers the chamber window shares for its list views (QTreeWidget or QTableWidget, each a list
// with column headers).

class QAbstractItemView;
class QWidget;

// Empties the list and sizes every column to its trimmed header text plus a margin. A list without
// columns is left alone. The margin is given in millimetres and converted to pixels; the header
// width is measured with the form's font in twips; the two are added as plain numbers and the sum
// taken as a width in twips, the unit of the form the columns were laid out in. The callers' margin
// of 200 thus adds about 50 pixels at 96 dpi. Conversions use the form's logical dpi.
void PResetListView(QWidget *form, QAbstractItemView *listView, int marginMm);

// For a press of button 1 (left) or 2 (right) on a list view, at x, y in the list's viewport
// (pixels): True when a row is under the point (the selection is left as it is); otherwise every
// row is unselected, the list has no current row and the result is False. Any other control or
// button gives False. shift is the pressed modifier keys, not looked at.
bool FListViewMouseDown(int button, int shift, double x, double y, QWidget *listView);
