// The server window: its close box, the notice in its caption, the history pages and the set-up seam.
#include "EngineFixture.h"

#include <QAction>
#include <QTabWidget>
#include <QTreeView>

#include "alertserver/ui/frmFaxEmail.h"
#include "coreui/frmMsgBox.h"

class Window : public EngineFixture
{
protected:
    void TearDown() override { RegisterSetupPages({}); }
};

TEST_F(Window, loadsMinimizedAndTheCloseBoxOnlyHides)
{
    engine = std::make_unique<AlertEngine>(home.path(), clock);
    engine->setSenders(std::make_unique<FakeEmailSender>(), std::make_unique<FakeFaxSender>());
    frmFaxEmail window(*engine);
    window.Form_Load();
    EXPECT_TRUE(window.isMinimized());
    EXPECT_EQ(window.windowTitle(), "Chamber Ovelin") << "the first display resets the notice";
    const QTabWidget *tabs = window.SSTab1();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Email History");
    EXPECT_EQ(tabs->tabText(1), "Fax History");
    auto *queue = window.findChild<QTreeView *>(QStringLiteral("lvwSendFaxQue"));
    ASSERT_TRUE(queue);
    EXPECT_TRUE(queue->isColumnHidden(6)) << "the HistData column is never seen";
    EXPECT_FALSE(window.findChild<QAction *>(QStringLiteral("mnuSetup"))->isEnabled());

    QSignalSpy ended(engine.get(), &AlertEngine::ended);
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(engine->GB_blnKeepAlive);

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
    engine->cmdClear_Click(0);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM EmailHistory")).value(0).toInt(), 1)
        << "an empty list leaves the table alone";
    engine->lvwHist[0].add({ QStringLiteral("x"), QStringLiteral("Sent") });
    engine->cmdClear_Click(0);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM EmailHistory")).value(0).toInt(), 0);
    EXPECT_EQ(engine->lvwHist[0].count(), 0);

    engine->log().Dump(QStringLiteral("line"), kLogEmail);
    engine->lvwSendEmailQue.add({ QStringLiteral("t"), QStringLiteral("m") });
    engine->cmdClearQueue_Click(0);
    EXPECT_EQ(engine->lvwSendEmailQue.count(), 0);
    EXPECT_TRUE(engine->log().lstEmailStatus.lines().isEmpty());
    EXPECT_EQ(
        column(QStringLiteral("SELECT COUNT(*) FROM AlarmMsgs WHERE OverWrite = 0")).value(0).toInt(), 0)
        << "clearing a queue with rows frees the pending report rows";
}

TEST_F(Window, faxEnableWithoutADeviceAsksInTheWindowsMessageDialogAndStaysOff)
{
    QStringList asked;
    FMsgBoxSetHook([&asked](const QString &title, const QString &prompt, qint16 buttons) -> qint16 {
        asked << title + u'|' + prompt.left(47) + u'|' + QString::number(buttons);
        return 1;
    });
    load();
    frmFaxEmail window(*engine);
    engine->SetEnableFax(1);
    FMsgBoxSetHook({});
    EXPECT_EQ(asked, QStringList({ "No Fax Device|Before you can enable fax messaging services, y|0" }));
    EXPECT_EQ(engine->setup().chkEnableFax, 0);
    EXPECT_EQ(column(QStringLiteral("SELECT FaxEnabledAtBoot FROM SetupComm")).value(0).toInt(), 0);
}
