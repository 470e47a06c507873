/*
 * Implements the port wizard's behaviour: looking up its prompt and error texts, resetting and
 * loading the form, the prompt for each step, what each list click records, giving USB adapters a
 * port number, counting devices on a GPIB board, and driving the key pad for the shared GPIB
 * device address. Each click handler updates the hidden labels and the step status codes.
 * PBuildPortSetup then rebuilds the set-up string from them. PResetWizard empties the probe lists,
 * so EnterStep(1), which probes only empty lists, probes them again after every reset. The key pad
 * disables navigation while it is open and re-enables it only once a value is accepted or the
 * entry is cancelled.
 */
#include "wizards/PortWizard.h"

#include "core/AppGlobals.h"
#include "core/ControllerModels.h"
#include "core/JoinedRows.h"
#include "core/clsDBMain.h"
#include "platform/CommControl.h"
#include "platform/TextRules.h"
#include "wizards/PortWizardGroups.h"

namespace
{

// One message: its status code, its text, and whether MessageText appends kNextTail to that text.
struct MessageRow {
    qint32 code;
    const char *text;
    bool tail;
};

// The port wizard's message table: prompts below 1000, refusals 1000 to 1999, successes from 2000.
const MessageRow kMessages[] = {
    { 0, "Please click the 'Next' button to continue.", false },
    { 1, "Select a communication method,", true },
    { 2, "Enter TCP IP address then ", true },
    { 3, "Select an 'Installed / Not Used' GPIB Interface,", true },
    { 4, "Select the appropriate parameters for RS232 communication,", true },
    { 5, "Select the appropriate parameters for RS485 communication,", true },
    { 6, "Select a Defined GPIB PC Interface,", true },
    { 7, "Confirm port definition, by clicking the 'Finish' button.", false },
    { 100, "Select a port definition to edit,", true },
    { 101, "Port Communication method CAN NOT BE modified, click 'Next' button to continue.", false },
    { 102, "Edit TCP IP address then ", true },
    { 103, "Edit GPIB interface selection, Select an 'Installed / Not Used' GPIB Interface,", true },
    { 104, "Edit communicatioin parameters for RS232 port,", true },
    { 105, "Edit communication parameters for RS485 port,", true },
    { 106, "Edit Defined GPIB PC Interface selection,", true },
    { 107, "Confirm port definition modifications, by clicking the 'Finish' button.", false },
    { 108, "Please wait, saving modified port information......", false },
    { 200, "Select a port for deletion,", true },
    { 201, "Confirm port deletion, by clicking the 'Finish' button.", false },
    { 202, "Please wait, deleting chosen port and associatied information......", false },
    { 1000, "A List of Communications methods is not available. Contact Technical Support.", false },
    { 1001, "Error No Ports Defined for this operation.  Please define a Port first.", false },
    { 1002, "Error Com Port ID invalid, possible database corruption. **** CRITICAL ERROR ****** ", false },
    { 1003,
        "Error Port chosen not found or no longer exists in current PC System. **** CRITICAL ERROR ****** ",
        false },
    { 1004, "This PC has no phyiscal Comm Ports.", false },
    { 1005, "Error GPIB Interface not installed in PC.", false },
    { 1006, "No communication method was selected, please select method from list.", false },
    { 1007, "No Com Port was selected, please select an available com port from list.", false },
    { 1009, "No Port selected to edit, select a port to continue. ", false },
    { 1010, "No Port selected to delete, select a port,", true },
    { 1011, "Port Parameters were not properly set, please set appropriate options to continue. ", false },
    { 1012, "Port Parameters were not saved.   **** CRITICAL ERROR ****** ", false },
    { 1013, "Port Currently In use by a chamber, Delete chamber first, then port. ", false },
    { 1014,
        "Error GPIB interface allready defined, please select an 'Installed / Not Used' GPIB interface, then "
        "click the next button.",
        false },
    { 1015, "Error parsing Com Port Parameters. ", false },
    { 1016, "Error No Port found to match selection. ", false },
    { 1017, "Error No Port definitions found in database.  **** CRITICAL ERROR ****** ", false },
    { 1018, "Error Parsing data from port class object.  **** CRITICAL ERROR ****** ", false },
    { 1019, "Error parsing GPIB Port Parameters. ", false },
    { 1020, "Error No GPIB interface in PC system.", false },
    { 1021, "Error communication method does not exist or supported.  **** CRITICAL ERROR ****** ", false },
    { 1022, "Error communication methods list failure during edit mode. **** CRITICAL ERROR ****** ", false },
    { 1023, "Port definition already exists, please redefine,", true },
    { 1024, "Error displaying port definition for deletion, please chose another port,", true },
    { 1025, "TCP/IP ports are deleted with the chamber definition, please select another port to continue; ",
        true },
    { 1026, "Error communication methods list failure during delete mode. **** CRITICAL ERROR ****** ",
        false },
    { 1027, "Error modbus protocol NO flow control, please adjust settings accordingly, ", true },
    { 1028, "No selection made, Please select a item then, click the 'Next' button to continue.", false },
    { 1031,
        "Error, problem with generating GPIB Interface List.  Check for proper installation of GPIB "
        "interfaces.",
        false },
    { 1032, "Port definition currently IN USE by a loaded chamber, select another port to use, ", true },
    { 1033, "TCP IP port number must be four digits and greater than 1000...", false },
    { 1034, "TCP IP address is in use by another port definition. Try another TCP IP address. ", false },
    { 1035, "TCP IP address format in error, please check entry and try again. 'ie. xxx.xxx.xxx.xxx' ",
        false },
    { 1036, "Please define a GPIB PC interface card first, then try again.", false },
    { 1037, "No defined GPIB PC interface card selected, Please select, then try again.", false },
    { 1038,
        "GPIB Device limit reached (15), remove a device or select another GPIB PC interface card to "
        "continue. ",
        false },
    { 1039,
        "GPIB Device Address in use by a chamber definition, select another device address to continue... ",
        false },
    { 1040, "GPIB Card is used by a server definition, delete server definitions first, then try again...",
        false },
    { 1041,
        "No Com Port number could be given to this device; check comports.ini in the program folder, "
        "then select the device again.",
        false },
    { 1042, "Port was not deleted:", false },
    { 1999, "Undefined Error Condition. **** CRITICAL ERROR ****** ", false },
    { 2000, "Port addition successful. Please click 'Next' button to add another port.", false },
    { 2100, "Port edit successful. Please select another port to edit,", true },
    { 2200, "Port deletion successful. Please select another port to delete,", true },
};

} // namespace

// A null probe is replaced by a PortProbe of the program's own, so m_probe is never null
// afterwards.
PortWizard::PortWizard(std::shared_ptr<PortProbe> probe)
    : WizardFrame(3, 4)
    , m_probe(probe ? std::move(probe) : std::make_shared<PortProbe>())
    , m_presets(FPresetEntries())
    , m_objPort(std::make_unique<clsSysPort>())
{
    // Every option group starts on the hidden Default button, which means the group has no value
    // yet.
    m_opt.fill(kOptDefault);
    m_setupCaption = { QStringLiteral("RS232 Setup"), QStringLiteral("TCP/IP Port Information"),
        QStringLiteral("GPIB Interface Card Selection"),
        QStringLiteral("Server GPIB Device Address Define and PC Card Selection") };
}

PortWizard::~PortWizard() = default;

// Searches the table linearly and returns the first row with the code. For example, code 1 gives
// "Select a communication method," followed by kNextTail. A code not in the table gives nullopt.
std::optional<QString> PortWizard::MessageText(qint32 code) const
{
    for (const MessageRow &m : kMessages) {
        if (m.code != code)
            continue;
        QString text = QString::fromLatin1(m.text);
        if (m.tail)
            text += QLatin1String(kNextTail);
        return text;
    }
    return std::nullopt;
}

// ----- life cycle -----

void PortWizard::Form_Load()
{
    // The reset runs first because it clears the lists and the labels that the port and method
    // loads then fill. A failed method load shows 1000 on step 0. In define mode there is no
    // stored port to choose, so the port list is greyed and disabled.
    m_blnSkipPrompt = false;
    PResetWizard();
    PLoadDefinedPorts(0);
    if (!FLoadCommMethods())
        SetStepStatus(0, 1000);
    WizList &ports = List(kPwPortList);
    const bool define = m_controlMode == wmDefine;
    ports.enabled = !define;
    ports.background = define ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white);
    if (!define)
        RequestFocus(kPwPortList);
}

// Drops the port being built for an empty record and forgets the chosen rows, so the next load
// starts clean.
void PortWizard::Form_Unload()
{
    m_objPort = std::make_unique<clsSysPort>();
    m_itmPort = m_itmComPort = -1;
    GI_intPortOp = 0;
}

void PortWizard::PNewPortRecord()
{
    m_objPort = std::make_unique<clsSysPort>();
}

void PortWizard::PResetWizard()
{
    // Sets the gate flag again on all five lists, because OnEmptyClick turns it off for all of
    // them except the defined-GPIB list.
    for (const QString &name : { kPwPortList, kPwMethods, kPwComPorts, kPwGpibCards, kPwDefGpibCards })
        List(name).gate = true;
    m_blnPresetArmed = true;
    m_intKeyPadMode = 0;

    // The preset list, refilled; showing its first entry applies that entry's preset.
    m_presets = FPresetEntries();
    m_cboPreset = -1;
    cboPreset_Click(0);

    m_txtTCPIP = {};
    List(kPwMethods).ClearSelection();
    // Emptying the two probe lists makes EnterStep(1) probe the serial ports and GPIB boards
    // again.
    List(kPwComPorts).Clear();
    List(kPwGpibCards).Clear();
    List(kPwDefGpibCards).Clear();
    PShowSetupPanel(-1);

    m_lngCommMethodID = -1;
    m_intKeyPadMode = 0;
    m_keyPad.ClearReadout();
    setNavEnabled(true);
    m_blnPortLoaded = false;
    m_itmPort = m_itmComPort = -1;
    m_strComNumber.clear();
    m_strProtocol.clear();

    m_labels = PortLabels();
    m_strCardPCStatus.clear();
    m_strCardAppStatus.clear();

    PResetCodeTables(1028);
    PHideAllPages();
    m_intStep = 0;
    m_blnFinishEnabled = false;
    m_reviewHighlighted = false;

    // Step 0's starting status depends on the mode. Edit shows 1009 and delete shows 1010, both
    // asking for a port. Define shows 0, which only asks for Next.
    switch (m_controlMode) {
    case wmEdit:
        SetStepStatus(0, 1009);
        // The edit load finds the stored port's COM port or board among the probed entries.
        if (List(kPwComPorts).rows.isEmpty() || List(kPwGpibCards).rows.isEmpty()) {
            m_probe->FScanComPorts(List(kPwComPorts));
            m_probe->FProbeGPIBCards(List(kPwGpibCards));
        }
        break;
    case wmDelete:
        SetStepStatus(0, 1010);
        break;
    default:
        SetStepStatus(0, 0);
        break;
    }
    PGotoStep(0);
    setNavEnabled(true);
    if (GO_objDBMain)
        GO_objDBMain->FGetGPIBDeviceCounts();
}

void PortWizard::PShowSetupPanel(int panel)
{
    // Any value outside 0 to 3 hides the panel. For example, 4 becomes -1.
    m_setupPanel = panel >= 0 && panel <= 3 ? panel : -1;
}

void PortWizard::BeforeNavClick(int)
{
    // Any navigation click removes the review list's highlight.
    m_reviewHighlighted = false;
}

// ----- steps -----

qint32 PortWizard::FPromptForStep(int n) const
{
    // Delete mode has prompts only for step 0 (200) and step 3 (201); its other steps get 0. Edit
    // mode adds 100 to each define prompt, so step 1 in edit gives 101, the "cannot be modified"
    // text.
    if (m_controlMode == wmDelete)
        return n == 0 ? 200 : n == 3 ? 201 : 0;
    const qint32 base = m_controlMode == wmEdit ? 100 : 0;
    switch (n) {
    case 0:
        return base;
    case 1:
        return base + 1;
    case 2: {
        // A group without a prompt gives 0 in both modes, never 100, because 100 is the edit-mode
        // prompt for step 0. A serial group whose prompt is 4 gives 104 in edit mode.
        const qint32 prompt = FGroupPrompt(FGroupOf(m_lngCommMethodID));
        return prompt == 0 ? 0 : base + prompt;
    }
    case 3:
        return base + 7;
    default:
        return 0;
    }
}

// Moves focus to the control the step needs and returns the step's prompt code. Step 1 probes only
// the lists that are still empty. Step 3 enables Finish and fills the review list, except in
// delete mode.
qint32 PortWizard::EnterStep(int n)
{
    switch (n) {
    case 0:
        if (List(kPwPortList).enabled)
            RequestFocus(kPwPortList);
        break;
    case 1:
        if (List(kPwComPorts).rows.isEmpty())
            m_probe->FScanComPorts(List(kPwComPorts));
        if (List(kPwGpibCards).rows.isEmpty())
            m_probe->FProbeGPIBCards(List(kPwGpibCards));
        if (m_controlMode == wmDefine)
            RequestFocus(kPwMethods);
        break;
    case 2:
        switch (FGroupOf(m_lngCommMethodID)) {
        case PortGroup::TcpIp:
            RequestFocus(QStringLiteral("txtTCPIP_2"));
            break;
        case PortGroup::Rs232:
        case PortGroup::Rs485:
            RequestFocus(kPwComPorts);
            break;
        case PortGroup::GpibCard:
            RequestFocus(kPwGpibCards);
            break;
        case PortGroup::SharedGpib:
            RequestFocus(kPwDefGpibCards);
            break;
        default:
            break;
        }
        break;
    case 3:
        m_blnFinishEnabled = true;
        if (m_controlMode != wmDelete)
            PFillReviewList(m_lngCommMethodID, m_labels.lblPortSetup, m_labels.lblCommMethodName);
        break;
    default:
        break;
    }
    return FPromptForStep(n);
}

int PortWizard::ListKeyPress(const QString &name, int keyAscii)
{
    // In the defined-GPIB list a key sets the gate and is passed on unchanged. In the other four
    // lists, Enter (13) acts as a click on navigation button 2 and is consumed by returning 0.
    if (name == kPwDefGpibCards) {
        List(name).gate = true;
        return keyAscii;
    }
    if (keyAscii == 13
        && (name == kPwPortList || name == kPwMethods || name == kPwComPorts || name == kPwGpibCards)) {
        NavClick(2);
        return 0;
    }
    return keyAscii;
}

// ----- list choices -----

void PortWizard::PChooseRow(const QString &name, int row)
{
    // An invalid row is ignored. The selection is set before the handler runs, so the handler sees
    // the row as the list's selection.
    WizList &l = List(name);
    if (!l.Row(row))
        return;
    l.selected = row;
    OnRowClick(name, row);
}

void PortWizard::OnRowClick(const QString &name, int row)
{
    // Names without a handler, such as the settings and review lists, do nothing.
    if (name == kPwMethods)
        lvwCommMethods_ItemClick(row);
    else if (name == kPwPortList)
        lvwPortList_ItemClick(row);
    else if (name == kPwComPorts)
        lvwComPorts_ItemClick(row);
    else if (name == kPwGpibCards)
        lvwGPIBCards_ItemClick(row);
    else if (name == kPwDefGpibCards)
        lvwDefGPIBCards_ItemClick(row);
}

namespace
{
// A method row's catalogue name (the placeholder row has only its shown text).
QString FCatalogueName(const WizRow &r)
{
    // Method rows with more than four cells carry the catalogue name in cell 4. The placeholder
    // row falls back to its shown text in cell 1.
    return r.cells.size() > 4 ? r.Cell(4) : r.Cell(1);
}

void Deselect(WizList &l, int row)
{
    // Only a row that is the current selection is cleared. A click on another row leaves the
    // selection alone.
    if (l.selected == row)
        l.selected = -1;
}
} // namespace

void PortWizard::lvwCommMethods_ItemClick(int row)
{
    WizList &l = List(kPwMethods);
    const WizRow *entry = l.Row(row);
    if (!entry)
        return;
    const bool chosen = TakeChoice(kPwMethods, row);
    // In delete mode the method is only recorded or cleared. No panel, preset or step status is
    // touched.
    if (m_controlMode == wmDelete) {
        if (chosen) {
            m_labels.lblCommMethodID = entry->tag.toString();
            m_labels.lblCommMethodName = FCatalogueName(*entry);
            m_lngCommMethodID = ValLong(m_labels.lblCommMethodID);
        } else {
            Deselect(l, row);
            m_lngCommMethodID = -1;
            m_labels.lblCommMethodID.clear();
            m_labels.lblCommMethodName.clear();
        }
        return;
    }
    // Un-choosing a method hides the set-up panel and shows 1006 on step 1 and 1011 on step 2, so
    // neither step can pass.
    if (!chosen) {
        m_labels.lblCommMethodID.clear();
        m_labels.lblCommMethodName.clear();
        m_lngCommMethodID = -1;
        SetStepStatus(1, 1006);
        SetStepStatus(2, 1011);
        PShowSetupPanel(-1);
        return;
    }
    m_labels.lblCommMethodID = entry->tag.toString();
    m_labels.lblCommMethodName = FCatalogueName(*entry);
    m_lngCommMethodID = ValLong(m_labels.lblCommMethodID);
    // Each group shows its own panel and applies preset 0. A method whose group is none of these
    // leaves the panel and the step 1 status as they were.
    switch (FGroupOf(m_lngCommMethodID)) {
    case PortGroup::TcpIp:
        PShowSetupPanel(1);
        PApplyPreset(0);
        // Address box 1 (the port number) takes the method row's cell 3.
        m_txtTCPIP[1] = entry->Cell(3);
        SetStepStatus(1, 0);
        break;
    case PortGroup::Rs232:
    case PortGroup::Rs485:
        PShowSetupPanel(0);
        m_setupCaption[0] = FGroupOf(m_lngCommMethodID) == PortGroup::Rs485 ? QStringLiteral("RS485 Setup")
                                                                            : QStringLiteral("RS232 Setup");
        PApplyPreset(0);
        SetStepStatus(1, 0);
        break;
    case PortGroup::GpibCard:
        PShowSetupPanel(2);
        PApplyPreset(0);
        SetStepStatus(1, 0);
        break;
    case PortGroup::SharedGpib:
        // Shared GPIB device addresses can be keyed from 1 to 30. Step 1 then takes
        // FLoadDefinedGPIBCards' result, so a refusal there blocks Next.
        m_keyPad.SetBounds(QStringLiteral("1"), QStringLiteral("30"));
        PShowSetupPanel(3);
        PApplyPreset(0);
        SetStepStatus(1, FLoadDefinedGPIBCards());
        break;
    default:
        break;
    }
    // A new method in define mode makes the set-up step incomplete again (1011) until its panel is
    // filled in.
    if (m_controlMode == wmDefine)
        SetStepStatus(2, 1011);
}

void PortWizard::lvwPortList_ItemClick(int row)
{
    // Define mode has no stored ports to pick, so clicks on this list are ignored.
    if (m_controlMode == wmDefine)
        return;
    WizList &l = List(kPwPortList);
    if (TakeChoice(kPwPortList, row)) {
        m_itmPort = row;
        // Any change of row marks the port as not loaded.
        m_blnPortLoaded = false;
        SetStepStatus(0, 0);
        return;
    }
    Deselect(l, row);
    m_itmPort = -1;
    m_lngComPortID = 0;
    m_blnPortLoaded = false;
    SetStepStatus(0, m_controlMode == wmEdit ? 1009 : 1010);
}

void PortWizard::lvwComPorts_ItemClick(int row)
{
    const bool taken = TakeChoice(kPwComPorts, row);
    // A USB adapter becomes a port only once comports.ini gives it a number.
    const bool unmapped = taken && !FMapChosenDevice(row);
    // The set-up string is rebuilt whether the choice was taken or dropped, so it never keeps a
    // COM number that is no longer chosen.
    if (taken && !unmapped) {
        m_itmComPort = row;
    } else {
        Deselect(List(kPwComPorts), row);
        m_itmComPort = -1;
    }
    PBuildPortSetup();
    // The operator learns at once why the adapter stays unchosen; Next then finds no port chosen.
    if (unmapped)
        PShowCode(1041);
}

// If the stored list contains the "*****NO" marker, only the system's own numbers are returned.
// Otherwise each stored port whose method (field 2) is serial adds its COM number (field 3). For
// example, a stored RS485 port on 5 reserves 5 even when its device is unplugged.
QList<int> PortWizard::FReservedComNumbers() const
{
    // Numbers the system's own serial ports answer to, and those stored serial ports use (a stored
    // port whose device is missing today must not be sent to the adapter instead).
    QList<int> reserved = FComPortCandidates();
    const QString list = GO_objDBMain ? GO_objDBMain->FGetDefinedSystemPorts() : QString();
    if (list.toUpper().contains(QLatin1String("*****NO")))
        return reserved;
    for (const QStringList &f : FSplitRecords(list, kSystemPortFields)) {
        if (FIsSerialGroup(FGroupOf(ValLong(f[2]))))
            reserved << int(ValLong(f[3]));
    }
    return reserved;
}

// An out-of-range row gives false. A row whose tag is not a string already has a number and gives
// true. A number of 0 from AddCommPortMapping means none could be given; the entry then keeps its
// path as its tag.
bool PortWizard::FMapChosenDevice(int row)
{
    WizList &coms = List(kPwComPorts);
    if (row < 0 || row >= coms.rows.size())
        return false;
    WizRow &entry = coms.rows[row];
    // A numbered entry is a port already; an adapter's entry carries its device path until it has one.
    if (entry.tag.typeId() != QMetaType::QString)
        return true;
    const QString path = entry.tag.toString();
    const int number = AddCommPortMapping(path, FReservedComNumbers());
    if (number == 0)
        return false;
    // The entry becomes a numbered port: its tag turns into the number, the shown name becomes,
    // for example, "Com7", and the path moves to the tool tip. Raising generation marks the list
    // as changed, and the row stays selected.
    entry.tag = qint16(number);
    entry.cells[1] = QStringLiteral("Com%1").arg(number);
    entry.toolTip = path;
    ++coms.generation;
    coms.selected = row;
    return true;
}

void PortWizard::lvwGPIBCards_ItemClick(int row)
{
    WizList &l = List(kPwGpibCards);
    const WizRow *entry = l.Row(row);
    if (entry && TakeChoice(kPwGpibCards, row)) {
        m_labels.lblGPIBAddr = entry->tag.toString();
        m_labels.lblGPIBName = entry->Cell(1);
        // The board's PC status and application status are stored in upper case.
        m_strCardPCStatus = entry->Cell(2).toUpper();
        m_strCardAppStatus = entry->Cell(3).toUpper();
        SetStepStatus(2, 0);
    } else {
        Deselect(l, row);
        m_labels.lblGPIBAddr.clear();
        m_labels.lblGPIBName.clear();
        m_strCardPCStatus.clear();
        m_strCardAppStatus.clear();
        SetStepStatus(2, 1011);
    }
    PBuildPortSetup();
}

// Only boards 0 and 1 have counts; any other board gives -1.
qint32 PortWizard::FBoardDeviceCount(qint32 board) const
{
    if (board != 0 && board != 1)
        return -1;
    qint32 count = GI_intGPIBCount[board];
    // The shared device being edited already counts on its own board: moving it within the board
    // takes no further place.
    if (m_controlMode == wmEdit && m_objPort && IsMethod(m_objPort->CommMethodID(), CommMethod::SharedGpib)) {
        const QStringList own = m_objPort->PortSetup().split(u';');
        // Only a stored set-up of three parts is read, with the board in part 1. For example,
        // editing a shared device on board 1 with 15 devices counted gives 14, so the device can
        // stay on that board.
        if (own.size() == 3 && ValLong(own[1]) == board && count > 0)
            --count;
    }
    return count;
}

void PortWizard::lvwDefGPIBCards_ItemClick(int row)
{
    WizList &l = List(kPwDefGpibCards);
    const WizRow *entry = l.Row(row);
    if (entry && TakeChoice(kPwDefGpibCards, row)) {
        m_labels.lblDefGPIBComPortID = entry->tag.toString();
        m_labels.lblDefGPIBPortSetup = entry->Cell(3);
        PBuildPortSetup();
        // A defined card's set-up must have two parts, with the board in part 1; any other shape
        // gives 1019.
        const QStringList parts = m_labels.lblDefGPIBPortSetup.split(u';');
        if (parts.size() == 2) {
            const qint32 count = FBoardDeviceCount(ValLong(parts[1]));
            // A board outside the two the program counts cannot take a device.
            if (count < 0)
                SetStepStatus(2, 1019);
            else
                SetStepStatus(2, count + 1 > 15 ? 1038 : 0);
        } else {
            SetStepStatus(2, 1019);
        }
        PShowGPIBCardSettings(m_labels.lblDefGPIBPortSetup);
        return;
    }
    Deselect(l, row);
    m_labels.lblDefGPIBComPortID.clear();
    m_labels.lblDefGPIBPortSetup.clear();
    PBuildPortSetup();
    SetStepStatus(2, 1037);
}

// A click on a list's empty area clears that list's choice and whatever the wizard derived from
// it, then shows the matching refusal code.
void PortWizard::OnEmptyClick(const QString &name)
{
    WizList &l = List(name);
    if (name == kPwPortList) {
        if (m_controlMode == wmDefine)
            return;
        l.gate = false;
        m_lngCommMethodID = -1;
        m_itmPort = -1;
        l.ClearSelection();
        SetStepStatus(0, m_controlMode == wmEdit ? 1009 : 1010);
    } else if (name == kPwMethods) {
        l.gate = false;
        l.ClearSelection();
        SetStepStatus(1, 1006);
    } else if (name == kPwComPorts) {
        l.gate = false;
        m_itmComPort = -1;
        l.ClearSelection();
        PBuildPortSetup();
    } else if (name == kPwGpibCards) {
        l.gate = false;
        m_labels.lblGPIBAddr.clear();
        m_labels.lblGPIBName.clear();
        m_strCardPCStatus.clear();
        m_strCardAppStatus.clear();
        l.ClearSelection();
        SetStepStatus(2, 1011);
        PBuildPortSetup();
    } else if (name == kPwDefGpibCards) {
        m_labels.lblDefGPIBComPortID.clear();
        m_labels.lblDefGPIBPortSetup.clear();
        // Besides the labels, the settings list that showed the card's set-up is emptied and its
        // columns removed.
        WizList &settings = List(kPwPortSettings);
        settings.Clear();
        settings.SetColumns({});
        l.ClearSelection();
        PBuildPortSetup();
        SetStepStatus(2, 1037);
    }
}

// ----- key pad -----

void PortWizard::cmdChange_Click()
{
    // The pad opens only on step 2 and only when it is closed. It disables navigation until an
    // address is accepted or the entry is cancelled.
    if (m_intKeyPadMode != 0 || m_intStep != 2)
        return;
    m_intKeyPadMode = kPortKeyPadOpen;
    m_keyPad.ClearReadout();
    setNavEnabled(false);
}

void PortWizard::cmdNumber_Click(int index)
{
    const NumericKeyPad::Result r = m_keyPad.Number(index);
    if (r.kind == NumericKeyPad::Result::Message)
        PShowMessage(r.message);
}

void PortWizard::cmdCntrl_Click(int index)
{
    const NumericKeyPad::Result r = m_keyPad.Control(index);
    // A message keeps the pad open. Nothing also leaves the pad open. Accepted stores the device
    // address and rebuilds the set-up string. Only Accepted and Cancelled close the pad, re-enable
    // navigation and return focus to cmdChange.
    switch (r.kind) {
    case NumericKeyPad::Result::Message:
        PShowMessage(r.message);
        return;
    case NumericKeyPad::Result::Accepted:
        m_labels.lblGPIBDevAddr = r.value;
        PBuildPortSetup();
        break;
    case NumericKeyPad::Result::Cancelled:
        break;
    case NumericKeyPad::Result::Nothing:
        return;
    }
    m_intKeyPadMode = 0;
    setNavEnabled(true);
    m_keyPad.ClearReadout();
    RequestFocus(QStringLiteral("cmdChange"));
}

bool PortWizard::Form_KeyPress(int keyAscii)
{
    // Keys are taken only while the pad is open. A key the pad does not map returns false and is
    // not consumed. A mapped key goes to the control or number handler and returns true.
    if (m_intKeyPadMode != kPortKeyPadOpen)
        return false;
    const std::optional<NumericKeyPad::Key> key = NumericKeyPad::MapKey(keyAscii);
    if (!key)
        return false;
    if (key->control)
        cmdCntrl_Click(key->index);
    else
        cmdNumber_Click(key->index);
    return true;
}
