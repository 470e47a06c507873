#include "coreui/modACSupportUi.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

#include "core/AppGlobals.h"
#include "core/DebugFacility.h"
#include "core/modACSupport.h"
#include "coreui/MsgBox.h"
#include "platform/StringResources.h"

void PInitMainWindow(QWidget *mainWindow)
{
    GB_blnChamberListChanged = false;
    GB_blnPortListChanged = false;
    GB_blnAlertServerOn = false;
    GB_blnManualMsgShown = false;
    GB_blnPDFMsgShown = false;
    GI_intChamberOp = 0;
    GI_intPortOp = 0;
    GL_lngActiveChamberID = 0;
    GL_lngStatusChamberID = -1;
    GS_strProgAlarmText = LoadResString(102);
    GS_strProgAlarmSource = LoadResString(103);
    if (!mainWindow)
        return;
    if (auto *about = mainWindow->findChild<QAction *>(QStringLiteral("mnuHAbout")))
        about->setText(LoadResString(104));
    mainWindow->setWindowTitle(LoadResString(100));
    if (!FDebugSwitch(30)) {
        if (auto *menu = mainWindow->findChild<QMenu *>(QStringLiteral("mnuDebugSwt")))
            menu->menuAction()->setVisible(GB_blnDebugEnable);
        else if (auto *item = mainWindow->findChild<QAction *>(QStringLiteral("mnuDebugSwt")))
            item->setVisible(GB_blnDebugEnable);
    }
    mainWindow->show();
}

void PSetFormIcon(QWidget *window)
{
    if (!window)
        return;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmMain")) {
            window->setWindowIcon(w->windowIcon());
            return;
        }
    }
}

void PRegisterFatalMessageBox()
{
    PSetFatalNotice([](const QString &title, const QString &text) {
        MsgBox(text, QMessageBox::Ok, title, QMessageBox::Critical);
    });
}
