// Auto-load at start: when the AutoLoad option is on, the main window opens a chamber window for each
// chamber marked for auto-load, through the same loader as the Chambers menu. The windows open
// disconnected; connecting stays the operator's action.
#include "shell/frmMain.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <exception>

#include "core/AppGlobals.h"
#include "core/Logs.h"
#include "platform/TextRules.h"
#include "core/clsDBMain.h"
#include "coreui/ChamberWindowView.h"
#include "coreui/ChildWindowFrame.h"

void frmMain::CheckForAutoLoad()
{
    const QString category = QStringLiteral("Full Release Version");
    bool loaded = false;
    if (GO_objDBMain && GO_objDBMain->GB_blnAutoLoadEnable() && GI_intPortOp == 0 && GI_intChamberOp == 0) {
        try {
            GI_intChamberOp = 4;
            setEnabled(false);
            const QString list = GO_objDBMain->AutoLoadList();
            if (!list.isEmpty()) {
                // Every record ends with a CR, so the last piece is empty and its index is the count.
                const QStringList pieces = list.split(u'\r');
                const int n = int(pieces.size()) - 1;
                PShowStatusMsg(
                    QStringLiteral("AutoLoad In Progress, loading %1 chambers, Please wait ...").arg(n),
                    false);
                PLogSession(QStringLiteral("CheckForAutoLoad"), category,
                    QStringLiteral("AutoLoad In Progress, loading %1, Autoload Started...").arg(n), -1);
                for (int i = 0; i < pieces.size(); ++i) {
                    if (pieces[i].isEmpty())
                        break;
                    const QStringList f = pieces[i].split(u',');
                    if (Val(f.value(0)) > 0 && !f.value(1).isEmpty()) {
                        OpError error;
                        const bool opened = GO_objDBMain->FLoadChamber(CheckedInt32(Val(f.value(0))), &error);
                        // A window that failed to open ends the auto-load like any other error. No
                        // box is shown at start, so the error log is where the operator learns which
                        // chamber did not open and why.
                        if (error.IsSet()) {
                            PLogError(QStringLiteral("AutoLoad could not open Chamber '") + f.value(1)
                                + QStringLiteral("' (ID ") + f.value(0) + QStringLiteral(") ...Error: ")
                                + QString::number(error.number) + QStringLiteral(" From ") + error.source
                                + QStringLiteral(",  ") + error.description);
                            throw OpException(error);
                        }
                        if (opened) {
                            PShowStatusMsg(QStringLiteral("Chamber '") + f.value(1)
                                    + QStringLiteral("', Loaded ") + QString::number(i + 1)
                                    + QStringLiteral(" of ") + QString::number(n)
                                    + QStringLiteral(", Please Wait..."),
                                false);
                            loaded = true;
                        }
                    }
                    QCoreApplication::processEvents();
                }
                PBuildChamberMenu();
                if (loaded && n > 1)
                    mnuWWindow_Click(1);
                if (loaded) {
                    PShowStatusMsg(QStringLiteral("AutoLoad Completed"), true);
                    PLogSession(QStringLiteral("CheckForAutoLoad"), category,
                        QStringLiteral("Autoload Completed"), -1);
                }
            }
        } catch (const std::exception &) {
            // The chambers opened so far stay open; the rest of the list is left.
        }
    }
    GI_intPortOp = 0;
    GI_intChamberOp = 0;
    setEnabled(true);
    // The windows opened while the main window was disabled, so none became active and nothing took
    // the focus: as a multiple-document frame does, the window opened last is made the active one,
    // with the focus in it, so the operator's first keys reach it.
    if (loaded)
        ActivateLastChamberWindow();
}

void frmMain::ActivateLastChamberWindow()
{
    const QList<QMdiSubWindow *> subs = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = subs.crbegin(); it != subs.crend(); ++it)
        if ((*it)->isVisible() && FChamberWindowOf((*it)->widget())) {
            m_mdi->setActiveSubWindow(*it);
            FocusActiveChild(m_mdi, true);
            return;
        }
}
