// The alarm monitor's key pad from the keyboard, on a chamber window: a "Set" button pressed with
// Space opens it with the focus on it, read by what is being entered; the keys typed fill it, Enter
// commits, and the focus goes back to the button that opened it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "../chamber/ChamberRig.h"
#include "../chamber/MdiHost.h"
#include "AccessibleNames.h"
#include "alarms/AlarmMonitorService.h"
#include "alarms/AlarmsParts.h"
#include "chamberui/frmChamber.h"
#include "core/ProgramParts.h"
#include "coreui/MainWindowServices.h"
#include "logging/LoggingParts.h"

TEST_F(ChamberRig, alarmKeyPadFromTheKeyboard)
{
    ScopedParts keepParts;
    RegisterLoggingParts();
    RegisterAlarmsParts();
    MdiHost host;
    SetMainWindowServices(&host);
    auto *win = new frmChamber;
    win->Model().Options().enableChanges = true;
    win->DBChamberSet(Record(3, 1, 5));
    ASSERT_TRUE(win->Form_Load());
    auto *alarms = dynamic_cast<AlarmMonitorService *>(win->Model().Services().alarms.get());
    ASSERT_TRUE(alarms);
    AlarmDeviation &m = alarms->Monitor();
    alarms->cFPCHamberConfig(-1, -1, 5);
    alarms->setEnabled(true);
    win->findChild<QTabWidget *>(QStringLiteral("sstChamberInfo"))->setCurrentIndex(2);
    m.tbAlarmControl_Click(3); // "Deviations"
    host.area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.area));
    QWindow *keys = host.area.windowHandle();
    HiddenFocusHeard hidden;
    ASSERT_TRUE(hidden.Listening());
    QPushButton *set = nullptr;
    for (QPushButton *b : win->findChildren<QPushButton *>(QStringLiteral("cmdDev")))
        if (b->property("index").toInt() == 1)
            set = b;
    ASSERT_TRUE(set && set->isVisible());

    set->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keys, Qt::Key_Space);
    ASSERT_TRUE(m.KeyPadShown());
    QWidget *pad = QApplication::focusWidget();
    ASSERT_TRUE(pad && pad->isVisible());
    EXPECT_EQ(pad->objectName(), QStringLiteral("fraCalc"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(pad)->text(QAccessible::Name),
        QStringLiteral("Key Pad Entry for: ") + m.DataTitle());
    for (const char c : { '2', '.', '5' })
        QTest::keyClick(keys, c);
    QTest::keyClick(keys, Qt::Key_Return);
    EXPECT_FALSE(m.KeyPadShown());
    EXPECT_EQ(m.DevItem(1).limit, QStringLiteral("2.5"));
    EXPECT_EQ(QApplication::focusWidget(), set);
    EXPECT_EQ(hidden.Take(), QStringList());

    win->Model().Form_Unload();
    delete win->parentWidget();
    SetMainWindowServices(nullptr);
}
