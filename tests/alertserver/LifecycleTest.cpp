// Loading, the close requests by reason, and the bounded unload.
#include "EngineFixture.h"

#include <QFile>

using Lifecycle = EngineFixture;

TEST_F(Lifecycle, loadWritesTheStartLineAndReadsTheSetup)
{
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
    emailRecipient(QStringLiteral("Bo"), QStringLiteral("Ben"), QStringLiteral("ben@lab.test"));
    sql(QStringLiteral(
        "INSERT INTO Contacts (LastName, EmailName, EMailEnabled) VALUES ('Nameless', 'x@y', 1)"));
    sql(QStringLiteral(
        "UPDATE SetupComm SET EmailServer = 'mail.lab.test', EmailReturnAddress = 'ovelin@lab.test', "
        "FaxEnabledAtBoot = 1, EmailServerPort = 2525"));
    sql(QStringLiteral("UPDATE SetupModem SET DevInitStr = 'ATZ', ClassOptBtn = 2"));
    load();
    EXPECT_TRUE(engine->IsServerReady());
    EXPECT_EQ(logFile(), "\r\nStarting Alarm System: 3/4/2026 10:00:00 AM\r\n\r\n");
    EXPECT_TRUE(engine->log().lstStatus.lines().isEmpty()) << "the start line goes to the file only";
    EXPECT_EQ(engine->GS_strRecipients, "ann@lab.test; ben@lab.test; ");
    EXPECT_EQ(engine->setup().lvwMainContacts.count(), 2) << "a contact without a first name is removed";
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Contacts")).value(0).toInt(), 2);
    EXPECT_EQ(engine->setup().chkEnableEmail, 1);
    EXPECT_EQ(engine->setup().txtMailServer, "mail.lab.test");
    EXPECT_EQ(engine->setup().mailServerPort, 2525);
    EXPECT_EQ(engine->setup().GS_strCatLevel[0], "0");
    EXPECT_TRUE(engine->setup().GT_HighPri.Immediate);
    EXPECT_EQ(engine->setup().GT_LowPri.OnceEvery, 2);
    EXPECT_EQ(fax->initString, "ATZ");
    EXPECT_EQ(fax->modemClass, 2);
    // Fax delivery stored as on comes back off, with the start-up notice a second later.
    EXPECT_EQ(engine->setup().chkEnableFax, 0);
    EXPECT_EQ(column(QStringLiteral("SELECT FaxEnabledAtBoot FROM SetupComm")).value(0).toInt(), 0);
    EXPECT_FALSE(engine->picMsgBoxVisible);
    clock.advance(1000);
    EXPECT_TRUE(engine->picMsgBoxVisible);
    EXPECT_FALSE(engine->TimerFaxMsgQue.isEnabled());
    EXPECT_EQ(engine->TimerFaxMsgQue.interval(), 5000);
}

TEST_F(Lifecycle, missingDatabaseStillComesUpAndSaysSo)
{
    QFile::remove(home.file(QStringLiteral("REZEVEZU.MDE")));
    load();
    EXPECT_TRUE(engine->IsServerReady());
    const QStringList l = logLines();
    ASSERT_FALSE(l.isEmpty());
    EXPECT_TRUE(l.first().startsWith("ErrorHandler -2147467259: Could not find file "))
        << l.first().toStdString();
    EXPECT_TRUE(l.first().endsWith(" (DBInitADO)"));
    for (const char *loader :
        { " (DBInit)", " (DBInitAlarmCatSetup)", " (DBInitAlarmPriSetup)", " (InitLables)" })
        EXPECT_EQ(l.filter(QString::fromLatin1(loader)).size(), 1) << loader;
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("REZEVEZU.MDE")))) << "never made by the server";
}

TEST_F(Lifecycle, closeRequestsByReason)
{
    loadLinked();
    QSignalSpy hide(engine.get(), &AlertEngine::hideRequested);
    QSignalSpy closing(engine.get(), &AlertEngine::ServerClosing);
    QSignalSpy ended(engine.get(), &AlertEngine::ended);
    engine->GI_intNoticeState = 2;
    EXPECT_FALSE(engine->Close(crCloseBox));
    EXPECT_EQ(hide.count(), 1);
    EXPECT_EQ(engine->Caption, "Chamber Ovelin");
    EXPECT_EQ(engine->GI_intNoticeState, 0);
    EXPECT_FALSE(engine->Close(crSessionEnd));
    EXPECT_TRUE(engine->GB_blnKeepAlive);
    EXPECT_EQ(ended.count(), 0);
    // The operating system's request: ServerClosing once to the linked client, then the unload.
    EXPECT_TRUE(engine->Close(crOsRequest));
    EXPECT_TRUE(engine->Close(crOsRequest));
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(engine->TimerMsgQue.isRunning());
}

TEST_F(Lifecycle, osRequestWithoutAClientEndsWithoutTheEvent)
{
    load();
    QSignalSpy closing(engine.get(), &AlertEngine::ServerClosing);
    EXPECT_TRUE(engine->Close(crOsRequest));
    EXPECT_EQ(closing.count(), 0);
}

TEST_F(Lifecycle, unloadCancelsAFaxInProgressAndWaitsForTheDeviceWithABound)
{
    load();
    fax->state = kFaxDeviceSending;
    fax->idleOnCancel = false;
    engine->faxWaitBoundMs = 300;
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(engine->Close(crOsRequest));
    EXPECT_GE(t.elapsed(), 250);
    EXPECT_EQ(fax->cancels, 1);
    EXPECT_EQ(fax->closes, 1) << "the line is closed after the bound";
    EXPECT_TRUE(logFile().contains("Fax device still busy")) << logFile().toStdString();
}

TEST_F(Lifecycle, unloadAbortsAMailInProgress)
{
    load();
    email->busy = true;
    EXPECT_TRUE(engine->Close(crOsRequest));
    EXPECT_EQ(email->aborts, 1);
    EXPECT_EQ(fax->closes, 1);
}
