#pragma once
// The walk over every page a window shows through its tab controls, as an operator turns to them.
#include <QString>

#include <functional>

class QWidget;

// Calls look(page) on the page shown now (page empty), then turns each tab of each tab widget and
// tab bar shown, nested ones too, once and calls look with the tab's caption; every tab control is
// left on the tab it showed before.
void VisitEveryPage(QWidget *window, const std::function<void(const QString &page)> &look);
