#include "wizards/ChamberWizard.h"

#include <QLoggingCategory>

#include "core/JoinedRows.h"
#include "core/AppGlobals.h"
#include "core/ControllerModels.h"
#include "core/clsChamber.h"
#include "core/clsDBMain.h"
#include "wizards/ChamberWizardLists.h"

namespace
{

enum class Tail { None, Next, Finish };
struct MessageRow {
    qint32 code;
    const char *text;
    Tail tail;
};

// The chamber wizard's message table: prompts below 1000, refusals 1000 to 1999, successes from 2000.
const MessageRow kMessages[] = {
    { 0, "Please click the 'Next' button to continue. ", Tail::None },
    { 1, "Enter Chamber Name and Description Information,", Tail::Next },
    { 2, "Select a Controller Type,", Tail::Next },
    { 3, "Select a Controller Configuration Mode, ", Tail::Next },
    { 4, "Select a Controller Communication Method, ", Tail::Next },
    { 5, "Select a defined TCP/IP port address for this chamber, ", Tail::Next },
    { 6, "Select a defined GPIB interface card and enter a GPIB address, ", Tail::Next },
    { 7, "Select a defined RS232 com port, ", Tail::Next },
    { 8, "Select a defined RS485 com port, ", Tail::Next },
    { 9, "Verify chamber definition, use 'Back and 'Next buttons to make corrections,", Tail::Finish },
    { 10, "Please wait, saving added chamber information....", Tail::None },
    { 100, "Select a chamber definition to edit,", Tail::Next },
    { 101, "Edit chamber information,", Tail::Next },
    { 102, "Select new controller type,", Tail::Next },
    { 103, "Select New Controller Configuration Mode,", Tail::Next },
    { 104, "Select new controller communication method,", Tail::Next },
    { 105, "Modify the TCP/IP address for this chamber, ", Tail::Next },
    { 106, "Modify defined GPIB interface selection and modify GPIB address if necessary, ", Tail::Next },
    { 107, "Modify the defined RS232 com port selection, ", Tail::Next },
    { 108, "Modify the defined RS485 com port selection, ", Tail::Next },
    { 109,
        "Confirm chamber definition changes, use 'Back' and 'Next' buttons to make corrections, then click "
        "the "
        "'Finish' button.",
        Tail::None },
    { 110, "Please wait, saving modified chamber information....", Tail::None },
    { 200, "Select a chamber to Delete, Then click the 'Finish' button...", Tail::None },
    { 201, "Confirm chamber definition deletion by clicking the 'Finish' button.", Tail::None },
    { 202, "Please wait, deleting chosen chamber and associated information....", Tail::None },
    { 1000, "No chamber definition selected for edit, select a chamber definition,", Tail::Next },
    { 1001, "No chamber definition selected for deletion, select a chamber definition,", Tail::Next },
    { 1002, "Enter a Chamber Name and a Description,", Tail::Next },
    { 1003, "A list of Controllers were not available.  ... Contact Technical Support ... ", Tail::None },
    { 1004, "No controller was selected. Please select a controller, then click the 'Next' button.",
        Tail::None },
    { 1005, "No Controller modes are available for this controller  ... Contact Technical Support ...",
        Tail::None },
    { 1006, "No Controller Mode Selected, Please select proper mode then click the 'Next' button.",
        Tail::None },
    { 1007, "No Communication Methods are available for this controller  ... Contact Technical Support ...",
        Tail::None },
    { 1008, "No Communication Ports are available for this method. ", Tail::None },
    { 1010, "TCP IP Address is in use by another chamber definition. Try another TCP IP address. ",
        Tail::None },
    { 1012, "No communication method was selected, please select method then click the 'Next' button.",
        Tail::None },
    { 1014, "No Controller Port was selected, please select a port, then set the address if necessary, ",
        Tail::Next },
    { 1017,
        "The specified GPIB chamber address is in use by another port or chamber(device) ... Please try "
        "another.",
        Tail::None },
    { 1018,
        "The number of GPIB devices for this interface has been exceeded.  Delete unused chambers and retry.",
        Tail::None },
    { 1021, "Error saving new chamber definition Info. ... Contact Technical Support ...", Tail::None },
    { 1099, "Error saving changes to chamber definition Info. ... Contact Technical Support ...",
        Tail::None },
    { 1100, "A chamber definition could not be found. Delete and Try ReDefining ... ", Tail::None },
    { 1102, "No chamber definitions defined, must define a chamber definition first. ", Tail::None },
    { 1105, "Chamber definition already loaded, please select another chamber definition,", Tail::Next },
    { 1108, "Need Error message", Tail::None },
    { 1109, "Error deleting chamber definition Info. ... Contact Technical Support ...", Tail::None },
    { 1110, "No selection made, Please select a item", Tail::Next },
    { 1111, "The specified Station chamber address is in use by another chamber... Please use another",
        Tail::None },
    { 1112, "Error parsing GPIB Port Parameters. ", Tail::None },
    { 2000,
        "Chamber addition successful. Please click the 'Next' button to add another chamber or the 'Close / "
        "Cancel' "
        "button to close this window.",
        Tail::None },
    { 2100, "Chamber edit successful. Please select another chamber to edit,", Tail::Next },
    { 2200, "Chamber deletion successful. Please select another chamber to delete,", Tail::Next },
};

// The step-5 prompt groups of the methods: TCP/IP, GPIB, RS-232, RS-485.
qint32 PortPromptOffset(qint32 method)
{
    switch (static_cast<CommMethod>(method)) {
    case CommMethod::TcpIp:
    case CommMethod::TcpIpConverter:
    case CommMethod::ModbusTcp:
    case CommMethod::SharedTcpIp:
        return 5;
    case CommMethod::GpibDevice:
    case CommMethod::GpibConverter:
    case CommMethod::SharedGpib:
        return 6;
    case CommMethod::Rs232:
    case CommMethod::Rs232Converter:
    case CommMethod::SharedRs232:
        return 7;
    case CommMethod::Rs485:
        return 8;
    default:
        return -1;
    }
}

} // namespace

ChamberWizard::ChamberWizard()
    : WizardFrame(6, 8)
    , m_objChamber(std::make_unique<clsChamber>())
{
}

ChamberWizard::~ChamberWizard() = default;

std::optional<QString> ChamberWizard::MessageText(qint32 code) const
{
    for (const MessageRow &m : kMessages) {
        if (m.code != code)
            continue;
        QString text = QString::fromLatin1(m.text);
        if (m.tail == Tail::Next)
            text += QLatin1String(kNextTail);
        else if (m.tail == Tail::Finish)
            text += QLatin1String(kFinishTail);
        return text;
    }
    return std::nullopt;
}

void ChamberWizard::Form_Load()
{
    m_blnSkipPrompt = false;
    PResetWizard();
    PFillChamberRows(List(kChamberList), GO_objDBMain ? GO_objDBMain->FGetChamberList() : QString());
    if (!FFillControllerRows(
            List(kControllers), GO_objDBMain ? GO_objDBMain->GetControllerList() : QString()))
        SetStepStatus(0, 1003);
    WizList &chambers = List(kChamberList);
    const bool define = m_controlMode == wmDefine;
    chambers.enabled = !define;
    chambers.background = define ? QColor() : QColor(Qt::white);
    if (!define)
        RequestFocus(kChamberList);
}

void ChamberWizard::Form_Unload()
{
    m_objChamber = std::make_unique<clsChamber>();
    m_itmChamber = m_itmController = -1;
    PResetCodeTables(0);
    GI_intChamberOp = 0;
}

void ChamberWizard::PResetWizard()
{
    for (const QString &name : { kChamberList, kControllers, kModes, kMethods, kPorts })
        List(name).gate = true;
    m_intKeyPadMode = 0;
    m_blnChamberLoaded = false;

    m_itmChamber = m_itmController = -1;
    m_objChamber = std::make_unique<clsChamber>();
    m_blnStoredAutoLoad = false;
    m_strPortList = GO_objDBMain ? GO_objDBMain->FGetDefinedPortListNew() : QString();
    m_lngCommMethodID = -1;
    m_lngChamberID = -1;

    m_labels = ChamberChoices();
    m_keyPad.SetBounds(QString(), QString());
    m_keyPad.ClearReadout();
    m_optAutoLoad = false;
    m_optAutoLoadEnabled = true;
    for (QString &t : m_txtChamber)
        t.clear();
    m_txtChamber[3] = QStringLiteral("1");

    List(kChamberList).ClearSelection();
    List(kControllers).ClearSelection();
    List(kPorts).Clear();
    PClearPortSettings();

    PResetCodeTables(1110);
    PHideAllPages();
    m_intStep = 0;
    m_blnFinishEnabled = false;

    SetStepStatus(0, m_controlMode == wmEdit ? 1000 : m_controlMode == wmDelete ? 1001 : 0);
    if (m_controlMode == wmDelete)
        m_optAutoLoadEnabled = false;
    PGotoStep(0);
    setNavEnabled(true);
    if (GO_objDBMain)
        GO_objDBMain->FGetGPIBDeviceCounts();
}

void ChamberWizard::PClearPortSettings()
{
    WizList &settings = List(kPortSettings);
    settings.Clear();
    settings.SetColumns({});
    m_lblDisplayParms.clear();
}

qint32 ChamberWizard::FPromptForStep(int n) const
{
    const qint32 base = m_controlMode == wmEdit ? 100 : 0;
    if (m_controlMode == wmDelete)
        return n == 0 ? 200 : n == LastStep() ? 201 : 0;
    if (n == 5) {
        const qint32 offset = PortPromptOffset(m_lngCommMethodID);
        return offset < 0 ? 0 : base + offset;
    }
    if (n == 6)
        return base + 9;
    return base + n;
}

qint32 ChamberWizard::EnterStep(int n)
{
    switch (n) {
    case 0:
        if (List(kChamberList).enabled)
            RequestFocus(kChamberList);
        if (m_controlMode == wmDelete)
            m_reviewHighlighted = false;
        break;
    case 1:
        RequestFocus(QStringLiteral("txtChamber_1"));
        break;
    case 2:
        RequestFocus(kControllers);
        break;
    case 3:
        RequestFocus(kModes);
        break;
    case 4:
        RequestFocus(kMethods);
        break;
    case 5:
        if (m_controlMode != wmDefine || FPortFilterOf(m_lngCommMethodID) != 0)
            RequestFocus(kPorts);
        break;
    case 6:
        m_blnFinishEnabled = true;
        m_reviewHighlighted = true;
        if (m_controlMode != wmDelete)
            PFillReviewList();
        break;
    default:
        break;
    }
    return FPromptForStep(n);
}

int ChamberWizard::ListKeyPress(const QString &name, int keyAscii)
{
    if (keyAscii == 13) {
        NavClick(2);
        return 0;
    }
    // Typed letters do not search the controller and mode lists.
    if (name == kControllers || name == kModes)
        return 0;
    return keyAscii;
}

// ----- entry boxes -----

int ChamberWizard::FNameKey(int keyAscii)
{
    static const QString dropped = QStringLiteral("\"'*,./:;<>?[\\]`{|}~");
    if (keyAscii == 8)
        return keyAscii;
    if (keyAscii > 0 && keyAscii < 128 && dropped.contains(QChar(keyAscii)))
        return 0;
    if (keyAscii >= 'a' && keyAscii <= 'z')
        return keyAscii - 32;
    return keyAscii;
}

QString ChamberWizard::FNameText(const QString &text, int maxLength)
{
    // The chamber lists join their fields with separators: however a name arrives (typed, pasted,
    // dropped), those never stay in it, or every later field of its list row would shift.
    const QString clean = FCleanListName(text);
    if (clean.size() != maxLength)
        return clean;
    QString out;
    for (QChar c : clean) {
        const int k = FNameKey(c.unicode());
        if (k != 0)
            out += QChar(k);
    }
    return out;
}

QString ChamberWizard::FAddressText(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

int ChamberWizard::TextKeyPress(int box, int keyAscii)
{
    if (box == 3)
        return keyAscii >= '0' && keyAscii <= '9' ? keyAscii : 0;
    if (box != 1 && box != 2)
        return keyAscii;
    if (keyAscii == 13) {
        if (box == 1)
            RequestFocus(QStringLiteral("txtChamber_2"));
        else
            NavClick(2);
        return 0;
    }
    return FNameKey(keyAscii);
}

QString ChamberWizard::TextChanged(int box, const QString &text)
{
    if (box < 1 || box > 3)
        return text;
    m_txtChamber[box] = box == 3 ? FAddressText(text) : FNameText(text, 30);
    return m_txtChamber[box];
}

// ----- key pad -----

void ChamberWizard::cmdChange_Click()
{
    if (m_intKeyPadMode != 0 || m_intStep != 5)
        return;
    m_intKeyPadMode = kChamberKeyPadOpen;
    m_lblNDataValue = m_txtChamber[3];
    m_lblNStatusMsg = QStringLiteral("Enter Chamber Address .... ");
}

void ChamberWizard::cmdNumber_Click(int index)
{
    m_lblNStatusMsg.clear();
    const NumericKeyPad::Result r = m_keyPad.Number(index);
    if (r.kind == NumericKeyPad::Result::Message)
        m_lblNStatusMsg = r.message;
}

void ChamberWizard::cmdNCntrl_Click(int index)
{
    m_lblNStatusMsg.clear();
    const NumericKeyPad::Result r = m_keyPad.Control(index);
    switch (r.kind) {
    case NumericKeyPad::Result::Message:
        m_lblNStatusMsg = r.message;
        break;
    case NumericKeyPad::Result::Cancelled:
        m_intKeyPadMode = 0;
        RequestFocus(QStringLiteral("cmdChange"));
        break;
    case NumericKeyPad::Result::Accepted: {
        TextChanged(3, r.value);
        m_intKeyPadMode = 0;
        RequestFocus(QStringLiteral("cmdChange"));
        // A new address clears the refusal of the old one, so the next Next checks it afresh.
        const qint32 port = StepStatus(6);
        if ((IsMethod(m_lngCommMethodID, CommMethod::Rs485) && port == 1016)
            || ((IsMethod(m_lngCommMethodID, CommMethod::GpibDevice)
                    || IsMethod(m_lngCommMethodID, CommMethod::GpibConverter))
                && port == 1017))
            SetStepStatus(6, 0);
        break;
    }
    case NumericKeyPad::Result::Nothing:
        break;
    }
}

bool ChamberWizard::Form_KeyPress(int keyAscii)
{
    if (m_intKeyPadMode != kChamberKeyPadOpen)
        return false;
    const std::optional<NumericKeyPad::Key> key = NumericKeyPad::MapKey(keyAscii);
    if (!key)
        return false;
    if (key->control)
        cmdNCntrl_Click(key->index);
    else
        cmdNumber_Click(key->index);
    return true;
}
