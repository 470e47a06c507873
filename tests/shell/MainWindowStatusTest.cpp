// The main timer: the status bar's chamber panels, the ageing of the status line and the menu rebuilds
// other windows ask for.
#include <QAccessible>
#include <QAccessibleInterface>

#include "AccessibleNames.h"
#include "FakeChamberWindow.h"
#include "MainWindowFixture.h"

#include "core/AppGlobals.h"
#include "coreui/CloseReason.h"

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

// The status line is read by its name, "Status Message"; what it says reaches a screen reader as its
// description, told as it changes: File > Exit refused while a chamber window is open, the next
// refusal's message in its place, and the line cleared by the timer.
TEST_F(StatusTest, statusLine_toldToAScreenReaderAsItChanges)
{
    AddChamber(QStringLiteral("OVEN A"));
    Start();
    main->show();
    main->mnuDCList[0]->trigger();
    ASSERT_EQ(ChamberWindows().size(), 1);
    QLabel *line = main->lblMessage;
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(line);
    ASSERT_TRUE(read);
    DescriptionChanges heard;
    ASSERT_TRUE(heard.Listening());

    const QString refused = QStringLiteral("Please Close all Chambers .... Thanks.");
    main->mnuCExit->trigger();
    ASSERT_EQ(Status(), u' ' + refused);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Status Message"));
    EXPECT_EQ(line->accessibleDescription(), refused);
    EXPECT_EQ(read->text(QAccessible::Description), refused);
    EXPECT_EQ(heard.Of(line), QStringList { refused });
    EXPECT_EQ(AccessibleNameFaults(main.get()).join(u'\n'), QString());

    const QString useExit = QStringLiteral("Please use Exit Command on the File Menu Please .... Thanks.");
    EXPECT_FALSE(PCloseWindow(main.get(), crParentClosing));
    EXPECT_EQ(read->text(QAccessible::Description), useExit);
    for (int i = 0; i < 6; ++i)
        main->tmrMain_Timer();
    EXPECT_EQ(Status(), QStringLiteral(" "));
    EXPECT_EQ(read->text(QAccessible::Description), QString());
    EXPECT_EQ(heard.Of(line), (QStringList { refused, useExit, QString() }));

    Settle(ChamberWindows()[0]);
    ChamberWindows()[0]->parentWidget()->close();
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
