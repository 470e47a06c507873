#include "frmMain.h"

#include <QMdiArea>

#include "StringResources.h"

frmMain::frmMain(QWidget *parent) : QMainWindow(parent), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setCentralWidget(m_mdi);
    setWindowTitle(LoadResString(100));
}
