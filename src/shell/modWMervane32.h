#pragma once
// The program's entry and the hand-over from start-up to the windows.
#include <QLoggingCategory>

class QMainWindow;

Q_DECLARE_LOGGING_CATEGORY(lcStartup)

// Runs the start-up services in order (instance check, paths, database objects, command line), writes
// the first session-log record and opens the splash window or, when the splash option is off, the main
// window. Returns when the windows are up; the program then lives in the event loop. A fatal start-up
// failure ends the process inside this call.
void Main();

// Creates and loads the main window with the splash option to show in its menu, and shows it. Called
// by Main (no splash) or by the splash's timer.
void PShowMainWindow(bool blnSplashOption);

// The operating system asks the program to end (SIGTERM, SIGINT, SIGHUP): the main window shuts down
// in order without asking; before it has loaded the database objects and the instance lock are
// released and the process ends with exit code 0 at once, whatever the start-up is doing (a fatal
// start-up error's message box up is closed instead, and that end goes on).
void POsEndRequest();

// The main window while it exists, else null.
QMainWindow *FMainWindow();

// The splash option as loaded at start-up.
bool FSplashOption();

// Writes the splash option (ShowSplashScreen of application 1); false when the write failed.
bool FWriteSplashOption(bool blnValue);
