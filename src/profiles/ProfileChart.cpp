#include "profiles/ProfileChart.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

// The view is made with its chart: a view made without one makes a chart of its own, which
// setChart would give up without freeing.
ProfileChart::ProfileChart(QWidget *parent)
    : QChartView(new QChart, parent)
{
    QChart *c = chart();
    c->legend()->setVisible(true);
    c->legend()->setAlignment(Qt::AlignBottom);
    c->setMargins(QMargins(4, 4, 4, 4));
    setRenderHint(QPainter::Antialiasing);
    makeAxes();
}

void ProfileChart::makeAxes()
{
    // The axes are made anew after the lines of a drawing are added: axes that a chart holds before
    // its series are added keep their label space empty.
    QChart *c = chart();
    for (QAbstractAxis *a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    QFont small = font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    m_time = new QDateTimeAxis;
    m_time->setFormat(QStringLiteral("hh:mm:ss"));
    m_time->setTickCount(5);
    m_time->setLabelsFont(small);
    m_value = new QValueAxis;
    m_value->setLabelFormat(QStringLiteral("%g"));
    m_value->setTickCount(5);
    m_value->setLabelsFont(small);
    c->addAxis(m_time, Qt::AlignBottom);
    c->addAxis(m_value, Qt::AlignLeft);
    for (QAbstractSeries *s : c->series()) {
        s->attachAxis(m_time);
        s->attachAxis(m_value);
    }
}

void ProfileChart::Draw(const ProfileGraphDrawing &drawing)
{
    QChart *c = chart();
    c->removeAllSeries();
    m_start = drawing.GraphStart;
    static const QColor colours[2] = { QColor(200, 30, 30), QColor(30, 60, 200) };
    for (int ch = 0; ch < 2; ++ch) {
        QLineSeries *run = nullptr;
        bool named = false;
        const auto close = [&] {
            if (run && run->count() == 1)
                run->setPointsVisible(true);
            run = nullptr;
        };
        for (const GraphPoint &p : drawing.points) {
            const auto state = p.state[size_t(ch)];
            if (state == GraphPoint::Untouched)
                continue;
            if (state == GraphPoint::Empty) {
                close();
                continue;
            }
            if (!run) {
                run = new QLineSeries;
                run->setColor(colours[ch]);
                run->setName(QStringLiteral("Channel %1").arg(ch + 1));
                run->setProperty("channel", ch);
                c->addSeries(run);
                // One legend entry per channel, however often its line is broken.
                const auto markers = c->legend()->markers(run);
                for (auto *m : markers)
                    m->setVisible(!named);
                named = true;
            }
            run->append(
                double(drawing.GraphStart.addSecs(p.seconds).toMSecsSinceEpoch()), p.value[size_t(ch)]);
        }
        close();
    }
    makeAxes();
}

void ProfileChart::SetExtents(const QDateTime &start, const QDateTime &end, double min, double max)
{
    if (end.isValid() && start.isValid())
        m_time->setRange(start, end > start ? end : start.addSecs(1));
    m_value->setRange(min, max > min ? max : min + 1);
}

QList<QList<QPointF>> ProfileChart::Lines(int channel) const
{
    QList<QList<QPointF>> out;
    const auto series = chart()->series();
    for (QAbstractSeries *s : series) {
        auto *line = qobject_cast<QLineSeries *>(s);
        if (!line || line->property("channel").toInt() != channel)
            continue;
        QList<QPointF> pts;
        for (const QPointF &p : line->points())
            pts << QPointF(
                double(m_start.msecsTo(QDateTime::fromMSecsSinceEpoch(qint64(p.x())))) / 1000, p.y());
        out << pts;
    }
    return out;
}
