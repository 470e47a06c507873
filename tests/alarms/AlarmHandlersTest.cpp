// A chamber window's answers to its alarm monitor, on a real window model: chart marks and program
// alarm messages for starts and clears, the key pad's range question, the stored set-up text, and the
// fax/e-mail switch that depends on the alert-server link.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDBusConnection>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "../chamber/ChamberRig.h"
#include "alarms/AlarmMonitorPage.h"
#include "alarms/AlarmMonitorService.h"
#include "alarms/AlarmsParts.h"
#include "alarms/OvelinClient.h"
#include "chamber/ChamberServices.h"
#include "core/ProgramParts.h"
#include "logging/ChamberPages.h"
#include "logging/LoggingPage.h"
#include "logging/LoggingParts.h"
#include "logging/StripChart.h"
#include "logging/TrendChartPage.h"

namespace
{
struct AlarmRig : ChamberRig {
    ScopedParts keepParts;
    void SetUp() override
    {
        ChamberRig::SetUp();
        RegisterLoggingParts();
        RegisterAlarmsParts();
        GS_strProgAlarmSource = QStringLiteral("Program Alarm");
        Load(3);
        alarms = dynamic_cast<AlarmMonitorService *>(w->Services().alarms.get());
        ASSERT_TRUE(alarms);
    }
    void TearDown() override
    {
        ChamberRig::TearDown();
        ChamberServiceRegistry() = ChamberServiceMakers {};
        GB_blnAlertServerOn = false;
    }
    StripChart &Chart() { return *ChamberPages::Find(*w)->Chart().iscGraphTCP(); }
    AlarmMonitorService *alarms = nullptr;
};
} // namespace

TEST(AlarmMarks, heightsFromTheYRange)
{
    EXPECT_EQ(AlarmMonitorService::StartMarkHeight(0, 60, 8), 54);
    EXPECT_EQ(AlarmMonitorService::StartMarkHeight(0, 60.5, 8), 54) << "60.5 to the even 60, halved";
    EXPECT_EQ(AlarmMonitorService::StartMarkHeight(-40, 1, 10), 11) << "-39 halved towards zero";
    EXPECT_EQ(AlarmMonitorService::ClearMarkHeight(54, 8), 46);
}

TEST_F(AlarmRig, startAndClearMarkTheChartAndLogProgramAlarms)
{
    const int markers = Chart().TimeMarkerCount();
    const qint32 index = ChamberPages::Find(*w)->Chart().GraphIndex();
    alarms->OnAlarmStatusUpdate(true, 0, 3, 2003);
    EXPECT_EQ(Chart().TimeMarkerCount(), markers + 1);
    EXPECT_EQ(Chart().MarkText(0, index), QStringLiteral("3A"));
    EXPECT_EQ(Sup(QStringLiteral("select Message || '|' || Source || '|' || ErrCategory from tblZErrorLog "
                                 "where ErrCode = '2003'"))
                  .toString(),
        QStringLiteral("CH2 ALARM HIGH ACTIVE|Program Alarm|5006"));
    alarms->OnAlarmStatusUpdate(true, 3, 3, 2003);
    EXPECT_EQ(Chart().TimeMarkerCount(), markers + 2);
    EXPECT_EQ(Chart().MarkText(1, index), QStringLiteral("3C"));
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("CH2 ALARM HIGH CLEAR")))
        << LastMessage().toStdString();

    // Without the graph box the message is logged and the chart left alone.
    alarms->OnAlarmStatusUpdate(false, 0, 6, 2006);
    EXPECT_EQ(Chart().TimeMarkerCount(), markers + 2);
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("CH1 DEVIATION LOW ACTIVE")));
}

TEST_F(AlarmRig, monitorEvaluationReachesTheWindow)
{
    // The monitor's own start goes through the same handler: a logged program alarm.
    AlarmDeviation &m = alarms->Monitor();
    w->Cntrlr().setTempMode(-1);
    alarms->cFPCHamberConfig(-1, 0, 1);
    alarms->setEnabled(true); // as the connect does
    m.SetLimitCheck(false);
    m.SetLimitText(false, 1, QStringLiteral("80.0"));
    m.SetAlarmEnable(1, 1);
    m.SetLimitCheck(true);
    alarms->FeedValues(0, 90.0f, 0, 0);
    m.tmrStatus_Timer();
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("CH1 ALARM HIGH ACTIVE")))
        << LastMessage().toStdString();
    // Every change of the set-up was stored with the chamber.
    EXPECT_EQ(w->Cntrlr().AlarmSetup(), m.cPCTLSetup());
    EXPECT_TRUE(w->Cntrlr().AlarmSetup().contains(QStringLiteral(";80.0,,,;1,0,0,0;")));
}

// An alarm limit set on a full disk: the configuration database's file system has no room, so the
// set-up is not stored. The window says the set-up is in use but not saved, and why; the monitor
// watches with the new limit, and the stored set-up is untouched until there is room again.
TEST_F(AlarmRig, anAlarmSetupThatCannotBeStoredIsToldAndStaysInForce)
{
    SmallFileSystem fs;
    if (!fs.Mounted())
        GTEST_SKIP() << fs.FailureReason().toStdString();
    ConfigurationOn config(fs, home.file(QStringLiteral("AppSysDBA.mde")));
    AlarmDeviation &m = alarms->Monitor();
    w->Cntrlr().setTempMode(-1);
    alarms->cFPCHamberConfig(-1, 0, 1);
    alarms->setEnabled(true);
    const QString stored = config.Stored(QStringLiteral("AlarmSetup"));
    ASSERT_TRUE(fs.Fill());

    m.SetLimitCheck(false);
    m.SetLimitText(false, 1, QStringLiteral("80.0"));
    m.SetAlarmEnable(1, 1);
    m.SetLimitCheck(true);
    const QString told
        = QStringLiteral("Alarm setup in use but not saved: There is not enough space on the disk.");
    EXPECT_TRUE(Line().endsWith(QStringLiteral("From: Alarm Setup Save, ") + told)) << Line().toStdString();
    EXPECT_EQ(LastMessage().split(u'|').mid(2),
        QStringList({ QStringLiteral("Alarm Setup Save"), QStringLiteral("Application Error"), told }))
        << LastMessage().toStdString();
    EXPECT_EQ(w->Cntrlr().AlarmSetup(), m.cPCTLSetup());
    EXPECT_TRUE(w->Cntrlr().AlarmSetup().contains(QStringLiteral(";80.0,,,;1,0,0,0;")));
    EXPECT_EQ(config.Stored(QStringLiteral("AlarmSetup")), stored);
    alarms->FeedValues(0, 90.0f, 0, 0);
    m.tmrStatus_Timer();
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("CH1 ALARM HIGH ACTIVE")))
        << LastMessage().toStdString();

    fs.Unfill();
    m.SetLimitText(false, 1, QStringLiteral("85.0"));
    EXPECT_TRUE(config.Stored(QStringLiteral("AlarmSetup")).contains(QStringLiteral(";85.0,,,;1,0,0,0;")))
        << config.Stored(QStringLiteral("AlarmSetup")).toStdString();
}

TEST_F(AlarmRig, rangeQuestionOfTheKeyPad)
{
    clsChamberCntrl &l = w->Cntrlr();
    l.setR1L(-40.0f);
    l.setR1H(180.0f);
    l.setR2L(10.0f);
    l.setR2H(12.5f);
    struct Case {
        qint16 mode;
        float value;
        const char *before;
        const char *after;
    } cases[] = {
        { 7, -40.0f, "x", "" },
        { 7, 180.0f, "x", "" },
        { 7, 181.0f, "", "Entry is Out of Bound Limits..., -40 to 180" },
        { 7, -41.0f, "", "Entry is Out of Bound Limits..., -40 to 180" },
        { 8, 12.6f, "", "Entry is Out of Bound Limits..., 10 to 12.5" },
        { 12, 1e6f, "x", "" },
        { 9, 1e6f, "kept", "kept" },
    };
    for (const Case &c : cases) {
        QString message = QLatin1String(c.before);
        alarms->OnAlarmValidateInput(c.mode, c.value, message);
        EXPECT_EQ(message, QLatin1String(c.after)) << c.mode << " " << c.value;
    }
}

TEST_F(AlarmRig, faxEmailSwitchFollowsTheAlertServerLink)
{
    bool answer = true;
    alarms->OnAlarmFaxEmailAlertEnable(answer);
    EXPECT_FALSE(answer) << "no alert-server client";
    EXPECT_TRUE(Line().contains(QStringLiteral("Ovelin Not Enabled ... Ovelin must be enabled first ..")));

    // A client whose link is on: the flag and the checked menu entry.
    OvelinClient client(QDBusConnection(QStringLiteral("none")));
    QAction item(QStringLiteral("Stop Ovelin"));
    item.setCheckable(true);
    client.StartClick(&item); // no bus: the link stays off, the entry is the client's
    item.setChecked(true);
    GB_blnAlertServerOn = true;
    alarms->OnAlarmFaxEmailAlertEnable(answer);
    EXPECT_TRUE(answer);
    EXPECT_TRUE(w->Cntrlr().RezevEzuEnable());
    EXPECT_TRUE(Line().contains(QStringLiteral("Fax/Email Alerts Enabled")));
    alarms->OnAlarmFaxEmailAlertEnable(answer);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(Line().contains(QStringLiteral("Fax/Email Alerts Disabled")));
}

namespace
{
template <class W> W *Find(QWidget *page, const char *name, int index = -1)
{
    for (W *w : page->findChildren<W *>(QLatin1String(name)))
        if (index < 0 || w->property("index").toInt() == index)
            return w;
    return nullptr;
}
} // namespace

TEST_F(AlarmRig, pagesOnTheAlarmsTabDriveTheMonitorAndStoreTheSetup)
{
    const ServicePage page = w->Services().alarms->Page();
    EXPECT_STREQ(page.frame, "fraAUtils");
    EXPECT_EQ(page.index, 2);
    QWidget *p = page.widget;
    ASSERT_TRUE(qobject_cast<AlarmMonitorPage *>(p));
    w->Cntrlr().setR1L(-40.0f);
    w->Cntrlr().setR1H(180.0f);
    alarms->setEnabled(true);
    auto *tabs = Find<QTabBar>(p, "tbAlarmControl");
    QWidget *limits = Find<QWidget>(p, "fraAlarm", 2);
    QWidget *keyPad = Find<QWidget>(p, "fraCalc");
    ASSERT_TRUE(tabs && limits && keyPad);

    tabs->setCurrentIndex(1);
    EXPECT_TRUE(limits->isVisibleTo(p));
    Find<QPushButton>(p, "cmdAlm", 1)->click();
    EXPECT_TRUE(keyPad->isVisibleTo(p));
    EXPECT_FALSE(tabs->isEnabled());
    // Keys typed anywhere on the pages reach the key pad.
    QTest::keyClicks(Find<QWidget>(p, "cmdNumber", 5), QStringLiteral("85"));
    QTest::keyClick(p, Qt::Key_Return);
    EXPECT_TRUE(limits->isVisibleTo(p));
    EXPECT_EQ(Find<QLabel>(p, "lblAlarmLimit", 1)->text(), QStringLiteral("85.0"));
    EXPECT_TRUE(Find<QCheckBox>(p, "chkAlarm", 1)->isChecked());
    Find<QPushButton>(p, "cmdADly", 1)->click();
    EXPECT_FALSE(Find<QWidget>(p, "cmdNumber", 11)->isVisibleTo(p)) << "no point in a delay";
    Find<QPushButton>(p, "cmdNumber", 3)->click();
    Find<QPushButton>(p, "cmdCntrl", 2)->click();
    EXPECT_EQ(Find<QLabel>(p, "lblADelVal", 1)->text(), QStringLiteral("3"));
    EXPECT_TRUE(w->Cntrlr().AlarmSetup().endsWith(
        QStringLiteral(";85.0,,,;1,0,0,0;3,,,;1,0,0,0|,,,;0,0,0,0;,,,;0,0,0,0")))
        << w->Cntrlr().AlarmSetup().toStdString();

    // Limit checking on: the delays lock and the clear button gives way to its message.
    Find<QCheckBox>(p, "chkControl", 0)->click();
    EXPECT_TRUE(alarms->Monitor().LimitCheckOn());
    EXPECT_TRUE(Find<QLabel>(p, "lblMessage", 1)->isVisibleTo(p));
    EXPECT_FALSE(Find<QWidget>(p, "cmdControl", 1)->isVisibleTo(p));
    EXPECT_FALSE(Find<QWidget>(p, "cmdADly", 1)->isEnabled());
    EXPECT_FALSE(Find<QWidget>(p, "chkGraph")->isEnabled());

    // The mouse over a state label describes its item.
    p->show();
    tabs->setCurrentIndex(0);
    QMouseEvent move(
        QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Find<QLabel>(p, "lblAlmStat", 1), &move);
    EXPECT_EQ(Find<QLabel>(p, "lblAlmSetInfo")->text(),
        QStringLiteral(" Set to 85.0, is ENABLED.delay is 3 secs, is ENABLED."));
    QCoreApplication::sendEvent(Find<QWidget>(p, "chkControl", 1), &move);
    EXPECT_FALSE(Find<QLabel>(p, "lblAlmSetInfo")->text().isEmpty()) << "a check box is no background";
    QCoreApplication::sendEvent(Find<QWidget>(p, "fraCH1Display"), &move);
    EXPECT_EQ(Find<QLabel>(p, "lblAlmSetInfo")->text(), QString());

    // Disconnected: the pages are locked and the live values blank.
    alarms->FeedValues(1, 2, 3, 4);
    EXPECT_EQ(Find<QLabel>(p, "lblCh1Actual")->text(), QStringLiteral("2.0"));
    alarms->setEnabled(false);
    EXPECT_FALSE(p->isEnabled());
    EXPECT_EQ(Find<QLabel>(p, "lblCh1Actual")->text(), QString());
}

// The key pad's control keys line up with the rows beside them (BS with the readout, CE to OK with
// the digit rows), whatever the font, and its title says which channel the value is for.
TEST_F(AlarmRig, keyPadKeysLineUpWithTheirRowsAndTheTitleNamesTheChannel)
{
    QWidget *p = w->Services().alarms->Page().widget;
    w->Cntrlr().setR1L(-40.0f);
    w->Cntrlr().setR1H(180.0f);
    alarms->setEnabled(true);
    p->resize(760, 420);
    p->show();
    Find<QTabBar>(p, "tbAlarmControl")->setCurrentIndex(1);
    Find<QPushButton>(p, "cmdAlm", 3)->click();
    QWidget *pad = Find<QWidget>(p, "fraKeyPad");
    ASSERT_TRUE(pad && pad->isVisibleTo(p));
    QCoreApplication::processEvents();
    EXPECT_EQ(Find<QLabel>(p, "lblDataTitle")->text(), QStringLiteral("CH 2 High"));
    const auto rowOf = [pad](QWidget *k) {
        const QRect r(k->mapTo(pad, QPoint(0, 0)), k->size());
        return std::pair(r.top(), r.bottom());
    };
    // Control keys 3 BS, 1 CE, 4 Clr Value, 0 Cancel, 2 OK from the top; the readout and the digit
    // rows 7, 4, 1 and +/- beside them.
    const int controls[] = { 3, 1, 4, 0, 2 };
    QWidget *left[] = { Find<QWidget>(p, "lblReadout"), Find<QWidget>(p, "cmdNumber", 7),
        Find<QWidget>(p, "cmdNumber", 4), Find<QWidget>(p, "cmdNumber", 1), Find<QWidget>(p, "cmdNumber", 10) };
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        QWidget *key = Find<QWidget>(p, "cmdCntrl", controls[r]);
        ASSERT_TRUE(key && left[r]);
        if (r == 0) // the readout is a box, not a key: level with BS
            EXPECT_NEAR(rowOf(key).first + rowOf(key).second, rowOf(left[r]).first + rowOf(left[r]).second, 1);
        else
            EXPECT_EQ(rowOf(key), rowOf(left[r]));
    }
    Find<QPushButton>(p, "cmdCntrl", 0)->click();
}
