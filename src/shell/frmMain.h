#pragma once
#include <QMainWindow>

class QMdiArea;

// The MDI main window. Chamber windows, the alert status window and the profile editor open inside it.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    QMdiArea *mdiArea() const { return m_mdi; }

private:
    QMdiArea *m_mdi;
};
