#pragma once
// How the window checks name a widget in what they report.
#include <QString>

class QWidget;

// The object names from the window down to w, with its index where it has one ("fraStep[5]/cmdNext");
// a widget without a name of its own (or one of Qt's parts) ends the path with its class.
QString Path(const QWidget *w, const QWidget *window);
