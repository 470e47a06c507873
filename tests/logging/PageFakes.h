#pragma once
// A chamber window and a controller link as the chart and logging pages see them, set by the test:
// data texts by code, the messages and status lines the pages gave, the link's flags.
#include <QDateTime>
#include <QStringList>

#include <map>

#include "logging/ChamberLinkView.h"
#include "logging/ChamberPageHost.h"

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
    DbFailure SaveLogSetup(const QString &text) override
    {
        logSetup = text;
        savedSetups.append(text);
        return {};
    }
};

struct FakePageHost : ChamberPageHost {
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
    QString logSetPanel;
    QStringList keyPads;
    void SetLogSetPanel(const QString &text) override { logSetPanel = text; }
    void ShowIntervalKeyPad(const QString &value) override { keyPads.append(value); }
};
