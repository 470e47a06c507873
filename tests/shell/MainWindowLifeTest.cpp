// The main window's close: its refusals, the orderly shut-down by close reason, the unload that ends
// the program; and the layout helpers that follow the window's size.
#include "FakeChamberWindow.h"
#include "MainWindowFixture.h"

#include <QEventLoop>

#include "core/AppGlobals.h"
#include "core/Logs.h"
#include "core/modACSupport.h"
#include "coreui/EndAfterLoops.h"

namespace
{

struct RecordingAlertClient : AlertServerClient {
    QStringList *calls;
    explicit RecordingAlertClient(QStringList *c)
        : calls(c)
    {
    }
    ~RecordingAlertClient() override { *calls << QStringLiteral("released"); }
    void StartClick(QAction *item) override
    {
        item->setChecked(true);
        GB_blnAlertServerOn = true;
    }
    bool ServerCmd(const QString &client, qint16 code) override
    {
        *calls << QStringLiteral("ServerCmd %1 %2").arg(client).arg(code);
        return true;
    }
};

struct LifeTest : MainWindowFixture {
    QStringList alertCalls;
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Parts().alertServer = [this] { return std::make_unique<RecordingAlertClient>(&alertCalls); };
        // The session log shows the order of the shut-down.
        GD_dblDebugSwitches = 2;
    }
    QStringList SessionLog() const
    {
        QStringList out;
        for (const QString &t : ErrorLogTexts(home.read(QStringLiteral("Mervane32Sessn.Log"))))
            out << t.section(QStringLiteral("\r\n"), 0, 0);
        return out;
    }
    QWidget *AddChild(const QString &name, const QSize &size)
    {
        auto *w = new QWidget;
        w->setObjectName(name);
        QMdiSubWindow *sub = main->mdiArea()->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->resize(size);
        sub->show();
        return w;
    }
};

} // namespace

TEST_F(LifeTest, exitWithChamberWindowsOpen_refusedAndTheTimerRunsOn)
{
    const qint32 id = AddChamber(QStringLiteral("OVEN A"));
    Start();
    main->tmrMain->start();
    main->mnuDCList[0]->trigger();
    ASSERT_EQ(ChamberWindows().size(), 1);

    main->mnuCExit->trigger();
    EXPECT_EQ(Status(), QStringLiteral(" Please Close all Chambers .... Thanks."));
    EXPECT_FALSE(main->ExitRequested());
    EXPECT_TRUE(main->tmrMain->isActive());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(exits.isEmpty());
    EXPECT_EQ(Loaded(id), QStringLiteral("-1"));
    // The close box is refused the same way.
    main->close();
    EXPECT_TRUE(exits.isEmpty());

    // With the chamber window closed, Exit ends the program.
    Settle(ChamberWindows()[0]);
    ChamberWindows()[0]->parentWidget()->close();
    main->mnuCExit->trigger();
    EXPECT_EQ(exits, QList<int> { 0 });
    EXPECT_FALSE(main->tmrMain->isActive());
    EXPECT_EQ(GO_objDBMain, nullptr);
}

TEST_F(LifeTest, exit_savesSettingsUnlinksTheAlertServerAndReleasesInOrder)
{
    Start();
    GS_strProfileFolder = home.path() + QStringLiteral("/profiles");
    main->mnuOvelinStart->trigger();
    ASSERT_TRUE(main->mnuOvelinStart->isChecked());
    AddChild(QStringLiteral("frmAlertStatus"), QSize(200, 100));

    main->mnuCExit->trigger();
    EXPECT_EQ(exits, QList<int> { 0 });
    EXPECT_EQ(
        main->statusTexts.last(), QStringLiteral("Mervane32 Shutdown in Progress .... Please wait.... "));
    EXPECT_EQ(
        alertCalls, (QStringList { QStringLiteral("ServerCmd Mervane32 3"), QStringLiteral("released") }));
    EXPECT_FALSE(GB_blnAlertServerOn);
    EXPECT_FALSE(main->mnuOvelinStart->isChecked());
    EXPECT_FALSE(IsFormOpen(QStringLiteral("frmAlertStatus")));
    EXPECT_EQ(QueryValue(dba(), QStringLiteral("SELECT ProfilePath FROM tblSSysOptions WHERE APPID = 1"))
                  .toString(),
        GS_strProfileFolder);
    EXPECT_EQ(SessionLog(),
        (QStringList { QStringLiteral("Procedure Name: MDIFORM Load"),
            QStringLiteral("Procedure Name: MDIFORM QueryUnLoad"),
            QStringLiteral("Procedure Name: MDIFORM UnLoad") }));
    EXPECT_EQ(GO_objDBMain, nullptr);
}

// The close keys of a child window (Ctrl+F4, and Ctrl+W, the desktop's close key) close the active
// one as its close box does: a connected chamber refuses, one at rest closes, and a child without a
// close box (a wizard, left through its own buttons) stays. With the chambers closed by keys, Exit
// ends the day.
TEST_F(LifeTest, closeKeysCloseTheActiveChildAsItsCloseBoxDoes)
{
    Start();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QList<int> reasons;
    auto *connected = new FakeChamberWindow(main->mdiArea(), 1, QStringLiteral("A"));
    connected->connected = true;
    connected->reasons = &reasons;
    auto *atRest = new FakeChamberWindow(main->mdiArea(), 2, QStringLiteral("B"));
    atRest->reasons = &reasons;
    auto *wizard = new QWidget;
    wizard->setObjectName(QStringLiteral("frmAddChamberWiz"));
    QMdiSubWindow *wizardFrame
        = main->mdiArea()->addSubWindow(wizard, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    wizardFrame->show();
    const QPointer<QWidget> a = connected, b = atRest, c = wizard;

    // The focus on the child, or on none of its controls (as a chamber window leaves it when its
    // Disconnect button and then the whole window are disabled).
    const struct {
        QWidget *active;
        QKeyCombination key;
        bool focusLost;
        bool closes;
    } presses[] = {
        { connected, Qt::ControlModifier | Qt::Key_F4, false, false },
        { connected, Qt::ControlModifier | Qt::Key_W, true, false },
        { wizard, Qt::ControlModifier | Qt::Key_F4, false, false },
        { atRest, Qt::ControlModifier | Qt::Key_W, true, true },
        { wizard, Qt::ControlModifier | Qt::Key_W, false, false },
    };
    for (const auto &p : presses) {
        SCOPED_TRACE(p.active->objectName().toStdString() + " " + QKeySequence(p.key).toString().toStdString()
            + (p.focusLost ? " focus lost" : ""));
        const QPointer<QWidget> target = p.active;
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(p.active->parentWidget()));
        if (p.focusLost && QApplication::focusWidget())
            QApplication::focusWidget()->clearFocus();
        QTest::keyClick(main->windowHandle(), p.key.key(), p.key.keyboardModifiers());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(target.isNull(), p.closes);
    }
    // Each chamber was asked as by its close box, the connected one refusing.
    EXPECT_EQ(reasons, (QList<int> { crCloseBox, crCloseBox, crCloseBox }));
    EXPECT_TRUE(a && c);
    EXPECT_FALSE(b);

    connected->connected = false;
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(connected->parentWidget()));
    QApplication::focusWidget()->clearFocus();
    QTest::keyClick(main->windowHandle(), Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(a);
    QTest::keyClick(main->windowHandle(), Qt::Key_E, Qt::ControlModifier); // File > Exit
    EXPECT_EQ(exits, QList<int> { 0 });
}

TEST_F(LifeTest, operatingSystemRequests_closeConnectedChambersAsChildrenOfTheClosingWindow)
{
    for (CloseReason reason : { crOsRequest, crSessionEnd }) {
        SCOPED_TRACE(int(reason));
        Start();
        QList<int> reasons;
        auto *chamber = new FakeChamberWindow(main->mdiArea(), 3, QStringLiteral("OVEN"));
        chamber->connected = true;
        chamber->reasons = &reasons;
        exits.clear();

        EXPECT_TRUE(PCloseWindow(main.get(), reason));
        EXPECT_EQ(exits, QList<int> { 0 });
        EXPECT_EQ(main->statusTexts.last(),
            QStringLiteral("Mervane32 Shutdown due to OS request in Progress .... Please wait.. "));
        // Asked first as the program's close (refused while connected), then as a child of the
        // closing main window.
        EXPECT_EQ(reasons, (QList<int> { crProgram, crParentClosing }));
        main.reset();
        PReleaseDBObjects();
    }
}

// The operating system's request taken inside a wait of the program that does not return (a loop with
// nothing up that the end could close): the program never hangs. Once the bound has passed it ends
// without closing any window (one could hold what the loop waits in), its databases closed, the alert
// server told to stop, the error log saying why; exit code 0.
TEST_F(LifeTest, operatingSystemRequestInALoopThatDoesNotReturn_endsLeavingTheWindowsAfterTheBound)
{
    Start();
    main->mnuOvelinStart->trigger();
    QList<int> reasons;
    auto *chamber = new FakeChamberWindow(main->mdiArea(), 3, QStringLiteral("OVEN"));
    chamber->reasons = &reasons;
    const QPointer<FakeChamberWindow> kept(chamber);
    exits.clear();
    PSetEndLoopsBound(300);

    QEventLoop held;
    QTimer::singleShot(0, &held, [&] { main->PEndForSystem(crOsRequest); });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &held, [&] {
        if (!exits.isEmpty())
            held.quit();
    });
    watch.start(10);
    QTimer::singleShot(20000, &held, &QEventLoop::quit);
    held.exec();
    PSetEndLoopsBound(0);

    EXPECT_EQ(exits, QList<int> { 0 });
    EXPECT_TRUE(reasons.isEmpty()) << "a window was closed";
    EXPECT_FALSE(kept.isNull());
    EXPECT_EQ(GO_objDBMain, nullptr);
    EXPECT_EQ(GO_objDBSupport, nullptr);
    EXPECT_EQ(alertCalls, QStringList { QStringLiteral("ServerCmd Mervane32 3") });
    EXPECT_EQ(errorLogText(),
        QStringLiteral("Mervane32 ended at the operating system's request without closing its windows: a "
                       "dialog or other wait of the program had not returned after 30 s."));
    // A second request finds the program ended.
    main->PEndForSystem(crOsRequest);
    EXPECT_EQ(exits, QList<int> { 0 });
}

TEST_F(LifeTest, anyOtherClose_refusedWithTheExitHint)
{
    Start();
    EXPECT_FALSE(PCloseWindow(main.get(), crParentClosing));
    EXPECT_EQ(Status(), QStringLiteral(" Please use Exit Command on the File Menu Please .... Thanks."));
    EXPECT_FALSE(main->ExitRequested());
    EXPECT_TRUE(exits.isEmpty());
}

TEST_F(LifeTest, isFormOpen_trimmedAndWithoutCase)
{
    Start();
    AddChild(QStringLiteral("frmAlertStatus"), QSize(200, 100));
    EXPECT_TRUE(main->IsFormOpen(QStringLiteral(" frmalertstatus ")));
    EXPECT_TRUE(main->IsFormOpen(QStringLiteral("FRMMAIN")));
    EXPECT_FALSE(main->IsFormOpen(QString()));
    EXPECT_FALSE(main->IsFormOpen(QStringLiteral("frmAbout")));
}

TEST_F(LifeTest, resize_statusFontAndAlertStatusPlace)
{
    Start();
    ASSERT_FALSE(main->Tag().isEmpty());
    const QStringList tag = main->Tag().split(u';');
    const int h = tag[0].toInt(), w = tag[1].toInt();
    QWidget *status = AddChild(QStringLiteral("frmAlertStatus"), QSize(200, 100));
    main->showNormal();

    struct Case {
        int dw, dh, font;
    } cases[] = { { -100, -80, 7 }, { 0, 0, 8 }, { -100, 0, 8 }, { 0, -80, 8 }, { -120, -60, 7 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.dw).arg(c.dh).toStdString());
        main->resize(w + c.dw, h + c.dh);
        EXPECT_EQ(main->lblMessage->font().pointSize(), c.font);
        const QWidget *frame = status->parentWidget();
        EXPECT_EQ(frame->pos(), QPoint(main->mdiArea()->viewport()->width() - frame->width(), 0));
    }
}

TEST_F(LifeTest, cascade_movesChamberWindowsOnly)
{
    Start();
    auto *a = new FakeChamberWindow(main->mdiArea(), 1, QStringLiteral("A"));
    QWidget *other = AddChild(QStringLiteral("frmOther"), QSize(150, 100));
    auto *b = new FakeChamberWindow(main->mdiArea(), 2, QStringLiteral("B"));
    other->parentWidget()->move(300, 250);
    a->parentWidget()->move(400, 10);
    b->parentWidget()->move(400, 10);

    main->mnuWWindow[0]->trigger();
    const QPoint pa = a->parentWidget()->pos(), pb = b->parentWidget()->pos();
    EXPECT_EQ(pa, QPoint(0, 0));
    EXPECT_GT(pb.x(), 0);
    EXPECT_EQ(pb.x(), pb.y());
    EXPECT_EQ(other->parentWidget()->pos(), QPoint(300, 250));
}

TEST_F(LifeTest, resizeBase_byScreenSize)
{
    EXPECT_EQ(frmMain::FResizeBase(QSize(1024, 768)), QSize(11520, 8920));
    EXPECT_EQ(frmMain::FResizeBase(QSize(640, 480)), QSize(4800, 3600));
    EXPECT_EQ(frmMain::FResizeBase(QSize(768, 576)), QSize(5760, 4320));
}
