// Replies of the box, one table of first replies through a real socket: data lines with their units
// and sensor states, keywords, bad packets, and replies that are not two lines.
#include "QuarlexBoxFixture.h"

namespace
{
// Builds a list of n copies of one field, and an empty list when n is zero or less; the cases use
// it for data lines with 16 or with 17 identical sensor fields.
QList<QByteArray> Repeat(const QByteArray &field, int n)
{
    QList<QByteArray> out;
    for (int i = 0; i < n; ++i)
        out << field;
    return out;
}
} // namespace

// Each case gets a fresh box with the case's chamber unit, connects it to a scripted peer and
// checks the parsed state, then the Command Parse Err, Data Parse Err and Invalid Commands
// counters, before disconnecting for the next case.
TEST_F(QuarlexBoxFixture, firstReplyTable)
{
    // The degree sign, character 176, followed by F, as the view writes a Fahrenheit reading.
    const QString degF = QChar(176) + QStringLiteral("F");
    const struct {
        const char *name;
        QByteArray reply;
        bool chamberC;
        std::function<void(const QuarlexControl &)> check;
        // Expected values of StatusCount(3), StatusCount(4) and StatusCount(5), in that order.
        std::array<int, 3> counts; // Command Parse Err, Data Parse Err, Invalid Commands
    } cases[] = {
        { "sameUnitStoredAsSent", BoxReply(DataLine("C")), true,
            [](const QuarlexControl &b) {
                EXPECT_EQ(b.Unit(0).strValue[0], QStringLiteral("20"));
                EXPECT_EQ(b.Unit(0).strValue[16], QStringLiteral("36"));
                EXPECT_EQ(b.Unit(0).intUnitMode, 1);
                EXPECT_EQ(b.View().lblquarlexBack[3], QuarlexColor::White);
                EXPECT_EQ(b.View().promptBack, QuarlexColor::Lit);
            },
            { 0, 0, 0 } },
        { "celsiusBoxFahrenheitChamber", BoxReply(DataLine("C")), false,
            [&](const QuarlexControl &b) {
                // A Celsius box on a Fahrenheit chamber is converted when stored: 20 × 9/5 + 32 =
                // 68.0, and T16's 36 gives 96.8 in the caption.
                EXPECT_EQ(b.Unit(0).strValue[0], QStringLiteral("68.0"));
                EXPECT_EQ(b.View().lblquarlexBack[3], QuarlexColor::Yellow);
                EXPECT_EQ(b.View().lblSenVal[0], QStringLiteral("68.0 ") + degF);
                EXPECT_EQ(b.View().sensorCaption, QStringLiteral("Unit QUARLEXM00, T16 = 96.8 ") + degF);
            },
            { 0, 0, 0 } },
        { "unknownUnitStoredUnconverted", BoxReply(DataLine(" K ")), false,
            [](const QuarlexControl &b) {
                // A unit that is neither C nor F is not converted, and intUnitMode is set to -1.
                EXPECT_EQ(b.Unit(0).strValue[0], QStringLiteral("20"));
                EXPECT_EQ(b.Unit(0).intUnitMode, -1);
            },
            { 0, 0, 0 } },
        { "commaInTheNameAndLowerCase", BoxReply(DataLine("c", { "t0=comer", "off1=3" }, "\"Lab, one\"")),
            true,
            [](const QuarlexControl &b) {
                // The comma inside the quoted name is dropped and the name, sensor states and
                // sensor names are upper-cased.
                EXPECT_EQ(b.View().lblquarlex[0], QStringLiteral("\"LAB ONE\""));
                EXPECT_EQ(b.Unit(0).strDisplay[0], QStringLiteral("COMER"));
                EXPECT_EQ(b.Unit(0).strDisplay[1], QStringLiteral("OFF"));
                EXPECT_EQ(b.Unit(0).strSensorName[1], QStringLiteral("OFF1"));
                EXPECT_FALSE(b.View().chkEnabled[0]) << "one COMER blocks the export";
            },
            { 0, 0, 0 } },
        { "numberLookingValueError", BoxReply(DataLine("C", { "T0=1.2.3", "T1=+" })), true,
            [](const QuarlexControl &b) {
                // A value that only looks like a number becomes -10000 with the display VALER, for
                // 1.2.3 as for a bare +, while T2 keeps its reading of 22.
                EXPECT_EQ(b.Unit(0).strValue[0], QStringLiteral("-10000"));
                EXPECT_EQ(b.Unit(0).strDisplay[0], QStringLiteral("VALER"));
                EXPECT_EQ(b.Unit(0).strValue[1], QStringLiteral("-10000"));
                EXPECT_EQ(b.Unit(0).strValue[2], QStringLiteral("22"));
            },
            { 0, 0, 0 } },
        { "sixteenOpenSensorsStillExport", BoxReply(DataLine("C", Repeat("T=OPEN", 16))), true,
            [](const QuarlexControl &b) { EXPECT_TRUE(b.View().chkEnabled[0]); }, { 0, 0, 0 } },
        { "seventeenOpenSensorsDoNot", BoxReply(DataLine("C", Repeat("T=OPEN", 17))), true,
            [](const QuarlexControl &b) { EXPECT_FALSE(b.View().chkEnabled[0]); }, { 0, 0, 0 } },
        { "fieldWithoutEqualsKeepsTheDefault", BoxReply(DataLine("C", { "T0", "T1=1=2" })), true,
            [](const QuarlexControl &b) {
                // A field with no equals sign leaves the value at -10000, and T1=1=2 still names
                // the sensor T01; neither stops the unit from counting as active.
                EXPECT_EQ(b.Unit(0).strValue[0], QStringLiteral("-10000"));
                EXPECT_EQ(b.Unit(0).strSensorName[1], QStringLiteral("T01"));
                EXPECT_TRUE(b.Unit(0).blnActive);
            },
            { 0, 0, 0 } },
        { "invalidCommand", BoxReply("INVALID COMMAND"), true,
            [](const QuarlexControl &b) { EXPECT_FALSE(b.Unit(0).blnActive); }, { 0, 0, 1 } },
        { "exitSuccessful", BoxReply("EXIT SUCCESSFUL"), true, [](const QuarlexControl &) {}, { 0, 0, 0 } },
        { "tooFewFields", BoxReply("\"BOX\",QX1,C,T=1"), true,
            [](const QuarlexControl &b) { EXPECT_FALSE(b.Unit(0).blnActive); }, { 1, 1, 0 } },
        { "noise", BoxReply("#%&!"), true, [](const QuarlexControl &) {}, { 1, 0, 0 } },
        { "promptOnly", "QUARLEX>", true,
            [](const QuarlexControl &b) { EXPECT_EQ(b.View().promptBack, QuarlexColor::Lit); }, { 0, 0, 0 } },
        { "threeLines", "A\nB\nQUARLEX>", true,
            [](const QuarlexControl &b) { EXPECT_EQ(b.View().promptBack, QuarlexColor::ButtonFace); },
            { 0, 0, 0 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new box for each case, so the status counters start from zero.
        makeBox();
        box->QUARLEX_ChamberTempMode(c.chamberC);
        ScriptedBox peer;
        ASSERT_TRUE(peer.Listen());
        const QByteArray reply = c.reply;
        // Only the first request is answered, so what is checked comes from this one reply.
        peer.reply = [reply](int n, const QByteArray &) { return n == 0 ? reply : QByteArray(); };
        ASSERT_TRUE(connectTo(peer.Port()));
        // Waits until the reply has arrived, then checks it is kept exactly as received.
        ASSERT_TRUE(WaitFor([&] { return !box->CurrentRaw().isEmpty(); }));
        EXPECT_EQ(box->CurrentRaw(), QString::fromLatin1(reply));
        // Opening the master's sensor page fills lblSenVal and sensorCaption, which some checks
        // read.
        box->OnTabClick(3); // the master's sensor page
        c.check(*box);
        EXPECT_EQ(box->StatusCount(3), c.counts[0]);
        EXPECT_EQ(box->StatusCount(4), c.counts[1]);
        EXPECT_EQ(box->StatusCount(5), c.counts[2]);
        disconnectBounded();
    }
}

// Four slaves answer at first; when the simulator drops to two, units 3 and 4 go inactive and lose
// their exports, while the master and unit 2 keep theirs.
TEST_F(QuarlexBoxFixture, invalidUnitResetsFromThatUnitUpAndTurnsTheSweep)
{
    QuarlexSimProcess sim;
    ASSERT_TRUE(sim.Start({ QStringLiteral("--slaves"), QStringLiteral("4") }));
    ASSERT_TRUE(connectTo(sim.Port()));
    ASSERT_TRUE(WaitFor([&] { return box->Unit(4).blnActive; }));
    box->OnLogEnableClick(3, 1);
    box->OnLogEnableClick(4, 1);
    box->OnLogEnableClick(0, 1);
    ASSERT_TRUE(sim.Control(QStringLiteral("slaves 2")));
    // This wait is given a longer bound, 10000, than the default.
    ASSERT_TRUE(WaitFor([&] { return !box->Unit(3).blnActive; }, 10000));
    EXPECT_FALSE(box->Unit(4).blnActive);
    EXPECT_EQ(box->View().chkValue[3], 0);
    EXPECT_EQ(box->View().lblUnit[3], QStringLiteral("DISabled"));
    EXPECT_EQ(box->View().chkValue[4], 0);
    EXPECT_EQ(box->View().chkValue[0], 1) << "the master keeps its export";
    EXPECT_TRUE(box->Unit(2).blnActive);
    // Ten comma-terminated flags, the master's first: only the master's export stays set.
    EXPECT_EQ(savedEnables.last(), QStringLiteral("1,0,0,0,0,0,0,0,0,0,"));
    disconnectBounded();
}
