// The box on a real chamber window: the registered service, its page in the window's Quarlex frame,
// the address and export enables stored with the chamber, and the connection's chamber messages.
#include <QTabBar>

#include "../chamber/ChamberRig.h"
#include "QuarlexBoxFixture.h"
#include "core/DbFileWatch.h"
#include "core/ProgramParts.h"
#include "logging/LoggingParts.h"
#include "quarlex/QuarlexPage.h"
#include "quarlex/QuarlexParts.h"
#include "quarlex/QuarlexService.h"

namespace
{
// Logging and Quarlex parts are registered before Load(1), so the loaded window has a Quarlex
// service to look up.
struct QuarlexRig : ChamberRig {
    ScopedParts keepParts;
    QuarlexService *service = nullptr;
    void SetUp() override
    {
        ChamberRig::SetUp();
        RegisterLoggingParts();
        RegisterQuarlexParts();
        Load(1);
        service = dynamic_cast<QuarlexService *>(w->Services().quarlex.get());
        // The cast gives null unless the window's quarlex service is a QuarlexService, and the
        // test stops there.
        ASSERT_TRUE(service);
        service->Control().setTiming({ 40, 2000, 2000, 2000 });
    }
    void TearDown() override
    {
        ChamberRig::TearDown();
        // Empties the registry of service makers again, so windows built by later tests do not get
        // these services.
        ChamberServiceRegistry() = ChamberServiceMakers {};
    }
};
} // namespace

TEST_F(QuarlexRig, addressAndEnablesAreStoredWithTheChamber)
{
    // The box's page sits in the window's fraAUtils frame at index 6 and is a QuarlexPage.
    const ServicePage page = service->Page();
    EXPECT_EQ(QLatin1String(page.frame), QLatin1String("fraAUtils"));
    EXPECT_EQ(page.index, 6);
    ASSERT_TRUE(page.widget);
    EXPECT_TRUE(qobject_cast<QuarlexPage *>(page.widget));

    // This chamber's row and another chamber that already reads the box 10.9.9.9.
    ASSERT_TRUE(Dba({ QStringLiteral("INSERT INTO tblAChamberlist (ChamberID, ChamberName, ControllerID) "
                                     "VALUES (7, 'Chamber A', 1)"),
        QStringLiteral("INSERT INTO tblAChamberlist (ChamberID, ChamberName, ControllerID, QLXIPAddress) "
                       "VALUES (8, 'Chamber B', 1, '10.9.9.9')") }));
    // Reads a column of chamber 7's row straight from the database file, so a check sees what was
    // written there.
    auto stored = [&](const char *column) {
        return QueryValue(home.file(QStringLiteral("AppSysDBA.mde")),
            QStringLiteral("SELECT %1 FROM tblAChamberlist WHERE ChamberID = 7").arg(QLatin1String(column)))
            .toString();
    };
    QuarlexControl &box = service->Control();
    box.setEnabled(true);
    box.OnAddressChanged(QStringLiteral("10.1.2.3"));
    // Connect button 2 takes the typed address; it is stored and becomes the box's address.
    box.OnConnectClick(2);
    EXPECT_EQ(stored("QLXIPAddress"), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(box.BoxAddress(), QStringLiteral("10.1.2.3"));

    box.OnAddressChanged(QStringLiteral("10.9.9.9"));
    box.OnConnectClick(2);
    EXPECT_EQ(stored("QLXIPAddress"), QStringLiteral("10.1.2.3")) << "another chamber reads that box";
    EXPECT_EQ(box.BoxAddress(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(box.View().txtTCPIP, QStringLiteral("10.1.2.3"));

    // Clearing the address stores the text None, not an empty value.
    box.OnAddressChanged(QString());
    EXPECT_EQ(stored("QLXIPAddress"), QStringLiteral("None"));

    // The result comes back through ok, with notSaved left empty when the enables were stored.
    bool ok = false;
    QString notSaved;
    service->OnQuarlexSaveLogEnables(QStringLiteral("1,0,0,0,0,0,0,0,0,0,"), ok, notSaved);
    EXPECT_TRUE(ok);
    EXPECT_EQ(notSaved, QString());
    EXPECT_EQ(stored("QLXLogEnables"), QStringLiteral("1,0,0,0,0,0,0,0,0,0,"));
}

// The configuration database renamed away while the window is up: the box's address and export
// enables can no longer be stored. The page says why, never that another chamber reads the box; an
// address keeps the stored one (also for the next connect), the enables stay in force for this run;
// the moved file keeps what it held.
TEST_F(QuarlexRig, aBoxSettingTheDatabaseCannotStoreIsToldWithItsReason)
{
    const QString dba = home.file(QStringLiteral("AppSysDBA.mde"));
    ASSERT_TRUE(Dba({ QStringLiteral("INSERT INTO tblAChamberlist (ChamberID, ChamberName, ControllerID, "
                                     "QLXLogEnables) VALUES (7, 'Chamber A', 1, '')") }));
    QuarlexControl &box = service->Control();
    box.setEnabled(true);
    box.OnAddressChanged(QStringLiteral("10.1.2.3"));
    box.OnConnectClick(2);
    ASSERT_EQ(box.BoxAddress(), QStringLiteral("10.1.2.3"));
    const QString moved = dba + QStringLiteral(".moved");
    // With the database file renamed, later saves of the address or of the enables fail.
    ASSERT_TRUE(QFile::rename(dba, moved));
    const QString reason
        = QStringLiteral("The database %1 is no longer at its path; the change was not saved.").arg(dba);
    // True when any row in the view's log carries exactly this message.
    const auto logged = [&](const QString &text) {
        for (const QuarlexLogRow &r : box.View().log)
            if (r.message == text)
                return true;
        return false;
    };

    // The refused address logs the database reason, not the duplicate-address message, and
    // everything keeps 10.1.2.3.
    box.OnAddressChanged(QStringLiteral("10.4.5.6"));
    box.OnConnectClick(2);
    EXPECT_TRUE(logged(QStringLiteral("Quarlex IP address not saved: ") + reason));
    EXPECT_FALSE(logged(QStringLiteral("Possible duplicate TCP/IP Address ..., Try again...")));
    EXPECT_EQ(box.BoxAddress(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(box.View().txtTCPIP, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(w->Cntrlr().QLX_IPAddress(), QStringLiteral("10.1.2.3"))
        << "the next connect takes the stored one";

    // A failed clear logs its own reason, keeps the address shown and leaves Connect enabled.
    box.OnAddressChanged(QString());
    EXPECT_TRUE(logged(QStringLiteral("Quarlex IP address not cleared: ") + reason));
    EXPECT_FALSE(
        logged(QStringLiteral("Quarlex IP address cleared, Quarlex no longer attached to Chamber...")));
    EXPECT_EQ(box.View().txtTCPIP, QStringLiteral("10.1.2.3"));
    EXPECT_TRUE(box.View().connectEnabled);
    EXPECT_EQ(w->Cntrlr().QLX_IPAddress(), QStringLiteral("10.1.2.3"));

    // The enables the page hands over stay in force; the page tells the reason it is given.
    bool ok = true;
    QString notSaved;
    service->OnQuarlexSaveLogEnables(QStringLiteral("1,0,0,0,0,0,0,0,0,0,"), ok, notSaved);
    EXPECT_FALSE(ok);
    EXPECT_EQ(notSaved, reason);
    // The controller still takes the new enables for this run, though they were not stored.
    EXPECT_EQ(w->Cntrlr().QLX_LogEnables(), QStringLiteral("1,0,0,0,0,0,0,0,0,0,"));

    // The watch's check puts what the moved file was said to hold into it.
    DbFileWatch::CheckAll();
    EXPECT_EQ(QueryValue(moved,
                  QStringLiteral(
                      "SELECT QLXIPAddress || '|' || QLXLogEnables FROM tblAChamberlist WHERE ChamberID = 7"))
                  .toString(),
        QStringLiteral("10.1.2.3|"));
}

TEST_F(QuarlexRig, connectionEventsBecomeChamberMessages)
{
    QuarlexSimProcess sim;
    ASSERT_TRUE(sim.Start());
    QuarlexControl &box = service->Control();
    box.setRemotePort(sim.Port());
    service->setEnabled(true);
    service->QUARLEX_ChamberTempMode(true);
    service->Quarlex_SetIPAddr(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(service->Quarlex_Connect());
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("Quarlex Master Connected and Communicating ....")))
        << LastMessage().toStdString();
    ASSERT_TRUE(WaitFor([&] { return service->Quarlex_ConnectStatus(); }));
    service->Quarlex_DisConnect();
    EXPECT_FALSE(service->Quarlex_ConnectStatus());
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("Quarlex TCP/IP connection closed.")))
        << LastMessage().toStdString();

    // A connect to a free port fails, and the chamber message points the operator to the Quarlex
    // page.
    box.setRemotePort(FreeTcpPort());
    EXPECT_FALSE(service->Quarlex_Connect());
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("See 'Quarlex' page for Error description ....")))
        << LastMessage().toStdString();
}

TEST_F(QuarlexRig, windowConnectsTheBoxWithItsPortAndDisconnectsItFirst)
{
    QuarlexSimProcess sim;
    ASSERT_TRUE(sim.Start({ QStringLiteral("--slaves"), QStringLiteral("1") }));
    // The window takes the box's port from this variable while loading; it is unset afterwards so
    // later tests do not see it.
    qputenv("MERVANE32_QUARLEX_PORT", QByteArray::number(sim.Port()));
    // A chamber that reads the box, with the master's export stored on.
    auto record = Record(1, 1);
    record->setQLX_IPAddress(QStringLiteral("127.0.0.1"));
    record->setQLX_LogEnables(QStringLiteral("1,0,0,0,0,0,0,0,0,0,"));
    w = std::make_unique<ChamberWindowModel>();
    w->DBChamberSet(record);
    w->Form_Load();
    qunsetenv("MERVANE32_QUARLEX_PORT");
    service = dynamic_cast<QuarlexService *>(w->Services().quarlex.get());
    ASSERT_TRUE(service);
    // After the load the control is still disabled; cntrlr_PortConnected enables it and connects.
    EXPECT_FALSE(service->Control().Enabled()) << "disabled until the controller's port connects";

    w->cntrlr_PortConnected();
    EXPECT_TRUE(service->Control().Enabled());
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("Quarlex Master Connected and Communicating ....")))
        << LastMessage().toStdString();
    ASSERT_TRUE(WaitFor([&] { return service->Control().Unit(1).blnActive; }));
    EXPECT_TRUE(service->Quarlex_ConnectStatus());
    // The stored enables turn the master's export on once the box answers.
    EXPECT_EQ(service->Control().View().chkValue[0], 1);
    EXPECT_TRUE(service->Control().Unit(0).blnExport);

    // Disconnecting the chamber closes the box connection and disables the control, and the
    // simulator reports DISCONNECTED.
    w->PDisconnectChamber(true);
    EXPECT_FALSE(service->Quarlex_ConnectStatus());
    EXPECT_FALSE(service->Control().Enabled());
    EXPECT_TRUE(WaitFor([&] { return sim.Output().contains("DISCONNECTED"); }));
}
