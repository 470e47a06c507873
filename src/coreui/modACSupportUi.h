#pragma once
// The start-up services' window side: the main window's first set-up, window icons, and the message
// box that carries a fatal start-up error.
class QWidget;

// Resets the per-run state, loads the resource texts, titles the main window (and its About item),
// keeps the debug menu hidden unless the debug facility is on, and shows the window.
void PInitMainWindow(QWidget *mainWindow);

// Gives a window the main window's icon.
void PSetFormIcon(QWidget *window);

// Makes the fatal start-up exit show its critical message box (see PFatalExit).
void PRegisterFatalMessageBox();
