#pragma once
// What the trend chart page and the logging page need of the chamber window that holds them, and of
// the window's alarm monitor. The window implements both; tests give small fakes.
#include <QDateTime>
#include <QSize>
#include <QString>

class QWidget;

class ChamberPageHost
{
public:
    virtual ~ChamberPageHost() = default;
    // The raw text the status decoders left for a data code (the window's data label caption).
    virtual QString DataText(qint32 code) const = 0;
    // The category of the chamber messages the pages send: "Application Error".
    static constexpr qint32 kApplicationError = 5002;
    // A chamber message: stored in the error log and listed (category 5002: "Application Error").
    virtual void LogChamberMsg(qint32 code, const QString &source, const QString &message, qint32 category)
        = 0;
    // The window's status line.
    virtual void ShowStatusMsg(const QString &message, bool hold) = 0;
    // The focus goes back to the model's tab control.
    virtual void FocusTabControl() { }
    virtual bool WindowEnabled() const { return true; }

    // ----- the chart expanded over the main window's client area; null widgets are passed over -----
    virtual QWidget *ChamberWindow() { return nullptr; } // the window as the main window places it
    virtual QSize MainClientSize() const { return {}; }
    virtual QWidget *ModelPanel() { return nullptr; } // the controller model's panel
    virtual QWidget *BottomPicture() { return nullptr; } // the picture box at the window's bottom
    // The caption of the current tab of the model's tab control.
    virtual QString CurrentTabCaption() const { return {}; }
    // The "STATUS" panel of the window's caption status bar.
    virtual void SetStatusPanelText(const QString &) { }
    // The chart was expanded or put back: while it is expanded the window also shows its status texts
    // on the message line.
    virtual void GraphExpanded(bool) { }

    // ----- logging -----
    // The "LogSet" panel of the window's caption status bar.
    virtual void SetLogSetPanel(const QString &) { }
    // Opens the key pad for the logging interval ("Logging Interval", returning to the "Logging"
    // tab); its commit goes to LoggingPage::FCommitLogInterval.
    virtual void ShowIntervalKeyPad(const QString &) { }
};

// The alarm monitor as the chart feeds it: the four latest values, then the time and chart index of
// the point they were drawn at; and the summary printed under the chart.
class TrendAlarmFeed
{
public:
    virtual ~TrendAlarmFeed() = default;
    virtual void FeedValues(float ch1SetPT, float ch1Actual, float ch2SetPT, float ch2Actual) = 0;
    virtual void FeedPoint(const QDateTime &when, qint32 index) = 0;
    // Fixed-column lines, each ended by a carriage return; empty when nothing is to report.
    virtual QString AlarmPrintList() const = 0;
};
