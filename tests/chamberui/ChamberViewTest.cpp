#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTabBar>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QWindow>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <utility>

#include "../chamber/ChamberRig.h"
#include "../chamber/MdiHost.h"
#include "AccessibleNames.h"
#include "chamber/OleColours.h"
#include "chamber/panels/PanelTable.h"
#include "chamberui/frmChamber.h"
#include "coreui/MainWindowServices.h"
#include "link/PortForm.h"
#include "link/ProfileCompiler.h"

namespace
{

// Answers the step lists and each step's detail row ("<step>,<value>") from fixed texts.
class StepCompiler : public ProfileCompiler
{
public:
    ProfileCompileResult FSaveProfile(const ProfileCompileInput &, ProfileRowStore &) override { return {}; }
    QString FGetProfileDisplay(const ProfileChamber &, const QString &, ProfileRowStore &) override
    {
        return QStringLiteral("1,25.0,StepNum:CH1SP\r2,50.0,StepNum:CH1SP\r3,75.0,StepNum:CH1SP\r");
    }
    QString FGetProfileDisplaySteps(
        const ProfileChamber &, const QString &, const QString &step, ProfileRowStore &) override
    {
        return QStringLiteral("%1,%2\r").arg(step).arg(step.toInt() * 25);
    }
    QString FGetProfileDownloadData(const ProfileChamber &, ProfileRowStore &) override { return QString(); }
};

struct ChamberView : ChamberRig {
    std::unique_ptr<MdiHost> host;
    QPointer<frmChamber> win;

    void SetUp() override
    {
        ChamberRig::SetUp();
        host = std::make_unique<MdiHost>();
        SetMainWindowServices(host.get());
    }
    void TearDown() override
    {
        // A port driver closes its port and goes on its own poll tick after the disconnect, which
        // may come after the window has closed: the test waits for that, as the program's event
        // loop would, and so also checks that no driver outlives its closed window.
        QList<QPointer<PortForm>> drivers;
        for (PortForm *d : PortForm::LoadedDrivers())
            drivers << d;
        if (win) {
            win->Model().PDisconnectChamber(false);
            win->parentWidget()->close();
        }
        const auto driversGone = [&drivers] {
            return std::all_of(drivers.cbegin(), drivers.cend(), [](const auto &d) { return d.isNull(); });
        };
        EXPECT_TRUE(QTest::qWaitFor(driversGone, 10000)) << "a port driver outlived its closed window";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetMainWindowServices(nullptr);
        host.reset();
        ChamberRig::TearDown();
    }
    frmChamber &Open(int model, int method = 1, const QString &portSetup = QString())
    {
        win = new frmChamber;
        win->Model().Options().enableChanges = true;
        win->DBChamberSet(Record(model, method, 5, portSetup));
        EXPECT_TRUE(win->Form_Load());
        return *win;
    }
    // The window's link connected as its port opens: every poll command of the connect sent.
    void Connect()
    {
        clsChamberCntrl &l = win->Model().Cntrlr();
        l.setComPortLoaded(true);
        l.setPortOpen(true);
        for (int i = 0; i <= l.PollList().size() && !l.ConStatus(); ++i)
            l.NextCMD();
        ASSERT_TRUE(l.ConStatus());
    }
    // A connected window of the model whose profile options list a step number, a set point and the
    // detail, its steps answered by the compiler.
    void OpenConnectedWithSteps(int model, ProfileCompiler &compiler)
    {
        ASSERT_TRUE(Dba({ QStringLiteral("delete from tblAControllerOptions where ControllerID = %1").arg(model),
            QStringLiteral("insert into tblAControllerOptions (ControllerID, ProfileNum, ProfileMaxSteps, "
                           "ProfileStepRange, ProfileStepTitle, ProfileEnabled, ScaleAdjust) values (%1, 1, 99, "
                           "'1|99', '[StepNum],[CH1SP],[Detail]', -1, 10)")
                .arg(model) }));
        Commands(model, { { 599, QStringLiteral(":R? 599:1:599") } });
        Open(model);
        clsChamberCntrl &l = win->Model().Cntrlr();
        l.setProfileCompiler(&compiler);
        ASSERT_NO_FATAL_FAILURE(Connect());
    }
    template <typename T = QWidget> T *W(const char *name, int index = -1)
    {
        return qobject_cast<T *>(win->Control(QLatin1String(name), index));
    }
};


} // namespace

// Every model's window has a widget for each point of its own panel, and none of another model's.
TEST_F(ChamberView, eachModelShowsItsOwnPanel)
{
    for (const PanelTable *t : AllPanelTables()) {
        SCOPED_TRACE(t->interfaceId());
        Open(t->interfaceId());
        for (const PanelPoint &p : t->points) {
            if (p.parts & ppDisp)
                EXPECT_TRUE(W<QLabel>("lblDispData", p.code)) << p.code;
            if (p.caption)
                EXPECT_EQ(W<QLabel>("lblcaption", p.code)->text(), QLatin1String(p.caption)) << p.code;
            if (p.button)
                EXPECT_TRUE(W<QPushButton>("cmdChange", p.code)) << p.code;
            if (QWidget *raw = W("lblData", p.code))
                EXPECT_FALSE(raw->isVisibleTo(win)) << "raw values are not shown: " << p.code;
        }
        for (const PanelTable *other : AllPanelTables())
            if (other != t && !other->points.empty())
                EXPECT_FALSE(W("lblDispData", other->points.front().code));
        EXPECT_EQ(W<QTabWidget>("sstChamberInfo", t->interfaceId())->count(), ChamberTabCaptions().size());
        win->Model().Form_Unload();
        delete win->parentWidget();
    }
}

// The widgets follow the model and hand the operator's clicks to it.
TEST_F(ChamberView, clicksReachTheModelAndItsChangesShow)
{
    TcpSim sim;
    ASSERT_TRUE(sim.Start({ QStringLiteral("R? 499=>42") }));
    Commands(4, { { 499, QStringLiteral(":R? 499:1:499") } });
    Open(4, 1, sim.Setup());
    auto *message = W<QPlainTextEdit>("txtMessage");
    ASSERT_TRUE(message);

    // The Profiles tab enables its page.
    EXPECT_FALSE(W<QPushButton>("cmdNProfile", 1)->isEnabled());
    W<QTabWidget>("sstChamberInfo", 4)->setCurrentIndex(5);
    ASSERT_TRUE(W<QPushButton>("cmdNProfile", 1)->isEnabled());
    W<QPushButton>("cmdNProfile", 1)->click();
    EXPECT_TRUE(message->toPlainText().contains(
        QStringLiteral("Chamber must be communicating to use this profile function")))
        << message->toPlainText().toStdString();

    auto *connect = win->findChild<QToolButton *>(QStringLiteral("tbrChamber_Connect"));
    ASSERT_TRUE(connect);
    DescriptionChanges heard;
    ASSERT_TRUE(heard.Listening());
    connect->click();
    auto *port = win->findChild<QLabel *>(QStringLiteral("stsCaption1_PortInfo"));
    ASSERT_TRUE(port);
    EXPECT_TRUE(QTest::qWaitFor([&] { return win->Model().Cntrlr().ConStatus(); }, 20000));
    win->Model().tmrStatus_Timer();
    EXPECT_EQ(port->text(),
        win->Model().Controls().Panel(QStringLiteral("stsCaption1"), -1, QStringLiteral("PortInfo")).text);
    EXPECT_TRUE(port->text().endsWith(QStringLiteral(" : Connected"))) << port->text().toStdString();
    // Read by its name ("Port"), the panel tells its text as its description, each change told.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(port)->text(QAccessible::Description), port->text().trimmed());
    ASSERT_FALSE(heard.Of(port).isEmpty());
    EXPECT_EQ(heard.Of(port).last(), port->text().trimmed());

    // Connected, the window refuses to close.
    win->parentWidget()->close();
    EXPECT_TRUE(win->isVisible());
}

// A keyboard move through either step list shows the detail of the step it lands on, as a click does.
TEST_F(ChamberView, stepListsFollowTheKeyboard)
{
    const int model = 5;
    StepCompiler compiler;
    ASSERT_NO_FATAL_FAILURE(OpenConnectedWithSteps(model, compiler));
    ChamberWindowModel &m = win->Model();
    clsChamberCntrl &l = m.Cntrlr();
    W<QTabWidget>("sstChamberInfo", model)->setCurrentIndex(5);
    m.PFillProfileList(model, l.ProfileTitle(), l.GetProfileDisplay(), QStringLiteral("lvwProfile"));

    const struct {
        int action;
        const char *list, *detail;
    } views[] = { { 3, "lvwProfile", "lvwStepData" }, { 4, "lvwRunProfile", "lvwRunStep" } };
    for (const auto &v : views) {
        SCOPED_TRACE(v.list);
        m.PProfileAction(v.action);
        QCoreApplication::processEvents();
        auto *list = W<QTreeWidget>(v.list);
        auto *detail = W<QTreeWidget>(v.detail);
        ASSERT_TRUE(list && detail);
        ASSERT_TRUE(list->isVisible());
        const auto shown = [&] {
            return detail->topLevelItemCount() == 1
                ? detail->topLevelItem(0)->text(0) + u'/' + detail->topLevelItem(0)->text(1)
                : QStringLiteral("%1 rows").arg(detail->topLevelItemCount());
        };
        EXPECT_EQ(shown(), "1/25");
        list->setFocus();
        const struct {
            Qt::Key key;
            const char *detail;
        } moves[] = { { Qt::Key_Down, "2/50" }, { Qt::Key_Down, "3/75" }, { Qt::Key_Down, "3/75" },
            { Qt::Key_Up, "2/50" }, { Qt::Key_Home, "1/25" } };
        for (const auto &mv : moves) {
            QTest::keyClick(list, mv.key);
            EXPECT_EQ(shown(), QLatin1String(mv.detail)) << "after key " << mv.key;
            EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()) + 1, QString(QLatin1String(mv.detail)).left(1).toInt());
        }
        // A mouse click still works after the keyboard, and the keyboard goes on from the clicked row.
        const QRect third = list->visualItemRect(list->topLevelItem(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
        EXPECT_EQ(shown(), "3/75");
        QTest::keyClick(list, Qt::Key_Up);
        EXPECT_EQ(shown(), "2/50");
        m.cmdProfView_Click(0); // back to the download page, for the other view
    }
    m.Cntrlr().setProfileCompiler(nullptr); // the compiler goes with this test
}

// The key pad takes the panel's place: the typed number shows in a display box as wide as the keys,
// and the keys take the room the panel had (whatever the font).
TEST_F(ChamberView, keyPadShowsItsEntryInABoxAndFillsThePanelsPlace)
{
    Open(1);
    ChamberWindowModel &m = win->Model();
    m.Controls().SetCaption(QStringLiteral("lblDataTitle"), -1, QStringLiteral("Ch 1 Set Point"));
    m.PShowKeyPad(true);
    m.Controls().SetCaption(QStringLiteral("lblReadout"), -1, QStringLiteral("37.5"));
    QCoreApplication::processEvents();
    auto *frame = W("fraKeyPadEntry");
    auto *readout = W<QLabel>("lblReadout");
    auto *keys = W("fraKeyPad");
    ASSERT_TRUE(frame && readout && keys);
    ASSERT_TRUE(frame->isVisible() && readout->isVisible() && keys->isVisible());
    EXPECT_NE(readout->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(readout->autoFillBackground());
    EXPECT_EQ(readout->text(), QStringLiteral("37.5"));
    EXPECT_TRUE(readout->alignment() & Qt::AlignRight);
    const QRect r(readout->mapTo(frame, QPoint(0, 0)), readout->size());
    const QRect k(keys->mapTo(frame, QPoint(0, 0)), keys->size());
    EXPECT_EQ(r.left(), k.left());
    EXPECT_EQ(r.right(), k.right());
    EXPECT_GE(k.width(), frame->width() * 9 / 10);
    EXPECT_GE(k.height(), frame->height() / 2);
    // Every key has its share of the pad: the digits are as large as the control keys beside them.
    EXPECT_EQ(W("cmdNumber", 7)->height(), W("cmdCntrl", 0)->height());
    EXPECT_GE(W("cmdNumber", 7)->width() * 4, k.width() * 8 / 10);
    m.cmdCntrl_Click(0);
}

namespace
{

// Every control a screen reader is told has the focus while it is not shown, and every list that
// tells of its current row as focused while it does not have the focus, by its object name.
class FalseFocusHeard
{
public:
    FalseFocusHeard()
        : m_events([this](QAccessibleEvent *e) {
            auto *w = qobject_cast<QWidget *>(e->object());
            if (e->type() == QAccessible::Focus && w
                && (!w->isVisible() || (e->child() >= 0 && QApplication::focusWidget() != w)))
                m_heard << w->objectName();
        })
    {
    }
    bool Listening() const { return m_events.Listening(); }
    QStringList Take() { return std::exchange(m_heard, {}); }

private:
    QStringList m_heard;
    AccessibilityEvents m_events;
};

// Counts the key presses that reach a control, with the text they carry.
class KeysReaching : public QObject
{
public:
    explicit KeysReaching(QWidget *w) { w->installEventFilter(this); }
    QString typed;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress)
            typed += static_cast<QKeyEvent *>(e)->text();
        return false;
    }
};

// Types the text through the window, a key at a time, as the operator's keyboard does.
void TypeInto(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

} // namespace

// The key pad takes the digits, the point, the sign, Enter and the letter l wherever the focus is in
// the chamber window while it is open: on a key of its own, on the tool bar, on the window's frame.
// It opens with the focus on one of its keys, however it was opened; the keys typed while it is
// closed reach the focused control as they were typed.
TEST_F(ChamberView, keyPadTakesTheKeysWhereverTheFocusIsInTheWindow)
{
    Commands(1, { { 199, QStringLiteral(":R? 199:1:199") }, { 106, {}, QStringLiteral(":W 106,#:1:WRITE"), true } });
    Open(1);
    ChamberWindowModel &m = win->Model();
    clsChamberCntrl &l = m.Cntrlr();
    ASSERT_NO_FATAL_FAILURE(Connect());
    l.setR1L(-100);
    l.setR1H(537.3f);
    l.setR1ScaleDiv(10);
    const auto sent = [&] {
        QStringList out;
        while (l.WriteMode())
            out << l.NextCMD();
        return out;
    };
    host->area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host->area));
    QWindow *keys = host->area.windowHandle();
    FalseFocusHeard hidden;
    ASSERT_TRUE(hidden.Listening());

    auto *change = W<QPushButton>("cmdChange", 106);
    auto *frame = W("fraKeyPadEntry");
    auto *connect = win->findChild<QToolButton *>(QStringLiteral("tbrChamber_Connect"));
    auto *sub = qobject_cast<QMdiSubWindow *>(win->parentWidget());
    ASSERT_TRUE(change && frame && connect && sub);
    KeysReaching atConnect(connect);
    const auto inKeyPad = [&] {
        QWidget *f = QApplication::focusWidget();
        return f && f->isVisible() && frame->isAncestorOf(f);
    };
    const struct {
        const char *where;
        QWidget *focus; // where the focus is put once the key pad is open; nullptr: left where it went
        const char *typed;
        const char *sent;
    } entries[] = {
        { "a key of the key pad", nullptr, "30\r", "1:W 106,300:1:WRITE" },
        { "the tool bar", connect, "-12.5\r", "1:W 106,125:1:WRITE" },
        { "the tool bar, with the letter l", connect, "42l", "1:W 106,420:1:WRITE" },
        { "the window's frame", sub, "7.5\r", "1:W 106,75:1:WRITE" },
    };
    for (const auto &e : entries) {
        SCOPED_TRACE(e.where);
        m.PEnableCmdButton(106);
        ASSERT_TRUE(change->isVisible() && change->isEnabled());
        // Opened from the keyboard: Space on the focused button.
        change->setFocus(Qt::TabFocusReason);
        QTest::keyClick(keys, Qt::Key_Space);
        ASSERT_TRUE(m.KeyPadOpen());
        EXPECT_TRUE(inKeyPad()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
        if (e.focus)
            e.focus->setFocus(Qt::OtherFocusReason);
        for (const char *c = e.typed; *c; ++c) {
            if (*c == '\r')
                QTest::keyClick(keys, Qt::Key_Return);
            else
                QTest::keyClick(keys, *c);
        }
        EXPECT_FALSE(m.KeyPadOpen());
        if (m.KeyPadOpen())
            m.cmdCntrl_Click(0); // so that the next entry starts as the operator's would
        EXPECT_EQ(sent(), QStringList { QLatin1String(e.sent) })
            << m.Controls().Caption(QStringLiteral("txtMessage")).toStdString();
        QWidget *f = QApplication::focusWidget();
        EXPECT_TRUE(f && f->isVisible() && win->isAncestorOf(f));
    }
    EXPECT_EQ(atConnect.typed, QString()) << "keys the key pad took reached the tool bar";

    // Opened by the mouse, three times over: the third entry is checked as the first was.
    QStringList written;
    for (const char *typed : { "25", "26", "9999" }) {
        SCOPED_TRACE(typed);
        m.PEnableCmdButton(106);
        QTest::mouseClick(change, Qt::LeftButton);
        ASSERT_TRUE(m.KeyPadOpen());
        EXPECT_TRUE(inKeyPad());
        TypeInto(keys, QLatin1String(typed));
        QTest::keyClick(keys, Qt::Key_Enter);
        EXPECT_FALSE(m.KeyPadOpen());
        if (m.KeyPadOpen())
            m.cmdCntrl_Click(0);
        written << sent();
    }
    EXPECT_EQ(written, QStringList({ "1:W 106,250:1:WRITE", "1:W 106,260:1:WRITE" }));
    EXPECT_TRUE(m.Controls().Caption(QStringLiteral("txtMessage")).contains(QStringLiteral("Entry is Out of Bound Limits")))
        << m.Controls().Caption(QStringLiteral("txtMessage")).toStdString();

    // Closed, the key pad takes nothing: the keys reach the focused control unchanged.
    connect->setFocus(Qt::OtherFocusReason);
    TypeInto(keys, QStringLiteral("30.l+"));
    QTest::keyClick(keys, Qt::Key_Return);
    EXPECT_EQ(atConnect.typed, QStringLiteral("30.l+\r"));
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(m.Controls().Caption(QStringLiteral("lblReadout")), QString());
    EXPECT_EQ(hidden.Take(), QStringList());
}

// A button that hides its own view, pressed from the keyboard, hands the focus to the button that
// shows the view again, never leaving it on a hidden control; Tab leaves the run-parameter grid for
// the next control (the arrows move between its cells), and Shift+Tab comes back to it and leaves it.
TEST_F(ChamberView, profileViewsHandTheFocusBackAndTabLeavesTheRunGrid)
{
    const int model = 5;
    StepCompiler compiler;
    ASSERT_NO_FATAL_FAILURE(OpenConnectedWithSteps(model, compiler));
    ChamberWindowModel &m = win->Model();
    clsChamberCntrl &l = m.Cntrlr();
    l.setScaleSet(-1);
    W<QTabWidget>("sstChamberInfo", model)->setCurrentIndex(5);
    m.PFillProfileList(model, l.ProfileTitle(), l.GetProfileDisplay(), QStringLiteral("lvwProfile"));
    host->area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host->area));
    QWindow *keys = host->area.windowHandle();
    FalseFocusHeard hidden;
    ASSERT_TRUE(hidden.Listening());

    const struct {
        int opener;
        const char *view, *back;
    } views[] = { { 3, "fraProfileView", "cmdProfView" }, { 4, "fraRunProfile", "cmdProfCntrl" } };
    for (const auto &v : views) {
        SCOPED_TRACE(v.view);
        auto *opener = W<QPushButton>("cmdNProfile", v.opener);
        auto *back = W<QPushButton>(v.back, 0);
        ASSERT_TRUE(opener && back);
        opener->setFocus(Qt::TabFocusReason);
        QTest::keyClick(keys, Qt::Key_Space);
        ASSERT_TRUE(W(v.view)->isVisible());
        ASSERT_TRUE(back->isVisible() && back->isEnabled());
        back->setFocus(Qt::TabFocusReason);
        QTest::keyClick(keys, Qt::Key_Space);
        EXPECT_FALSE(W(v.view)->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), opener)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        EXPECT_EQ(hidden.Take(), QStringList());
    }

    // The run-control view again, with its grid of run parameters.
    auto *opener = W<QPushButton>("cmdNProfile", 4);
    opener->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keys, Qt::Key_Space);
    auto *grid = W<QTableWidget>("msFGRunParm6");
    ASSERT_TRUE(grid && grid->isVisible());
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keys, Qt::Key_Tab);
    QWidget *after = QApplication::focusWidget();
    EXPECT_NE(after, grid);
    EXPECT_TRUE(after && after->isVisible());
    QTest::keyClick(keys, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(keys, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), grid);
    // Inside the grid the arrows move from cell to cell.
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(0, 0);
    QTest::keyClick(keys, Qt::Key_Right);
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(hidden.Take(), QStringList());
    m.Cntrlr().setProfileCompiler(nullptr); // the compiler goes with this test
}

// The Thermotron's auxiliary outputs are edited from the window's keys: "Edit Aux 1" opens the group
// for editing, Space ticks its outputs, and "Set Aux 1" writes the group's value.
TEST_F(ChamberView, auxOutputsAreEditedAndSentFromTheKeyboard)
{
    Commands(8, { { 899, QStringLiteral(":R? 899:1:899") }, { 817, {}, QStringLiteral(":W 817,#:1:WRITE"), true } });
    Open(8);
    ChamberWindowModel &m = win->Model();
    clsChamberCntrl &l = m.Cntrlr();
    ASSERT_NO_FATAL_FAILURE(Connect());
    W<QTabWidget>("sstChamberInfo", 8)->setCurrentIndex(4); // "Events", whose first page is the outputs
    host->area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host->area));
    QWindow *keys = host->area.windowHandle();
    auto *edit = W<QPushButton>("cmdAuxMod", 817);
    ASSERT_TRUE(edit && edit->isVisible());
    const auto press = [&](QWidget *w) {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(keys, Qt::Key_Space);
    };
    press(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("Set Aux 1"));
    for (int output : { 0, 2 }) {
        auto *box = W<QCheckBox>("chkAux1", output);
        ASSERT_TRUE(box && box->isEnabled());
        press(box);
    }
    EXPECT_EQ(W<QLabel>("lblAuxGrp", 1)->text(), QStringLiteral("5"));
    press(edit);
    QStringList sent;
    while (l.WriteMode())
        sent << l.NextCMD();
    EXPECT_EQ(sent, QStringList { QStringLiteral("1:W 817,5:1:WRITE") });
    EXPECT_EQ(edit->text(), QStringLiteral("Edit Aux 1"));
    EXPECT_FALSE(W("chkAux1", 0)->isEnabled());
}

namespace
{

// The Yokogawa's mode labels, by index, with the text each shows.
const char *const kModeLabelTexts[] = { "RST", "PRG", "LOC", "HLD", "MAN1", "MAN2" };

// A connected Yokogawa window whose command set writes the run, hold and manual keys, in front with the
// keys going to it.
struct YokogawaView : ChamberView {
    QWindow *keys = nullptr;

    void OpenYokogawa(bool connected = true)
    {
        QList<TestCmd> rows { { 699, QStringLiteral(":R? 699:1:699") } };
        for (int key : { 611, 612, 614, 615 })
            rows << TestCmd { key, {}, QStringLiteral(":W %1,#:1:WRITE").arg(key), true };
        Commands(6, rows);
        Open(6);
        if (connected)
            ASSERT_NO_FATAL_FAILURE(Connect());
        host->area.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host->area));
        keys = host->area.windowHandle();
    }
    QWidget *Mode(int index) { return W("lblMode6", index); }
    QStringList Sent()
    {
        QStringList out;
        clsChamberCntrl &l = win->Model().Cntrlr();
        while (l.WriteMode())
            out << l.NextCMD();
        return out;
    }
    QString Message() { return win->Model().Controls().Caption(QStringLiteral("txtMessage")); }
    // The controls Tab (or Shift+Tab) stops on from the focused one, once round the window.
    QStringList Ring(bool back)
    {
        QStringList ring;
        QWidget *start = QApplication::focusWidget();
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(keys, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget *f = QApplication::focusWidget();
            if (!f || f == start)
                break;
            const int index = f->property("index").isValid() ? f->property("index").toInt() : -1;
            ring << (f->objectName() + (index >= 0 ? QStringLiteral("[%1]").arg(index) : QString()));
        }
        return ring;
    }
};

// What a screen reader's press of the control does.
void PressAsAScreenReader(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    ASSERT_TRUE(a && a->actionInterface());
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

// Space and Return on a Yokogawa mode label, and a screen reader's press, do what its click does:
// the same command, the same refusals.
TEST_F(YokogawaView, modeLabelsAnswerSpaceAndReturnAsTheirClick)
{
    ASSERT_NO_FATAL_FAILURE(OpenYokogawa());
    ChamberWindowModel &m = win->Model();
    const struct {
        const char *what;
        int label;
        quint32 prg, own; // the colours of "PRG" and of the label before the press
        QStringList sent;
        const char *message; // the message line after it
    } cases[] = {
        { "RST while white: reset mode", 0, kOleWhite, kOleWhite, { "1:W 611,0:1:WRITE" }, "" },
        { "RST while lit: nothing to do", 0, kOleWhite, kOleGreen, {}, "" },
        { "PRG: nothing", 1, kOleGreen, kOleGreen, {}, "" },
        { "LOC while white: local mode", 2, kOleWhite, kOleWhite, { "1:W 611,2:1:WRITE" }, "" },
        { "HLD in program mode: hold", 3, kOleGreen, kOleWhite, { "1:W 612,1:1:WRITE" }, "" },
        { "HLD lit in program mode: resume", 3, kOleGreen, kOleGreen, { "1:W 612,0:1:WRITE" }, "" },
        { "HLD outside program mode", 3, kOleWhite, kOleWhite, {},
            " Must be in program mode to use the HOLD Function." },
        { "MAN1 while white", 4, kOleWhite, kOleWhite, { "1:W 614,1:1:WRITE" }, "" },
        { "MAN2 while lit", 5, kOleWhite, kOleGreen, { "1:W 615,0:1:WRITE" }, "" },
    };
    enum Way { Click, Space, Return, Enter, ScreenReader };
    for (const auto &c : cases)
        for (const Way way : { Click, Space, Return, Enter, ScreenReader }) {
            SCOPED_TRACE(testing::Message() << c.what << ", way " << int(way));
            m.Controls().SetBackColor(QStringLiteral("lblMode6"), 1, c.prg);
            m.Controls().SetBackColor(QStringLiteral("lblMode6"), c.label, c.own);
            m.Controls().SetCaption(QStringLiteral("txtMessage"), -1, QStringLiteral("before"));
            QWidget *label = Mode(c.label);
            ASSERT_TRUE(label && label->isVisible() && label->isEnabled());
            if (way == Click) {
                QTest::mouseClick(label, Qt::LeftButton);
            } else if (way == ScreenReader) {
                ASSERT_NO_FATAL_FAILURE(PressAsAScreenReader(label));
            } else {
                label->setFocus(Qt::TabFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), label);
                QTest::keyClick(keys, way == Space ? Qt::Key_Space : (way == Return ? Qt::Key_Return : Qt::Key_Enter),
                    way == Enter ? Qt::KeypadModifier : Qt::NoModifier);
            }
            EXPECT_EQ(Sent(), c.sent);
            EXPECT_EQ(Message(), QLatin1String(c.message));
        }

    // Other keys on a label act on nothing.
    Mode(0)->setFocus(Qt::TabFocusReason);
    m.Controls().SetBackColor(QStringLiteral("lblMode6"), 0, kOleWhite);
    for (const Qt::Key key : { Qt::Key_A, Qt::Key_Down, Qt::Key_Escape })
        QTest::keyClick(keys, key);
    QTest::keyClick(keys, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Sent(), QStringList());

    // A label disabled (its frame, while a profile runs) takes neither a click nor the focus.
    m.Controls().SetEnabled(QStringLiteral("fraPanel"), 6, false);
    m.Controls().SetCaption(QStringLiteral("txtMessage"), -1, QStringLiteral("before"));
    QTest::mouseClick(Mode(0), Qt::LeftButton);
    Mode(0)->setFocus(Qt::TabFocusReason);
    EXPECT_NE(QApplication::focusWidget(), Mode(0));
    ASSERT_NO_FATAL_FAILURE(PressAsAScreenReader(Mode(0)));
    EXPECT_EQ(Sent(), QStringList());
    EXPECT_EQ(Message(), QStringLiteral("before"));
}

// Until the chamber is connected the status frame is disabled: its labels take neither the keys nor a
// click. Enabled while the link is not yet communicating, each label's keys give the click's refusal.
TEST_F(YokogawaView, modeLabelsOfAChamberNotConnected)
{
    ASSERT_NO_FATAL_FAILURE(OpenYokogawa(false));
    ChamberWindowModel &m = win->Model();
    m.Controls().SetCaption(QStringLiteral("txtMessage"), -1, QString());
    for (int label = 0; label < 6; ++label) {
        SCOPED_TRACE(kModeLabelTexts[label]);
        EXPECT_FALSE(Mode(label)->isEnabled());
        Mode(label)->setFocus(Qt::TabFocusReason);
        EXPECT_NE(QApplication::focusWidget(), Mode(label));
        QTest::mouseClick(Mode(label), Qt::LeftButton);
        EXPECT_EQ(Message(), QString());
    }
    // As the connect handler enables it.
    m.Controls().SetEnabled(QStringLiteral("fraPanel"), 6, true);
    for (int label = 0; label < 6; ++label)
        for (const Qt::Key key : { Qt::Key_Space, Qt::Key_Return }) {
            SCOPED_TRACE(testing::Message() << kModeLabelTexts[label] << " key " << key);
            m.Controls().SetCaption(QStringLiteral("txtMessage"), -1, QString());
            Mode(label)->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), Mode(label));
            QTest::keyClick(keys, key);
            EXPECT_EQ(Message(),
                QStringLiteral("  Chamber must be communicating to use this function, connect to a chamber first."));
        }
    EXPECT_EQ(Sent(), QStringList());
}

// The mode labels are Tab stops, both ways, in the order they show, after the channels' buttons
// above them; a screen reader reads each as a button named by its text; a click still leaves the
// focus where it was.
TEST_F(YokogawaView, modeLabelsAreTabStopsReadAsButtons)
{
    ASSERT_NO_FATAL_FAILURE(OpenYokogawa());
    ChamberWindowModel &m = win->Model();
    for (int code : { 629, 645 })
        m.PEnableCmdButton(code);
    const QStringList labels
        = { "lblMode6[0]", "lblMode6[1]", "lblMode6[2]", "lblMode6[3]", "lblMode6[4]", "lblMode6[5]" };
    auto *row = W<QTabWidget>("sstChamberInfo", 6)->tabBar();
    row->setFocus(Qt::TabFocusReason);
    const QStringList forth = Ring(false);
    const qsizetype first = forth.indexOf(labels.first());
    ASSERT_GE(first, 0) << forth.join(u' ').toStdString();
    EXPECT_EQ(forth.mid(first, 6), labels) << forth.join(u' ').toStdString();
    EXPECT_GT(first, forth.indexOf(QStringLiteral("cmdChange[645]")));
    EXPECT_GT(forth.indexOf(QStringLiteral("cmdChange[645]")), forth.indexOf(QStringLiteral("cmdChange[629]")));
    QStringList reversed(labels.rbegin(), labels.rend());
    row->setFocus(Qt::TabFocusReason);
    const QStringList back = Ring(true);
    const qsizetype last = back.indexOf(labels.last());
    ASSERT_GE(last, 0) << back.join(u' ').toStdString();
    EXPECT_EQ(back.mid(last, 6), reversed) << back.join(u' ').toStdString();

    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kModeLabelTexts[i]);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(Mode(i));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->role(), QAccessible::Button);
        EXPECT_EQ(a->text(QAccessible::Name), QLatin1String(kModeLabelTexts[i]));
        EXPECT_TRUE(a->state().focusable);
    }
    EXPECT_EQ(AccessibleNameFaults(win).join(u'\n'), QString());

    // The mouse path as it was: a click takes no focus, the pointer turns to the arrow over a label.
    row->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(Mode(1), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), row);
    QTest::mouseMove(Mode(3));
    EXPECT_EQ(win->cursor().shape(), Qt::UpArrowCursor);
    QTest::mouseMove(Mode(1));
    EXPECT_EQ(win->cursor().shape(), Qt::ArrowCursor);
}

// A mode label disabled or hidden while it has the focus hands the focus to a shown control of its
// own window.
TEST_F(YokogawaView, aModeLabelThatLosesItsPlaceHandsTheFocusOnInItsWindow)
{
    ASSERT_NO_FATAL_FAILURE(OpenYokogawa());
    ChamberWindowModel &m = win->Model();
    FalseFocusHeard hidden;
    ASSERT_TRUE(hidden.Listening());
    const struct {
        const char *what;
        std::function<void()> take, giveBack;
    } cases[] = {
        { "its frame disabled, as a profile run starts",
            [&] { m.Controls().SetEnabled(QStringLiteral("fraPanel"), 6, false); },
            [&] { m.Controls().SetEnabled(QStringLiteral("fraPanel"), 6, true); } },
        { "the label disabled", [&] { m.Controls().SetEnabled(QStringLiteral("lblMode6"), 3, false); },
            [&] { m.Controls().SetEnabled(QStringLiteral("lblMode6"), 3, true); } },
        { "the key pad over the panel", [&] { m.PShowKeyPad(true); }, [&] { m.cmdCntrl_Click(0); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Mode(3)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), Mode(3));
        c.take();
        const auto inWindow = [&] {
            QWidget *f = QApplication::focusWidget();
            return f && f->isVisible() && f->isEnabled() && win->parentWidget()->isAncestorOf(f);
        };
        EXPECT_TRUE(QTest::qWaitFor(inWindow, 5000))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
        EXPECT_EQ(hidden.Take(), QStringList());
        c.giveBack();
        QCoreApplication::processEvents();
    }
}

// The tab rows of the window are read by the page in front: each change of page, by the keys or by
// the window itself, is told to a screen reader once, with the new page's caption.
TEST_F(YokogawaView, tabRowsAreReadByThePageInFront)
{
    ASSERT_NO_FATAL_FAILURE(OpenYokogawa());
    ChamberWindowModel &m = win->Model();
    NameChanges heard;
    ASSERT_TRUE(heard.Listening());
    auto *tabs = W<QTabWidget>("sstChamberInfo", 6);
    QTabBar *row = tabs->tabBar();
    auto *events = W<QTabBar>("tbInfoDisp", 6);
    ASSERT_TRUE(events && events->count() >= 2);
    const auto name = [](QTabBar *r) { return QAccessible::queryAccessibleInterface(r)->text(QAccessible::Name); };
    const auto told = [&](QTabBar *r) {
        QStringList out;
        for (const NameChanges::Heard &h : heard.Of(r))
            if (h.kind == QAccessible::NameChanged)
                out << h.text + (h.repeat ? QStringLiteral(" (again)") : QString());
        return out;
    };
    EXPECT_EQ(name(row), QStringLiteral("Process Data")); // as a screen reader first meets it
    EXPECT_EQ(name(events), events->tabText(0));

    row->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keys, Qt::Key_Right);
    QTest::keyClick(keys, Qt::Key_Right);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(name(row), QStringLiteral("Alarms"));
    EXPECT_EQ(row->accessibleName(), QStringLiteral("Alarms"));
    EXPECT_EQ(told(row), QStringList({ "Graph", "Alarms" }));

    // Turned by the window (as a key pad's Cancel brings its page back), the row's signals quiet.
    m.Controls().SetValue(QStringLiteral("sstChamberInfo"), 6, 4); // "Events"
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 4);
    EXPECT_EQ(told(row), QStringList({ "Graph", "Alarms", "Events" }));
    QTest::keyClick(keys, Qt::Key_Left); // "Logging"
    QTest::keyClick(keys, Qt::Key_Right);
    QCoreApplication::processEvents();
    ASSERT_TRUE(events->isVisible());
    EXPECT_EQ(told(row), QStringList({ "Graph", "Alarms", "Events", "Logging", "Events" }));
    m.Controls().SetValue(QStringLiteral("tbInfoDisp"), 6, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told(events).isEmpty(); }, 5000));
    EXPECT_EQ(events->currentIndex(), 1);
    EXPECT_EQ(told(events), QStringList { events->tabText(1).remove(u'&') });
    EXPECT_EQ(name(events), events->tabText(1).remove(u'&'));

    // A redraw with no change tells nothing more.
    win->update();
    row->update();
    events->update();
    QTest::qWait(50);
    EXPECT_EQ(told(row), QStringList({ "Graph", "Alarms", "Events", "Logging", "Events" }));
    EXPECT_EQ(told(events).size(), 1);
}

// Not a test: saves a picture of every page of every model's window into the folder named by
// MERVANE32_SHOTS, for a look at the layout (run with --gtest_also_run_disabled_tests).
TEST_F(ChamberView, DISABLED_screenshotsOfEveryModelsPages)
{
    const QString dir = qEnvironmentVariable("MERVANE32_SHOTS", QDir::tempPath());
    for (const PanelTable *t : AllPanelTables()) {
        Open(t->interfaceId());
        QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(win->parentWidget());
        auto *tabs = W<QTabWidget>("sstChamberInfo", t->interfaceId());
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            sub->grab().save(
                QStringLiteral("%1/chamber-%2-tab%3.png").arg(dir).arg(t->interfaceId()).arg(tab));
        }
        // The key pad, as a set point change opens it, with a number typed.
        ChamberWindowModel &m = win->Model();
        tabs->setCurrentIndex(0);
        m.Controls().SetCaption(QStringLiteral("lblDataTitle"), -1, QStringLiteral("Ch 1 Set Point"));
        m.Controls().SetCaption(QStringLiteral("lblDataValue"), -1, QStringLiteral("25.0"));
        m.PShowKeyPad(true);
        m.Controls().SetCaption(QStringLiteral("lblReadout"), -1, QStringLiteral("37.5"));
        QCoreApplication::processEvents();
        sub->grab().save(QStringLiteral("%1/chamber-%2-keypad.png").arg(dir).arg(t->interfaceId()));
        m.cmdCntrl_Click(0);
        win->Model().Form_Unload();
        delete sub;
    }
}
