#pragma once
// The auto-load wizard (frmAutoLoadWiz) without its window: one list of the defined chambers, each with
// a check box that is the chamber's own auto-load mark, stored at once on every change within the
// limit of the option MaxAutoLoad, and the box "Enable AutoLoad On Startup" for the option AutoLoad,
// stored when the window closes. Both take effect at the next start.
#include <QString>

#include <functional>
#include <memory>

#include "wizards/WizardFrame.h"

class clsChamber;

inline const QString kAutoLoadList = QStringLiteral("lvwChamberList");

class AutoLoadWizard
{
public:
    AutoLoadWizard();
    ~AutoLoadWizard();

    // The window's load (PInitWizard) and unload (the operation code back to 0).
    void Form_Load();
    void Form_Unload();

    WizList &List() { return m_list; }
    const WizList &List() const { return m_list; }
    bool EnableAutoLoad() const { return m_chkAutoLoad; }
    bool EnableAutoLoadEnabled() const { return m_chkEnabled; }
    void chkAutoLoad_Click(bool ticked) { m_chkAutoLoad = ticked; }
    bool ClearAllEnabled() const { return m_clearAllEnabled; }
    bool NavEnabled() const { return m_navEnabled; }
    // The status line's caption (one blank and the text) and the count label.
    QString StatusCaption() const { return m_lblMessage; }
    QString CountCaption() const { return m_lblCurStep; }
    qint16 SelectedCount() const { return m_intSelectedCount; }

    // ----- list events -----
    void lvwChamberList_KeyDown() { m_blnChamberPick = true; }
    void lvwChamberList_MouseUp() { m_blnChamberPick = true; }
    void lvwChamberList_MouseDown(bool rowUnderPointer);
    // The list has turned the row's mark already.
    void lvwChamberList_ItemCheck(int row, bool checked);
    // A click on a row; rowSelected: the row is selected after the click.
    void lvwChamberList_ItemClick(int row, bool rowSelected);

    // cmdNav 0 "Close / Cancel" (stores the option; CloseRequested then holds), 1 "Clear All".
    void cmdNav_Click(int index);
    bool CloseRequested() const { return m_closeRequested; }
    // What the window tells as it closes (the option not stored, and why); empty when nothing.
    QString CloseNotice() const { return m_closeNotice; }

    // Lets the window show the status line at once (the line's text is processed right away).
    void setShowNowHook(std::function<void()> hook) { m_showNow = std::move(hook); }

private:
    void PInitWizard();
    void PFillChamberList();
    void PClearAllAutoLoad();
    void PCountSelected();
    void PShowMessage(const QString &text);

    WizList m_list;
    std::unique_ptr<clsChamber> m_objChamber;
    bool m_blnChamberPick = true;
    bool m_blnCheckClick = false;
    qint16 m_intSelectedCount = 0;
    bool m_chkAutoLoad = false;
    bool m_chkEnabled = true;
    bool m_clearAllEnabled = true;
    bool m_navEnabled = true;
    bool m_closeRequested = false;
    QString m_closeNotice;
    QString m_lblMessage;
    QString m_lblCurStep;
    std::function<void()> m_showNow;
};
