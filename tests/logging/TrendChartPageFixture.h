#pragma once
// A trend chart page on a fake chamber window, with an alarm monitor that records what it was fed.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

#include "core/ControllerModels.h"
#include "PageFakes.h"
#include "logging/TrendChartPage.h"
#include "logging/ChamberPageHost.h"

struct FakeAlarmFeed : TrendAlarmFeed {
    struct Values {
        float sp1, act1, sp2, act2;
    };
    std::vector<Values> values;
    std::vector<std::pair<QDateTime, qint32>> points;
    QString printList;
    void FeedValues(float sp1, float act1, float sp2, float act2) override
    {
        values.push_back({ sp1, act1, sp2, act2 });
    }
    void FeedPoint(const QDateTime &when, qint32 index) override { points.emplace_back(when, index); }
    QString AlarmPrintList() const override { return printList; }
};

struct TrendChartPageFixture : ::testing::Test {
    FakePageHost host;
    FakeAlarmFeed alarms;
    FakeLink link;
    std::unique_ptr<TrendChartPage> chart;

    void SetUp() override { makeChart(InterfaceId::QY3); }
    void makeChart(InterfaceId model)
    {
        link.interfaceId = ToId(model);
        chart = std::make_unique<TrendChartPage>(host, link);
        chart->resize(800, 400);
        chart->SetAlarmFeed(&alarms);
        chart->PGraphInit();
    }
    // The Tavrel 3's four plotted labels.
    void setValues(const char *act1, const char *sp1, const char *act2, const char *sp2)
    {
        host.texts[108] = QLatin1String(act1);
        host.texts[106] = QLatin1String(sp1);
        host.texts[109] = QLatin1String(act2);
        host.texts[107] = QLatin1String(sp2);
    }
    void connectAndTick(const QDateTime &t)
    {
        chart->PGraphReset();
        chart->PGraphUpdate(t);
    }
};
