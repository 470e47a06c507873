#pragma once
// The address book: the Contacts table of REZEVEZU.MDE and the three lists of the server window that
// are its working copy while the server runs (every contact; the e-mail recipients; the fax
// recipients). The senders take their recipients from the lists, so the lists and the table change
// together; the Recipients page decides the order.
//
// A contact is found by its name pair (LastName, FirstName), letter case counting. Every look-up binds
// the names, so any text is a name: apostrophes, ";" and quotes included. A text column is written only
// with a value that is not empty (a new row keeps the others NULL, an edited row their old values);
// the two recipient flags are written as 1 and 0 and read as on only when exactly 1.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "alertserver/engine/AlertErrors.h"
#include "alertserver/engine/AlertSetup.h"

class AlertEngine;
class ListViewModel;

class ContactsStore
{
public:
    explicit ContactsStore(AlertEngine &engine);

    // The row last chosen in each list, from 1; 0 for none.
    qint16 GI_intMainContactSel = 0;
    qint16 GI_intEmailContactSel = 0;
    qint16 GI_intFaxContactSel = 0;

    ListViewModel &lvwMainContacts();
    ListViewModel &lvwEmailContacts();
    ListViewModel &lvwFaxContacts();

    // Copy a list row into the contact (main: last, first, e-mail, fax; e-mail list: last, first,
    // e-mail; fax list: last, first, fax); the other fields stay as they were. A missing row is logged.
    void LVWGetSelectedMainContact(int index, ContactInfo &contact);
    void LVWGetSelectedEmailContact(int index, ContactInfo &contact);
    void LVWGetSelectedFaxContact(int index, ContactInfo &contact);
    // Append the contact to a recipient list.
    void LVWAddEMailContact(const ContactInfo &contact);
    void LVWAddFaxContact(const ContactInfo &contact);

    // Whether the list of contact.ListID (0 main, 1 e-mail, 2 fax) holds the contact's name pair:
    // mode 0 anywhere, mode 1 in a main-list row other than GI_intMainContactSel. A list that already
    // holds one pair twice answers true for any contact. An unknown list is logged and answers false.
    bool LVWDupCheck(const ContactInfo &contact, int mode);
    // The same rule over rows given as cells (text, sub-item 1, ...), selected being the row mode 1
    // leaves out.
    static bool DupCheckRows(
        const QList<QStringList> &rows, const QString &last, const QString &first, int mode, int selected);
    // The first row (from 1) of list whose text and sub-item 1 are the pair; 0 when none.
    static int FindRow(const ListViewModel &list, const QString &last, const QString &first);

    // The stored notes of the contact named (last, first): empty when it has none, nothing when no row
    // holds the name. A store error is raised to the caller.
    std::optional<QString> LookUpNotes(const QString &last, const QString &first);

    // Sets one recipient flag on the contact's row: mode 0 e-mail on, 1 fax on, 2 e-mail off, 3 fax
    // off; another mode or a name without a row writes nothing. False when the store failed (logged,
    // error given back).
    bool DBEditRecipient(int mode, const QString &last, const QString &first, ErrorInfo *error = nullptr);

    // Stores a new contact (on neither recipient list) and only then appends it to the main list.
    // False when the store refused it: nothing is listed, the error is logged and given back.
    bool DBAddMainContact(const ContactInfo &contact, ErrorInfo *error = nullptr);

    enum class EditResult { Stored, NoRow, Failed };
    // Rewrites the row named (oldLast, oldFirst) with the contact's non-empty fields, new names
    // included, and sets each recipient flag given as 0 or 1 (-1 leaves it) in the same transaction:
    // either all of it is stored or nothing is. The lists are the caller's to change.
    EditResult DBEditMainContact(const QString &oldLast, const QString &oldFirst, const ContactInfo &contact,
        int emailFlag, int faxFlag, ErrorInfo *error = nullptr);

    // Deletes the contact's row. True when it is gone (or there was none); false when the store
    // failed (logged, error given back).
    bool DBDeleteMainContact(const ContactInfo &contact, ErrorInfo *error = nullptr);

    // The store's refusal of a second row with one name pair.
    static constexpr int kDuplicateKey = 3022;

private:
    AlertEngine &m_engine;
};
