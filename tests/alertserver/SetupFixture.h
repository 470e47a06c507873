#pragma once
// The set-up pages over a loaded engine on a real REZEVEZU.MDE, without widgets. Message boxes are
// answered by the fixture and recorded as "title|prompt".
#include "EngineFixture.h"

#include <memory>

#include "alertserver/ui/SetupFrame.h"
#include "alertserver/ui/SetupWindow.h"
#include "alertserver/ui/frmFaxEmail.h"
#include "coreui/frmMsgBox.h"

class SetupFixture : public EngineFixture
{
protected:
    SetupFixture()
    {
        FMsgBoxSetHook([this](const QString &title, const QString &prompt, qint16) {
            boxes << title + QLatin1Char('|') + prompt;
            return qint16(1);
        });
    }
    ~SetupFixture() override
    {
        frame.reset();
        FMsgBoxSetHook({});
    }

    // Loads the engine, then the pages as the window's load does.
    void loadSetup(bool withFax = false)
    {
        load(withFax);
        frame = std::make_unique<SetupFrame>(*engine);
        frame->Load();
    }
    // The server window with the set-up pages on an engine of the fixture's senders, loaded and shown
    // as the operator opens it; its set-up side.
    SetupWindow &showWindow(std::unique_ptr<frmFaxEmail> &window)
    {
        RegisterOvelinSetupPages();
        makeEngine();
        window = std::make_unique<frmFaxEmail>(*engine);
        window->Form_Load();
        window->showNormal();
        return *SetupWindow::of(*window);
    }
    // An engine with the fixture's senders, not loaded yet: the server window's load loads it.
    void makeEngine()
    {
        engine = std::make_unique<AlertEngine>(home.path(), clock);
        auto e = std::make_unique<FakeEmailSender>();
        auto f = std::make_unique<FakeFaxSender>();
        email = e.get();
        fax = f.get();
        engine->setSenders(std::move(e), std::move(f));
    }
    // A fresh engine and pages on the same database: what the next start sees.
    void restart()
    {
        frame.reset();
        engine.reset();
        loadSetup();
    }

    RecipientsPage &page() { return frame->recipients; }
    ContactsStore &store() { return frame->recipients.store; }
    AlertSetup &setup() { return engine->setup(); }

    // The rows of a list as "Last|First|..." texts.
    static QStringList rows(const ListViewModel &list)
    {
        QStringList out;
        for (int i = 1; i <= list.count(); ++i)
            out << list.row(i).join(QLatin1Char('|'));
        return out;
    }
    // The stored contacts in table order as "Last|First|Email|Fax|Notes|EMailEnabled|FaxEnabled",
    // NULL shown as "~".
    QStringList contacts()
    {
        QStringList out;
        QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("fixture"))
            ? QSqlDatabase::database(QStringLiteral("fixture"))
            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(home.file(QStringLiteral("REZEVEZU.MDE")));
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral(
            "SELECT LastName, FirstName, EmailName, FaxNumber, Notes, EMailEnabled, FaxEnabled "
            "FROM Contacts ORDER BY ContactID"));
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < 7; ++c)
                cells << (q.value(c).isNull() ? QStringLiteral("~") : q.value(c).toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // Opens the panel for a new contact and fills it as an operator types.
    void typeContact(const QString &first, const QString &last, const QString &email = {},
        const QString &ac = {}, const QString &exchange = {}, const QString &line = {},
        const QString &notes = {})
    {
        RecipientsPage &p = page();
        p.setText(p.txtContactsFName, first);
        p.setText(p.txtContactsLName, last);
        p.setText(p.txtContactsEmail, email);
        p.setText(p.txtContactsFaxAC, ac);
        p.setText(p.txtContactsFax3D, exchange);
        p.setText(p.txtContactsFax4D, line);
        p.setText(p.txtContactsNotes, notes);
    }
    void addContact(const QString &first, const QString &last, const QString &email = {},
        const QString &ac = {}, const QString &exchange = {}, const QString &line = {},
        const QString &notes = {})
    {
        page().cmdNew_Click();
        typeContact(first, last, email, ac, exchange, line, notes);
        page().cmdContactsOK_Click();
    }
    // Chooses a row of the main list by its last and first name, as a click does.
    void pick(const QString &last, const QString &first)
    {
        const int row = ContactsStore::FindRow(setup().lvwMainContacts, last, first);
        ASSERT_NE(row, 0) << last.toStdString();
        page().lvwMainContacts_ItemClick(row);
    }

    std::unique_ptr<SetupFrame> frame;
    QStringList boxes;
};
