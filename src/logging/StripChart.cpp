#include "logging/StripChart.h"

#include "logging/StripChartLines.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>

#include <cmath>
#include <utility>
#include <limits>

namespace
{

constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

// Old-runtime error for a printer that cannot be used.
constexpr qint32 kPrinterError = 482;

} // namespace

QString StripChartDatePattern(const QString &p)
{
    QString out;
    bool afterHour = false;
    for (int i = 0; i < p.size();) {
        const QStringView rest = QStringView(p).mid(i);
        auto take = [&](const char *token, const char *qt) {
            if (!rest.startsWith(QLatin1String(token), Qt::CaseInsensitive))
                return false;
            out += QLatin1String(qt);
            i += static_cast<int>(qstrlen(token));
            return true;
        };
        if (rest.startsWith(u"AM/PM")) {
            out += u"AP";
            i += 5;
            continue;
        }
        if (take("am/pm", "ap") || take("a/p", "ap"))
            continue;
        if (take("hh", "hh") || take("h", "h")) {
            afterHour = true;
            continue;
        }
        if (take("nn", "mm") || take("ss", "ss"))
            continue;
        if (rest.startsWith(QLatin1String("mm"), Qt::CaseInsensitive)) {
            out += afterHour ? u"mm" : u"MM";
            i += 2;
            continue;
        }
        if (take("yyyy", "yyyy") || take("yy", "yy") || take("dd", "dd"))
            continue;
        const QChar c = p[i++];
        if (c != u':')
            afterHour = false;
        if (c.isLetter())
            out += u'\'' + QString(c) + u'\'';
        else
            out += c;
    }
    return out;
}

namespace
{

// The next round value beyond v (upwards or downwards) for a widened axis end.
double roundedBeyond(double v, bool up)
{
    const double mag = std::pow(10.0, std::floor(std::log10(std::max(std::abs(v), 1.0))));
    const double step = mag / 2;
    double r = (up ? std::ceil(v / step) : std::floor(v / step)) * step;
    if (r == v)
        r += up ? step : -step;
    return r;
}

} // namespace

StripChart::StripChart(QWidget *parent)
    : QWidget(parent)
{
    m_chart = new QChart;
    m_chart->legend()->setAlignment(Qt::AlignRight);
    m_xAxis = new QDateTimeAxis;
    m_yAxis = new QValueAxis;
    m_chart->addAxis(m_xAxis, Qt::AlignBottom);
    m_chart->addAxis(m_yAxis, Qt::AlignLeft);
    m_view = new QChartView(m_chart, this);
    m_view->setRenderHint(QPainter::Antialiasing, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // The lines, marks and markers are drawn by one item over the plot area, straight from the data:
    // the chart's own series stay empty and only give the legend its entries.
    m_lines = new StripChartLines(*this);
    m_lines->setParentItem(m_chart);
    m_lines->setZValue(10);
    connect(m_chart, &QChart::plotAreaChanged, this, [this] { m_lines->PlotAreaChanged(); });
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    m_rangeStart = now - 3600 * 1000;
    m_rangeEnd = now;
    SetTimeLabelFormat(QStringLiteral("hh:nn:ss"));
    applyColours();
}

StripChart::~StripChart() = default;

void StripChart::SetDesign(const StripChartDesign &design)
{
    m_design = design;
    m_chart->setTitle(design.title);
    m_chart->setTitleFont(design.font);
    m_chart->legend()->setFont(design.font);
    m_chart->setMargins(design.outerMargins);
    m_xAxis->setTitleText(design.xAxisTitle);
    m_yAxis->setTitleText(design.yAxisTitle);
    for (QAbstractAxis *a :
        { static_cast<QAbstractAxis *>(m_xAxis), static_cast<QAbstractAxis *>(m_yAxis) }) {
        a->setLabelsFont(design.font);
        a->setTitleFont(design.font);
    }
    m_xAxis->setTickCount(design.xMajorTicks + 1);
    m_yAxis->setTickCount(design.yMajorTicks);
    m_yAxis->setMinorTickCount(design.yMinorTicks);
    changed();
}

int StripChart::AddChannel(const QString &title, const QColor &colour)
{
    Channel c;
    c.title = title;
    c.colour = colour;
    c.values.assign(m_times.size(), kUnset);
    c.series = new QLineSeries(this);
    m_chart->addSeries(c.series);
    c.series->attachAxis(m_xAxis);
    c.series->attachAxis(m_yAxis);
    m_channels.push_back(std::move(c));
    channelChanged();
    return ChannelCount() - 1;
}

void StripChart::SetChannelVisible(int channel, bool visible)
{
    if (validChannel(channel)) {
        m_channels[channel].visible = visible;
        channelChanged();
    }
}

void StripChart::SetChannelVisibleInLegend(int channel, bool visible)
{
    if (validChannel(channel)) {
        m_channels[channel].inLegend = visible;
        channelChanged();
    }
}

void StripChart::SetChannelTitle(int channel, const QString &title)
{
    if (validChannel(channel)) {
        m_channels[channel].title = title;
        channelChanged();
    }
}

void StripChart::SetChannelColor(int channel, const QColor &colour)
{
    if (validChannel(channel)) {
        m_channels[channel].colour = colour;
        channelChanged();
    }
}

bool StripChart::ChannelVisible(int channel) const
{
    return validChannel(channel) && m_channels[channel].visible;
}

bool StripChart::ChannelVisibleInLegend(int channel) const
{
    return validChannel(channel) && m_channels[channel].inLegend;
}

QString StripChart::ChannelTitle(int channel) const
{
    return validChannel(channel) ? m_channels[channel].title : QString();
}

QColor StripChart::ChannelColor(int channel) const
{
    return validChannel(channel) ? m_channels[channel].colour : QColor();
}

void StripChart::BeginUpdate()
{
    ++m_updateDepth;
}

void StripChart::EndUpdate()
{
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        scheduleRender();
}

void StripChart::ClearData()
{
    m_firstSerial += DataPointCount();
    m_times.clear();
    for (Channel &c : m_channels)
        c.values.clear();
    for (MarkRow &r : m_rows)
        r.texts.clear();
    changed();
}

void StripChart::SetBufferSize(int points)
{
    m_bufferSize = std::max(points, 1);
    while (DataPointCount() > m_bufferSize)
        dropOldest();
    changed();
}

void StripChart::dropOldest()
{
    for (MarkRow &r : m_rows)
        r.texts.remove(m_firstSerial);
    m_times.pop_front();
    for (Channel &c : m_channels)
        c.values.pop_front();
    ++m_firstSerial;
}

qint32 StripChart::AddTimePoint(const QDateTime &when)
{
    if (DataPointCount() >= m_bufferSize)
        dropOldest();
    const qint64 t = when.toMSecsSinceEpoch();
    m_times.push_back(t);
    for (Channel &c : m_channels)
        c.values.push_back(kUnset);
    // Newest points stay in view: the range moves along smoothly, keeping its span.
    if (t > m_rangeEnd) {
        m_rangeStart += t - m_rangeEnd;
        m_rangeEnd = t;
    }
    const qint32 index = DataPointCount() - 1;
    pointsChanged(serialOf(index));
    return index;
}

void StripChart::SetChannelValue(int channel, qint32 index, double value)
{
    if (!validChannel(channel) || !validIndex(index))
        return;
    m_channels[channel].values[static_cast<size_t>(index)] = value;
    widenY(value);
    pointsChanged(serialOf(index));
}

void StripChart::widenY(double value)
{
    if (!std::isfinite(value))
        return;
    if (value > m_yMax) {
        m_yMax = roundedBeyond(value, true);
        m_fullRedraw = true;
    }
    if (value < m_yMin) {
        m_yMin = roundedBeyond(value, false);
        m_fullRedraw = true;
    }
}

QDateTime StripChart::PointTime(qint32 index) const
{
    return validIndex(index) ? QDateTime::fromMSecsSinceEpoch(m_times[static_cast<size_t>(index)])
                             : QDateTime();
}

std::optional<double> StripChart::ChannelValue(int channel, qint32 index) const
{
    if (!validChannel(channel) || !validIndex(index))
        return std::nullopt;
    const double v = m_channels[channel].values[static_cast<size_t>(index)];
    if (std::isnan(v))
        return std::nullopt;
    return v;
}

void StripChart::SetTimeRange(const QDateTime &start, const QDateTime &end)
{
    m_rangeStart = start.toMSecsSinceEpoch();
    m_rangeEnd = end.toMSecsSinceEpoch();
    changed();
}

QDateTime StripChart::TimeStart() const
{
    return QDateTime::fromMSecsSinceEpoch(m_rangeStart);
}

QDateTime StripChart::TimeEnd() const
{
    return QDateTime::fromMSecsSinceEpoch(m_rangeEnd);
}

void StripChart::SetTimeLabelFormat(const QString &pattern)
{
    m_timeFormat = pattern;
    m_xAxis->setFormat(StripChartDatePattern(pattern));
    changed();
}

void StripChart::SetYRange(double min, double max)
{
    m_yMin = min;
    m_yMax = max;
    // Auto-scaling holds every value the chart has.
    for (const Channel &c : m_channels)
        for (double v : c.values)
            widenY(v);
    changed();
}

void StripChart::AddTimeMarker(const QDateTime &when, const QColor &colour, int /*style*/, int width)
{
    m_markers.push_back({ when.toMSecsSinceEpoch(), colour, std::max(width, 1) });
    changed();
}

void StripChart::RemoveTimeMarkers()
{
    m_markers.clear();
    changed();
}

QDateTime StripChart::TimeMarkerTime(int marker) const
{
    if (marker < 0 || marker >= TimeMarkerCount())
        return {};
    return QDateTime::fromMSecsSinceEpoch(m_markers[static_cast<size_t>(marker)].msecs);
}

void StripChart::SetupMarkRow(
    int row, double height, const QString &fontName, int fontSize, const QColor &colour)
{
    if (row < 0 || row > 1)
        return;
    MarkRow &r = m_rows[row];
    r.height = height;
    r.font = QFont(fontName, fontSize);
    r.colour = colour;
    changed();
}

void StripChart::SetMarkRowHeight(int row, double height)
{
    if (row == 0 || row == 1) {
        m_rows[row].height = height;
        changed();
    }
}

void StripChart::SetMarkText(int row, qint32 index, const QString &text)
{
    if (row < 0 || row > 1 || !validIndex(index))
        return;
    if (text.isEmpty())
        m_rows[row].texts.remove(serialOf(index));
    else
        m_rows[row].texts.insert(serialOf(index), text);
    changed();
}

QString StripChart::MarkText(int row, qint32 index) const
{
    if (row < 0 || row > 1 || !validIndex(index))
        return {};
    return m_rows[row].texts.value(serialOf(index));
}

double StripChart::MarkRowHeight(int row) const
{
    return row == 0 || row == 1 ? m_rows[row].height : 0.0;
}

QList<QPair<qint32, QString>> StripChart::Marks(int row) const
{
    QList<QPair<qint32, QString>> out;
    if (row < 0 || row > 1)
        return out;
    for (auto it = m_rows[row].texts.cbegin(); it != m_rows[row].texts.cend(); ++it)
        out.append({ static_cast<qint32>(it.key() - m_firstSerial), it.value() });
    std::sort(out.begin(), out.end());
    return out;
}

void StripChart::SetBackgroundColor(const QColor &colour)
{
    m_background = colour;
    applyColours();
}

void StripChart::SetForegroundColor(const QColor &colour)
{
    m_foreground = colour;
    applyColours();
}

void StripChart::SetAccentColor(const QColor &colour)
{
    m_accent = colour;
    applyColours();
}

void StripChart::SetGridColor(const QColor &colour)
{
    m_grid = colour;
    applyColours();
}

void StripChart::applyColours()
{
    m_chart->setBackgroundBrush(m_background);
    m_chart->setPlotAreaBackgroundBrush(m_background);
    m_chart->setPlotAreaBackgroundVisible(true);
    m_chart->setTitleBrush(m_foreground);
    m_chart->legend()->setLabelColor(m_foreground);
    m_view->setBackgroundBrush(m_background);
    for (QAbstractAxis *a :
        { static_cast<QAbstractAxis *>(m_xAxis), static_cast<QAbstractAxis *>(m_yAxis) }) {
        a->setLabelsColor(m_foreground);
        a->setTitleBrush(m_foreground);
        a->setLinePenColor(m_foreground);
        a->setGridLineColor(m_grid);
        a->setMinorGridLineColor(m_grid);
    }
    // The minor divisions of the Y axis: faint, in the accent colour.
    QColor minor = m_accent;
    minor.setAlpha(90);
    m_yAxis->setMinorGridLinePen(QPen(minor, 1, Qt::DotLine));
}

void StripChart::channelChanged()
{
    m_channelsChanged = true;
    changed();
}

void StripChart::changed()
{
    m_fullRedraw = true;
    scheduleRender();
}

void StripChart::pointsChanged(qint64 serial)
{
    m_dirtyFrom = std::min(m_dirtyFrom, serial);
    scheduleRender();
}

void StripChart::scheduleRender()
{
    m_dirty = true;
    if (m_updateDepth > 0 || !isVisible() || m_renderQueued)
        return;
    // One drawing per turn of the event loop, however many changes came in it.
    m_renderQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_renderQueued = false;
        if (isVisible())
            Render();
    });
}

void StripChart::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Render();
}

void StripChart::Render()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    if (m_channelsChanged) {
        m_channelsChanged = false;
        for (Channel &c : m_channels) {
            c.series->setName(c.title);
            c.series->setColor(c.colour);
            c.series->setVisible(c.visible);
            const QList<QLegendMarker *> markers = m_chart->legend()->markers(c.series);
            for (QLegendMarker *m : markers)
                m->setVisible(c.inLegend);
        }
    }
    // The time axis moves in steps of whole pixels, one pixel ahead of the newest time: a new point
    // that stays within the step needs no new axis, and only its own columns are drawn again.
    const qint64 span = m_rangeEnd - m_rangeStart;
    const double width = m_lines->boundingRect().width();
    m_shownEnd = m_rangeEnd;
    if (span > 0 && width >= 1) {
        const qint64 step = std::max<qint64>(1, std::llround(static_cast<double>(span) / width));
        m_shownEnd = m_rangeEnd >= 0 ? (m_rangeEnd / step + 1) * step : -((-m_rangeEnd) / step) * step;
    }
    m_shownStart = m_shownEnd - span;
    bool full = std::exchange(m_fullRedraw, false);
    if (m_xAxis->min().toMSecsSinceEpoch() != m_shownStart
        || m_xAxis->max().toMSecsSinceEpoch() != m_shownEnd) {
        m_xAxis->setRange(
            QDateTime::fromMSecsSinceEpoch(m_shownStart), QDateTime::fromMSecsSinceEpoch(m_shownEnd));
        full = true;
    }
    if (m_yAxis->min() != m_yMin || m_yAxis->max() != m_yMax) {
        m_yAxis->setRange(m_yMin, m_yMax);
        full = true;
    }
    const qint64 from = std::exchange(m_dirtyFrom, std::numeric_limits<qint64>::max());
    if (full)
        m_lines->update();
    else if (from != std::numeric_limits<qint64>::max())
        m_lines->UpdateFrom(from - m_firstSerial);
}

StripChart::PrintResult StripChart::Print(QPrinter &printer)
{
    // A chart that was never shown has no size to draw at; it gets one of a landscape page.
    if (m_view->width() < 200 || m_view->height() < 150)
        resize(1000, 600);
    m_dirty = true;
    Render();
    QPainter painter;
    if (!painter.begin(&printer))
        return { kPrinterError, QStringLiteral("Printer error") };
    const QRect page = painter.viewport();
    const QFontMetrics fm(m_design.printCommentFont, &printer);
    const int commentHeight = fm.lineSpacing() * static_cast<int>(m_comments.size());
    const QRect chartArea(page.left(), page.top(), page.width(), std::max(page.height() - commentHeight, 1));
    const QSize source = m_view->viewport()->size();
    const qreal scale
        = std::min(chartArea.width() / qreal(source.width()), chartArea.height() / qreal(source.height()));
    const QRectF target(chartArea.topLeft(), QSizeF(source) * scale);
    m_view->render(&painter, target, m_view->viewport()->rect(), Qt::KeepAspectRatio);
    painter.setFont(m_design.printCommentFont);
    painter.setPen(Qt::black);
    int y = static_cast<int>(target.bottom()) + fm.ascent();
    for (const QString &line : std::as_const(m_comments)) {
        painter.drawText(page.left(), y, line);
        y += fm.lineSpacing();
    }
    if (!painter.end())
        return { kPrinterError, QStringLiteral("Printer error") };
    return {};
}
