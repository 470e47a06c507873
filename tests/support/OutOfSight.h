#pragma once
// What a window keeps out of the operator's sight must be out of a screen reader's and the Tab key's
// reach too: hidden, not merely clipped away or painted over. The check finds the controls and labels
// a window shows (to Qt) that the operator cannot see:
// - clipped away: the control lies wholly outside what its frames show of it (parked past a frame's
//   edge, or at negative coordinates);
// - covered: what shows of the control lies wholly inside one panel stacked above it, a later sibling
//   of the control or of a frame that holds it. A panel is a frame, group box, tab or stacked widget,
//   or plain widget that holds shown widgets of its own, or any widget that paints its background.
// What a scroll area shows (its contents, the lines of a list) may legitimately be scrolled out of
// sight; the parts Qt builds inside a control (a combo box's text box, a tab bar's arrows), menus and
// the buttons Qt moves into a tool bar's or menu bar's extension when they overflow are Qt's to show,
// and are not looked into. A control a layout gave no room (of no width or height) is not judged: it
// wants room, not hiding.
#include <QStringList>

class QWidget;

// One line a fault: "out of sight: <path>", or "out of sight, takes focus: <path>" when Tab reaches
// it (or a control inside it), followed by " (under <panel path>)" for a covered one. A frame out of
// sight is one fault, not one for each control in it. Paths as AccessibleNames.h writes them. A
// window must be shown to be judged (until then Qt has not laid it out): one not shown is the fault
// "not shown, so not judged: <window>".
QStringList OutOfSightFaults(QWidget *window);
