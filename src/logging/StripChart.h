#pragma once
// The strip chart the chamber windows draw their trends on: one shared time axis whose points are
// added with their time and answer a data index, per-channel values at a data index, two rows of
// short text marks placed at data indexes, vertical time markers, comment lines for printing, and
// the colours of a screen or a print scheme. Drawing is Qt Charts; the chart's data live here, so
// what a caller wrote can be read back whether or not the chart is on screen, and a chart that is
// not shown costs only the bookkeeping (it is drawn from the data when it is shown again).
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <limits>
#include <optional>
#include <vector>

class QChart;
class QChartView;
class QDateTimeAxis;
class StripChartLines;
class QLineSeries;
class QPainter;
class QPrinter;
class QValueAxis;

// The system's date pattern as Qt's: "nn" is minutes, "mm" months unless it follows an hour and a
// colon, "am/pm" and "AM/PM" a 12-hour clock with "am"/"pm" (Qt has no one-letter "a/p"; it becomes
// "ap"); other letters stand as literal text.
QString StripChartDatePattern(const QString &systemPattern);

// How the chart looks apart from its data: set once by the window that owns the chart.
struct StripChartDesign {
    QString title;
    QString xAxisTitle;
    QString yAxisTitle;
    int xMajorTicks = 4;
    int xMinorTicks = 5;
    int yMajorTicks = 5;
    int yMinorTicks = 4;
    QFont font; // title, axis labels, axis titles and legend
    QFont printCommentFont;
    QMargins outerMargins;
};

class StripChart : public QWidget
{
    Q_OBJECT
public:
    explicit StripChart(QWidget *parent = nullptr);
    ~StripChart() override;

    void SetDesign(const StripChartDesign &design);

    // Channels, in the order they were added (index 0 first).
    int AddChannel(const QString &title, const QColor &colour);
    int ChannelCount() const { return static_cast<int>(m_channels.size()); }
    void SetChannelVisible(int channel, bool visible);
    void SetChannelVisibleInLegend(int channel, bool visible);
    void SetChannelTitle(int channel, const QString &title);
    void SetChannelColor(int channel, const QColor &colour);
    bool ChannelVisible(int channel) const;
    bool ChannelVisibleInLegend(int channel) const;
    QString ChannelTitle(int channel) const;
    QColor ChannelColor(int channel) const;

    // Changes between BeginUpdate and EndUpdate are drawn once, at the end. Brackets may nest.
    void BeginUpdate();
    void EndUpdate();

    // Drops every point (with its marks) of every channel.
    void ClearData();
    // At least this many points are kept; beyond it the oldest point goes (and the data indexes of
    // the others move down by one).
    void SetBufferSize(int points);
    int BufferSize() const { return m_bufferSize; }
    // Appends a point on the time axis and answers its data index. A time past the end of the time
    // range scrolls the range along, keeping its span.
    qint32 AddTimePoint(const QDateTime &when);
    // The channel's value at a data index; widens the Y range when the value lies outside it.
    void SetChannelValue(int channel, qint32 index, double value);
    qint32 DataPointCount() const { return static_cast<qint32>(m_times.size()); }
    QDateTime PointTime(qint32 index) const;
    // Nothing for a point whose channel value was never set (the line passes over it).
    std::optional<double> ChannelValue(int channel, qint32 index) const;

    void SetTimeRange(const QDateTime &start, const QDateTime &end);
    QDateTime TimeStart() const;
    QDateTime TimeEnd() const;
    // The system's date pattern for the time labels: "hh:nn:ssam/pm", "mm/dd hh:nnam/pm" and the like
    // (nn minutes, mm months unless after an hour, am/pm a 12-hour clock with "am"/"pm").
    void SetTimeLabelFormat(const QString &pattern);
    // The range the time axis shows once drawn: the time range moved on in whole-pixel steps, so that
    // it ends up to one pixel after the newest time.
    QDateTime ShownTimeStart() const { return QDateTime::fromMSecsSinceEpoch(m_shownStart); }
    QDateTime ShownTimeEnd() const { return QDateTime::fromMSecsSinceEpoch(m_shownEnd); }
    QString TimeLabelFormat() const { return m_timeFormat; }

    // The Y range as set; auto-scaling widens it to hold every value, so read it back.
    void SetYRange(double min, double max);
    double YMin() const { return m_yMin; }
    double YMax() const { return m_yMax; }

    // Vertical time markers; all of them go at once.
    void AddTimeMarker(const QDateTime &when, const QColor &colour, int style, int width);
    void RemoveTimeMarkers();
    int TimeMarkerCount() const { return static_cast<int>(m_markers.size()); }
    QDateTime TimeMarkerTime(int marker) const;

    // Two rows of short texts (rows 0 and 1), each drawn at its own height (a Y value) in its own font
    // and colour. An empty text removes the mark.
    void SetupMarkRow(int row, double height, const QString &fontName, int fontSize, const QColor &colour);
    void SetMarkRowHeight(int row, double height);
    void SetMarkText(int row, qint32 index, const QString &text);
    QString MarkText(int row, qint32 index) const;
    double MarkRowHeight(int row) const;
    // The marks of a row by data index, for reading back.
    QList<QPair<qint32, QString>> Marks(int row) const;

    // Lines printed under the chart.
    void AddPrintComment(const QString &line) { m_comments.append(line); }
    void ClearPrintComments() { m_comments.clear(); }
    QStringList PrintComments() const { return m_comments; }
    struct PrintResult {
        qint32 number = 0; // 0: printed
        QString description;
    };
    // Prints the chart and its comment lines on one page of a printer already set up (orientation,
    // margins, output). A printer that cannot start a page is reported, nothing thrown.
    PrintResult Print(QPrinter &printer);

    // Colours: the background of the chart and its plot area; the foreground of titles, axis labels,
    // ticks and legend texts; the minor ticks of the Y axis; the grid lines.
    void SetBackgroundColor(const QColor &colour);
    void SetForegroundColor(const QColor &colour);
    void SetAccentColor(const QColor &colour);
    void SetGridColor(const QColor &colour);
    QColor BackgroundColor() const { return m_background; }
    QColor ForegroundColor() const { return m_foreground; }

    QString Tag() const { return m_tag; }
    void SetTag(const QString &tag) { m_tag = tag; }

    // Draws the pending changes now (tests, and the print, which needs a drawn chart).
    void Render();

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend class StripChartLines;

    struct Channel {
        QString title;
        QColor colour;
        bool visible = true;
        bool inLegend = true;
        std::deque<double> values; // NaN: never set at that point
        QLineSeries *series = nullptr;
    };
    struct Marker {
        qint64 msecs;
        QColor colour;
        int width;
    };
    struct MarkRow {
        double height = 0;
        QFont font;
        QColor colour;
        QHash<qint64, QString> texts; // by the serial number of the point
    };

    bool validChannel(int channel) const { return channel >= 0 && channel < ChannelCount(); }
    bool validIndex(qint32 index) const { return index >= 0 && index < DataPointCount(); }
    void dropOldest();
    void widenY(double value);
    // A change that needs the whole chart drawn again.
    void changed();
    // Points from this serial number on were added or set.
    void pointsChanged(qint64 serial);
    void scheduleRender();
    void channelChanged();
    void applyColours();
    qint64 serialOf(qint32 index) const { return m_firstSerial + index; }

    QChartView *m_view = nullptr;
    QChart *m_chart = nullptr;
    QDateTimeAxis *m_xAxis = nullptr;
    QValueAxis *m_yAxis = nullptr;
    StripChartLines *m_lines = nullptr;

    std::vector<Channel> m_channels;
    std::deque<qint64> m_times; // msecs since the epoch, one per data index
    qint64 m_firstSerial = 0; // serial number of data index 0
    int m_bufferSize = 4500;
    qint64 m_rangeStart = 0;
    qint64 m_rangeEnd = 0;
    QString m_timeFormat;
    double m_yMin = 0;
    double m_yMax = 100;
    std::vector<Marker> m_markers;
    MarkRow m_rows[2];
    QStringList m_comments;
    QColor m_background = Qt::black;
    QColor m_foreground = Qt::white;
    QColor m_accent = Qt::red;
    QColor m_grid = Qt::gray;
    QString m_tag;
    StripChartDesign m_design;

    int m_updateDepth = 0;
    bool m_dirty = true;
    bool m_renderQueued = false;
    bool m_channelsChanged = true;
    bool m_fullRedraw = true;
    qint64 m_dirtyFrom = std::numeric_limits<qint64>::max();
    // The time range the axis shows (see Render).
    qint64 m_shownStart = 0;
    qint64 m_shownEnd = 0;
};
