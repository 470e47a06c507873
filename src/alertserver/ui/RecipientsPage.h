#pragma once
// The Recipients page without its widgets: the contact list with New, Edit and Delete, the contact
// panel that creates and edits a contact, the two recipient lists with their move buttons, and the
// two Enable switches. Every change is stored at once; the page has no Accept or Cancel.
//
// A contact's save comes before its lists change: a save that fails leaves the panel open with the
// reason in lblContactErr, lists nothing new and leaves both recipient flags as they were. So does a
// move button's: a flag the store refuses leaves both recipient lists as they were, and a box says why.
#include <QString>

#include <optional>

#include "alertserver/engine/ContactsStore.h"
#include "alertserver/ui/SetupControl.h"

class SetupPageHost;

class RecipientsPage
{
public:
    explicit RecipientsPage(SetupPageHost &frame);

    ContactsStore store;

    // The contact panel (shown over the tab control while a contact is created or edited).
    SetupControl picContacts;
    SetupControl txtContactsFName;
    SetupControl txtContactsLName;
    SetupControl txtContactsEmail;
    SetupControl txtContactsFaxAC; // area code
    SetupControl txtContactsFax3D; // exchange
    SetupControl txtContactsFax4D; // line number
    SetupControl txtContactsNotes;
    SetupControl lblContactErr;

    // What OK does: 0 store a new contact, 1 rewrite the contact Edit opened.
    qint16 GI_intContactMode = 0;
    // The contact Edit opened: its stored names and its row in the main list. Kept as parts, since a
    // name may hold any character; empty when none.
    struct EditKey {
        QString FirstName;
        QString LastName;
        int row = 0;
    };
    std::optional<EditKey> m_strEditContact;

    // ---- Lists ------------------------------------------------------------------------------------
    void lvwMainContacts_ItemClick(int index);
    void lvwEmailContacts_ItemClick(int index);
    void lvwFaxContacts_ItemClick(int index);

    // ---- Contacts -----------------------------------------------------------------------------------
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdContactsOK_Click();
    void cmdContactsCancel_Click();

    // Typing into a panel box (its change event). The three fax boxes keep to their lengths and move
    // the focus on when full.
    void setText(SetupControl &box, const QString &text);
    // The fax boxes take only digits and Backspace from the keyboard (pasted text is not filtered).
    static bool FaxKeyPasses(QChar key);
    // How Edit splits a stored fax number into the three boxes.
    struct FaxParts {
        QString areaCode, exchange, line;
    };
    static FaxParts SplitFaxNumber(const QString &number);

    // ---- Recipient lists and switches ----------------------------------------------------------------
    void cmdAddEmailAdr_Click();
    void cmdAddFaxAdr_Click();
    void cmdRemEmailAdr_Click();
    void cmdRemFaxAdr_Click();
    // The Enable boxes: the operator's tick (1) or clear (0). The engine runs the click actions.
    void chkEnableEmail_Click(int value);
    void chkEnableFax_Click(int value);

    // The check messages of OK.
    static const QString kNoDot;
    static const QString kNoAt;
    static const QString kAddressChars;
    static const QString kFaxFormat;
    static const QString kBothNames;
    static const QString kExists;
    static const QString kNoLongerExists;
    // A move button's change the store refused (the store's reason in %1).
    static const QString kNotAdded;
    static const QString kNotRemoved;

private:
    void showPanel();
    void clearPanel();
    bool CheckPanel(const ContactInfo &contact);
    void AddContact(ContactInfo &contact);
    bool EditContact(ContactInfo &contact);
    void FailedSave(const ErrorInfo &error);
    bool StoreRecipient(int mode, const ContactInfo &contact);
    void RemoveListRow(ListViewModel &list, int row, qint16 &selection);
    void SelectFirstContact();

    SetupPageHost &m_frame;
};
