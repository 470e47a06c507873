#pragma once
// The names screen readers and GUI automation read for the windows' controls. A control is named by
// the text an operator sees beside it: a button by its caption, a box by the label that is its buddy.
// These helpers cover the cases Qt cannot work out alone.
#include <QString>

class QAbstractButton;
class QComboBox;
class QLabel;
class QWidget;

// Qt tells a screen reader of every name and description set, also of one the control already has,
// and a screen reader speaks the focused control's name again on each: the operator on a button hears
// it anew at every redraw. A window that names its controls as it redraws names them through these,
// which set a name or a description only when it changes.
void SetAccessibleName(QWidget *control, const QString &name);
void SetAccessibleDescription(QWidget *control, const QString &description);

// A control repeated in several frames or rows ("Set", "Enable", "Change") is named by what tells it
// apart, then its own caption: NameInContext(button, "Chan. 1") reads "Chan. 1 Change". A control
// without a caption (a box, a list) is named by the context alone. Call again when either changes;
// a call that leaves the name as it was tells nothing.
void NameInContext(QWidget *control, const QString &context);

// Qt reads every button that can stay pressed as a check box; a tool bar's buttons that stay down to
// show a state (the chamber window's CON and DIS, the profile editor's Add/Insert) are still buttons
// to the operator. The button is read as a button: role Button, its caption as its name (unless it
// has a name of its own), a pressed state while it is down or checked, and the press action.
void ReadAsButton(QAbstractButton *button);

// On Linux Qt reads a combo box's current text as its name and leaves the caption to the label
// beside it, so a screen reader announces "10" or "Sunday" for a list and does not say which one it
// is. Once installed, every combo box is read by its caption (its accessible name, else its buddy
// label or the title of the group box it sits in) and its current text is its value; its list, its
// text box, its state and its open action stay as Qt gives them. Install once, after the
// application object is made: the interface makers installed last are asked first.
void ReadComboBoxesByCaption();

// Qt reads a tab row (a tab control's, or one of its own) by the caption of the page in front, but
// tells a screen reader nothing when another page comes to the front: a screen reader keeps the name
// it first heard and announces the row by a page no longer there. Once installed, each row tells
// every change of its name as it happens, once, and its accessible name is that caption; a change
// made with the row's signals blocked is told when the row is next drawn. Install once, after the
// application object is made, as ReadComboBoxesByCaption.
void ReadTabRowsByPageInFront();

// An editable combo box is read by its caption, and the text box inside it, which a screen reader
// meets as a control of its own, by the caption and "text", so the two are told apart. Call again
// when the caption changes or the box is made editable.
void NameComboBox(QComboBox *box, const QString &caption);

// A display read by a name of its own ("Status Message", "Chamber Status") tells what it shows as its
// description, so a screen reader hears the message itself and, as the description changes, each new
// one. Sets the display's text and keeps its description equal to it (its plain text, trimmed); a
// display without a name of its own is read by its text, which Qt announces itself. Every change of
// such a display's text goes through here.
void SetDisplayText(QLabel *display, const QString &text);

// The text a label shows as a screen reader reads it: the plain text of rich text, trimmed.
QString ShownText(const QLabel *label);
