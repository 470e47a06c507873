// The recipient lists and the two Enable switches: what the move buttons and switches store, and what
// the engine then does with the alerts it takes in.
#include "SetupFixture.h"

class RecipientLists : public SetupFixture
{
protected:
    void SetUp() override
    {
        sql(QStringLiteral("INSERT INTO Contacts (LastName, FirstName, EmailName, FaxNumber) VALUES "
                           "('Ames', 'Ann', 'ann@lab.test', '5550100001'), ('Bo', 'Ben', 'ben@lab.test', NULL), "
                           "('Cole', 'Cy', NULL, '5550100003')"));
    }
    QString flags(const QString &last)
    {
        return column(QStringLiteral("SELECT COALESCE(EMailEnabled, '~') || '/' || COALESCE(FaxEnabled, '~') "
                                     "FROM Contacts WHERE LastName = '%1'")
                          .arg(last))
            .value(0)
            .toString();
    }
    void link()
    {
        ASSERT_EQ(engine->ServerCmd(kClient, QStringLiteral("Mervane32"), 1), -1);
        clock.advance(5000);
        def(0) = PriorityDef();
        def(0).Immediate = true;
    }
};

TEST_F(RecipientLists, moveButtonsKeepListsFlagsAndTheRecipientStringInStep)
{
    loadSetup();
    pick(QStringLiteral("Bo"), QStringLiteral("Ben"));
    page().cmdAddEmailAdr_Click();
    pick(QStringLiteral("Ames"), QStringLiteral("Ann"));
    page().cmdAddEmailAdr_Click();
    page().cmdAddEmailAdr_Click(); // already there: nothing
    EXPECT_EQ(engine->GS_strRecipients, "ben@lab.test; ann@lab.test; ");
    EXPECT_EQ(flags(QStringLiteral("Ames")), "1/~");
    EXPECT_EQ(store().GI_intMainContactSel, ContactsStore::FindRow(setup().lvwMainContacts, "Ames", "Ann"))
        << "the contact stays chosen";

    pick(QStringLiteral("Cole"), QStringLiteral("Cy"));
    page().cmdAddEmailAdr_Click(); // no address: nothing, and nothing said
    page().cmdAddFaxAdr_Click();
    pick(QStringLiteral("Bo"), QStringLiteral("Ben"));
    page().cmdAddFaxAdr_Click(); // no fax number: nothing
    EXPECT_EQ(rows(setup().lvwFaxContacts), QStringList { "Cole|Cy|5550100003" });
    EXPECT_EQ(flags(QStringLiteral("Cole")), "~/1");
    EXPECT_TRUE(boxes.isEmpty());

    page().lvwEmailContacts_ItemClick(1);
    page().cmdRemEmailAdr_Click();
    page().cmdRemEmailAdr_Click(); // the selection went with the row
    EXPECT_EQ(engine->GS_strRecipients, "ann@lab.test; ");
    EXPECT_EQ(flags(QStringLiteral("Bo")), "0/~");
    page().lvwFaxContacts_ItemClick(1);
    page().cmdRemFaxAdr_Click();
    EXPECT_EQ(setup().lvwFaxContacts.count(), 0);
    EXPECT_EQ(flags(QStringLiteral("Cole")), "~/0");

    // The next start builds the same lists from the flags.
    restart();
    EXPECT_EQ(rows(setup().lvwEmailContacts), QStringList { "Ames|Ann|ann@lab.test" });
    EXPECT_EQ(setup().lvwFaxContacts.count(), 0);
    EXPECT_EQ(engine->GS_strRecipients, "ann@lab.test; ");
}

TEST_F(RecipientLists, theEngineSendsToTheListsWhileTheirSwitchIsOn)
{
    loadSetup();
    link();
    pick(QStringLiteral("Ames"), QStringLiteral("Ann"));
    page().cmdAddEmailAdr_Click();
    ASSERT_TRUE(engine->SendAlert(kClient, AlertString(1)));
    clock.advance(1000);
    EXPECT_EQ(engine->lvwSendEmailQue.count(), 0) << "e-mail is off until its box is ticked";

    page().chkEnableEmail_Click(1);
    EXPECT_EQ(column(QStringLiteral("SELECT EmailEnabledAtBoot FROM SetupComm")).value(0).toInt(), 1);
    ASSERT_TRUE(engine->SendAlert(kClient, AlertString(2)));
    clock.advance(1000);
    ASSERT_EQ(engine->lvwSendEmailQue.count(), 1);
    // A recipient added before the mail goes out is on it: the list counts at sending time.
    pick(QStringLiteral("Bo"), QStringLiteral("Ben"));
    page().cmdAddEmailAdr_Click();
    clock.advance(5000);
    ASSERT_EQ(email->requests.size(), 1);
    EXPECT_EQ(email->requests[0].recipients, "ann@lab.test; ben@lab.test; ");
    email->finish(true);

    // Switched off: stored, and a queued mail waits.
    page().chkEnableEmail_Click(0);
    EXPECT_EQ(column(QStringLiteral("SELECT EmailEnabledAtBoot FROM SetupComm")).value(0).toInt(), 0);
    engine->lvwSendEmailQue.add({ "t", "m", "c", "a", "0", "CHAMBER_ALARM", "9|c|m|CHAMBER_ALARM|t", "9" });
    clock.advance(10000);
    EXPECT_EQ(email->requests.size(), 1);
    page().chkEnableEmail_Click(1);
    restart();
    EXPECT_EQ(setup().chkEnableEmail, 1) << "the switch comes back as it was left";
}

TEST_F(RecipientLists, faxSwitchNeedsAFoundDeviceAndNeverComesBackOnByItself)
{
    loadSetup();
    pick(QStringLiteral("Cole"), QStringLiteral("Cy"));
    page().cmdAddFaxAdr_Click();
    page().chkEnableFax_Click(1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0],
        "No Fax Device|Before you can enable fax messaging services, you must first select a fax device.\r\n\r\n"
        "Go to the 'Comm Setup' tab and press the 'Find Device' button.  The Mervane32 will automatically "
        "locate and select the fax modem on your computer.  You may then return to the 'Recipients' tab and "
        "check the 'Enable' box.\"");
    EXPECT_EQ(setup().chkEnableFax, 0);
    EXPECT_EQ(column(QStringLiteral("SELECT FaxEnabledAtBoot FROM SetupComm")).value(0).toInt(), 0);

    setup().GB_blnFaxDeviceFound = true;
    setup().GS_strFaxDevice = QStringLiteral("Class 2 Modem on Port  31.");
    page().chkEnableFax_Click(1);
    EXPECT_EQ(setup().chkEnableFax, 1);
    EXPECT_EQ(setup().txtFaxDevice, "Class 2 Modem on Port  31.");
    EXPECT_EQ(column(QStringLiteral("SELECT FaxEnabledAtBoot FROM SetupComm")).value(0).toInt(), 1);
    link();
    ASSERT_TRUE(engine->SendAlert(kClient, AlertString(3)));
    clock.advance(1000);
    EXPECT_EQ(engine->lvwSendFaxQue.count(), 1);

    // The next start: off, stored off, and the notice a second later until its Close.
    restart();
    EXPECT_EQ(setup().chkEnableFax, 0);
    EXPECT_EQ(column(QStringLiteral("SELECT FaxEnabledAtBoot FROM SetupComm")).value(0).toInt(), 0);
    clock.advance(1000);
    EXPECT_TRUE(engine->picMsgBoxVisible);
    frame->cmdCloseMsgBox_Click();
    EXPECT_FALSE(engine->picMsgBoxVisible);
    restart();
    clock.advance(2000);
    EXPECT_FALSE(engine->picMsgBoxVisible) << "a second start has nothing to tell";
}
