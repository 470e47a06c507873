// Auto-load at start: the chambers marked for auto-load open through the chamber loader when the
// option is on.
#include "FocusWalk.h"
#include "MainWindowFixture.h"

#include "core/AppGlobals.h"

namespace
{
struct AutoLoadTest : MainWindowFixture {
    void Check(bool enabledAfter = true)
    {
        EXPECT_EQ(GI_intChamberOp, 0);
        EXPECT_EQ(GI_intPortOp, 0);
        EXPECT_EQ(main->isEnabled(), enabledAfter);
    }
};
} // namespace

TEST_F(AutoLoadTest, optionOff_opensNothing)
{
    AddChamber(QStringLiteral("A"), true);
    Start();
    EXPECT_TRUE(ChamberWindows().isEmpty());
    EXPECT_TRUE(main->statusTexts.isEmpty());
    Check();
}

TEST_F(AutoLoadTest, threeMarkedFirstGone_opensTheOthersAndCascades)
{
    SetOption(QStringLiteral("AutoLoad"), QStringLiteral("-1"));
    const qint32 first = AddChamber(QStringLiteral("A"), true);
    AddChamber(QStringLiteral("Unmarked"));
    const qint32 b = AddChamber(QStringLiteral("B"), true);
    const qint32 c = AddChamber(QStringLiteral("C"), true);
    ASSERT_TRUE(StartDatabases());
    // The list was read at start; the first chamber goes before the window loads.
    Sql({ QStringLiteral("DELETE FROM tblAChamberlist WHERE ChamberID = %1").arg(first) });
    LoadWindow();

    EXPECT_EQ(main->statusTexts,
        (QStringList { QStringLiteral("AutoLoad In Progress, loading 3 chambers, Please wait ..."),
            QStringLiteral("Chamber 'B', Loaded 2 of 3, Please Wait..."),
            QStringLiteral("Chamber 'C', Loaded 3 of 3, Please Wait..."),
            QStringLiteral("AutoLoad Completed") }));
    // The completion is shown as a kept message.
    EXPECT_EQ(main->lastAgeShown, -15);
    const QList<QWidget *> windows = ChamberWindows();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(FChamberWindowOf(windows[0])->ChamberID(), b);
    EXPECT_EQ(FChamberWindowOf(windows[1])->ChamberID(), c);
    EXPECT_EQ(Loaded(b), QStringLiteral("-1"));
    EXPECT_EQ(Loaded(c), QStringLiteral("-1"));
    // Cascaded, and listed as loaded.
    EXPECT_EQ(windows[0]->parentWidget()->pos(), QPoint(0, 0));
    EXPECT_NE(windows[1]->parentWidget()->pos(), QPoint(0, 0));
    EXPECT_EQ(Captions(main->mnuDCList).size(), 3);
    EXPECT_TRUE(main->mnuDCList[0]->isEnabled());
    EXPECT_FALSE(main->mnuDCList[1]->isEnabled());
    EXPECT_FALSE(main->mnuDCList[2]->isEnabled());
    Check();
}

TEST_F(AutoLoadTest, nothingOpened_noCompletionText)
{
    SetOption(QStringLiteral("AutoLoad"), QStringLiteral("-1"));
    const qint32 only = AddChamber(QStringLiteral("A"), true);
    ASSERT_TRUE(StartDatabases());
    Sql({ QStringLiteral("DELETE FROM tblAChamberlist WHERE ChamberID = %1").arg(only) });
    LoadWindow();
    EXPECT_EQ(main->statusTexts,
        QStringList { QStringLiteral("AutoLoad In Progress, loading 1 chambers, Please wait ...") });
    EXPECT_TRUE(ChamberWindows().isEmpty());
    Check();
}

TEST_F(AutoLoadTest, windowThatFailsToOpen_endsTheAutoLoadQuietly)
{
    SetOption(QStringLiteral("AutoLoad"), QStringLiteral("-1"));
    const qint32 a = AddChamber(QStringLiteral("A"), true);
    const qint32 b = AddChamber(QStringLiteral("B"), true);
    struct FailingLoader : ChamberWindowLoader {
        bool DBChamberSet(std::shared_ptr<clsChamber>, OpError *) override { return true; }
        bool Load(OpError *e) override
        {
            *e = OpError { 7, QStringLiteral("frmChamber"), QStringLiteral("load failed") };
            return false;
        }
    };
    int attempts = 0;
    Parts().chamberWindow = [&attempts] {
        ++attempts;
        return std::make_unique<FailingLoader>();
    };
    Start();
    EXPECT_EQ(main->statusTexts,
        QStringList { QStringLiteral("AutoLoad In Progress, loading 2 chambers, Please wait ...") });
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(Loaded(a), QStringLiteral("0"));
    EXPECT_EQ(Loaded(b), QStringLiteral("0"));
    Check();
}

TEST_F(AutoLoadTest, chamberThatCannotOpen_isNamedInTheErrorLogWithTheReason)
{
    SetOption(QStringLiteral("AutoLoad"), QStringLiteral("-1"));
    const qint32 a = AddChamber(QStringLiteral("Oven"), true);
    const qint32 b = AddChamber(QStringLiteral("Freezer"), true);
    Sql({ QStringLiteral("UPDATE tblAChamberlist SET ControllerID = 77 WHERE ChamberID = %1").arg(a) });
    Start();
    EXPECT_TRUE(ChamberWindows().isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(errorLogText(),
        QStringLiteral("AutoLoad could not open Chamber 'Oven' (ID %1) ...Error: 3021 From Mervane32,  "
                       "Chamber %1 'Oven': its controller id 77 is unknown")
            .arg(a));
    EXPECT_EQ(Loaded(b), QStringLiteral("0"));
    Check();
}

TEST_F(AutoLoadTest, otherOperationRunning_skipsTheAutoLoad)
{
    SetOption(QStringLiteral("AutoLoad"), QStringLiteral("-1"));
    AddChamber(QStringLiteral("A"), true);
    Start();
    Settle(ChamberWindows().first());
    ChamberWindows().first()->parentWidget()->close();
    main->statusTexts.clear();
    GI_intPortOp = 1;
    main->CheckForAutoLoad();
    EXPECT_TRUE(ChamberWindows().isEmpty());
    EXPECT_TRUE(main->statusTexts.isEmpty());
    Check();
}

namespace
{

QWidget *FocusedChild(QMdiArea *area)
{
    QWidget *focus = QApplication::focusWidget();
    for (QMdiSubWindow *sub : area->subWindowList())
        if (focus && sub->isAncestorOf(focus))
            return sub->widget();
    return nullptr;
}

} // namespace

// After the auto-load the window opened last is the active one with the focus in it, so the
// operator's first keys reach it; Ctrl+F6 brings the next one forward with the focus, also when no
// window is active. Each window's Tab ring holds all its controls both ways.
TEST_F(AutoLoadTest, theLastWindowLoadedTakesTheKeys)
{
    SetOption(QStringLiteral("AutoLoad"), QStringLiteral("-1"));
    for (const char *name : { "A", "B", "C" })
        AddChamber(QLatin1String(name), true);
    Start();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    const QList<QWidget *> windows = ChamberWindows();
    ASSERT_EQ(windows.size(), 3);
    QMdiArea *area = main->mdiArea();
    EXPECT_EQ(area->activeSubWindow(), windows[2]->parentWidget());
    EXPECT_EQ(FocusedChild(area), windows[2]);

    QWindow *keys = main->windowHandle();
    QTest::keyClick(keys, Qt::Key_F6, Qt::ControlModifier);
    QWidget *next = area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr;
    EXPECT_TRUE(next && next != windows[2]);
    EXPECT_EQ(FocusedChild(area), next);

    // No window active and the focus on nothing.
    area->setActiveSubWindow(nullptr);
    if (QApplication::focusWidget())
        QApplication::focusWidget()->clearFocus();
    QTest::keyClick(keys, Qt::Key_F6, Qt::ControlModifier);
    ASSERT_TRUE(area->activeSubWindow());
    EXPECT_EQ(FocusedChild(area), area->activeSubWindow()->widget());

    for (QWidget *w : windows)
        EXPECT_EQ(TabRingFaults(w), QStringList {}) << FChamberWindowOf(w)->ChamberName().toStdString();
    Check();
}
