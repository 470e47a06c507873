// The chamber windows as the operator runs them: opened from the main window's Chambers menu, with the
// shipped command sets and every library's parts registered as the program registers them, against
// the controller simulator playing each model. One window's whole working day, eight windows of eight
// models side by side on one simulator, the same eight on a station that only watches, a window with
// its profile editor, and (run by tests/shell/screenshot-main-window.sh) a picture of each model's
// window with live readings.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <deque>

#include "../profiles/OpenDialogQueue.h"
#include "../quarlex/QuarlexBoxFixture.h"
#include "AccessibleNames.h"
#include "FocusWalk.h"
#include "MainWindowFixture.h"
#include "WindowPages.h"
#include "alarms/AlarmMonitorService.h"
#include "alarms/AlarmsParts.h"
#include "chamber/panels/PanelTable.h"
#include "compilers/ProfileCompilers.h"
#include "core/ControllerModels.h"
#include "coreui/frmMsgBox.h"
#include "decoders/StatusDecoderSet.h"
#include "link/LinkParts.h"
#include "link/clsChamberCntrl.h"
#include "logging/ChamberPages.h"
#include "logging/LoggingPage.h"
#include "logging/LoggingParts.h"
#include "platform/GpibLayer.h"
#include "profiles/ProfileTexts.h"
#include "profiles/frmOpen.h"
#include "profiles/frmProfile.h"
#include "quarlex/QuarlexParts.h"
#include "quarlex/QuarlexService.h"

namespace
{

constexpr int kWaitMs = 30000; // a generous bound for a loaded machine

// The simulator: the controllers at their addresses, on the simulated GPIB bus and on a TCP/IP line
// of the same process (framed commands reach a station's controller, unframed ones the controller
// without an address).
class Simulator
{
public:
    ~Simulator()
    {
        m_proc.stop();
        if (m_gpib) {
            UnregisterGpibGlobalsForThread();
            qunsetenv("MERVANE32_GPIB");
        }
    }
    // models: "ID" or "ID@ADDRESS"; with an address the controller is also a device on the bus.
    bool Start(const QString &dba, const QStringList &models)
    {
        QStringList args { QStringLiteral("--db"), dba, QStringLiteral("--rate"), QStringLiteral("5"),
            QStringLiteral("--listen"), QStringLiteral("0") };
        for (const QString &m : models) {
            args << QStringLiteral("--model") << m;
            m_gpib = m_gpib || m.contains(u'@');
        }
        if (m_gpib) {
            const QString socket = m_dir.filePath(QStringLiteral("bus"));
            qputenv("MERVANE32_GPIB", ("sim:" + socket).toLocal8Bit());
            UnregisterGpibGlobalsForThread();
            args << QStringLiteral("--mode") << QStringLiteral("gpib") << QStringLiteral("--socket")
                 << socket;
        } else {
            args << QStringLiteral("--mode") << QStringLiteral("ascii-tcp");
        }
        if (!m_proc.start(BuiltProgram(QStringLiteral("mervane32-sim")), args)
            || !m_proc.waitForOutput("LISTENING "))
            return false;
        const QByteArray out = m_proc.output();
        const qsizetype at = out.indexOf("LISTENING ") + 10;
        m_port = out.mid(at, out.indexOf('\n', at) - at).toUInt();
        return m_port != 0;
    }
    QString TcpSetup() const { return QStringLiteral("%1;127.0.0.1").arg(m_port); }
    bool Control(const QString &line)
    {
        m_proc.process().write((line + u'\n').toLocal8Bit());
        const QByteArray ack = "ACK " + line.toLocal8Bit();
        return QTest::qWaitFor([&] { return m_proc.output().contains(ack); }, 10000);
    }
    // Waits for a line of the simulator's output that starts with prefix.
    bool Said(const QByteArray &prefix, int ms = kWaitMs)
    {
        return QTest::qWaitFor(
            [&] { return m_proc.output().startsWith(prefix) || m_proc.output().contains("\n" + prefix); },
            ms);
    }
    QByteArray Output() const { return m_proc.output(); }

private:
    mutable ChildProcess m_proc;
    QTemporaryDir m_dir;
    quint32 m_port = 0;
    bool m_gpib = false;
};

struct ChamberDay : MainWindowFixture {
    Simulator sim;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        SetOption(QStringLiteral("EnableChanges"), QStringLiteral("-1"));
        RegisterLinkParts();
        RegisterDecodersParts();
        RegisterLoggingParts();
        RegisterCompilersParts();
    }
    void TearDown() override
    {
        for (QWidget *w : main ? ChamberWindows() : QList<QWidget *> {}) {
            auto *c = qobject_cast<frmChamber *>(w);
            if (c && c->Model().Cntrlr().ComPortLoaded())
                c->Model().PDisconnectChamber(false);
        }
        MainWindowFixture::TearDown();
        ChamberServiceMakers &m = ChamberServiceRegistry();
        m.decoders = {};
        m.trendChart = {};
        m.logging = {};
        m.uut = {};
        FOpenDialogSetHook({});
    }

    // A chamber of the model in its first two-channel mode (temperature only where it has none).
    qint32 AddModelChamber(const QString &name, int model, int method, qint32 port, int station)
    {
        Sql({ QStringLiteral(
            "INSERT INTO tblAChamberlist (ChamberName, ChamberDesc, ControllerID, CommMethodID, ComPortID, "
            "StationID, CModeID, LogSetup, AlarmSetup, Notes, AutoLoad) VALUES ('%1', 'Simulated', %2, %3, "
            "%4, %5, (SELECT CModeID FROM tblSControllerModes WHERE ControllerID = %2 "
            "ORDER BY ProgramID = 5 DESC, ProgramID LIMIT 1), '', '', '', 0)")
                  .arg(name)
                  .arg(model)
                  .arg(method)
                  .arg(port)
                  .arg(station) });
        return QueryValue(dba(), QStringLiteral("SELECT max(ChamberID) FROM tblAChamberlist")).toInt();
    }

    // Opens the chamber from the Chambers menu, as the operator does.
    frmChamber *OpenFromMenu(const QString &name)
    {
        const QList<QAction *> items = main->mnuDCList;
        for (QAction *a : items)
            if (a->text().contains(name)) {
                a->trigger();
                break;
            }
        // The link shows the name after a blank.
        for (QWidget *w : ChamberWindows())
            if (auto *c = qobject_cast<frmChamber *>(w); c && c->ChamberName().trimmed() == name)
                return c;
        return nullptr;
    }

    static QString Text(frmChamber *w, const QString &name)
    {
        if (auto *l = w->findChild<QLabel *>(name))
            return l->text();
        if (auto *t = w->findChild<QPlainTextEdit *>(name))
            return t->toPlainText();
        return QStringLiteral("<no %1>").arg(name);
    }
    static QToolButton *Tool(frmChamber *w, const char *key)
    {
        return w->findChild<QToolButton *>(QStringLiteral("tbrChamber_") + QLatin1String(key));
    }
    static QPushButton *Button(frmChamber *w, const char *name, int index)
    {
        return qobject_cast<QPushButton *>(w->Control(QLatin1String(name), index));
    }
    static bool Connected(frmChamber *w) { return w->Model().Cntrlr().ConStatus(); }
    static bool AtRest(frmChamber *w)
    {
        clsChamberCntrl &l = w->Model().Cntrlr();
        // The status tick that finds the driver gone gives the Connect button back.
        return !l.ComPortLoaded() && w->isEnabled() && Tool(w, "Connect")->isEnabled()
            && l.ChamberStatusStr().compare(QStringLiteral("Disconnected"), Qt::CaseInsensitive) == 0;
    }
    // The display of the model's channel-1 reading.
    static QString Reading(frmChamber *w)
    {
        const PanelTable *t = FPanelTable(w->Model().InterfaceID());
        auto *l = t ? qobject_cast<QLabel *>(w->Control(QStringLiteral("lblDispData"), t->channels.ch1PV))
                    : nullptr;
        return l ? l->text() : QString();
    }
    QVariant Sup(const QString &sql) { return QueryValue(home.file(QStringLiteral("AppSysSUP.mde")), sql); }

    // The eight models on one simulator, opened from the menu and connected: five on a shared TCP/IP
    // port (a converter with a station each), the others on the GPIB bus.
    void OpenEveryModel(QList<frmChamber *> &windows)
    {
        QStringList models;
        for (int m = 1; m <= 8; ++m)
            models << QStringLiteral("%1@%1").arg(m);
        ASSERT_TRUE(sim.Start(dba(), models)) << sim.Output().toStdString();
        const qint32 bus = AddPort(9, QStringLiteral("GPIB0;0"), QStringLiteral("Bus"));
        const qint32 shared = AddPort(11, sim.TcpSetup(), QStringLiteral("Converter"));
        // Five chambers take turns on one line: a short poll keeps their first cycles short.
        Sql({ QStringLiteral("UPDATE tblSControllers SET PollInterval = 100") });
        const QList<int> onBus { 2, 6, 7 };
        for (int m = 1; m <= 8; ++m)
            AddModelChamber(QStringLiteral("CHAMBER %1").arg(m), m, onBus.contains(m) ? 4 : 11,
                onBus.contains(m) ? bus : shared, m);
        Start();
        main->resize(1280, 1000);
        main->show();
        for (int m = 1; m <= 8; ++m) {
            frmChamber *w = OpenFromMenu(QStringLiteral("CHAMBER %1").arg(m));
            ASSERT_TRUE(w) << m << " " << boxes.join(u'\n').toStdString();
            ASSERT_EQ(w->Model().InterfaceID(), m);
            windows << w;
        }
        QTest::qWait(1100); // the first status tick: "Loaded" becomes "Disconnected"
        for (frmChamber *w : windows)
            Tool(w, "Connect")->click();
        for (frmChamber *w : windows)
            ASSERT_TRUE(QTest::qWaitFor([w] { return Connected(w); }, 60000))
                << w->ChamberName().toStdString() << ": "
                << Text(w, QStringLiteral("stsCaption1_PortInfo")).toStdString() << " / "
                << Text(w, QStringLiteral("txtMessage")).toStdString() << "\n"
                << sim.Output().toStdString();
    }
};

} // namespace

// Open, connect, poll, command from a button and from the key pad, messages, a profile download and
// its cancel, the refused close, the disconnect and the close: a Tavrel 3 on TCP/IP.
TEST_F(ChamberDay, aChamberFromTheMenuThroughItsWorkingDay)
{
    ASSERT_TRUE(sim.Start(dba(), { QStringLiteral("1") })) << sim.Output().toStdString();
    const qint32 port = AddPort(1, sim.TcpSetup(), QStringLiteral("Sim"));
    const qint32 id = AddModelChamber(QStringLiteral("HUMIDITY 1"), 1, 1, port, 1);
    Start();
    main->show();

    frmChamber *w = OpenFromMenu(QStringLiteral("HUMIDITY 1"));
    ASSERT_TRUE(w) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(Loaded(id), QStringLiteral("-1"));
    ChamberWindowModel &m = w->Model();
    QTest::qWait(1100);
    EXPECT_EQ(m.Cntrlr().ChamberStatusStr(), QStringLiteral("Disconnected"));
    EXPECT_EQ(Text(w, QStringLiteral("stsBStatus_ConnectTime")), QStringLiteral("00:00:00:00"));

    // Connect: the poll cycle completes, the readings and the port's status show, the clock runs.
    Tool(w, "Connect")->click();
    ASSERT_TRUE(QTest::qWaitFor([w] { return Connected(w); }, kWaitMs))
        << Text(w, QStringLiteral("stsCaption1_PortInfo")).toStdString();
    EXPECT_EQ(Text(w, QStringLiteral("stsCaption1_PortInfo")), QStringLiteral("TCP/IP : Connected"));
    EXPECT_TRUE(QTest::qWaitFor([w] { return !Reading(w).isEmpty(); }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor(
        [w] { return Text(w, QStringLiteral("stsBStatus_ConnectTime")) >= QStringLiteral("00:00:00:02"); },
        kWaitMs))
        << Text(w, QStringLiteral("stsBStatus_ConnectTime")).toStdString();
    EXPECT_FALSE(Text(w, QStringLiteral("stsChamber_Status")).isEmpty());
    EXPECT_TRUE(Text(w, QStringLiteral("stsCStatus_Chan1")).contains(QStringLiteral("  |  ")));
    EXPECT_FALSE(Tool(w, "Connect")->isEnabled() && Tool(w, "Connect")->isChecked());

    // The connection is a chamber message: listed on the page and stored in the error log.
    const auto listed = [w](const QString &text) {
        const ListState &l = w->Model().Controls().List(QStringLiteral("lstAlarmLog"));
        return std::any_of(
            l.rows.begin(), l.rows.end(), [&](const ListRow &r) { return r.subItems.contains(text); });
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return listed(QStringLiteral("Chamber Connected and Communicating....")); }, kWaitMs));
    EXPECT_EQ(
        Sup(QStringLiteral("SELECT count(*) FROM tblZErrorLog WHERE ChamberID = %1 AND ErrCategory = 5008")
                .arg(id))
            .toInt(),
        1);

    // A command from a button: event 1 on. Each button comes back once its point has been read.
    const auto ready = [w](int code) {
        return QTest::qWaitFor(
            [&] { return !w->Model().Cntrlr().WriteMode() && Button(w, "cmdChange", code)->isEnabled(); },
            kWaitMs);
    };
    auto *tabs = qobject_cast<QTabWidget *>(w->Control(QStringLiteral("sstChamberInfo"), 1));
    ASSERT_TRUE(tabs);
    tabs->setCurrentIndex(4); // "Events": the event outputs' page
    ASSERT_TRUE(ready(114)) << m.Points().ButtonEnabled(114);
    Button(w, "cmdChange", 114)->click();
    EXPECT_TRUE(sim.Said("WRITE 0 114 ")) << Text(w, QStringLiteral("txtMessage")).toStdString();

    // A set point from the key pad: 42.5 degrees, written in tenths.
    tabs->setCurrentIndex(0); // the set points are on "Process Data"
    ASSERT_TRUE(ready(106));
    Button(w, "cmdChange", 106)->click();
    ASSERT_TRUE(m.KeyPadOpen()) << Text(w, QStringLiteral("txtMessage")).toStdString();
    for (int digit : { 4, 2 })
        Button(w, "cmdNumber", digit)->click();
    Button(w, "cmdNumber", 11)->click();
    Button(w, "cmdNumber", 5)->click();
    EXPECT_EQ(Text(w, QStringLiteral("lblReadout")), QStringLiteral("42.5"));
    Button(w, "cmdCntrl", 2)->click();
    EXPECT_FALSE(m.KeyPadOpen());
    EXPECT_TRUE(sim.Said("WRITE 0 106 425")) << Text(w, QStringLiteral("txtMessage")).toStdString() << "\n"
                                             << sim.Output().right(1500).toStdString();

    // A controller that stops answering is one message, and the link carries on when it answers again.
    ASSERT_TRUE(sim.Control(QStringLiteral("silent 1")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Sup(QStringLiteral("SELECT count(*) FROM tblZErrorLog WHERE ErrCategory = 5003")).toInt()
                == 1;
        },
        kWaitMs));
    ASSERT_TRUE(sim.Control(QStringLiteral("silent 0")));
    EXPECT_GE(w->Model().Controls().List(QStringLiteral("lstAlarmLog")).rows.size(), 2);

    // A profile download from the compiled rows of a file the operator picks, then its cancel.
    QFile file(home.file(QStringLiteral("soak.tvp")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("= QYVINFO 1 0 0 0\r\n");
    for (int step = 1; step <= 6; ++step)
        file.write(QStringLiteral("=STP 0 %1 0 %2 -10000 0 10 0 0 0 0 0 0 0 0 0 -10000\r\n")
                       .arg(step)
                       .arg(250 + step * 50)
                       .toLatin1());
    file.close();
    FOpenDialogSetHook([&](bool) { return file.fileName(); });
    tabs->setCurrentIndex(5);
    ASSERT_TRUE(QTest::qWaitFor([w] { return !w->Model().Cntrlr().WriteMode(); }, kWaitMs));
    Button(w, "cmdNProfile", 1)->click();
    clsChamberCntrl &link = m.Cntrlr();
    ASSERT_TRUE(link.ProfileDwnLdMode())
        << m.Controls().Caption(QStringLiteral("lblProfile"), 900).toStdString() << " / "
        << Text(w, QStringLiteral("txtMessage")).toStdString();
    EXPECT_GT(m.Controls().List(QStringLiteral("lvwProfile")).rows.size(), 1);
    EXPECT_FALSE(Button(w, "cmdNProfile", 1)->isEnabled());
    EXPECT_TRUE(Button(w, "cmdNProfile", 2)->isEnabled());
    EXPECT_TRUE(sim.Said("RX = STP")) << sim.Output().right(2000).toStdString();
    Button(w, "cmdNProfile", 2)->click();
    EXPECT_FALSE(link.ProfileDwnLdMode());
    for (int i : { 0, 1, 3, 4 })
        EXPECT_TRUE(Button(w, "cmdNProfile", i)->isEnabled()) << i;

    // Connected, the window refuses the operator's close and says why.
    QWidget *sub = w->parentWidget();
    sub->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Text(w, QStringLiteral("txtMessage")).trimmed(),
        QStringLiteral("Please close the Connection first before stopping this session...."));

    // Disconnect, and the close goes through: the chamber is free again.
    Tool(w, "Disconnect")->click();
    ASSERT_TRUE(QTest::qWaitFor([w] { return AtRest(w); }, kWaitMs)) << m.ChamberStatus().toStdString();
    EXPECT_EQ(Text(w, QStringLiteral("stsBStatus_ConnectTime")), QStringLiteral("00:00:00:00"));
    QPointer<QWidget> gone = sub;
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ChamberWindows().isEmpty());
    EXPECT_EQ(Loaded(id), QStringLiteral("0"));
    EXPECT_FALSE(sim.Output().contains("RX = STP 6")) << "the cancel stopped the download";
}

namespace
{

// Presses Tab in the window until the focus reaches the control, as an operator on the keyboard
// does; false when it never does.
bool TabTo(QWindow *keys, QWidget *control)
{
    for (int i = 0; i < 400 && QApplication::focusWidget() != control; ++i)
        QTest::keyClick(keys, Qt::Key_Tab);
    return QApplication::focusWidget() == control;
}

void TypeKeys(QWindow *keys, const char *text)
{
    for (const char *c = text; *c; ++c)
        if (*c == '\r')
            QTest::keyClick(keys, Qt::Key_Return);
        else
            QTest::keyClick(keys, *c);
}

QString FocusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none");
}

} // namespace

// A chamber window's day by the keyboard alone, through the main window as the operator types: Tab to
// Connect and Space; a set point typed on the key pad the "Change" button opened; the log interval
// typed on the key pad the logging page opened; Disconnect; Ctrl+F4 closes the window and Ctrl+E
// (File > Exit) ends the program.
TEST_F(ChamberDay, aChamberWindowsDayByTheKeyboardAlone)
{
    ASSERT_TRUE(sim.Start(dba(), { QStringLiteral("1") })) << sim.Output().toStdString();
    const qint32 port = AddPort(1, sim.TcpSetup(), QStringLiteral("Sim"));
    const qint32 id = AddModelChamber(QStringLiteral("HUMIDITY 1"), 1, 1, port, 1);
    Start();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QWindow *keys = main->windowHandle();
    frmChamber *w = OpenFromMenu(QStringLiteral("HUMIDITY 1"));
    ASSERT_TRUE(w) << boxes.join(u'\n').toStdString();
    ChamberWindowModel &m = w->Model();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m.Cntrlr().ChamberStatusStr().trimmed() == QLatin1String("Disconnected"); }, kWaitMs));

    ASSERT_TRUE(TabTo(keys, Tool(w, "Connect"))) << FocusName().toStdString();
    QTest::keyClick(keys, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([w] { return Connected(w); }, kWaitMs))
        << Text(w, QStringLiteral("stsCaption1_PortInfo")).toStdString();

    // "Set Point Change" on Process Data, and the key pad it opens.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !m.Cntrlr().WriteMode() && Button(w, "cmdChange", 106)->isEnabled(); }, kWaitMs));
    ASSERT_TRUE(TabTo(keys, Button(w, "cmdChange", 106))) << FocusName().toStdString();
    QTest::keyClick(keys, Qt::Key_Space);
    ASSERT_TRUE(m.KeyPadOpen()) << Text(w, QStringLiteral("txtMessage")).toStdString();
    TypeKeys(keys, "30\r");
    EXPECT_FALSE(m.KeyPadOpen());
    EXPECT_TRUE(sim.Said("WRITE 0 106 300")) << Text(w, QStringLiteral("txtMessage")).toStdString();

    // "Set Log Interval" on the Logging page.
    LoggingPage &log = ChamberPages::Find(m)->Logging();
    qobject_cast<QTabWidget *>(w->Control(QStringLiteral("sstChamberInfo"), 1))->setCurrentIndex(3);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return log.fraDataLog()->isEnabled() && log.cmdlog(6)->isVisible() && !m.Cntrlr().WriteMode(); },
        kWaitMs));
    ASSERT_TRUE(TabTo(keys, log.cmdlog(6))) << FocusName().toStdString();
    QTest::keyClick(keys, Qt::Key_Space);
    ASSERT_TRUE(m.KeyPadOpen()) << Text(w, QStringLiteral("txtMessage")).toStdString();
    TypeKeys(keys, "2.5\r");
    EXPECT_FALSE(m.KeyPadOpen());
    EXPECT_EQ(log.lblLogInfo(2)->text(), QStringLiteral("2.5"));

    ASSERT_TRUE(TabTo(keys, Tool(w, "Disconnect"))) << FocusName().toStdString();
    QTest::keyClick(keys, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([w] { return AtRest(w); }, kWaitMs)) << m.ChamberStatus().toStdString();

    QTest::keyClick(keys, Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ChamberWindows().isEmpty());
    EXPECT_EQ(Loaded(id), QStringLiteral("0"));
    QTest::keyClick(keys, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(exits, QList<int> { 0 });
}

// Three chamber windows open, the second made the one in front from the Window menu and connected by
// Tab and Space: every control the connect disables hands the focus on inside that window (or to the
// window itself), never to a window behind it, and the keys typed next reach that window alone. Its
// Tab ring holds every control of the window, both ways, before and after the connect.
TEST_F(ChamberDay, theKeysStayInTheWindowInFrontWhileItConnects)
{
    ASSERT_TRUE(sim.Start(dba(), { QStringLiteral("1") })) << sim.Output().toStdString();
    const qint32 port = AddPort(1, sim.TcpSetup(), QStringLiteral("Sim"));
    const QStringList names { QStringLiteral("FIRST"), QStringLiteral("SECOND"), QStringLiteral("THIRD") };
    for (const QString &name : names)
        AddModelChamber(name, 1, 1, port, 1);
    Start();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QWindow *keys = main->windowHandle();
    QList<frmChamber *> windows;
    for (const QString &name : names) {
        windows << OpenFromMenu(name);
        ASSERT_TRUE(windows.last()) << boxes.join(u'\n').toStdString();
    }
    for (frmChamber *w : windows)
        ASSERT_TRUE(QTest::qWaitFor(
            [w] { return w->Model().Cntrlr().ChamberStatusStr().trimmed() == QLatin1String("Disconnected"); },
            kWaitMs));
    frmChamber *front = windows[1];
    auto *frame = qobject_cast<QMdiSubWindow *>(front->parentWidget());
    main->mdiArea()->setActiveSubWindow(frame);
    EXPECT_EQ(TabRingFaults(front), QStringList {});

    // Between two steps of the connect the focus may be on nothing for a moment (the whole window
    // disabled); it must never be on a control of another window.
    QStringList strayFocus;
    const QMetaObject::Connection watch
        = QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget *, QWidget *now) {
              if (now && !frame->isAncestorOf(now))
                  strayFocus << now->window()->objectName() + u'/' + now->objectName();
          });
    ASSERT_TRUE(TabTo(keys, Tool(front, "Connect"))) << FocusName().toStdString();
    QTest::keyClick(keys, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([front] { return Connected(front); }, kWaitMs))
        << Text(front, QStringLiteral("stsCaption1_PortInfo")).toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !front->Model().Cntrlr().WriteMode() && Button(front, "cmdChange", 106)->isEnabled(); },
        kWaitMs));
    EXPECT_TRUE(QApplication::focusWidget() && frame->isAncestorOf(QApplication::focusWidget()))
        << FocusName().toStdString();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(keys, Qt::Key_Tab);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), frame);
    EXPECT_FALSE(Connected(windows[0]));
    EXPECT_FALSE(Connected(windows[2]));
    EXPECT_EQ(TabRingFaults(front), QStringList {});

    // The disconnect by keys disables the window's controls again.
    ASSERT_TRUE(TabTo(keys, Tool(front, "Disconnect"))) << FocusName().toStdString();
    QTest::keyClick(keys, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([front] { return AtRest(front); }, kWaitMs));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(keys, Qt::Key_Tab);
    QObject::disconnect(watch);
    EXPECT_EQ(strayFocus, QStringList {});
    EXPECT_TRUE(QApplication::focusWidget() && frame->isAncestorOf(QApplication::focusWidget()))
        << FocusName().toStdString();
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), frame);
}

// A chamber window opened from the Chambers menu is at rest from the start: Ctrl+F4 at once, before
// its first status tick, closes it as it does a second later.
TEST_F(ChamberDay, aWindowJustOpenedClosesByItsKey)
{
    const qint32 port = AddPort(1, QStringLiteral("5000;127.0.0.1"), QStringLiteral("Sim"));
    AddModelChamber(QStringLiteral("JUST OPENED"), 1, 1, port, 1);
    Start();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    frmChamber *w = OpenFromMenu(QStringLiteral("JUST OPENED"));
    ASSERT_TRUE(w) << boxes.join(u'\n').toStdString();
    ASSERT_EQ(w->Model().Cntrlr().ChamberStatusStr(), QStringLiteral("Loaded"));
    QTest::keyClick(main->windowHandle(), Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ChamberWindows().isEmpty());
}

namespace
{

// A chamber window with the profile editor its Start Profile Editor opens: the editor's questions
// kept as "title|prompt" and answered from a queue, its save dialog from another (none cancels).
struct ChamberEditor : ChamberDay {
    QStringList questions;
    std::deque<qint16> answers;
    std::deque<QString> files;
    const QString closeQuestion = ProfileTexts::kWarning + u'|' + ProfileTexts::kCloseUnsaved;

    void SetUp() override
    {
        ChamberDay::SetUp();
        FMsgBoxSetHook([this](const QString &title, const QString &prompt, qint16) -> qint16 {
            questions << title + u'|' + prompt;
            if (answers.empty())
                return 0;
            const qint16 a = answers.front();
            answers.pop_front();
            return a;
        });
        AnswerOpenDialogsFrom(files);
    }
    void TearDown() override
    {
        FMsgBoxSetHook({});
        ChamberDay::TearDown();
    }

    // The profile editors on the screen.
    static QList<frmProfile *> Editors()
    {
        QList<frmProfile *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<frmProfile *>(w); e && e->isVisible())
                out << e;
        return out;
    }
    // "Start Profile Editor" on the window's Profiles page, as the operator presses it.
    static void StartEditor(frmChamber *w)
    {
        qobject_cast<QTabWidget *>(w->Control(QStringLiteral("sstChamberInfo"), 1))->setCurrentIndex(5);
        QPushButton *start = Button(w, "cmdNProfile", 0);
        ASSERT_TRUE(start && start->isEnabled());
        start->click();
    }
    // The main window in front with the chamber window active in it, as for typing into it.
    void Front(frmChamber *w)
    {
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    }
    // A click on the close button of the window's title bar, where the style places it.
    static void ClickCloseButton(QMdiSubWindow *sub)
    {
        QStyleOptionTitleBar opt;
        opt.initFrom(sub);
        opt.subControls = QStyle::SC_All;
        opt.titleBarFlags = sub->windowFlags();
        opt.titleBarState = sub->windowState();
        QStyle *style = sub->style();
        const int border = style->styleHint(QStyle::SH_TitleBar_NoBorder, &opt, sub) ? 0 : 4;
        opt.rect = QRect(border, border, sub->width() - 2 * border,
            style->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
        const QPoint at
            = style->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, sub).center();
        ASSERT_EQ(
            style->hitTestComplexControl(QStyle::CC_TitleBar, &opt, at, sub), QStyle::SC_TitleBarCloseButton);
        // The frame presses the control the pointer is over.
        QTest::mouseMove(sub, sub->rect().center());
        QTest::mouseMove(sub, at);
        QTest::mouseClick(sub, Qt::LeftButton, {}, at);
    }
};

} // namespace

// A disconnected chamber window whose editor holds an unsaved step is closed by Ctrl+F4 and by Ctrl+W
// as by its close button: the editor asks first; No, and a Yes that saves the step, close both
// windows; Cancel keeps both, the step still there.
TEST_F(ChamberEditor, theCloseKeysCloseAWindowWhoseEditorAsksAsItsCloseButtonDoes)
{
    const qint32 port = AddPort(1, QStringLiteral("5000;127.0.0.1"), QStringLiteral("Sim"));
    const qint32 id = AddModelChamber(QStringLiteral("OVEN"), 1, 1, port, 1);
    Start();
    main->show();
    enum How { CtrlF4, CtrlW, CloseButton };
    const struct {
        How how;
        const char *what;
        std::deque<qint16> answers;
        bool closes;
    } cases[] = {
        { CtrlF4, "Ctrl+F4, No", { 7 }, true },
        { CtrlF4, "Ctrl+F4, Cancel", { 2 }, false },
        { CtrlF4, "Ctrl+F4, Yes", { 6 }, true },
        { CtrlW, "Ctrl+W, No", { 7 }, true },
        { CtrlW, "Ctrl+W, Cancel", { 2 }, false },
        { CloseButton, "close button, No", { 7 }, true },
        { CloseButton, "close button, Cancel", { 2 }, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        main->tmrMain_Timer(); // the Chambers menu again after a close
        frmChamber *w = OpenFromMenu(QStringLiteral("OVEN"));
        ASSERT_TRUE(w) << boxes.join(u'\n').toStdString();
        ASSERT_TRUE(QTest::qWaitFor(
            [w] { return w->Model().Cntrlr().ChamberStatusStr().trimmed() == QLatin1String("Disconnected"); },
            kWaitMs));
        StartEditor(w);
        ASSERT_EQ(Editors().size(), 1);
        const QPointer<frmProfile> e = Editors().first();
        e->Toolbar1_ButtonClick(QStringLiteral("TB_ADD_RAMP"));
        const QString saved = home.file(QStringLiteral("oven.mvp"));
        QFile::remove(saved);
        Front(w);
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        const QPointer<frmChamber> window = w;
        questions.clear();
        answers = c.answers;
        files = { saved };

        if (c.how == CloseButton)
            ClickCloseButton(sub);
        else
            QTest::keyClick(
                main->windowHandle(), c.how == CtrlF4 ? Qt::Key_F4 : Qt::Key_W, Qt::ControlModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(questions, QStringList { closeQuestion });
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(window.isNull(), c.closes);
        EXPECT_EQ(e.isNull(), c.closes);
        EXPECT_EQ(Loaded(id), c.closes ? QStringLiteral("0") : QStringLiteral("-1"));
        EXPECT_EQ(QFile::exists(saved), c.answers.front() == 6);
        if (!c.closes && window && e) {
            EXPECT_TRUE(window->isVisible() && e->isVisible());
            EXPECT_EQ(e->Steps().StepCount(), 1);
        }
        // Both go before the next case.
        answers = { 7 };
        for (frmProfile *left : Editors())
            left->close();
        if (window)
            window->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(ChamberWindows().isEmpty() && Editors().isEmpty());
    }
}

// An editor the operator keeps as his chamber disconnects (Cancel to its question) is still the one
// editor of that chamber's window: Start Profile Editor brings it forward with its step, and opens no
// second one; the window holds it again, so its close asks about the step.
TEST_F(ChamberEditor, startProfileEditorBringsTheKeptEditorForward)
{
    ASSERT_TRUE(sim.Start(dba(), { QStringLiteral("1") })) << sim.Output().toStdString();
    const qint32 port = AddPort(1, sim.TcpSetup(), QStringLiteral("Sim"));
    AddModelChamber(QStringLiteral("OVEN"), 1, 1, port, 1);
    Start();
    main->show();
    frmChamber *w = OpenFromMenu(QStringLiteral("OVEN"));
    ASSERT_TRUE(w) << boxes.join(u'\n').toStdString();
    Tool(w, "Connect")->click();
    ASSERT_TRUE(QTest::qWaitFor([w] { return Connected(w); }, kWaitMs))
        << Text(w, QStringLiteral("stsCaption1_PortInfo")).toStdString();
    StartEditor(w);
    ASSERT_EQ(Editors().size(), 1);
    const QPointer<frmProfile> kept = Editors().first();
    kept->Toolbar1_ButtonClick(QStringLiteral("TB_ADD_RAMP"));

    answers = { 2 };
    Tool(w, "Disconnect")->click();
    ASSERT_TRUE(QTest::qWaitFor([w] { return AtRest(w); }, kWaitMs))
        << w->Model().ChamberStatus().toStdString();
    EXPECT_EQ(questions, QStringList { closeQuestion });
    ASSERT_EQ(Editors(), QList<frmProfile *> { kept.data() });

    Front(w);
    questions.clear();
    StartEditor(w);
    EXPECT_EQ(Editors(), QList<frmProfile *> { kept.data() });
    EXPECT_TRUE(QTest::qWaitForWindowActive(kept.data()));
    EXPECT_EQ(kept->Steps().StepCount(), 1);
    EXPECT_TRUE(questions.isEmpty());

    answers = { 7 };
    w->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(questions, QStringList { closeQuestion });
    EXPECT_TRUE(ChamberWindows().isEmpty());
    EXPECT_TRUE(kept.isNull());
}

// Eight windows of the eight models on one simulator: each connects, polls its own controller and
// shows its own readings, and each disconnects and closes on its own.
TEST_F(ChamberDay, eightModelsSideBySideOnOneSimulator)
{
    QList<frmChamber *> windows;
    OpenEveryModel(windows);
    if (HasFatalFailure())
        return;
    for (frmChamber *w : windows) {
        EXPECT_TRUE(QTest::qWaitFor([w] { return !Reading(w).isEmpty(); }, kWaitMs))
            << w->ChamberName().toStdString();
        EXPECT_TRUE(Text(w, QStringLiteral("stsCaption1_PortInfo")).endsWith(QStringLiteral(" : Connected")))
            << Text(w, QStringLiteral("stsCaption1_PortInfo")).toStdString();
    }
    // Every window's poll still runs after all of them connected.
    QMap<frmChamber *, QString> before;
    for (frmChamber *w : windows)
        before[w] = Text(w, QStringLiteral("stsBStatus_ConnectTime"));
    QTest::qWait(2200);
    for (frmChamber *w : windows) {
        EXPECT_NE(Text(w, QStringLiteral("stsBStatus_ConnectTime")), before[w])
            << w->ChamberName().toStdString();
        EXPECT_TRUE(w->Model().Cntrlr().ConStatus()) << w->ChamberName().toStdString();
    }

    // The first one leaves; the others stay connected.
    Tool(windows[0], "Disconnect")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return AtRest(windows[0]); }, kWaitMs));
    for (frmChamber *w : windows.mid(1))
        EXPECT_TRUE(w->Model().Cntrlr().ConStatus()) << w->ChamberName().toStdString();
    for (frmChamber *w : windows.mid(1))
        Tool(w, "Disconnect")->click();
    for (frmChamber *w : windows)
        ASSERT_TRUE(QTest::qWaitFor([w] { return AtRest(w); }, kWaitMs)) << w->ChamberName().toStdString();
    for (frmChamber *w : windows)
        w->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ChamberWindows().isEmpty());
    EXPECT_EQ(
        QueryValue(dba(), QStringLiteral("SELECT count(*) FROM tblAChamberlist WHERE Loaded <> 0")).toInt(),
        0);
}

namespace
{

// The eight models' windows connected on a station with EnableChanges off (false) or on (true), each
// with its Quarlex box on the box simulator.
struct WatchingStation : ChamberDay, ::testing::WithParamInterface<bool> {
    QuarlexSimProcess box;

    void SetUp() override
    {
        ChamberDay::SetUp();
        SetOption(QStringLiteral("EnableChanges"), GetParam() ? QStringLiteral("-1") : QStringLiteral("0"));
        RegisterAlarmsParts();
        RegisterQuarlexParts();
    }
    void TearDown() override
    {
        ChamberDay::TearDown();
        ChamberServiceRegistry() = ChamberServiceMakers {};
    }

    // What the operator could press in the window now, as "<page>: <name>[<index>]": every push
    // button shown, every tool button shown off the tool bar (but a tab row's scroll arrows), and on
    // the tool bar each enabled button but Connect and Disconnect (which open and close the link, as
    // a watching station must).
    static QStringList Pressable(frmChamber *w, const QString &page)
    {
        QStringList out;
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
            if (!b->isVisibleTo(w) || qobject_cast<QTabBar *>(b->parentWidget()))
                continue;
            const bool onToolBar = b->objectName().startsWith(QLatin1String("tbrChamber_"));
            const bool link = b->objectName().endsWith(QLatin1String("_Connect"))
                || b->objectName().endsWith(QLatin1String("_Disconnect"));
            if (qobject_cast<QPushButton *>(b)
                || (qobject_cast<QToolButton *>(b) && (!onToolBar || (b->isEnabled() && !link)))) {
                const QVariant index = b->property("index");
                out << page + QStringLiteral(": ") + b->objectName()
                        + (index.isValid() ? QStringLiteral("[%1]").arg(index.toInt()) : QString());
            }
        }
        return out;
    }
};

} // namespace

// Every page and sub-page of every model's connected window, both key pads, the alarm pages as the
// monitor redraws them and the Quarlex page as the box connects, disconnects and takes a typed
// address: a station that only watches shows no button to press anywhere; one that may change its
// chambers shows them all.
TEST_P(WatchingStation, showsButtonsOnlyWhereChangesAreAllowed)
{
    const bool allowed = GetParam();
    ASSERT_TRUE(box.Start()) << box.Output().toStdString();
    QList<frmChamber *> windows;
    OpenEveryModel(windows);
    if (HasFatalFailure())
        return;
    for (frmChamber *w : windows) {
        SCOPED_TRACE(w->ChamberName().toStdString());
        ChamberWindowModel &m = w->Model();
        auto *alarms = dynamic_cast<AlarmMonitorService *>(m.Services().alarms.get());
        auto *quarlex = dynamic_cast<QuarlexService *>(m.Services().quarlex.get());
        ASSERT_TRUE(alarms && quarlex);
        auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("sstChamberInfo"));
        const QStringList captions = ChamberTabCaptions();
        QStringList shown;
        // The box's page redraws on the event loop, after each change of its state.
        const auto look = [&](const QString &page) {
            QCoreApplication::processEvents();
            shown << Pressable(w, page);
        };

        // The box connected first, so that its own pages are there to walk.
        QuarlexControl &q = quarlex->Control();
        q.setRemotePort(box.Port());
        q.Quarlex_SetIPAddr(QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(q.Quarlex_Connect()) << box.Output().toStdString();
        tabs->setCurrentIndex(0);
        VisitEveryPage(w, [&](const QString &page) { look(page.isEmpty() ? captions[0] : page); });

        m.PShowKeyPad(true);
        look(QStringLiteral("key pad"));
        m.PShowKeyPad(false);

        tabs->setCurrentIndex(int(captions.indexOf(QStringLiteral("Alarms"))));
        alarms->Monitor().tbAlarmControl_Click(2);
        alarms->Monitor().OpenEntry(AlarmDeviation::Target::Limit, 1);
        look(QStringLiteral("alarm key pad"));
        alarms->Monitor().cmdCntrl_Click(0);
        alarms->Monitor().tbAlarmControl_Click(4);
        look(QStringLiteral("Alarm Status Summary again"));

        // The box's page turns its own tabs on a click, not on the walk's change of tab.
        tabs->setCurrentIndex(int(captions.indexOf(QStringLiteral("Quarlex"))));
        for (int tab = 1; tab <= 12; ++tab) {
            q.OnTabClick(tab);
            look(QStringLiteral("box tab %1").arg(tab));
        }
        q.Quarlex_DisConnect();
        ASSERT_TRUE(QTest::qWaitFor([&] { return q.View().connectVisible; }, kWaitMs));
        look(QStringLiteral("box disconnected"));
        q.OnAddressChanged(QStringLiteral("127.0.0.2"));
        look(QStringLiteral("box address typed"));

        if (!allowed) {
            EXPECT_EQ(shown.join(u'\n'), QString());
            continue;
        }
        for (const char *expected : { "Logging: cmdlog0", "Logging: cmdlog1", "Limits: cmdAlm[1]",
                 "Limits: cmdControl[1]", "Deviations: cmdDev[1]", "Alarm Status Summary: cmdControl[3]",
                 "Msgs: cmdMsg[0]", "key pad: cmdNumber[1]", "key pad: cmdCntrl[2]",
                 "alarm key pad: cmdNumber[1]", "alarm key pad: cmdCntrl[2]", "box tab 2: chkLogEnable0",
                 "Quarlex: cmdConnect1", "box disconnected: cmdConnect0", "box address typed: cmdConnect2" })
            EXPECT_TRUE(shown.contains(QLatin1String(expected))) << expected << "\n"
                                                                 << shown.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EnableChanges, WatchingStation, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "on" : "off"; });

namespace
{

// The eight models' windows with the pages of every library, as a screen reader meets them.
struct ScreenReaderStation : ChamberDay {
    void SetUp() override
    {
        ChamberDay::SetUp();
        RegisterAlarmsParts();
        RegisterQuarlexParts();
    }
    void TearDown() override
    {
        ChamberDay::TearDown();
        ChamberServiceRegistry() = ChamberServiceMakers {};
    }
};

} // namespace

// Windows left polling tell a screen reader only of what changes: each reply redraws what it read,
// mostly the same as before, and no name or description event of any object of the main window or of
// the eight models' windows repeats what that object already had (a screen reader speaks the focused
// control's name again on each). The status bar's pictures are read by what they mean, and the
// activity lamp, which changes colour at each reply, is not announced at all; the chamber window's
// status panel is not read as the main window's message line.
TEST_F(ScreenReaderStation, pollingWindowsAnnounceOnlyChanges)
{
    QList<frmChamber *> windows;
    OpenEveryModel(windows);
    if (HasFatalFailure())
        return;
    NameChanges heard;
    ASSERT_TRUE(heard.Listening());
    QObject counting; // the counts end with the test, before the windows close
    QHash<frmChamber *, int> replies;
    for (frmChamber *w : windows)
        QObject::connect(&w->Model().Controls(), &ControlStore::PanelChanged, &counting,
            [&replies, w](const QString &, int, const QString &key) {
                if (key == QLatin1String("CmdSend"))
                    ++replies[w];
            });
    // As many replies as a window polls commands: every point read once more, mostly as it was.
    const auto polled = [&] {
        return std::all_of(windows.cbegin(), windows.cend(),
            [&](frmChamber *w) { return replies[w] >= w->Model().Cntrlr().PollList().size(); });
    };
    ASSERT_TRUE(QTest::qWaitFor(polled, 4 * kWaitMs)) << sim.Output().right(2000).toStdString();
    EXPECT_EQ(heard.Repeats().join(u'\n'), QString());

    for (frmChamber *w : windows) {
        SCOPED_TRACE(w->ChamberName().toStdString());
        auto *lamp = w->findChild<QLabel *>(QStringLiteral("stsCaption1_CmdSend"));
        ASSERT_TRUE(lamp);
        EXPECT_EQ(heard.Of(lamp).size(), 0);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(lamp);
        EXPECT_EQ(a->text(QAccessible::Name) + u'/' + a->text(QAccessible::Description),
            QStringLiteral("Activity Lamp/Blinks at each reply"));
        // The panel beside it by what its picture means: no alert server here, so alerts are off.
        auto *alerts = w->findChild<QLabel *>(QStringLiteral("stsCaption1_Email"));
        ASSERT_TRUE(alerts);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(alerts)->text(QAccessible::Description),
            QStringLiteral("Off"));
        auto *status = w->findChild<QLabel *>(QStringLiteral("stsCaption_STATUS"));
        ASSERT_TRUE(status);
        EXPECT_NE(QAccessible::queryAccessibleInterface(status)->text(QAccessible::Name),
            QAccessible::queryAccessibleInterface(main->lblMessage)->text(QAccessible::Name));
    }
}

// Run by tests/shell/screenshot-main-window.sh: one picture per model of its window, with live
// readings from the simulator.
TEST_F(ChamberDay, DISABLED_screenshotsOfEveryModelsWindow)
{
    const QString out = qEnvironmentVariable("MERVANE32_SCREENSHOT_DIR");
    ASSERT_FALSE(out.isEmpty()) << "MERVANE32_SCREENSHOT_DIR names the folder for the pictures";
    QDir().mkpath(out);
    QList<frmChamber *> windows;
    OpenEveryModel(windows);
    if (HasFatalFailure())
        return;
    // A few seconds of polling first, so that every page shows what the controllers report.
    QTest::qWait(qEnvironmentVariableIntValue("MERVANE32_SCREENSHOT_WAIT_S") * 1000 + 3000);
    for (frmChamber *w : windows) {
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        sub->resize(820, 640);
        sub->move(0, 0);
        main->mdiArea()->setActiveSubWindow(sub);
        sub->raise();
        QTest::qWait(1200);
        const QString tag = QString::fromLatin1(FControllerModel(w->Model().InterfaceID()).tag);
        EXPECT_TRUE(sub->grab().save(QStringLiteral("%1/chamber-%2.png").arg(out, tag)));
    }
}
