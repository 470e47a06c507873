// Every refusal of the chamber wizard's steps, each on a fresh set of databases, with the status
// line's exact text.
#include "ChamberWizardFixture.h"

namespace
{

using F = ChamberWizardFixture;

struct BadInput {
    const char *name;
    std::function<void(F &)> seed; // before the databases start
    qint16 mode;
    std::function<void(F &)> drive; // ends with the Next that is refused
    int step; // where the wizard stays
    const char *status;
};
// The case's name, not its bytes, in the test's description.
void PrintTo(const BadInput &c, std::ostream *os)
{
    *os << c.name;
}

const QString kTcp = QStringLiteral("5000;10.0.0.7");

const BadInput kCases[] = {
    { "emptyCatalogue", [](F &f) { f.Sql(f.dba(), { "DELETE FROM tblSControllers" }); }, wmDefine, [](F &) {},
        0, " A list of Controllers were not available.  ... Contact Technical Support ... " },
    { "nameWithoutDescription", {}, wmDefine,
        [](F &f) {
            f.Next();
            f.w->TextChanged(1, QStringLiteral("OVEN 1"));
        },
        1, " Enter a Chamber Name and a Description, then click the 'Next' button to continue." },
    { "noControllerClicked", {}, wmDefine,
        [](F &f) {
            f.Next();
            f.w->TextChanged(1, QStringLiteral("A"));
            f.w->TextChanged(2, QStringLiteral("B"));
            f.Next();
        },
        2, " No selection made, Please select a item then click the 'Next' button to continue." },
    { "controllerWithoutModes",
        [](F &f) {
            f.Sql(f.dba(),
                { "INSERT INTO tblSControllers (ControllerID, ControllerName) VALUES (20, 'Bare')",
                    "INSERT INTO tblSControllerCommMethods (ControllerID, CommMethodID) VALUES (20, 1)" });
        },
        wmDefine,
        [](F &f) {
            f.Next();
            f.w->TextChanged(1, QStringLiteral("A"));
            f.w->TextChanged(2, QStringLiteral("B"));
            f.Next();
            f.ClickTag(kControllers, 20);
        },
        2, " No Controller modes are available for this controller  ... Contact Technical Support ..." },
    { "controllerWithoutMethods",
        [](F &f) {
            f.Sql(f.dba(),
                { "INSERT INTO tblSControllers (ControllerID, ControllerName) VALUES (20, 'Bare')",
                    "INSERT INTO tblSControllerModes (ControllerID, ProgramID) VALUES (20, 1)" });
        },
        wmDefine,
        [](F &f) {
            f.Next();
            f.w->TextChanged(1, QStringLiteral("A"));
            f.w->TextChanged(2, QStringLiteral("B"));
            f.Next();
            f.ClickTag(kControllers, 20);
        },
        2, " No Communication Methods are available for this controller  ... Contact Technical Support ..." },
    { "modeAskedAgainAfterAnotherController", {}, wmDefine,
        [](F &f) {
            f.Next();
            f.w->TextChanged(1, QStringLiteral("A"));
            f.w->TextChanged(2, QStringLiteral("B"));
            f.Next();
            f.ClickTag(kControllers, ToId(InterfaceId::W942));
            f.Next();
            f.ClickTag(kModes, 1);
            f.w->NavClick(1);
            f.ClickTag(kControllers, ToId(InterfaceId::QY3));
            f.Next();
        },
        3, " No Controller Mode Selected, Please select proper mode then click the 'Next' button." },
    { "methodClearedByAClickBesideTheRows",
        [](F &f) { f.AddPort(CommMethod::Rs232, QStringLiteral("1;9600,N,8,1;0;0"), "COM1"); }, wmDefine,
        [](F &f) {
            f.DefineToPortStep(InterfaceId::W942, CommMethod::Rs232);
            f.w->NavClick(1);
            f.ClickBeside(kMethods);
        },
        4, " No communication method was selected, please select method then click the 'Next' button." },
    { "noPortOfTheMethod", {}, wmDefine,
        [](F &f) {
            f.Next();
            f.w->TextChanged(1, QStringLiteral("A"));
            f.w->TextChanged(2, QStringLiteral("B"));
            f.Next();
            f.ClickTag(kControllers, ToId(InterfaceId::W942));
            f.Next();
            f.ClickTag(kModes, 1);
            f.Next();
            f.ClickTag(kMethods, ToId(CommMethod::Rs485));
        },
        4, " No Communication Ports are available for this method. " },
    { "noPortClicked", [](F &f) { f.AddPort(CommMethod::Rs232, QStringLiteral("1;9600,N,8,1;0;0"), "COM1"); },
        wmDefine, [](F &f) { f.DefineToPortStep(InterfaceId::W942, CommMethod::Rs232); }, 5,
        " No Controller Port was selected, please select a port, then set the address if necessary,  then "
        "click "
        "the 'Next' button to continue." },
    { "tcpPortInUse",
        [](F &f) {
            const qint32 p = f.AddPort(CommMethod::TcpIp, kTcp, "Lab TCP");
            f.AddChamber({ .method = CommMethod::TcpIp, .port = p });
        },
        wmDefine,
        [](F &f) {
            f.DefineToPortStep(InterfaceId::W942, CommMethod::TcpIp);
            f.Click(kPorts, 0);
        },
        5, " TCP IP Address is in use by another chamber definition. Try another TCP IP address. " },
    { "gpibBoardFull",
        [](F &f) {
            const qint32 card = f.AddPort(CommMethod::GpibCard, QStringLiteral("GPIB0;0"), "Card 0");
            for (int i = 1; i <= 15; ++i)
                f.AddChamber({ .controller = InterfaceId::QY3,
                    .method = CommMethod::GpibDevice,
                    .port = card,
                    .station = i });
        },
        wmDefine,
        [](F &f) {
            f.DefineToPortStep(InterfaceId::QY3, CommMethod::GpibDevice);
            f.Click(kPorts, 0);
            f.EnterAddress(QStringLiteral("20"));
        },
        5,
        " The number of GPIB devices for this interface has been exceeded.  Delete unused chambers and "
        "retry." },
    { "gpibCardSetupUnreadable",
        [](F &f) { f.AddPort(CommMethod::GpibCard, QStringLiteral("GPIB0;0;9"), "Card 0"); }, wmDefine,
        [](F &f) {
            f.DefineToPortStep(InterfaceId::QY3, CommMethod::GpibDevice);
            f.Click(kPorts, 0);
        },
        5, " Error parsing GPIB Port Parameters. " },
    // The device counts cover boards 0 and 1 only.
    { "gpibCardOnAnotherBoard",
        [](F &f) { f.AddPort(CommMethod::GpibCard, QStringLiteral("GPIB2;2"), "Card 2"); }, wmDefine,
        [](F &f) {
            f.DefineToPortStep(InterfaceId::QY3, CommMethod::GpibDevice);
            f.Click(kPorts, 0);
        },
        5, " Error parsing GPIB Port Parameters. " },
    { "gpibAddressInUse",
        [](F &f) {
            const qint32 card = f.AddPort(CommMethod::GpibCard, QStringLiteral("GPIB0;0"), "Card 0");
            f.AddChamber({ .controller = InterfaceId::QY3,
                .method = CommMethod::GpibDevice,
                .port = card,
                .station = 7 });
        },
        wmDefine,
        [](F &f) {
            f.DefineToPortStep(InterfaceId::QY3, CommMethod::GpibDevice);
            f.Click(kPorts, 0);
            f.EnterAddress(QStringLiteral("7"));
        },
        5,
        " The specified GPIB chamber address is in use by another port or chamber(device) ... Please try "
        "another." },
    { "sharedAddressInUse",
        [](F &f) {
            const qint32 p = f.AddPort(CommMethod::SharedRs232, QStringLiteral("2;9600,N,8,1;0;0"), "Shared");
            f.AddChamber({ .method = CommMethod::SharedRs232, .port = p, .station = 3 });
        },
        wmDefine,
        [](F &f) {
            f.DefineToPortStep(InterfaceId::W942, CommMethod::SharedRs232);
            f.Click(kPorts, 0);
            f.EnterAddress(QStringLiteral("3"));
        },
        5, " The specified Station chamber address is in use by another chamber... Please use another" },
    { "editWithNoChamberDefined", {}, wmEdit, [](F &f) { f.Click(kChamberList, 0); }, 0,
        " No chamber definitions defined, must define a chamber definition first. " },
    { "editNothingChosen", [](F &f) { f.AddChamber({}); }, wmEdit, [](F &) {}, 0,
        " No chamber definition selected for edit, select a chamber definition, then click the 'Next' button "
        "to "
        "continue." },
    { "deleteNothingChosen", [](F &f) { f.AddChamber({}); }, wmDelete,
        [](F &f) { f.ClickBeside(kChamberList); }, 0,
        " No chamber definition selected for deletion, select a chamber definition, then click the 'Next' "
        "button "
        "to continue." },
    // Start-up clears the Loaded marks, so the window opens after it.
    { "editChamberWithOpenWindow", [](F &f) { f.AddChamber({}); }, wmEdit,
        [](F &f) {
            f.Sql(f.dba(), { "UPDATE tblAChamberlist SET Loaded = -1" });
            f.Open(wmEdit);
            f.Click(kChamberList, 0);
        },
        0,
        " Chamber definition already loaded, please select another chamber definition, then click the 'Next' "
        "button to continue." },
    // A name stored with the lists' field separator shifts no field: the open window is still seen.
    { "editChamberWithBarInItsNameAndOpenWindow",
        [](F &f) { f.AddChamber({ .name = QStringLiteral("OVEN|A") }); }, wmEdit,
        [](F &f) {
            f.Sql(f.dba(), { "UPDATE tblAChamberlist SET Loaded = -1" });
            f.Open(wmEdit);
            f.Click(kChamberList, 0);
        },
        0,
        " Chamber definition already loaded, please select another chamber definition, then click the 'Next' "
        "button to continue." },
};

class ChamberWizardChecks : public ChamberWizardFixture, public ::testing::WithParamInterface<BadInput>
{
};

} // namespace

TEST_P(ChamberWizardChecks, refusesWithItsMessageAndStays)
{
    const BadInput &c = GetParam();
    if (c.seed)
        c.seed(*this);
    Open(c.mode);
    c.drive(*this);
    ASSERT_FALSE(Next());
    EXPECT_EQ(w->Step(), c.step);
    EXPECT_EQ(Status(), QString::fromLatin1(c.status));
    EXPECT_EQ(w->StatusTone(), WizardTone::Error);
}

INSTANTIATE_TEST_SUITE_P(Table, ChamberWizardChecks, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<BadInput> &info) { return std::string(info.param.name); });

// The name and description boxes never keep the chamber lists' separators, however a text arrives;
// the old rule (upper case and the other dropped characters only when the box is full) stays.
TEST(ChamberWizardNames, separatorsNeverStayInANameOrDescription)
{
    const struct {
        const char *entered, *kept;
    } cases[] = {
        { "Oven|A", "OvenA" },
        { "Walk-in\r\nroom", "Walk-inroom" },
        { "a,b", "a,b" },
        { "|abcdefghijklmnopqrstuvwxyz1234", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234" }, // full once cleaned
        { "abcdefghijklmnopqrstuvwxyz12|3", "abcdefghijklmnopqrstuvwxyz123" },
    };
    for (const auto &c : cases) {
        ChamberWizard w;
        for (int box : { 1, 2 })
            EXPECT_EQ(w.TextChanged(box, QString::fromLatin1(c.entered)), QString::fromLatin1(c.kept))
                << c.entered << " in box " << box;
    }
}
