// The server window: its close box, the notice in its caption, the history pages and the set-up seam.
#include "EngineFixture.h"

#include <csignal>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

#include "alertserver/ui/frmFaxEmail.h"
#include "alertserver/ui/modFaxEmail.h"
#include "coreui/EndAfterLoops.h"
#include "coreui/frmMsgBox.h"
#include "platform/TerminationSignal.h"
#include "TestSupport.h"
#include "StartupFixture.h"

// Setup pages are registered globally. TearDown clears them so that pages registered in one test
// do not appear in the next.
class Window : public EngineFixture
{
protected:
    void TearDown() override { RegisterSetupPages({}); }
};

TEST_F(Window, loadsMinimizedAndTheCloseBoxOnlyHides)
{
    // Builds the engine by hand with fake senders, without load(), so the window starts with no
    // setup pages.
    engine = std::make_unique<AlertEngine>(home.path(), clock);
    engine->setSenders(std::make_unique<FakeEmailSender>(), std::make_unique<FakeFaxSender>());
    frmFaxEmail window(*engine);
    window.Form_Load();
    EXPECT_TRUE(window.isMinimized());
    EXPECT_EQ(window.windowTitle(), "Chamber Ovelin") << "the first display resets the notice";
    const QTabWidget *tabs = window.SSTab1();
    // With no pages registered there are only the two history tabs, and the Setup menu entry is
    // disabled.
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Email History");
    EXPECT_EQ(tabs->tabText(1), "Fax History");
    auto *queue = window.findChild<QTreeView *>(QStringLiteral("lvwSendFaxQue"));
    ASSERT_TRUE(queue);
    EXPECT_TRUE(queue->isColumnHidden(6)) << "the HistData column is never seen";
    EXPECT_FALSE(window.findChild<QAction *>(QStringLiteral("mnuSetup"))->isEnabled());

    // Closing only hides the window: ended is never emitted and the keep-alive flag stays set.
    QSignalSpy ended(engine.get(), &AlertEngine::ended);
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(engine->GB_blnKeepAlive);

    // A failed send status puts "Send Failed" in the caption. The tray message below shows the
    // window again and restores the usual caption.
    engine->GI_intEmailStatus = kSendFailed;
    engine->IconUpdate();
    EXPECT_EQ(window.windowTitle(), "Send Failed");
    engine->TrayMessage(514);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Chamber Ovelin");
}

TEST_F(Window, setupPagesJoinTheTabsAndTheMenuEntryShowsThem)
{
    int shown = 0;
    // The first callback adds a tab during Form_Load, after the two history tabs, so it appears at
    // index 2. The second runs when the menu entry is triggered.
    RegisterSetupPages(
        { [](frmFaxEmail &w) { w.SSTab1()->addTab(new QWidget, QStringLiteral("Recipients")); },
            [&shown](frmFaxEmail &) { ++shown; } });
    load();
    frmFaxEmail window(*engine);
    window.Form_Load();
    EXPECT_EQ(window.SSTab1()->tabText(2), "Recipients");
    QAction *entry = window.findChild<QAction *>(QStringLiteral("mnuSetup"));
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    EXPECT_EQ(shown, 1);
}

TEST_F(Window, historyButtonsClearListsTablesAndQueues)
{
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
    load();
    sql(QStringLiteral("INSERT INTO EmailHistory (Time, Status) VALUES ('2026-03-01 08:00:00', 'Sent')"));
    sql(QStringLiteral(
        "UPDATE AlarmMsgs SET OverWrite = 0, Catagory = 5001, Priority = 1 WHERE AlarmMsgID = 1"));
    // An empty list leaves the stored history alone; the clear goes through only after a row is
    // added to the list.
    engine->cmdClear_Click(0);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM EmailHistory")).value(0).toInt(), 1)
        << "an empty list leaves the table alone";
    engine->lvwHist[0].add({ QStringLiteral("x"), QStringLiteral("Sent") });
    engine->cmdClear_Click(0);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM EmailHistory")).value(0).toInt(), 0);
    EXPECT_EQ(engine->lvwHist[0].count(), 0);

    // Clearing the e-mail queue also empties the e-mail status log and resets pending AlarmMsgs
    // rows, here the one with OverWrite = 0.
    engine->log().Dump(QStringLiteral("line"), kLogEmail);
    engine->lvwSendEmailQue.add({ QStringLiteral("t"), QStringLiteral("m") });
    engine->cmdClearQueue_Click(0);
    EXPECT_EQ(engine->lvwSendEmailQue.count(), 0);
    EXPECT_TRUE(engine->log().lstEmailStatus.lines().isEmpty());
    EXPECT_EQ(
        column(QStringLiteral("SELECT COUNT(*) FROM AlarmMsgs WHERE OverWrite = 0")).value(0).toInt(), 0)
        << "clearing a queue with rows frees the pending report rows";
}

// Clear Hist on a history the database cannot delete, for each list: the file system of REZEVEZU.MDE
// full (e-mail), the file held by another connection (fax). The list keeps its rows, which stay
// stored, and the window's message box says why; once the cause is gone the clear goes through.
TEST_F(Window, clearHistThatTheDatabaseRefusesKeepsTheListAndSaysWhy)
{
    // Needs a small file system that can be filled. Where it cannot be mounted, the test is
    // skipped instead of failing.
    SmallFileSystem fs;
    if (!fs.Mounted())
        GTEST_SKIP() << fs.FailureReason().toStdString();
    const QString file = fs.file(QStringLiteral("REZEVEZU.MDE"));
    ASSERT_TRUE(
        DbSchema::CreateMissing(fs.path(), { DbSchema::AlertServerDatabaseFile() }, nullptr, nullptr));
    // Counts rows straight from the file, independent of the engine's connection and its list.
    const auto stored = [&file](const char *table) {
        return QueryValue(file, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    };
    // Two rows per history table, so a refused clear shows as 2 in both the list and the file.
    for (const char *table : { "EmailHistory", "FaxHistory" })
        ASSERT_TRUE(ExecSql(file,
            { QStringLiteral("INSERT INTO %1 (Time, Status) VALUES ('2026-03-01 08:00:00', 'Sent')")
                    .arg(QLatin1String(table)),
                QStringLiteral("INSERT INTO %1 (Time, Status) VALUES ('2026-03-02 08:00:00', 'Failed')")
                    .arg(QLatin1String(table)) }));
    engine = std::make_unique<AlertEngine>(fs.path(), clock);
    engine->setSenders(std::make_unique<FakeEmailSender>(), std::make_unique<FakeFaxSender>());
    frmFaxEmail window(*engine);
    window.Form_Load();
    ASSERT_EQ(engine->lvwHist[0].count(), 2);
    ASSERT_EQ(engine->lvwHist[1].count(), 2);
    QStringList boxes;
    // Records each box as title|prompt|buttons and answers 1, so no real dialog opens.
    FMsgBoxSetHook([&boxes](const QString &title, const QString &prompt, qint16 buttons) -> qint16 {
        boxes << title + u'|' + prompt + u'|' + QString::number(buttons);
        return 1;
    });
    // A second named connection to the same file, opened only for the fax case.
    struct Holder {
        QString name = QStringLiteral("holder");
        QSqlDatabase db;
    } other;

    // Each case has a begin step that makes the delete fail, an end step that removes the cause,
    // and the single box expected.
    const struct {
        int list;
        const char *table;
        std::function<void()> begin, end;
        QString box;
    } cases[] = {
        { 0, "EmailHistory", [&] { ASSERT_TRUE(fs.Fill()); }, [&] { fs.Unfill(); },
            QStringLiteral("Email History|History not cleared: There is not enough space on the disk.|48") },
        { 1, "FaxHistory",
            [&] {
                // With busy_timeout at 0, the engine's delete fails at once on the other
                // connection's lock instead of waiting.
                QSqlQuery(engine->db()).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
                other.db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other.name);
                other.db.setDatabaseName(file);
                ASSERT_TRUE(other.db.open());
                // BEGIN IMMEDIATE takes the write lock and holds it until the ROLLBACK in the end
                // step.
                ASSERT_TRUE(QSqlQuery(other.db).exec(QStringLiteral("BEGIN IMMEDIATE")));
            },
            [&] {
                QSqlQuery(other.db).exec(QStringLiteral("ROLLBACK"));
                // The connection is closed and its handle released before removeDatabase, because
                // Qt warns when a connection being removed is still in use.
                other.db.close();
                other.db = QSqlDatabase();
                QSqlDatabase::removeDatabase(other.name);
            },
            QStringLiteral(
                "Fax History|History not cleared: The database file is locked by another program or "
                "connection.|48") },
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.table);
        boxes.clear();
        k.begin();
        engine->cmdClear_Click(k.list);
        // The refused clear shows exactly one box, and both the list and the table keep their two
        // rows.
        EXPECT_EQ(boxes, QStringList { k.box });
        EXPECT_EQ(engine->lvwHist[k.list].count(), 2);
        EXPECT_EQ(stored(k.table), 2);
        k.end();
        // Once the cause is gone the clear goes through without a further box, so the count of
        // boxes stays at one.
        engine->cmdClear_Click(k.list);
        EXPECT_EQ(boxes.size(), 1);
        EXPECT_EQ(engine->lvwHist[k.list].count(), 0);
        EXPECT_EQ(stored(k.table), 0);
    }
    // Removes the hook so later tests get the real dialog.
    FMsgBoxSetHook({});
}

TEST_F(Window, faxEnableWithoutADeviceAsksInTheWindowsMessageDialogAndStaysOff)
{
    QStringList asked;
    FMsgBoxSetHook([&asked](const QString &title, const QString &prompt, qint16 buttons) -> qint16 {
        // Only the first 47 characters of the prompt are recorded, enough to tell which message it
        // is.
        asked << title + u'|' + prompt.left(47) + u'|' + QString::number(buttons);
        return 1;
    });
    load();
    frmFaxEmail window(*engine);
    engine->SetEnableFax(1);
    // The hook is removed right after the call, because it only needs to answer the dialog raised
    // by SetEnableFax.
    FMsgBoxSetHook({});
    EXPECT_EQ(asked, QStringList({ "No Fax Device|Before you can enable fax messaging services, y|0" }));
    EXPECT_EQ(engine->setup().chkEnableFax, 0);
    EXPECT_EQ(column(QStringLiteral("SELECT FaxEnabledAtBoot FROM SetupComm")).value(0).toInt(), 0);
}

// The system's request to end (SIGTERM) while the window's message dialog waits for the operator (fax
// enabled without a device), with the server's own wiring of the request once it runs
// (modFaxEmail.cpp): the dialog is closed unanswered (0), the switch is stored off as the dialog's
// caller goes on, and only then does the server's end close its database and quit its loop, exit code 0.
// Ended under the dialog instead, the caller found the database closed and logged a failure.
TEST_F(Window, theSystemsRequestWhileTheMessageDialogIsUpEndsTheServerInOrder)
{
    load();
    frmFaxEmail window(*engine);
    window.Form_Load();
    // TerminationSignal turns SIGTERM into a Qt signal handled in the engine's thread, and that
    // runs the server's own ending.
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::terminationRequested, engine.get(),
        [this] { PEndServerForSystem(*engine); });
    // Queued, so the loop quits only after the ended handlers have returned.
    QObject::connect(
        engine.get(), &AlertEngine::ended, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    const bool quitOnLastWindow = QApplication::quitOnLastWindowClosed();
    // Turned off so that closing the window or dialog cannot end the loop on its own and give a
    // false result. It is restored after the loop.
    QApplication::setQuitOnLastWindowClosed(false);
    // The log text seen now is kept, so the check at the end covers only what this run writes.
    const QString logBefore = logFile();

    QPointer<QWidget> dialog;
    bool requested = false;
    QTimer watch;
    // Polls every 10 ms for the message dialog as the active modal widget and raises SIGTERM once.
    // The requested flag stops it from being raised again.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (requested)
            return;
        if (auto *box = qobject_cast<frmMsgBox *>(QApplication::activeModalWidget())) {
            dialog = box;
            requested = true;
            ASSERT_EQ(::raise(SIGTERM), 0);
        }
    });
    watch.start(10);
    // Should the server not end, the test stops waiting for it.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(30000);
    // Queued so that the modal dialog opens inside RunMainLoop, where the watch timer can see it.
    QTimer::singleShot(0, engine.get(), [this] { engine->SetEnableFax(1); });
    const int rc = RunMainLoop();
    QApplication::setQuitOnLastWindowClosed(quitOnLastWindow);

    EXPECT_TRUE(requested) << "the message dialog never came up";
    EXPECT_EQ(rc, 0) << "the server did not end";
    // The QPointer being null shows the dialog was destroyed, not just hidden.
    EXPECT_TRUE(dialog.isNull());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(engine->setup().chkEnableFax, 0);
    // Nothing was added to the log, so the caller never hit a closed database.
    EXPECT_EQ(logFile().mid(logBefore.size()), QString());
}
