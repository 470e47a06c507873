// The port wizard's set-up string per communication method, its presets and option groups, its
// message texts, the checks behind Next with their exact refusals, and the review.
#include <QSet>

#include "PortWizardFixture.h"

#include <functional>

namespace
{

// Sets all six option groups in the order baud, parity, data bits, stop bits, flow control,
// protocol.
struct PortWizardSetup : PortWizardFixture {
    void Options(int baud, int parity, int data, int stop, int flow, int protocol)
    {
        w->OptionClick(optBaud, baud);
        w->OptionClick(optParity, parity);
        w->OptionClick(optDatabits, data);
        w->OptionClick(optStopbits, stop);
        w->OptionClick(optFlowCntrl, flow);
        w->OptionClick(optProtocol, protocol);
    }
};

// One define scenario: the method, the choices made at step 2, and the setup string and port name
// the labels must show afterwards.
struct SetupCase {
    const char *name;
    CommMethod method;
    std::function<void(PortWizardSetup &)> choose;
    const char *port;
    const char *portName;
    qint32 status; // step-2 status after the choices; -1 not checked
};

} // namespace

// The cases share one wizard, reset before each, so every case starts at step 0.
TEST_F(PortWizardSetup, setupStringAndPortNamePerMethod)
{
    // A stored GPIB0 card for the shared-device case to pick by its id.
    const qint32 card0
        = AddPort(CommMethod::GpibCard, QStringLiteral("GPIB0;0"), QStringLiteral("GPIB0 IEEE PC Interface"));
    const SetupCase cases[] = {
        { "serial 8N1", CommMethod::Rs232,
            [](PortWizardSetup &t) {
                t.ClickTag(kPwComPorts, 1);
                // Baud option 96 gives 9600 in the string, and parity passed as its letter is
                // stored as that letter.
                t.Options(96, 'N', 8, 1, 0, 0);
            },
            "1;9600,N,8,1;0;0", "COM1 9600 8N1 None None ", 0 },
        { "Modbus with flow control", CommMethod::Rs232,
            [](PortWizardSetup &t) {
                t.ClickTag(kPwComPorts, 16);
                // Flow 2 with protocol 1 reads RTS and ModBus, yet the step-2 status is 1027,
                // unlike the same port without flow control.
                t.Options(384, 'E', 7, 2, 2, 1);
            },
            "16;38400,E,7,2;2;1", "COM16 38400 7E2 RTS ModBus ", 1027 },
        { "Modbus without flow control", CommMethod::Rs232,
            [](PortWizardSetup &t) {
                t.ClickTag(kPwComPorts, 16);
                t.Options(384, 'E', 7, 2, 0, 1);
            },
            "16;38400,E,7,2;0;1", "COM16 38400 7E2 None ModBus ", 0 },
        { "parity missing", CommMethod::Rs232,
            [](PortWizardSetup &t) {
                t.ClickTag(kPwComPorts, 1);
                // kOptDefault leaves parity unset: the string keeps an empty field, the name reads
                // "81", and the status is 1011.
                t.Options(96, kOptDefault, 8, 1, 0, 0);
            },
            "1;9600,,8,1;0;0", "COM1 9600 81 None None ", 1011 },
        { "no COM port chosen", CommMethod::Rs485, [](PortWizardSetup &) {}, ";9600,O,7,1;1;0",
            "9600 7O1 Xon/Xoff None ", 1011 },
        { "RS-485 with a preset", CommMethod::Rs485,
            [](PortWizardSetup &t) {
                t.ClickTag(kPwComPorts, 2);
                t.w->cboPreset_Click(6); // Thermotron 4800
            },
            "2;300,N,8,1;2;0", "COM2 300 8N1 RTS None ", 0 },
        { "TCP/IP", CommMethod::TcpIp,
            [](PortWizardSetup &t) { t.w->TextChanged(2, QStringLiteral("10.0.0.7")); }, "5000;10.0.0.7",
            "TCP/IP 10.0.0.7", -1 },
        { "TCP/IP through a converter: the port keeps the catalogue's name", CommMethod::TcpIpConverter,
            [](PortWizardSetup &t) { t.w->TextChanged(2, QStringLiteral("10.0.0.8")); }, "5000;10.0.0.8",
            "TCP/IP 10.0.0.8", -1 },
        { "Modbus TCP", CommMethod::ModbusTcp,
            [](PortWizardSetup &t) { t.w->TextChanged(2, QStringLiteral(" 192.168.1.10 ")); },
            "502;192.168.1.10", "Modbus TCP 192.168.1.10", -1 },
        { "GPIB card", CommMethod::GpibCard, [](PortWizardSetup &t) { t.ClickTag(kPwGpibCards, 1); },
            "GPIB1;1", "GPIB1 IEEE PC Interface", 0 },
        { "shared GPIB device", CommMethod::SharedGpib,
            [card0](PortWizardSetup &t) {
                // The defined-cards list is tagged by ComPortID.
                t.ClickTag(kPwDefGpibCards, card0);
                t.EnterDeviceAddress(QStringLiteral("30"));
            },
            "GPIB0;0;30", "Shared GPIB Device GPIB0;0;30", 0 },
    };
    Open(wmDefine);
    for (const SetupCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the wizard back to step 0 before DefineToSetup.
        w->PResetWizard();
        DefineToSetup(c.method);
        c.choose(*this);
        // Labels are compared exactly. Serial names keep a trailing blank, address names have
        // none, and the Modbus TCP address shows trimmed.
        EXPECT_EQ(w->Labels().lblPort, QString::fromLatin1(c.port));
        EXPECT_EQ(w->Labels().lblPortName, QString::fromLatin1(c.portName));
        // Cases with status -1 skip the status check.
        if (c.status >= 0)
            EXPECT_EQ(w->StepStatus(2), c.status);
    }
}

// The catalogue names two methods "TCP/IP" and two "RS-232": the method list shows what tells each pair
// apart, so no two rows read the same.
TEST_F(PortWizardSetup, everyMethodRowReadsApart)
{
    Open(wmDefine);
    const WizList &methods = w->List(kPwMethods);
    QStringList names;
    // Cell 1 of each method row is its shown name. The set has the list's size only when no two
    // names are alike.
    for (const WizRow &r : methods.rows)
        names << r.Cell(1);
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size())
        << names.join(u',').toStdString();
    EXPECT_EQ(methods.Row(RowOf(kPwMethods, ToId(CommMethod::TcpIp)))->Cell(1), QStringLiteral("TCP/IP"));
    EXPECT_EQ(methods.Row(RowOf(kPwMethods, ToId(CommMethod::TcpIpConverter)))->Cell(1),
        QStringLiteral("TCP/IP (converter)"));
}

TEST_F(PortWizardSetup, presetsSelectTheirOptionsAndAMethodChoiceResetsStepTwo)
{
    Open(wmDefine);
    DefineToSetup(CommMethod::Rs232);
    // Reads the current choice of each option group, in group order.
    auto options = [&] {
        QList<int> o;
        for (int g = 0; g < kPortOptionGroups; ++g)
            o << w->Option(g);
        return o;
    };
    // A method choice starts from preset 0 with the first entry shown.
    EXPECT_EQ(options(), QList<int>({ 96, 'O', 7, 1, 1, 0 }));
    EXPECT_EQ(w->Presets().value(w->PresetShown()).text, QStringLiteral(" Tavrel 3"));
    const struct {
        const char *entry;
        QList<int> options;
    } presets[] = {
        { " Watlow F4", { 192, 'N', 8, 1, 0, 1 } },
        { " Watlow 942", { 96, 'O', 7, 1, 1, 0 } },
        { "Thermotron 4800", { 3, 'N', 8, 1, 2, 0 } },
        { " Partlow 1460/62", { 96, 'E', 8, 1, 0, 1 } },
        { " Yokogawa 550/750", { 96, 'N', 8, 1, 0, 0 } },
        { " Kyrel488-RS232", { 192, 'N', 8, 1, 0, 0 } },
    };
    // Nine entries in all. Six are checked by text, matched exactly, leading blanks included, so
    // the check does not rely on entry order.
    ASSERT_EQ(w->Presets().size(), 9);
    for (const auto &p : presets) {
        SCOPED_TRACE(p.entry);
        int entry = -1;
        for (int i = 0; i < w->Presets().size(); ++i)
            if (w->Presets().at(i).text == QLatin1String(p.entry))
                entry = i;
        ASSERT_GE(entry, 0);
        w->cboPreset_Click(entry);
        EXPECT_EQ(options(), p.options);
    }
    // Choosing the method again empties the address box and the GPIB labels and restores preset 0.
    w->TextChanged(2, QStringLiteral("10.1.1.1"));
    // Clearing the method and picking it again resets step 2 as a fresh method choice would.
    ClickBeside(kPwMethods);
    ClickTag(kPwMethods, ToId(CommMethod::Rs232));
    EXPECT_EQ(options(), QList<int>({ 96, 'O', 7, 1, 1, 0 }));
    EXPECT_EQ(w->Text(2), QString());
    // The GPIB device-address label goes back to 1.
    EXPECT_EQ(w->Labels().lblGPIBDevAddr, QStringLiteral("1"));
}

TEST(PortWizardAddress, ipv4FormCheck)
{
    for (const char *good : { "192.168.1.10", "10.0.1.254", "1.0.0.1" })
        EXPECT_TRUE(FCheckIPAddress(QString::fromLatin1(good))) << good;
    for (const char *bad :
        { "0.1.1.1", "10.0.0.0", "10.255.1.1", "10.1.1", "10..1.1", "10.1.1.1.", "a.b.c.d", "" })
        EXPECT_FALSE(FCheckIPAddress(QString::fromLatin1(bad))) << bad;
}

TEST_F(PortWizardSetup, addressBoxKeys)
{
    Open(wmDefine);
    DefineToSetup(CommMethod::TcpIp);
    // Box 2 lets digits, dots and backspace (8) through, and drops letters and blanks by returning
    // 0.
    EXPECT_EQ(w->TextKeyPress(2, '7'), '7');
    EXPECT_EQ(w->TextKeyPress(2, '.'), '.');
    EXPECT_EQ(w->TextKeyPress(2, 8), 8);
    EXPECT_EQ(w->TextKeyPress(2, 'a'), 0);
    EXPECT_EQ(w->TextKeyPress(2, ' '), 0);
    // Box 1 returns 7 for "x" instead of dropping it.
    EXPECT_EQ(w->TextKeyPress(1, 'x'), 7);
    // Enter in the address box is Next: here refused, the address being empty.
    EXPECT_EQ(w->TextKeyPress(2, 13), 0);
    EXPECT_EQ(w->StepResult(2), 1035);
}

// Each lookup also sets the status tone. An unknown code gets the "Undefined error code" text,
// with tone Error for 1029 and Prompt for 3000.
TEST_F(PortWizardSetup, messageTextsAndTones)
{
    Open(wmDefine);
    const struct {
        qint32 code;
        const char *text;
        WizardTone tone;
    } rows[] = {
        { 2, "Enter TCP IP address then  then click the 'Next' button to continue.", WizardTone::Prompt },
        { 7, "Confirm port definition, by clicking the 'Finish' button.", WizardTone::Prompt },
        { 1010, "No Port selected to delete, select a port, then click the 'Next' button to continue.",
            WizardTone::Error },
        { 1033, "TCP IP port number must be four digits and greater than 1000...", WizardTone::Error },
        { 2000, "Port addition successful. Please click 'Next' button to add another port.",
            WizardTone::Success },
        { 1029, "Undefined error code - 1029", WizardTone::Error },
        { 3000, "Undefined error code - 3000", WizardTone::Prompt },
    };
    for (const auto &r : rows) {
        // The returned text has no leading blank; the status line adds one, as the refusal test
        // below compares.
        EXPECT_EQ(w->FGetMessageText(r.code), QString::fromLatin1(r.text)) << r.code;
        EXPECT_EQ(w->StatusTone(), r.tone) << r.code;
    }
}

// Every refusal at Next in define mode, with the text the status line shows.
TEST_F(PortWizardSetup, defineRefusalsWithTheirTexts)
{
    AddPort(CommMethod::Rs232, QStringLiteral("1;9600,N,8,1;0;0"), QStringLiteral("COM1 9600 8N1 None None"));
    AddPort(CommMethod::TcpIp, QStringLiteral("5000;10.0.0.9"), QStringLiteral("TCP/IP 10.0.0.9"));
    const qint32 card
        = AddPort(CommMethod::GpibCard, QStringLiteral("GPIB0;0"), QStringLiteral("GPIB0 IEEE"));
    AddChamber(CommMethod::GpibDevice, card, 9);
    probe->boards = { { "Installed", "In Use" }, { "Not Installed", "Not Used" } };
    const struct {
        const char *name;
        CommMethod method;
        std::function<void(PortWizardSetup &)> choose;
        const char *text;
    } cases[] = {
        { "serial port defined already", CommMethod::Rs232,
            [](PortWizardSetup &t) {
                t.ClickTag(kPwComPorts, 1);
                t.Options(96, 'N', 8, 1, 0, 0);
            },
            "Port definition already exists, please redefine, then click the 'Next' button to continue." },
        { "serial choice missing", CommMethod::Rs232,
            [](PortWizardSetup &t) { t.w->OptionClick(optBaud, 96); },
            "Port Parameters were not properly set, please set appropriate options to continue. " },
        { "Modbus with flow control", CommMethod::Rs485,
            [](PortWizardSetup &t) {
                t.ClickTag(kPwComPorts, 2);
                t.Options(96, 'N', 8, 1, 1, 1);
            },
            "Error modbus protocol NO flow control, please adjust settings accordingly,  then click the "
            "'Next' "
            "button to continue." },
        { "TCP port number too low", CommMethod::TcpIp,
            [](PortWizardSetup &t) {
                // Port 500 is refused before the bad address is looked at.
                t.w->TextChanged(1, QStringLiteral("500"));
                t.w->TextChanged(2, QStringLiteral("bad"));
            },
            "TCP IP port number must be four digits and greater than 1000..." },
        { "TCP address form", CommMethod::TcpIp,
            [](PortWizardSetup &t) { t.w->TextChanged(2, QStringLiteral("10.255.1.1")); },
            "TCP IP address format in error, please check entry and try again. 'ie. xxx.xxx.xxx.xxx' " },
        { "TCP address taken", CommMethod::TcpIp,
            [](PortWizardSetup &t) { t.w->TextChanged(2, QStringLiteral("10.0.0.9")); },
            "TCP IP address is in use by another port definition. Try another TCP IP address. " },
        { "GPIB card in use", CommMethod::GpibCard, [](PortWizardSetup &t) { t.ClickTag(kPwGpibCards, 0); },
            "Error GPIB interface allready defined, please select an 'Installed / Not Used' GPIB interface, "
            "then "
            "click the next button." },
        { "GPIB card absent", CommMethod::GpibCard, [](PortWizardSetup &t) { t.ClickTag(kPwGpibCards, 1); },
            "Error GPIB Interface not installed in PC." },
        { "no GPIB card chosen", CommMethod::GpibCard, [](PortWizardSetup &) {},
            "Port Parameters were not properly set, please set appropriate options to continue. " },
        { "defined card choice cleared", CommMethod::SharedGpib,
            [card](PortWizardSetup &t) {
                // Choosing a card and then clicking beside the list clears the choice, which is
                // refused with its own text.
                t.ClickTag(kPwDefGpibCards, card);
                t.ClickBeside(kPwDefGpibCards);
            },
            "No defined GPIB PC interface card selected, Please select, then try again." },
        { "device address of a chamber", CommMethod::SharedGpib,
            [card](PortWizardSetup &t) {
                t.ClickTag(kPwDefGpibCards, card);
                t.EnterDeviceAddress(QStringLiteral("9"));
            },
            "GPIB Device Address in use by a chamber definition, select another device address to "
            "continue... " },
    };
    Open(wmDefine);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restarts from step 0 in the same wizard.
        w->PResetWizard();
        DefineToSetup(c.method);
        c.choose(*this);
        EXPECT_FALSE(Next());
        EXPECT_EQ(Status(), u' ' + QString::fromLatin1(c.text));
        EXPECT_EQ(w->StatusTone(), WizardTone::Error);
        // The refusal is kept: the next Next repeats it.
        EXPECT_FALSE(Next());
        EXPECT_EQ(Status(), u' ' + QString::fromLatin1(c.text));
    }
    EXPECT_TRUE(w->Labels().lblDefGPIBComPortID.isEmpty()) << "1039 clears the card choice";
}

TEST_F(PortWizardSetup, tcpPortNumberRule)
{
    Open(wmDefine);
    for (const auto &[port, code] : std::initializer_list<std::pair<const char *, qint32>> {
             { "501", 0 }, { "500", 1033 }, { "80", 1033 }, { "0600", 0 }, { "9999", 0 } }) {
        w->PResetWizard();
        DefineToSetup(CommMethod::TcpIp);
        w->TextChanged(1, QString::fromLatin1(port));
        w->TextChanged(2, QStringLiteral("10.1.2.3"));
        // Presses Next directly, since both passing and refused cases are read through StepResult.
        w->NavClick(2);
        EXPECT_EQ(w->StepResult(2), code) << port;
    }
}

TEST_F(PortWizardSetup, stepRefusalsBeforeTheSetup)
{
    Open(wmDefine);
    ASSERT_TRUE(Next());
    // At step 1 with no method clicked, Next is refused.
    EXPECT_FALSE(Next());
    EXPECT_EQ(Status(),
        QStringLiteral(
            " No selection made, Please select a item then, click the 'Next' button to continue."));
    ClickTag(kPwMethods, ToId(CommMethod::Rs232));
    // Clearing the pick gives a different refusal from never making one.
    ClickBeside(kPwMethods);
    EXPECT_FALSE(Next());
    EXPECT_EQ(
        Status(), QStringLiteral(" No communication method was selected, please select method from list."));
    // Without a GPIB card port, the shared device cannot be chosen.
    ClickTag(kPwMethods, ToId(CommMethod::SharedGpib));
    EXPECT_FALSE(Next());
    EXPECT_EQ(Status(), QStringLiteral(" Please define a GPIB PC interface card first, then try again."));
}

TEST_F(PortWizardSetup, emptyMethodListStopsDefineAtStepZero)
{
    // With PortList 0 on every method, the list holds only a placeholder row of four None cells,
    // and step 0 refuses.
    Sql({ QStringLiteral("UPDATE tblSCommMethods SET PortList = 0") });
    Open(wmDefine);
    EXPECT_FALSE(Next());
    EXPECT_EQ(Status(),
        QStringLiteral(" A List of Communications methods is not available. Contact Technical Support."));
    ASSERT_EQ(w->List(kPwMethods).rows.size(), 1);
    EXPECT_EQ(w->List(kPwMethods).rows[0].cells, QStringList({ "None", "None", "None", "None" }));
}

TEST_F(PortWizardSetup, deviceLimitOfABoard)
{
    const qint32 card = AddPort(CommMethod::GpibCard, QStringLiteral("GPIB1;1"), QStringLiteral("GPIB1"));
    // This card's setup has a third field, 7, and picking it sets step status 1019.
    const qint32 odd = AddPort(CommMethod::GpibCard, QStringLiteral("GPIB0;0;7"), QStringLiteral("ODD"));
    // Fourteen chambers on GPIB1 fill all but one of its 15 places.
    for (int a = 1; a <= 14; ++a)
        AddChamber(CommMethod::GpibDevice, card, a);
    Open(wmDefine);
    DefineToSetup(CommMethod::SharedGpib);
    // Fourteen devices leave room for one more.
    ClickTag(kPwDefGpibCards, card);
    EXPECT_EQ(w->StepStatus(2), 0);
    EXPECT_EQ(w->List(kPwPortSettings).rows.value(0).cells, QStringList({ "GPIB1", "1", "14" }));
    ClickTag(kPwDefGpibCards, odd);
    EXPECT_EQ(w->StepStatus(2), 1019);
    // A fifteenth chamber under the converter method counts against the same board and reaches the
    // limit.
    AddChamber(CommMethod::GpibConverter, card, 15);
    w->PResetWizard();
    DefineToSetup(CommMethod::SharedGpib);
    ClickTag(kPwDefGpibCards, card);
    EXPECT_FALSE(Next());
    EXPECT_EQ(Status(),
        QStringLiteral(
            " GPIB Device limit reached (15), remove a device or select another GPIB PC interface card "
            "to continue. "));
}

TEST_F(PortWizardSetup, reviewRowsPerMethod)
{
    Open(wmDefine);
    DefineToSetup(CommMethod::Rs232);
    ClickTag(kPwComPorts, 2);
    Options(96, 'N', 8, 1, 0, 0);
    ASSERT_TRUE(Next()) << Status().toStdString();
    EXPECT_EQ(Review(),
        QStringList({ "Port Name=COM2 9600 8N1 None None", "Method Name=RS-232", "Port=2", "Baud=9600",
            "Data=8", "Parity=None", "Stop=1", "Flow=None", "Protocol=None" }));
    // Reaching the review highlights it and enables Finish.
    EXPECT_TRUE(w->ReviewHighlighted());
    EXPECT_TRUE(w->FinishEnabled());
    EXPECT_EQ(Status(), QStringLiteral(" Confirm port definition, by clicking the 'Finish' button."));

    // PFillReviewList can be called directly with a method, setup and name. Row 0 is the port
    // name, which mid(1) drops.
    w->PFillReviewList(
        ToId(CommMethod::SharedGpib), QStringLiteral("GPIB0;0;5"), QStringLiteral("Shared GPIB Device"));
    EXPECT_EQ(Review().mid(1),
        QStringList(
            { "Method Name=Shared GPIB Device", "GPIB Interface=GPIB0", "Address=0", "Device Address=5" }));
    w->PFillReviewList(ToId(CommMethod::TcpIp), QStringLiteral("5000;10.0.0.7"), QStringLiteral("TCP/IP"));
    EXPECT_EQ(Review().mid(1), QStringList({ "Method Name=TCP/IP", "IP Address=10.0.0.7" }));
    // A stored string lacking parts does not break the review.
    w->PFillReviewList(ToId(CommMethod::Rs232), QStringLiteral("3"), QStringLiteral("RS-232"));
    EXPECT_EQ(Review().size(), 9);
}
