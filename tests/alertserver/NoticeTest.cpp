// The notice colour of window and tray: captions, the flashing and the reset by the user.
#include "EngineFixture.h"

class Notice : public EngineFixture
{
protected:
    void SetUp() override
    {
        load();
        tray = std::make_unique<QSignalSpy>(engine.get(), &AlertEngine::trayChanged);
    }
    // The window icon over n status calls.
    QList<int> icons(int n)
    {
        QList<int> out;
        for (int i = 0; i < n; ++i) {
            engine->SendStatUpdate();
            out << engine->WindowIcon;
        }
        return out;
    }
    std::unique_ptr<QSignalSpy> tray;
};

TEST_F(Notice, sentMailTurnsTheCaptionThenFlashesGreenUntilTheUserLooks)
{
    engine->GI_intEmailStatus = kSendSending;
    engine->IconUpdate();
    EXPECT_EQ(engine->Caption, "Sending Message");
    engine->GI_intEmailStatus = kSendSent;
    engine->SendStatUpdate();
    EXPECT_EQ(engine->Caption, "Messages Sent");
    EXPECT_EQ(engine->GI_intNoticeState, 1);
    EXPECT_EQ(engine->TrayTip.trimmed(), "Messages Sent");
    EXPECT_EQ(icons(4), QList<int>({ 1, 2, 1, 2 }));
    engine->TrayMessage(514);
    EXPECT_EQ(engine->Caption, "Chamber Ovelin");
    EXPECT_EQ(icons(3), QList<int>({ 1, 1, 1 }));
}

TEST_F(Notice, failureForGoodStaysRedThroughLaterSuccesses)
{
    engine->GI_intNoticeState = 2;
    engine->GI_intFaxStatus = kSendSent;
    engine->IconUpdate();
    EXPECT_EQ(engine->Caption, "Send Failed: Other Messages Sent");
    EXPECT_EQ(engine->GI_intNoticeState, 2);
    engine->GI_intFaxStatus = 0;
    EXPECT_EQ(icons(2), QList<int>({ 1, 3 }));
}

TEST_F(Notice, retriedFailureWhileGreenChangesNothing)
{
    engine->GI_intNoticeState = 1;
    engine->Caption = QStringLiteral("Messages Sent");
    engine->GI_intEmailStatus = kSendFailed;
    engine->IconUpdate();
    EXPECT_EQ(engine->Caption, "Messages Sent");
    EXPECT_EQ(engine->GI_intNoticeState, 1);
}

TEST_F(Notice, trayTipIsTheCaptionInSixtyFourCharacters)
{
    EXPECT_EQ(AlertEngine::TrayTipOf(QString(70, u'x')), QString(64, u'x'));
    EXPECT_EQ(AlertEngine::TrayTipOf(QStringLiteral("Send Failed")).size(), 64);
    // The tray refreshes when the overall state changes, not on every call.
    const qsizetype before = tray->count();
    engine->GI_intEmailStatus = kSendSending;
    engine->IconUpdate();
    engine->IconUpdate();
    EXPECT_EQ(tray->count(), before + 1);
}

TEST_F(Notice, onlyALeftClickBringsTheWindowBack)
{
    QSignalSpy restore(engine.get(), &AlertEngine::restoreRequested);
    engine->GI_intNoticeState = 2;
    engine->TrayMessage(517);
    EXPECT_EQ(restore.count(), 0);
    EXPECT_EQ(engine->GI_intNoticeState, 2);
    engine->TrayMessage(515);
    EXPECT_EQ(restore.count(), 1);
    EXPECT_EQ(engine->GI_intNoticeState, 0);
    EXPECT_EQ(engine->TrayIcon, 1);
}
