#pragma once
// The editor's graph (progGraph): the drawing of a profile over time on Qt Charts, one line per
// channel. A point where the drawing emptied a channel breaks its line; a point it left untouched is
// passed over, so the line runs straight through it. Times are labelled "hh:mm:ss".
#include <QChartView>
#include <QDateTime>

#include "profilemodel/ProfileGraph.h"

class QDateTimeAxis;
class QValueAxis;

class ProfileChart : public QChartView
{
    Q_OBJECT
public:
    explicit ProfileChart(QWidget *parent = nullptr);

    // Replaces whatever was drawn by the drawing's points.
    void Draw(const ProfileGraphDrawing &drawing);
    // The axes' ranges (the toolbar's Extents). A null end leaves the time axis alone.
    void SetExtents(const QDateTime &start, const QDateTime &end, double min, double max);

    // The drawn lines of a channel (0 or 1), each a list of (seconds from start, value), for tests.
    QList<QList<QPointF>> Lines(int channel) const;

private:
    void makeAxes();

    QDateTimeAxis *m_time = nullptr;
    QValueAxis *m_value = nullptr;
    QDateTime m_start;
};
