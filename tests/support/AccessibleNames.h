#pragma once
// What a screen reader or a GUI automation tool can tell apart in a window. Every control an operator
// uses (button, check box, input box, the text box of an editable combo box, list, scroll bar, tool
// bar) carries a name (a combo box its caption, not its value), and so does every display (a label
// drawn as a box) shown empty, still waiting for its value; no two controls shown together carry the
// same name; a tool bar's buttons are read as buttons. The check reads the names a screen reader reads, from
// Qt's accessibility interfaces as the accessibility bus does, over the widgets the window shows now.
#include <QStringList>

class QWidget;

// One line a fault: "unnamed <role>: <path>", "read by its value "<value>": <path>" (a combo box),
// "shared name "<name>": <path>; <path>" or "tool bar button read as <role>: <path>". A path is the
// object names from the window down to the control, with its index where it has one.
QStringList AccessibleNameFaults(QWidget *window);

// The same on every page the window shows through its tab controls: each tab of each tab widget and
// tab bar, nested ones too, turned to once and back. A fault seen on a page other than the first
// says which ("on <tab caption>: ...").
QStringList AccessibleNameFaultsOnEveryPage(QWidget *window);
