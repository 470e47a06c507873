// The program's windows as a screen reader meets them: every control named with the text an operator
// sees beside it, and no two controls shown together under one name (AccessibleNames.h).
#include <QTabWidget>

#include "AccessibleNames.h"
#include "MainWindowFixture.h"
#include "alarms/AlarmMonitorService.h"
#include "alarms/AlarmsParts.h"
#include "alarms/frmAlertStatus.h"
#include "chamber/ChamberServices.h"
#include "core/ControllerModels.h"
#include "decoders/StatusDecoderSet.h"
#include "link/LinkParts.h"
#include "logging/LoggingParts.h"
#include "quarlex/QuarlexParts.h"
#include "shell/frmDebugSwitchSetup.h"
#include "shell/frmSplash.h"

namespace
{

struct AccessibleNames : MainWindowFixture {
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Every command button shown, as a station that may change its chambers has them.
        SetOption(QStringLiteral("EnableChanges"), QStringLiteral("-1"));
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        ChamberServiceRegistry() = ChamberServiceMakers {};
    }

    // A chamber of the model on a port of its own, in the model's last chamber mode (dual channel
    // where the model has it, so that both channels' controls are there).
    void AddModelChamber(qint32 model)
    {
        const qint32 port
            = AddPort(2, QStringLiteral("%1;9600,N,8,1;0;0").arg(model + 1), QStringLiteral("Bench"));
        Sql({ QStringLiteral(
            "INSERT INTO tblAChamberlist (ChamberName, ChamberDesc, ControllerID, CommMethodID, "
            "ComPortID, StationID, CModeID, LogSetup, AlarmSetup, Notes, AutoLoad, Deleted) "
            "VALUES ('MODEL %1', 'desc', %1, 2, %2, 1, (SELECT max(CModeID) FROM tblSControllerModes "
            "WHERE ControllerID = %1), '', '', '', 0, 0)")
                  .arg(model)
                  .arg(port) });
    }
};

QString Lines(const QStringList &faults)
{
    return faults.join(u'\n');
}

} // namespace

TEST_F(AccessibleNames, splashMainWindowAndItsSmallWindows)
{
    AddChamber(QStringLiteral("OVEN A"));
    ASSERT_TRUE(StartDatabases());
    auto *splash = new frmSplash;
    EXPECT_EQ(Lines(AccessibleNameFaults(splash)), QString());
    splash->tmrSplash->stop();
    delete splash;
    LoadWindow();
    main->show();
    EXPECT_EQ(Lines(AccessibleNameFaults(main.get())), QString());

    main->mnuHAbout->trigger();
    ASSERT_TRUE(frmAbout::Shared());
    EXPECT_EQ(Lines(AccessibleNameFaults(frmAbout::Shared())), QString());
    frmAbout *instruction = frmAbout::NewInstruction(main.get());
    instruction->show();
    EXPECT_EQ(Lines(AccessibleNameFaults(instruction)), QString());

    frmDebugSwitchSetup *debug = frmDebugSwitchSetup::PShowForm(main.get());
    ASSERT_TRUE(debug);
    EXPECT_EQ(Lines(AccessibleNameFaults(debug)), QString());

    frmAlertStatus::FStartMonitor(nullptr);
    ASSERT_TRUE(frmAlertStatus::Current());
    frmAlertStatus::Current()->show(); // as the program shows it once Ovelin starts
    EXPECT_EQ(Lines(AccessibleNameFaults(frmAlertStatus::Current())), QString());
    frmAlertStatus::PCloseMonitor();
}

// Every model's chamber window with the pages of every library (chart, logging, alarms, Quarlex box,
// units under test), each tab and sub-page turned to.
TEST_F(AccessibleNames, chamberWindowOfEveryModelOnEveryPage)
{
    RegisterLinkParts();
    RegisterDecodersParts();
    RegisterLoggingParts();
    RegisterAlarmsParts();
    RegisterQuarlexParts();
    const auto models = ControllerModelRows();
    for (const ControllerModel &m : models)
        AddModelChamber(ToId(m.id));
    Start();
    NameChanges heard;
    int compileViews = 0, runGrids = 0; // the models whose window showed each view
    for (int i = 0; i < int(models.size()); ++i) {
        SCOPED_TRACE(QString::number(ToId(models[i].id)).toStdString());
        main->mnuDCList[i]->trigger();
        ASSERT_EQ(ChamberWindows().size(), 1);
        QWidget *window = ChamberWindows().first();
        Settle(window);
        EXPECT_EQ(Lines(AccessibleNameFaultsOnEveryPage(window)), QString());
        // The window's key pad, and the alarm page's for a limit.
        auto *chamber = qobject_cast<frmChamber *>(window);
        chamber->Model().PShowKeyPad(true);
        EXPECT_EQ(Lines(AccessibleNameFaults(window)), QString());
        chamber->Model().PShowKeyPad(false);
        auto *alarms = dynamic_cast<AlarmMonitorService *>(chamber->Model().Services().alarms.get());
        ASSERT_TRUE(alarms);
        window->findChild<QTabWidget *>(QStringLiteral("sstChamberInfo"))->setCurrentIndex(2);
        alarms->Monitor().tbAlarmControl_Click(2);
        alarms->Monitor().OpenEntry(AlarmDeviation::Target::Limit, 1);
        EXPECT_EQ(Lines(AccessibleNameFaults(window)), QString());
        // A number typed: the entry, read by its own name, tells it.
        alarms->Monitor().cmdNumber_Click(7);
        EXPECT_EQ(Lines(AccessibleNameFaults(window)), QString());
        alarms->Monitor().cmdCntrl_Click(0);
        // The Profiles page's views of a compiled profile (its steps listed as a download leaves
        // them), brought up as their buttons do: the compile view, back to the download, then the
        // run-control view with its run grid.
        ChamberWindowModel &model = chamber->Model();
        auto shown = [window](const char *name) {
            auto *w = window->findChild<QWidget *>(QLatin1String(name));
            return w && w->isVisibleTo(window);
        };
        window->findChild<QTabWidget *>(QStringLiteral("sstChamberInfo"))->setCurrentIndex(5);
        model.PFillProfileList(model.InterfaceID(), QStringLiteral("[StepNum],[CH1SP],[Detail]"),
            QStringLiteral("1,25.0,StepNum:CH1SP\r"), QStringLiteral("lvwProfile"));
        model.PProfileAction(3);
        if (shown("fraProfileView")) {
            ++compileViews;
            EXPECT_EQ(Lines(AccessibleNameFaults(window)), QString());
        }
        model.cmdProfView_Click(0);
        model.PProfileAction(4);
        if (shown("fraRunProfile") && shown("msFGRunParm6")) {
            ++runGrids;
            EXPECT_EQ(Lines(AccessibleNameFaults(window)), QString());
        }
        window->parentWidget()->close();
        main->tmrMain_Timer();
    }
    EXPECT_GT(compileViews, 0);
    EXPECT_GT(runGrids, 0);
    // Each page and view drawn tells a screen reader only what changed.
    EXPECT_EQ(Lines(heard.Repeats()), QString());
}
