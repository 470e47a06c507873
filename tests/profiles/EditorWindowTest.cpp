#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include "AccessibleNames.h"
#include "EditorFixture.h"
#include "profilemodel/ProfileFiles.h"

namespace
{

const QByteArray kDefaultIni
    = "[LIMITS]\r\nSPAllowCH2=True\r\nSPAllowEvents=True\r\nSPCH1Min=-200\r\nSPCH1Max= 500\r\n"
      "SPCH2Min=-200\r\nSPCH2Max= 500\r\nSPHourMin= 0\r\nSPHourMax= 23\r\nWFAllowCH2=True\r\n"
      "WFAllowEvent=True\r\nWFCH1Min=-200\r\nWFCH1Max= 500\r\nWFCH2Min=-200\r\nWFCH2Max= 500\r\n"
      "WFHourMin= 0\r\nWFHourMax= 23\r\nJLCountMin=-1\r\nJLCountMax= 255\r\n"
      "ASAllowStart=True\r\nASDaysMin= 0\r\nASDaysMax= 14\r\nASHourMin= 0\r\nASHourMax= 59\r\n";

using EditorWindow = EditorFixture;

void add(frmProfile *e, const char *key, int times = 1)
{
    for (int i = 0; i < times; ++i)
        e->Toolbar1_ButtonClick(QLatin1String(key));
}

// The button of a tool bar command, and the command of a button ("" for any other control).
QWidget *toolButtonOf(const frmProfile *e, const char *key)
{
    return e->findChild<QToolBar *>(QStringLiteral("Toolbar1"))
        ->widgetForAction(e->ToolbarButton(QLatin1String(key)));
}
QString commandOf(const frmProfile *e, const QWidget *w)
{
    const auto *bar = e->findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    for (QAction *a : bar->actions())
        if (bar->widgetForAction(a) == w)
            return a->objectName();
    return QString();
}

// The tool bar's buttons Tab stops on, going once round the window from Close.
QStringList toolBarTabStops(frmProfile *e)
{
    QWidget *start = toolButtonOf(e, "TB_BACK");
    start->setFocus(Qt::OtherFocusReason);
    QStringList stops { commandOf(e, start) };
    QList<QWidget *> seen { start };
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(e->windowHandle(), Qt::Key_Tab);
        QWidget *at = QApplication::focusWidget();
        if (!at || seen.contains(at))
            break;
        seen << at;
        if (const QString key = commandOf(e, at); !key.isEmpty())
            stops << key;
    }
    return stops;
}

// Presses a tool bar button as an operator on the keyboard does: Tab up to it, then the key.
void tabToButton(frmProfile *e, const char *key)
{
    QWidget *button = toolButtonOf(e, key);
    for (int i = 0; i < 100 && QApplication::focusWidget() != button; ++i)
        QTest::keyClick(e->windowHandle(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button) << key << " is not reached by Tab";
}
void pressByKeys(frmProfile *e, const char *key, Qt::Key with)
{
    ASSERT_NO_FATAL_FAILURE(tabToButton(e, key));
    QTest::keyClick(e->windowHandle(), with);
}

// What came up when a key was pressed on the editor: the popup menu's items ("" for a separator, a
// disabled item marked "(off)"), where it stood on the screen, and whether the keys given to it left it
// open (it is then closed, so that the test goes on).
struct PopupSeen {
    bool shown = false;
    QStringList items;
    QRect at;
    bool leftOpen = false;
};
// The key goes to the window, as the platform sends it, or to the control given, as a key held back
// and then handed on to where it was going when it was pressed.
PopupSeen pressForPopup(
    frmProfile *e, QKeyCombination key, const QList<QKeyCombination> &menuKeys, QWidget *to = nullptr)
{
    PopupSeen seen;
    // The menu runs its own event loop inside the key press: it is looked for from a timer that the loop
    // runs, and answered there through its own window, as the platform gives it the keys.
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        look.stop();
        seen.shown = true;
        seen.at = menu->geometry();
        for (const QAction *a : menu->actions())
            seen.items << (a->isEnabled() ? a->text() : a->text() + QStringLiteral(" (off)"));
        for (const QKeyCombination k : menuKeys)
            if (QApplication::activePopupWidget() == menu)
                QTest::keyClick(menu->windowHandle(), k.key(), k.keyboardModifiers());
        if (QApplication::activePopupWidget() == menu) {
            seen.leftOpen = true;
            menu->close();
        }
    });
    look.start();
    if (to)
        QTest::keyClick(to, key.key(), key.keyboardModifiers());
    else
        QTest::keyClick(e->windowHandle(), key.key(), key.keyboardModifiers());
    // The window manager gives the activation back to the window under a popup that closes; the
    // offscreen platform gives it to no window, and the window's own focus is what it would get.
    if (seen.shown && !e->isActiveWindow()) {
        e->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(e));
    }
    return seen;
}

} // namespace

TEST_F(EditorWindow, loadsWithCaptionStatusAndANewSettingsFile)
{
    frmProfile *e = editor(7, QStringLiteral("OVEN A"), 5);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Profile Editor (OVEN A)"));
    EXPECT_EQ(e->ModeText(), QStringLiteral("Add Step Mode"));
    EXPECT_EQ(e->StatusText(), QStringLiteral("Ready to download to chamber"));
    EXPECT_TRUE(e->ProfileReady());
    EXPECT_EQ(e->ProfileData(), QString());
    // A missing settings file is created with the limits alone; channel types follow the chamber mode
    // and temperatures show in Fahrenheit.
    EXPECT_EQ(read(QStringLiteral("profiler.ini")), kDefaultIni);
    EXPECT_EQ(e->Display.CH1Type, 1);
    EXPECT_EQ(e->Display.CH2Type, 2);
    EXPECT_FALSE(e->Display.ShowCelcius);
    EXPECT_EQ(e->ProgList->headerItem()->text(2), QStringLiteral("Ch 1 F"));
    EXPECT_EQ(e->ProgList->headerItem()->text(3), QStringLiteral("Ch 2 %"));
    for (const char *hidden :
        { "TB_PRINT", "TB_COPY", "TB_OK", "TB_CANCEL", "TB_APPLY", "TB_EDITMODE", "TB_EXTENTS" })
        EXPECT_FALSE(e->ToolbarButton(QLatin1String(hidden))->isVisible()) << hidden;

    frmProfile *generic = editor(0, QString(), 0);
    EXPECT_EQ(generic->windowTitle(), QStringLiteral("Profile Editor (Generic)"));
    EXPECT_EQ(
        generic->StatusText(), QStringLiteral("Generic Editor, cannot download directly.  Profile saved."));
    EXPECT_EQ(generic->Display.CH1Type, 0);
    add(generic, "TB_STOP");
    EXPECT_EQ(generic->StatusText(),
        QStringLiteral("Generic Editor, cannot download directly.  Profile must be saved."));
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(EditorWindow, addInsertDeleteAndTheRowsTheyLeave)
{
    frmProfile *e = editor();
    add(e, "TB_ADD_RAMP");
    EXPECT_EQ(
        row(e, 1), (QStringList { "1", "Ramp", "32", "Off", "00:00:00 hh:mm:ss", "", "", "000000", "" }));
    EXPECT_EQ(e->CurrentStepTag(), QStringLiteral("1"));
    EXPECT_EQ(selected(e), 1);
    EXPECT_EQ(visiblePanel(e), 0);
    EXPECT_FALSE(e->ProfileReady());
    EXPECT_EQ(
        e->StatusText(), QStringLiteral("You must save the profile before you can download it to a chamber"));

    add(e, "TB_LOOP");
    add(e, "TB_START");
    add(e, "TB_STOP");
    add(e, "TB_ADD_RAMP");
    EXPECT_EQ(types(e), (QStringList { "Ramp", "Loop", "Start", "Stop", "Ramp" }));
    EXPECT_EQ(row(e, 4).mid(2, 2), (QStringList { "Off", "Off" }));

    // Insert mode puts the new step in front of the selected row.
    add(e, "TB_INSERT");
    EXPECT_EQ(e->ModeText(), QStringLiteral("Insert Step Mode"));
    EXPECT_EQ(e->ToolbarButton(QStringLiteral("TB_INSERT"))->text(), QStringLiteral("Insert"));
    click(e, 3);
    add(e, "TB_HOLD");
    EXPECT_EQ(types(e), (QStringList { "Ramp", "Loop", "Hold", "Start", "Stop", "Ramp" }));
    EXPECT_EQ(selected(e), 3);
    EXPECT_EQ(visiblePanel(e), 2);
    add(e, "TB_INSERT");
    EXPECT_EQ(e->ModeText(), QStringLiteral("Add Step Mode"));

    // Delete of step 1: the rows move up, row 1 is selected, no panel, current number 0.
    click(e, 1);
    add(e, "TB_DELETE");
    EXPECT_EQ(types(e), (QStringList { "Loop", "Hold", "Start", "Stop", "Ramp" }));
    EXPECT_EQ(row(e, 1).first(), QStringLiteral("1"));
    EXPECT_EQ(selected(e), 1);
    EXPECT_EQ(visiblePanel(e), -1);
    EXPECT_EQ(e->CurrentStepTag(), QStringLiteral("0"));
    click(e, 4);
    add(e, "TB_DELETE");
    EXPECT_EQ(selected(e), 3);
    EXPECT_EQ(e->CurrentStepTag(), QStringLiteral("3"));
}

TEST_F(EditorWindow, copyPasteAddToEndAndTypeChange)
{
    frmProfile *e = editor();
    add(e, "TB_ADD_RAMP");
    add(e, "TB_HOLD");
    add(e, "TB_LOOP");
    add(e, "TB_STOP");
    // Nothing to paste before a copy.
    click(e, 4);
    e->MnuPopupPaste_Click();
    e->mnuPopupAdd_Click();
    EXPECT_EQ(e->Steps().StepCount(), 4);

    click(e, 2);
    e->MnuPopupCopy_Click();
    click(e, 4);
    e->MnuPopupPaste_Click();
    EXPECT_EQ(types(e), (QStringList { "Ramp", "Hold", "Loop", "Hold", "Stop" }));
    EXPECT_EQ(selected(e), 4);
    EXPECT_EQ(e->CurrentStepTag(), QStringLiteral("4"));
    EXPECT_EQ(visiblePanel(e), 4) << "the panel still shows the step that was current";
    e->mnuPopupAdd_Click();
    e->mnuPopupAdd_Click();
    EXPECT_EQ(types(e), (QStringList { "Ramp", "Hold", "Loop", "Hold", "Stop", "Hold", "Hold" }));
    EXPECT_EQ(row(e, 7).first(), QStringLiteral("7"));

    // Change a Ramp into a Stop: the new Stop has its mode unset, so both channels read "On".
    click(e, 1);
    e->MnuPopupChange_Click();
    EXPECT_FALSE(e->ProgList->isEnabled());
    EXPECT_TRUE(e->cbStepType->isVisible());
    EXPECT_EQ(e->cbStepType->currentText(), QStringLiteral("Ramp"));
    // Apply refuses while the type editor is open, and the profile is not marked for it.
    e->cmdApply_Click(0);
    EXPECT_EQ(questions.last(),
        QStringLiteral(
            "Profile Editor (OVEN A)|You must finish changing the step type before applying any changes|0"));
    e->cbStepType->setCurrentIndex(4);
    e->cbStepType_KeyDown(13);
    EXPECT_TRUE(e->ProgList->isEnabled());
    EXPECT_FALSE(e->cbStepType->isVisible());
    EXPECT_EQ(row(e, 1).mid(1, 3), (QStringList { "Stop", "On", "On" }));
    EXPECT_EQ(row(e, 5).mid(1, 3), (QStringList { "Stop", "Off", "Off" }));
    EXPECT_EQ(visiblePanel(e), 4);

    // Escape leaves the step as it was.
    click(e, 2);
    e->MnuPopupChange_Click();
    e->cbStepType->setCurrentIndex(0);
    e->cbStepType_KeyDown(27);
    EXPECT_EQ(row(e, 2).at(1), QStringLiteral("Hold"));
}

TEST_F(EditorWindow, dragMovesTheCurrentStepInFrontOfTheDropRow)
{
    frmProfile *e = editor();
    add(e, "TB_ADD_RAMP");
    add(e, "TB_HOLD");
    add(e, "TB_LOOP");
    add(e, "TB_START");
    add(e, "TB_STOP");
    const QStringList start { "Ramp", "Hold", "Loop", "Start", "Stop" };
    struct Case {
        int from, onto;
        QStringList order;
        int at;
    };
    const Case cases[] = {
        { 5, 2, { "Ramp", "Stop", "Hold", "Loop", "Start" }, 2 },
        { 2, 5, { "Ramp", "Loop", "Start", "Hold", "Stop" }, 4 },
        { 2, 0, { "Ramp", "Loop", "Start", "Stop", "Hold" }, 5 }, // below the last row
        { 3, 3, start, 3 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " onto " << c.onto);
        e->Toolbar1_ButtonClick(QStringLiteral("TB_NEW")); // unsaved changes: answered Yes
        for (const char *k : { "TB_ADD_RAMP", "TB_HOLD", "TB_LOOP", "TB_START", "TB_STOP" })
            add(e, k);
        click(e, c.from);
        e->ProgList_OLEDragDrop(c.onto);
        EXPECT_EQ(types(e), c.order);
        EXPECT_EQ(selected(e), c.at);
        EXPECT_EQ(e->CurrentStepTag(), QString::number(c.at));
        for (int r = 1; r <= 5; ++r)
            EXPECT_EQ(row(e, r).first(), QString::number(r));
    }
}

TEST_F(EditorWindow, aFullListNeverLosesOrDuplicatesAStep)
{
    clsProfileList full;
    for (int i = 1; i <= 1000; ++i) {
        clsSTEP s;
        s.setStepType(i % 2 ? clsSTEP::Hold : clsSTEP::Stop);
        s.setArgs(15, float(i % 60));
        full.AddStep(s);
    }
    write(QStringLiteral("full.mvp"), MvpFileBytes(full));
    frmProfile *e = editor();
    files.push_back(file(QStringLiteral("full.mvp")));
    e->Toolbar1_ButtonClick(QStringLiteral("TB_OPEN"));
    ASSERT_EQ(e->Steps().StepCount(), 1000);
    const QString before = e->ProfileData();

    questions.clear();
    click(e, 500);
    add(e, "TB_INSERT");
    add(e, "TB_ADD_RAMP");
    e->MnuPopupCopy_Click();
    e->MnuPopupPaste_Click();
    add(e, "TB_INSERT");
    add(e, "TB_HOLD");
    e->mnuPopupAdd_Click();
    EXPECT_EQ(e->ProfileData(), before);
    EXPECT_EQ(e->CurrentStepTag(), QStringLiteral("500"));
    ASSERT_EQ(questions.size(), 3);
    for (const char *where : { "frmProfile.OnRamp", "frmProfile.MnuPopupPaste.Click", "frmProfile.OnHold" })
        EXPECT_TRUE(
            questions.join(u'\n').contains(QStringLiteral("There was an unknown error in %1.  Error  35600:  "
                                                          "The profile already holds 1000 steps")
                                               .arg(QLatin1String(where))))
            << where;

    // Moving needs no free slot: the step moves and nothing else changes.
    click(e, 1000);
    e->ProgList_OLEDragDrop(1);
    EXPECT_EQ(e->Steps().StepCount(), 1000);
    EXPECT_EQ(selected(e), 1);
    clsSTEP first, second;
    e->Steps().GetStep(1, first);
    e->Steps().GetStep(2, second);
    EXPECT_EQ(first.Args(15), float(1000 % 60));
    EXPECT_EQ(second.Args(15), 1.0f);
}

TEST_F(EditorWindow, theArrowKeysSelectStepsAsClicksDo)
{
    frmProfile *e = editor();
    add(e, "TB_ADD_RAMP");
    add(e, "TB_HOLD");
    click(e, 1);
    e->ProgList->setFocus();
    QTest::keyClick(e->ProgList, Qt::Key_Down);
    EXPECT_EQ(e->CurrentStepTag(), QStringLiteral("2"));
    EXPECT_EQ(visiblePanel(e), 2);
}

// The tool bar is in the keyboard's reach in each of the editor's three views: Tab stops on every
// button the view shows, Space or Return presses the one it is on, and a button that takes its own view
// away leaves the focus on the view it shows, never on itself hidden.
TEST_F(EditorWindow, theToolBarIsInTheKeyboardsReachInEveryView)
{
    frmProfile *e = editor();
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    const QStringList editButtons { "TB_BACK", "TB_NEW", "TB_OPEN", "TB_SAVE", "TB_SAVEAS", "TB_ADD_RAMP",
        "TB_HOLD", "TB_LOOP", "TB_START", "TB_STOP", "TB_INSERT", "TB_DELETE", "TB_GRAPH", "TB_SETUP" };
    EXPECT_EQ(QApplication::focusWidget(), e->ProgList) << "the editor opens on its steps, not on Close";
    EXPECT_EQ(toolBarTabStops(e), editButtons) << "a new empty profile";

    ASSERT_NO_FATAL_FAILURE(pressByKeys(e, "TB_ADD_RAMP", Qt::Key_Space));
    ASSERT_NO_FATAL_FAILURE(pressByKeys(e, "TB_HOLD", Qt::Key_Return));
    EXPECT_EQ(types(e), (QStringList { "Ramp", "Hold" }));
    EXPECT_EQ(visiblePanel(e), 2);

    // Each view's swap by the keys: the button pressed, the button the new view shows, its buttons Tab
    // stops on, and where the focus is then. A screen reader is told of the focus landing on that
    // control alone, not on the buttons going away with the one pressed.
    QList<QPointer<QWidget>> heard;
    AccessibilityEvents focusHeard([&heard](QAccessibleEvent *event) {
        if (event->type() == QAccessible::Focus)
            if (auto *w = qobject_cast<QWidget *>(event->object()))
                heard << w;
    });
    ASSERT_TRUE(focusHeard.Listening());
    const QStringList graphButtons { "TB_BACK", "TB_NEW", "TB_OPEN", "TB_SAVE", "TB_SAVEAS", "TB_EXTENTS",
        "TB_EDITMODE" };
    const QStringList setupButtons { "TB_BACK", "TB_OK", "TB_CANCEL", "TB_APPLY" };
    QWidget *steps = e->ProgList;
    QWidget *setupPage = e->S.tbSetup;
    const struct {
        const char *press;
        Qt::Key with;
        const char *shown;
        QStringList stops;
        QWidget *focusIn;
    } swaps[] = {
        { "TB_GRAPH", Qt::Key_Space, "TB_EDITMODE", graphButtons, steps },
        { "TB_EDITMODE", Qt::Key_Return, "TB_GRAPH", editButtons, steps },
        { "TB_SETUP", Qt::Key_Space, "TB_OK", setupButtons, setupPage },
        { "TB_CANCEL", Qt::Key_Return, "TB_SETUP", editButtons, steps },
        { "TB_SETUP", Qt::Key_Return, "TB_APPLY", setupButtons, setupPage },
        { "TB_OK", Qt::Key_Space, "TB_GRAPH", editButtons, steps },
    };
    for (const auto &swap : swaps) {
        SCOPED_TRACE(swap.press);
        ASSERT_NO_FATAL_FAILURE(tabToButton(e, swap.press));
        heard.clear();
        QTest::keyClick(e->windowHandle(), swap.with);
        QTRY_VERIFY_WITH_TIMEOUT(toolButtonOf(e, swap.shown)->isVisible(), 10000);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        for (const QPointer<QWidget> &w : heard)
            EXPECT_TRUE(w && (w == swap.focusIn || swap.focusIn->isAncestorOf(w)))
                << "a screen reader is told the focus is on " << qPrintable(w ? commandOf(e, w) : QString());
        EXPECT_TRUE(focus->isVisible()) << "the focus is left on " << qPrintable(commandOf(e, focus));
        EXPECT_TRUE(focus == swap.focusIn || swap.focusIn->isAncestorOf(focus))
            << "the focus is on " << qPrintable(focus->objectName()) << " "
            << qPrintable(commandOf(e, focus));
        EXPECT_EQ(toolBarTabStops(e), swap.stops);
    }
    EXPECT_EQ(visiblePanel(e), 2) << "the Hold step's panel is back";

    // Close, its question answered No: the editor goes.
    answers.push_back(7);
    QPointer<frmProfile> closing = e;
    ASSERT_NO_FATAL_FAILURE(pressByKeys(e, "TB_BACK", Qt::Key_Return));
    EXPECT_FALSE(closing && closing->isVisible());
}

// A swap made with the mouse, whose buttons take no focus, moves the focus from a control the swap
// hides (a step panel's box, the step list, a box of the set-up page) to the view it shows, as one
// made with the keys does.
TEST_F(EditorWindow, aViewSwappedByTheMouseTakesTheFocusOffWhatItHides)
{
    frmProfile *e = editor();
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    add(e, "TB_HOLD");
    click(e, 1);
    QWidget *steps = e->ProgList;
    QWidget *setupPage = e->S.tbSetup;
    const struct {
        QWidget *focusOn;
        const char *click;
        const char *shown;
        QWidget *focusIn;
    } swaps[] = {
        { e->P.txtHoldHours, "TB_GRAPH", "TB_EDITMODE", steps },
        { steps, "TB_EDITMODE", "TB_GRAPH", steps },
        { e->P.txtHoldHours, "TB_SETUP", "TB_OK", setupPage },
        { e->S.cboCH1Type, "TB_CANCEL", "TB_SETUP", steps },
        { steps, "TB_SETUP", "TB_OK", setupPage },
        { e->S.optCelcius, "TB_OK", "TB_SETUP", steps },
    };
    for (const auto &swap : swaps) {
        SCOPED_TRACE(swap.click);
        if (swap.focusOn->isVisible())
            swap.focusOn->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(toolButtonOf(e, swap.click), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(toolButtonOf(e, swap.shown)->isVisible(), 10000);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus->isVisible());
        EXPECT_TRUE(focus == swap.focusIn || swap.focusIn->isAncestorOf(focus))
            << "the focus is on " << qPrintable(focus->objectName()) << " "
            << qPrintable(commandOf(e, focus));
    }

    // The commands that put the step panel away: the focus goes from its box to the list.
    for (const char *command : { "TB_DELETE", "TB_NEW", "TB_OPEN" }) {
        SCOPED_TRACE(command);
        add(e, "TB_HOLD");
        ASSERT_EQ(visiblePanel(e), 2);
        e->P.txtHoldHours->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(toolButtonOf(e, command), Qt::LeftButton);
        EXPECT_EQ(visiblePanel(e), -1);
        EXPECT_EQ(QApplication::focusWidget(), steps);
    }
}

// The step type box laid over a row hands the focus back to the list when Return or Escape closes it.
TEST_F(EditorWindow, theStepTypeBoxGivesTheFocusBackToTheList)
{
    frmProfile *e = editor();
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    add(e, "TB_ADD_RAMP");
    add(e, "TB_HOLD");
    const struct {
        int row;
        Qt::Key closeWith;
        QStringList types;
    } cases[] = {
        { 1, Qt::Key_Return, { "Loop", "Hold" } },
        { 2, Qt::Key_Escape, { "Loop", "Hold" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.closeWith);
        click(e, c.row);
        e->MnuPopupChange_Click(); // the popup menu's Change, which the right mouse button opens
        ASSERT_EQ(QApplication::focusWidget(), e->cbStepType);
        QTest::keyClick(e->windowHandle(), Qt::Key_Down);
        QTest::keyClick(e->windowHandle(), c.closeWith);
        EXPECT_FALSE(e->cbStepType->isVisible());
        EXPECT_EQ(types(e), c.types);
        EXPECT_EQ(QApplication::focusWidget(), e->ProgList);
    }
}

// The context-menu key and Shift+F10 open the step list's popup menu, the one the right button opens,
// at the current row, and its items do by the keys what they do by the mouse: each acts on the current
// step, Paste Step and Add To End wait for a copy, Change opens the step type box, and the menu leaves
// the focus on the list when it closes.
TEST_F(EditorWindow, theMenuKeysOpenTheStepListsPopupMenuAtTheCurrentRow)
{
    const QStringList none { "&Change", "", "C&opy Step", "&Paste Step (off)", "Add To End (off)" };
    const QStringList all { "&Change", "", "C&opy Step", "&Paste Step", "Add To End" };
    const struct {
        const char *what;
        int goTo; // the row the arrows reach first
        QList<QKeyCombination> inMenu;
        QStringList items;
        QStringList types; // the steps afterwards
        int current;
    } uses[] = {
        { "Escape", 2, { Qt::Key_Escape }, none, { "Ramp", "Hold", "Loop", "Stop" }, 2 },
        { "Copy Step", 2, { Qt::Key_O }, none, { "Ramp", "Hold", "Loop", "Stop" }, 2 },
        { "Paste Step", 4, { Qt::Key_P }, all, { "Ramp", "Hold", "Loop", "Hold", "Stop" }, 4 },
        { "Add To End", 1, { Qt::Key_Up, Qt::Key_Return }, all,
            { "Ramp", "Hold", "Loop", "Hold", "Stop", "Hold" }, 1 },
        { "Escape after a copy", 3, { Qt::Key_Down, Qt::Key_Escape, Qt::Key_Escape }, all,
            { "Ramp", "Hold", "Loop", "Hold", "Stop", "Hold" }, 3 },
    };
    for (const QKeyCombination opener : { QKeyCombination(Qt::Key_Menu), Qt::SHIFT | Qt::Key_F10 }) {
        SCOPED_TRACE(QKeySequence(opener).toString().toStdString());
        frmProfile *e = editor();
        e->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(e));
        for (const char *k : { "TB_ADD_RAMP", "TB_HOLD", "TB_LOOP", "TB_STOP" })
            add(e, k);
        e->ProgList->setFocus(Qt::OtherFocusReason);
        questions.clear();
        for (const auto &use : uses) {
            SCOPED_TRACE(use.what);
            while (e->ProgList->currentIndex().row() + 1 > use.goTo)
                QTest::keyClick(e->windowHandle(), Qt::Key_Up);
            while (e->ProgList->currentIndex().row() + 1 < use.goTo)
                QTest::keyClick(e->windowHandle(), Qt::Key_Down);
            ASSERT_EQ(e->CurrentStepTag(), QString::number(use.goTo));
            // The pointer stays where it is, well away from the row.
            QCursor::setPos(e->mapToGlobal(QPoint(e->width() - 5, e->height() - 5)));
            QTreeWidgetItem *item = e->ProgList->topLevelItem(use.goTo - 1);
            const QRect rowOnScreen(
                e->ProgList->viewport()->mapToGlobal(e->ProgList->visualItemRect(item).topLeft()),
                e->ProgList->visualItemRect(item).size());
            const PopupSeen seen = pressForPopup(e, opener, use.inMenu);
            ASSERT_TRUE(seen.shown) << "no popup menu";
            EXPECT_FALSE(seen.leftOpen);
            EXPECT_EQ(seen.items, use.items);
            EXPECT_TRUE(seen.at.top() >= rowOnScreen.top() && seen.at.top() <= rowOnScreen.bottom() + 2
                && seen.at.left() >= rowOnScreen.left() && seen.at.left() < rowOnScreen.right())
                << "the menu stands at " << seen.at.top() << "," << seen.at.left() << ", the row at "
                << rowOnScreen.top() << "," << rowOnScreen.left();
            EXPECT_EQ(types(e), use.types);
            EXPECT_EQ(e->CurrentStepTag(), QString::number(use.current));
            EXPECT_EQ(QApplication::focusWidget(), e->ProgList);
        }
        EXPECT_TRUE(questions.isEmpty()) << questions.join(u'\n').toStdString();

        // Change: the type box opens over the current row with the focus, and gives it back to the list.
        const PopupSeen change = pressForPopup(e, opener, { Qt::Key_C });
        ASSERT_TRUE(change.shown);
        EXPECT_FALSE(change.leftOpen);
        ASSERT_TRUE(e->cbStepType->isVisible());
        EXPECT_FALSE(e->ProgList->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), e->cbStepType);
        EXPECT_EQ(e->cbStepType->currentText(), QStringLiteral("Loop"));
        QTest::keyClick(e->windowHandle(), Qt::Key_Down);
        QTest::keyClick(e->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(types(e).value(2), QStringLiteral("Hold"));
        EXPECT_EQ(QApplication::focusWidget(), e->ProgList);
    }

    // In the graph view the keys open no menu, as the right button opens none.
    frmProfile *e = editors.last();
    ASSERT_NO_FATAL_FAILURE(pressByKeys(e, "TB_GRAPH", Qt::Key_Space));
    e->ProgList->setFocus(Qt::OtherFocusReason);
    for (const QKeyCombination opener : { QKeyCombination(Qt::Key_Menu), Qt::SHIFT | Qt::Key_F10 })
        EXPECT_FALSE(pressForPopup(e, opener, { Qt::Key_Escape }).shown);
    EXPECT_EQ(QApplication::focusWidget(), e->ProgList);
}

// The context-menu key right after Tab into the step list opens the list's menu at its current row. Under
// X the platform sends the key's menu request ahead of the key; while a screen reader listens the keys
// before it (the Tab) are held for its answer, so the request comes while the focus is still on the
// control the Tab leaves. A key held back may also be handed on to the control it was going to when it
// was pressed, the one the Tab leaves, after the Tab has moved the focus; it then reaches the window
// through that control. The keys are sent here in those orders.
TEST_F(EditorWindow, theMenuKeyRightAfterTabIntoTheStepListOpensItsMenu)
{
    frmProfile *e = editor();
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    add(e, "TB_ADD_RAMP", 3);
    const QStringList items { "&Change", "", "C&opy Step", "&Paste Step (off)", "Add To End (off)" };
    enum Order { RequestAfterTab, RequestAheadOfTab, KeyThroughTheControlLeft };
    const struct {
        const char *what;
        Order order;
        QKeyCombination key;
    } cases[] = {
        { "the request after the Tab", RequestAfterTab, Qt::Key_Menu },
        { "the request ahead of the Tab", RequestAheadOfTab, Qt::Key_Menu },
        { "the key through the control the Tab left", KeyThroughTheControlLeft, Qt::Key_Menu },
        { "Shift+F10 through the control the Tab left", KeyThroughTheControlLeft, Qt::SHIFT | Qt::Key_F10 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The Tab stop before the list: the tool bar's last button.
        ASSERT_NO_FATAL_FAILURE(tabToButton(e, "TB_SETUP"));
        QWidget *left = QApplication::focusWidget();
        const auto request = [e] {
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
            QCoreApplication::sendEvent(e->windowHandle(), &event);
        };
        if (c.order == RequestAheadOfTab)
            request();
        QTest::keyClick(e->windowHandle(), Qt::Key_Tab);
        if (c.order == RequestAfterTab)
            request();
        EXPECT_EQ(QApplication::focusWidget(), e->ProgList);
        QTreeWidgetItem *item = e->ProgList->currentItem();
        ASSERT_NE(item, nullptr);
        const QRect rowOnScreen(
            e->ProgList->viewport()->mapToGlobal(e->ProgList->visualItemRect(item).topLeft()),
            e->ProgList->visualItemRect(item).size());
        const PopupSeen seen = pressForPopup(
            e, c.key, { Qt::Key_Escape }, c.order == KeyThroughTheControlLeft ? left : nullptr);
        ASSERT_TRUE(seen.shown) << "no popup menu";
        EXPECT_EQ(seen.items, items);
        EXPECT_FALSE(seen.leftOpen);
        EXPECT_TRUE(seen.at.top() >= rowOnScreen.top() && seen.at.top() <= rowOnScreen.bottom() + 2)
            << "the menu stands at " << seen.at.top() << ", the row at " << rowOnScreen.top();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), e->ProgList);
    }
}

// F2 starts the list's label edit, which opens the step type box exactly as a double click on the row
// does: the same place and width, the list shaded and shut, and Return or Escape hands the focus back.
// It does nothing in the graph view, nor where no row is highlighted.
TEST_F(EditorWindow, f2OpensTheStepTypeBoxAsADoubleClickDoes)
{
    frmProfile *e = editor();
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    e->ProgList->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(e->windowHandle(), Qt::Key_F2);
    EXPECT_FALSE(e->cbStepType->isVisible()) << "an empty list";
    EXPECT_TRUE(e->ProgList->isEnabled());
    for (const char *k : { "TB_ADD_RAMP", "TB_HOLD", "TB_LOOP" })
        add(e, k);
    e->ProgList->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(e->windowHandle(), Qt::Key_Up);
    ASSERT_EQ(e->CurrentStepTag(), QStringLiteral("2"));

    struct Opened {
        QRect box;
        QString listStyle;
    };
    const auto openedNow = [e] { return Opened { e->cbStepType->geometry(), e->ProgList->styleSheet() }; };
    QTreeWidgetItem *hold = e->ProgList->topLevelItem(1);
    QTest::mouseDClick(
        e->ProgList->viewport(), Qt::LeftButton, {}, e->ProgList->visualItemRect(hold).center());
    ASSERT_TRUE(e->cbStepType->isVisible());
    const Opened byMouse = openedNow();
    QTest::keyClick(e->windowHandle(), Qt::Key_Escape);
    ASSERT_FALSE(e->cbStepType->isVisible());

    // A screen reader is told of the focus going from the list to the box and back, and of nothing
    // between: not of the step panel's controls after the list, which the focus would pass over as
    // the list is shut and the box is put away.
    QList<QPointer<QObject>> heard;
    AccessibilityEvents focusHeard([&heard](QAccessibleEvent *event) {
        if (event->type() == QAccessible::Focus)
            heard << event->object();
    });
    ASSERT_TRUE(focusHeard.Listening());
    const auto heardOnly = [&heard](const QObject *on) {
        QStringList others;
        for (const QPointer<QObject> &o : heard)
            if (o != on)
                others << (o ? o->objectName() + QStringLiteral(" ") + o->metaObject()->className()
                             : QStringLiteral("(gone)"));
        heard.clear();
        return others.join(QStringLiteral(", ")).toStdString();
    };
    const struct {
        Qt::Key closeWith;
        QStringList types;
    } cases[] = {
        { Qt::Key_Escape, { "Ramp", "Hold", "Loop" } },
        { Qt::Key_Return, { "Ramp", "Start", "Loop" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QKeySequence(c.closeWith).toString().toStdString());
        e->ProgList->setFocus(Qt::OtherFocusReason);
        heard.clear();
        QTest::keyClick(e->windowHandle(), Qt::Key_F2);
        ASSERT_TRUE(e->cbStepType->isVisible());
        EXPECT_EQ(heardOnly(e->cbStepType), "") << "heard as the box opened";
        EXPECT_FALSE(e->ProgList->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), e->cbStepType);
        EXPECT_EQ(e->cbStepType->currentText(), QStringLiteral("Hold"));
        const Opened byKey = openedNow();
        EXPECT_EQ(byKey.box, byMouse.box);
        EXPECT_EQ(byKey.listStyle, byMouse.listStyle);
        QTest::keyClick(e->windowHandle(), Qt::Key_Down);
        heard.clear();
        QTest::keyClick(e->windowHandle(), c.closeWith);
        EXPECT_FALSE(e->cbStepType->isVisible());
        EXPECT_EQ(heardOnly(e->ProgList), "") << "heard as the box closed";
        EXPECT_EQ(types(e), c.types);
        EXPECT_EQ(QApplication::focusWidget(), e->ProgList);
    }

    ASSERT_NO_FATAL_FAILURE(pressByKeys(e, "TB_GRAPH", Qt::Key_Space));
    e->ProgList->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(e->windowHandle(), Qt::Key_F2);
    EXPECT_FALSE(e->cbStepType->isVisible()) << "the graph view";
    EXPECT_TRUE(questions.filter(QStringLiteral("error")).isEmpty()) << questions.join(u'\n').toStdString();
}
