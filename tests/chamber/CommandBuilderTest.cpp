#include <gtest/gtest.h>

#include "ChamberRig.h"
#include "chamber/OleColours.h"
#include "core/ControllerModels.h"

namespace
{

// The write row of a key: the value goes where "#" stands.
TestCmd WriteRow(int key)
{
    return { key, {}, QStringLiteral(":W %1,#:1:WRITE").arg(key), true };
}

struct BuildCase {
    const char *what;
    int index;
    const char *raw; // lblData of the index before the click; nullptr: left as it is
    QStringList sent; // the PortCommandStrings handed out
    int buttonAfter = -1; // 1 enabled, 0 disabled, -1 not looked at
};

struct Builders : ChamberRig {
    // A connected chamber of the model whose command set holds a poll row and the given write keys.
    void Open(InterfaceId model, const QList<int> &keys)
    {
        const int id = ToId(model);
        QList<TestCmd> rows { { id * 100 + 99, QStringLiteral(":R? %1:1:%1").arg(id * 100 + 99) } };
        for (int k : keys)
            rows << WriteRow(k);
        Commands(id, rows);
        // The register models take plain ASCII commands through a converter on TCP/IP.
        const bool registerModel = FControllerModel(id).valueSeparator == ',';
        Load(id, ToId(registerModel ? CommMethod::TcpIpConverter : CommMethod::TcpIp));
        Connect();
    }
    void Run(const BuildCase &c)
    {
        SCOPED_TRACE(c.what);
        if (c.raw)
            w->Points().SetData(c.index, QString::fromLatin1(c.raw));
        w->cmdChange_Click(c.index);
        EXPECT_EQ(Sent(), c.sent);
        if (c.buttonAfter >= 0)
            EXPECT_EQ(w->Points().ButtonEnabled(c.index), c.buttonAfter == 1);
    }
};

} // namespace

TEST_F(Builders, tavrel3ToolBarTogglesAndHeldButtons)
{
    Open(InterfaceId::QY3, { 104, 114, 120, 121, 123, 124, 126, 129, 147 });
    const BuildCase cases[] = {
        { "C or F with raw 1 writes 0 and holds the button", 104, "1", { "1:W 104,0:1:WRITE" }, 0 },
        { "an empty raw value counts as 0", 114, "", { "1:W 114,1:1:WRITE" }, 0 },
        { "a raw value of 2 writes 0", 114, "2", { "1:W 114,0:1:WRITE" }, 0 },
        { "tool bar On outside mode 4", 120, nullptr, { "1:W 120,-255:1:WRITE" } },
        { "tool bar On in mode 4 toggles", 123, "0", { "1:W 123,1:1:WRITE" } },
        { "Off2", 126, nullptr, { "1:W 126,0:1:WRITE" } },
        { "run control start", 147, nullptr, { "1:W 147,0:1:WRITE" } },
        { "a held toggle the command set lacks stays enabled", 130, "0", {}, 1 },
    };
    for (const BuildCase &c : cases)
        Run(c);
}

TEST_F(Builders, tavrel4ComputedValues)
{
    Open(InterfaceId::QY4, { 200, 208, 229 });
    const BuildCase cases[] = {
        { "On from M goes to A", 200, "77", { "1:W 200,65:1:WRITE" } },
        { "On from anything else goes to M", 200, "5", { "1:W 200,77:1:WRITE" } },
        { "unit C becomes F", 208, "67", { "1:W 208,70:1:WRITE" }, 0 },
        { "an unknown unit letter writes 0", 208, "68", { "1:W 208,0:1:WRITE" }, 0 },
        { "time base bit 3 of a byte", 229, "5", { "1:W 229,13:1:WRITE" } },
        { "and back", 229, "13", { "1:W 229,5:1:WRITE" } },
        { "bit 11 of a word", 229, "300", { "1:W 229,2348:1:WRITE" } },
    };
    for (const BuildCase &c : cases)
        Run(c);
    // Bit 19 of a larger word leaves the 16-bit range: the builder's error path, nothing sent.
    w->Points().SetData(229, QStringLiteral("70000"));
    w->cmdChange_Click(229);
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_EQ(LastMessage().section(u'|', 0, 0), "6");
    EXPECT_EQ(LastMessage().section(u'|', 2, 4), "SubQY4Cmds|Application Error|Overflow");
}

TEST_F(Builders, keyPadRequestsNameTheirCommandTitleAndTab)
{
    Open(InterfaceId::QY3, { 106, 132 });
    w->Points().SetDisp(106, QStringLiteral("25.0 \u00B0C"));
    w->cmdChange_Click(106);
    EXPECT_TRUE(w->KeyPadOpen());
    EXPECT_EQ(w->State().m_intKeyPadMode, 1);
    EXPECT_EQ(w->State().m_strKeyPadCmdIndex, "106");
    EXPECT_EQ(w->Controls().Caption(QStringLiteral("lblDataTitle")), "Set Point");
    EXPECT_EQ(w->Controls().Caption(QStringLiteral("lblDataValue")), QStringLiteral("25.0 \u00B0C"));
    EXPECT_TRUE(w->State().m_strKeyPadTab.isEmpty());
    w->cmdCntrl_Click(0);
    EXPECT_FALSE(w->KeyPadOpen());

    w->cmdChange_Click(132);
    EXPECT_EQ(w->State().m_intKeyPadMode, 5);
    EXPECT_EQ(w->State().m_strKeyPadTab, "Events");
    EXPECT_FALSE(w->Points().ButtonEnabled(132));
    // Cancel selects the tab the request named and leaves the held button as it is.
    w->cmdCntrl_Click(0);
    EXPECT_EQ(w->Controls().Get(QStringLiteral("sstChamberInfo"), 1).value, 4);
    EXPECT_FALSE(w->Points().ButtonEnabled(132));
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(Builders, tavrel5LoadsAProfileByItsQuotedUpperCaseNameOnly)
{
    Commands(3,
        { { 399, QStringLiteral(":R? 399:1:399") }, { 394, {}, QStringLiteral(":PRUN #:1:901"), true },
            WriteRow(350) });
    Load(3);
    Connect();
    w->Controls().SetCaption(QStringLiteral("lblProfile"), 0, QStringLiteral("soak 2"));
    w->PRunBuilder(394);
    EXPECT_EQ(Sent(), QStringList({ "1:PRUN \"SOAK 2.TVP\":1:901" }));
    // A name that would change the command's framing is refused before it reaches the link.
    w->Controls().SetCaption(QStringLiteral("lblProfile"), 0, QStringLiteral("a:b"));
    w->PRunBuilder(394);
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_TRUE(Line().contains(QStringLiteral("Profile Name not usable")));

    w->cmdChange_Click(350);
    EXPECT_EQ(Sent(), QStringList({ "1:W 350,-255:1:WRITE" }));
    EXPECT_FALSE(w->Points().ButtonEnabled(350));
}

TEST_F(Builders, yokogawaModesLocalEventsAndPatterns)
{
    Open(InterfaceId::Y750, { 611, 612, 617, 650, 657, 658, 695 });
    clsChamberCntrl &l = w->Cntrlr();
    ControlStore &c = w->Controls();

    l.setY750Mode(0);
    w->cmdChange_Click(657);
    EXPECT_EQ(Line(), " Must be in Local Mode to change this value, change mode then try again....");
    EXPECT_TRUE(Sent().isEmpty());
    l.setY750Mode(2);
    w->Points().SetData(657, QStringLiteral("0"));
    w->cmdChange_Click(657);
    EXPECT_EQ(Sent(), QStringList({ "1:W 657,1:1:WRITE" }));
    w->Points().SetButtonCaption(658, QStringLiteral("EV21B"));
    w->cmdChange_Click(658);
    EXPECT_EQ(c.Caption(QStringLiteral("lblDataTitle")), "EV21B Set Point");
    EXPECT_EQ(w->State().m_strKeyPadTab, "EVENTS");
    w->cmdCntrl_Click(0);

    // The channel-1 set point is entered for command 650.
    w->cmdChange_Click(629);
    EXPECT_EQ(w->State().m_strKeyPadCmdIndex, "650");
    w->cmdCntrl_Click(0);

    // Hold toggles by the colour of its mode label.
    c.SetBackColor(QStringLiteral("lblMode6"), 3, kOleGreen);
    w->PRunBuilder(612, -1);
    EXPECT_EQ(Sent(), QStringList({ "1:W 612,0:1:WRITE" }));
    c.SetBackColor(QStringLiteral("lblMode6"), 3, kOleWhite);
    w->PRunBuilder(612, -1);
    EXPECT_EQ(Sent(), QStringList({ "1:W 612,1:1:WRITE" }));

    // Run Pattern with the segment at 0: the pattern goes, the segment and the run do not.
    c.SetValue(QStringLiteral("HSPtn"), 1, 2);
    c.SetValue(QStringLiteral("HSPtn"), 2, 0);
    c.SetEnabled(QStringLiteral("fraPTNInfo"), -1, true);
    w->cmdRun6_Click(1);
    EXPECT_EQ(Sent(), QStringList({ "1:W 617,2:1:WRITE" }));
    EXPECT_EQ(c.Get(QStringLiteral("fraPTNInfo")).left, 10000);
    // Run Pattern with the pattern at 0 has nothing to write: the link stays free, and the next
    // command (reset mode from the white RST label) goes at once.
    c.SetValue(QStringLiteral("HSPtn"), 1, 0);
    c.SetEnabled(QStringLiteral("fraPTNInfo"), -1, true);
    w->cmdRun6_Click(1);
    EXPECT_FALSE(l.WriteMode());
    c.SetBackColor(QStringLiteral("lblMode6"), 0, kOleWhite);
    w->lblMode6_Click(0);
    EXPECT_FALSE(Line().contains(QStringLiteral("Currently processing a command"))) << Line().toStdString();
    EXPECT_EQ(Sent(), QStringList({ "1:W 611,0:1:WRITE" }));
}

TEST_F(Builders, otherModelsTableCases)
{
    Open(InterfaceId::T4800, { 817, 822 });
    w->Controls().SetCaption(QStringLiteral("lblAuxGrp"), 1, QStringLiteral("5.5"));
    w->PRunBuilder(817);
    EXPECT_EQ(Sent(), QStringList({ "1:W 817,6:1:WRITE" })); // rounded half to even
    w->PRunBuilder(822);
    EXPECT_EQ(Sent(), QStringList({ "1:W 822,-255:1:WRITE" }));
    w.reset();

    Open(InterfaceId::WF4, { 739, 747, 749, 753 });
    w->PRunBuilder(747, 0, true);
    w->PRunBuilder(749, 0, true);
    w->PRunBuilder(753, 0, false);
    EXPECT_EQ(Sent(), QStringList({ "1:W 749,0:1:WRITE", "1:W 753,0:1:WRITE" }));
    w->cmdChange_Click(739);
    EXPECT_EQ(w->State().m_strKeyPadTab, "EVENTS");
    w.reset();

    Open(InterfaceId::P1460, { 539 });
    w->PRunBuilder(539, 23);
    EXPECT_EQ(Sent(), QStringList({ "1:W 539,23:1:WRITE" }));
    w.reset();

    Open(InterfaceId::W942, { 400 });
    w->Points().SetData(400, QStringLiteral("1"));
    w->Cntrlr().setDataAck(true);
    w->tbrChamber_ButtonClick(QStringLiteral("Off"));
    EXPECT_EQ(Sent(), QStringList({ "1:W 400,0:1:WRITE" }));
}

TEST_F(Builders, refusalsAndTheChangeOption)
{
    Commands(1, { { 199, QStringLiteral(":R? 199:1:199") }, WriteRow(104) });
    Load(1);
    w->cmdChange_Click(104);
    EXPECT_EQ(Line(), "  Chamber must be communicating to use this function, connect to a chamber first.");
    Connect();
    w->Cntrlr().WriteInit(104, 1);
    w->cmdChange_Click(104);
    EXPECT_EQ(Line(), " Currently processing a command... Please Wait");
    Sent();
    // With the EnableChanges option off nothing reaches the controller, from any caller.
    w->Options().enableChanges = false;
    w->cmdChange_Click(104);
    w->PRunBuilder(104);
    w->tbrChamber_ButtonClick(QStringLiteral("On"));
    EXPECT_TRUE(Sent().isEmpty());
}
