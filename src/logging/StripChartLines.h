#pragma once
// The strip chart's drawing of its data over the chart's plot area: the channel lines, the two rows of
// marks and the vertical time markers, painted straight from the chart's data on each repaint. A line
// of an hour of seconds has more points than the plot has pixel columns; each column is drawn from
// its first, lowest, highest and last value, which is what would show anyway.
#include <QGraphicsItem>

class StripChart;

class StripChartLines : public QGraphicsItem
{
public:
    explicit StripChartLines(StripChart &chart);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void PlotAreaChanged();
    // Draws again the columns of the points from this data index on (and the segment that leads to them).
    void UpdateFrom(qint64 index);

private:
    StripChart &m_chart;
    QRectF m_plot;
};
