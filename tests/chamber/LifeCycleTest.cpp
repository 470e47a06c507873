#include <gtest/gtest.h>

#include "ChamberRig.h"
#include "core/texts/PortCodeTexts.h"
#include "link/PortForm.h"

namespace
{

// A Tavrel 3 chamber on TCP/IP whose controller is the simulator.
struct LifeCycle : ChamberRig {
    TcpSim sim;
    void SetUp() override
    {
        ChamberRig::SetUp();
        ASSERT_TRUE(sim.Start(
            { QStringLiteral("CH?=>1"), QStringLiteral("SP?=>25.0;30.0"), QStringLiteral("EV1 *=>OK") }));
        Commands(1,
            { { 100, QStringLiteral(":CH?:1:100") }, { 106, QStringLiteral(":SP?:2:106") },
                { 114, {}, QStringLiteral(":EV1 #:1:WRITE"), true } });
    }
    void TearDown() override
    {
        if (w && w->PortDriverLoaded()) {
            w->PDisconnectChamber(false);
            WaitFor([&] { return !w->Cntrlr().ComPortLoaded(); }, 10000);
        }
        ChamberRig::TearDown();
    }
    ChamberWindowModel &Open() { return Load(1, 1, 1, true, sim.Setup()); }
    QString Panel(const char *bar, const char *key, int index = -1)
    {
        return w->Controls().Panel(QLatin1String(bar), index, QLatin1String(key)).text;
    }
    bool Tool(const char *key)
    {
        return w->Controls().ToolButton(QStringLiteral("tbrChamber"), 1, QLatin1String(key)).enabled;
    }
};

} // namespace

TEST_F(LifeCycle, loadedThenDisconnectedAtTheFirstTickAndClosableAtRestFromTheStart)
{
    Open();
    EXPECT_EQ(w->Cntrlr().ChamberStatusStr(), "Loaded");
    EXPECT_EQ(Panel("stsCaption1", "PortInfo"), "TCP/IP : " + FGetErrCodeMsg(90007, QString()));
    EXPECT_FALSE(w->Points().ButtonEnabled(114)); // until a connection gives the buttons back
    // At rest from the load on: the operator's close is taken before the first tick too.
    EXPECT_TRUE(w->QueryUnload(crCloseBox));
    EXPECT_TRUE(Line().isEmpty());
    w->tmrStatus_Timer();
    EXPECT_EQ(w->Cntrlr().ChamberStatusStr(), "Disconnected");
    EXPECT_EQ(Panel("stsBStatus", "ConnectTime"), "00:00:00:00");
    EXPECT_FALSE(w->QueryUnload(crSessionEnd));
    EXPECT_TRUE(w->QueryUnload(crCloseBox));
}

TEST_F(LifeCycle, connectsPollsSendsAButtonCommandAndDisconnectsInOrder)
{
    Open();
    w->tmrStatus_Timer();
    w->tbrChamber_ButtonClick(QStringLiteral("Connect"));
    EXPECT_TRUE(w->Cntrlr().ComPortLoaded());
    EXPECT_EQ(w->Cntrlr().ChamberStatusStr(), "Connecting");
    ASSERT_TRUE(WaitFor([&] { return w->Cntrlr().ConStatus(); }, 10000));
    EXPECT_EQ(LastMessage().section(u'|', 2, 4),
        "Port Connected Procedure|Chamber Connected|Chamber Connected and Communicating....");
    EXPECT_TRUE(Tool("Disconnect"));

    // The operator's close and the program's are refused while the port is loaded.
    EXPECT_FALSE(w->QueryUnload(crCloseBox));
    EXPECT_TRUE(Line().endsWith(
        QStringLiteral("Please close the Connection first before stopping this session....")));

    w->Cntrlr().setCurrentStartTime(QDateTime::currentDateTime().addSecs(-3661));
    w->tmrStatus_Timer();
    EXPECT_EQ(Panel("stsBStatus", "ConnectTime"), "00:01:01:01");
    EXPECT_EQ(Panel("stsCStatus", "Chan1"), "  |  "); // no decoder filled the displays

    w->Points().SetButtonEnabled(114, true);
    w->cmdChange_Click(114);
    EXPECT_FALSE(w->Points().ButtonEnabled(114));
    ASSERT_TRUE(WaitFor([&] { return sim.Requests().contains(QStringLiteral("EV1 1\\r")); }, 10000));
    ASSERT_TRUE(WaitFor([&] { return Line().contains(QStringLiteral("OK")); }, 10000));

    w->tbrChamber_ButtonClick(QStringLiteral("Disconnect"));
    EXPECT_TRUE(w->Cntrlr().CbrFrmClosing());
    EXPECT_FALSE(w->State().windowEnabled);
    EXPECT_FALSE(Tool("Connect"));
    EXPECT_EQ(w->Controls().ToolButton(QStringLiteral("tbrChamber"), 1, QStringLiteral("Off")).value, 1);
    // The driver unloads on its own poll tick; the status tick then completes the disconnection.
    ASSERT_TRUE(WaitFor([&] { return !w->Cntrlr().ComPortLoaded(); }, 10000));
    w->tmrStatus_Timer();
    EXPECT_TRUE(w->State().windowEnabled);
    EXPECT_TRUE(Tool("Connect"));
    EXPECT_FALSE(w->Cntrlr().CbrFrmClosing());
    EXPECT_EQ(w->Cntrlr().ChamberStatusStr(), "Disconnected");
    EXPECT_TRUE(w->QueryUnload(crCloseBox));
}

TEST_F(LifeCycle, aPortHeldByAnotherChamberIsRefusedAndTheWindowComesBack)
{
    Open();
    ChamberWindowModel other;
    other.Options().enableChanges = true;
    other.DBChamberSet(Record(1, 1, 1, sim.Setup()));
    other.Form_Load();
    other.PConnectChamber();
    ASSERT_TRUE(other.Cntrlr().ComPortLoaded());

    w->PConnectChamber();
    EXPECT_FALSE(w->Cntrlr().ComPortLoaded());
    EXPECT_EQ(Panel("stsCaption1", "PortInfo"), "TCP/IP : In use by another chamber.");
    EXPECT_FALSE(w->State().windowEnabled);
    w->tmrStatus_Timer();
    EXPECT_TRUE(w->State().windowEnabled);
    EXPECT_TRUE(Tool("Connect"));
    EXPECT_EQ(w->Cntrlr().ChamberStatusStr(), "Disconnected");

    other.PDisconnectChamber(false);
    ASSERT_TRUE(WaitFor([&] { return !other.Cntrlr().ComPortLoaded(); }, 10000));
}

TEST_F(LifeCycle, theMainWindowClosingDisconnectsAConnectedChamber)
{
    Open();
    w->PConnectChamber();
    ASSERT_TRUE(WaitFor([&] { return w->Cntrlr().ConStatus(); }, 10000));
    EXPECT_TRUE(w->QueryUnload(crParentClosing));
    EXPECT_TRUE(Line().contains(QStringLiteral("Chamber shutting down ...  Please Wait...")));
    EXPECT_FALSE(w->Cntrlr().PortOpen());
    ASSERT_TRUE(WaitFor([&] { return !w->Cntrlr().ComPortLoaded(); }, 10000));
}

TEST_F(LifeCycle, toolBarOnAndOffFollowTheModelAndTheConnection)
{
    Commands(1,
        { { 100, QStringLiteral(":CH?:1:100") }, { 120, {}, QStringLiteral(":ON #:1:WRITE"), true },
            { 123, {}, QStringLiteral(":ON2 #:1:WRITE"), true } });
    Load(1, 1, 4);
    // Not connected: nothing at all.
    w->tbrChamber_ButtonClick(QStringLiteral("On"));
    EXPECT_TRUE(Sent().isEmpty());
    Connect();
    // Chamber mode 4 switches with 123 (a toggle of its raw value).
    w->Points().SetData(123, QStringLiteral("0"));
    w->tbrChamber_ButtonClick(QStringLiteral("On"));
    EXPECT_EQ(Sent(), QStringList({ "1:ON2 1:1:WRITE" }));
}

// Without the right to change, the tool bar's switches and the Yokogawa's mode labels stay off, even
// when a decoder gives them back after a reply.
TEST_F(LifeCycle, withoutTheRightToChangeSwitchesAndModeLabelsStayOff)
{
    const QString bar = QStringLiteral("tbrChamber");
    Load(1, 1, 1, false);
    for (const char *key : { "On", "Off", "On2", "Off2" }) {
        w->Controls().EditToolButton(bar, 1, QLatin1String(key), [](ToolButtonState &b) { b.enabled = true; });
        EXPECT_FALSE(Tool(key)) << key;
    }
    EXPECT_TRUE(Tool("Connect"));
    Load(6, 1, 1, false);
    const QString label = QStringLiteral("lblMode6");
    ASSERT_FALSE(w->Controls().Indexes(label).isEmpty());
    for (int i : w->Controls().Indexes(label)) {
        EXPECT_FALSE(w->Controls().Get(label, i).enabled) << i;
        w->Controls().SetEnabled(label, i, true);
        EXPECT_FALSE(w->Controls().Get(label, i).enabled) << i;
    }
    // With the right the same calls enable them.
    Load(1, 1, 1, true);
    w->Controls().EditToolButton(bar, 1, QStringLiteral("On"), [](ToolButtonState &b) { b.enabled = true; });
    EXPECT_TRUE(Tool("On"));
}
