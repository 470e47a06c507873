#include "logging/LoggingParts.h"

#include <QCheckBox>
#include <QTabWidget>

#include "chamber/ChamberServices.h"
#include "logging/ChamberModeSetup.h"
#include "logging/ChamberPages.h"
#include "logging/DisplayUUT.h"
#include "logging/LogUUTCTL.h"
#include "logging/LoggingPage.h"
#include "logging/StripChart.h"
#include "logging/TrendChartPage.h"

namespace
{

class ChartService : public TrendChart
{
public:
    explicit ChartService(std::shared_ptr<ChamberPages> pages)
        : m_pages(std::move(pages))
    {
    }
    void PGraphUpdate(const QDateTime &when) override { m_pages->Chart().PGraphUpdate(when); }
    void PGraphReset() override { m_pages->Chart().PGraphReset(); }
    void PGraphExpand() override { m_pages->Chart().PGraphExpand(); }
    bool Expanded() const override { return m_pages->Chart().GraphExpanded(); }
    qint32 TimeIndex(const QDateTime &when) override
    {
        TrendChartPage &chart = m_pages->Chart();
        const qint32 index = chart.iscGraphTCP()->AddTimePoint(when);
        chart.SetGraphPoint(when, index);
        return index;
    }
    ServicePage Page() override { return { &m_pages->Chart(), "fraAUtils", 1 }; }
    void SetChannelTitle(int channel, const QString &title) override
    {
        m_pages->Chart().iscGraphTCP()->SetChannelTitle(channel, title);
    }

private:
    std::shared_ptr<ChamberPages> m_pages;
};

class LoggingService : public DataLogging
{
public:
    explicit LoggingService(std::shared_ptr<ChamberPages> pages)
        : m_pages(std::move(pages))
    {
    }
    void OnLogButtonClick(int index) override { m_pages->Logging().OnLogButtonClick(index); }
    void PEnableLogSelect(bool enable) override { m_pages->Logging().PEnableLogSelect(enable); }
    void PLoggingOff() override { m_pages->Logging().PStopForDisconnect(); }
    void PChamberModeSetup() override
    {
        ::PChamberModeSetup(m_pages->Host(), *m_pages->Chart().iscGraphTCP(), m_pages->Logging());
        // The stored set-up then sets the boxes' values, leaving the mode's enables and visibility.
        m_pages->Logging().PLoadLogSetup();
    }
    QString FCommitLogInterval(const QString &entry) override
    {
        return m_pages->Logging().FCommitLogInterval(entry);
    }
    ServicePage Page() override { return { &m_pages->Logging(), "fraAUtils", 3 }; }
    void SetLogFieldCaption(int index, const QString &caption) override
    {
        if (index >= 1 && index <= 8)
            m_pages->Logging().chkField(index)->setText(caption);
    }

private:
    std::shared_ptr<ChamberPages> m_pages;
};

class UutService : public UutControls
{
public:
    explicit UutService(std::shared_ptr<ChamberPages> pages)
        : m_pages(std::move(pages))
    {
    }
    void SET_UUT_SCANMODE(int mode) override
    {
        if (LogUUTCTL *s = m_pages->UutSelection())
            s->SET_UUT_SCANMODE(static_cast<qint16>(mode));
    }
    void SET_UUT_ENABLE(int uut, int mode) override
    {
        if (LogUUTCTL *s = m_pages->UutSelection())
            s->SET_UUT_ENABLE(static_cast<qint16>(uut), static_cast<qint16>(mode));
    }
    bool UUT_DEV_INSTALLED(int uut) const override
    {
        const LogUUTCTL *s = m_pages->UutSelection();
        return s && s->UUT_DEV_INSTALLED(static_cast<qint16>(uut));
    }
    void SetVals(int uut, const QString &values) override
    {
        if (DisplayUUT *d = m_pages->Uut(uut))
            d->SetVals(values);
    }
    void SetVisible(int uut, bool visible) override
    {
        if (DisplayUUT *d = m_pages->Uut(uut))
            d->setVisible(visible);
    }
    // The Tavrel 5 shows them on its "UUTs" event page.
    ServicePage Page() override { return { m_pages->UutPages(), "fraInfo3", 4 }; }

private:
    std::shared_ptr<ChamberPages> m_pages;
};

} // namespace

void RegisterLoggingParts()
{
    ChamberServiceMakers &m = ChamberServiceRegistry();
    m.trendChart = [](ChamberWindowHost &host) -> std::unique_ptr<TrendChart> {
        return std::make_unique<ChartService>(ChamberPages::For(host));
    };
    m.logging = [](ChamberWindowHost &host) -> std::unique_ptr<DataLogging> {
        return std::make_unique<LoggingService>(ChamberPages::For(host));
    };
    m.uut = [](ChamberWindowHost &host) -> std::unique_ptr<UutControls> {
        return std::make_unique<UutService>(ChamberPages::For(host));
    };
}
