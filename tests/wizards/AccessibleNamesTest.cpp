// The wizards as a screen reader meets them, step by step (AccessibleNames.h).
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../shell/MainWindowFixture.h"
#include "AccessibleNames.h"
#include "core/AppGlobals.h"
#include "core/ControllerModels.h"
#include "link/LinkParts.h"
#include "wizards/KeyPadPanel.h"
#include "wizards/WizListView.h"
#include "wizards/WizardsPeer.h"
#include "wizards/frmAddChamberWiz.h"
#include "wizards/frmAddPortWiz.h"
#include "wizards/frmAutoLoadWiz.h"

namespace
{

struct WizardNames : MainWindowFixture {
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        RegisterLinkParts();
        RegisterWizardsParts();
    }
    void TearDown() override
    {
        GI_intChamberOp = GI_intPortOp = 0;
        MainWindowFixture::TearDown();
    }

    // Clicks the row of a wizard's list whose key is tag, as the mouse does.
    template <typename Window> static void ClickTag(Window *wiz, const QString &list, qint32 tag)
    {
        const WizList &l = wiz->Wizard().List(list);
        int row = -1;
        for (int i = 0; i < l.rows.size() && row < 0; ++i)
            if (l.rows.at(i).tag.toString().toInt() == tag)
                row = i;
        ASSERT_GE(row, 0) << list.toStdString() << " has no row " << tag;
        WizListView *view = wiz->ListView(list);
        QTreeWidgetItem *item = view->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        view->scrollToItem(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(item).center());
    }
    // The faults of the window at the step it shows, said with the step.
    static void Look(QWidget *wiz, int step)
    {
        SCOPED_TRACE(step);
        EXPECT_EQ(AccessibleNameFaults(wiz).join(u'\n'), QString());
    }
};

} // namespace

TEST_F(WizardNames, chamberWizardOnEveryStepAndItsKeyPad)
{
    const qint32 port
        = AddPort(ToId(CommMethod::TcpIp), QStringLiteral("5000;127.0.0.1"), QStringLiteral("LAB"));
    AddPort(ToId(CommMethod::TcpIpConverter), QStringLiteral("5001;127.0.0.2"), QStringLiteral("LAB"));
    Start();
    main->mnuCControl[1]->trigger();
    frmAddChamberWiz *wiz = FChamberWizardWindow();
    ASSERT_NE(wiz, nullptr);
    ChamberWizard &w = wiz->Wizard();
    Look(wiz, 0);
    wiz->cmdNav[2]->click();
    Look(wiz, 1);
    QTest::keyClicks(wiz->txtChamber[1], QStringLiteral("OVEN"));
    QTest::keyClicks(wiz->txtChamber[2], QStringLiteral("BENCH"));
    wiz->cmdNav[2]->click();
    ASSERT_EQ(w.Step(), 2);
    Look(wiz, 2);
    ClickTag(wiz, kControllers, ToId(InterfaceId::QY3));
    wiz->cmdNav[2]->click();
    ASSERT_EQ(w.Step(), 3);
    Look(wiz, 3);
    ClickTag(wiz, kModes, w.List(kModes).rows.value(0).tag.toInt());
    wiz->cmdNav[2]->click();
    ASSERT_EQ(w.Step(), 4);
    Look(wiz, 4);
    ClickTag(wiz, kMethods, ToId(CommMethod::TcpIp));
    wiz->cmdNav[2]->click();
    ASSERT_EQ(w.Step(), 5);
    ClickTag(wiz, kPorts, port);
    Look(wiz, 5);
    wiz->cmdChange->click();
    ASSERT_TRUE(wiz->fraNumPad->isVisible());
    Look(wiz, 51);
    wiz->fraKeyPad->cmdNumber[1]->click();
    wiz->fraKeyPad->cmdCntrl[2]->click();
    wiz->cmdNav[2]->click();
    ASSERT_EQ(w.Step(), 6);
    Look(wiz, 6);
}

TEST_F(WizardNames, portWizardOnEveryStepOfEachMethod)
{
    Start();
    QList<qint32> methods { 0 };
    for (int i = 0; i < methods.size(); ++i) {
        SCOPED_TRACE(methods[i]);
        main->mnuCPort_Click(1);
        frmAddPortWiz *wiz = FPortWizardWindow();
        ASSERT_NE(wiz, nullptr);
        if (i == 0) {
            // Every method a port may be defined with, each up to its set-up step.
            methods.clear();
            for (const WizRow &r : wiz->Wizard().List(kPwMethods).rows)
                methods << r.tag.toInt();
            Look(wiz, 0);
        }
        wiz->cmdNav[2]->click();
        if (i == 0)
            Look(wiz, 1);
        ClickTag(wiz, kPwMethods, methods[i]);
        wiz->cmdNav[2]->click();
        // A method that needs another port first (a shared GPIB device needs its card) stays.
        if (wiz->Wizard().Step() == 2)
            Look(wiz, 2);
        QTest::keyClick(wiz, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
}

TEST_F(WizardNames, autoLoadWizard)
{
    AddChamber(QStringLiteral("OVEN A"));
    AddChamber(QStringLiteral("OVEN B"), true);
    Start();
    main->mnuSAutoload->trigger();
    frmAutoLoadWiz *wiz = FAutoLoadWizardWindow();
    ASSERT_NE(wiz, nullptr);
    Look(wiz, 0);
}
