#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "../chamber/ChamberRig.h"
#include "chamber/panels/PanelTable.h"
#include "chamberui/frmChamber.h"
#include "coreui/MainWindowServices.h"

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
        if (win) {
            win->Model().PDisconnectChamber(false);
            win->parentWidget()->close();
        }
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
    connect->click();
    auto *port = win->findChild<QLabel *>(QStringLiteral("stsCaption1_PortInfo"));
    ASSERT_TRUE(port);
    EXPECT_TRUE(QTest::qWaitFor([&] { return win->Model().Cntrlr().ConStatus(); }, 20000));
    win->Model().tmrStatus_Timer();
    EXPECT_EQ(port->text(),
        win->Model().Controls().Panel(QStringLiteral("stsCaption1"), -1, QStringLiteral("PortInfo")).text);
    EXPECT_TRUE(port->text().endsWith(QStringLiteral(" : Connected"))) << port->text().toStdString();

    // Connected, the window refuses to close.
    win->parentWidget()->close();
    EXPECT_TRUE(win->isVisible());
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
        win->Model().Form_Unload();
        delete sub;
    }
}
