// Ovelin's changes after REZEVEZU.MDE has left its path while the server runs (renamed away, as a
// backup taken of it): each change the file can no longer take is told with the reason, and what the
// server shows and works with stays what the file holds. Real files, the engine's own connection.
#include <QDir>
#include <QFile>
#include <QUuid>

#include <functional>

#include "SetupFixture.h"
#include "TestSupport.h"
#include "core/DbFileWatch.h"

class FileLeft : public SetupFixture
{
protected:
    QString path() const { return home.file(QStringLiteral("REZEVEZU.MDE")); }
    QString moved() const { return home.file(QStringLiteral("REZEVEZU.moved")); }
    // Renames the database away under the running engine; the watch's check finds it at once instead
    // of within two seconds.
    void takeAway()
    {
        // The fixture's own connection lets the file go first: it would write into it at its close.
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        ASSERT_TRUE(QFile::rename(path(), moved()));
        DbFileWatch::CheckAll();
    }
    // The reason every refused change gives.
    QString refusal() const
    {
        return QStringLiteral("The database %1 is no longer at its path; the change was not saved.")
            .arg(QDir::toNativeSeparators(path()));
    }
    // What the file that went holds (the fixture's sql() and column() would make a new file at the path).
    QVariantList stored(const char *statement) { return FileColumn(moved(), QLatin1String(statement)); }
};

// Each move button after the file went: the flag is not stored, so neither list changes and the
// senders keep their recipients; a box names the list and says why.
TEST_F(FileLeft, aRecipientMoveTheDatabaseRefusesLeavesTheListsAsStoredAndSaysWhy)
{
    sql(QStringLiteral(
        "INSERT INTO Contacts (LastName, FirstName, EmailName, FaxNumber, EMailEnabled, FaxEnabled) "
        "VALUES ('Ames', 'Ann', 'ann@lab.test', '5550100001', 0, 0), "
        "('Bo', 'Ben', 'ben@lab.test', '5550100002', 1, 1)"));
    loadSetup();
    takeAway();
    const struct {
        const char *button;
        std::function<void()> press;
        QString box;
    } cases[] = {
        { "--> e-mail",
            [&] {
                pick(QStringLiteral("Ames"), QStringLiteral("Ann"));
                page().cmdAddEmailAdr_Click();
            },
            QStringLiteral("Email Recipients|The recipient was not added: ") },
        { "--> fax",
            [&] {
                pick(QStringLiteral("Ames"), QStringLiteral("Ann"));
                page().cmdAddFaxAdr_Click();
            },
            QStringLiteral("Fax Recipients|The recipient was not added: ") },
        { "<-- e-mail",
            [&] {
                page().lvwEmailContacts_ItemClick(1);
                page().cmdRemEmailAdr_Click();
            },
            QStringLiteral("Email Recipients|The recipient was not removed: ") },
        { "<-- fax",
            [&] {
                page().lvwFaxContacts_ItemClick(1);
                page().cmdRemFaxAdr_Click();
            },
            QStringLiteral("Fax Recipients|The recipient was not removed: ") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        boxes.clear();
        c.press();
        EXPECT_EQ(boxes, QStringList { c.box + refusal() });
        EXPECT_EQ(rows(setup().lvwEmailContacts), QStringList { "Bo|Ben|ben@lab.test" });
        EXPECT_EQ(rows(setup().lvwFaxContacts), QStringList { "Bo|Ben|5550100002" });
        EXPECT_EQ(engine->GS_strRecipients, "ben@lab.test; ");
    }
    EXPECT_EQ(stored("SELECT LastName || ':' || EMailEnabled || FaxEnabled FROM Contacts ORDER BY ContactID"),
        (QVariantList { "Ames:00", "Bo:11" }));
}

// The Enable switches after the file went: each works for the run as the operator left it, and a box
// says it was not saved; the file keeps the switches the next start reads.
TEST_F(FileLeft, anEnableSwitchTheDatabaseRefusesStaysInForceForTheRunAndSaysSo)
{
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
    faxRecipient(QStringLiteral("Cole"), QStringLiteral("Cy"), QStringLiteral("5551230001"));
    loadSetup(true);
    ASSERT_EQ(engine->ServerCmd(kClient, QStringLiteral("Mervane32"), 1), -1);
    clock.advance(5000);
    def(0) = PriorityDef();
    def(0).Immediate = true;
    takeAway();
    const auto notSaved = [this](const QString &name) {
        return name + QStringLiteral("|The ") + name + QStringLiteral(" setting was not saved: ") + refusal()
            + QStringLiteral("\r\n\r\nIt is in force until the server ends.");
    };

    page().chkEnableEmail_Click(0);
    page().chkEnableFax_Click(0);
    EXPECT_EQ(boxes,
        QStringList({ notSaved(QStringLiteral("Enable Email")), notSaved(QStringLiteral("Enable Fax")) }));
    EXPECT_EQ(setup().chkEnableEmail, 0);
    EXPECT_EQ(setup().chkEnableFax, 0);
    ASSERT_TRUE(engine->SendAlert(kClient, AlertString(1)));
    clock.advance(1000);
    EXPECT_EQ(engine->lvwSendEmailQue.count() + engine->lvwSendFaxQue.count(), 0) << "both switches are off";

    boxes.clear();
    page().chkEnableEmail_Click(1);
    EXPECT_EQ(boxes, QStringList { notSaved(QStringLiteral("Enable Email")) });
    ASSERT_TRUE(engine->SendAlert(kClient, AlertString(2)));
    clock.advance(1000);
    EXPECT_EQ(engine->lvwSendEmailQue.count(), 1) << "e-mail is on again";

    // Fax refused for want of a device is back off as it was: nothing is left unsaved to tell.
    boxes.clear();
    setup().GB_blnFaxDeviceFound = false;
    page().chkEnableFax_Click(1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("No Fax Device|")) << boxes[0].toStdString();
    EXPECT_EQ(setup().chkEnableFax, 0);

    EXPECT_EQ(stored("SELECT EmailEnabledAtBoot || '/' || FaxEnabledAtBoot FROM SetupComm"),
        QVariantList { "1/1" });
}

// Comm Setup's Accept and the modem panel's Accept after the file went: the settings work as shown (the
// senders and the fax control have them), a box says they were not saved and the page or the panel
// stays changed; Cancel goes back to the stored ones, in the fax control too.
TEST_F(FileLeft, commAndModemSettingsTheDatabaseRefusesAreInForceUntilCancelAndSaySo)
{
    sql(QStringLiteral("UPDATE SetupComm SET EmailServer = 'mail.lab.test'"));
    sql(QStringLiteral("UPDATE SetupModem SET DevInitStr = 'ATZ', ClassOptBtn = 2"));
    loadSetup();
    takeAway();
    CommSetupPage &comm = frame->comm;
    const QString inForce = QStringLiteral("\r\n\r\nThey are in force until the server ends. Press Accept to "
                                           "save them again, or Cancel to go back to the saved ones.");

    comm.setMailServer(QStringLiteral("smtp.lab.test"));
    comm.cmdAcceptCommSetup_Click();
    EXPECT_EQ(boxes, QStringList { "Comm Setup|The comm settings were not saved: " + refusal() + inForce });
    EXPECT_TRUE(comm.changed());
    EXPECT_EQ(setup().txtMailServer, "smtp.lab.test");
    comm.cmdCancelCommSetup_Click();
    EXPECT_FALSE(comm.changed());
    EXPECT_EQ(setup().txtMailServer, "mail.lab.test");

    boxes.clear();
    comm.cmdAdvSetup_Click();
    comm.optModemClass_Click(3);
    comm.setConStr(QStringLiteral("AT&F"));
    comm.cmdAcceptModemSetup_Click();
    EXPECT_EQ(boxes,
        QStringList { "Advanced Modem Setup|The modem settings were not saved: " + refusal() + inForce });
    EXPECT_TRUE(comm.picAdvModemSetup.visible);
    EXPECT_TRUE(comm.cmdAcceptModemSetup.bold);
    EXPECT_EQ(fax->initString, "AT&F");
    EXPECT_EQ(fax->modemClass, 3);
    comm.cmdCancelModemSetup_Click();
    EXPECT_FALSE(comm.picAdvModemSetup.visible);
    EXPECT_EQ(setup().txtConStr, "ATZ");
    EXPECT_EQ(fax->initString, "ATZ");
    EXPECT_EQ(fax->modemClass, 2);

    EXPECT_EQ(stored("SELECT EmailServer FROM SetupComm"), QVariantList { "mail.lab.test" });
    EXPECT_EQ(stored("SELECT DevInitStr || '/' || ClassOptBtn FROM SetupModem"), QVariantList { "ATZ/2" });
}

// A full pool after the file went: its drop is refused, so the alert that needed the room is not kept
// and the log names it; the pending alerts stay as the file holds them, and the intake, the send
// queues and the heartbeat go on as before.
TEST_F(FileLeft, aFullPoolWhoseDropIsRefusedKeepsTheIntakeAndTheHeartbeatGoing)
{
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
    sql(QStringLiteral("DELETE FROM AlarmMsgs WHERE AlarmMsgID > 3"));
    loadLinked();
    def(0) = PriorityDef();
    def(0).Immediate = true;
    def(0).OnceEvery = 2; // a daily report at 01:00, not reached here
    for (int id = 1; id <= 3; ++id) {
        ASSERT_TRUE(engine->SendAlert(kClient, AlertString(id)));
        clock.advance(1000);
    }
    ASSERT_EQ(engine->setup().lblQueuedAlarms[5], "3");
    takeAway();

    QSignalSpy beats(engine.get(), &AlertEngine::ServerStatus);
    ASSERT_TRUE(engine->SendAlert(kClient, AlertString(4)));
    clock.advance(1000);
    EXPECT_EQ(logLines().filter(QStringLiteral("(DBAddAlmMsg)")),
        QStringList { "ErrorHandler 2: " + refusal() + " (DBAddAlmMsg): alert 4 not kept for its report." });
    ASSERT_TRUE(engine->SendAlert(kClient, AlertString(5)));
    clock.advance(3000);
    EXPECT_EQ(engine->lvwMsgQue.count(), 0) << "the intake took the next alert in";
    EXPECT_EQ(beats.count(), 4);
    QStringList queued;
    for (int i = 1; i <= engine->lvwSendEmailQue.count(); ++i)
        queued << engine->lvwSendEmailQue.text(i, 7);
    EXPECT_EQ(queued, QStringList({ "1", "2", "3", "4", "5" }));
    EXPECT_EQ(engine->setup().lblQueuedAlarms[5], "3");
    EXPECT_EQ(stored("SELECT ErrID FROM AlarmMsgs WHERE OverWrite = 0 ORDER BY AlarmMsgID"),
        (QVariantList { "1", "2", "3" }));
}

// A report due every minute after the file went: its alerts cannot be taken from the pool, so it is not
// sent and they stay pending; it is tried every second and logged once.
TEST_F(FileLeft, aReportWhoseAlertsTheDatabaseCannotTakeIsNotSentAndLoggedOnce)
{
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
    loadLinked();
    def(0) = PriorityDef();
    def(0).OnceEvery = 2;
    for (int id = 1; id <= 2; ++id) {
        ASSERT_TRUE(engine->SendAlert(kClient, AlertString(id)));
        clock.advance(1000);
    }
    takeAway();
    def(0).OnceEvery = 0;
    clock.advance(5000);
    EXPECT_EQ(logLines().filter(QStringLiteral("(DBGetAlmMsg)")),
        QStringList { "ErrorHandler 2: " + refusal()
            + " (DBGetAlmMsg): Minute Report of the High priority level not sent, its alerts stay pending "
              "(Alert IDs: 1, 2); not logged again until a report of the level is sent." });
    EXPECT_EQ(engine->lvwSendEmailQue.count(), 0);
    EXPECT_EQ(engine->setup().lblQueuedAlarms[5], "2");
    EXPECT_EQ(stored("SELECT ErrID FROM AlarmMsgs WHERE OverWrite = 0 ORDER BY AlarmMsgID"),
        (QVariantList { "1", "2" }));
}

// Clear, Clear All and Clear Que after the file went: the pending alerts and their counters stay as
// stored (the send queue, which lives in memory, is emptied), and each press says why in one box.
TEST_F(FileLeft, aClearOfQueuedAlarmsTheDatabaseRefusesKeepsTheCountersAndSaysWhy)
{
    sql(QStringLiteral(
        "UPDATE AlarmMsgs SET OverWrite = 0, Catagory = 5001, Priority = 1 WHERE AlarmMsgID IN (1, 2)"));
    sql(QStringLiteral(
        "UPDATE AlarmMsgs SET OverWrite = 0, Catagory = 5005, Priority = 0 WHERE AlarmMsgID = 3"));
    loadSetup();
    engine->lvwSendEmailQue.add({ QStringLiteral("t"), QStringLiteral("m") });
    takeAway();
    const QString notCleared = QStringLiteral("The queued alarms were not cleared: ") + refusal();
    const struct {
        const char *button;
        std::function<void()> press;
        QString box;
    } cases[] = {
        { "Clear", [&] { frame->alarms.OnClearAlmCatClick(1); }, "Alarm Setup|" + notCleared },
        { "Clear All", [&] { frame->alarms.cmdClearAllAlmCat_Click(); }, "Alarm Setup|" + notCleared },
        { "Clear Que", [&] { engine->cmdClearQueue_Click(0); }, "Email History|" + notCleared },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        boxes.clear();
        const qsizetype logged = logLines().filter(QStringLiteral("(QueTrackClear)")).size();
        c.press();
        EXPECT_EQ(boxes, QStringList { c.box });
        EXPECT_EQ(logLines().filter(QStringLiteral("(QueTrackClear)")).size(), logged + 1);
        EXPECT_EQ(setup().lblQueuedAlarms[1], "2");
        EXPECT_EQ(setup().lblQueuedAlarms[5], "1");
    }
    EXPECT_EQ(engine->lvwSendEmailQue.count(), 0);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM AlarmMsgs WHERE OverWrite = 0"), QVariantList { 3 });
}

// Sends after the file went: each history keeps its rows in the list, which shows this run's sends, and
// says once, in the log and on its own status list, that they are not stored.
TEST_F(FileLeft, historyRowsTheDatabaseRefusesStayListedAndAreLoggedOncePerHistory)
{
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
    faxRecipient(QStringLiteral("Cole"), QStringLiteral("Cy"), QStringLiteral("5551230001"));
    loadLinked(true);
    def(0) = PriorityDef();
    def(0).Immediate = true;
    takeAway();
    for (int id = 1; id <= 2; ++id) {
        ASSERT_TRUE(engine->SendAlert(kClient, AlertString(id)));
        clock.advance(1000);
    }
    for (int sent = 0; sent < 2; ++sent) {
        for (int i = 0; i < 10 && !(email->busy && fax->state == kFaxDeviceSending); ++i)
            clock.advance(1000);
        ASSERT_TRUE(email->busy && fax->state == kFaxDeviceSending) << sent;
        email->finish(true);
        fax->page();
        fax->complete(0);
        clock.advance(1000);
    }
    for (int list : { 0, 1 }) {
        ASSERT_EQ(engine->lvwHist[list].count(), 2) << list;
        EXPECT_EQ(engine->lvwHist[list].text(1, 1), "Sent");
        EXPECT_EQ(engine->lvwHist[list].text(2, 1), "Sent");
    }
    const auto line = [this](const char *history) {
        return "ErrorHandler 2: " + refusal() + " (DBAddHistLvw): the " + QLatin1String(history)
            + " history row is shown but not stored; rows refused after it are not logged until one is "
              "stored again.";
    };
    EXPECT_EQ(
        logLines().filter(QStringLiteral("(DBAddHistLvw)")), QStringList({ line("e-mail"), line("fax") }));
    EXPECT_EQ(engine->log().lstEmailStatus.lines().filter(QStringLiteral("(DBAddHistLvw)")),
        QStringList { line("e-mail") });
    EXPECT_EQ(engine->log().lstFaxStatus.lines().filter(QStringLiteral("(DBAddHistLvw)")),
        QStringList { line("fax") });
    EXPECT_EQ(stored("SELECT (SELECT COUNT(*) FROM EmailHistory) + (SELECT COUNT(*) FROM FaxHistory)"),
        QVariantList { 0 });
}
