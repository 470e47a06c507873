// The Chambers and Ports menus built from the configuration database, opening a chamber from the menu,
// and the commands that start the wizards, the profile editor and the About box.
#include "MainWindowFixture.h"

#include "core/AppGlobals.h"

#include <QFile>
#include <QWindow>

#include <tuple>
#include <vector>

namespace
{

const QString k34 = QString(34, u' ');

struct MenuTest : MainWindowFixture {
};

// Records what the main window asked of the wizards, with the operation codes at that moment.
struct RecordingWizards : ConfigWizards {
    QStringList calls;
    void ShowChamberWizard(qint16 mode, const QString &caption) override
    {
        calls << QStringLiteral("chamber %1 %2 op=%3").arg(mode).arg(caption).arg(GI_intChamberOp);
    }
    void ShowPortWizard(qint16 mode, const QString &caption) override
    {
        calls << QStringLiteral("port %1 %2 op=%3").arg(mode).arg(caption).arg(GI_intPortOp);
    }
    void ShowAutoLoadWizard(const QString &caption) override
    {
        calls << QStringLiteral("autoload %1 op=%2").arg(caption).arg(GI_intChamberOp);
    }
};

struct FakeEditor : ProfileEditorWindow {
    int *shows;
    int *unloads;
    bool visible = true;
    FakeEditor(int *s, int *u)
        : shows(s)
        , unloads(u)
    {
    }
    void Show() override { ++*shows; }
    bool Visible() const override { return visible; }
    void Unload() override { ++*unloads; }
};

} // namespace

TEST_F(MenuTest, emptyTables_placeholderItemsThatOpenNothing)
{
    Start();
    ASSERT_EQ(main->mnuDCList.size(), 1);
    EXPECT_EQ(main->mnuDCList[0]->text(), QStringLiteral("No Chambers defined ..."));
    EXPECT_TRUE(main->mnuDCList[0]->isEnabled());
    EXPECT_TRUE(main->mnuDCList[0]->isVisible());
    EXPECT_EQ(main->mnuDCList[0]->data().toString(), QStringLiteral("0"));
    ASSERT_EQ(main->mnuDPList.size(), 1);
    EXPECT_EQ(main->mnuDPList[0]->text(), QStringLiteral("No Comm Ports defined ..."));

    main->mnuDCList[0]->trigger();
    EXPECT_EQ(Status(), QStringLiteral(" No Chambers Available. Define a chamber first..."));
    EXPECT_TRUE(ChamberWindows().isEmpty());
    EXPECT_EQ(GI_intChamberOp, 0);
    EXPECT_TRUE(main->mnuChambers->menuAction()->isEnabled());
}

TEST_F(MenuTest, chamberList_numberedInOrderDeletedLeftOut)
{
    for (int i = 1; i <= 10; ++i)
        AddChamber(QStringLiteral("C%1").arg(i));
    AddChamber(QStringLiteral("Gone"), false, true);
    Start();
    const QStringList captions = Captions(main->mnuDCList);
    ASSERT_EQ(captions.size(), 10);
    EXPECT_EQ(captions[0], QStringLiteral(" 1.    C1") + k34);
    EXPECT_EQ(captions[8], QStringLiteral(" 9.    C9") + k34);
    EXPECT_EQ(captions[9], QStringLiteral("10.    C10") + k34);
    for (QAction *a : main->mnuDCList)
        EXPECT_TRUE(a->isEnabled() && a->isVisible()) << a->text().toStdString();

    // Fewer chambers after a rebuild leave no stale items behind.
    Sql({ QStringLiteral("UPDATE tblAChamberlist SET Deleted = -1 WHERE ChamberName <> 'C1'") });
    main->PBuildChamberMenu();
    EXPECT_EQ(Captions(main->mnuDCList), QStringList { QStringLiteral(" 1.    C1") + k34 });
}

TEST_F(MenuTest, openingFromTheMenu_marksLoadedDisablesItemAndClosingOffersItAgain)
{
    AddChamber(QStringLiteral("OVEN A"));
    const qint32 id = AddChamber(QStringLiteral("OVEN B"));
    Start();

    main->mnuDCList[1]->trigger();
    EXPECT_EQ(main->statusTexts.mid(0, 2),
        (QStringList { QStringLiteral("Loading Chamber '2.    OVEN B'  Definition ...  Please wait ..."),
            QStringLiteral("Chamber '2.    OVEN B'  Loaded  ...") }));
    EXPECT_EQ(Loaded(id), QStringLiteral("-1"));
    ASSERT_EQ(ChamberWindows().size(), 1);
    auto *view = FChamberWindowOf(ChamberWindows()[0]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ChamberID(), id);
    EXPECT_TRUE(main->mnuDCList[0]->isEnabled());
    EXPECT_FALSE(main->mnuDCList[1]->isEnabled());
    EXPECT_EQ(GI_intChamberOp, 0);
    EXPECT_TRUE(main->mnuChambers->menuAction()->isEnabled());

    // The operator's close box: the chamber is free again and the next tick offers it again.
    Settle(ChamberWindows()[0]);
    ChamberWindows()[0]->parentWidget()->close();
    EXPECT_EQ(Loaded(id), QStringLiteral("0"));
    EXPECT_TRUE(GB_blnChamberListChanged);
    main->tmrMain_Timer();
    EXPECT_FALSE(GB_blnChamberListChanged);
    EXPECT_TRUE(main->mnuDCList[1]->isEnabled());
    EXPECT_TRUE(ChamberWindows().isEmpty());
}

TEST_F(MenuTest, openingRefusedOrFailing_leavesNoOperationRunning)
{
    const qint32 id = AddChamber(QStringLiteral("OVEN A"));
    Start();

    // Another configuration operation runs.
    GI_intPortOp = 2;
    main->mnuDCList[0]->trigger();
    EXPECT_EQ(Status(), QStringLiteral(" Chamber or Port action being performed ...."));
    EXPECT_TRUE(ChamberWindows().isEmpty());
    GI_intPortOp = 0;

    // The row went away after the menu was built.
    Sql({ QStringLiteral("DELETE FROM tblAChamberlist WHERE ChamberID = %1").arg(id) });
    main->mnuDCList[0]->trigger();
    EXPECT_EQ(Status(), QStringLiteral(" Chamber '1.    OVEN A' Loaded already. Try another selection ..."));
    EXPECT_EQ(main->mnuDCList[0]->text(), QStringLiteral("No Chambers defined ..."));
    EXPECT_EQ(GI_intChamberOp, 0);

    // A window that fails to open: the status line says why, the menu is not rebuilt.
    const qint32 other = AddChamber(QStringLiteral("OVEN B"));
    main->PBuildChamberMenu();
    struct FailingLoader : ChamberWindowLoader {
        bool DBChamberSet(std::shared_ptr<clsChamber>, OpError *) override { return true; }
        bool Load(OpError *e) override
        {
            *e = OpError { 7, QStringLiteral("frmChamber"), QStringLiteral("load failed") };
            return false;
        }
    };
    Parts().chamberWindow = [] { return std::make_unique<FailingLoader>(); };
    main->mnuDCList[0]->trigger();
    EXPECT_EQ(main->statusTexts.last(), QStringLiteral("Chamber '1.    OVEN B' was not opened: load failed"));
    EXPECT_EQ(Loaded(other), QStringLiteral("0"));
    EXPECT_EQ(GI_intChamberOp, 0);
    EXPECT_TRUE(main->mnuChambers->menuAction()->isEnabled());
}

// The configuration database renamed away while the program runs: the chamber's Loaded mark cannot be
// stored, so no window opens, and the status line and the error log say why.
TEST_F(MenuTest, openingAChamberWhoseMarkCannotBeStored_tellsWhyAndOpensNothing)
{
    AddChamber(QStringLiteral("OVEN A"));
    Start();
    const QString moved = dba() + QStringLiteral(".moved");
    ASSERT_TRUE(QFile::rename(dba(), moved));

    main->mnuDCList[0]->trigger();
    const QString told
        = QStringLiteral("Chamber '1.    OVEN A' was not opened: The database %1 is no longer at "
                         "its path; the change was not saved.")
              .arg(dba());
    EXPECT_EQ(main->statusTexts.last(), told);
    EXPECT_EQ(Status(), u' ' + told);
    EXPECT_EQ(main->lastAgeShown, -15) << "kept on the line as long as a message can be";
    EXPECT_TRUE(errorLogText().contains(told)) << errorLogText().toStdString();
    EXPECT_TRUE(ChamberWindows().isEmpty());
    EXPECT_EQ(GI_intChamberOp, 0);
    EXPECT_TRUE(main->mnuChambers->menuAction()->isEnabled());
}

TEST_F(MenuTest, portList_namesByMethod)
{
    AddPort(2, QStringLiteral("1;9600,N,8,1;0;0"), QStringLiteral("bench 1"));
    AddPort(1, QStringLiteral("5000;10.0.0.5"), QStringLiteral("lab"));
    AddPort(9, QStringLiteral("GPIB0;0"), QStringLiteral("card"));
    AddPort(12, QStringLiteral("GPIB0;0;5"), QStringLiteral("dev5"));
    Start();
    EXPECT_EQ(Captions(main->mnuDPList),
        (QStringList { QStringLiteral(" 1.    RS-232 - BENCH 1") + k34, QStringLiteral(" 2.    LAB") + k34,
            QStringLiteral(" 3.    GPIB CARD - CARD") + k34, QStringLiteral(" 4.    DEV5") + k34 }));
    main->mnuDPList[2]->trigger();
    EXPECT_EQ(Status(),
        QStringLiteral(
            "  No action will be preformed clicking a port name item. Please use 'Port Setup' menus. "));
}

TEST_F(MenuTest, setupCommands_startTheWizardsOneAtATime)
{
    auto wizards = std::make_shared<RecordingWizards>();
    Parts().wizards = [wizards] { return wizards; };
    AddChamber(QStringLiteral("OVEN A"));
    Start();

    main->mnuCControl[2]->trigger();
    // While the edit runs every other configuration command is refused.
    main->mnuCPort[1]->trigger();
    EXPECT_EQ(Status(), QStringLiteral(" 'Edit A Chamber' Operation in Progress...."));
    main->mnuSAutoload->trigger();
    GI_intChamberOp = 0; // the wizard closed
    main->mnuCPort[3]->trigger();
    GI_intPortOp = 0;
    main->mnuSAutoload->trigger();
    GI_intChamberOp = 0;

    // Deleting a chamber needs every chamber window closed.
    main->mnuDCList[0]->trigger();
    main->mnuCControl[3]->trigger();
    EXPECT_EQ(Status(),
        QStringLiteral(
            " There must be no chamber windows loaded to perform this operation, PLEASE close all chamber "
            "windows first and try again. "));
    EXPECT_EQ(GI_intChamberOp, 0);

    EXPECT_EQ(wizards->calls,
        (QStringList { QStringLiteral("chamber 2 Edit A Chamber op=2"),
            QStringLiteral("port 3 Delete A Port op=3"), QStringLiteral("autoload AutoLoad Setup op=6") }));
}

TEST_F(MenuTest, standInWizards_leaveNoOperationBehind)
{
    Start();
    main->mnuCControl[1]->trigger();
    main->mnuCPort[2]->trigger();
    main->mnuSAutoload->trigger();
    EXPECT_EQ(GI_intChamberOp, 0);
    EXPECT_EQ(GI_intPortOp, 0);
}

TEST_F(MenuTest, splashOption_toggledAndSaved_failedSaveReported)
{
    Start();
    main->PSetSplashOption(true);
    EXPECT_TRUE(main->mnuSplashScreen->isChecked());

    main->mnuSplashScreen->trigger();
    EXPECT_FALSE(main->mnuSplashScreen->isChecked());
    EXPECT_FALSE(main->SplashOption());
    EXPECT_EQ(QueryValue(dba(), QStringLiteral("SELECT ShowSplashScreen FROM tblSSysOptions WHERE APPID = 1"))
                  .toInt(),
        0);

    // Without the options row the save fails: the mark stays, the text goes to the status line and the
    // error log (with no reason from the database, no box).
    Sql({ QStringLiteral("DELETE FROM tblSSysOptions") });
    main->mnuSplashScreen->trigger();
    EXPECT_FALSE(main->mnuSplashScreen->isChecked());
    EXPECT_FALSE(main->SplashOption());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'#').toStdString();
    const QString text = QStringLiteral(
        "...There was an Database Error ...  Error: 1007 ...Please Call Technical Support... ");
    EXPECT_EQ(Status(), u' ' + text);
    EXPECT_EQ(errorLogText(), text);
}

TEST_F(MenuTest, startEditor_oneEditorUntilItIsHidden)
{
    int created = 0, shows = 0, unloads = 0;
    FakeEditor *last = nullptr;
    Parts().profileEditor = [&]() -> std::unique_ptr<ProfileEditorWindow> {
        ++created;
        auto e = std::make_unique<FakeEditor>(&shows, &unloads);
        last = e.get();
        return e;
    };
    Start();

    main->mnuStartEditor->trigger();
    main->mnuStartEditor->trigger();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(shows, 2);
    EXPECT_TRUE(main->mnuStartEditor->isChecked());

    main->tmrMain_Timer();
    EXPECT_EQ(unloads, 0);
    last->visible = false;
    main->tmrMain_Timer();
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(main->mnuStartEditor->isChecked());
    EXPECT_EQ(main->ProfileEditor(), nullptr);

    main->mnuStartEditor->trigger();
    EXPECT_EQ(created, 2);
}

TEST_F(MenuTest, about_oneSharedWindowClosedByOk)
{
    Start();
    main->mnuHAbout->trigger();
    frmAbout *about = frmAbout::Shared();
    ASSERT_NE(about, nullptr);
    main->mnuHAbout->trigger();
    EXPECT_EQ(frmAbout::Shared(), about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->lblBuildInfo1[0]->text(), QStringLiteral(" Mervane32 Dravik Environmental "));
    EXPECT_TRUE(about->lblVersion1->text().startsWith(QLatin1String(" Rev. ")));
    about->cmdAbout1->click();
    EXPECT_EQ(frmAbout::Shared(), nullptr);
}

namespace
{

// Holds every key press and release as the desktop's accessibility bridge does while a screen reader
// listens: the event is taken as it arrives and sent again, in order, once the accessibility registry
// has answered (Answer). Shortcuts are matched as the key arrives, before the hold.
struct HeldKeys : QObject {
    struct Held {
        QPointer<QObject> target;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Held> held;
    HeldKeys() { qApp->installEventFilter(this); }
    ~HeldKeys() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (!event->spontaneous()
            || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        held.push_back({ target, std::unique_ptr<QEvent>(event->clone()) });
        return true;
    }
    void Answer()
    {
        std::vector<Held> now;
        now.swap(held);
        for (Held &h : now)
            if (h.target)
                QCoreApplication::sendEvent(h.target, h.event.get());
    }
};

} // namespace

// Alt+P, Right, Return opens Define A Port however late the bridge lets each key through: the Alt press
// that arrives after its Alt+P has already opened the menu does not close the menu. An Alt pressed
// anew once Alt was let go still closes it, as on the keyboard of any menu.
TEST_F(MenuTest, portsMenuByKeys_whileTheAccessibilityBridgeHoldsEachKey)
{
    auto wizards = std::make_shared<RecordingWizards>();
    Parts().wizards = [wizards] { return wizards; };
    Start();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QWindow *window = main->windowHandle();

    struct Case {
        const char *name;
        bool answerEachKeyAtOnce;
    };
    for (const Case &c : { Case { "registry answers each key at once", true },
             Case { "registry answers after Alt+P has opened the menu", false } }) {
        SCOPED_TRACE(c.name);
        wizards->calls.clear();
        HeldKeys bridge;
        // Alt down, P down, P up, Alt up, as the keyboard sends them.
        for (const auto &[press, key, modifiers] : { std::tuple { true, Qt::Key_Alt, Qt::NoModifier },
                 std::tuple { true, Qt::Key_P, Qt::AltModifier },
                 std::tuple { false, Qt::Key_P, Qt::AltModifier },
                 std::tuple { false, Qt::Key_Alt, Qt::AltModifier } }) {
            QTest::simulateEvent(window, press, key, modifiers, QString(), false);
            if (c.answerEachKeyAtOnce)
                bridge.Answer();
        }
        bridge.Answer();
        EXPECT_TRUE(main->mnuPortS->isVisible());
        for (Qt::Key key : { Qt::Key_Right, Qt::Key_Return }) {
            QTest::keyClick(window, key);
            bridge.Answer();
        }
        EXPECT_FALSE(main->mnuPortS->isVisible());
        EXPECT_EQ(wizards->calls, QStringList { QStringLiteral("port 1 Define A Port op=1") });
        GI_intPortOp = 0;
    }

    // Alt+P done and let go, then Alt: the menu closes.
    QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(main->mnuPortS->isVisible());
    QTest::keyClick(window, Qt::Key_Alt);
    EXPECT_FALSE(main->mnuPortS->isVisible());
}

// The chamber window's key pad has "&Back Space" and the main window a "Cham&bers" menu: with the key
// pad open and the focus in the window, Alt+B presses Back Space and no menu opens, and Alt+O presses
// OK (the key pad takes plain keys, never Alt chords). With the key pad shut its keys are out of use,
// and Alt+B opens the Chambers menu.
TEST_F(MenuTest, keyPadKeysByTheirAccessKeysBeforeTheMenus)
{
    AddChamber(QStringLiteral("OVEN A"));
    Start();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QWindow *window = main->windowHandle();
    main->mnuDCList[0]->trigger();
    ASSERT_EQ(ChamberWindows().size(), 1);
    auto *w = qobject_cast<frmChamber *>(ChamberWindows()[0]);
    ASSERT_NE(w, nullptr);
    Settle(w);
    QStringList pressed;
    for (const int index : { 2, 3 }) { // OK, Back Space
        auto *key = qobject_cast<QPushButton *>(w->Control(QStringLiteral("cmdCntrl"), index));
        ASSERT_NE(key, nullptr);
        QObject::connect(key, &QPushButton::clicked, key, [&pressed, key] { pressed << key->text(); });
    }
    QWidget *ok = w->Control(QStringLiteral("cmdCntrl"), 2);
    const auto focusInWindow = [w] {
        const QWidget *f = QApplication::focusWidget();
        return f && w->parentWidget()->isAncestorOf(f);
    };

    const struct {
        bool keyPadOpen;
        Qt::Key key;
        QString pressed; // the key pad's key pressed, if any
        QMenu *menu; // the menu opened, if any
    } presses[] = {
        { true, Qt::Key_B, QStringLiteral("&Back Space"), nullptr },
        { true, Qt::Key_O, QStringLiteral("&OK"), nullptr },
        { false, Qt::Key_B, QString(), main->mnuChambers },
    };
    for (const auto &p : presses) {
        SCOPED_TRACE(QKeySequence(Qt::AltModifier | p.key).toString().toStdString()
            + (p.keyPadOpen ? " key pad open" : " key pad shut"));
        pressed.clear();
        w->Model().PShowKeyPad(p.keyPadOpen);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (ok->isVisible() && ok->isEnabled()) == p.keyPadOpen; }, 10000));
        if (!focusInWindow())
            w->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(focusInWindow());
        QTest::keyClick(window, p.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), p.menu);
        if (p.menu) {
            QTest::keyClick(window, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 10000));
        }
        // A key pressed by its access key goes down and comes up a moment later, as under the mouse.
        if (!p.pressed.isEmpty())
            EXPECT_TRUE(QTest::qWaitFor([&] { return !pressed.isEmpty(); }, 10000));
        EXPECT_EQ(pressed, p.pressed.isEmpty() ? QStringList() : QStringList { p.pressed });
    }
}
