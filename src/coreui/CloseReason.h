#pragma once
// Closing a window for a reason (core/CloseReason.h) and reading the reason in its close handler.
#include "core/CloseReason.h"

#include <functional>

class QWidget;

// Asks window to close for reason; its close handler reads the reason with FCloseReason. An MDI child
// is closed through its sub-window, as the area's own close box does. True when it closed.
bool PCloseWindow(QWidget *window, CloseReason reason);

// Inside a close handler: the reason the window is being closed. A close that did not come through
// PCloseWindow (the close box, a plain close()) reads as crCloseBox.
CloseReason FCloseReason(const QWidget *window);

// True while a close for reason runs, the innermost or one it is nested in: a window the main window
// closes as it ends the program for the operating system's request reads crProgram as its own reason,
// and this tells it that nobody is there to answer a question.
bool FClosingFor(CloseReason reason);

// Runs work as a close of window for reason, read by FCloseReason and FClosingFor as PCloseWindow's
// close is: for an end that cannot go through the window's own close, because a close of that window
// is already running (Qt closes a window once at a time, and a close asked for meanwhile returns at
// once without an event).
void PRunAsClose(QWidget *window, CloseReason reason, const std::function<void()> &work);
