/*
 * Runs the Recipients page: a main contact list plus e-mail and fax recipient lists held by
 * ContactsStore, and one contact panel used for New (mode 0) and Edit (mode 1). Selections are
 * one-based row numbers, with 0 meaning none. The changing handlers write to the database before
 * they touch the lists, so a refused write leaves the lists as stored. Changes to the e-mail list
 * are followed by the engine's CopyEmailToRecipientStr(), and handlers end in notifyChanged() so
 * the view redraws.
 */
#include "alertserver/ui/RecipientsPage.h"

#include "alertserver/engine/AlertEngine.h"
#include "alertserver/ui/SetupPageHost.h"
#include "platform/TextRules.h"

#include <algorithm>

const QString RecipientsPage::kNoDot = QStringLiteral("The email address must contain a '.' symbol.");
const QString RecipientsPage::kNoAt = QStringLiteral("The email address must contain an '@' symbol.");
const QString RecipientsPage::kAddressChars
    = QStringLiteral("The email address must not contain blanks, '<', '>' or control characters.");
const QString RecipientsPage::kFaxFormat
    = QStringLiteral("The fax number must have the numeric format ### ### ####.");
const QString RecipientsPage::kBothNames
    = QStringLiteral("Both first and last name fields must be completed.");
const QString RecipientsPage::kExists = QStringLiteral("Contact already exists.");
const QString RecipientsPage::kNoLongerExists
    = QStringLiteral("Contact no longer exists in database.  Press Cancel to exit.");
// %1 takes the store's error description; StoreRecipient picks between these two by mode.
const QString RecipientsPage::kNotAdded = QStringLiteral("The recipient was not added: %1");
const QString RecipientsPage::kNotRemoved = QStringLiteral("The recipient was not removed: %1");

// The panel starts hidden, and its error line is always bold.
RecipientsPage::RecipientsPage(SetupPageHost &frame)
    : store(frame.engine())
    , m_frame(frame)
{
    picContacts.visible = false;
    lblContactErr.bold = true;
}

// ---- Lists ----------------------------------------------------------------------------------------

void RecipientsPage::lvwMainContacts_ItemClick(int index)
{
    // The clicked row is narrowed to qint16; 0 leaves nothing selected.
    store.GI_intMainContactSel = qint16(index);
}

void RecipientsPage::lvwEmailContacts_ItemClick(int index)
{
    store.GI_intEmailContactSel = qint16(index);
}

void RecipientsPage::lvwFaxContacts_ItemClick(int index)
{
    store.GI_intFaxContactSel = qint16(index);
}

// ---- The contact panel ----------------------------------------------------------------------------

bool RecipientsPage::FaxKeyPasses(QChar key)
{
    // Lets digits and the backspace character (code 8) through, so the fax boxes accept only
    // numbers and deletion.
    return (key >= u'0' && key <= u'9') || key == QChar(8);
}

RecipientsPage::FaxParts RecipientsPage::SplitFaxNumber(const QString &number)
{
    // The line number is the last four digits and the exchange the three before them, whatever the
    // length: a seven-digit number (entered without area code) comes back as it was typed, where
    // cutting from the front would turn it into ten digits on the next OK.
    if (number.size() == 10)
        return { number.left(3), number.mid(3, 3), number.right(4) };
    // Shorter and longer numbers split from the end. "12345" gives area "", exchange "1", line
    // "2345". "16135551234" gives area "1613", exchange "555", line "1234". An empty number gives
    // three empty parts.
    const QString line = number.right(4);
    const QString head = number.left(qMax<qsizetype>(0, number.size() - 4));
    return { head.left(qMax<qsizetype>(0, head.size() - 3)), head.right(3), line };
}

// Returns before notifying when the text is unchanged. The fax boxes cut their text to length and
// move the focus on. Pasting "61355" into the area code keeps "613", drops the rest and moves to
// the exchange box. The line box counts trimmed length, so "12 " does not advance.
void RecipientsPage::setText(SetupControl &box, const QString &text)
{
    if (box.text == text)
        return;
    box.text = text;
    if (&box == &txtContactsFaxAC || &box == &txtContactsFax3D) {
        if (text.size() >= 3) {
            if (text.size() > 3)
                box.text = text.left(3);
            m_frame.SetFocus(&box == &txtContactsFaxAC ? QStringLiteral("txtContactsFax3D")
                                                       : QStringLiteral("txtContactsFax4D"));
        }
    } else if (&box == &txtContactsFax4D) {
        if (TrimBlanks(text).size() >= 4) {
            if (text.size() > 4)
                box.text = text.left(4);
            m_frame.SetFocus(QStringLiteral("txtContactsNotes"));
        }
    }
    m_frame.notifyChanged();
}

void RecipientsPage::clearPanel()
{
    // Going through setText means boxes that are already empty are skipped without a notify.
    for (SetupControl *box : { &txtContactsFName, &txtContactsLName, &txtContactsEmail, &txtContactsFaxAC,
             &txtContactsFax3D, &txtContactsFax4D, &txtContactsNotes })
        setText(*box, QString());
}

void RecipientsPage::showPanel()
{
    picContacts.visible = true;
}

// Opens the panel empty in New mode with the focus on the first name.
void RecipientsPage::cmdNew_Click()
{
    showPanel();
    clearPanel();
    GI_intContactMode = 0;
    m_frame.SetFocus(QStringLiteral("txtContactsFName"));
    m_frame.TabSet(QStringLiteral("New"));
    m_frame.notifyChanged();
}

// With nothing selected the operator is told and the panel is closed. Otherwise the panel is
// filled from the selected row, whose cells are last name, first name, e-mail and fax.
// m_strEditContact is cleared first and set only at the end, so an open that stops early leaves no
// key for EditContact.
void RecipientsPage::cmdEdit_Click()
{
    try {
        if (store.GI_intMainContactSel == 0) {
            m_frame.ProfileMsgBox(QStringLiteral("You must select a contact before editing."), 0,
                QStringLiteral("No Contact Selected"));
            cmdContactsCancel_Click();
            return;
        }
        showPanel();
        m_strEditContact.reset();
        const int row = store.GI_intMainContactSel;
        const QStringList cells = store.lvwMainContacts().row(row);
        const QString last = cells.value(0), first = cells.value(1);
        setText(txtContactsLName, last);
        setText(txtContactsFName, first);
        setText(txtContactsEmail, cells.value(2));
        const FaxParts fax = SplitFaxNumber(cells.value(3));
        setText(txtContactsFaxAC, fax.areaCode);
        setText(txtContactsFax3D, fax.exchange);
        setText(txtContactsFax4D, fax.line);
        setText(txtContactsNotes, QString());
        // A row missing either name, or a notes lookup with no value, closes the panel again. An
        // empty notes value simply leaves the notes box empty.
        if (last.isEmpty() || first.isEmpty()) {
            cmdContactsCancel_Click();
            return;
        }
        const std::optional<QString> notes = store.LookUpNotes(last, first);
        if (!notes) {
            cmdContactsCancel_Click();
            return;
        }
        if (!notes->isEmpty())
            setText(txtContactsNotes, *notes);
        GI_intContactMode = 1;
        m_strEditContact = EditKey { first, last, row };
        m_frame.SetFocus(QStringLiteral("txtContactsFName"));
        m_frame.TabSet(QStringLiteral("Edit"));
    } catch (...) {
        LogError(&m_frame.engine().log(), QStringLiteral("cmdEdit_Click"));
    }
    m_frame.notifyChanged();
}

// Hides and empties the panel, clears its message, returns to tab 2 and restores the tab caption.
void RecipientsPage::cmdContactsCancel_Click()
{
    picContacts.visible = false;
    clearPanel();
    lblContactErr.text.clear();
    m_frame.setTab(2);
    m_frame.TabSet(m_frame.CurrentTabCaption());
    m_frame.notifyChanged();
}

bool RecipientsPage::CheckPanel(const ContactInfo &contact)
{
    const QString &email = txtContactsEmail.text;
    if (!email.isEmpty()) {
        if (!email.contains(u'.')) {
            lblContactErr.text = kNoDot;
            return false;
        }
        if (!email.contains(u'@')) {
            lblContactErr.text = kNoAt;
            return false;
        }
        // The address is stored trimmed and goes into the mail server's recipient command as it is:
        // "Ann <ann@lab.test>" or a blank inside would be refused there.
        const QString stored = TrimBlanks(email);
        const bool unusable = std::any_of(stored.begin(), stored.end(), [](QChar ch) {
            return ch.isSpace() || ch.unicode() < 0x20 || ch.unicode() == 0x7f || ch == u'<' || ch == u'>';
        });
        if (unusable) {
            lblContactErr.text = kAddressChars;
            return false;
        }
    }
    // The fax format is checked only when an area code was typed. A seven-digit number with an
    // empty area code passes here whatever the lengths of the other two boxes.
    if (!txtContactsFaxAC.text.isEmpty()
        && (txtContactsFaxAC.text.size() != 3 || txtContactsFax3D.text.size() != 3
            || txtContactsFax4D.text.size() != 4)) {
        lblContactErr.text = kFaxFormat;
        return false;
    }
    if (contact.FirstName.isEmpty() || contact.LastName.isEmpty()) {
        lblContactErr.text = kBothNames;
        return false;
    }
    return true;
}

void RecipientsPage::FailedSave(const ErrorInfo &error)
{
    // A duplicate key is reported like the in-memory duplicate check: the selection is cleared and
    // "Contact already exists." is shown.
    if (error.number == ContactsStore::kDuplicateKey) {
        store.GI_intMainContactSel = 0;
        lblContactErr.text = kExists;
    } else {
        lblContactErr.text = QStringLiteral("The contact was not saved: %1").arg(error.description);
    }
}

void RecipientsPage::cmdContactsOK_Click()
{
    try {
        ContactInfo contact;
        contact.FirstName = TrimBlanks(txtContactsFName.text);
        contact.LastName = TrimBlanks(txtContactsLName.text);
        contact.EmailName = TrimBlanks(txtContactsEmail.text);
        // The parts are trimmed and joined without separators: "613", "555", "1234" becomes
        // "6135551234", which SplitFaxNumber later splits back the same way.
        contact.FaxNumber = TrimBlanks(txtContactsFaxAC.text) + TrimBlanks(txtContactsFax3D.text)
            + TrimBlanks(txtContactsFax4D.text);
        contact.Notes = TrimBlanks(txtContactsNotes.text);
        contact.ListID = 0;
        if (!CheckPanel(contact)) {
            m_frame.notifyChanged();
            return;
        }
        // New mode checks the in-memory lists before the database. In both modes a refusal keeps
        // the panel open with its message.
        if (GI_intContactMode == 0) {
            if (store.LVWDupCheck(contact, 0)) {
                store.GI_intMainContactSel = 0;
                lblContactErr.text = kExists;
                m_frame.notifyChanged();
                return;
            }
            ErrorInfo error;
            if (!store.DBAddMainContact(contact, &error)) {
                FailedSave(error);
                m_frame.notifyChanged();
                return;
            }
        } else if (GI_intContactMode == 1) {
            if (!EditContact(contact)) {
                m_frame.notifyChanged();
                return;
            }
        }
        // Reached only after a save: the first remaining contact is selected and the panel closes.
        SelectFirstContact();
        cmdContactsCancel_Click();
        lblContactErr.text.clear();
    } catch (...) {
        LogError(&m_frame.engine().log(), QStringLiteral("cmdContactsOK_Click"));
    }
    m_frame.notifyChanged();
}

// Rewrites the contact Edit opened. The row is stored first, names, fields and recipient flags in one
// go; only a stored edit moves the contact to the end of the main list and of each recipient list it
// stays on. False when the panel stays open with a message.
bool RecipientsPage::EditContact(ContactInfo &contact)
{
    if (store.LVWDupCheck(contact, 1)) {
        store.GI_intMainContactSel = 0;
        lblContactErr.text = kExists;
        return false;
    }
    if (!m_strEditContact) {
        lblContactErr.text = kNoLongerExists;
        return false;
    }
    const EditKey key = *m_strEditContact;
    ListViewModel &main = store.lvwMainContacts();
    ListViewModel &email = store.lvwEmailContacts();
    ListViewModel &fax = store.lvwFaxContacts();
    // The row saved at Edit time is used only while it is in range and still holds the same names;
    // otherwise the list is searched by name. A result of 0 means not found, as the checks below
    // treat it.
    int mainRow = key.row;
    if (mainRow < 1 || mainRow > main.count() || main.text(mainRow, 0) != key.LastName
        || main.text(mainRow, 1) != key.FirstName)
        mainRow = ContactsStore::FindRow(main, key.LastName, key.FirstName);
    const int emailRow = ContactsStore::FindRow(email, key.LastName, key.FirstName);
    const int faxRow = ContactsStore::FindRow(fax, key.LastName, key.FirstName);

    // Where it was a recipient it stays one while the new values still reach it.
    const bool named = !contact.LastName.isEmpty() && !contact.FirstName.isEmpty();
    const bool staysEmail = emailRow && named && !contact.EmailName.isEmpty();
    const bool staysFax = faxRow && named && !contact.FaxNumber.isEmpty();
    // Collects the list's rows other than the contact's own, and reports whether another recipient
    // already has the new name. A rename onto an existing recipient is refused.
    const auto othersHold = [&](const ListViewModel &list, int ownRow) {
        QList<QStringList> rows;
        for (int i = 1; i <= list.count(); ++i)
            if (i != ownRow)
                rows << list.row(i);
        return ContactsStore::DupCheckRows(rows, contact.LastName, contact.FirstName, 0, 0);
    };
    if ((staysEmail && othersHold(email, emailRow)) || (staysFax && othersHold(fax, faxRow))) {
        lblContactErr.text = kExists;
        return false;
    }

    ErrorInfo error;
    // For each list, -1 means the contact is not on it, 1 that it stays and 0 that it leaves. A
    // contact at e-mail row 3 whose new address is empty passes 0.
    switch (store.DBEditMainContact(key.LastName, key.FirstName, contact, emailRow ? int(staysEmail) : -1,
        faxRow ? int(staysFax) : -1, &error)) {
    case ContactsStore::EditResult::Failed:
        FailedSave(error);
        return false;
    // The rows are removed from the lists too, and the key is cleared, so a second OK reports the
    // contact gone.
    case ContactsStore::EditResult::NoRow:
        // Gone from the table: it goes from the lists too, and Cancel closes the panel.
        if (emailRow)
            RemoveListRow(email, emailRow, store.GI_intEmailContactSel);
        if (faxRow)
            RemoveListRow(fax, faxRow, store.GI_intFaxContactSel);
        if (mainRow)
            RemoveListRow(main, mainRow, store.GI_intMainContactSel);
        m_frame.engine().CopyEmailToRecipientStr();
        m_strEditContact.reset();
        lblContactErr.text = kNoLongerExists;
        return false;
    case ContactsStore::EditResult::Stored:
        break;
    }
    // Each list drops the contact's old row. The contact is added back at the end of the main list
    // and of each list it stays on. The recipient text is rebuilt right after the e-mail list
    // changes.
    m_strEditContact.reset();
    if (emailRow)
        RemoveListRow(email, emailRow, store.GI_intEmailContactSel);
    if (faxRow)
        RemoveListRow(fax, faxRow, store.GI_intFaxContactSel);
    if (mainRow)
        RemoveListRow(main, mainRow, store.GI_intMainContactSel);
    main.add({ contact.LastName, contact.FirstName, contact.EmailName, contact.FaxNumber });
    if (staysEmail)
        store.LVWAddEMailContact(contact);
    m_frame.engine().CopyEmailToRecipientStr();
    if (staysFax)
        store.LVWAddFaxContact(contact);
    // Clears the selection that the removals may have left pointing at a shifted row;
    // cmdContactsOK_Click then selects the first row.
    store.GI_intMainContactSel = 0;
    return true;
}

// The selection is cleared because the row numbers after the removed one shift down.
void RecipientsPage::RemoveListRow(ListViewModel &list, int row, qint16 &selection)
{
    list.remove(row);
    selection = 0;
}

void RecipientsPage::SelectFirstContact()
{
    // Row 1 when the main list has any rows, otherwise none.
    store.GI_intMainContactSel = store.lvwMainContacts().count() > 0 ? 1 : 0;
}

void RecipientsPage::cmdDelete_Click()
{
    try {
        if (store.GI_intMainContactSel == 0)
            return;
        const int row = store.GI_intMainContactSel;
        ContactInfo contact;
        // The contact is read from the selected main row before anything is removed, so its names
        // can be used to find it in the recipient lists.
        store.LVWGetSelectedMainContact(row, contact);
        // The row goes from the table first: a contact the store still holds stays listed.
        ErrorInfo error;
        if (!store.DBDeleteMainContact(contact, &error)) {
            m_frame.ProfileMsgBox(QStringLiteral("The contact was not deleted: %1").arg(error.description), 0,
                QStringLiteral("Delete Contact"));
            m_frame.notifyChanged();
            return;
        }
        // The contact is removed from each recipient list that holds it. The recipient text is
        // rebuilt only if the e-mail list changed.
        if (const int e
            = ContactsStore::FindRow(store.lvwEmailContacts(), contact.LastName, contact.FirstName)) {
            RemoveListRow(store.lvwEmailContacts(), e, store.GI_intEmailContactSel);
            m_frame.engine().CopyEmailToRecipientStr();
        }
        if (const int f = ContactsStore::FindRow(store.lvwFaxContacts(), contact.LastName, contact.FirstName))
            RemoveListRow(store.lvwFaxContacts(), f, store.GI_intFaxContactSel);
        RemoveListRow(store.lvwMainContacts(), row, store.GI_intMainContactSel);
        SelectFirstContact();
    } catch (...) {
        LogError(&m_frame.engine().log(), QStringLiteral("cmdDelete_Click"));
    }
    m_frame.notifyChanged();
}

// ---- Recipient lists --------------------------------------------------------------------------------

// The flag goes into the table first: a list changes only with it, since the next start builds the
// lists from the flags and the senders take their recipients from the lists. False when the store
// refused it: the operator is told why and the lists stay as stored.
bool RecipientsPage::StoreRecipient(int mode, const ContactInfo &contact)
{
    ErrorInfo error;
    if (store.DBEditRecipient(mode, contact.LastName, contact.FirstName, &error))
        return true;
    // Modes 0 and 1 add and modes 2 and 3 remove; even modes are e-mail and odd modes fax. Mode 3
    // shows the "not removed" text under "Fax Recipients".
    m_frame.ProfileMsgBox((mode < 2 ? kNotAdded : kNotRemoved).arg(error.description), 0,
        mode % 2 == 0 ? QStringLiteral("Email Recipients") : QStringLiteral("Fax Recipients"));
    return false;
}

void RecipientsPage::cmdAddEmailAdr_Click()
{
    try {
        if (store.GI_intMainContactSel != 0) {
            ContactInfo contact;
            store.LVWGetSelectedMainContact(store.GI_intMainContactSel, contact);
            contact.ListID = 1;
            // Nothing is stored for a duplicate, a missing name or a missing address. A refused
            // store returns before the list changes.
            if (store.LVWDupCheck(contact, 0) || contact.LastName.isEmpty() || contact.FirstName.isEmpty()
                || contact.EmailName.isEmpty() || !StoreRecipient(0, contact)) {
                m_frame.notifyChanged();
                return;
            }
            store.LVWAddEMailContact(contact);
        }
        // Rebuilds the recipient text even when nothing was selected.
        m_frame.engine().CopyEmailToRecipientStr();
    } catch (...) {
        LogError(&m_frame.engine().log(), QStringLiteral("cmdAddEmailAdr_Click"));
    }
    m_frame.notifyChanged();
}

void RecipientsPage::cmdAddFaxAdr_Click()
{
    try {
        if (store.GI_intMainContactSel != 0) {
            ContactInfo contact;
            store.LVWGetSelectedMainContact(store.GI_intMainContactSel, contact);
            contact.ListID = 2;
            // Same rules as the e-mail add, with the fax number as the required value.
            if (!store.LVWDupCheck(contact, 0) && !contact.LastName.isEmpty() && !contact.FirstName.isEmpty()
                && !contact.FaxNumber.isEmpty() && StoreRecipient(1, contact))
                store.LVWAddFaxContact(contact);
        }
    } catch (...) {
        LogError(&m_frame.engine().log(), QStringLiteral("cmdAddFaxAdr_Click"));
    }
    m_frame.notifyChanged();
}

void RecipientsPage::cmdRemEmailAdr_Click()
{
    try {
        if (store.GI_intEmailContactSel != 0) {
            ContactInfo contact;
            store.LVWGetSelectedEmailContact(store.GI_intEmailContactSel, contact);
            // On a refusal it returns before the selection is cleared. Otherwise the selection is
            // cleared whether or not a row was removed.
            if (!StoreRecipient(2, contact)) {
                m_frame.notifyChanged();
                return;
            }
            store.lvwEmailContacts().remove(store.GI_intEmailContactSel);
        }
        store.GI_intEmailContactSel = 0;
        m_frame.engine().CopyEmailToRecipientStr();
    } catch (...) {
        LogError(&m_frame.engine().log(), QStringLiteral("cmdRemEmailAdr_Click"));
    }
    m_frame.notifyChanged();
}

void RecipientsPage::cmdRemFaxAdr_Click()
{
    try {
        if (store.GI_intFaxContactSel != 0) {
            ContactInfo contact;
            store.LVWGetSelectedFaxContact(store.GI_intFaxContactSel, contact);
            // The selection is cleared only after a stored removal; a refusal leaves the row
            // selected.
            if (StoreRecipient(3, contact)) {
                store.lvwFaxContacts().remove(store.GI_intFaxContactSel);
                store.GI_intFaxContactSel = 0;
            }
        }
    } catch (...) {
        LogError(&m_frame.engine().log(), QStringLiteral("cmdRemFaxAdr_Click"));
    }
    m_frame.notifyChanged();
}

void RecipientsPage::chkEnableEmail_Click(int value)
{
    // The value is passed to the engine unchanged.
    m_frame.engine().SetEnableEmail(value);
    m_frame.notifyChanged();
}

void RecipientsPage::chkEnableFax_Click(int value)
{
    // The value is passed to the engine unchanged.
    m_frame.engine().SetEnableFax(value);
    m_frame.notifyChanged();
}
