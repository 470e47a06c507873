#pragma once
// The Comm Setup page without its widgets: the mail server, return address, return name and fax
// station boxes (kept in AlertSetup, where the senders read them at the start of every send, accepted
// or not) with the page's Accept and Cancel; the Advanced Modem Setup panel (init string, modem class,
// detailed logging); and the buttons the senders serve (test e-mail, test fax, Find Dev, Cancel Fax).
//
// Stored in SetupComm (the four texts) and SetupModem (DevInitStr, ClassOptBtn), one row each. Both
// are in force before they are stored, so an Accept the store refuses says so in a box and leaves the
// page (or the panel) changed: Accept stores them again, Cancel goes back to the stored ones.
#include <QString>

#include "alertserver/ui/SetupControl.h"

class AlertSetup;
class SetupPageHost;

class CommSetupPage
{
public:
    explicit CommSetupPage(SetupPageHost &frame);

    SetupControl cmdAcceptCommSetup;
    SetupControl cmdCancelCommSetup;

    // The four stored boxes, set as typing does: a change marks the page changed.
    void setMailServer(const QString &text);
    void setFrom(const QString &text);
    void setFromName(const QString &text);
    void setFaxStation(const QString &text);

    bool changed() const { return cmdAcceptCommSetup.enabled || cmdCancelCommSetup.enabled; }
    void PCommSetupDirty();
    void PCommSetupClean();
    void cmdAcceptCommSetup_Click();
    void cmdCancelCommSetup_Click();

    // An Accept the store refused (the store's reason in %1).
    static const QString kCommNotStored;
    static const QString kModemNotStored;

    // ---- The Advanced Modem Setup panel -------------------------------------------------------------
    static const QString kDefaultInitString;
    SetupControl picAdvModemSetup;
    SetupControl lblCurrentClass;
    SetupControl chkDetailModemLogging;
    SetupControl cmdAcceptModemSetup;
    SetupControl cmdCancelModemSetup;
    void cmdAdvSetup_Click();
    void cmdDefaultInitStr_Click();
    void optModemClass_Click(int index);
    void setConStr(const QString &text);
    void cmdAcceptModemSetup_Click();
    void cmdCancelModemSetup_Click();

    // ---- The senders' buttons ---------------------------------------------------------------------
    void cmdTestEmail_Click();
    void cmdTestFax_Click();
    void cmdFindDevice_Click();
    void cmdCancelFax_Click();

private:
    // Hides the modem panel, giving the focus back to "Adv Setup".
    void CloseModemPanel();
    AlertSetup &setup();
    void setBox(QString &box, const QString &text);
    void PModemPanelMarks(bool bold);

    SetupPageHost &m_frame;
    // The fax control holds modem settings that were not stored.
    bool m_modemUnsaved = false;
};
