#pragma once
// The real main window on a fresh program folder: chambers and ports seeded straight into the
// configuration database, the database objects started as the program starts them, the stand-in
// chamber window registered, and the desktop hand-over of documents and web addresses recorded
// instead of opening a viewer. The main timer is stopped after the load so that tests tick it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

#include "core/ProgramParts.h"
#include "link/PortForm.h"
#include "core/ChamberWindowFactory.h"
#include "coreui/MainWindowPeers.h"
#include "shell/ShellOpen.h"
#include "StartupFixture.h"
#include "shell/frmAbout.h"
#include "chamberui/frmChamber.h"
#include "shell/frmMain.h"

// The main window with every status-line text kept, in order, and the age the window gave the last
// one as it showed it (-15 for a kept message, 0 for a short one). A tick of the running main timer
// that falls inside the message's own event processing (after long work, such as an auto-load) is left
// out, so the age read is the one set, however long the work before it took.
class RecordingMain : public frmMain
{
public:
    QStringList statusTexts;
    qint16 lastAgeShown = 0;
    void PShowStatusMsg(const QString &text, bool keep = false) override
    {
        statusTexts << text;
        const QSignalBlocker noTick(tmrMain);
        frmMain::PShowStatusMsg(text, keep);
        lastAgeShown = MsgAge();
    }
};

struct MainWindowFixture : StartupFixture {
    std::unique_ptr<RecordingMain> main;
    QList<QUrl> opened; // what was handed to the desktop
    bool desktopTakes = true;

    void SetUp() override
    {
        StartupFixture::SetUp();
        SetDesktopOpenHook([this](const QUrl &url) {
            opened << url;
            return desktopTakes;
        });
    }
    void TearDown() override
    {
        // A port driver closes its port and goes on its own poll tick after its chamber disconnects,
        // which may come after the windows have closed: the test waits for that, as the program's
        // event loop would, and so also checks that no driver outlives its window.
        QList<QPointer<PortForm>> drivers;
        for (PortForm *d : PortForm::LoadedDrivers())
            drivers << d;
        main.reset();
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(QLatin1String("frm")))
                windows << w;
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
        const auto driversGone = [&drivers] {
            return std::all_of(drivers.cbegin(), drivers.cend(), [](const auto &d) { return d.isNull(); });
        };
        EXPECT_TRUE(QTest::qWaitFor(driversGone, 10000)) << "a port driver outlived its closed window";
        Parts() = ProgramParts {};
        SetDesktopOpenHook({});
        StartupFixture::TearDown();
    }

    QString dba() const { return home.file(QStringLiteral("AppSysDBA.mde")); }

    void Sql(const QStringList &statements) { ASSERT_TRUE(ExecSql(dba(), statements)); }

    qint32 AddPort(qint32 method, const QString &setup, const QString &group)
    {
        Sql({ QStringLiteral(
            "INSERT INTO tblSCommPortList (CommMethodID, PortSetup, GroupName) VALUES (%1, '%2', '%3')")
                  .arg(method)
                  .arg(setup, group) });
        return QueryValue(dba(), QStringLiteral("SELECT max(ComPortID) FROM tblSCommPortList")).toInt();
    }

    // A Watlow 942 chamber on an RS-232 port, complete enough to open.
    qint32 AddChamber(const QString &name, bool autoLoad = false, bool deleted = false)
    {
        if (m_port == 0)
            m_port = AddPort(2, QStringLiteral("1;9600,N,8,1;0;0"), QStringLiteral("Bench 1"));
        Sql({ QStringLiteral(
            "INSERT INTO tblAChamberlist (ChamberName, ChamberDesc, ControllerID, CommMethodID, "
            "ComPortID, StationID, CModeID, LogSetup, AlarmSetup, Notes, AutoLoad, Deleted) "
            "VALUES ('%1', 'desc', 4, 2, %2, 1, (SELECT CModeID FROM tblSControllerModes WHERE "
            "ControllerID = 4 LIMIT 1), '', '', '', %3, %4)")
                  .arg(name)
                  .arg(m_port)
                  .arg(autoLoad ? -1 : 0)
                  .arg(deleted ? -1 : 0) });
        return QueryValue(dba(), QStringLiteral("SELECT max(ChamberID) FROM tblAChamberlist")).toInt();
    }

    QString Loaded(qint32 id)
    {
        return QueryValue(
            dba(), QStringLiteral("SELECT Loaded FROM tblAChamberlist WHERE ChamberID = %1").arg(id))
            .toString();
    }

    void SetOption(const QString &column, const QString &value)
    {
        Sql({ QStringLiteral("UPDATE tblSSysOptions SET %1 = %2 WHERE APPID = 1").arg(column, value) });
    }

    // Starts the databases and loads the main window, as the program entry does.
    frmMain &Start()
    {
        EXPECT_TRUE(StartDatabases());
        return LoadWindow();
    }
    // The window's load alone, for tests that change rows between the start of the databases and it.
    frmMain &LoadWindow()
    {
        // The real chamber window, unless the test put its own in the registry.
        if (!Parts().chamberWindow)
            RegisterChamberParts();
        main = std::make_unique<RecordingMain>();
        main->Form_Load();
        main->tmrMain->stop();
        return *main;
    }

    QString Status() const { return main->lblMessage->text(); }
    QStringList Captions(const QList<QAction *> &items) const
    {
        QStringList out;
        for (QAction *a : items)
            out << a->text();
        return out;
    }
    // A chamber window's first status tick: "Loaded" becomes "Disconnected", and the operator's close
    // is taken from then on.
    static void Settle(QWidget *chamberWindow)
    {
        if (auto *w = qobject_cast<frmChamber *>(chamberWindow))
            w->Model().tmrStatus_Timer();
    }
    QList<QWidget *> ChamberWindows() const
    {
        QList<QWidget *> out;
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            if (sub->widget()->objectName() == QLatin1String("frmChamber"))
                out << sub->widget();
        return out;
    }

private:
    qint32 m_port = 0;
};
