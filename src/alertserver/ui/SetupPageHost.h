#pragma once
// The set-up frame as its pages see it: the one way a page reaches the engine, the frame's tabs and
// panels, its focus requests, its change warnings and the window's message box. SetupFrame implements
// it and holds the pages; a page includes this, never the frame.
#include <QString>

class AlertEngine;

class SetupPageHost
{
public:
    virtual ~SetupPageHost() = default;

    virtual AlertEngine &engine() = 0;
    // Tells the views to show the state again.
    virtual void notifyChanged() = 0;
    // Hides the three change warnings (and shows "Detail" again).
    virtual void HideWarnings() = 0;
    // Gives the focus to the named control.
    virtual void SetFocus(const QString &name) = 0;
    // Shows the frame of the named page, or focuses a panel's first control ("New", "Edit").
    virtual void TabSet(const QString &name) = 0;
    // Chooses a tab as a click would (the change guard runs); the caption of the current tab.
    virtual void setTab(int index) = 0;
    virtual QString CurrentTabCaption() const = 0;
    // The window's message box (see AlertOperator::ProfileMsgBox); 0 after an error.
    virtual int ProfileMsgBox(const QString &prompt, int buttons, const QString &title) = 0;
};
