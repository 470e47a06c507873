// The wizards as a screen reader meets them, step by step (AccessibleNames.h).
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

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

    // Chooses the row of a wizard's list whose key is tag (the first row for 0), as a click does.
    template <typename Wizard> static void Choose(Wizard &w, const QString &list, qint32 tag)
    {
        const auto &rows = w.List(list).rows;
        const auto at = std::find_if(rows.begin(), rows.end(),
            [&](const WizRow &r) { return tag == 0 || r.tag.toString().toInt() == tag; });
        ASSERT_NE(at, rows.end()) << list.toStdString() << " has no row " << tag;
        w.ListMouseDown(list, true);
        w.ListItemClick(list, int(at - rows.begin()), true);
        w.ListMouseUp(list);
        QCoreApplication::processEvents(); // an operator's next action comes after the window drew this
    }
    // Clicks a button as an operator does: the window draws what the click left before the next action.
    static void Click(QAbstractButton *b)
    {
        b->click();
        QCoreApplication::processEvents();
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
    NameChanges heard;
    Look(wiz, 0);
    Click(wiz->cmdNav[2]);
    Look(wiz, 1);
    QTest::keyClicks(wiz->txtChamber[1], QStringLiteral("OVEN"));
    QTest::keyClicks(wiz->txtChamber[2], QStringLiteral("BENCH"));
    Click(wiz->cmdNav[2]);
    ASSERT_EQ(w.Step(), 2);
    Look(wiz, 2);
    // Controller, mode and method, each on its step.
    const std::pair<QString, qint32> choices[]
        = { { kControllers, ToId(InterfaceId::QY3) }, { kModes, 0 }, { kMethods, ToId(CommMethod::TcpIp) } };
    for (const auto &[list, tag] : choices) {
        const int step = w.Step();
        Choose(w, list, tag);
        Click(wiz->cmdNav[2]);
        ASSERT_EQ(w.Step(), step + 1);
        Look(wiz, step + 1);
    }
    Choose(w, kPorts, port);
    Look(wiz, 5);
    Click(wiz->cmdChange);
    ASSERT_TRUE(wiz->fraNumPad->isVisible());
    Look(wiz, 51);
    Click(wiz->fraKeyPad->cmdNumber[1]);
    Click(wiz->fraKeyPad->cmdCntrl[2]);
    Click(wiz->cmdNav[2]);
    ASSERT_EQ(w.Step(), 6);
    Look(wiz, 6);
    EXPECT_EQ(heard.Repeats().join(u'\n'), QString()) << "each redraw tells only what changed";
}

TEST_F(WizardNames, portWizardOnEveryStepOfEachMethod)
{
    Start();
    NameChanges heard;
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
        Click(wiz->cmdNav[2]);
        if (i == 0)
            Look(wiz, 1);
        Choose(wiz->Wizard(), kPwMethods, methods[i]);
        Click(wiz->cmdNav[2]);
        // A method that needs another port first (a shared GPIB device needs its card) stays.
        if (wiz->Wizard().Step() == 2)
            Look(wiz, 2);
        QTest::keyClick(wiz, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(heard.Repeats().join(u'\n'), QString()) << "each redraw tells only what changed";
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
