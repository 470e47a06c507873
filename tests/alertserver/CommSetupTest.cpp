// The Comm Setup page and the Advanced Modem Setup panel: settings stored in SetupComm and SetupModem
// and read back, and used by the real senders - the SMTP sender against a local mail server, the fax
// sender and its device search against the simulated fax modem.
#include "FaxModemPeer.h"
#include "SenderTestSupport.h"
#include "SetupFixture.h"

#include "alertserver/senders/ModemFaxSender.h"
#include "alertserver/senders/SmtpEmailSender.h"

class CommSetup : public SetupFixture
{
protected:
    // The engine with the real senders, then the pages.
    void loadWithRealSenders()
    {
        engine = std::make_unique<AlertEngine>(home.path(), clock);
        auto modem = std::make_unique<ModemFaxSender>(engine->senderHost());
        FaxTimeouts t;
        t.commandMs = 3000;
        t.dialMs = t.connectMs = t.pageSlackMs = t.postPageMs = 10000;
        modem->FaxmanJr1.setTimeouts(t);
        modem->FaxFinder1.setReplyTimeoutMs(1000);
        modemSender = modem.get();
        engine->setSenders(std::make_unique<SmtpEmailSender>(engine->senderHost()), std::move(modem));
        engine->Form_Load();
        frame = std::make_unique<SetupFrame>(*engine);
        frame->Load();
    }
    QVariantList stored(const char *columns)
    {
        QVariantList out;
        for (const QString &name : QString::fromLatin1(columns).split(u','))
            out << column(QStringLiteral("SELECT %1 FROM SetupComm").arg(name)).value(0);
        return out;
    }
    CommSetupPage &comm() { return frame->comm; }
    ModemFaxSender *modemSender = nullptr;
};

TEST_F(CommSetup, theFourBoxesMarkThePageAndAreStoredOrPutBack)
{
    sql(QStringLiteral("UPDATE SetupComm SET EmailServer = 'mail.lab.test', EmailReturnAddress = 'ovelin@lab.test', "
                       "EmailReturnName = 'Ovelin', FaxStation = '555 0100'"));
    loadSetup();
    EXPECT_FALSE(comm().changed());
    comm().setMailServer(QStringLiteral("smtp.lab.test"));
    EXPECT_TRUE(comm().cmdAcceptCommSetup.enabled);
    EXPECT_TRUE(comm().cmdCancelCommSetup.bold);
    comm().cmdCancelCommSetup_Click();
    EXPECT_EQ(setup().txtMailServer, "mail.lab.test");
    EXPECT_FALSE(comm().changed());

    comm().setMailServer(QStringLiteral("smtp.lab.test"));
    comm().setFrom(QStringLiteral("alerts@lab.test"));
    comm().setFromName(QStringLiteral("Lab O'Neill; night"));
    comm().setFaxStation(QString());
    comm().cmdAcceptCommSetup_Click();
    EXPECT_FALSE(comm().changed());
    EXPECT_EQ(stored("EmailServer,EmailReturnAddress,EmailReturnName,FaxStation"),
        (QVariantList { "smtp.lab.test", "alerts@lab.test", "Lab O'Neill; night", "" }));
    restart();
    EXPECT_EQ(setup().txtFromName, "Lab O'Neill; night");
    EXPECT_EQ(setup().txtMailServer, "smtp.lab.test");

    // A store that fails leaves the page changed.
    sql(QStringLiteral("CREATE TRIGGER NoComm BEFORE UPDATE ON SetupComm BEGIN SELECT RAISE(ABORT, 'busy'); END"));
    comm().setFrom(QStringLiteral("x@lab.test"));
    comm().cmdAcceptCommSetup_Click();
    EXPECT_TRUE(comm().changed());
    EXPECT_EQ(logLines().filter(QStringLiteral(" (cmdAcceptCommSetup_Click)")).size(), 1);
}

TEST_F(CommSetup, theMailGoesToTheServerInTheBoxAcceptedOrNot)
{
    ScriptedSmtpServer server;
    sql(QStringLiteral("UPDATE SetupComm SET EmailServer = 'nowhere.invalid', EmailServerPort = ?"),
        { server.port() });
    loadWithRealSenders();
    EXPECT_EQ(setup().mailServerPort, server.port());
    comm().setMailServer(QStringLiteral("127.0.0.1"));
    comm().setFrom(QStringLiteral("ovelin@lab.test"));
    ASSERT_TRUE(comm().changed()) << "typed, not accepted";
    setup().txtTestEMailTo = QStringLiteral("ann@lab.test");
    comm().cmdTestEmail_Click();
    ASSERT_TRUE(WaitFor([&] { return server.commands.filter(QStringLiteral("QUIT")).size() == 1; }, 20000))
        << server.commands.join(" / ").toStdString();
    EXPECT_EQ(server.connections, 1);
    EXPECT_TRUE(server.commands.contains(QStringLiteral("MAIL FROM:<ovelin@lab.test>")))
        << server.commands.join(" / ").toStdString();
    EXPECT_TRUE(server.commands.contains(QStringLiteral("RCPT TO:<ann@lab.test>")));
    comm().cmdAcceptCommSetup_Click();
    EXPECT_EQ(stored("EmailServer,EmailReturnAddress"), (QVariantList { "127.0.0.1", "ovelin@lab.test" }));
}

TEST_F(CommSetup, modemPanelStoresWhatItHandsTheFaxControl)
{
    sql(QStringLiteral("UPDATE SetupModem SET DevInitStr = 'ATZ', ClassOptBtn = 2"));
    loadWithRealSenders();
    EXPECT_EQ(setup().optModemClass, 2);
    EXPECT_EQ(modemSender->FaxmanJr1.ModemClass(), 2);
    EXPECT_EQ(modemSender->FaxmanJr1.InitString(), "ATZ");
    comm().cmdAdvSetup_Click();
    EXPECT_TRUE(comm().picAdvModemSetup.visible);
    EXPECT_EQ(comm().lblCurrentClass.text, " 2");

    // Default then Cancel: the stored string comes back; nothing reached the fax control.
    comm().cmdDefaultInitStr_Click();
    EXPECT_EQ(setup().txtConStr, CommSetupPage::kDefaultInitString);
    EXPECT_TRUE(comm().cmdAcceptModemSetup.bold);
    comm().chkDetailModemLogging.value = 1;
    comm().cmdCancelModemSetup_Click();
    EXPECT_FALSE(comm().picAdvModemSetup.visible);
    EXPECT_EQ(setup().txtConStr, "ATZ");
    EXPECT_EQ(setup().m_blnDetailLog, 0);
    EXPECT_FALSE(comm().cmdAcceptModemSetup.bold);
    comm().cmdAdvSetup_Click();
    EXPECT_EQ(comm().chkDetailModemLogging.value, 0) << "the box shows the flag again";

    comm().optModemClass_Click(3);
    comm().setConStr(QStringLiteral("AT&F"));
    comm().chkDetailModemLogging.value = 1;
    comm().cmdAcceptModemSetup_Click();
    EXPECT_FALSE(comm().picAdvModemSetup.visible);
    EXPECT_EQ(modemSender->FaxmanJr1.ModemClass(), 3);
    EXPECT_EQ(modemSender->FaxmanJr1.InitString(), "AT&F");
    EXPECT_EQ(setup().m_blnDetailLog, 1);
    EXPECT_EQ(column(QStringLiteral("SELECT DevInitStr || '/' || ClassOptBtn FROM SetupModem")).value(0), "AT&F/3");
    comm().cmdAdvSetup_Click();
    EXPECT_EQ(comm().lblCurrentClass.text, " 2.0");
    comm().cmdCancelModemSetup_Click();

    // Auto Select before any search leaves the class as it is.
    comm().cmdAdvSetup_Click();
    comm().optModemClass_Click(0);
    comm().cmdAcceptModemSetup_Click();
    EXPECT_EQ(modemSender->FaxmanJr1.ModemClass(), 3);
    EXPECT_EQ(column(QStringLiteral("SELECT ClassOptBtn FROM SetupModem")).value(0).toInt(), 0);

    restart();
    EXPECT_EQ(setup().txtConStr, "AT&F");
    EXPECT_EQ(setup().m_blnDetailLog, 0) << "detailed logging lasts one run";
}

TEST_F(CommSetup, findDeviceAndAFaxThroughTheSimulatedModemUseTheAcceptedSettings)
{
    FaxModemPeer modem;
    ASSERT_TRUE(modem.ok());
    MapSerialPort(home.path(), 31, modem.modemDevice());
    sql(QStringLiteral("INSERT INTO Contacts (LastName, FirstName, FaxNumber, FaxEnabled) VALUES ('Cole', 'Cy', "
                       "'5550100003', 1)"));
    loadWithRealSenders();
    EXPECT_EQ(setup().chkEnableFax, 0);

    comm().cmdFindDevice_Click();
    ASSERT_TRUE(WaitFor([&] { return !modemSender->Searching(); }, 30000));
    EXPECT_TRUE(setup().GB_blnFaxDeviceFound);
    EXPECT_EQ(setup().txtFaxDevice, "Class 1 2 2.0 Modem on Port  31.");
    EXPECT_EQ(setup().optModemClassCaption[3], "Class 2.0 - Supported");
    EXPECT_EQ(setup().chkEnableFax, 1) << "a found device with fax recipients switches fax on";
    EXPECT_EQ(column(QStringLiteral("SELECT FaxEnabledAtBoot FROM SetupComm")).value(0).toInt(), 1);

    comm().cmdAdvSetup_Click();
    comm().optModemClass_Click(3);
    comm().setConStr(QStringLiteral("ATE0V1&D2"));
    comm().cmdAcceptModemSetup_Click();

    // A queued fax to the recipient dials out with the accepted string and class.
    ASSERT_EQ(engine->ServerCmd(kClient, QStringLiteral("Mervane32"), 1), -1);
    clock.advance(5000);
    def(0) = PriorityDef();
    def(0).Immediate = true;
    ASSERT_TRUE(engine->SendAlert(kClient, AlertString(7)));
    clock.advance(1000);
    ASSERT_EQ(engine->lvwSendFaxQue.count(), 1);
    clock.advance(5000);
    ASSERT_TRUE(modem.waitForReport(QStringLiteral("DIAL ")));
    const QStringList received = modem.reports(QStringLiteral("RX "));
    EXPECT_TRUE(received.contains(QStringLiteral("ATE0V1&D2"))) << received.join(" / ").toStdString();
    EXPECT_TRUE(received.contains(QStringLiteral("AT+FCLASS=2.0"))) << received.join(" / ").toStdString();
    EXPECT_EQ(modem.reports(QStringLiteral("DIAL ")), QStringList { QStringLiteral("15550100003") });
    comm().cmdCancelFax_Click();
    EXPECT_TRUE(WaitFor([&] { return modemSender->DeviceState() == kFaxDeviceIdle; }, 20000));
}
