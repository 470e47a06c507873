/*
 * Keeps a table of string rows, each with an optional time key, under a list of captioned columns.
 * The engine reads and edits it through 1-based row numbers that raise errors when out of range,
 * while Qt views read it through the 0-based rowCount, data and headerData. Every change is
 * wrapped in the matching begin/end or changed signal so attached views refresh, and fit keeps
 * each row's cell count equal to the column count.
 */
#include "alertserver/engine/ListViewModel.h"

#include "alertserver/engine/AlertErrors.h"

ListViewModel::ListViewModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ListViewModel::setColumns(const QList<Column> &columns)
{
    // A reset is used rather than column inserts because the count of columns may change in either
    // direction, and every row is refitted to it.
    beginResetModel();
    m_columns = columns;
    for (Row &r : m_rows)
        r.cells = fit(r.cells);
    endResetModel();
}

void ListViewModel::setCaption(int col, const QString &caption)
{
    if (col < 0 || col >= m_columns.size())
        RaiseSubscript();
    m_columns[col].caption = caption;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

// Row numbers are 1-based, so row 0 and row count + 1 both throw error 35600.
void ListViewModel::check(int row) const
{
    if (row < 1 || row > m_rows.size())
        throw AlertError(35600, QStringLiteral("Index out of bounds"));
}

// Cuts or pads the cells to the column count, never below one cell: with 3 columns, {"a"} becomes
// {"a", "", ""}, and with no columns a row still keeps its text cell.
QStringList ListViewModel::fit(const QStringList &cells) const
{
    QStringList out = cells.mid(0, qMax<qsizetype>(1, m_columns.size()));
    while (out.size() < qMax<qsizetype>(1, m_columns.size()))
        out.append(QString());
    return out;
}

QString ListViewModel::text(int row, int sub) const
{
    check(row);
    const QStringList &cells = m_rows.at(row - 1).cells;
    if (sub < 0 || sub >= cells.size())
        RaiseSubscript();
    return cells.at(sub);
}

void ListViewModel::setText(int row, int sub, const QString &value)
{
    check(row);
    QStringList &cells = m_rows[row - 1].cells;
    if (sub < 0 || sub >= cells.size())
        RaiseSubscript();
    cells[sub] = value;
    emit dataChanged(index(row - 1, sub), index(row - 1, sub));
}

QStringList ListViewModel::row(int row) const
{
    check(row);
    return m_rows.at(row - 1).cells;
}

int ListViewModel::add(const QStringList &cells)
{
    // The new row's 0-based position is the old count, so the 1-based number returned is count +
    // 1.
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.append(Row { fit(cells), {} });
    endInsertRows();
    return at + 1;
}

int ListViewModel::addAt(const QDateTime &key, const QStringList &cells)
{
    if (!m_sorted)
        return add(cells);
    // The scan passes each row whose valid key is newer and stops at an older, equal or missing
    // key. With keys 10:05 and 10:00, a 10:02 key stops at position 1 and is returned as row 2.
    int at = 0;
    while (at < m_rows.size() && m_rows.at(at).key.isValid() && m_rows.at(at).key > key)
        ++at;
    beginInsertRows({}, at, at);
    m_rows.insert(at, Row { fit(cells), key });
    endInsertRows();
    return at + 1;
}

QDateTime ListViewModel::key(int row) const
{
    check(row);
    return m_rows.at(row - 1).key;
}

void ListViewModel::remove(int row)
{
    check(row);
    beginRemoveRows({}, row - 1, row - 1);
    m_rows.removeAt(row - 1);
    endRemoveRows();
}

void ListViewModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int ListViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListViewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ListViewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()
        || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const QStringList &cells = m_rows.at(index.row()).cells;
    // A column past a row's cells shows empty rather than failing.
    QString text = index.column() < cells.size() ? cells.at(index.column()) : QString();
    // A message cell holds a whole alert text; a row shows it on one line, its tip in full.
    if (role == Qt::DisplayRole) {
        // CR LF is replaced before the lone LF so that a Windows line break becomes one blank, not
        // two.
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(u'\n', u' ');
        text.replace(u'\t', u' ');
    }
    return text;
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_columns.size())
        return m_columns.at(section).caption;
    // Vertical headers and other roles fall back to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
}
