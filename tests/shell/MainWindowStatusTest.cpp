// The main timer: the status bar's chamber panels, the ageing of the status line and the menu rebuilds
// other windows ask for.
#include "FakeChamberWindow.h"
#include "MainWindowFixture.h"

#include "core/AppGlobals.h"

namespace
{
struct StatusTest : MainWindowFixture {
    QString PanelText(const char *key) const { return main->Panel(QLatin1String(key))->text(); }
};
} // namespace

TEST_F(StatusTest, statusBar_followsTheActiveChamberWindow)
{
    Start();
    main->tmrMain_Timer();
    EXPECT_EQ(PanelText("Active"), QStringLiteral("0"));
    EXPECT_EQ(PanelText("ActiveChamber"), QString());
    EXPECT_EQ(PanelText("ChamberStatus"), QString());
    EXPECT_EQ(GL_lngStatusChamberID, -1);

    auto *a = new FakeChamberWindow(main->mdiArea(), 7, QStringLiteral("OVEN A"));
    auto *b = new FakeChamberWindow(main->mdiArea(), 9, QStringLiteral("OVEN B"));
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(a->parentWidget()));
    main->tmrMain_Timer();
    EXPECT_EQ(PanelText("Active"), QStringLiteral("2"));
    EXPECT_EQ(PanelText("ActiveChamber"), QStringLiteral("OVEN A"));
    EXPECT_EQ(GL_lngActiveChamberID, 7);

    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(b->parentWidget()));
    main->tmrMain_Timer();
    EXPECT_EQ(PanelText("ActiveChamber"), QStringLiteral("OVEN B"));
    EXPECT_EQ(GL_lngStatusChamberID, 9);

    // A change of the active chamber shows on the next tick; one of an inactive chamber does not.
    b->SetStatus(QStringLiteral("Connected     High Temp     "));
    a->SetStatus(QStringLiteral("Connected     Low Temp     "));
    main->tmrMain_Timer();
    EXPECT_EQ(PanelText("ChamberStatus"), QStringLiteral("Connected     High Temp     "));
    EXPECT_FALSE(b->ChamberStatusChange());
    EXPECT_TRUE(a->ChamberStatusChange());

    // Another kind of child window active: the chamber panels empty, the count stays.
    auto *other = new QWidget;
    other->setObjectName(QStringLiteral("frmAlertStatus"));
    main->mdiArea()->addSubWindow(other)->show();
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(other->parentWidget()));
    main->tmrMain_Timer();
    EXPECT_EQ(PanelText("Active"), QStringLiteral("2"));
    EXPECT_EQ(PanelText("ActiveChamber"), QString());
    EXPECT_EQ(GL_lngStatusChamberID, -1);
    EXPECT_EQ(GL_lngActiveChamberID, 9);
}

TEST_F(StatusTest, statusLine_clearedAfterItsLifeAndRestartedByANewMessage)
{
    Start();
    struct Case {
        bool keep;
        int ticksShown;
    } cases[] = { { false, 5 }, { true, 20 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keep ? "kept" : "short");
        main->PShowStatusMsg(QStringLiteral("hello"), c.keep);
        for (int i = 0; i < c.ticksShown; ++i)
            main->tmrMain_Timer();
        EXPECT_EQ(Status(), QStringLiteral(" hello"));
        main->tmrMain_Timer();
        EXPECT_EQ(Status(), QStringLiteral(" "));
    }

    main->PShowStatusMsg(QStringLiteral("first"));
    for (int i = 0; i < 3; ++i)
        main->tmrMain_Timer();
    main->PShowStatusMsg(QStringLiteral("second"));
    for (int i = 0; i < 5; ++i)
        main->tmrMain_Timer();
    EXPECT_EQ(Status(), QStringLiteral(" second"));
    main->tmrMain_Timer();
    EXPECT_EQ(Status(), QStringLiteral(" "));
}

TEST_F(StatusTest, listChangedFlags_rebuildTheMenusOnTheNextTick)
{
    Start();
    AddChamber(QStringLiteral("NEW"));
    EXPECT_EQ(main->mnuDCList[0]->text(), QStringLiteral("No Chambers defined ..."));
    GB_blnChamberListChanged = true;
    GB_blnPortListChanged = true;
    main->tmrMain_Timer();
    EXPECT_EQ(main->mnuDCList[0]->text().trimmed(), QStringLiteral("1.    NEW"));
    EXPECT_EQ(main->mnuDPList[0]->text().trimmed(), QStringLiteral("1.    RS-232 - BENCH 1"));
    EXPECT_FALSE(GB_blnChamberListChanged);
    EXPECT_FALSE(GB_blnPortListChanged);
}
