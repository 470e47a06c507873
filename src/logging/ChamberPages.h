#pragma once
// The trend chart, logging and unit-under-test pages of one chamber window, over the window's model:
// made once per window when its services are made, shared by the three services that the window
// drives (TrendChart, DataLogging and UutControls of chamber/ChamberServices.h), and gone with the
// last of them. The Qt window places the pages in its frames; until then (and in tests of the model
// alone) they have no parent and are owned here.
//
// Other services of the same window reach the pages with For(host): the alarm monitor feeds on the
// chart (Chart().SetAlarmFeed) and marks it at GraphTime()/GraphIndex(); the sensor box adds its log
// columns (Logging().AddLogColumnSource).
#include <QObject>
#include <QPointer>
#include <QTabWidget>

#include <array>
#include <memory>

#include "logging/ChamberLinkView.h"
#include "logging/ChamberPageHost.h"

class ChamberWindowHost;
class DisplayUUT;
class LogUUTCTL;
class LoggingPage;
class TrendChartPage;

class ChamberPages : public QObject, public ChamberPageHost
{
    Q_OBJECT
public:
    // The window's pages, made at the first call for the window.
    static std::shared_ptr<ChamberPages> For(ChamberWindowHost &host);
    // The window's pages while they exist; nullptr otherwise.
    static std::shared_ptr<ChamberPages> Find(const ChamberWindowHost &host);

    explicit ChamberPages(ChamberWindowHost &host);
    ~ChamberPages() override;

    ChamberWindowHost &Host() { return m_host; }
    ChamberLinkView &Link() { return m_link; }
    TrendChartPage &Chart() { return *m_chart; }
    LoggingPage &Logging() { return *m_logging; }
    // The Tavrel 5's unit-under-test pages ("Export Enables", then "UUT 1" to "UUT 8"); nullptr for
    // the other models.
    QTabWidget *UutPages() const { return m_uutPages; }
    LogUUTCTL *UutSelection() const { return m_uutSelection; }
    DisplayUUT *Uut(int n) const;

    // ----- ChamberPageHost -----
    QString DataText(qint32 code) const override;
    void LogChamberMsg(qint32 code, const QString &source, const QString &message, qint32 category) override;
    void ShowStatusMsg(const QString &message, bool hold) override;
    void FocusTabControl() override;
    bool WindowEnabled() const override;
    QWidget *ChamberWindow() override;
    QSize MainClientSize() const override;
    QWidget *ModelPanel() override;
    QWidget *BottomPicture() override;
    QString CurrentTabCaption() const override;
    void SetStatusPanelText(const QString &text) override;
    void GraphExpanded(bool expanded) override;
    void SetLogSetPanel(const QString &text) override;
    void ShowIntervalKeyPad(const QString &interval) override;

private:
    QWidget *windowControl(const QString &name, int index) const;
    // The model's tab control, whose pages hold the chart and the logging page; none until the window
    // has placed them.
    QTabWidget *tabControl() const;
    void buildUutPages();

    ChamberWindowHost &m_host;
    LinkViewOver m_link;
    QPointer<TrendChartPage> m_chart;
    QPointer<LoggingPage> m_logging;
    QPointer<QTabWidget> m_uutPages;
    LogUUTCTL *m_uutSelection = nullptr;
    std::array<DisplayUUT *, 8> m_uuts {};
};
