#pragma once
// A trend chart page on a fake chamber window: data texts by code, the messages it was given, and an
// alarm monitor that records what it was fed.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

#include "core/ControllerModels.h"
#include "logging/ChamberLinkView.h"
#include "logging/TrendChart.h"
#include "logging/TrendChartHost.h"

// The link as a test sets it.
struct FakeLink : ChamberLinkView {
    qint32 chamberId = 7;
    qint32 interfaceId = 0;
    QString chamberName = QStringLiteral(" Oven 2");
    QString chamberDesc, controllerName;
    QDateTime currentTime;
    bool portOpen = false, conStatus = false, scaleSet = true, celsius = true;
    bool logEnable = false, logTimerStopped = true, logSetupFlag = false, exportFolderSetup = false;
    QString logSetup = QStringLiteral("10,0,0,0,0,0,0,0,0;0");
    QStringList savedSetups;

    qint32 ChamberID() const override { return chamberId; }
    qint32 InterfaceID() const override { return interfaceId; }
    QString ChamberName() const override { return chamberName; }
    QString ChamberDesc() const override { return chamberDesc; }
    QString ControllerName() const override { return controllerName; }
    QDateTime CurrentTime() const override { return currentTime; }
    bool PortOpen() const override { return portOpen; }
    bool ConStatus() const override { return conStatus; }
    bool ScaleSet() const override { return scaleSet; }
    bool TempModeCelsius() const override { return celsius; }
    bool LogEnable() const override { return logEnable; }
    void setLogEnable(bool v) override { logEnable = v; }
    bool LogTimerStopped() const override { return logTimerStopped; }
    void setLogTimerStopped(bool v) override { logTimerStopped = v; }
    bool LogSetupFlag() const override { return logSetupFlag; }
    void setLogSetupFlag(bool v) override { logSetupFlag = v; }
    bool ExportFolderSetup() const override { return exportFolderSetup; }
    void setExportFolderSetup(bool v) override { exportFolderSetup = v; }
    QString LogSetup() const override { return logSetup; }
    void SaveLogSetup(const QString &text) override
    {
        logSetup = text;
        savedSetups.append(text);
    }
};

struct FakeTrendHost : TrendChartHost {
    std::map<qint32, QString> texts;
    QStringList messages; // "code|source|message|category"
    QStringList status;
    QString tabCaption = QStringLiteral("Graph");
    QWidget *window = nullptr;
    QWidget *panel = nullptr;
    QWidget *picture = nullptr;
    QSize clientSize;
    QString statusPanel = QStringLiteral("unchanged");

    QString DataText(qint32 code) const override
    {
        const auto it = texts.find(code);
        return it == texts.end() ? QString() : it->second;
    }
    void LogChamberMsg(qint32 code, const QString &source, const QString &message, qint32 category) override
    {
        messages.append(QStringLiteral("%1|%2|%3|%4").arg(code).arg(source, message).arg(category));
    }
    void ShowStatusMsg(const QString &message, bool) override { status.append(message); }
    QWidget *ChamberWindow() override { return window; }
    QSize MainClientSize() const override { return clientSize; }
    QWidget *ModelPanel() override { return panel; }
    QWidget *BottomPicture() override { return picture; }
    QString CurrentTabCaption() const override { return tabCaption; }
    void SetStatusPanelText(const QString &text) override { statusPanel = text; }
};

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

struct TrendChartFixture : ::testing::Test {
    FakeTrendHost host;
    FakeAlarmFeed alarms;
    FakeLink link;
    std::unique_ptr<TrendChart> chart;

    void SetUp() override { makeChart(InterfaceId::QY3); }
    void makeChart(InterfaceId model)
    {
        link.interfaceId = ToId(model);
        chart = std::make_unique<TrendChart>(host, link);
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
