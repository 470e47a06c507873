#pragma once
// The chamber window's trend chart page: the strip chart with the actual value and set point of both
// channels, its one-second and one-minute point buffers, the two views (one hour of seconds, 72 hours
// of minutes) rebuilt from those buffers, the menu over the chart (expand, print on black or white,
// reset) and the feed of every drawn point to the alarm monitor. The window's status timer calls
// PGraphUpdate once a second while the chamber is connected.
#include <QDateTime>
#include <QFrame>

#include <array>
#include <functional>

#include "logging/clsPointBuffer.h"

class QPrinter;
class QPushButton;
class QRadioButton;
class StripChart;
class TrendAlarmFeed;
class ChamberPageHost;
class ChamberLinkView;

class TrendChartPage : public QFrame
{
    Q_OBJECT
public:
    TrendChartPage(ChamberPageHost &host, ChamberLinkView &cntrlr, QWidget *parent = nullptr);
    ~TrendChartPage() override;

    // The alarm monitor fed with every drawn point; none until the window has one.
    void SetAlarmFeed(TrendAlarmFeed *feed) { m_alarms = feed; }

    // Records the tick's four values, draws the newest point (in the 72-hour view only on a new
    // minute) and feeds it to the alarm monitor; takes a requested reset and a changed view first.
    void PGraphUpdate(const QDateTime &dteTime);
    // Requests a reset of chart and buffers, taken by the next update.
    void PGraphReset();
    // Prepares the chart at window load.
    void PGraphInit();
    // 1: menu centred over the chart, "Expand"; 2: at the chart's right edge, "Collapse".
    void PGraphMenuSet(int intMode);
    void PGraphClearMarks();
    // Prints the chart with the chamber line, the alarm summary and the time of printing.
    void PPrintGraph(bool blnWhiteBackground);
    // Blows the chart up over the main window's client area, or puts it back.
    void PGraphExpand();
    // A click on the chart menu (0 expand, 1 print black, 2 print white, 3 reset); only while connected.
    void OnMenuClick(int index);

    // The point last drawn live; the alarm handler marks the chart there.
    QDateTime GraphTime() const { return m_dteGraphTime; }
    qint32 GraphIndex() const { return m_lngGraphIndex; }
    // The window's alarm set-up at load draws its first point itself.
    void SetGraphPoint(const QDateTime &when, qint32 index)
    {
        m_dteGraphTime = when;
        m_lngGraphIndex = index;
    }
    qint32 GraphYSum() const { return m_lngGraphYSum; }
    bool GraphExpanded() const { return m_blnGraphExpanded; }
    bool ResetRequested() const { return m_blnGraphReset; }

    StripChart *iscGraphTCP() const { return m_chart; }
    QFrame *fraGMenu() const { return m_menu; }
    QPushButton *cmdGMenu(int index) const { return m_menuButtons[static_cast<size_t>(index)]; }
    QRadioButton *optGraphcurrent() const { return m_optCurrent; }
    QRadioButton *optGraphHistory() const { return m_optHistory; }

    // The buffers, channel 1 at index 0 and channel 2 at index 1.
    const clsPointBuffer &SecActual(int channel) const { return m_pbSecActual[static_cast<size_t>(channel)]; }
    const clsPointBuffer &SecSetPT(int channel) const { return m_pbSecSetPT[static_cast<size_t>(channel)]; }
    const clsPointBuffer &MinActual(int channel) const { return m_pbMinActual[static_cast<size_t>(channel)]; }
    const clsPointBuffer &MinSetPT(int channel) const { return m_pbMinSetPT[static_cast<size_t>(channel)]; }

    // How a print gets its printer: set up by the operator's print dialog by default. Tests (and any
    // run without an operator) set up the printer themselves; false means nothing is printed.
    using PrinterSetup = std::function<bool(QPrinter &printer, QWidget *parent)>;
    static void SetPrinterSetup(PrinterSetup setup);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void applyScheme(bool white);
    void readValues();
    void rebuild(const QDateTime &dteTime, bool replay);
    void setViewRange(const QDateTime &dteTime);
    void placeOptions();
    void drawLive(const QDateTime &dteTime);

    ChamberPageHost &m_host;
    ChamberLinkView &m_cntrlr;
    TrendAlarmFeed *m_alarms = nullptr;

    StripChart *m_chart = nullptr;
    QFrame *m_menu = nullptr;
    std::array<QPushButton *, 4> m_menuButtons {};
    QRadioButton *m_optCurrent = nullptr;
    QRadioButton *m_optHistory = nullptr;

    float m_sngCH1Actual = 0, m_sngCH1SetPT = 0, m_sngCH2Actual = 0, m_sngCH2SetPT = 0;
    std::array<clsPointBuffer, 2> m_pbSecActual, m_pbSecSetPT, m_pbMinActual, m_pbMinSetPT;
    bool m_blnGraphReset = false;
    QDateTime m_dteGraphTime;
    qint32 m_lngGraphIndex = 0;
    qint32 m_lngGraphYSum = 0;
    bool m_blnGraphExpanded = false;

    // Kept by PGraphUpdate from one call to the next.
    bool m_started = false;
    QDateTime m_lastMinuteSample;
    bool m_lastOneHour = false;
};
