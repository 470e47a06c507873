// The address book: contacts created, edited, renamed and deleted through the contact panel, kept in
// step in the Contacts table of a real REZEVEZU.MDE and the three lists; names of any text; the
// panel's checks; and saves the store refuses.
#include "SetupFixture.h"

using Contacts = SetupFixture;

namespace
{
struct NameCase {
    const char *last;
    const char *first;
};

class ContactNames : public SetupFixture, public ::testing::WithParamInterface<NameCase>
{
};
} // namespace

TEST_P(ContactNames, addEditRenameDeleteKeepTableAndListsInStep)
{
    const QString last = QString::fromUtf8(GetParam().last), first = QString::fromUtf8(GetParam().first);
    loadSetup();
    addContact(first, last, QStringLiteral("a.b@lab.test"), QStringLiteral("555"), QStringLiteral("010"),
        QStringLiteral("0123"), QStringLiteral("night shift"));
    ASSERT_EQ(page().lblContactErr.text, QString());
    EXPECT_FALSE(page().picContacts.visible);
    EXPECT_EQ(contacts(), QStringList { last + "|" + first + "|a.b@lab.test|5550100123|night shift|~|~" });
    EXPECT_EQ(rows(setup().lvwMainContacts), QStringList { last + "|" + first + "|a.b@lab.test|5550100123" });

    // On both recipient lists.
    pick(last, first);
    page().cmdAddEmailAdr_Click();
    page().cmdAddFaxAdr_Click();
    EXPECT_EQ(engine->GS_strRecipients, "a.b@lab.test; ");
    EXPECT_EQ(contacts().value(0).section(u'|', 5), "1|1");

    // Edit: the notes come from the table; a new address is stored and the flags stay.
    pick(last, first);
    page().cmdEdit_Click();
    ASSERT_TRUE(page().picContacts.visible);
    EXPECT_EQ(page().txtContactsNotes.text, "night shift");
    EXPECT_EQ(page().txtContactsFaxAC.text + page().txtContactsFax3D.text + page().txtContactsFax4D.text,
        "5550100123");
    page().setText(page().txtContactsEmail, QStringLiteral("new@lab.test"));
    page().cmdContactsOK_Click();
    EXPECT_EQ(page().lblContactErr.text, QString());
    EXPECT_EQ(contacts(), QStringList { last + "|" + first + "|new@lab.test|5550100123|night shift|1|1" });
    EXPECT_EQ(engine->GS_strRecipients, "new@lab.test; ");

    // Rename: the row keeps its flags under the new name, and both lists follow.
    pick(last, first);
    page().cmdEdit_Click();
    const QString renamed = first + "'2;";
    page().setText(page().txtContactsFName, renamed);
    page().cmdContactsOK_Click();
    EXPECT_EQ(contacts(), QStringList { last + "|" + renamed + "|new@lab.test|5550100123|night shift|1|1" });
    EXPECT_EQ(rows(setup().lvwEmailContacts), QStringList { last + "|" + renamed + "|new@lab.test" });
    EXPECT_EQ(rows(setup().lvwFaxContacts), QStringList { last + "|" + renamed + "|5550100123" });

    restart();
    EXPECT_EQ(rows(setup().lvwMainContacts), QStringList { last + "|" + renamed + "|new@lab.test|5550100123" });
    EXPECT_EQ(rows(setup().lvwEmailContacts).size(), 1);
    EXPECT_EQ(rows(setup().lvwFaxContacts).size(), 1);

    pick(last, renamed);
    page().cmdDelete_Click();
    EXPECT_TRUE(contacts().isEmpty());
    EXPECT_EQ(setup().lvwMainContacts.count() + setup().lvwEmailContacts.count() + setup().lvwFaxContacts.count(), 0);
    EXPECT_EQ(engine->GS_strRecipients, "");
    EXPECT_EQ(store().GI_intMainContactSel, 0);
    EXPECT_TRUE(logLines().filter(QStringLiteral("ErrorHandler")).isEmpty()) << logLines().join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(AnyText, ContactNames,
    ::testing::Values(NameCase { "O'Brien", "Seán" }, NameCase { "Smith'; DELETE FROM Contacts; --", "Ann" },
        NameCase { "Ng", "Thi;Mai" }, NameCase { "Quote\"d", "\\x" }));

TEST_F(Contacts, newContactStoresOnlyWhatWasGivenAndJoinsNoRecipientList)
{
    loadSetup();
    addContact(QStringLiteral("  Ann "), QStringLiteral("Ames"));
    addContact(QStringLiteral("Ben"), QStringLiteral("Bo"), {}, {}, QStringLiteral("555"), QStringLiteral("1234"));
    EXPECT_EQ(contacts(), (QStringList { "Ames|Ann|~|~|~|~|~", "Bo|Ben|~|5551234|~|~|~" }));
    EXPECT_EQ(setup().lvwEmailContacts.count() + setup().lvwFaxContacts.count(), 0);
    EXPECT_EQ(store().GI_intMainContactSel, 1) << "the first contact is chosen after OK";

    // The same pair again: refused, the panel stays open.
    page().cmdNew_Click();
    typeContact(QStringLiteral("Ann"), QStringLiteral("Ames"));
    page().cmdContactsOK_Click();
    EXPECT_EQ(page().lblContactErr.text, RecipientsPage::kExists);
    EXPECT_TRUE(page().picContacts.visible);
    EXPECT_EQ(store().GI_intMainContactSel, 0);
    // Letter case makes another pair.
    page().setText(page().txtContactsLName, QStringLiteral("AMES"));
    page().cmdContactsOK_Click();
    EXPECT_FALSE(page().picContacts.visible);
    EXPECT_EQ(contacts().size(), 3);
}

TEST_F(Contacts, panelChecksRunInOrderAndTheFirstFailingOneSpeaks)
{
    const char *kBadChars = "The email address must not contain blanks, '<', '>' or control characters.";
    struct Case {
        const char *first, *last, *email, *ac, *ex, *line, *message;
    };
    const Case cases[] = {
        { "Ann", "Ames", "ann@labtest", "", "", "", "The email address must contain a '.' symbol." },
        { "Ann", "Ames", "ann.lab.test", "", "", "", "The email address must contain an '@' symbol." },
        { "Ann", "Ames", "   ", "", "", "", "The email address must contain a '.' symbol." },
        { "", "", "nodot", "", "", "", "The email address must contain a '.' symbol." },
        // Addresses the mail server would refuse: a name with the address, blanks, control characters.
        { "Ann", "Ames", "Ann Ames <ann@lab.test>", "", "", "", kBadChars },
        { "Ann", "Ames", "<ann@lab.test>", "", "", "", kBadChars },
        { "Ann", "Ames", "ann@lab.test>", "", "", "", kBadChars },
        { "Ann", "Ames", "ann ames@lab.test", "", "", "", kBadChars },
        { "Ann", "Ames", "ann@lab.test\tx", "", "", "", kBadChars },
        { "Ann", "Ames", "ann@lab.test\x7f", "", "", "", kBadChars },
        { "", "", "ann@lab\x01.test", "", "", "", kBadChars },
        { "Ann", "Ames", "", "555", "010", "01", "The fax number must have the numeric format ### ### ####." },
        { "Ann", "Ames", "", "555", "", "0123", "The fax number must have the numeric format ### ### ####." },
        { "Ann", "", "", "", "", "", "Both first and last name fields must be completed." },
        { "  ", "Ames", "a@b.c", "", "", "", "Both first and last name fields must be completed." },
    };
    loadSetup();
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3/%4").arg(c.first, c.last, c.email, c.line).toStdString());
        page().cmdNew_Click();
        typeContact(QLatin1String(c.first), QLatin1String(c.last), QLatin1String(c.email), QLatin1String(c.ac),
            QLatin1String(c.ex), QLatin1String(c.line));
        page().cmdContactsOK_Click();
        EXPECT_EQ(page().lblContactErr.text, QLatin1String(c.message));
        EXPECT_TRUE(page().picContacts.visible);
        page().cmdContactsCancel_Click();
        EXPECT_EQ(page().lblContactErr.text, QString());
    }
    EXPECT_TRUE(contacts().isEmpty());
    EXPECT_EQ(setup().lvwMainContacts.count(), 0);

    // Blanks around the address are no fault: it is stored trimmed.
    page().cmdNew_Click();
    typeContact(QStringLiteral("Ann"), QStringLiteral("Ames"), QStringLiteral("  ann@lab.test "));
    page().cmdContactsOK_Click();
    EXPECT_EQ(page().lblContactErr.text, QString());
    EXPECT_EQ(column(QStringLiteral("SELECT EmailName FROM Contacts")), QVariantList { QStringLiteral("ann@lab.test") });
}

TEST_F(Contacts, faxBoxesKeepTheirLengthsMoveOnAndSplitStoredNumbersBack)
{
    loadSetup();
    RecipientsPage &p = page();
    p.cmdNew_Click();
    p.setText(p.txtContactsFaxAC, QStringLiteral("55"));
    EXPECT_EQ(frame->focus, "txtContactsFName");
    p.setText(p.txtContactsFaxAC, QStringLiteral("55512"));
    EXPECT_EQ(p.txtContactsFaxAC.text, "555") << "pasted text is cut to three";
    EXPECT_EQ(frame->focus, "txtContactsFax3D");
    p.setText(p.txtContactsFax3D, QStringLiteral("010"));
    EXPECT_EQ(frame->focus, "txtContactsFax4D");
    p.setText(p.txtContactsFax4D, QStringLiteral("012345"));
    EXPECT_EQ(p.txtContactsFax4D.text, "0123");
    EXPECT_EQ(frame->focus, "txtContactsNotes");
    EXPECT_TRUE(RecipientsPage::FaxKeyPasses(u'7'));
    EXPECT_TRUE(RecipientsPage::FaxKeyPasses(QChar(8)));
    EXPECT_FALSE(RecipientsPage::FaxKeyPasses(u'-'));

    // A stored number splits so that OK without changes stores it again as it was.
    for (const char *number : { "5550100123", "5550123", "12345" }) {
        SCOPED_TRACE(number);
        const RecipientsPage::FaxParts parts = RecipientsPage::SplitFaxNumber(QLatin1String(number));
        EXPECT_EQ(parts.areaCode + parts.exchange + parts.line, QLatin1String(number));
        EXPECT_EQ(parts.line, QLatin1String(number).right(4));
    }
    p.cmdContactsCancel_Click();
    addContact(QStringLiteral("Cy"), QStringLiteral("Cole"), {}, {}, QStringLiteral("555"), QStringLiteral("0123"));
    pick(QStringLiteral("Cole"), QStringLiteral("Cy"));
    p.cmdEdit_Click();
    EXPECT_EQ(p.txtContactsFaxAC.text, "");
    p.cmdContactsOK_Click();
    EXPECT_EQ(contacts(), QStringList { "Cole|Cy|~|5550123|~|~|~" });
}

TEST_F(Contacts, editMovesTheContactToTheEndOfEachListItStaysOn)
{
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
    emailRecipient(QStringLiteral("Bo"), QStringLiteral("Ben"), QStringLiteral("ben@lab.test"));
    sql(QStringLiteral("UPDATE Contacts SET FaxNumber = '5550100001', FaxEnabled = 1 WHERE LastName = 'Ames'"));
    loadSetup();
    pick(QStringLiteral("Ames"), QStringLiteral("Ann"));
    page().cmdEdit_Click();
    page().cmdContactsOK_Click();
    EXPECT_EQ(rows(setup().lvwMainContacts).value(1), "Ames|Ann|ann@lab.test|5550100001");
    EXPECT_EQ(engine->GS_strRecipients, "ben@lab.test; ann@lab.test; ");

    // An emptied address takes it off the e-mail list; the stored address stays (empty texts are never
    // written) and the fax list keeps it.
    pick(QStringLiteral("Ames"), QStringLiteral("Ann"));
    page().cmdEdit_Click();
    page().setText(page().txtContactsEmail, QString());
    page().cmdContactsOK_Click();
    EXPECT_EQ(engine->GS_strRecipients, "ben@lab.test; ");
    EXPECT_EQ(rows(setup().lvwMainContacts).value(1), "Ames|Ann||5550100001");
    EXPECT_EQ(rows(setup().lvwFaxContacts), QStringList { "Ames|Ann|5550100001" });
    EXPECT_EQ(contacts().value(0), "Ames|Ann|ann@lab.test|5550100001|~|0|1");

    // A rename onto another contact's name is refused.
    pick(QStringLiteral("Ames"), QStringLiteral("Ann"));
    page().cmdEdit_Click();
    page().setText(page().txtContactsLName, QStringLiteral("Bo"));
    page().setText(page().txtContactsFName, QStringLiteral("Ben"));
    page().cmdContactsOK_Click();
    EXPECT_EQ(page().lblContactErr.text, RecipientsPage::kExists);
    EXPECT_EQ(contacts().value(0), "Ames|Ann|ann@lab.test|5550100001|~|0|1");
}

TEST_F(Contacts, aSaveTheStoreRefusesKeepsThePanelTheListsAndTheFlags)
{
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
    sql(QStringLiteral("UPDATE Contacts SET FaxNumber = '5550100001', FaxEnabled = 1"));
    loadSetup();
    sql(QStringLiteral("CREATE TRIGGER NoWrites BEFORE UPDATE ON Contacts BEGIN SELECT RAISE(ABORT, 'disk "
                       "full'); END"));
    sql(QStringLiteral("CREATE TRIGGER NoAdds BEFORE INSERT ON Contacts BEGIN SELECT RAISE(ABORT, 'disk "
                       "full'); END"));

    pick(QStringLiteral("Ames"), QStringLiteral("Ann"));
    page().cmdEdit_Click();
    page().setText(page().txtContactsFName, QStringLiteral("Anne"));
    page().cmdContactsOK_Click();
    EXPECT_TRUE(page().picContacts.visible);
    EXPECT_EQ(page().lblContactErr.text, "The contact was not saved: disk full");
    EXPECT_EQ(contacts(), QStringList { "Ames|Ann|ann@lab.test|5550100001|~|1|1" });
    EXPECT_EQ(rows(setup().lvwMainContacts), QStringList { "Ames|Ann|ann@lab.test|5550100001" });
    EXPECT_EQ(rows(setup().lvwEmailContacts), QStringList { "Ames|Ann|ann@lab.test" });
    EXPECT_EQ(rows(setup().lvwFaxContacts), QStringList { "Ames|Ann|5550100001" });
    EXPECT_EQ(engine->GS_strRecipients, "ann@lab.test; ");
    EXPECT_EQ(logLines().filter(QStringLiteral(" (DBAddEditMainContact)")).size(), 1);

    // Once the store takes writes again, OK on the same panel saves the edit.
    sql(QStringLiteral("DROP TRIGGER NoWrites"));
    page().cmdContactsOK_Click();
    EXPECT_FALSE(page().picContacts.visible);
    EXPECT_EQ(contacts(), QStringList { "Ames|Anne|ann@lab.test|5550100001|~|1|1" });

    // A new contact the store refuses is not listed.
    addContact(QStringLiteral("Ben"), QStringLiteral("Bo"));
    EXPECT_TRUE(page().picContacts.visible);
    EXPECT_EQ(page().lblContactErr.text, "The contact was not saved: disk full");
    EXPECT_EQ(setup().lvwMainContacts.count(), 1);

    // A name the table already holds (added behind the lists' back) is refused by the store itself.
    sql(QStringLiteral("DROP TRIGGER NoAdds"));
    sql(QStringLiteral("INSERT INTO Contacts (LastName, FirstName) VALUES ('Bo', 'Ben')"));
    page().cmdContactsOK_Click();
    EXPECT_EQ(page().lblContactErr.text, RecipientsPage::kExists);
    EXPECT_TRUE(page().picContacts.visible);
    EXPECT_EQ(setup().lvwMainContacts.count(), 1);
}

TEST_F(Contacts, editOfAContactGoneFromTheTableTakesItOffTheLists)
{
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
    loadSetup();
    pick(QStringLiteral("Ames"), QStringLiteral("Ann"));
    page().cmdEdit_Click();
    sql(QStringLiteral("DELETE FROM Contacts"));
    page().cmdContactsOK_Click();
    EXPECT_EQ(page().lblContactErr.text, RecipientsPage::kNoLongerExists);
    EXPECT_EQ(setup().lvwMainContacts.count() + setup().lvwEmailContacts.count(), 0);
    EXPECT_EQ(engine->GS_strRecipients, "");
    page().cmdContactsOK_Click();
    EXPECT_EQ(page().lblContactErr.text, RecipientsPage::kNoLongerExists);
    page().cmdContactsCancel_Click();
    EXPECT_FALSE(page().picContacts.visible);
}

TEST_F(Contacts, editAndDeleteNeedASelectionAndADeleteTheStoreRefusesKeepsTheContact)
{
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
    loadSetup();
    page().cmdEdit_Click();
    EXPECT_EQ(boxes, QStringList { "No Contact Selected|You must select a contact before editing." });
    EXPECT_FALSE(page().picContacts.visible);
    page().cmdDelete_Click();
    EXPECT_EQ(contacts().size(), 1);

    sql(QStringLiteral("CREATE TRIGGER NoDeletes BEFORE DELETE ON Contacts BEGIN SELECT RAISE(ABORT, 'locked'); "
                       "END"));
    pick(QStringLiteral("Ames"), QStringLiteral("Ann"));
    page().cmdDelete_Click();
    EXPECT_EQ(boxes.value(1), "Delete Contact|The contact was not deleted: locked");
    EXPECT_EQ(setup().lvwMainContacts.count(), 1);
    EXPECT_EQ(engine->GS_strRecipients, "ann@lab.test; ");
    EXPECT_EQ(contacts(), QStringList { "Ames|Ann|ann@lab.test|~|~|1|0" });
}

TEST_F(Contacts, dupCheckByListAndMode)
{
    loadSetup();
    ListViewModel &main = setup().lvwMainContacts;
    ContactInfo ann;
    ann.LastName = QStringLiteral("Ames");
    ann.FirstName = QStringLiteral("Ann");
    EXPECT_FALSE(store().LVWDupCheck(ann, 0)) << "empty list";
    EXPECT_FALSE(store().LVWDupCheck(ann, 1));
    main.add({ "Ames", "Ann" });
    main.add({ "Bo", "Ben" });
    store().GI_intMainContactSel = 1;
    EXPECT_TRUE(store().LVWDupCheck(ann, 0));
    EXPECT_FALSE(store().LVWDupCheck(ann, 1)) << "only the selected row holds it";
    store().GI_intMainContactSel = 2;
    EXPECT_TRUE(store().LVWDupCheck(ann, 1));
    ContactInfo upper = ann;
    upper.LastName = QStringLiteral("AMES");
    EXPECT_FALSE(store().LVWDupCheck(upper, 0)) << "letter case counts";
    main.add({ "Bo", "Ben" });
    EXPECT_TRUE(store().LVWDupCheck(upper, 0)) << "a list holding one pair twice refuses every pair";
    upper.ListID = 7;
    EXPECT_FALSE(store().LVWDupCheck(upper, 0));
    EXPECT_EQ(logLines().filter(QStringLiteral(" (LVWDupCheck)")).size(), 1);

    // Flags for a name without a row, or an unknown mode, write nothing.
    sql(QStringLiteral("INSERT INTO Contacts (LastName, FirstName) VALUES ('Ames', 'Ann')"));
    EXPECT_TRUE(store().DBEditRecipient(0, QStringLiteral("Nobody"), QStringLiteral("Here")));
    EXPECT_TRUE(store().DBEditRecipient(9, QStringLiteral("Ames"), QStringLiteral("Ann")));
    EXPECT_EQ(contacts(), QStringList { "Ames|Ann|~|~|~|~|~" });
}
