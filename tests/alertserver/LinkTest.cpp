// The client link: ServerCmd and SendAlert by caller, the events back, and the end after an unlink.
#include "EngineFixture.h"

using Link = EngineFixture;

TEST_F(Link, commandsAnswerByCallerAndState)
{
    load();
    const struct {
        const char *caller;
        const char *name;
        int cmd;
        int result;
    } steps[] = {
        { ":1.77", "Mervane32", 2, 0 }, // nothing linked: no command but 1 counts
        { ":1.77", "Mervane32", 4, 0 }, //
        { kClient, "Mervane32", 1, -1 }, // the link
        { kClient, "Mervane32", 1, 0 }, // a second link, also under the same name
        { ":1.77", "Mervane32", 1, 0 }, // and from another connection
        { ":1.77", "Mervane32", 3, 0 }, // another connection cannot unlink
        { ":1.77", "Mervane32", 6, 0 }, // nor set options
        { kClient, "mervane32", 3, 0 }, // the name must match exactly
        { kClient, "Mervane32", 0, 0 },
        { kClient, "Mervane32", 8, 0 },
        { kClient, "Mervane32", 4, -1 },
        { kClient, "Mervane32", 6, -1 },
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(s.caller, s.name).arg(s.cmd).toStdString());
        EXPECT_EQ(
            engine->ServerCmd(QString::fromLatin1(s.caller), QString::fromLatin1(s.name), qint16(s.cmd)),
            s.result);
    }
    EXPECT_EQ(engine->GS_strClientName, "Mervane32");
    EXPECT_TRUE(engine->GB_blnKeepAlive);
    EXPECT_TRUE(engine->GB_blnNoCategory);
}

TEST_F(Link, sendAlertQueuesOnlyFromTheLinkedConnection)
{
    load();
    EXPECT_FALSE(engine->SendAlert(kClient, QString()));
    EXPECT_TRUE(engine->SendAlert(kClient, AlertString(1))) << "an unlinked server takes nothing";
    ASSERT_EQ(engine->ServerCmd(kClient, QStringLiteral("Mervane32"), 1), -1);
    EXPECT_TRUE(engine->SendAlert(QStringLiteral(":1.77"), AlertString(2)));
    EXPECT_EQ(engine->lvwMsgQue.count(), 0);
    EXPECT_TRUE(engine->SendAlert(kClient, QStringLiteral("  ") + AlertString(3) + QStringLiteral(" ")));
    ASSERT_EQ(engine->lvwMsgQue.count(), 1);
    EXPECT_EQ(engine->lvwMsgQue.text(1, 1), AlertString(3));
    EXPECT_EQ(engine->lvwMsgQue.text(1, 3), "5005");
    // Fewer than six sections: the row stays, without a category, and the error is logged.
    EXPECT_TRUE(engine->SendAlert(kClient, QStringLiteral("4|x")));
    EXPECT_EQ(engine->lvwMsgQue.text(2, 3), "");
    EXPECT_TRUE(logLines().last().endsWith(" (m_objAlertServer_AlertReady)"));
    // After ServerCmd 6 no row has a category.
    engine->ServerCmd(kClient, QString(), 6);
    engine->SendAlert(kClient, AlertString(5));
    EXPECT_EQ(engine->lvwMsgQue.text(3, 3), "");
}

TEST_F(Link, unlinkEndsTheServerWithin750msUnlessBusy)
{
    loadLinked();
    QSignalSpy ended(engine.get(), &AlertEngine::ended);
    engine->GI_intEmailStatus = kSendSending;
    EXPECT_EQ(engine->ServerCmd(kClient, QStringLiteral("Mervane32"), 2), 0) << "refused while sending";
    clock.advance(2000);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_EQ(engine->ServerCmd(kClient, QStringLiteral("Mervane32"), 3), -1) << "3 does not wait";
    clock.advance(750);
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(Link, relinkBeforeTheKeepAliveTickKeepsTheServerUp)
{
    loadLinked();
    QSignalSpy ended(engine.get(), &AlertEngine::ended);
    EXPECT_EQ(engine->ServerCmd(kClient, QStringLiteral("Mervane32"), 2), -1);
    EXPECT_EQ(engine->ServerCmd(kClient, QStringLiteral("Mervane32"), 1), -1);
    clock.advance(3000);
    EXPECT_EQ(ended.count(), 0);
}

TEST_F(Link, vanishedClientEndsTheLink)
{
    loadLinked();
    QSignalSpy ended(engine.get(), &AlertEngine::ended);
    engine->ClientVanished(QStringLiteral(":1.77"));
    clock.advance(1000);
    EXPECT_EQ(ended.count(), 0) << "another connection leaving changes nothing";
    engine->ClientVanished(kClient);
    clock.advance(1000);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(logFile().contains("left the message bus without unlinking"));
}

TEST_F(Link, displayOptions)
{
    loadLinked();
    EXPECT_EQ(engine->ServerCmd(kClient, QString(), 4, QStringLiteral("   ")), -1);
    EXPECT_EQ(engine->lvwHist[0].headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Chamber Name");
    EXPECT_EQ(engine->ServerCmd(kClient, QString(), 4, QStringLiteral(" Oven ")), -1);
    EXPECT_EQ(engine->lvwSendFaxQue.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Oven Name");
    EXPECT_EQ(engine->lvwHist[1].headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "Oven Error");

    EXPECT_EQ(engine->ServerCmd(kClient, QStringLiteral("F"), 5, QStringLiteral("A,B,C")), 0);
    EXPECT_EQ(engine->setup().lblErrCata[2], "C");
    EXPECT_EQ(engine->setup().lblErrCata[3], "COMMAND_RESPONSE_ERROR");
    EXPECT_EQ(logLines().last(),
        "ErrorHandler 9: Subscript out of range (ServerCmd), Form = F, Cmd = 5, Custom = A,B,C");

    QStringList fields;
    for (int i = 0; i < 21; ++i)
        fields << QString::number(i);
    EXPECT_EQ(engine->ServerCmd(kClient, QString(), 7, fields.join(u',')), -1);
    EXPECT_EQ(engine->GS_strCustomFields[20], "20");
}

TEST_F(Link, alertStatusCarriesTheIdOfTheFinishedItemButNotOfAReport)
{
    loadLinked();
    QSignalSpy status(engine.get(), &AlertEngine::AlertStatus);
    AlertKeyFields keys;
    for (int id : { 12345, 7 }) {
        engine->lvwSendEmailQue.add({ QString(), FormatErrMsg(AlertString(id), keys, nullptr) });
        engine->MV32Reply(1, true);
        engine->lvwSendEmailQue.remove(1);
    }
    engine->lvwSendFaxQue.add({ QString(), QStringLiteral("# Mervane 32 Hourly Report #\r\n") });
    engine->MV32Reply(2, false);
    ASSERT_EQ(status.count(), 2);
    EXPECT_EQ(status.at(0).at(0).value<qint32>(), 12345);
    EXPECT_EQ(status.at(0).at(1).value<qint16>(), 1);
    EXPECT_EQ(status.at(1).at(0).value<qint32>(), 7);

    engine->MV32Reply(3, true);
    EXPECT_TRUE(logLines().last().endsWith(" (MV32Reply)"));
    // Unlinked: an item ending before the window unloads raises nothing.
    engine->ServerCmd(kClient, QStringLiteral("Mervane32"), 3);
    engine->lvwSendEmailQue.add({ QString(), FormatErrMsg(AlertString(8), keys, nullptr) });
    engine->MV32Reply(1, true);
    EXPECT_EQ(status.count(), 2);
}

TEST_F(Link, linkBeforeTheWindowHasLoadedFails)
{
    engine = std::make_unique<AlertEngine>(home.path(), clock);
    EXPECT_EQ(engine->ServerCmd(kClient, QStringLiteral("Mervane32"), 1), 0);
    EXPECT_TRUE(engine->log().lstStatus.lines().last().startsWith("ErrorHandler 91: "));
}
