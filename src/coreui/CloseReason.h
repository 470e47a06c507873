#pragma once
// Closing a window for a reason (core/CloseReason.h) and reading the reason in its close handler.
#include "core/CloseReason.h"

class QWidget;

// Asks window to close for reason; its close handler reads the reason with FCloseReason. An MDI child
// is closed through its sub-window, as the area's own close box does. True when it closed.
bool PCloseWindow(QWidget *window, CloseReason reason);

// Inside a close handler: the reason the window is being closed. A close that did not come through
// PCloseWindow (the close box, a plain close()) reads as crCloseBox.
CloseReason FCloseReason(const QWidget *window);
