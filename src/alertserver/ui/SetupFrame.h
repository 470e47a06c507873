#pragma once
// The set-up side of the server window without its widgets: the four set-up pages on the tab control
// SSTab1 beside the engine's two history pages, the switching of page frames (TabSet), the change
// guard that keeps a page with edits neither accepted nor cancelled in front, the panels laid over the
// tab control, and the status report panel's buttons.
//
// Tabs: 0 "Email History", 1 "Fax History" (the engine's), 2 "Recipients", 3 "Comm Setup",
// 4 "Alarm Setup", 5 "Alarm Priority".
#include <QObject>
#include <QString>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>

#include "alertserver/ui/AlarmPriorityPage.h"
#include "alertserver/ui/AlarmSetupPage.h"
#include "alertserver/ui/CommSetupPage.h"
#include "alertserver/ui/RecipientsPage.h"
#include "alertserver/ui/SetupControl.h"
#include "alertserver/ui/SetupPageHost.h"

class AlertEngine;
class AlertOperator;

class SetupFrame : public QObject, public SetupPageHost
{
    Q_OBJECT
    // First: the pages reach the engine through the frame while they are built.
    AlertEngine &m_engine;

public:
    // Without the server window (the pages alone), the engine's questions come up in unparented
    // message boxes for as long as the frame lives.
    explicit SetupFrame(AlertEngine &engine, QObject *parent = nullptr);
    ~SetupFrame() override;

    AlertEngine &engine() override { return m_engine; }

    RecipientsPage recipients;
    CommSetupPage comm;
    AlarmSetupPage alarms;
    AlarmPriorityPage priority;

    static constexpr int kTabs = 6;
    static const std::array<QString, kTabs> &TabCaptions();

    // The current tab of SSTab1.
    int SSTab1 = 0;
    // One frame per page: shown and enabled only for the page in front.
    std::array<SetupControl, kTabs> Frame1;
    // The warnings of Comm Setup (0), Alarm Setup (1) and Alarm Priority (2).
    std::array<SetupControl, 3> lblChangeWarning;
    // "Detail" on Comm Setup; it shares its line with the Comm Setup warning.
    SetupControl cmdStatus;
    // The status report panel (picStatus); the start-up modem notice is the engine's picMsgBoxVisible.
    SetupControl picStatus;
    // The control the code last gave the focus (its object name, empty for none), and a count of
    // those requests, so a view moves the focus once per request.
    QString focus;
    int focusRequests = 0;
    void SetFocus(const QString &name) override
    {
        focus = name;
        ++focusRequests;
    }

    // After the engine's load: fills the pages from the loaded set-up, shows the first page and marks
    // every page clean.
    void Load();

    // Shows the frame of the named page, or focuses a panel's first control ("New", "Edit", "Status
    // Report"); every other frame is hidden and disabled.
    void TabSet(const QString &name) override;
    void PTabFrameStyle();

    // A tab is chosen (by the operator or by code): when it differs from the current one the tab
    // changes and the change guard runs with the previous tab.
    void setTab(int index) override;
    QString CurrentTabCaption() const override { return TabCaptions().at(SSTab1); }
    // The change guard: while any set-up page holds edits the tab goes back to the previous one and
    // the warnings show; otherwise the new tab's frame is shown.
    void SSTab1_Click(int previousTab);
    bool AnyPageChanged() const;
    // Every dirty and clean mark hides the three warnings (and shows "Detail" again).
    void HideWarnings() override;

    // The window's message box (frmMsgBox over the window, the engine's operator); 0 after an error.
    int ProfileMsgBox(const QString &prompt, int buttons, const QString &title) override;

    // ---- The status report panel and the start-up notice -------------------------------------------
    void cmdStatus_Click();
    void cmdStatusClose_Click();
    void cmdStatusClear_Click();
    // Opens REzevEzuLog.txt with the desktop's viewer for text files; nothing is run by name.
    void cmdViewLogFile_Click();
    void cmdCloseMsgBox_Click();
    // How a file is handed to the desktop's viewer (QDesktopServices unless a test replaces it).
    std::function<bool(const QUrl &url)> openUrl;

    // Tells the views to show the state again.
    void notifyChanged() override { emit changed(); }

signals:
    void changed();

private:
    bool m_guardBusy = false;
    std::unique_ptr<AlertOperator> m_standIn; // the operator while no window is there
};
