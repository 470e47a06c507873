// Not a test: pictures of the alarm monitor's pages on a chamber window, for a look at the layout.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

#include "../chamber/ChamberRig.h"
#include "../chamber/MdiHost.h"
#include "alarms/AlarmMonitorService.h"
#include "alarms/AlarmsParts.h"
#include "alarms/frmAlertStatus.h"
#include "chamberui/frmChamber.h"
#include "core/ProgramParts.h"
#include "coreui/MainWindowServices.h"
#include "logging/LoggingParts.h"

// Saves the four pages and the key pad of a dual-channel chamber window, two pages of a
// single-channel one and the alert server's status window into the folder named by
// MERVANE32_SHOTS (run with --gtest_also_run_disabled_tests).
TEST_F(ChamberRig, DISABLED_screenshotsOfTheAlarmPages)
{
    ScopedParts keepParts;
    RegisterLoggingParts();
    RegisterAlarmsParts();
    MdiHost host;
    SetMainWindowServices(&host);
    const QString dir = qEnvironmentVariable("MERVANE32_SHOTS", QDir::tempPath());
    auto *win = new frmChamber;
    win->Model().Options().enableChanges = true;
    auto record = Record(3, 1, 5);
    record->setAlarmSetup(
        QStringLiteral("-1;85.0,-20.0,,;1,1,0,0;30,,,;1,0,0,0|2.0,2.0,,;1,0,0,0;,,,;0,0,0,0"));
    win->DBChamberSet(record);
    ASSERT_TRUE(win->Form_Load());
    auto *alarms = dynamic_cast<AlarmMonitorService *>(win->Model().Services().alarms.get());
    ASSERT_TRUE(alarms);
    AlarmDeviation &m = alarms->Monitor();
    alarms->cFPCHamberConfig(-1, -1, 5);
    alarms->setEnabled(true);
    alarms->FeedValues(25.0f, 24.6f, 50.0f, 51.2f);
    m.SetLimitCheck(true);
    m.ShowSetInfo(false, 1);
    auto *sub = qobject_cast<QMdiSubWindow *>(win->parentWidget());
    // The size the program opens a chamber window at on a 1024 x 768 screen.
    sub->resize(780, 600);
    const auto tabs = win->findChildren<QTabWidget *>(QStringLiteral("sstChamberInfo"));
    ASSERT_FALSE(tabs.isEmpty());
    tabs.first()->setCurrentIndex(2);
    for (int page = 1; page <= 4; ++page) {
        m.tbAlarmControl_Click(page);
        QCoreApplication::processEvents();
        sub->grab().save(QStringLiteral("%1/alarm-page%2.png").arg(dir).arg(page));
    }
    m.SetLimitCheck(false);
    m.tbAlarmControl_Click(2);
    m.OpenEntry(AlarmDeviation::Target::Limit, 2);
    m.KeyPress('1');
    m.KeyPress('2');
    QCoreApplication::processEvents();
    sub->grab().save(QStringLiteral("%1/alarm-keypad.png").arg(dir));
    // A single-channel chamber.
    m.cmdCntrl_Click(0);
    alarms->cFPCHamberConfig(0, 0, 1);
    for (int page = 1; page <= 2; ++page) {
        m.tbAlarmControl_Click(page);
        QCoreApplication::processEvents();
        sub->grab().save(QStringLiteral("%1/alarm-single-page%2.png").arg(dir).arg(page));
    }
    win->Model().Form_Unload();
    delete sub;

    // The alert server's status window, at its size and stretched.
    frmAlertStatus::FStartMonitor(nullptr);
    QWidget *status = frmAlertStatus::Current()->parentWidget();
    status->show();
    QCoreApplication::processEvents();
    status->grab().save(QStringLiteral("%1/alert-status.png").arg(dir));
    status->resize(status->size() * 3 / 2);
    QCoreApplication::processEvents();
    status->grab().save(QStringLiteral("%1/alert-status-wide.png").arg(dir));
    frmAlertStatus::PCloseMonitor();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMainWindowServices(nullptr);
}
