#pragma once
// The report-view lists of the alert server (queues, histories, recipients) as table models: the
// engine works on the rows, the window's views only show them. Rows are addressed from 1 as the
// system's lists are; cell 0 is the row's text, cells 1.. its sub-items.
#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QStringList>

class ListViewModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column {
        QString caption;
        int widthTwips = 0; // 0: a hidden column (it carries data the user never sees)
    };

    explicit ListViewModel(QObject *parent = nullptr);

    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return m_columns; }
    // Renames the caption of column col (0-based).
    void setCaption(int col, const QString &caption);

    // A history list keeps its rows in descending order of a hidden time key, so row 1 is always the
    // newest (the send in progress or the one that ended last), whatever its time text says.
    void setSortedByTime(bool on) { m_sorted = on; }

    int count() const { return int(m_rows.size()); }
    // Cell sub (0 = text) of row (1-based); raises the runtime's subscript error for a missing row.
    QString text(int row, int sub = 0) const;
    void setText(int row, int sub, const QString &value);
    QStringList row(int row) const;
    // Appends a row (cells beyond the columns are dropped, missing ones empty); returns its number.
    int add(const QStringList &cells);
    // Adds a row by its time key: before every row with an older or equal key. Returns its number.
    int addAt(const QDateTime &key, const QStringList &cells);
    QDateTime key(int row) const;
    void remove(int row);
    void clear();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row {
        QStringList cells;
        QDateTime key;
    };
    void check(int row) const;
    QStringList fit(const QStringList &cells) const;

    QList<Column> m_columns;
    QList<Row> m_rows;
    bool m_sorted = false;
};
