// The wizard windows as the operator meets them: opened from the main window's menus, driven through
// their widgets (keys typed into the boxes, rows clicked in the lists, the key pad's buttons), and the
// chamber they define opened and connected to the controller simulator.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>

#include "../chamber/ChamberRig.h"
#include "../shell/MainWindowFixture.h"
#include "FocusWalk.h"
#include "core/AppGlobals.h"
#include "core/ControllerModels.h"
#include "link/LinkParts.h"
#include "wizards/KeyPadPanel.h"
#include "wizards/NumericKeyPad.h"
#include "wizards/WizListView.h"
#include "wizards/WizardsPeer.h"
#include "wizards/frmAddChamberWiz.h"
#include "wizards/frmAddPortWiz.h"
#include "wizards/frmAutoLoadWiz.h"

namespace
{

struct WizardWindow : MainWindowFixture {
    std::unique_ptr<TcpSim> sim;
    QPointer<frmChamber> chamber;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        RegisterLinkParts();
        RegisterWizardsParts();
    }
    void TearDown() override
    {
        if (chamber && chamber->Model().PortDriverLoaded()) {
            chamber->Model().PDisconnectChamber(false);
            WaitFor([&] { return !chamber->Model().Cntrlr().ComPortLoaded(); }, 10000);
        }
        GI_intChamberOp = GI_intPortOp = 0;
        MainWindowFixture::TearDown();
    }

    frmAddChamberWiz *Wizard() { return FChamberWizardWindow(); }

    // Clicks the row of the list whose key is tag, as the mouse does.
    void ClickTag(const QString &list, qint32 tag)
    {
        frmAddChamberWiz *wiz = Wizard();
        const WizList &l = wiz->Wizard().List(list);
        int row = -1;
        for (int i = 0; i < l.rows.size() && row < 0; ++i)
            if (l.rows.at(i).tag.toString().toInt() == tag)
                row = i;
        ASSERT_GE(row, 0) << list.toStdString() << " has no row " << tag;
        WizListView *view = wiz->ListView(list);
        ASSERT_TRUE(view->isVisible()) << list.toStdString();
        QTreeWidgetItem *item = view->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        view->scrollToItem(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(item).center());
    }
    void Next() { Wizard()->cmdNav[2]->click(); }
    QString Line() { return Wizard()->lblMessage->text(); }
    int Step() { return Wizard()->Wizard().Step(); }
};

} // namespace

TEST_F(WizardWindow, definedFromTheMenuTheChamberOpensAndConnectsToTheSimulator)
{
    sim = std::make_unique<TcpSim>();
    ASSERT_TRUE(sim->Start({ QStringLiteral("CH?=>1"), QStringLiteral("SP?=>25.0;30.0") }));
    const qint32 port = AddPort(ToId(CommMethod::TcpIp), sim->Setup(), QStringLiteral("SIM LAB"));
    Sql({ QStringLiteral("DELETE FROM tblAControllerCmds WHERE ControllerID = 1"),
        QStringLiteral(
            "INSERT INTO tblAControllerCmds (ControllerID, TH, RetAddr, ASCREAD, ASCWRITE, MBusReaD, "
            "MBusWRite, RD, WR, ArgOnWR, RDafterWR, Description) VALUES "
            "(1, -1, 100, ':CH?:1:100', '', ':CH?:1:100', '', -1, 0, 0, 0, '')") });
    Start();

    main->mnuCControl[1]->trigger();
    ASSERT_NE(Wizard(), nullptr);
    EXPECT_EQ(GI_intChamberOp, 1);
    EXPECT_EQ(Wizard()->windowTitle(), QStringLiteral("Define A Chamber"));
    EXPECT_TRUE(Wizard()->fraStep[0]->isVisible());
    EXPECT_FALSE(Wizard()->cmdNav[1]->isEnabled());
    EXPECT_FALSE(Wizard()->cmdNav[3]->isEnabled());

    Next();
    ASSERT_EQ(Step(), 1);
    EXPECT_TRUE(Wizard()->fraStep[1]->isVisible());
    EXPECT_FALSE(Wizard()->fraStep[0]->isVisible());
    // Typed text follows the box's rules: capitals, no commas.
    QTest::keyClicks(Wizard()->txtChamber[1], QStringLiteral("sim, oven"));
    EXPECT_EQ(Wizard()->txtChamber[1]->text(), QStringLiteral("SIM OVEN"));
    Next(); // the description is still empty
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Line(),
        QStringLiteral(" Enter a Chamber Name and a Description, then click the 'Next' button to continue."));
    QTest::keyClicks(Wizard()->txtChamber[2], QStringLiteral("bench"));
    // Enter in the description box is Next.
    QTest::keyClick(Wizard()->txtChamber[2], Qt::Key_Return);
    ASSERT_EQ(Step(), 2) << Line().toStdString();

    ClickTag(kControllers, 1);
    Next();
    ASSERT_EQ(Step(), 3) << Line().toStdString();
    ClickTag(kModes, Wizard()->Wizard().List(kModes).rows.value(0).tag.toInt());
    Next();
    ASSERT_EQ(Step(), 4) << Line().toStdString();
    ClickTag(kMethods, ToId(CommMethod::TcpIp));
    Next();
    ASSERT_EQ(Step(), 5) << Line().toStdString();
    ClickTag(kPorts, port);
    EXPECT_EQ(Wizard()->lblDisplayParms->text(), QStringLiteral("TCP/IP Port Settings"));

    // The key pad takes the whole window while it is open; 2 lies outside a TCP/IP chamber's range.
    Wizard()->cmdChange->click();
    EXPECT_TRUE(Wizard()->fraNumPad->isVisible());
    EXPECT_FALSE(Wizard()->picStatus->isVisible());
    EXPECT_EQ(Wizard()->lblNMaxValue->text(), QStringLiteral("1"));
    Wizard()->fraKeyPad->cmdNumber[2]->click();
    Wizard()->fraKeyPad->cmdCntrl[2]->click();
    EXPECT_EQ(Wizard()->lblNStatusMsg->text(), QStringLiteral("Entry is Out of Bound Limits....."));
    Wizard()->fraKeyPad->cmdNumber[1]->click();
    Wizard()->fraKeyPad->cmdCntrl[2]->click();
    EXPECT_FALSE(Wizard()->fraNumPad->isVisible());
    EXPECT_TRUE(Wizard()->picStatus->isVisible());
    EXPECT_EQ(Wizard()->txtChamber[3]->text(), QStringLiteral("1"));

    Next();
    ASSERT_EQ(Step(), 6) << Line().toStdString();
    EXPECT_FALSE(Wizard()->cmdNav[2]->isEnabled());
    EXPECT_TRUE(Wizard()->cmdNav[3]->isEnabled());
    WizListView *review = Wizard()->ListView(kReview);
    ASSERT_GE(review->topLevelItemCount(), 8);
    EXPECT_EQ(review->topLevelItem(0)->text(1), QStringLiteral("SIM OVEN"));
    EXPECT_EQ(review->topLevelItem(7)->text(0), QStringLiteral("IP Address"));
    EXPECT_EQ(review->topLevelItem(7)->text(1), QStringLiteral("127.0.0.1"));

    Wizard()->cmdNav[3]->click();
    EXPECT_EQ(Line(),
        QStringLiteral(
            " Chamber addition successful. Please click the 'Next' button to add another chamber or the "
            "'Close / Cancel' button to close this window."));
    EXPECT_EQ(Step(), 0);
    const qint32 id = QueryValue(dba(),
        QStringLiteral("SELECT ChamberID FROM tblAChamberlist WHERE ChamberName = "
                       "'SIM OVEN'"))
                          .toInt();
    ASSERT_GT(id, 0);

    // Esc closes the wizard; the main window's tick then lists the new chamber.
    QTest::keyClick(Wizard(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(Wizard(), nullptr);
    EXPECT_EQ(GI_intChamberOp, 0);
    main->tmrMain_Timer();
    QAction *item = nullptr;
    for (QAction *a : main->mnuDCList)
        if (a->text().contains(QStringLiteral("SIM OVEN")))
            item = a;
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_EQ(ChamberWindows().size(), 1) << main->statusTexts.join(u'\n').toStdString();
    chamber = qobject_cast<frmChamber *>(ChamberWindows().constFirst());
    ASSERT_TRUE(chamber);
    Settle(chamber);
    chamber->Model().tbrChamber_ButtonClick(QStringLiteral("Connect"));
    ASSERT_TRUE(WaitFor([&] { return chamber->Model().Cntrlr().ConStatus(); }, 10000));
    EXPECT_TRUE(sim->Requests().contains(QStringLiteral("CH?\\r")));
}

// The window has a fixed size: the port list still shows several ports with their index readable,
// and the longest review (a serial port's) fits without scrolling.
TEST_F(WizardWindow, portListAndReviewFitTheFixedWindow)
{
    const qint32 port
        = AddPort(ToId(CommMethod::Rs232), QStringLiteral("1;9600,N,8,1;2;1"), QStringLiteral("BENCH 2"));
    Start();
    main->mnuCControl[1]->trigger();
    ASSERT_NE(Wizard(), nullptr);
    Next();
    QTest::keyClicks(Wizard()->txtChamber[1], QStringLiteral("oven"));
    QTest::keyClicks(Wizard()->txtChamber[2], QStringLiteral("bench"));
    Next();
    ClickTag(kControllers, ToId(InterfaceId::W942));
    Next();
    ClickTag(kModes, Wizard()->Wizard().List(kModes).rows.value(0).tag.toInt());
    Next();
    ClickTag(kMethods, ToId(CommMethod::Rs232));
    Next();
    ASSERT_EQ(Step(), 5) << Line().toStdString();
    ClickTag(kPorts, port);

    WizListView *ports = Wizard()->ListView(kPorts);
    const int rowHeight = ports->visualItemRect(ports->topLevelItem(0)).height();
    ASSERT_GT(rowHeight, 0);
    EXPECT_GE(ports->viewport()->height(), 4 * rowHeight);
    EXPECT_GE(ports->columnWidth(0), ports->fontMetrics().horizontalAdvance(QStringLiteral("99")) + 16);

    Next();
    ASSERT_EQ(Step(), 6) << Line().toStdString();
    WizListView *review = Wizard()->ListView(kReview);
    ASSERT_EQ(review->topLevelItemCount(), 14);
    EXPECT_GE(review->viewport()->height(), review->visualItemRect(review->topLevelItem(13)).bottom());
}

// Driven by keys alone, every page swap leaves the focus on a shown control that takes keys: the
// step's own control, else the pressed button, else (the button now disabled) the next control Tab
// reaches; and the key pad hands it back to Change when it closes.
TEST_F(WizardWindow, byKeysTheFocusFollowsEveryPageSwap)
{
    AddPort(ToId(CommMethod::TcpIp), QStringLiteral("5000;127.0.0.1"), QStringLiteral("LAB"));
    Start();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    main->mnuCControl[1]->trigger();
    frmAddChamberWiz *wiz = Wizard();
    ASSERT_NE(wiz, nullptr);
    QWindow *window = main->windowHandle();
    const auto keys = [window](std::initializer_list<Qt::Key> list) {
        for (Qt::Key k : list)
            QTest::keyClick(window, k);
    };
    const auto press = [&](QPushButton *button) {
        button->setFocus(Qt::TabFocusReason);
        keys({ Qt::Key_Space });
    };

    struct Swap {
        const char *keys;
        std::function<void()> send;
        int step;
        QString focus;
    };
    const Swap swaps[] = {
        { "Next", [&] { press(wiz->cmdNav[2]); }, 1, "txtChamber_1" },
        { "Back to the first step, where Back is disabled", [&] { press(wiz->cmdNav[1]); }, 0, "cmdNav_2" },
        { "Next", [&] { press(wiz->cmdNav[2]); }, 1, "txtChamber_1" },
        { "name, Enter, description, Enter",
            [&] {
                keys({ Qt::Key_O, Qt::Key_V, Qt::Key_E, Qt::Key_N, Qt::Key_Return, Qt::Key_B, Qt::Key_E,
                    Qt::Key_N, Qt::Key_C, Qt::Key_H, Qt::Key_Return });
            },
            2, kControllers },
        { "a controller, Enter",
            [&] {
                keys({ Qt::Key_Down, Qt::Key_Return });
            },
            3, kModes },
        { "a mode, Enter",
            [&] {
                keys({ Qt::Key_Down, Qt::Key_Return });
            },
            4, kMethods },
        { "a method, Enter",
            [&] {
                keys({ Qt::Key_Down, Qt::Key_Return });
            },
            5, kPorts },
        { "a port, then Change opens the key pad",
            [&] {
                keys({ Qt::Key_Down });
                press(wiz->cmdChange);
            },
            5, QStringLiteral("cmdNCntrl_%1").arg(kpBackSpace) },
        { "1, Enter closes it",
            [&] {
                keys({ Qt::Key_1, Qt::Key_Return });
            },
            5, "cmdChange" },
        { "Back", [&] { press(wiz->cmdNav[1]); }, 4, kMethods },
        { "Enter", [&] { keys({ Qt::Key_Return }); }, 5, kPorts },
        { "Enter onto the review", [&] { keys({ Qt::Key_Return }); }, 6, kReview },
        { "Back", [&] { press(wiz->cmdNav[1]); }, 5, kPorts },
        { "Next onto the last step, where Next is disabled", [&] { press(wiz->cmdNav[2]); }, 6, "cmdNav_3" },
        { "Finish, then disabled on the first step", [&] { press(wiz->cmdNav[3]); }, 0, "cmdNav_0" },
    };
    for (const Swap &s : swaps) {
        SCOPED_TRACE(s.keys);
        s.send();
        ASSERT_EQ(Step(), s.step) << Line().toStdString();
        const QWidget *focus = QApplication::focusWidget();
        EXPECT_EQ(focus ? focus->objectName() : QStringLiteral("(no focus)"), s.focus);
        EXPECT_TRUE(focus && focus->isVisible() && focus->isEnabled());
    }
}

TEST_F(WizardWindow, autoLoadWindowMarksAChamberByItsBoxAndStoresTheOptionAtClose)
{
    const qint32 a = AddChamber(QStringLiteral("OVEN A"));
    AddChamber(QStringLiteral("OVEN B"));
    Start();

    main->mnuSAutoload->trigger();
    frmAutoLoadWiz *wiz = FAutoLoadWizardWindow();
    ASSERT_NE(wiz, nullptr);
    EXPECT_EQ(GI_intChamberOp, 6);
    WizListView *list = wiz->ListView(QStringLiteral("lvwChamberList"));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    QTreeWidgetItem *row = list->topLevelItem(0);
    row->setCheckState(0, Qt::Checked); // the operator ticks the row's box
    EXPECT_EQ(wiz->lblCurStep->text(), QStringLiteral("1"));
    EXPECT_EQ(wiz->lblMessage->text(),
        QStringLiteral(" Chamber 'OVEN A, set for autoload, this takes effect next startup."));
    EXPECT_EQ(
        QueryValue(dba(), QStringLiteral("SELECT AutoLoad FROM tblAChamberlist WHERE ChamberID = %1").arg(a))
            .toInt(),
        -1);
    // A click on the other row itself turns its mark.
    QTreeWidgetItem *other = list->topLevelItem(1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(other).center());
    EXPECT_EQ(other->checkState(0), Qt::Checked);
    EXPECT_EQ(wiz->lblCurStep->text(), QStringLiteral("2"));
    EXPECT_EQ(
        QueryValue(dba(), QStringLiteral("SELECT count(*) FROM tblAChamberlist WHERE AutoLoad <> 0")).toInt(),
        2);
    wiz->chkAutoLoad->click();
    wiz->cmdNav[0]->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(FAutoLoadWizardWindow(), nullptr);
    EXPECT_EQ(GI_intChamberOp, 0);
    EXPECT_NE(
        QueryValue(dba(), QStringLiteral("SELECT AutoLoad FROM tblSSysOptions WHERE APPID = 1")).toInt(), 0);
}

// Pictures of the wizards as the operator sees them, for a look by eye. Disabled in the suite because
// it checks nothing a person does not look at; run it with --gtest_also_run_disabled_tests and the
// folder in MERVANE32_SCREENSHOT_DIR.
TEST_F(WizardWindow, DISABLED_screenshotsOfTheWizards)
{
    const QString out = qEnvironmentVariable("MERVANE32_SCREENSHOT_DIR");
    ASSERT_FALSE(out.isEmpty()) << "MERVANE32_SCREENSHOT_DIR names the folder for the pictures";
    QDir().mkpath(out);
    AddChamber(QStringLiteral("OVEN A"), true);
    AddChamber(QStringLiteral("HUMIDITY 2"));
    const qint32 port
        = AddPort(ToId(CommMethod::Rs232), QStringLiteral("1;9600,N,8,1;2;1"), QStringLiteral("BENCH 2"));
    Start();
    main->resize(1000, 700);
    main->show();
    const auto shot = [&](const char *name) {
        QTest::qWait(150);
        EXPECT_TRUE(main->grab().save(out + u'/' + QLatin1String(name) + QStringLiteral(".png")));
    };

    main->mnuCControl[1]->trigger();
    shot("chamber-0");
    Next();
    QTest::keyClicks(Wizard()->txtChamber[1], QStringLiteral("walk-in 3"));
    QTest::keyClicks(Wizard()->txtChamber[2], QStringLiteral("stability room"));
    shot("chamber-1");
    Next();
    ClickTag(kControllers, ToId(InterfaceId::W942));
    shot("chamber-2");
    Next();
    ClickTag(kModes, Wizard()->Wizard().List(kModes).rows.value(0).tag.toInt());
    shot("chamber-3");
    Next();
    ClickTag(kMethods, ToId(CommMethod::Rs232));
    shot("chamber-4");
    Next();
    ClickTag(kPorts, port);
    shot("chamber-5");
    Wizard()->cmdChange->click();
    Wizard()->fraKeyPad->cmdNumber[1]->click();
    Wizard()->fraKeyPad->cmdNumber[2]->click();
    shot("chamber-keypad");
    Wizard()->fraKeyPad->cmdCntrl[2]->click();
    Next();
    shot("chamber-6");
    Wizard()->cmdNav[3]->click();
    shot("chamber-finished");
    Wizard()->cmdNav[0]->click();
    QCoreApplication::processEvents();

    main->mnuCControl[3]->trigger();
    Next(); // nothing chosen
    shot("chamber-delete-refused");
    Wizard()->cmdNav[0]->click();
    QCoreApplication::processEvents();

    main->mnuSAutoload->trigger();
    shot("autoload");
}

namespace
{

// The wizard opened from the main window's menu beside a chamber window, as the operator meets it.
struct WizardRing : WizardWindow {
    frmWizardFrame *Open(QAction *(*item)(frmMain &), frmWizardFrame *(*window)())
    {
        AddChamber(QStringLiteral("OVEN A"));
        Start();
        main->show();
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main.get()))
            return nullptr;
        for (QAction *a : main->mnuDCList)
            if (a->text().contains(QLatin1String("OVEN A")))
                a->trigger();
        if (ChamberWindows().size() != 1)
            return nullptr;
        item(*main)->trigger();
        return window();
    }
};

} // namespace

// Each wizard's Tab ring holds every control it shows, both ways (Close / Cancel and Next > among
// them), with a chamber window open behind it.
TEST_F(WizardRing, chamberWizardOnItsFirstTwoSteps)
{
    frmWizardFrame *wiz = Open([](frmMain &m) { return m.mnuCControl[1]; }, [] {
        return static_cast<frmWizardFrame *>(FChamberWizardWindow());
    });
    ASSERT_NE(wiz, nullptr);
    EXPECT_EQ(TabRingFaults(wiz), QStringList {});
    wiz->cmdNav[2]->click();
    EXPECT_EQ(TabRingFaults(wiz), QStringList {});
}

TEST_F(WizardRing, portWizard)
{
    frmWizardFrame *wiz = Open([](frmMain &m) { return m.mnuCPort[1]; }, [] {
        return static_cast<frmWizardFrame *>(FPortWizardWindow());
    });
    ASSERT_NE(wiz, nullptr);
    EXPECT_EQ(TabRingFaults(wiz), QStringList {});
}

TEST_F(WizardRing, autoLoadWizard)
{
    frmWizardFrame *wiz = Open([](frmMain &m) { return m.mnuSAutoload; }, [] {
        return static_cast<frmWizardFrame *>(FAutoLoadWizardWindow());
    });
    ASSERT_NE(wiz, nullptr);
    EXPECT_EQ(TabRingFaults(wiz), QStringList {});
}
