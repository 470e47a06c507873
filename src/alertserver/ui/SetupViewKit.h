#pragma once
// Small helpers the set-up views share: placing controls by the twips of the window's design, and
// showing a SetupControl on its widget without firing the widget's own signals.
#include <QString>

#include "alertserver/ui/SetupControl.h"

class ListViewModel;
class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeView;
class QWidget;

namespace SetupViewKit
{
// Twips of the design at the 15 twips a pixel the window was laid out in.
constexpr int px(int twips)
{
    return twips / 15;
}

// Sets the widget's geometry in twips within its parent and returns it.
template <class W>
W *Place(W *w, int left, int top, int width, int height);

// A label (captions in the design's words) placed in twips.
QLabel *Label(QWidget *parent, const QString &text, int left, int top, int width, int height = 255);

// Enabled, visible and bold as the control says (and the moved left edge, where code moved it).
void Show(QWidget *w, const SetupControl &c);
// Also the text or value, set only when it differs, with the widget's signals held back.
void Show(QLineEdit *w, const SetupControl &c);
void Show(QLabel *w, const SetupControl &c);
void Show(QAbstractButton *w, const SetupControl &c); // check box and option: value; button: caption
void Show(QComboBox *w, const SetupControl &c);
void ShowText(QLineEdit *w, const QString &text);
void ShowText(QPlainTextEdit *w, const QString &text);

// A report-view list over one of the engine's lists; the row of selection (from 1; 0 none) is shown
// selected, and made current when there is one.
void ShowList(QTreeView *view, ListViewModel *model);
void ShowSelection(QTreeView *view, int row);
// A recipient list switched on has the window's colours, switched off the greys of a disabled list.
void ShowSwitchedList(QTreeView *view, bool on);
} // namespace SetupViewKit

template <class W>
W *SetupViewKit::Place(W *w, int left, int top, int width, int height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
    return w;
}
