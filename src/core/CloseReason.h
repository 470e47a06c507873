#pragma once
// Why a window is being closed. Windows that refuse some closes (the main window, the chamber windows,
// Ovelin's window) decide by the reason: the operator's close box, the program itself, the desktop
// session ending, the operating system asking the program to end, or the main window closing its
// children. Plain values, so that code without widgets (Ovelin's engine) decides by them too; asking
// a window to close for a reason is coreui/CloseReason.h.
enum CloseReason : int {
    crCloseBox = 0, // the window's close box or system menu
    crProgram = 1, // the program closes it (File > Exit, the main window's shut-down)
    crSessionEnd = 2, // the desktop session is ending
    crOsRequest = 3, // the operating system asks the program to end (SIGTERM, SIGINT, SIGHUP)
    crParentClosing = 4, // the main window is closing and takes its children with it
};
