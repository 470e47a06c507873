#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

#include "core/AppGlobals.h"
#include "coreui/modACSupportUi.h"

TEST(PInitMainWindow, resetsRunStateTitlesAndHidesTheDebugMenu)
{
    for (const double mask : { 0.0, 1073741824.0 }) {
        SCOPED_TRACE(mask);
        QMainWindow w;
        w.setObjectName(QStringLiteral("frmMain"));
        QMenu *debug = w.menuBar()->addMenu(QStringLiteral("Debug"));
        debug->setObjectName(QStringLiteral("mnuDebugSwt"));
        auto *about = new QAction(QStringLiteral("?"), &w);
        about->setObjectName(QStringLiteral("mnuHAbout"));
        GB_blnChamberListChanged = GB_blnPortListChanged = GB_blnAlertServerOn = true;
        GB_blnManualMsgShown = GB_blnPDFMsgShown = true;
        GI_intChamberOp = 3;
        GI_intPortOp = 2;
        GL_lngActiveChamberID = 9;
        GL_lngStatusChamberID = 9;
        GD_dblDebugSwitches = mask;

        PInitMainWindow(&w);

        EXPECT_FALSE(GB_blnChamberListChanged || GB_blnPortListChanged || GB_blnAlertServerOn
            || GB_blnManualMsgShown || GB_blnPDFMsgShown);
        EXPECT_EQ(GI_intChamberOp, 0);
        EXPECT_EQ(GI_intPortOp, 0);
        EXPECT_EQ(GL_lngActiveChamberID, 0);
        EXPECT_EQ(GL_lngStatusChamberID, -1);
        EXPECT_EQ(GS_strProgAlarmText, QStringLiteral("MV32 Alarm"));
        EXPECT_EQ(GS_strProgAlarmSource, QStringLiteral("MV32"));
        EXPECT_EQ(about->text(), QStringLiteral("About Mervane32"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Mervane32 Dravik Environmental"));
        // Bit 30 leaves the debug menu as the window built it.
        EXPECT_EQ(debug->menuAction()->isVisible(), mask != 0);
        EXPECT_TRUE(w.isVisible());
    }
    GD_dblDebugSwitches = 0;
}

TEST(PSetFormIcon, childWindowsTakeTheMainWindowIcon)
{
    QMainWindow main;
    main.setObjectName(QStringLiteral("frmMain"));
    QPixmap pm(16, 16);
    pm.fill(Qt::red);
    main.setWindowIcon(QIcon(pm));
    QWidget child;
    PSetFormIcon(&child);
    EXPECT_EQ(child.windowIcon().cacheKey(), main.windowIcon().cacheKey());
}

