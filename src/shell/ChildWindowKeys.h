#pragma once
// The window keys of the main window's child windows, wherever the focus is in the main window, on
// one of the child's controls or on none:
// - Ctrl+F4, and the desktop's own close key (Ctrl+W), close the active child window as its close
//   button does. A child without a close button (a wizard, which the operator leaves through its own
//   buttons) is left open.
// - Ctrl+F6 brings the next child window forward, Ctrl+Shift+F6 the one before, with the focus in it,
//   also when none is active.
#include <QObject>

class QMdiArea;

class ChildWindowKeys : public QObject
{
public:
    // Takes the keys for the children of area, in area's window; lives as a child of area.
    explicit ChildWindowKeys(QMdiArea *area);
    ~ChildWindowKeys() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Brings the next (1) or previous (-1) child window forward, with the focus in it.
    void Switch(int step);

    QMdiArea *m_area;
};
