#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include "ChamberRig.h"
#include "core/AppGlobals.h"
#include "core/DbFileWatch.h"

namespace
{

struct FakeAlarms : AlarmMonitor {
    int checks = 0;
    QString status;
    int cPAlarmCheckEnabled() const override { return checks; }
    QString cPAlarmStatus() const override { return status; }
};

struct FakeHandOff : AlertHandOff {
    Result answer = Result::Sent;
    QStringList *sent = nullptr;
    Result FSendAlert(const QString &alert) override
    {
        sent->append(alert);
        return answer;
    }
};

struct StatusTimer : ChamberRig {
    FakeAlarms *alarms = nullptr;
    FakeHandOff *handOff = nullptr;
    QStringList sent;
    void SetUp() override
    {
        ChamberRig::SetUp();
        ChamberServiceRegistry().alarms = [this](ChamberWindowHost &) {
            auto a = std::make_unique<FakeAlarms>();
            alarms = a.get();
            return a;
        };
        ChamberServiceRegistry().alerts = [this](ChamberWindowHost &) {
            auto h = std::make_unique<FakeHandOff>();
            h->sent = &sent;
            handOff = h.get();
            return h;
        };
        Commands(3, { { 300, QStringLiteral(":R? 300:1:300") } });
    }
    void TearDown() override
    {
        ChamberRig::TearDown();
        ChamberServiceRegistry().alarms = {};
        ChamberServiceRegistry().alerts = {};
        GB_blnAlertServerOn = false;
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            w->tmrStatus_Timer();
    }
    QString Panel(const char *bar, const char *key, int index = -1)
    {
        return w->Controls().Panel(QLatin1String(bar), index, QLatin1String(key)).text;
    }
};

} // namespace

TEST_F(StatusTimer, theMessageLineClearsOnThe12thTickOrThe22ndWhenHeld)
{
    Load(3);
    w->PShowStatusMsg(QStringLiteral("first"), false);
    Ticks(11);
    EXPECT_EQ(Line(), " first");
    Ticks(1);
    EXPECT_TRUE(Line().isEmpty());
    w->PShowStatusMsg(QStringLiteral("held"), true);
    Ticks(21);
    EXPECT_EQ(Line(), " held");
    Ticks(1);
    EXPECT_TRUE(Line().isEmpty());
}

TEST_F(StatusTimer, connectedPanelsAlarmsAndFlashing)
{
    Load(3, 1, 4);
    Connect();
    GS_strProgAlarmText = QStringLiteral("Program Alarm");
    QSignalSpy flashes(w.get(), &ChamberWindowModel::FlashTitle);
    w->Points().SetDisp(305, QStringLiteral("25.0"));
    w->Points().SetDisp(307, QStringLiteral("24.8"));
    w->Points().SetDisp(306, QStringLiteral("50.0"));
    w->Points().SetDisp(308, QStringLiteral("49.0"));
    alarms->checks = 3;
    alarms->status = QStringLiteral("0,1,0");
    Ticks(1);
    EXPECT_EQ(Panel("stsCStatus", "Chan1"), "25.0  |  24.8");
    EXPECT_EQ(Panel("stsCStatus", "Chan2"), "50.0  |  49.0");
    EXPECT_EQ(Panel("stsCaption", "AlarmSet"), "ALM/DEV Enabled");
    EXPECT_EQ(Panel("stsChamber", "Program", 3), "Program Alarm");
    EXPECT_EQ(w->Cntrlr().ProgramAlarmStr(), "Program Alarm");
    EXPECT_EQ(flashes.count(), 1);
    EXPECT_TRUE(w->Cntrlr().Chamberflash());
    alarms->status = QStringLiteral("0,0,0");
    Ticks(1);
    EXPECT_EQ(Panel("stsChamber", "Program", 3), "");
    EXPECT_EQ(flashes.count(), 1);
    EXPECT_FALSE(w->Cntrlr().Chamberflash());
    w.reset();

    // A single-channel chamber never writes the second channel's panel.
    Load(3, 1, 1);
    Connect();
    w->Points().SetDisp(306, QStringLiteral("50.0"));
    Ticks(1);
    EXPECT_EQ(Panel("stsCStatus", "Chan2"), "");
}

TEST_F(StatusTimer, alertsAreHandedOverOnePerTickAndPutBackWhenNotTaken)
{
    Load(3);
    w->Cntrlr().setRezevEzuEnable(true);
    // The alert server is gone: alerts switch off with a message.
    Ticks(1);
    EXPECT_FALSE(w->Cntrlr().RezevEzuEnable());
    EXPECT_EQ(Line(), " Ovelin has been disabled ... No email can be sent ..");
    EXPECT_EQ(
        w->Controls().Panel(QStringLiteral("stsCaption1"), -1, QStringLiteral("Email")).picture, "Email_Dis");

    GB_blnAlertServerOn = true;
    w->Cntrlr().setRezevEzuEnable(true);
    w->PLogChamberMsg(2001, QStringLiteral("QY5"), QStringLiteral("High"), 5005);
    handOff->answer = AlertHandOff::Result::NotSent;
    Ticks(1);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].endsWith(QStringLiteral("|5005|") + sent[0].section(u'|', -1)));
    // Not taken: back in the queue, offered again at the next tick, and marked once taken.
    EXPECT_EQ(Sup("select AlertSent from tblZErrorLog where ErrCode='2001'").toInt(), 0);
    handOff->answer = AlertHandOff::Result::Sent;
    Ticks(1);
    EXPECT_EQ(sent.size(), 2);
    EXPECT_NE(Sup("select AlertSent from tblZErrorLog where ErrCode='2001'").toInt(), 0);
    Ticks(1);
    EXPECT_EQ(sent.size(), 2);
}

// The support database gone from its path: the take of a ready alert is refused, so nothing is handed
// over and the file that went keeps the alert ready for a start on it.
TEST_F(StatusTimer, anAlertWhoseTakeIsRefusedIsNotHandedOverAndStaysReady)
{
    Load(3);
    GB_blnAlertServerOn = true;
    w->Cntrlr().setRezevEzuEnable(true);
    w->PLogChamberMsg(2001, QStringLiteral("QY5"), QStringLiteral("High"), 5005);
    const QString path = home.file(QStringLiteral("AppSysSUP.mde"));
    const QString moved = home.file(QStringLiteral("AppSysSUP.moved"));
    ASSERT_TRUE(QFile::rename(path, moved));
    Ticks(3);
    EXPECT_TRUE(sent.isEmpty());
    ASSERT_TRUE(WaitFor([&] {
        DbFileWatch::CheckAll();
        return !QFileInfo::exists(path + QStringLiteral("-wal"));
    }));
    EXPECT_EQ(QueryValue(moved, QStringLiteral("select AlertSent from tblZErrorLog where ErrCode='2001'")),
        QVariant(0));
}

TEST_F(StatusTimer, oneHourlySummaryPerNewConnectionHour)
{
    Load(3);
    GB_blnAlertServerOn = true;
    w->Cntrlr().setRezevEzuEnable(true);
    const QDateTime t0(QDate(2024, 3, 15), QTime(10, 30));
    w->Cntrlr().setCurrentStartTime(t0);
    w->Cntrlr().setCurrentTime(t0.addSecs(2 * 3600));
    w->State().hourMark = 2;
    Ticks(1);
    EXPECT_EQ(Sup("select count(*) from tblZErrorLog where ErrCategory=5007").toInt(), 0);
    w->Cntrlr().setCurrentTime(t0.addSecs(3 * 3600));
    // Clearing the message list skips one tick's alert work.
    w->cmdMsg_Click(0);
    Ticks(1);
    EXPECT_EQ(Sup("select count(*) from tblZErrorLog where ErrCategory=5007").toInt(), 0);
    Ticks(2);
    EXPECT_EQ(Sup("select count(*) from tblZErrorLog where ErrCategory=5007").toInt(), 1);
    EXPECT_EQ(
        Sup("select Message from tblZErrorLog where ErrCategory=5007").toString(), "Alarms: No : *** : +++");
    EXPECT_EQ(w->State().hourMark, 3);
    // While alerts are off the mark follows the clock without logging.
    w->Cntrlr().setRezevEzuEnable(false);
    w->Cntrlr().setCurrentTime(t0.addSecs(5 * 3600));
    Ticks(1);
    EXPECT_EQ(w->State().hourMark, 5);
}
