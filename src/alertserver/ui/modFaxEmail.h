#pragma once
// The alert server's entry (Main): refuses a second copy and a start by hand, then loads the window,
// offers the D-Bus class and serves until it is unlinked or told to end.
class AlertEngine;
class QApplication;

// Runs the server in app; returns the program's exit code (1 after a refusal, 0 when the operating
// system's request to end closed the refusal's box). main.cpp registers the senders and the set-up
// pages first.
int OvelinMain(QApplication &app);

// The operating system's request to end once the server runs: the task manager's way out
// (ServerClosing to a linked client, then the bounded unload), taken once the window's message dialog,
// if up, has been closed unanswered and its caller has gone on (coreui/EndAfterLoops.h).
void PEndServerForSystem(AlertEngine &engine);
