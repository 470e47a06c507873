#pragma once
// What the main window reads of a chamber window: which chamber it shows and the status text for the
// status bar. The chamber window implements it beside ChamberWindowLoader; its close handler applies
// the chamber's close rules by CloseReason, and its unload marks the chamber not loaded and sets
// GB_blnChamberListChanged so that the Chambers menu offers the chamber again.
#include <QString>
#include <QWidget>

class ChamberWindowView
{
public:
    virtual ~ChamberWindowView() = default;
    virtual qint32 ChamberID() const = 0;
    virtual QString ChamberName() const = 0;
    // The link's status text, five blanks, the chamber alarm text, five blanks, the program alarm
    // text. Reading it clears ChamberStatusChange.
    virtual QString ChamberStatus() = 0;
    // True when the status or alarm texts changed since ChamberStatus was last read.
    virtual bool ChamberStatusChange() const = 0;
};

// The chamber window behind a window (an MDI child's widget), or nullptr when it is another window.
inline ChamberWindowView *FChamberWindowOf(QWidget *window)
{
    return dynamic_cast<ChamberWindowView *>(window);
}
