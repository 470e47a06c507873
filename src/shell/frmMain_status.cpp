// The main window's one-second housekeeping: the status bar (number of chamber windows, the active
// chamber's name and status), the ageing of the status line, the menu rebuilds other windows ask for,
// the release of a closed profile editor, and the exit that a close in progress asks for.
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "core/AppGlobals.h"
#include "coreui/ChamberWindowView.h"
#include "coreui/ControlNames.h"
#include "coreui/MainWindowPeers.h"

namespace
{
// Ticks a status message stays: a short one is cleared on the sixth tick after it was shown, a kept
// one on the twenty-first.
constexpr qint16 kShortLife = 0;
constexpr qint16 kLongLife = -15;
constexpr qint16 kClearAge = 5;
// Debug bit 4 traces the active control in a menu item.
constexpr qint64 kTraceActiveControl = 16;
} // namespace

QLabel *frmMain::Panel(const QString &key) const
{
    return m_panels.value(key);
}

void frmMain::PShowStatusMsg(const QString &text, bool keep)
{
    m_intMsgAge = keep ? kLongLife : kShortLife;
    // Read by its name, "Status Message": the message reaches a screen reader as its description.
    SetDisplayText(lblMessage, u' ' + text);
    // Painted at once, also in the middle of a long operation.
    QCoreApplication::processEvents();
}

void frmMain::PSetChamberPanels(const QString &name, const QString &status)
{
    m_panels.value(QStringLiteral("ActiveChamber"))->setText(name);
    m_panels.value(QStringLiteral("ChamberStatus"))->setText(status);
}

void frmMain::PUpdateStatusBar()
{
    QCoreApplication::processEvents();
    const qint16 n = FCountChamberWindows();
    m_panels.value(QStringLiteral("Active"))->setText(QString::number(n));
    QMdiSubWindow *current = n > 0 ? m_mdi->currentSubWindow() : nullptr;
    if (ChamberWindowView *chamber = current ? FChamberWindowOf(current->widget()) : nullptr) {
        if (chamber->ChamberID() != GL_lngStatusChamberID) {
            PSetChamberPanels(chamber->ChamberName(), chamber->ChamberStatus());
            GL_lngActiveChamberID = chamber->ChamberID();
            GL_lngStatusChamberID = chamber->ChamberID();
        } else if (chamber->ChamberStatusChange()) {
            PSetChamberPanels(chamber->ChamberName(), chamber->ChamberStatus());
        }
        QCoreApplication::processEvents();
        return;
    }
    PSetChamberPanels(QString(), QString());
    GL_lngStatusChamberID = -1;
    QCoreApplication::processEvents();
}

void frmMain::tmrMain_Timer()
{
    if (!m_blnExitRequested) {
        PUpdateStatusBar();
        if (m_intMsgAge >= kClearAge)
            PShowStatusMsg(QString(), false);
        else
            ++m_intMsgAge;
        if (GB_blnChamberListChanged) {
            PBuildChamberMenu();
            GB_blnChamberListChanged = false;
        }
        if (GB_blnPortListChanged) {
            PBuildPortMenu();
            GB_blnPortListChanged = false;
        }
    } else if (!m_inClose) {
        // An accepted close let this tick in: the close ends the program.
        tmrMain->stop();
        PCloseWindow(this, crProgram);
    }
    // A close still running (its question up in a dialog's event loop) decides by itself; closing the
    // window again from inside it would take the window off the screen with the close cancelled.

    if (mnuStartEditor->isChecked() && m_frmProfileEditor && !m_frmProfileEditor->Visible()) {
        mnuStartEditor->setChecked(false);
        m_frmProfileEditor->Unload();
        m_frmProfileEditor.reset();
    }

    const bool trace = (qint64(GD_dblDebugSwitches) & kTraceActiveControl) != 0;
    mnuActiveControl->setVisible(trace);
    mnuActiveControl->setEnabled(trace);
    if (trace)
        PShowActiveControl();
}

void frmMain::PShowActiveControl()
{
    if (const QWidget *focus = QApplication::focusWidget())
        mnuActiveControl->setText(QStringLiteral("Active Control is ") + focus->objectName());
}
