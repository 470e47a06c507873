#pragma once
// Where the keyboard focus goes when a window swaps one part of itself for another. Qt moves the
// focus off a control that is hidden only when it finds a shown control after it in the Tab order;
// otherwise the focus stays on the hidden one, where the operator's keys go unseen.
class QWidget;

// The first control after `from` in the Tab order that lies inside `within` and that Tab reaches: shown,
// enabled, taking the focus itself; nullptr when there is none.
QWidget *NextTabStop(QWidget *within, QWidget *from);

// Gives the focus to a shown control, or, for a page or panel that takes no focus of its own, to its
// first shown control that Tab reaches. Nothing hidden is given the focus.
void GiveFocus(QWidget *target);

// After a window has hidden a part and shown another: when the window's focus was left on a hidden
// control, gives it to `to` as GiveFocus does.
void KeepFocusInSight(QWidget *to);
