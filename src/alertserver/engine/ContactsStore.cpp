/*
 * Keeps the Contacts table and the three contact lists of the engine's set-up in step. List work
 * (reading a row into a ContactInfo, appending, duplicate checks) runs on ListViewModel lists
 * whose rows count from 1. Store work first finds a row by its name pair with kFindByName, then
 * acts on its ContactID. Most methods catch their own failures, log them under their name and, for
 * store methods, hand the error back. The add, edit and delete paths pass errors through
 * StoreError, so a unique-key refusal arrives as kDuplicateKey.
 */
#include "alertserver/engine/ContactsStore.h"

#include <QSet>
#include <QSqlQuery>

#include "alertserver/engine/AlertEngine.h"
#include "core/DbAccess.h"

namespace
{
// When a name pair is stored twice, the lowest ContactID wins, so every look-up by name acts on
// that one row.
const QString kFindByName = QStringLiteral(
    "SELECT ContactID FROM Contacts WHERE LastName = ? AND FirstName = ? ORDER BY ContactID LIMIT 1");

// The error being handled, with the store's unique-key refusal under the number the pages test for.
ErrorInfo StoreError()
{
    // Either the number 2067 or the unique-constraint text becomes kDuplicateKey, so the pages
    // test one number however the store reports the refusal; any other error passes unchanged.
    ErrorInfo e = CurrentError();
    if (e.number == 2067 || e.description.contains(QLatin1String("UNIQUE constraint failed")))
        e.number = ContactsStore::kDuplicateKey;
    return e;
}

// The id of the first row named (last, first); 0 when there is none.
qint64 FindContact(const QSqlDatabase &db, const QString &last, const QString &first)
{
    QSqlQuery q = DbAccess::Run(db, kFindByName, { last, first });
    // 0 is the not-found answer that the callers test for.
    return q.next() ? q.value(0).toLongLong() : 0;
}

// A text column takes a value only when it is not empty.
QVariant TextOrNull(const QString &value)
{
    // A null QVariant binds as SQL NULL, so an empty field leaves the column of a new row NULL
    // rather than an empty string.
    return value.isEmpty() ? QVariant() : QVariant(value);
}
} // namespace

ContactsStore::ContactsStore(AlertEngine &engine)
    : m_engine(engine)
{
}

ListViewModel &ContactsStore::lvwMainContacts()
{
    // The lists live in the engine's set-up; the store keeps no copy of them.
    return m_engine.setup().lvwMainContacts;
}

ListViewModel &ContactsStore::lvwEmailContacts()
{
    return m_engine.setup().lvwEmailContacts;
}

ListViewModel &ContactsStore::lvwFaxContacts()
{
    return m_engine.setup().lvwFaxContacts;
}

void ContactsStore::LVWGetSelectedMainContact(int index, ContactInfo &contact)
{
    try {
        const ListViewModel &list = lvwMainContacts();
        contact.LastName = list.text(index, 0);
        contact.FirstName = list.text(index, 1);
        contact.EmailName = list.text(index, 2);
        contact.FaxNumber = list.text(index, 3);
    } catch (...) {
        LogError(&m_engine.log(), QStringLiteral("LVWGetSelectedMainContact"));
    }
}

void ContactsStore::LVWGetSelectedEmailContact(int index, ContactInfo &contact)
{
    try {
        const ListViewModel &list = lvwEmailContacts();
        contact.LastName = list.text(index, 0);
        contact.FirstName = list.text(index, 1);
        contact.EmailName = list.text(index, 2);
    } catch (...) {
        LogError(&m_engine.log(), QStringLiteral("LVWGetSelectedEmailContact"));
    }
}

void ContactsStore::LVWGetSelectedFaxContact(int index, ContactInfo &contact)
{
    try {
        const ListViewModel &list = lvwFaxContacts();
        contact.LastName = list.text(index, 0);
        contact.FirstName = list.text(index, 1);
        contact.FaxNumber = list.text(index, 2);
    } catch (...) {
        LogError(&m_engine.log(), QStringLiteral("LVWGetSelectedFaxContact"));
    }
}

void ContactsStore::LVWAddEMailContact(const ContactInfo &contact)
{
    try {
        // Only the three columns of the e-mail list are added; FaxNumber and Notes are not
        // carried.
        lvwEmailContacts().add({ contact.LastName, contact.FirstName, contact.EmailName });
    } catch (...) {
        LogError(&m_engine.log(), QStringLiteral("LVWAddEMailContact"));
    }
}

void ContactsStore::LVWAddFaxContact(const ContactInfo &contact)
{
    try {
        lvwFaxContacts().add({ contact.LastName, contact.FirstName, contact.FaxNumber });
    } catch (...) {
        LogError(&m_engine.log(), QStringLiteral("LVWAddFaxContact"));
    }
}

bool ContactsStore::DupCheckRows(
    const QList<QStringList> &rows, const QString &last, const QString &first, int mode, int selected)
{
    bool result = false;
    // i counts from 1 so that it can be compared with selected, which is the list's own row
    // number.
    for (int i = 1; i <= rows.size(); ++i) {
        const QStringList &row = rows.at(i - 1);
        if (row.value(0) != last || row.value(1) != first)
            continue;
        // Mode 0 stops at the first match, and any mode other than 0 or 1 never sets result, so
        // only a doubled pair can make it true. Example, with rows (A,B),(C,D), pair A,B and mode
        // 1: selected 1 gives false, selected 2 gives true.
        if (mode == 0)
            return true;
        if (mode == 1)
            result = i != selected; // the last matching row decides
    }
    // A list that already holds one pair twice is taken as holding any pair: adding to it or renaming
    // in it is refused until the doubled row is gone.
    QSet<QPair<QString, QString>> seen;
    for (const QStringList &row : rows) {
        const QPair<QString, QString> pair(row.value(0), row.value(1));
        if (seen.contains(pair))
            return true;
        seen.insert(pair);
    }
    return result;
}

bool ContactsStore::LVWDupCheck(const ContactInfo &contact, int mode)
{
    try {
        const ListViewModel *list = contact.ListID == 0 ? &lvwMainContacts()
            : contact.ListID == 1                       ? &lvwEmailContacts()
            : contact.ListID == 2                       ? &lvwFaxContacts()
                                                        : nullptr;
        // A ListID outside 0 to 2 raises here; the catch logs it and answers false.
        if (!list)
            RaiseSubscript();
        QList<QStringList> rows;
        // Rows are copied in list order from 1, so their positions match GI_intMainContactSel.
        for (int i = 1; i <= list->count(); ++i)
            rows << list->row(i);
        return DupCheckRows(rows, contact.LastName, contact.FirstName, mode, GI_intMainContactSel);
    } catch (...) {
        LogError(&m_engine.log(), QStringLiteral("LVWDupCheck"));
        return false;
    }
}

int ContactsStore::FindRow(const ListViewModel &list, const QString &last, const QString &first)
{
    // The first match is returned, unlike DupCheckRows mode 1, where the last match decides.
    for (int i = 1; i <= list.count(); ++i)
        if (list.text(i, 0) == last && list.text(i, 1) == first)
            return i;
    return 0;
}

std::optional<QString> ContactsStore::LookUpNotes(const QString &last, const QString &first)
{
    // As with kFindByName, the lowest ContactID decides when a pair is stored twice.
    QSqlQuery q = DbAccess::Run(m_engine.db(),
        QStringLiteral("SELECT Notes FROM Contacts WHERE LastName = ? AND FirstName = ? "
                       "ORDER BY ContactID LIMIT 1"),
        { last, first });
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

bool ContactsStore::DBEditRecipient(int mode, const QString &last, const QString &first, ErrorInfo *error)
{
    static const char *const kSet[]
        = { "EMailEnabled = 1", "FaxEnabled = 1", "EMailEnabled = 0", "FaxEnabled = 0" };
    try {
        const QSqlDatabase db = m_engine.db();
        const qint64 id = FindContact(db, last, first);
        // The mode is checked here, after the look-up and before kSet is indexed; a bad mode and a
        // missing row both report success with nothing written.
        if (id == 0 || mode < 0 || mode > 3)
            return true;
        // Only the fixed SET clause from kSet enters the query text; the id is bound.
        DbAccess::Run(db,
            QStringLiteral("UPDATE Contacts SET %1 WHERE ContactID = ?").arg(QLatin1String(kSet[mode])),
            { id });
        return true;
    } catch (...) {
        // This uses CurrentError rather than StoreError, so a refusal here keeps its own number.
        const ErrorInfo e = CurrentError();
        LogError(&m_engine.log(), e, QStringLiteral("DBEditRecipient"));
        if (error)
            *error = e;
        return false;
    }
}

bool ContactsStore::DBAddMainContact(const ContactInfo &contact, ErrorInfo *error)
{
    try {
        // EMailEnabled and FaxEnabled are not named, so the new row takes whatever the table gives
        // them.
        DbAccess::Run(m_engine.db(),
            QStringLiteral("INSERT INTO Contacts (LastName, FirstName, EmailName, FaxNumber, Notes) "
                           "VALUES (?, ?, ?, ?, ?)"),
            { TextOrNull(contact.LastName), TextOrNull(contact.FirstName), TextOrNull(contact.EmailName),
                TextOrNull(contact.FaxNumber), TextOrNull(contact.Notes) });
    } catch (...) {
        const ErrorInfo e = StoreError();
        // The add and the edit log under one shared name.
        LogError(&m_engine.log(), e, QStringLiteral("DBAddEditMainContact"));
        if (error)
            *error = e;
        return false;
    }
    // This is outside the try: the list changes only after the insert has succeeded, and a failure
    // here is not caught by this method.
    lvwMainContacts().add({ contact.LastName, contact.FirstName, contact.EmailName, contact.FaxNumber });
    return true;
}

ContactsStore::EditResult ContactsStore::DBEditMainContact(const QString &oldLast, const QString &oldFirst,
    const ContactInfo &contact, int emailFlag, int faxFlag, ErrorInfo *error)
{
    try {
        const QSqlDatabase db = m_engine.db();
        // Commit is reached only after the update; the NoRow return and every throw leave the
        // scope without it.
        DbAccess::Transaction transaction(db);
        const qint64 id = FindContact(db, oldLast, oldFirst);
        if (id == 0)
            return EditResult::NoRow;
        QStringList sets;
        QVariantList values;
        // Example: a contact with only Notes "x", emailFlag 1 and faxFlag -1 builds "SET Notes =
        // ?, EMailEnabled = ?" with the values x and 1, then the id.
        const auto text = [&](const char *column, const QString &value) {
            if (!value.isEmpty()) {
                sets << QLatin1String(column) + QStringLiteral(" = ?");
                values << value;
            }
        };
        text("LastName", contact.LastName);
        text("FirstName", contact.FirstName);
        text("EmailName", contact.EmailName);
        text("FaxNumber", contact.FaxNumber);
        text("Notes", contact.Notes);
        if (emailFlag == 0 || emailFlag == 1) {
            sets << QStringLiteral("EMailEnabled = ?");
            values << emailFlag;
        }
        if (faxFlag == 0 || faxFlag == 1) {
            sets << QStringLiteral("FaxEnabled = ?");
            values << faxFlag;
        }
        // With no non-empty field and both flags outside 0 and 1, nothing is updated, yet the
        // result is still Stored.
        if (!sets.isEmpty()) {
            values << id;
            DbAccess::Run(db,
                QStringLiteral("UPDATE Contacts SET ") + sets.join(QStringLiteral(", "))
                    + QStringLiteral(" WHERE ContactID = ?"),
                values);
        }
        transaction.Commit();
        return EditResult::Stored;
    } catch (...) {
        // A rename onto a pair that another row already holds is refused and lands here;
        // StoreError gives it kDuplicateKey.
        const ErrorInfo e = StoreError();
        LogError(&m_engine.log(), e, QStringLiteral("DBAddEditMainContact"));
        if (error)
            *error = e;
        return EditResult::Failed;
    }
}

bool ContactsStore::DBDeleteMainContact(const ContactInfo &contact, ErrorInfo *error)
{
    try {
        const QSqlDatabase db = m_engine.db();
        const qint64 id = FindContact(db, contact.LastName, contact.FirstName);
        if (id != 0)
            DbAccess::Run(db, QStringLiteral("DELETE FROM Contacts WHERE ContactID = ?"), { id });
        return true;
    } catch (...) {
        const ErrorInfo e = StoreError();
        LogError(&m_engine.log(), e, QStringLiteral("DBDeleteMainContact"));
        if (error)
            *error = e;
        return false;
    }
}
