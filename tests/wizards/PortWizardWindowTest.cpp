// The port wizard's window as the operator meets it: opened from the main window's Ports menu, driven
// through its widgets, and the port it defines then used by a chamber that connects to the controller
// simulator. Also pictures of every step for a look by eye.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <functional>

#include "../chamber/ChamberRig.h"
#include "NullModem.h"
#include "../shell/MainWindowFixture.h"
#include "PortWizardFixture.h"
#include "core/AppGlobals.h"
#include "core/ControllerModels.h"
#include "link/LinkParts.h"
#include "platform/CommControl.h"
#include "wizards/KeyPadPanel.h"
#include "wizards/WizListView.h"
#include "wizards/WizardsPeer.h"
#include "wizards/frmAddPortWiz.h"

namespace
{

struct PortWizardWindow : MainWindowFixture {
    std::unique_ptr<TcpSim> sim;
    QPointer<frmChamber> chamber;
    QPointer<frmAddPortWiz> standalone;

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
        delete standalone.data();
        GI_intChamberOp = GI_intPortOp = 0;
        MainWindowFixture::TearDown();
    }

    frmAddPortWiz *Wizard() { return standalone ? standalone.data() : FPortWizardWindow(); }
    // A stand-alone port wizard window on its first step.
    void ShowStandalone(std::shared_ptr<PortProbe> probe, int mode, const QString &caption)
    {
        standalone = new frmAddPortWiz(std::move(probe));
        standalone->setControlMode(mode);
        standalone->setCaption(caption);
        standalone->ShowWizard();
    }
    void ClickTag(const QString &list, qint32 tag)
    {
        frmAddPortWiz *wiz = Wizard();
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

TEST_F(PortWizardWindow, aPortDefinedThroughTheWizardCarriesAChamberToTheSimulator)
{
    sim = std::make_unique<TcpSim>();
    ASSERT_TRUE(sim->Start({ QStringLiteral("CH?=>1"), QStringLiteral("SP?=>25.0;30.0") }));
    // The TCP/IP method's stored port is the simulator's.
    const QString simPort = sim->Setup().section(u';', 0, 0);
    Sql({ QStringLiteral("UPDATE tblSCommMethods SET TCP_PORT = %1 WHERE CommMethodID = 1").arg(simPort),
        QStringLiteral("DELETE FROM tblAControllerCmds WHERE ControllerID = 1"),
        QStringLiteral(
            "INSERT INTO tblAControllerCmds (ControllerID, TH, RetAddr, ASCREAD, ASCWRITE, MBusReaD, "
            "MBusWRite, RD, WR, ArgOnWR, RDafterWR, Description) VALUES "
            "(1, -1, 100, ':CH?:1:100', '', ':CH?:1:100', '', -1, 0, 0, 0, '')") });
    Start();

    main->mnuCPort_Click(1);
    ASSERT_NE(Wizard(), nullptr);
    EXPECT_EQ(GI_intPortOp, 1);
    EXPECT_EQ(Wizard()->windowTitle(), QStringLiteral("Define A Port"));
    EXPECT_FALSE(Wizard()->ListView(kPwPortList)->isEnabled());
    Next();
    ASSERT_EQ(Step(), 1) << Line().toStdString();
    ClickTag(kPwMethods, ToId(CommMethod::TcpIp));
    Next();
    ASSERT_EQ(Step(), 2) << Line().toStdString();
    EXPECT_TRUE(Wizard()->fraComSetup[1]->isVisible());
    EXPECT_FALSE(Wizard()->txtTCPIP[1]->isVisible());
    EXPECT_EQ(
        Line(), QStringLiteral(" Enter TCP IP address then  then click the 'Next' button to continue."));
    // Letters and blanks are not taken; Enter is Next.
    QTest::keyClicks(Wizard()->txtTCPIP[2], QStringLiteral("127.0. 0.1x"));
    EXPECT_EQ(Wizard()->txtTCPIP[2]->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Wizard()->lblPortName->text(), QStringLiteral("TCP/IP 127.0.0.1"));
    QTest::keyClick(Wizard()->txtTCPIP[2], Qt::Key_Return);
    ASSERT_EQ(Step(), 3) << Line().toStdString();
    WizListView *review = Wizard()->ListView(kPwReview);
    ASSERT_EQ(review->topLevelItemCount(), 3);
    EXPECT_EQ(review->topLevelItem(2)->text(1), QStringLiteral("127.0.0.1"));
    Wizard()->cmdNav[3]->click();
    EXPECT_EQ(
        Line(), QStringLiteral(" Port addition successful. Please click 'Next' button to add another port."));
    const qint32 port = QueryValue(dba(),
        QStringLiteral("SELECT ComPortID FROM tblSCommPortList WHERE PortSetup = '%1'").arg(sim->Setup()))
                            .toInt();
    ASSERT_GT(port, 0);

    // Esc closes the wizard and frees the operation.
    QTest::keyClick(Wizard(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(Wizard(), nullptr);
    EXPECT_EQ(GI_intPortOp, 0);

    // A chamber on that port connects.
    Sql({ QStringLiteral(
        "INSERT INTO tblAChamberlist (ChamberName, ChamberDesc, ControllerID, CommMethodID, "
        "ComPortID, StationID, CModeID, LogSetup, AlarmSetup, Notes, AutoLoad) VALUES ('SIM OVEN', "
        "'Bench', 1, 1, %1, 1, (SELECT min(CModeID) FROM tblSControllerModes WHERE "
        "ControllerID = 1), '10,0,0,0,0,0,0,0,0;0', '', '', 0)")
              .arg(port) });
    GB_blnChamberListChanged = true;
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

TEST_F(PortWizardWindow, serialPanelAndKeyPadThroughTheirWidgets)
{
    AddPort(ToId(CommMethod::GpibCard), QStringLiteral("GPIB0;0"), QStringLiteral("GPIB0 IEEE PC Interface"));
    ASSERT_TRUE(StartDatabases());
    auto probe = std::make_shared<FixedProbe>();
    ShowStandalone(probe, wmDefine, QStringLiteral("Define A Port"));
    Next();
    ClickTag(kPwMethods, ToId(CommMethod::Rs232));
    Next();
    ASSERT_EQ(Step(), 2) << Line().toStdString();
    ClickTag(kPwComPorts, 2);
    // Preset 0 shows on the buttons; a click on one rebuilds the name at once.
    EXPECT_TRUE(Wizard()->opt[optParity]['O']->isChecked());
    Wizard()->opt[optParity]['E']->click();
    Wizard()->opt[optProtocol][1]->click();
    EXPECT_EQ(Wizard()->lblPortName->text(), QStringLiteral("COM2 9600 7E1 Xon/Xoff ModBus "));
    Next();
    EXPECT_EQ(Line(),
        QStringLiteral(
            " Error modbus protocol NO flow control, please adjust settings accordingly,  then click the "
            "'Next' button to continue."));
    Wizard()->cboPreset->setCurrentIndex(1);
    emit Wizard()->cboPreset->activated(1);
    EXPECT_TRUE(Wizard()->opt[optBaud][192]->isChecked());
    EXPECT_EQ(Wizard()->lblPortName->text(), QStringLiteral("COM2 19200 8N1 None ModBus "));

    // The shared device's address on the key pad, the navigation strip disabled meanwhile.
    Wizard()->cmdNav[1]->click();
    ClickTag(kPwMethods, ToId(CommMethod::SharedGpib));
    Next();
    ASSERT_EQ(Step(), 2) << Line().toStdString();
    ClickTag(kPwDefGpibCards,
        QueryValue(dba(), QStringLiteral("SELECT max(ComPortID) FROM tblSCommPortList")).toInt());
    Wizard()->cmdChange->click();
    EXPECT_TRUE(Wizard()->fraKeyPad->isVisible());
    EXPECT_FALSE(Wizard()->picStatus->isEnabled());
    EXPECT_FALSE(Wizard()->cmdChange->isEnabled());
    Wizard()->fraKeyPad->cmdNumber[3]->click();
    Wizard()->fraKeyPad->cmdNumber[1]->click();
    Wizard()->fraKeyPad->cmdCntrl[kpOK]->click();
    EXPECT_EQ(Line(), QStringLiteral(" Entry is Out of Bound Limits....."));
    QTest::keyClicks(Wizard(), QStringLiteral("7"));
    QTest::keyClick(Wizard(), Qt::Key_Return);
    EXPECT_FALSE(Wizard()->fraKeyPad->isVisible());
    EXPECT_TRUE(Wizard()->picStatus->isEnabled());
    EXPECT_EQ(Wizard()->lblGPIBDevAddr->text(), QStringLiteral("7"));
    EXPECT_EQ(Wizard()->lblPortName->text(), QStringLiteral("Shared GPIB Device GPIB0;0;7"));
}

// Driven by keys alone, every page swap leaves the focus on a shown control that takes keys, and the
// key pad's Enter hands it back to Change.
TEST_F(PortWizardWindow, byKeysTheFocusFollowsEveryPageSwap)
{
    AddPort(ToId(CommMethod::GpibCard), QStringLiteral("GPIB0;0"), QStringLiteral("GPIB0 IEEE PC Interface"));
    ASSERT_TRUE(StartDatabases());
    ShowStandalone(std::make_shared<FixedProbe>(), wmDefine, QStringLiteral("Define A Port"));
    frmAddPortWiz *wiz = Wizard();
    wiz->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wiz));
    QWindow *window = wiz->windowHandle();
    const auto keys = [window](std::initializer_list<Qt::Key> list) {
        for (Qt::Key k : list)
            QTest::keyClick(window, k);
    };
    const auto press = [&](QPushButton *button) {
        button->setFocus(Qt::TabFocusReason);
        keys({ Qt::Key_Space });
    };
    // The arrow keys choose the shared GPIB device in the method list.
    const auto sharedGpib = [&] {
        const WizList &methods = wiz->Wizard().List(kPwMethods);
        keys({ Qt::Key_Home });
        const auto chosen = [&] {
            return methods.selected >= 0
                && methods.rows.at(methods.selected).tag.toInt() == ToId(CommMethod::SharedGpib);
        };
        for (int i = 0; i < methods.rows.size() && !chosen(); ++i)
            keys({ Qt::Key_Down });
        ASSERT_TRUE(chosen());
        keys({ Qt::Key_Return });
    };

    struct Swap {
        const char *keys;
        std::function<void()> send;
        int step;
        QString focus;
    };
    const Swap swaps[] = {
        { "Next", [&] { press(wiz->cmdNav[2]); }, 1, kPwMethods },
        { "Back to the first step, where Back is disabled", [&] { press(wiz->cmdNav[1]); }, 0, "cmdNav_2" },
        { "Next", [&] { press(wiz->cmdNav[2]); }, 1, kPwMethods },
        { "the shared GPIB device, Enter", sharedGpib, 2, kPwDefGpibCards },
        { "a card, then Change opens the key pad",
            [&] {
                keys({ Qt::Key_Down });
                press(wiz->cmdChange);
            },
            2, "frmAddPortWiz" },
        { "7, Enter closes it",
            [&] {
                keys({ Qt::Key_7, Qt::Key_Return });
            },
            2, "cmdChange" },
        { "Next onto the last step, where Next is disabled", [&] { press(wiz->cmdNav[2]); }, 3, "cmdNav_3" },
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

// The wizard's "< &Back" shares its letter with the main window's "Cham&bers" menu. With the wizard
// open in the main window and the focus in it, Alt+B presses Back and no menu opens; a letter no
// control of the wizard carries, or Back's own letter while Back is disabled, still opens its menu,
// and with no child window Alt+B opens the Chambers menu.
TEST_F(PortWizardWindow, accessKeysOfTheWizardBeforeTheMainWindowsMenus)
{
    Start();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QWindow *window = main->windowHandle();
    const auto focusInWizard = [&] {
        const QWidget *f = QApplication::focusWidget();
        return Wizard() && f && Wizard()->parentWidget()->isAncestorOf(f);
    };

    struct Press {
        const char *what;
        Qt::Key key;
        int step; // the wizard's step after the key; -1 with no wizard open
        QMenu *menu; // the menu opened, if any
    };
    const auto check = [&](const Press &p) {
        SCOPED_TRACE(p.what);
        if (p.step >= 0)
            ASSERT_TRUE(focusInWizard());
        QTest::keyClick(window, p.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), p.menu);
        if (p.menu) {
            // Escape shuts the menu, and a second one takes the focus from the menu bar back to
            // where it was.
            QTest::keyClick(window, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 10000));
            if (qobject_cast<QMenuBar *>(QApplication::focusWidget()))
                QTest::keyClick(window, Qt::Key_Escape);
        }
        // A button pressed by its access key comes up a moment later, as under the mouse.
        if (p.step >= 0)
            EXPECT_TRUE(QTest::qWaitFor([&] { return Step() == p.step; }, 10000)) << Step();
    };

    check({ "no child window: Alt+B", Qt::Key_B, -1, main->mnuChambers });
    main->mnuCPort_Click(1);
    ASSERT_NE(Wizard(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor(focusInWizard, 10000));
    for (const Press &p : {
             Press { "Alt+B on the first step, where Back is disabled", Qt::Key_B, 0, main->mnuChambers },
             Press { "Alt+T presses Next", Qt::Key_T, 1, nullptr },
             Press { "Alt+F, a letter the wizard leaves to the menus", Qt::Key_F, 1, main->mnuFile },
             Press { "Alt+B presses Back", Qt::Key_B, 0, nullptr },
             Press { "Alt+T presses Next again", Qt::Key_T, 1, nullptr },
             Press { "Alt+P, the Ports menu", Qt::Key_P, 1, main->mnuPortS },
         })
        check(p);
}

// A USB adapter clicked in the COM list (the real scan on a folder of pty stand-ins) turns into a
// numbered port in the window at once and stays chosen.
TEST_F(PortWizardWindow, aClickedAdapterShowsItsNewNumberAndStaysChosen)
{
    PtyPair adapter;
    QTemporaryDir dev;
    ASSERT_TRUE(adapter.ok() && dev.isValid());
    ASSERT_TRUE(QFile::link(adapter.slavePath(), dev.filePath(QStringLiteral("ttyUSB0"))));
    AddPort(ToId(CommMethod::TcpIp), QStringLiteral("5000;10.0.0.7"), QStringLiteral("TCP/IP 10.0.0.7"));
    ASSERT_TRUE(StartDatabases());
    auto probe = std::make_shared<PortProbe>();
    probe->deviceRoot = dev.path();
    ShowStandalone(probe, wmDefine, QStringLiteral("Define A Port"));
    Next();
    ClickTag(kPwMethods, ToId(CommMethod::Rs232));
    Next();
    ASSERT_EQ(Step(), 2) << Line().toStdString();
    WizListView *coms = Wizard()->ListView(kPwComPorts);
    QTreeWidgetItem *item = nullptr;
    for (int i = 0; i < coms->topLevelItemCount() && !item; ++i)
        if (coms->topLevelItem(i)->text(1) == QStringLiteral("ttyUSB0"))
            item = coms->topLevelItem(i);
    ASSERT_NE(item, nullptr);
    const int row = coms->indexOfTopLevelItem(item);
    QTest::mouseClick(coms->viewport(), Qt::LeftButton, {}, coms->visualItemRect(item).center());
    const int number = CommPortMap().key(dev.filePath(QStringLiteral("ttyUSB0")));
    ASSERT_GT(number, 0);
    EXPECT_EQ(coms->topLevelItem(row)->text(1), QStringLiteral("Com%1").arg(number));
    EXPECT_TRUE(coms->topLevelItem(row)->isSelected());
    EXPECT_TRUE(Wizard()->lblPortName->text().startsWith(QStringLiteral("COM%1 ").arg(number)))
        << Wizard()->lblPortName->text().toStdString();
}

// Pictures of every step of the port wizard, for a look by eye. Disabled in the suite because it checks
// nothing a person does not look at; run it with --gtest_also_run_disabled_tests and the folder in
// MERVANE32_SCREENSHOT_DIR.
TEST_F(PortWizardWindow, DISABLED_screenshotsOfThePortWizard)
{
    const QString out = qEnvironmentVariable("MERVANE32_SCREENSHOT_DIR");
    ASSERT_FALSE(out.isEmpty()) << "MERVANE32_SCREENSHOT_DIR names the folder for the pictures";
    QDir().mkpath(out);
    AddPort(ToId(CommMethod::GpibCard), QStringLiteral("GPIB0;0"), QStringLiteral("GPIB0 IEEE PC Interface"));
    AddPort(ToId(CommMethod::Rs232), QStringLiteral("1;9600,N,8,1;0;0"),
        QStringLiteral("COM1 9600 8N1 None None"));
    AddPort(ToId(CommMethod::TcpIp), QStringLiteral("5000;10.0.0.7"), QStringLiteral("TCP/IP 10.0.0.7"));
    ASSERT_TRUE(StartDatabases());
    auto probe = std::make_shared<FixedProbe>();
    probe->boards[1] = { QStringLiteral("Not Installed"), QStringLiteral("Not Used") };
    probe->adapters << qMakePair(
        QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3BQ7-if00-port0"),
        QStringLiteral("ttyUSB0"));
    probe->adapters << qMakePair(QStringLiteral("/dev/ttyACM0"), QStringLiteral("ttyACM0"));
    ShowStandalone(probe, wmEdit, QStringLiteral("Edit A Port"));
    const auto shot = [&](const char *name) {
        QTest::qWait(150);
        EXPECT_TRUE(Wizard()->grab().save(out + u'/' + QLatin1String(name) + QStringLiteral(".png")));
    };
    ClickTag(kPwPortList, 2);
    shot("port-0");
    Next();
    shot("port-1");
    Next();
    shot("port-2-serial");
    Next();
    shot("port-3");
    delete standalone.data();
    ShowStandalone(probe, wmDefine, QStringLiteral("Define A Port"));
    Next();
    ClickTag(kPwMethods, ToId(CommMethod::TcpIp));
    Next();
    QTest::keyClicks(Wizard()->txtTCPIP[2], QStringLiteral("192.168.1.10"));
    shot("port-2-tcp");
    Wizard()->cmdNav[1]->click();
    ClickTag(kPwMethods, ToId(CommMethod::GpibCard));
    Next();
    ClickTag(kPwGpibCards, 0);
    shot("port-2-card");
    Wizard()->cmdNav[1]->click();
    ClickTag(kPwMethods, ToId(CommMethod::SharedGpib));
    Next();
    ClickTag(kPwDefGpibCards, 1);
    Wizard()->cmdChange->click();
    Wizard()->fraKeyPad->cmdNumber[1]->click();
    shot("port-2-shared-keypad");
}
