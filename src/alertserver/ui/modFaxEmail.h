#pragma once
// The alert server's entry (Main): refuses a second copy and a start by hand, then loads the window,
// offers the D-Bus class and serves until it is unlinked or told to end.
class QApplication;

// Runs the server in app; returns the program's exit code (1 after a refusal, 0 when the operating
// system's request to end closed the refusal's box). main.cpp registers the senders and the set-up
// pages first.
int OvelinMain(QApplication &app);
