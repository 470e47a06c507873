#pragma once
// Where the keyboard takes the focus in a window. Tab goes to the next control in the focus chain
// that Qt finds willing, and a shown control can hand the focus on to another (a tab widget to its
// tab row): when that one is hidden, Qt keeps the focus where it was but tells a screen reader the
// hidden one is focused, and Tab goes no further. An operator on the keyboard is stuck, and a
// screen-reader user hears a control that is not there.
#include <QStringList>

class QWidget;

// Walks the focus round the window with Tab, then round again with Shift+Tab, as an operator's keys
// move it (key presses through the window, with Qt's accessibility on as a screen reader has it), and
// reports each control the focus is told to land on while it is not shown: "focus on a hidden
// control: <path> (Tab from <path>)", or "(Shift+Tab from <path>)". Paths as AccessibleNames.h
// writes them; a focus already on a hidden control is "(before any key)". The walk starts from the
// focus in the window, or its first control, and the focus is put back where it was. A window not
// shown is not walked; one that is not the active window is made active first, as the operator's
// keys go there ("not active, so its focus not walked: <window>" if it cannot be). What a screen
// reader is told is heard through Qt's accessibility switched on as AccessibleNames.h does it, which
// works on the offscreen platform the tests run on ("accessibility off, so its focus not walked:
// <window>" where it cannot be).
QStringList HiddenFocusFaults(QWidget *window);

// The Tab ring of a child window of the main window (a window inside an MDI frame; a top-level
// window too): from its first shown, enabled control that takes the focus by Tab, Tab goes to each
// of the others once in Tab order and comes back round to the first, never stopping on the frame nor
// leaving the window; Shift+Tab the same way backwards. Reports the
// first step that goes astray each way: "Tab reaches <path> where <path> comes next", "Tab stops on
// the window's frame", "Tab leaves the window for: <name>" (and "Shift+Tab ..."), by key presses
// through the window. The child is made the active one first; the focus is put back.
QStringList TabRingFaults(QWidget *child);
