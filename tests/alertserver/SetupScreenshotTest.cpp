// Pictures of the set-up pages and their panels as the operator sees them, for a look by eye. Disabled
// in the suite because it checks nothing a person does not look at; screenshot-setup.sh runs it and
// names the folder in MERVANE32_SCREENSHOT_DIR.
#include <QDir>
#include <QTabWidget>
#include <QTest>

#include "SetupFixture.h"
#include "alertserver/engine/SenderHost.h"
#include "alertserver/ui/SetupWindow.h"
#include "alertserver/ui/frmFaxEmail.h"

TEST_F(SetupFixture, DISABLED_screenshotsOfTheSetupPages)
{
    const QString out = qEnvironmentVariable("MERVANE32_SCREENSHOT_DIR");
    ASSERT_FALSE(out.isEmpty()) << "MERVANE32_SCREENSHOT_DIR names the folder for the pictures";
    QDir().mkpath(out);
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann.ames@lab.example.com"));
    emailRecipient(QStringLiteral("O'Brien"), QStringLiteral("Seán"), QStringLiteral("sob@lab.example.com"));
    faxRecipient(QStringLiteral("Cole"), QStringLiteral("Cy"), QStringLiteral("5550100003"));
    sql(QStringLiteral("INSERT INTO Contacts (LastName, FirstName) VALUES ('Dunn', 'Di')"));
    sql(QStringLiteral("UPDATE SetupComm SET EmailServer = 'mail.lab.example.com', EmailReturnAddress = "
                       "'ovelin@lab.example.com', EmailReturnName = 'Chamber Lab', FaxStation = '555 0100'"));
    sql(QStringLiteral(
        "UPDATE AlarmMsgs SET OverWrite = 0, Priority = 1, Catagory = 5002 WHERE AlarmMsgID <= 3"));
    std::unique_ptr<frmFaxEmail> shown;
    SetupWindow *setup = &showWindow(shown);
    frmFaxEmail &window = *shown;
    SetupFrame &f = setup->state;
    const auto shot = [&](const char *name) {
        setup->render();
        QTest::qWait(150);
        EXPECT_TRUE(window.grab().save(out + QLatin1Char('/') + QLatin1String(name)));
    };
    f.setTab(2);
    f.recipients.lvwMainContacts_ItemClick(2);
    shot("setup-recipients.png");
    f.setTab(3);
    engine->setup().txtTestEMailTo = QStringLiteral("ann.ames@lab.example.com");
    shot("setup-comm.png");
    // A device search under way, one port of four asked.
    engine->senderHost().ShowFaxDevice(QStringLiteral("Searching for device..."));
    engine->senderHost().ShowFaxSearch(1, 4);
    shot("setup-comm-search.png");
    engine->senderHost().ShowFaxSearch(0, 0);
    f.setTab(4);
    f.alarms.optClick(6, 3);
    shot("setup-alarms.png");
    window.SSTab1()->setCurrentIndex(5);
    shot("setup-alarms-guard.png");
    f.alarms.cmdCancelAlarmSetup_Click();
    f.setTab(5);
    f.priority.chooseOption(2, &PriorityFrame::optWeek);
    shot("setup-priority.png");
    f.priority.cmdCancelPriority_Click();

    f.setTab(2);
    f.recipients.lvwMainContacts_ItemClick(2);
    f.recipients.cmdEdit_Click();
    f.recipients.setText(f.recipients.txtContactsEmail, QStringLiteral("sob-at-lab"));
    f.recipients.cmdContactsOK_Click();
    shot("panel-contact.png");
    f.recipients.cmdContactsCancel_Click();
    // An edit neither accepted nor cancelled holds the tabs: the warning shows, "Detail" hides.
    f.setTab(3);
    f.comm.setMailServer(QStringLiteral("smtp.lab.example.com"));
    window.SSTab1()->setCurrentIndex(5);
    shot("setup-guard.png");
    f.comm.cmdCancelCommSetup_Click();
    f.comm.cmdAdvSetup_Click();
    shot("panel-modem.png");
    f.comm.cmdCancelModemSetup_Click();
    engine->Dump(QStringLiteral("EMail Status: Connected to mail.lab.example.com"));
    f.cmdStatus_Click();
    shot("panel-status.png");
    f.cmdStatusClose_Click();
    engine->picMsgBoxVisible = true;
    shot("panel-notice.png");
}
