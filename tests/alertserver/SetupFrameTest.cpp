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
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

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
    loadSetup();
    EXPECT_EQ(frame->SSTab1, 0);
    EXPECT_EQ(ShownFrame(*frame), 0);
    frame->setTab(3);
    EXPECT_EQ(ShownFrame(*frame), 3);
    EXPECT_EQ(frame->focus, "txtMailServer");
    frame->comm.setMailServer(QStringLiteral("smtp.lab.test"));

    frame->setTab(5);
    EXPECT_EQ(frame->SSTab1, 3);
    EXPECT_EQ(ShownFrame(*frame), 3) << "the Alarm Priority frame never shows";
    EXPECT_TRUE(frame->lblChangeWarning[0].visible);
    EXPECT_FALSE(frame->cmdStatus.visible);
    frame->comm.cmdAcceptCommSetup_Click();
    EXPECT_FALSE(frame->lblChangeWarning[0].visible);
    EXPECT_TRUE(frame->cmdStatus.visible);
    frame->setTab(5);
    EXPECT_EQ(ShownFrame(*frame), 5);

    // A changed Alarm Setup page holds every tab, Comm Setup included.
    frame->setTab(4);
    frame->alarms.optClick(0, 3);
    for (int tab : { 0, 2, 3, 5 }) {
        frame->setTab(tab);
        EXPECT_EQ(frame->SSTab1, 4) << tab;
    }
    EXPECT_TRUE(frame->lblChangeWarning[1].visible);
    frame->alarms.cmdCancelAlarmSetup_Click();
    frame->setTab(2);
    EXPECT_EQ(ShownFrame(*frame), 2);
    EXPECT_EQ(frame->focus, "lvwMainContacts");
}

TEST_F(SetupFrameTest, panelsCoverThePagesAndGiveThemBack)
{
    loadSetup();
    frame->setTab(2);
    page().cmdNew_Click();
    EXPECT_TRUE(page().picContacts.visible);
    EXPECT_EQ(ShownFrame(*frame), -1);
    EXPECT_EQ(frame->focus, "txtContactsFName");
    page().cmdContactsCancel_Click();
    EXPECT_EQ(ShownFrame(*frame), 2);

    frame->setTab(3);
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
    engine->Dump(QStringLiteral("first line"));
    frame->cmdStatusClear_Click();
    EXPECT_TRUE(engine->log().lstStatus.lines().isEmpty());
    EXPECT_TRUE(logFile().contains(QStringLiteral("first line"))) << "the file keeps every line";

    QList<QUrl> opened;
    frame->openUrl = [&opened](const QUrl &url) {
        opened << url;
        return true;
    };
    frame->cmdViewLogFile_Click();
    EXPECT_EQ(opened, QList<QUrl> { QUrl::fromLocalFile(home.file(QStringLiteral("REzevEzuLog.txt"))) });
    EXPECT_TRUE(logLines().isEmpty());

    frame->openUrl = [](const QUrl &) { return false; };
    frame->cmdViewLogFile_Click();
    EXPECT_EQ(logLines(), QStringList { "ErrorHandler 53: File not found (cmdViewLogFile_Click)" });
}

// ---- Through the widgets ---------------------------------------------------------------------------------

class SetupWindowTest : public SetupFixture
{
protected:
    void TearDown() override { RegisterSetupPages({}); }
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
    template <class W>
    W *find(const char *name)
    {
        W *w = window->findChild<W *>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    ~SetupWindowTest() override { window.reset(); }

    std::unique_ptr<frmFaxEmail> window;
    SetupWindow *setupWindow = nullptr;
};

TEST_F(SetupWindowTest, pagesJoinTheTabsAndTheGuardHoldsAChangedPage)
{
    open();
    QTabWidget *tabs = window->SSTab1();
    ASSERT_EQ(tabs->count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tabs->tabText(i), SetupFrame::TabCaptions().at(i));
    EXPECT_EQ(tabs->currentIndex(), 0);
    window->findChild<QAction *>(QStringLiteral("mnuSetup"))->trigger();
    EXPECT_EQ(tabs->currentIndex(), 2) << "the Setup menu opens on the recipients";

    tabs->setCurrentIndex(3);
    auto *server = find<QLineEdit>("txtMailServer");
    auto *accept = find<QPushButton>("cmdAcceptCommSetup");
    EXPECT_FALSE(accept->isEnabled());
    server->setFocus();
    QTest::keyClicks(server, QStringLiteral("mail.lab.test"));
    EXPECT_EQ(engine->setup().txtMailServer, "mail.lab.test");
    EXPECT_TRUE(accept->isEnabled());
    EXPECT_TRUE(accept->font().bold());
    tabs->setCurrentIndex(5);
    EXPECT_EQ(tabs->currentIndex(), 3);
    EXPECT_TRUE(find<QLabel>("lblChangeWarning_0")->isVisible());
    EXPECT_FALSE(find<QPushButton>("cmdStatus")->isVisible());
    QTest::mouseClick(accept, Qt::LeftButton);
    EXPECT_FALSE(accept->isEnabled());
    EXPECT_EQ(column(QStringLiteral("SELECT EmailServer FROM SetupComm")).value(0), "mail.lab.test");
    tabs->setCurrentIndex(5);
    EXPECT_EQ(tabs->currentIndex(), 5);
}

TEST_F(SetupWindowTest, aContactTypedIntoThePanelIsStoredAndListed)
{
    open();
    window->SSTab1()->setCurrentIndex(2);
    QTest::mouseClick(find<QPushButton>("cmdNew"), Qt::LeftButton);
    auto *panel = find<QWidget>("picContacts");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), window->SSTab1()->rect()) << "it covers the tab control";
    QTest::keyClicks(find<QLineEdit>("txtContactsFName"), QStringLiteral("Sean"));
    QTest::keyClicks(find<QLineEdit>("txtContactsLName"), QStringLiteral("O'Brien"));
    auto *ac = find<QLineEdit>("txtContactsFaxAC");
    ac->setFocus();
    QTest::keyClicks(ac, QStringLiteral("5a5-5"));
    EXPECT_EQ(ac->text(), "555") << "letters and signs are not typed";
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>("txtContactsFax3D"));
    // Typed on: each key goes where the focus is, as the boxes move it along.
    for (char key : QByteArray("0100123"))
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(find<QLineEdit>("txtContactsFax4D")->text(), "0123");
    QTest::mouseClick(find<QPushButton>("cmdContactsOK"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(contacts(), QStringList { "O'Brien|Sean|~|5550100123|~|~|~" });
    auto *list = find<QTreeView>("lvwMainContacts");
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(0, {})) << "the first contact is chosen after OK";

    // On to the fax list; its switch greys the list while off.
    QTest::mouseClick(find<QPushButton>("cmdAddFaxAdr"), Qt::LeftButton);
    EXPECT_EQ(find<QTreeView>("lvwFaxContacts")->model()->rowCount(), 1);
    EXPECT_FALSE(find<QTreeView>("lvwFaxContacts")->isEnabled());
}

namespace
{
// What a screen reader calls the control: its accessible name, else the text of its buddy label; for
// other controls Qt falls back on the title of the group box around them. (On Linux Qt reports a
// combo box's value where other controls give their name, so a combo box needs one of the first two.)
QString AccessibleName(QWidget *w)
{
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    for (QLabel *label : w->window()->findChildren<QLabel *>())
        if (label->buddy() == w)
            return label->text();
    if (qobject_cast<QComboBox *>(w))
        return QString();
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

bool IsControl(QWidget *w)
{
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
    RegisterOvelinSetupPages();
    makeEngine();
    frmFaxEmail window(*engine);
    window.Form_Load();
    ASSERT_TRUE(SetupWindow::of(window));
    QStringList faults;
    QMap<QWidget *, QMap<QString, QString>> namesByPage;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!IsControl(w))
            continue;
        const QString name = AccessibleName(w);
        const QString id = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                     : w->objectName();
        QString around;
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (auto *box = qobject_cast<QGroupBox *>(p); box && around.isEmpty())
                around = box->title();
        if (name.trimmed().isEmpty())
            faults << id + QStringLiteral(": no name");
        else if (!around.isEmpty() && name == around && w->accessibleName().isEmpty())
            faults << id + QStringLiteral(": only the frame's title \"") + name + u'"';
        else {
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
    EXPECT_EQ(nameOf("optLow_0"), engine->setup().lblErrCata[0] + QStringLiteral(" Low"));
}
