#include "logging/StripChartLines.h"

#include <QChart>
#include <QPainter>

#include <cmath>

#include "logging/StripChart.h"

namespace
{

// Collects the points of one line, at most four per pixel column.
class ColumnDecimator
{
public:
    explicit ColumnDecimator(QVector<QPointF> &out)
        : m_out(out)
    {
    }
    void add(double x, double y)
    {
        const long col = std::lround(std::floor(x));
        if (m_open && col == m_col) {
            if (y < m_min)
                m_min = y;
            if (y > m_max)
                m_max = y;
            m_last = y;
            return;
        }
        flush();
        m_open = true;
        m_col = col;
        m_x = x;
        m_first = m_min = m_max = m_last = y;
    }
    void flush()
    {
        if (!m_open)
            return;
        m_out.append(QPointF(m_x, m_first));
        if (m_min != m_first || m_max != m_first || m_last != m_first) {
            m_out.append(QPointF(m_x, m_min));
            m_out.append(QPointF(m_x, m_max));
            m_out.append(QPointF(m_x, m_last));
        }
        m_open = false;
    }

private:
    QVector<QPointF> &m_out;
    bool m_open = false;
    long m_col = 0;
    double m_x = 0, m_first = 0, m_min = 0, m_max = 0, m_last = 0;
};

} // namespace

StripChartLines::StripChartLines(StripChart &chart)
    : m_chart(chart)
{
    setFlag(QGraphicsItem::ItemClipsToShape, false);
}

QRectF StripChartLines::boundingRect() const
{
    return m_plot;
}

void StripChartLines::PlotAreaChanged()
{
    prepareGeometryChange();
    m_plot = m_chart.m_chart->plotArea();
    // The pixel steps of the time axis follow the plot's width.
    m_chart.changed();
}

void StripChartLines::UpdateFrom(qint64 index)
{
    const StripChart &c = m_chart;
    const double span = static_cast<double>(c.m_shownEnd - c.m_shownStart);
    if (m_plot.isEmpty() || span <= 0 || c.m_times.empty()) {
        update();
        return;
    }
    const size_t from = index > 0 ? static_cast<size_t>(index - 1) : 0;
    double left = m_plot.right(), right = m_plot.left();
    for (size_t i = from; i < c.m_times.size(); ++i) {
        const double x
            = m_plot.left() + static_cast<double>(c.m_times[i] - c.m_shownStart) * m_plot.width() / span;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    if (right < left)
        return;
    update(QRectF(left - 2, m_plot.top(), right - left + 4, m_plot.height()));
}

void StripChartLines::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const StripChart &c = m_chart;
    const QRectF plot = m_plot;
    const double span = static_cast<double>(c.m_shownEnd - c.m_shownStart);
    const double ySpan = c.m_yMax - c.m_yMin;
    if (plot.isEmpty() || span <= 0 || ySpan <= 0)
        return;
    const double sx = plot.width() / span;
    const double sy = plot.height() / ySpan;
    auto xOf = [&](qint64 t) { return plot.left() + static_cast<double>(t - c.m_shownStart) * sx; };
    auto yOf = [&](double v) { return plot.bottom() - (v - c.m_yMin) * sy; };
    painter->save();
    painter->setClipRect(plot);
    painter->setRenderHint(QPainter::Antialiasing, false);

    for (const StripChart::Marker &m : c.m_markers) {
        if (m.msecs < c.m_shownStart || m.msecs > c.m_shownEnd)
            continue;
        painter->setPen(QPen(m.colour, m.width));
        const double x = xOf(m.msecs);
        painter->drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }

    // Every point is walked: times need not rise (a clock set back), and the clip keeps the lines in
    // the plot.
    const auto &times = c.m_times;
    QVector<QPointF> line;
    line.reserve(static_cast<qsizetype>(plot.width()) * 4 + 8);
    for (const StripChart::Channel &ch : c.m_channels) {
        if (!ch.visible)
            continue;
        line.clear();
        ColumnDecimator columns(line);
        // A point where the channel has no value is passed over: the line joins its neighbours.
        for (size_t i = 0; i < times.size(); ++i)
            if (!std::isnan(ch.values[i]))
                columns.add(xOf(times[i]), yOf(ch.values[i]));
        columns.flush();
        if (line.size() < 2)
            continue;
        painter->setPen(QPen(ch.colour, 1));
        painter->drawPolyline(line.constData(), static_cast<int>(line.size()));
    }

    for (const StripChart::MarkRow &r : c.m_rows) {
        if (r.texts.isEmpty())
            continue;
        painter->setFont(r.font);
        painter->setPen(r.colour);
        const QFontMetricsF fm(r.font);
        for (auto it = r.texts.cbegin(); it != r.texts.cend(); ++it) {
            const qint64 t = times[static_cast<size_t>(it.key() - c.m_firstSerial)];
            if (t < c.m_shownStart || t > c.m_shownEnd)
                continue;
            const double w = fm.horizontalAdvance(it.value());
            painter->drawText(QPointF(xOf(t) - w / 2, yOf(r.height) + fm.ascent() / 2), it.value());
        }
    }
    painter->restore();
}
