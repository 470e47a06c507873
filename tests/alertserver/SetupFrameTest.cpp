// The set-up window's frame: page switching, the change guard, the panels over the tab control, the
// status report's buttons; then the same through the widgets on the real server window.
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "AccessibleNames.h"
#include "SetupFixture.h"
#include "alertserver/ui/SetupViews.h"
#include "alertserver/ui/SetupWindow.h"
#include "alertserver/ui/frmFaxEmail.h"

using SetupFrameTest = SetupFixture;

namespace
{
int ShownFrame(const SetupFrame &f)
{
    int shown = -1;
    for (int i = 0; i < SetupFrame::kTabs; ++i)
        if (f.Frame1[i].visible)
            shown = shown == -1 ? i : -2;
    return shown;
}
} // namespace

TEST_F(SetupFrameTest, aChangedPageHoldsTheTabsUntilItsAcceptOrCancel)
{
    // The fixture's loadSetup comes first, so the frame starts on tab 0 with only frame 0 shown.
    loadSetup();
    EXPECT_EQ(frame->SSTab1, 0);
    EXPECT_EQ(ShownFrame(*frame), 0);
    // Moving to a page puts the focus on that page's first control, here the mail server box of
    // tab 3.
    frame->setTab(3);
    EXPECT_EQ(ShownFrame(*frame), 3);
    EXPECT_EQ(frame->focus, "txtMailServer");
    // A value changed through the page's own object marks Comm Setup as changed, which arms the
    // change guard checked below.
    frame->comm.setMailServer(QStringLiteral("smtp.lab.test"));

    // While the page holds an unaccepted change, a request for another tab is refused: SSTab1
    // stays 3, change warning 0 shows and the Status button hides.
    frame->setTab(5);
    EXPECT_EQ(frame->SSTab1, 3);
    EXPECT_EQ(ShownFrame(*frame), 3) << "the Alarm Priority frame never shows";
    EXPECT_TRUE(frame->lblChangeWarning[0].visible);
    EXPECT_FALSE(frame->cmdStatus.visible);
    // Accepting the page clears the change, so the warning goes, Status returns and the next
    // setTab(5) goes through.
    frame->comm.cmdAcceptCommSetup_Click();
    EXPECT_FALSE(frame->lblChangeWarning[0].visible);
    EXPECT_TRUE(frame->cmdStatus.visible);
    frame->setTab(5);
    EXPECT_EQ(ShownFrame(*frame), 5);

    // A changed Alarm Setup page holds every tab, Comm Setup included.
    frame->setTab(4);
    // Any option click on the Alarm Setup page (tab 4) marks it changed and arms the guard again,
    // this time with change warning 1.
    frame->alarms.optClick(0, 3);
    // Each other tab is tried in turn, and SSTab1 stays 4 after every request; the tab number is
    // streamed so a failure names the tab.
    for (int tab : { 0, 2, 3, 5 }) {
        frame->setTab(tab);
        EXPECT_EQ(frame->SSTab1, 4) << tab;
    }
    EXPECT_TRUE(frame->lblChangeWarning[1].visible);
    // Cancel releases the guard as Accept does, and the next page then gets its own first control
    // as focus.
    frame->alarms.cmdCancelAlarmSetup_Click();
    frame->setTab(2);
    EXPECT_EQ(ShownFrame(*frame), 2);
    EXPECT_EQ(frame->focus, "lvwMainContacts");
}

TEST_F(SetupFrameTest, panelsCoverThePagesAndGiveThemBack)
{
    // When a panel covers the pages, ShownFrame returns -1 because no frame is visible; closing
    // the panel shows the page it covered again.
    loadSetup();
    frame->setTab(2);
    // page()'s New opens the contacts panel and moves the focus into its first-name box.
    page().cmdNew_Click();
    EXPECT_TRUE(page().picContacts.visible);
    EXPECT_EQ(ShownFrame(*frame), -1);
    EXPECT_EQ(frame->focus, "txtContactsFName");
    page().cmdContactsCancel_Click();
    EXPECT_EQ(ShownFrame(*frame), 2);

    frame->setTab(3);
    // The status panel can be opened from tab 3, and its Close restores both that frame and the
    // focus the page had before.
    frame->cmdStatus_Click();
    EXPECT_TRUE(frame->picStatus.visible);
    EXPECT_EQ(ShownFrame(*frame), -1);
    EXPECT_EQ(frame->focus, "lstStatus");
    frame->cmdStatusClose_Click();
    EXPECT_FALSE(frame->picStatus.visible);
    EXPECT_EQ(ShownFrame(*frame), 3);
    EXPECT_EQ(frame->focus, "txtMailServer");
}

TEST_F(SetupFrameTest, statusReportClearsItsListAndHandsTheLogFileToTheDesktop)
{
    loadSetup();
    // Dump sends the line both to the status list and to the log file, so clearing one leaves the
    // other as it was.
    engine->Dump(QStringLiteral("first line"));
    // Clear empties only the on-screen list; the file check below shows the line is still written
    // there.
    frame->cmdStatusClear_Click();
    EXPECT_TRUE(engine->log().lstStatus.lines().isEmpty());
    EXPECT_TRUE(logFile().contains(QStringLiteral("first line"))) << "the file keeps every line";

    QList<QUrl> opened;
    // The desktop hook is replaced by a lambda that records each URL and reports success, so the
    // test sees exactly what would be opened.
    frame->openUrl = [&opened](const QUrl &url) {
        opened << url;
        return true;
    };
    frame->cmdViewLogFile_Click();
    // A single call is expected, with a file URL for the log file under the fixture's home folder.
    EXPECT_EQ(opened, QList<QUrl> { QUrl::fromLocalFile(home.file(QStringLiteral("REzevEzuLog.txt"))) });
    // A successful open writes nothing to the log.
    EXPECT_TRUE(logLines().isEmpty());

    // When the hook reports failure, the handler logs error 53 with its own name; this is the
    // single line the check expects.
    frame->openUrl = [](const QUrl &) { return false; };
    frame->cmdViewLogFile_Click();
    EXPECT_EQ(logLines(), QStringList { "ErrorHandler 53: File not found (cmdViewLogFile_Click)" });
}

// ---- Through the widgets ---------------------------------------------------------------------------------

class SetupWindowTest : public SetupFixture
{
protected:
    // Registering an empty set removes the pages that open() registered, so the next test starts
    // without them.
    void TearDown() override { RegisterSetupPages({}); }
    // The order matters: pages are registered before the engine and form are built, Form_Load runs
    // before the window is shown, and the wait for activation makes focus and key events reach the
    // window. A failed ASSERT here returns only from open(), not from the test.
    void open()
    {
        RegisterOvelinSetupPages();
        makeEngine();
        window = std::make_unique<frmFaxEmail>(*engine);
        window->Form_Load();
        window->showNormal();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        setupWindow = SetupWindow::of(*window);
        ASSERT_TRUE(setupWindow);
    }
    // A missing child records a failure that names the object, but null is still returned to the
    // caller.
    template <class W>
    W *find(const QString &name)
    {
        W *w = window->findChild<W *>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    // The window is released explicitly, before the fixture's own members are torn down.
    ~SetupWindowTest() override { window.reset(); }

    std::unique_ptr<frmFaxEmail> window;
    SetupWindow *setupWindow = nullptr;
};

namespace
{
// Lets the window draw what the handlers of the input so far have left.
void Settle()
{
    // Only events already queued are processed; nothing waits for timers, so time-driven work
    // needs the fixture clock.
    QCoreApplication::processEvents();
}

// The time fields of one priority frame as the operator sees them: the shown ones in order, the
// minutes list with its left edge in twips.
QString TimeFields(QWidget *window, int frame)
{
    // Names carry the frame number as a suffix, e.g. cboHours_2. The minutes box also reports its
    // x position times 15, so a box at 40 pixels reads cboMinutes@600.
    QStringList shown;
    for (const char *name : { "lblSetTime", "cboHours", "cboMinutes", "lblMinutes", "lblHM", "cboWeekday", "lblDay" }) {
        auto *w = window->findChild<QWidget *>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(frame));
        if (w && w->isVisible())
            shown << (qstrcmp(name, "cboMinutes") == 0 ? QStringLiteral("cboMinutes@%1").arg(w->x() * 15)
                                                      : QLatin1String(name));
    }
    // Joined with spaces; the result is empty when no time field is shown.
    return shown.join(u' ');
}

// The controls Tab reaches from the focus now, in order, once round (at most 300 stops).
QList<QWidget *> TabStops()
{
    // The walk stops on the first widget seen twice, or when nothing has the focus; the 300 cap
    // limits a walk that never repeats. It moves the real focus as it goes.
    QList<QWidget *> stops;
    for (int i = 0; i < 300 && QApplication::focusWidget(); ++i) {
        QWidget *w = QApplication::focusWidget();
        if (stops.contains(w))
            break;
        stops << w;
        QTest::keyClick(w, Qt::Key_Tab);
    }
    return stops;
}

// What a screen reader is told about a control: whether it is showing.
bool ToldShowing(QWidget *w)
{
    // A control with no accessible interface counts as not shown.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a && !a->state().invisible;
}
} // namespace

// Six tabs carry the frame's captions. Typing into the mail server box updates the engine's setup
// at once and enables a bold Accept. The guard then holds tab 3, and Accept writes the server to
// SetupComm.
TEST_F(SetupWindowTest, pagesJoinTheTabsAndTheGuardHoldsAChangedPage)
{
    open();
    QTabWidget *tabs = window->SSTab1();
    ASSERT_EQ(tabs->count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tabs->tabText(i), SetupFrame::TabCaptions().at(i));
    EXPECT_EQ(tabs->currentIndex(), 0);
    // The menu action is triggered directly, as a menu click would trigger it.
    window->findChild<QAction *>(QStringLiteral("mnuSetup"))->trigger();
    EXPECT_EQ(tabs->currentIndex(), 2) << "the Setup menu opens on the recipients";

    tabs->setCurrentIndex(3);
    auto *server = find<QLineEdit>("txtMailServer");
    auto *accept = find<QPushButton>("cmdAcceptCommSetup");
    EXPECT_FALSE(accept->isEnabled());
    server->setFocus();
    // keyClicks sends one key per character, so every edit passes through the page's change
    // handling.
    QTest::keyClicks(server, QStringLiteral("mail.lab.test"));
    Settle();
    EXPECT_EQ(engine->setup().txtMailServer, "mail.lab.test");
    EXPECT_TRUE(accept->isEnabled());
    EXPECT_TRUE(accept->font().bold());
    tabs->setCurrentIndex(5);
    Settle();
    EXPECT_EQ(tabs->currentIndex(), 3);
    EXPECT_TRUE(find<QLabel>("lblChangeWarning_0")->isVisible());
    EXPECT_FALSE(find<QPushButton>("cmdStatus")->isVisible());
    QTest::mouseClick(accept, Qt::LeftButton);
    Settle();
    EXPECT_FALSE(accept->isEnabled());
    // column() returns the query's values; the first row must hold the typed server.
    EXPECT_EQ(column(QStringLiteral("SELECT EmailServer FROM SetupComm")).value(0), "mail.lab.test");
    tabs->setCurrentIndex(5);
    EXPECT_EQ(tabs->currentIndex(), 5);
}

// The tab row is read by the page in front: each page the keys bring to the front is told to a screen
// reader once, by its caption; a page the change guard holds in front tells nothing.
TEST_F(SetupWindowTest, theTabRowIsReadByThePageInFront)
{
    open();
    // The listener collects the accessible name-change events; Of(row) keeps only those sent by
    // the tab bar, and repeat marks a name sent again.
    NameChanges heard;
    ASSERT_TRUE(heard.Listening());
    QTabWidget *tabs = window->SSTab1();
    QTabBar *row = tabs->tabBar();
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(row);
    ASSERT_TRUE(a);
    const auto &captions = SetupFrame::TabCaptions();
    EXPECT_EQ(a->text(QAccessible::Name), captions.at(0));
    // Each event becomes its text, with " (again)" added for a repeat, so a duplicate announcement
    // shows up in the comparison.
    const auto told = [&] {
        QStringList out;
        for (const NameChanges::Heard &h : heard.Of(row))
            out << h.text + (h.repeat ? QStringLiteral(" (again)") : QString());
        return out;
    };
    // Right on the tab row, as the operator turns the pages from it.
    const auto turn = [&] {
        // The tab bar gets focus with the Tab reason, and Right is sent to the window handle so it
        // arrives through the normal focus routing.
        row->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window->windowHandle(), Qt::Key_Right);
        Settle();
    };
    turn();
    ASSERT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(a->text(QAccessible::Name), captions.at(1));
    EXPECT_EQ(told(), QStringList { captions.at(1) });
    turn();
    turn();
    ASSERT_EQ(tabs->currentIndex(), 3);
    // Three turns give three captions, each heard once and in order, with no repeat.
    EXPECT_EQ(told(), QStringList({ captions.at(1), captions.at(2), captions.at(3) }));

    // A change not accepted holds "Comm Setup" in front.
    auto *server = find<QLineEdit>("txtMailServer");
    server->setFocus();
    QTest::keyClicks(server, QStringLiteral("mail.lab.test"));
    Settle();
    // With Comm Setup changed, the turn is refused: the index and the reported name stay on tab 3,
    // and no new name is announced.
    turn();
    Settle();
    EXPECT_EQ(tabs->currentIndex(), 3);
    EXPECT_EQ(a->text(QAccessible::Name), captions.at(3));
    EXPECT_EQ(told(), QStringList({ captions.at(1), captions.at(2), captions.at(3) }));
}

TEST_F(SetupWindowTest, aContactTypedIntoThePanelIsStoredAndListed)
{
    open();
    window->SSTab1()->setCurrentIndex(2);
    QTest::mouseClick(find<QPushButton>("cmdNew"), Qt::LeftButton);
    Settle();
    auto *panel = find<QWidget>("picContacts");
    EXPECT_TRUE(panel->isVisible());
    // The panel's geometry equals the tab control's own rect, so it lies over the whole control.
    EXPECT_EQ(panel->geometry(), window->SSTab1()->rect()) << "it covers the tab control";
    QTest::keyClicks(find<QLineEdit>("txtContactsFName"), QStringLiteral("Sean"));
    QTest::keyClicks(find<QLineEdit>("txtContactsLName"), QStringLiteral("O'Brien"));
    auto *ac = find<QLineEdit>("txtContactsFaxAC");
    ac->setFocus();
    // Each key goes to whatever widget has the focus at that moment. For "5a5-5" the letter and
    // the dash are dropped and the digits build "555"; the third digit fills the area code and
    // moves the focus on.
    for (char key : QByteArray("5a5-5")) {
        QTest::keyClick(QApplication::focusWidget(), key);
        Settle();
    }
    EXPECT_EQ(ac->text(), "555") << "letters and signs are not typed";
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>("txtContactsFax3D"));
    // Typed on: each key goes where the focus is, as the boxes move it along.
    for (char key : QByteArray("0100123")) {
        QTest::keyClick(QApplication::focusWidget(), key);
        Settle();
    }
    EXPECT_EQ(find<QLineEdit>("txtContactsFax4D")->text(), "0123");
    QTest::mouseClick(find<QPushButton>("cmdContactsOK"), Qt::LeftButton);
    Settle();
    EXPECT_FALSE(panel->isVisible());
    // contacts() renders each stored row with its fields joined by '|'; the first row must hold
    // the typed names and the joined fax number.
    EXPECT_EQ(contacts(), QStringList { "O'Brien|Sean|~|5550100123|~|~|~" });
    auto *list = find<QTreeView>("lvwMainContacts");
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(0, {})) << "the first contact is chosen after OK";

    // On to the fax list; its switch greys the list while off.
    QTest::mouseClick(find<QPushButton>("cmdAddFaxAdr"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(find<QTreeView>("lvwFaxContacts")->model()->rowCount(), 1);
    EXPECT_FALSE(find<QTreeView>("lvwFaxContacts")->isEnabled());
}

TEST_F(SetupWindowTest, aContactIsChosenByAClickOrTheKeysNeverByTheFocusAlone)
{
    // Two recipients are seeded before open(), so the contacts list starts with two rows.
    emailRecipient(QStringLiteral("Ames"), QStringLiteral("Ann"), QStringLiteral("ann@lab.test"));
    emailRecipient(QStringLiteral("Bell"), QStringLiteral("Ben"), QStringLiteral("ben@lab.test"));
    open();
    QTabWidget *tabs = window->SSTab1();
    // The tab is clicked at the centre of its rect, as the operator would click it, rather than
    // setting the index directly.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
    Settle();
    auto *list = find<QTreeView>("lvwMainContacts");
    auto *panel = find<QWidget>("picContacts");
    const auto clickButton = [this](const char *name) {
        QTest::mouseClick(find<QPushButton>(QLatin1String(name)), Qt::LeftButton);
        Settle();
    };
    // Edit opens the panel on the chosen contact; without one it asks for a choice.
    const auto edit = [&]() -> QString {
        boxes.clear();
        clickButton("cmdEdit");
        if (!panel->isVisible())
            return boxes.join(u'\n');
        const QString opened = find<QLineEdit>("txtContactsLName")->text();
        clickButton("cmdContactsCancel");
        return opened;
    };
    // This is the message box as the fixture records it, with title and text separated by '|'.
    const QString askForAChoice
        = QStringLiteral("No Contact Selected|You must select a contact before editing.");

    // New with the names of a contact that exists is refused, and leaves no contact chosen.
    clickButton("cmdNew");
    QTest::keyClicks(find<QLineEdit>("txtContactsFName"), QStringLiteral("Ann"));
    QTest::keyClicks(find<QLineEdit>("txtContactsLName"), QStringLiteral("Ames"));
    clickButton("cmdContactsOK");
    // A contact with the same first and last names is refused on the panel's error label, and the
    // panel stays open.
    EXPECT_EQ(find<QLabel>("lblContactErr")->text(), "Contact already exists.");
    clickButton("cmdContactsCancel");
    // Cancel gives the list the focus, and the list a current row of its own: that chooses nothing.
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_TRUE(list->currentIndex().isValid());
    EXPECT_FALSE(list->selectionModel()->hasSelection());
    EXPECT_EQ(edit(), askForAChoice);
    // Nor does the focus coming back to the list from the keyboard.
    find<QPushButton>("cmdNew")->setFocus();
    // Shift+Tab from New lands on the list; the focus arriving this way must not choose a row
    // either.
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(edit(), askForAChoice);

    // The keys that select a row choose it, as a click does.
    list->setFocus();
    // Down moves the selection to the row below the current one, which Edit then opens as the
    // second contact.
    QTest::keyClick(window->windowHandle(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(edit(), "Bell");
    list->setFocus();
    QTest::keyClick(window->windowHandle(), Qt::Key_Up);
    Settle();
    EXPECT_EQ(edit(), "Ames");
    // The click lands at the centre of row 1's visual rect in the viewport, where a mouse click
    // would select it.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    Settle();
    EXPECT_EQ(edit(), "Bell");
}

TEST_F(SetupWindowTest, aPeriodClickedLaysOutItsOwnTimeFieldsInEveryFrame)
{
    open();
    window->SSTab1()->setCurrentIndex(5);
    Settle();
    // Hour shows only the minutes box, at 600 twips. Day and week add the hours box and move the
    // minutes to 1200. Week also adds the weekday box and its label.
    const QMap<QString, QString> layout = {
        { QStringLiteral("optHour"), QStringLiteral("lblSetTime cboMinutes@600 lblMinutes") },
        { QStringLiteral("optDay"), QStringLiteral("lblSetTime cboHours cboMinutes@1200 lblHM") },
        { QStringLiteral("optWeek"), QStringLiteral("lblSetTime cboHours cboMinutes@1200 lblHM cboWeekday lblDay") },
    };
    // Each frame goes through the periods in an order of its own, so every period follows every other.
    const QList<QStringList> orders = {
        { "optWeek", "optHour", "optDay", "optWeek", "optDay", "optHour" },
        { "optHour", "optWeek", "optDay", "optHour", "optDay", "optWeek" },
        { "optDay", "optHour", "optWeek", "optHour", "optDay", "optWeek" },
    };
    // Once Every is clicked only when it starts unchecked, because a click toggles it; the ASSERT
    // confirms it ended checked.
    for (int i = 0; i < 3; ++i) {
        auto *onceEvery = find<QCheckBox>(QStringLiteral("chkOnceEvery_%1").arg(i));
        if (!onceEvery->isChecked()) {
            QTest::mouseClick(onceEvery, Qt::LeftButton);
            Settle();
        }
        ASSERT_TRUE(onceEvery->isChecked());
        for (const QString &option : orders[i]) {
            // The trace names the frame and period, so a failed layout check says which click
            // produced it.
            SCOPED_TRACE(QStringLiteral("frame %1, %2").arg(i).arg(option).toStdString());
            auto *button = find<QRadioButton>(QStringLiteral("%1_%2").arg(option).arg(i));
            QTest::mouseClick(button, Qt::LeftButton);
            Settle();
            ASSERT_TRUE(button->isChecked());
            EXPECT_EQ(TimeFields(window.get(), i), layout[option]);
        }
    }
    // "Once Every" cleared hides the time fields; checked again, they follow the period still chosen.
    auto *onceEvery = find<QCheckBox>("chkOnceEvery_2");
    // Frame 2's last period in its order was week, so re-checking Once Every must bring back the
    // week layout.
    QTest::mouseClick(onceEvery, Qt::LeftButton);
    Settle();
    EXPECT_EQ(TimeFields(window.get(), 2), QString());
    QTest::mouseClick(onceEvery, Qt::LeftButton);
    Settle();
    EXPECT_EQ(TimeFields(window.get(), 2), layout[QStringLiteral("optWeek")]);
}

TEST_F(SetupWindowTest, theUnusedOccurrenceFieldsAreNeverShownNorReachedButKeepTheirValues)
{
    // Priority 1 is seeded with values for the occurrence fields, so the test can show that the
    // hidden fields still carry them.
    sql(QStringLiteral("UPDATE SetupPriorityDef SET SendFirstEnabled = -1, SendFirst = 7, SendAfter = 3, "
                       "ResetHour = 12, ResetDay = 5 WHERE PriorityID = 1"));
    open();
    window->SSTab1()->setCurrentIndex(5);
    Settle();
    for (int i = 0; i < 3; ++i) {
        // Each frame's Once Every is toggled by one click from its stored state, then week is
        // chosen in frame 0, before the tab walk.
        QTest::mouseClick(find<QCheckBox>(QStringLiteral("chkOnceEvery_%1").arg(i)), Qt::LeftButton);
        Settle();
    }
    QTest::mouseClick(find<QRadioButton>("optWeek_0"), Qt::LeftButton);
    Settle();
    find<QCheckBox>("chkImmediate_0")->setFocus();
    QStringList reached;
    // Each stop is recorded as object name and parent name, because the frames' children are
    // compared by name below.
    for (QWidget *w : TabStops())
        reached << w->objectName() + u'/' + (w->parentWidget() ? w->parentWidget()->objectName() : QString());
    // More than ten stops shows that the walk really moved through the page.
    EXPECT_GT(reached.size(), 10) << reached.join(u' ').toStdString();
    for (int i = 0; i < 3; ++i) {
        auto *occur = find<QGroupBox>(QStringLiteral("fraOccur_%1").arg(i));
        EXPECT_FALSE(occur->isVisible());
        for (QWidget *w : occur->findChildren<QWidget *>()) {
            SCOPED_TRACE(w->objectName().toStdString() + " " + w->metaObject()->className());
            EXPECT_FALSE(reached.contains(w->objectName() + u'/' + w->parentWidget()->objectName()));
            EXPECT_FALSE(ToldShowing(w));
        }
    }
    // Out of sight, they still carry the stored values through an Accept.
    EXPECT_EQ(find<QComboBox>("cboFirstXTimes_1")->currentText(), "7");
    EXPECT_EQ(find<QComboBox>("cboResetHours_1")->currentText(), "12");
    QTest::mouseClick(find<QPushButton>("cmdAcceptPriority"), Qt::LeftButton);
    Settle();
    // The five columns are joined into one string so a single comparison checks them all after
    // Accept.
    EXPECT_EQ(column(QStringLiteral("SELECT SendFirstEnabled || ',' || SendFirst || ',' || SendAfter || ',' || "
                                    "ResetHour || ',' || ResetDay FROM SetupPriorityDef WHERE PriorityID = 1")),
        QVariantList { QStringLiteral("-1,7,3,12,5") });
    // The period clicked in frame 0 is stored for priority 0 as OnceEvery 3.
    EXPECT_EQ(column(QStringLiteral("SELECT OnceEvery FROM SetupPriorityDef WHERE PriorityID = 0")),
        QVariantList { 3 });
}

TEST_F(SetupWindowTest, aPanelOverThePagesHidesWhatLiesUnderIt)
{
    open();
    QTabWidget *tabs = window->SSTab1();
    tabs->setCurrentIndex(3);
    Settle();
    // The tab control's page stack is found as its direct child; its geometry and the tab bar's
    // are kept to compare after each panel closes.
    auto *pages = tabs->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(pages);
    const QRect pagesAt = pages->geometry();
    const QRect tabsAt = tabs->tabBar()->geometry();
    struct Panel {
        const char *name;
        int tab;
        std::function<void()> open, close;
    };
    // The tab is set on the window's state and render() applies it to the widgets, so each panel
    // starts from its own page without a click.
    SetupFrame &f = setupWindow->state;
    const QList<Panel> panels = {
        { "picAdvModemSetup", 3, [&] { QTest::mouseClick(find<QPushButton>("cmdAdvSetup"), Qt::LeftButton); },
            [&] { QTest::mouseClick(find<QPushButton>("cmdCancelModemSetup"), Qt::LeftButton); } },
        { "picStatus", 3, [&] { QTest::mouseClick(find<QPushButton>("cmdStatus"), Qt::LeftButton); },
            [&] { QTest::mouseClick(find<QPushButton>("cmdStatusClose"), Qt::LeftButton); } },
        { "picContacts", 2, [&] { QTest::mouseClick(find<QPushButton>("cmdNew"), Qt::LeftButton); },
            [&] { QTest::mouseClick(find<QPushButton>("cmdContactsCancel"), Qt::LeftButton); } },
        { "picMsgBox", 2,
            [&] {
                // The message box has no button that opens it; setting the engine flag and
                // emitting setupChanged brings it up.
                engine->picMsgBoxVisible = true;
                emit engine->setupChanged();
            },
            [&] { QTest::mouseClick(find<QPushButton>("cmdCloseMsgBox"), Qt::LeftButton); } },
    };
    for (const Panel &p : panels) {
        SCOPED_TRACE(p.name);
        f.setTab(p.tab);
        setupWindow->render();
        p.open();
        Settle();
        auto *panel = find<QWidget>(p.name);
        ASSERT_TRUE(panel->isVisible());
        EXPECT_FALSE(pages->isVisible());
        EXPECT_FALSE(tabs->tabBar()->isVisible());
        EXPECT_FALSE(ToldShowing(find<QLineEdit>("txtMailServer")));
        EXPECT_FALSE(ToldShowing(find<QPushButton>("cmdAcceptCommSetup")));
        // When the focus is not already inside the panel, the panel's last push button gets it, so
        // TabStops starts from within the panel.
        if (!panel->isAncestorOf(QApplication::focusWidget()))
            panel->findChildren<QPushButton *>().constLast()->setFocus();
        for (QWidget *w : TabStops())
            EXPECT_TRUE(panel->isAncestorOf(w)) << "Tab reached " << w->objectName().toStdString();
        p.close();
        Settle();
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(pages->isVisible());
        EXPECT_TRUE(tabs->tabBar()->isVisible());
        // Closing the panel must leave the pages and the tab bar where they were before it opened.
        EXPECT_EQ(pages->geometry(), pagesAt);
        EXPECT_EQ(tabs->tabBar()->geometry(), tabsAt);
    }
}

namespace
{
// A key as the operator's keyboard gives it: to the window, which hands it to the focus.
void Press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The key goes to the window handle, so Qt routes it to the focus widget as it would a real
    // key, and the window then settles.
    QTest::keyClick(window->windowHandle(), key, modifiers);
    Settle();
}

// The controls of a panel Tab may stop on.
QSet<QWidget *> PanelStops(QWidget *panel)
{
    // A widget with a focus proxy is skipped, since Tab stops on the proxy instead; hidden and
    // disabled widgets are never stops.
    QSet<QWidget *> stops;
    for (QWidget *w : panel->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy())
            stops.insert(w);
    return stops;
}
} // namespace

TEST_F(SetupWindowTest, theKeyboardGoesRoundAnOpenPanelAloneAndItsCloseLeavesTheFocusOnAControl)
{
    // Fax enabled at boot makes the start bring up the notice; two contacts give the list rows to
    // edit.
    sql(QStringLiteral("UPDATE SetupComm SET FaxEnabledAtBoot = 1"));
    sql(QStringLiteral("INSERT INTO Contacts (LastName, FirstName) VALUES ('Ames', 'Ann'), ('Bell', 'Ben')"));
    open();
    // What a screen reader is told has the focus, and whether it showed then.
    QStringList toldHidden;
    // Only focus events whose widget is hidden at that moment are recorded, by object name and
    // class.
    AccessibilityEvents told([&](QAccessibleEvent *event) {
        auto *w = qobject_cast<QWidget *>(event->object());
        if (event->type() == QAccessible::Focus && w && !w->isVisible())
            toldHidden << w->objectName() + u'/' + QString::fromLatin1(w->metaObject()->className());
    });
    ASSERT_TRUE(told.Listening());
    QTabWidget *tabs = window->SSTab1();
    struct Panel {
        const char *name;
        int tab; // the page below it
        std::function<void()> open;
        const char *close; // the button that closes it
        const char *focusAfter; // where the focus is once it has closed
    };
    // click() returns a closure, so each panel's opener runs only when its turn in the loop comes.
    const auto click = [this](const char *button) {
        return [this, button] {
            QTest::mouseClick(find<QPushButton>(QLatin1String(button)), Qt::LeftButton);
            Settle();
        };
    };
    const QList<Panel> panels = {
        // The notice the start brings up a second after the load, fax having been on at the last end.
        { "picMsgBox", 0,
            [&] {
                // The fixture clock is moved on one second, the delay after which the notice
                // appears.
                clock.advance(1000);
                Settle();
            },
            "cmdCloseMsgBox", "lvwHist_0" },
        { "picAdvModemSetup", 3, click("cmdAdvSetup"), "cmdCancelModemSetup", "cmdAdvSetup" },
        { "picAdvModemSetup", 3, click("cmdAdvSetup"), "cmdAcceptModemSetup", "cmdAdvSetup" },
        { "picStatus", 3, click("cmdStatus"), "cmdStatusClose", "txtMailServer" },
        { "picContacts", 2, click("cmdNew"), "cmdContactsCancel", "lvwMainContacts" },
        // Edit of the first contact, chosen from the keyboard; its OK moves the contact's row to the end
        // of the list below, and another row becomes the list's current one.
        { "picContacts", 2,
            [&] {
                // Space on the list chooses its current row; Tab then moves on (at most ten
                // presses) until Edit has the focus, and Space opens it.
                find<QTreeView>("lvwMainContacts")->setFocus();
                Press(window.get(), Qt::Key_Space);
                auto *edit = find<QPushButton>("cmdEdit");
                for (int i = 0; i < 10 && QApplication::focusWidget() != edit; ++i)
                    Press(window.get(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), edit);
                Press(window.get(), Qt::Key_Space);
            },
            "cmdContactsOK", "lvwMainContacts" },
        // Over a page with no focus of its own, the notice leaves the focus on the page's first control.
        { "picMsgBox", 4,
            [&] {
                // This notice is raised the same way as in the earlier panel test, but over tab 4.
                engine->picMsgBoxVisible = true;
                emit engine->setupChanged();
                Settle();
            },
            "cmdCloseMsgBox", "optHi_0" },
    };
    for (const Panel &p : panels) {
        SCOPED_TRACE(QStringLiteral("%1 closed by %2")
                         .arg(QLatin1String(p.name), QLatin1String(p.close))
                         .toStdString());
        // The tab is clicked only when the loop is not already on it, because consecutive panels
        // share a page.
        if (tabs->currentIndex() != p.tab) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(p.tab).center());
            Settle();
        }
        ASSERT_EQ(tabs->currentIndex(), p.tab);
        p.open();
        auto *panel = find<QWidget>(QLatin1String(p.name));
        ASSERT_TRUE(panel->isVisible());
        ASSERT_TRUE(panel->isAncestorOf(QApplication::focusWidget())) << "the panel has the focus";
        const QSet<QWidget *> stops = PanelStops(panel);
        // Tab, then Shift+Tab, go round the panel's own controls and nothing else.
        for (const Qt::KeyboardModifiers way :
            { Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier) }) {
            QSet<QWidget *> reached;
            // 2 × stops + 2 presses wrap round the panel at least twice, e.g. 8 presses for 3
            // stops, so a stop that is met only after wrapping is still reached.
            for (qsizetype i = 0; i < 2 * stops.size() + 2; ++i) {
                Press(window.get(), Qt::Key_Tab, way);
                QWidget *at = QApplication::focusWidget();
                ASSERT_TRUE(at && panel->isAncestorOf(at))
                    << "Tab left the panel for " << (at ? at->objectName().toStdString() : "nothing");
                reached.insert(at);
            }
            EXPECT_EQ(reached, stops) << "every control of the panel, round and round";
        }
        // Ctrl+Tab turns no page under the panel.
        Press(window.get(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), p.tab);
        // Closed from the keyboard.
        auto *close = find<QPushButton>(QLatin1String(p.close));
        // At most stops + 1 presses are needed to bring the focus to the closing button from
        // anywhere in the ring.
        for (qsizetype i = 0; i <= stops.size() && QApplication::focusWidget() != close; ++i)
            Press(window.get(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), close);
        Press(window.get(), Qt::Key_Space);
        Settle();
        EXPECT_FALSE(panel->isVisible());
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        // After the close, the focus must be on the named control, and that control must be
        // visible.
        EXPECT_EQ(focus->objectName(), QLatin1String(p.focusAfter));
        EXPECT_TRUE(focus->isVisible());
    }
    EXPECT_EQ(toldHidden, QStringList()) << "a screen reader was told a hidden control has the focus";
}

TEST_F(SetupWindowTest, aListTellsAScreenReaderOfItsRowOnlyWhileItHasTheFocus)
{
    // Two contacts give the list rows for Delete to act on.
    sql(QStringLiteral("INSERT INTO Contacts (LastName, FirstName) VALUES ('Ames', 'Ann'), ('Bell', 'Ben')"));
    open();
    QTabWidget *tabs = window->SSTab1();
    // Tabs are turned by a click on the tab bar, as the operator turns them.
    const auto showTab = [&](int tab) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
        Settle();
    };
    // Each list below has a current row, and the focus is elsewhere when that row changes.
    struct Case {
        const char *what;
        std::function<void()> before, act;
    };
    const QList<Case> cases = {
        { "Delete removes the chosen contact's row",
            [&] {
                showTab(2);
                find<QTreeView>("lvwMainContacts")->setFocus();
                Press(window.get(), Qt::Key_Down);
                auto *del = find<QPushButton>("cmdDelete");
                for (int i = 0; i < 10 && QApplication::focusWidget() != del; ++i)
                    Press(window.get(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), del);
            },
            [&] { Press(window.get(), Qt::Key_Space); } },
        { "a line comes to the status report while its Close has the focus",
            [&] {
                // The status panel is opened and given one line, then its Close takes the focus
                // before the second line arrives.
                showTab(3);
                QTest::mouseClick(find<QPushButton>("cmdStatus"), Qt::LeftButton);
                Settle();
                engine->Dump(QStringLiteral("first line"));
                Settle();
                find<QPushButton>("cmdStatusClose")->setFocus();
            },
            [&] {
                engine->Dump(QStringLiteral("second line"));
                Settle();
            } },
        { "a line comes to a history page's comm data behind the Recipients page",
            [&] {
                // The status panel is closed, one email line is logged while the history page
                // shows, and the Recipients page is then brought over it.
                QTest::mouseClick(find<QPushButton>("cmdStatusClose"), Qt::LeftButton);
                showTab(0);
                engine->log().Dump(QStringLiteral("first line"), kLogEmail);
                showTab(2);
            },
            [&] {
                engine->log().Dump(QStringLiteral("second line"), kLogEmail);
                Settle();
            } },
    };
    // Focus events count only while the case's act runs, so the focus moves in the set-up steps
    // are ignored.
    bool listening = false;
    QStringList toldAway;
    AccessibilityEvents told([&](QAccessibleEvent *event) {
        QWidget *focus = QApplication::focusWidget();
        // A focus event for any object other than the current focus widget is recorded with the
        // name of the real focus.
        if (listening && event->type() == QAccessible::Focus && event->object() != focus)
            toldAway << event->object()->objectName() + QStringLiteral(" while the focus is on ")
                    + (focus ? focus->objectName() : QStringLiteral("nothing"));
    });
    ASSERT_TRUE(told.Listening());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        listening = true;
        c.act();
        listening = false;
        EXPECT_EQ(toldAway, QStringList()) << "a screen reader was told a list has the focus";
        toldAway.clear();
    }
    // One of the two seeded contacts is left after the Delete case.
    EXPECT_EQ(find<QTreeView>("lvwMainContacts")->model()->rowCount(), 1) << "Delete removed the row";
}

namespace
{
// What a screen reader calls the control: its accessible name, else the text of its buddy label; for
// other controls Qt falls back on the title of the group box around them. (On Linux Qt reports a
// combo box's value where other controls give their name, so a combo box needs one of the first two.)
QString AccessibleName(QWidget *w)
{
    // The search order is: the widget's own accessible name, then the text of any label in its
    // top-level window whose buddy it is, then Qt's accessible name.
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    for (QLabel *label : w->window()->findChildren<QLabel *>())
        if (label->buddy() == w)
            return label->text();
    // A combo box with neither of the first two gets an empty name, because Qt's own text for it
    // can be its value.
    if (qobject_cast<QComboBox *>(w))
        return QString();
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

bool IsControl(QWidget *w)
{
    // Widgets inside a tab bar, header, item view, menu bar, spin box or combo box are parts of
    // that control and are not counted on their own.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QTabBar *>(p) || qobject_cast<QHeaderView *>(p) || qobject_cast<QAbstractItemView *>(p)
            || qobject_cast<QMenuBar *>(p)
            || qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p))
            return false; // the parts Qt builds inside a control
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QComboBox *>(w)
        || qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractItemView *>(w)
        || qobject_cast<QAbstractSpinBox *>(w);
}

// The page or panel a control belongs to: the operator tells controls apart within it. The panels
// lie over the tab control, the pages in its stack.
QWidget *PageOf(QWidget *w, const QWidget *window)
{
    // The walk climbs until the parent is a stack or tab widget and returns the child just below
    // it. A page returns itself as the stack's child, and a panel returns itself as the tab
    // widget's child. When the walk reaches the window, the topmost widget below it is returned.
    QWidget *page = w;
    for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<QStackedWidget *>(p) || qobject_cast<QTabWidget *>(p))
            return page;
        page = p;
    }
    return page;
}
} // namespace

TEST_F(SetupFrameTest, everyControlOfTheServerWindowCarriesTheTextBesideItAsItsName)
{
    // The window is built without being shown, since only names and parents are read.
    RegisterOvelinSetupPages();
    makeEngine();
    frmFaxEmail window(*engine);
    window.Form_Load();
    ASSERT_TRUE(SetupWindow::of(window));
    QStringList faults;
    QMap<QWidget *, QMap<QString, QString>> namesByPage;
    // Each control that has no name, or whose name comes only from its group box title, or whose
    // name repeats within one page or panel, adds a line to the report.
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!IsControl(w))
            continue;
        const QString name = AccessibleName(w);
        // An unnamed object is reported by its class name.
        const QString id = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                     : w->objectName();
        QString around;
        // Only the nearest enclosing group box's title is kept, since it is the one Qt would fall
        // back on.
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (auto *box = qobject_cast<QGroupBox *>(p); box && around.isEmpty())
                around = box->title();
        // A name of only spaces counts as none.
        if (name.trimmed().isEmpty())
            faults << id + QStringLiteral(": no name");
        else if (!around.isEmpty() && name == around && w->accessibleName().isEmpty())
            faults << id + QStringLiteral(": only the frame's title \"") + name + u'"';
        else {
            // Names are kept per page or panel, each mapped to the first control that used it, so
            // a repeat reports both controls.
            QMap<QString, QString> &names = namesByPage[PageOf(w, &window)];
            if (names.contains(name))
                faults << id + QStringLiteral(": named \"") + name + QStringLiteral("\" as ") + names[name];
            names[name] = id;
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();

    // The names are the captions the operator reads beside the controls.
    const auto nameOf = [&](const char *objectName) {
        QWidget *w = window.findChild<QWidget *>(QLatin1String(objectName));
        return w ? AccessibleName(w) : QStringLiteral("(missing)");
    };
    EXPECT_EQ(nameOf("txtMailServer"), "SMTP Server");
    EXPECT_EQ(nameOf("txtFrom"), "Return Email");
    EXPECT_EQ(nameOf("txtFaxDevice"), "Fax Device");
    EXPECT_EQ(nameOf("txtTestFaxMessage"), "Test Fax Message");
    EXPECT_EQ(nameOf("txtContactsEmail"), "Email");
    EXPECT_EQ(nameOf("cboResetHours_1"), "Mid Priority Reset at");
    // The low option of the first frame takes its caption from the engine's first category label
    // followed by " Low".
    EXPECT_EQ(nameOf("optLow_0"), engine->setup().lblErrCata[0] + QStringLiteral(" Low"));
}
