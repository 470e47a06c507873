// The recipient lists and the two Enable switches: what the move buttons and switches store, and what
// the engine then does with the alerts it takes in.
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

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

// ---- From the keyboard, through the window ----------------------------------------------------------

namespace
{
// One list of the Recipients page and the button that acts on the row chosen in it.
struct ChoiceCase {
    const char *list;
    const char *button;
    const char *acted; // what the button leaves once Dee Fox is chosen (see outcome())
};
void PrintTo(const ChoiceCase &c, std::ostream *os)
{
    *os << c.list << ' ' << c.button;
}
} // namespace

// The lists of the Recipients page as the operator works them from the keyboard: Ann Ames and Dee Fox,
// both on the e-mail and the fax list.
class RecipientListKeys : public SetupFixture, public ::testing::WithParamInterface<ChoiceCase>
{
protected:
    void SetUp() override
    {
        sql(QStringLiteral("INSERT INTO Contacts (LastName, FirstName, EmailName, FaxNumber, EMailEnabled, FaxEnabled) "
                           "VALUES ('Ames', 'Ann', 'ann@lab.test', '5550100001', 1, 1), "
                           "('Fox', 'Dee', 'dee@lab.test', '5550100002', 1, 1)"));
        sql(QStringLiteral("UPDATE SetupComm SET EmailEnabledAtBoot = 1"));
        showWindow(window);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTabWidget *tabs = window->SSTab1();
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
        // The fax list answers the keys while its switch is on, which needs a fax device.
        setup().GB_blnFaxDeviceFound = true;
        setup().GS_strFaxDevice = QStringLiteral("Class 2 Modem on Port  31.");
        QTest::mouseClick(widget("chkEnableFax"), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(widget("lvwFaxContacts")->isEnabled());
    }
    void TearDown() override
    {
        window.reset();
        RegisterSetupPages({});
    }
    QWidget *widget(const char *name)
    {
        auto *w = window->findChild<QWidget *>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // A key as the operator's keyboard gives it, to the window, which hands it to the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window->windowHandle(), k, modifiers);
        QCoreApplication::processEvents();
    }
    // Tab on to the control, as the operator goes to a button.
    void tabTo(const char *name)
    {
        QWidget *target = widget(name);
        for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), target) << "Tab never reached " << name;
    }
    // What the button has done so far: the stored contacts with their flags, the two recipient
    // lists, the contact panel's name and the boxes asked.
    QString outcome()
    {
        QStringList out = contacts();
        out << "email: " + rows(setup().lvwEmailContacts).join(u',')
            << "fax: " + rows(setup().lvwFaxContacts).join(u',');
        if (widget("picContacts")->isVisible())
            out << "editing: " + qobject_cast<QLineEdit *>(widget("txtContactsLName"))->text();
        out << boxes;
        return out.join(u'\n');
    }

    std::unique_ptr<frmFaxEmail> window;
};

TEST_P(RecipientListKeys, aRowUnchosenByCtrlSpaceIsNotActedOnAndSpaceChoosesItAgain)
{
    const ChoiceCase c = GetParam();
    auto *list = qobject_cast<QTreeView *>(widget(c.list));
    list->setFocus();
    // The list makes its first row current as it takes the focus; Down goes to Dee Fox and chooses her.
    key(Qt::Key_Down);
    ASSERT_TRUE(list->selectionModel()->isRowSelected(1, {}));
    key(Qt::Key_Space, Qt::ControlModifier);
    ASSERT_FALSE(list->selectionModel()->hasSelection()) << "Ctrl+Space takes the highlight away";
    const QString untouched = outcome();

    tabTo(c.button);
    key(Qt::Key_Space);
    if (QLatin1String(c.button) == QLatin1String("cmdEdit"))
        EXPECT_EQ(boxes, QStringList { "No Contact Selected|You must select a contact before editing." });
    else
        EXPECT_EQ(outcome(), untouched) << "nothing is chosen, so nothing is done";
    EXPECT_FALSE(widget("picContacts")->isVisible());

    // Space on the row still current chooses it again, and the button acts on it.
    boxes.clear();
    list->setFocus();
    key(Qt::Key_Space);
    ASSERT_TRUE(list->selectionModel()->isRowSelected(1, {}));
    tabTo(c.button);
    key(Qt::Key_Space);
    EXPECT_TRUE(outcome().contains(QLatin1String(c.acted))) << outcome().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachChoice, RecipientListKeys,
    ::testing::Values(ChoiceCase { "lvwMainContacts", "cmdEdit", "\nediting: Fox" },
        ChoiceCase { "lvwMainContacts", "cmdDelete",
            "Ames|Ann|ann@lab.test|5550100001|~|1|1\nemail: Ames|Ann|ann@lab.test\nfax: Ames|Ann|5550100001" },
        ChoiceCase { "lvwEmailContacts", "cmdRemEmailAdr",
            "Fox|Dee|dee@lab.test|5550100002|~|0|1\nemail: Ames|Ann|ann@lab.test\nfax: Ames|Ann|5550100001,Fox" },
        ChoiceCase { "lvwFaxContacts", "cmdRemFaxAdr",
            "Fox|Dee|dee@lab.test|5550100002|~|1|0\nemail: Ames|Ann|ann@lab.test,Fox|Dee|dee@lab.test\nfax: "
            "Ames|Ann|5550100001" }),
    [](const ::testing::TestParamInfo<ChoiceCase> &info) {
        return std::string(info.param.list) + "_" + info.param.button;
    });

TEST_F(RecipientListKeys, aCtrlClickThatTakesTheHighlightAwayLeavesNoChoice)
{
    auto *list = qobject_cast<QTreeView *>(widget("lvwEmailContacts"));
    const QPoint fox = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, fox);
    ASSERT_TRUE(list->selectionModel()->isRowSelected(1, {}));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, fox);
    QCoreApplication::processEvents();
    ASSERT_FALSE(list->selectionModel()->hasSelection());
    const QString untouched = outcome();
    QTest::mouseClick(widget("cmdRemEmailAdr"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(outcome(), untouched);
}
