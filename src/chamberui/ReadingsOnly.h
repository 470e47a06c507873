#pragma once
// A chamber window on a station that may not change its chambers (the option EnableChanges off) shows
// readings only: every push button in it is hidden, the window's own and those of the pages the
// services build (logging, alarm monitor, Quarlex box, units under test, chart menu) with their key
// pads, and each stays hidden whoever shows it again: a page redrawing itself, or a button made
// later. Check boxes, tabs, lists and the tool bar are left as they are.
#include <QObject>

class QWidget;

class ReadingsOnly : public QObject
{
public:
    // Hides the push buttons inside window now and for as long as the window lives (it owns this).
    explicit ReadingsOnly(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};
