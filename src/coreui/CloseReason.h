#pragma once
// Why a window is being closed. Windows that refuse some closes (the main window, the chamber windows)
// decide by the reason: the operator's close box, the program itself, the desktop session ending, the
// operating system asking the program to end, or the main window closing its children.
class QWidget;

enum CloseReason : int {
    crCloseBox = 0, // the window's close box or system menu
    crProgram = 1, // the program closes it (File > Exit, the main window's shut-down)
    crSessionEnd = 2, // the desktop session is ending
    crOsRequest = 3, // the operating system asks the program to end (SIGTERM, SIGINT, SIGHUP)
    crParentClosing = 4, // the main window is closing and takes its children with it
};

// Asks window to close for reason; its close handler reads the reason with FCloseReason. An MDI child
// is closed through its sub-window, as the area's own close box does. True when it closed.
bool PCloseWindow(QWidget *window, CloseReason reason);

// Inside a close handler: the reason the window is being closed. A close that did not come through
// PCloseWindow (the close box, a plain close()) reads as crCloseBox.
CloseReason FCloseReason(const QWidget *window);
