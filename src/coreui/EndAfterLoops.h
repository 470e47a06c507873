#pragma once
// The program's end run only once no modal loop runs under it.
//
// A dialog, a menu or a drag that waits for the operator runs an event loop of its own (exec), and the
// program goes on inside it: the operating system's request to end comes in there. An end that closed
// and deleted the windows at that moment would delete them under the loop, and the toolkit keeps some
// dialogs of its own on its stack as children of the window that opened them (the print dialog's file
// chooser and its question whether to overwrite a file): deleted with that window, they would be freed
// from the stack. So the end first closes every menu and dialog that is up as cancelled, innermost
// first (a menu closed, a message box answered as its Escape key does, any other dialog rejected); each
// loop returns to the code that opened it, which takes the cancel; and the end itself runs once every
// loop above the program's main one has returned. A drag's loop is cancelled as its Escape key does; a
// loop that is no window (a short pause of a link) returns by itself.
#include <functional>

// Runs the program's main event loop (QApplication::exec) and answers its exit code. Its level is the
// one the end waits down to; before it runs (the start, tests that drive the windows themselves) every
// loop counts.
int RunMainLoop();

// How long the end waits at most for the loops to return.
constexpr int kEndLoopsBoundMs = 30000;

// With no loop above the main one, runs end at once, here. Otherwise closes what is up as above and
// runs end once the loops have returned, from the main loop, closing again whatever a caller opens
// meanwhile. Should a loop still run after the bound, stuck runs in place of end, inside it: the
// program never hangs at its end, and stuck must delete no window. A request while one waits is left
// alone (the first decides).
void PEndAfterLoops(std::function<void()> end, std::function<void()> stuck);

// Tests shorten the bound; 0 restores kEndLoopsBoundMs.
void PSetEndLoopsBound(int ms);
