// Define, edit and delete of each port kind through the port wizard against real database files: the
// rows Finish writes, the stored port loaded back for editing, and what keeps a port from going.
#include "PortWizardFixture.h"

#include "core/clsDBMain.h"

namespace
{

struct PortWizardFinish : PortWizardFixture {
    // Asserts Finish is enabled before pressing it, so a test that never reached the review
    // reports the wizard's status text here instead of failing later on a row check.
    void Finish()
    {
        ASSERT_TRUE(w->FinishEnabled()) << Status().toStdString();
        // Button 3 is Finish; the fixture's Next presses button 2.
        w->NavClick(3);
    }
    // Edit or delete opened on a port: chosen and taken up by step 0's Next.
    void Pick(qint32 port)
    {
        // ClickTag asserts that the port's tag is in the list. Next then has to move the step,
        // because edit and delete take up the pick only at step 0's Next.
        ClickTag(kPwPortList, port);
        ASSERT_TRUE(Next()) << Status().toStdString();
    }
};

} // namespace

// Defines one port of each kind in a single wizard session. After each Finish the wizard is back
// at step 0, so the next DefineToSetup can start from there without reopening.
TEST_F(PortWizardFinish, defineEachKindStoresItsRow)
{
    // A deleted, inactive row is prepared first, so the RS-232 define can be seen to take over its
    // ComPortID instead of adding a new row.
    const qint32 reused = AddPort(CommMethod::Rs232, QString(), QString());
    Sql({ QStringLiteral("UPDATE tblSCommPortList SET Deleted = -1, Active = 0 WHERE ComPortID = %1")
              .arg(reused) });
    Open(wmDefine);

    DefineToSetup(CommMethod::Rs232);
    ClickTag(kPwComPorts, 2);
    w->cboPreset_Click(1); // Tavrel 4: 19200,N,8,1 Modbus
    // The preset sets every option group, so no option click is needed before Next.
    ASSERT_TRUE(Next()) << Status().toStdString();
    Finish();
    EXPECT_EQ(Status(),
        QStringLiteral(" Port addition successful. Please click 'Next' button to add another port."));
    EXPECT_EQ(w->StatusTone(), WizardTone::Success);
    EXPECT_EQ(w->Step(), 0);
    // Finish raises the global port-list flag, which TearDown clears. The row check below reads
    // Active -1 and Deleted 0, the reverse of what the UPDATE above set.
    EXPECT_TRUE(GB_blnPortListChanged);
    // The new port takes over the deleted row.
    EXPECT_EQ(PortRow(reused), QStringLiteral("2|2;19200,N,8,1;0;1|COM2 19200 8N1 None ModBus|-1|0"));
    // The reloaded list shows it with nothing chosen.
    EXPECT_EQ(w->List(kPwPortList).scrollTo, RowOf(kPwPortList, reused));
    // The list scrolls to the reused row but leaves nothing selected, so the next edit or delete
    // needs a fresh pick.
    EXPECT_EQ(w->List(kPwPortList).selected, -1);

    // Only the address box is filled, yet the stored string carries port 502 rather than the 5000
    // seen on TCP/IP ports.
    DefineToSetup(CommMethod::ModbusTcp);
    w->TextChanged(2, QStringLiteral("10.0.0.7"));
    ASSERT_TRUE(Next()) << Status().toStdString();
    Finish();
    // A new row gets the highest ComPortID, so max() reads back the port just added.
    const qint32 tcp = Value(QStringLiteral("SELECT max(ComPortID) FROM tblSCommPortList")).toInt();
    EXPECT_EQ(PortRow(tcp), QStringLiteral("6|502;10.0.0.7|Modbus TCP 10.0.0.7|-1|0"));

    // The default probe reports board 0 as Installed and Not Used, so the card can be defined. Its
    // row then backs the shared device below.
    DefineToSetup(CommMethod::GpibCard);
    ClickTag(kPwGpibCards, 0);
    ASSERT_TRUE(Next()) << Status().toStdString();
    Finish();
    const qint32 card = Value(QStringLiteral("SELECT max(ComPortID) FROM tblSCommPortList")).toInt();
    EXPECT_EQ(PortRow(card), QStringLiteral("9|GPIB0;0|GPIB0 IEEE PC Interface|-1|0"));

    DefineToSetup(CommMethod::SharedGpib);
    // The defined-cards list is tagged by ComPortID, not by board number, hence the card's id.
    ClickTag(kPwDefGpibCards, card);
    EnterDeviceAddress(QStringLiteral("12"));
    ASSERT_TRUE(Next()) << Status().toStdString();
    // The review splits the setup GPIB0;0;12 into interface, address and device address, after the
    // generated port name.
    EXPECT_EQ(Review(),
        QStringList({ "Port Name=Shared GPIB Device GPIB0;0;12", "Method Name=Shared GPIB Device",
            "GPIB Interface=GPIB0", "Address=0", "Device Address=12" }));
    Finish();
    const qint32 shared = Value(QStringLiteral("SELECT max(ComPortID) FROM tblSCommPortList")).toInt();
    EXPECT_EQ(PortRow(shared), QStringLiteral("12|GPIB0;0;12|Shared GPIB Device GPIB0;0;12|-1|0"));
    // The same device again is a duplicate.
    DefineToSetup(CommMethod::SharedGpib);
    ClickTag(kPwDefGpibCards, card);
    EnterDeviceAddress(QStringLiteral("12"));
    // Defining GPIB0;0;12 a second time is refused at step 2's Next. The step does not move, and
    // StepResult keeps the refusal code.
    EXPECT_FALSE(Next());
    EXPECT_EQ(w->StepResult(2), 1023);
}

TEST_F(PortWizardFinish, editLoadsTheStoredPortAndKeepsItsId)
{
    const qint32 port
        = AddPort(CommMethod::Rs485, QStringLiteral("16;38400,E,7,2;0;1"), QStringLiteral("OLD NAME"));
    Open(wmEdit);
    EXPECT_EQ(probe->comScans, 1) << "edit mode probes at the reset";
    // At step 0 with no port picked, Next is refused with the edit-mode text.
    EXPECT_FALSE(Next());
    EXPECT_EQ(Status(), QStringLiteral(" No Port selected to edit, select a port to continue. "));
    Pick(port);
    EXPECT_TRUE(w->PortLoaded());
    EXPECT_FALSE(w->List(kPwMethods).enabled) << "a port's method cannot change";
    EXPECT_EQ(Status(),
        QStringLiteral(" Port Communication method CAN NOT BE modified, click 'Next' button to continue."));
    // The stored COM number 16 selects the probe's third row, found by its tag.
    EXPECT_EQ(w->List(kPwComPorts).selected, RowOf(kPwComPorts, 16));
    EXPECT_EQ(w->Labels().lblPort, QStringLiteral("16;38400,E,7,2;0;1"));
    EXPECT_EQ(w->Labels().lblPortName, QStringLiteral("OLD NAME"));
    // Step 1 passes with the method kept, and step 2 opens the RS485 panel.
    ASSERT_TRUE(Next());
    EXPECT_EQ(w->SetupPanelCaption(0), QStringLiteral("RS485 Setup"));
    // Unchanged, the port does not clash with itself.
    ASSERT_TRUE(Next()) << Status().toStdString();
    // NavClick(1) steps back from the review to step 2. Option 96 turns the baud into 9600, while
    // parity, data and stop stay E, 7 and 2.
    w->NavClick(1);
    w->OptionClick(optBaud, 96);
    ASSERT_TRUE(Next()) << Status().toStdString();
    Finish();
    EXPECT_EQ(Status(),
        QStringLiteral(
            " Port edit successful. Please select another port to edit, then click the 'Next' button "
            "to continue."));
    // The edit keeps the port's id and rewrites both the setup and the generated group name;
    // Active and Deleted keep -1 and 0.
    EXPECT_EQ(PortRow(port), QStringLiteral("3|16;9600,E,7,2;0;1|COM16 9600 7E2 None ModBus|-1|0"));
    // After an edit, step 0 has nothing picked again, so Next is refused at once.
    EXPECT_FALSE(Next());
    EXPECT_EQ(w->StepResult(0), 1009);
}

// Each stored port below is either refused when loaded for editing or is blocked by a chamber; the
// table gives the code expected for each.
TEST_F(PortWizardFinish, editRefusals)
{
    // COM5 is not among the probe's ports 1, 2 and 16.
    const qint32 absent = AddPort(CommMethod::Rs232, QStringLiteral("5;9600,N,8,1;0;0"), QStringLiteral("A"));
    // This setup and the next one both fail the serial form with 1015. One has only three comma
    // fields, the other a baud of 9601.
    const qint32 three = AddPort(CommMethod::Rs232, QStringLiteral("1;9600,N,8;0;0"), QStringLiteral("B"));
    const qint32 odd = AddPort(CommMethod::Rs232, QStringLiteral("1;9601,N,8,1;0;0"), QStringLiteral("C"));
    // A third field after the TCP address is refused with 1018.
    const qint32 fields = AddPort(CommMethod::TcpIp, QStringLiteral("5000;10.0.0.1;x"), QStringLiteral("D"));
    const qint32 loaded = AddPort(CommMethod::TcpIp, QStringLiteral("5000;10.0.0.2"), QStringLiteral("E"));
    const qint32 tcp = AddPort(CommMethod::TcpIp, QStringLiteral("5000;10.0.0.3"), QStringLiteral("F"));
    const qint32 card = AddPort(CommMethod::GpibCard, QStringLiteral("GPIB0;0"), QStringLiteral("G"));
    // The probe finds board 0 used by the card port.
    probe->boards = { { "Installed", "In Use" }, { "Not Installed", "Not Used" } };
    // Both TCP ports get a chamber at station 1, but only the first chamber is marked Loaded
    // below.
    const qint32 open = AddChamber(CommMethod::TcpIp, loaded, 1);
    AddChamber(CommMethod::TcpIp, tcp, 1);
    Open(wmEdit);
    // The first chamber's window is open.
    Sql({ QStringLiteral("UPDATE tblAChamberlist SET Loaded = -1 WHERE ChamberID = %1").arg(open) });
    const struct {
        qint32 port;
        qint32 code;
    } take[] = { { absent, 1016 }, { three, 1015 }, { odd, 1015 }, { fields, 1018 }, { loaded, 1032 } };
    // Every refusal also clears the list's selection, so each loop pass has to click the port
    // again.
    for (const auto &t : take) {
        ClickTag(kPwPortList, t.port);
        EXPECT_FALSE(Next());
        EXPECT_EQ(w->StepResult(0), t.code) << t.port;
        EXPECT_EQ(w->List(kPwPortList).selected, -1);
    }
    // A port used only by a closed chamber can be edited; keeping its address is refused.
    ClickTag(kPwPortList, tcp);
    ASSERT_TRUE(Next()) << Status().toStdString();
    // The stored address is loaded into box 2.
    EXPECT_EQ(w->Text(2), QStringLiteral("10.0.0.3"));
    ASSERT_TRUE(Next());
    // Keeping the same address is refused at step 2 with 1034, whereas the RS485 edit above passed
    // unchanged.
    EXPECT_FALSE(Next());
    EXPECT_EQ(w->StepResult(2), 1034);
    // PResetWizard returns to step 0 with the port list still there, so the card can be picked
    // without reopening the wizard.
    w->PResetWizard();
    ClickTag(kPwPortList, card);
    ASSERT_TRUE(Next()) << Status().toStdString();
    ASSERT_TRUE(Next());
    EXPECT_FALSE(Next());
    // The card port loads, but step 2 refuses it with 1014 while the probe reports board 0 In Use.
    EXPECT_EQ(w->StepResult(2), 1014);
}

// Fourteen chambers on the card plus the shared device make fifteen. Changing the device's address
// must not count its own row a second time.
TEST_F(PortWizardFinish, editOfASharedDeviceDoesNotCountItselfAgainstTheLimit)
{
    const qint32 card = AddPort(CommMethod::GpibCard, QStringLiteral("GPIB0;0"), QStringLiteral("CARD"));
    for (int a = 1; a <= 14; ++a)
        AddChamber(CommMethod::GpibDevice, card, a);
    const qint32 shared
        = AddPort(CommMethod::SharedGpib, QStringLiteral("GPIB0;0;20"), QStringLiteral("SHARED"));
    Open(wmEdit);
    Pick(shared);
    EXPECT_EQ(w->Labels().lblGPIBDevAddr, QStringLiteral("20"));
    // The settings row counts 15 devices on GPIB0: the 14 chambers and this shared port.
    EXPECT_EQ(w->List(kPwPortSettings).rows.value(0).cells, QStringList({ "GPIB0", "0", "15" }));
    ASSERT_TRUE(Next());
    // The same keys EnterDeviceAddress sends: open address entry, type 2 and 1, then Enter (13).
    w->cmdChange_Click();
    for (QChar c : QStringLiteral("21"))
        w->Form_KeyPress(c.unicode());
    w->Form_KeyPress(13);
    // Passing Next shows that the limit check left out the port being edited.
    ASSERT_TRUE(Next()) << Status().toStdString();
    Finish();
    EXPECT_EQ(PortRow(shared), QStringLiteral("12|GPIB0;0;21|Shared GPIB Device GPIB0;0;21|-1|0"));
}

TEST_F(PortWizardFinish, deleteBlanksTheRowUnlessSomethingUsesThePort)
{
    const qint32 used
        = AddPort(CommMethod::Rs232, QStringLiteral("1;9600,N,8,1;0;0"), QStringLiteral("USED"));
    const qint32 free = AddPort(CommMethod::TcpIp, QStringLiteral("5000;10.0.0.4"), QStringLiteral("FREE"));
    const qint32 card = AddPort(CommMethod::GpibCard, QStringLiteral("GPIB1;1"), QStringLiteral("CARD"));
    const qint32 shared
        = AddPort(CommMethod::SharedGpib, QStringLiteral("GPIB1;1;4"), QStringLiteral("SHARED"));
    AddChamber(CommMethod::Rs232, used, 1);
    Open(wmDelete);
    EXPECT_EQ(probe->comScans, 0) << "delete mode never probes";

    // In delete mode, picking a port goes straight to the review at step 3.
    Pick(used);
    EXPECT_EQ(w->Step(), 3);
    EXPECT_EQ(Review(),
        QStringList({ "Port Name=USED", "Method Name=RS-232", "Port=1", "Baud=9600", "Data=8", "Parity=None",
            "Stop=1", "Flow=None", "Protocol=None" }));
    // Finish is refused because the chamber added above uses the port. The row stays as stored,
    // though the port-list flag is still raised.
    Finish();
    EXPECT_EQ(
        Status(), QStringLiteral(" Port Currently In use by a chamber, Delete chamber first, then port. "));
    EXPECT_EQ(PortRow(used), QStringLiteral("2|1;9600,N,8,1;0;0|USED|-1|0"));
    EXPECT_TRUE(GB_blnPortListChanged);

    // The card is still referenced by the shared device, so deleting it is refused at first.
    Pick(card);
    Finish();
    EXPECT_EQ(Status(),
        QStringLiteral(
            " GPIB Card is used by a server definition, delete server definitions first, then try again..."));
    Pick(shared);
    Finish();
    EXPECT_EQ(Status(),
        QStringLiteral(
            " Port deletion successful. Please select another port to delete, then click the 'Next' "
            "button to continue."));
    // A delete blanks the setup and group name and swaps Active and Deleted to 0 and -1.
    EXPECT_EQ(PortRow(shared), QStringLiteral("12|||0|-1"));
    // Once the shared device is gone, the same card deletes.
    Pick(card);
    Finish();
    EXPECT_EQ(w->StatusTone(), WizardTone::Success);
    Pick(free);
    Finish();
    EXPECT_EQ(PortRow(free), QStringLiteral("1|||0|-1"));
    // A deleted port drops out of the reloaded list.
    EXPECT_EQ(RowOf(kPwPortList, free), -1);
    // With no port left but the used one... and the placeholder once none is left.
    EXPECT_EQ(w->List(kPwPortList).rows.size(), 1);
}

// With no port stored, the list holds one placeholder row of six None cells, and picking it is
// refused at step 0.
TEST_F(PortWizardFinish, noPortDefinedGivesThePlaceholder)
{
    Open(wmDelete);
    ASSERT_EQ(w->List(kPwPortList).rows.size(), 1);
    EXPECT_EQ(
        w->List(kPwPortList).rows[0].cells, QStringList({ "None", "None", "None", "None", "None", "None" }));
    Click(kPwPortList, 0);
    EXPECT_FALSE(Next());
    EXPECT_EQ(
        Status(), QStringLiteral(" Error No Ports Defined for this operation.  Please define a Port first."));
}

// The two GPIB device methods share the bus: an address one of them holds on a card is taken for the
// other too.
TEST_F(PortWizardFinish, gpibAddressIsTakenAcrossBothDeviceMethods)
{
    const qint32 card = AddPort(CommMethod::GpibCard, QStringLiteral("GPIB0;0"), QStringLiteral("CARD"));
    // A chamber holds device address 9 on the card under the GPIB device method.
    AddChamber(CommMethod::GpibDevice, card, 9);
    // This test calls the database object directly, so it starts the databases itself and sets
    // started as Open would.
    ASSERT_TRUE(StartDatabases());
    started = true;
    for (CommMethod m : { CommMethod::GpibDevice, CommMethod::GpibConverter }) {
        // A true result marks address 9 as taken under either device method, and the free address
        // 10 returns false.
        EXPECT_TRUE(GO_objDBMain->FCheckStationID(ToId(m), card, 9, -1, QStringLiteral("GPIB0;0")))
            << ToId(m);
        EXPECT_FALSE(GO_objDBMain->FCheckStationID(ToId(m), card, 10, -1, QStringLiteral("GPIB0;0")))
            << ToId(m);
    }
    // Other methods keep their own address space per port.
    EXPECT_FALSE(GO_objDBMain->FCheckDupStationID(ToId(CommMethod::Rs485), card, 9, -1));
}

// The generated name is stored as the group name up to 40 characters; a longer one is replaced.
TEST_F(PortWizardFinish, groupNameRuleAtFinish)
{
    // A method name of 31 characters: with a blank and an 8-character address the name has 40.
    Sql({ QStringLiteral("UPDATE tblSCommMethods SET CommMethodName = '%1' WHERE CommMethodID = 1")
              .arg(QString(31, u'M')) });
    // CommMethodID 1 is the TCP/IP method, as its stored rows show, so the defines below use the
    // 31-character name.
    Open(wmDefine);
    for (const auto &[address, group] : std::initializer_list<std::pair<const char *, QString>> {
             { "10.0.0.7", QString(31, u'M') + QStringLiteral(" 10.0.0.7") },
             { "10.0.0.77", QStringLiteral("Generic Group Name") } }) {
        DefineToSetup(CommMethod::TcpIp);
        w->TextChanged(2, QString::fromLatin1(address));
        ASSERT_TRUE(Next()) << Status().toStdString();
        Finish();
        const qint32 id = Value(QStringLiteral("SELECT max(ComPortID) FROM tblSCommPortList")).toInt();
        EXPECT_EQ(Value(QStringLiteral("SELECT GroupName FROM tblSCommPortList WHERE ComPortID = %1").arg(id))
                      .toString(),
            group)
            << address;
    }
}

// A pasted address keeps no blanks: it is stored as checked, and the same device is refused however
// its address was pasted, also against an address stored with blanks before.
TEST_F(PortWizardFinish, aPastedAddressIsStoredTrimmedAndFoundAgain)
{
    // The stored address has blanks around it, to show that the duplicate check trims stored
    // values too.
    const qint32 old = AddPort(CommMethod::TcpIp, QStringLiteral("5000; 10.3.3.9 "), QStringLiteral("OLD"));
    Open(wmDefine);
    DefineToSetup(CommMethod::TcpIp);
    w->TextChanged(2, QStringLiteral(" 10.3.3.3 "));
    ASSERT_TRUE(Next()) << Status().toStdString();
    Finish();
    const qint32 id = Value(QStringLiteral("SELECT max(ComPortID) FROM tblSCommPortList")).toInt();
    // Shows that max() read a new row rather than the stored one.
    ASSERT_NE(id, old);
    EXPECT_EQ(PortRow(id), QStringLiteral("1|5000;10.3.3.3|TCP/IP 10.3.3.3|-1|0"));
    for (const char *again : { "10.3.3.3", " 10.3.3.3", "10.3.3.3  ", "10.3.3.9" }) {
        DefineToSetup(CommMethod::TcpIp);
        w->TextChanged(2, QString::fromLatin1(again));
        EXPECT_FALSE(Next()) << again;
        EXPECT_EQ(Status(),
            QStringLiteral(
                " TCP IP address is in use by another port definition. Try another TCP IP address. "))
            << again;
        // Two steps back lead from step 2 to step 0, where DefineToSetup expects to start.
        w->NavClick(1);
        w->NavClick(1);
    }
}
