#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

#include "../chamber/ChamberRig.h"
#include "AccessibleNames.h"
#include "chamber/panels/PanelTable.h"
#include "chamberui/frmChamber.h"
#include "coreui/MainWindowServices.h"
#include "link/PortForm.h"
#include "link/ProfileCompiler.h"

namespace
{

// The main window as the chamber windows see it: an MDI area to open in.
class MdiHost : public MainWindowServices
{
public:
    MdiHost()
    {
        area.resize(1000, 760);
        area.show();
    }
    void PShowStatusMsg(const QString &, bool) override { }
    QMdiArea *MdiArea() const override { return const_cast<QMdiArea *>(&area); }
    QMdiArea area;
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
    template <typename T = QWidget> T *W(const char *name, int index = -1)
    {
        return qobject_cast<T *>(win->Control(QLatin1String(name), index));
    }
};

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
    ASSERT_TRUE(Dba({ QStringLiteral("delete from tblAControllerOptions where ControllerID = %1").arg(model),
        QStringLiteral("insert into tblAControllerOptions (ControllerID, ProfileNum, ProfileMaxSteps, "
                       "ProfileStepRange, ProfileStepTitle, ProfileEnabled, ScaleAdjust) values (%1, 1, 99, "
                       "'1|99', '[StepNum],[CH1SP],[Detail]', -1, 10)")
            .arg(model) }));
    Commands(model, { { 599, QStringLiteral(":R? 599:1:599") } });
    StepCompiler compiler;
    Open(model);
    ChamberWindowModel &m = win->Model();
    m.Cntrlr().setProfileCompiler(&compiler);
    clsChamberCntrl &l = m.Cntrlr();
    l.setComPortLoaded(true);
    l.setPortOpen(true);
    for (int i = 0; i <= l.PollList().size() && !l.ConStatus(); ++i)
        l.NextCMD();
    ASSERT_TRUE(l.ConStatus());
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
