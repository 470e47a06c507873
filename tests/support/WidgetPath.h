#pragma once
// How the window checks tell a widget's kind and name a widget in what they report.
#include <QAccessible>
#include <QString>

class QWidget;

// The object names from the window down to w, with its index where it has one ("fraStep[5]/cmdNext");
// a widget without a name of its own (or one of Qt's parts) ends the path with its class.
QString Path(const QWidget *w, const QWidget *window);

// The roles of what an operator acts on or reads a value from (button, box, list, scroll bar, ...).
bool IsControlRole(QAccessible::Role role);
