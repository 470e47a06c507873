#pragma once
// The close keys of the main window's child windows: Ctrl+F4, and the desktop's own close key
// (Ctrl+W), close the active child window as its close button does, wherever the focus is in the main
// window, on one of the child's controls or on none. A child without a close button (a wizard, which
// the operator leaves through its own buttons) is left open.
#include <QObject>

class QMdiArea;

class ChildCloseKeys : public QObject
{
public:
    // Takes the keys for the children of area, in area's window; lives as a child of area.
    explicit ChildCloseKeys(QMdiArea *area);
    ~ChildCloseKeys() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMdiArea *m_area;
};
