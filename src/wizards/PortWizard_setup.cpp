// The port set-up string and generated name built from the wizard's choices, the serial option groups
// and presets, the address boxes, the address form check, the duplicate checks and the copy into the
// port record.
#include "wizards/PortWizard.h"

#include "core/AppGlobals.h"
#include "core/clsDBMain.h"
#include "platform/TextRules.h"
#include "wizards/PortWizardGroups.h"

namespace
{

// The preset list as one literal: "text;preset" pieces joined by ",", each text kept with its blanks.
constexpr const char *kPresetLiteral
    = " Tavrel 3;1, Tavrel 4;2, Tavrel 5;3, Watlow 942;1, Partlow 1460/62;6, "
      "Watlow F4;2,Thermotron 4800;5, Yokogawa 550/750;7, Kyrel488-RS232;3";

// What each preset selects: baud button, parity button, data bits, stop bits, flow control, protocol.
struct Preset {
    // Each field holds the button index PApplyPreset passes to OptionClick for that group, so
    // values must be indices that FOptionButtons offers.
    int baud, parity, data, stop, flow, protocol;
};
// Indexed by the preset number taken from the preset list. Entry 0 is the reset, and PApplyPreset
// accepts only 0 to 7.
const Preset kPresets[8] = {
    { 96, 'O', 7, 1, 1, 0 }, // 0, the reset
    { 96, 'O', 7, 1, 1, 0 },
    { 192, 'N', 8, 1, 0, 1 },
    { 192, 'N', 8, 1, 0, 0 },
    { 192, 'N', 8, 1, 0, 0 },
    { 3, 'N', 8, 1, 2, 0 },
    { 96, 'E', 8, 1, 0, 1 },
    { 96, 'N', 8, 1, 0, 0 },
};

const OptionButton *FindButton(int group, int index)
{
    // A linear search. It returns null for an index the group does not offer, or for a group out
    // of range, which has an empty button list.
    for (const OptionButton &b : FOptionButtons(group))
        if (b.index == index)
            return &b;
    return nullptr;
}

QString Caption(int group, int index)
{
    const OptionButton *b = FindButton(group, index);
    // Captions keep their leading blanks, so callers trim where needed.
    return b ? QString::fromLatin1(b->caption) : QString();
}

} // namespace

const std::vector<OptionButton> &FOptionButtons(int group)
{
    // The groups run in the order baud, parity, data bits, stop bits, flow control, protocol. A
    // baud index is the rate divided by 100, as 96 for 9600. A parity index is the character code
    // of its caption letter, which PBuildSerialParts turns back into that letter.
    static const std::vector<OptionButton> groups[kPortOptionGroups] = {
        { { 3, "  300" }, { 6, "  600" }, { 12, "1200" }, { 24, "2400" }, { 48, "  4800" }, { 96, "  9600" },
            { 192, "19200" }, { 384, "38400" } },
        { { 78, "N" }, { 79, "O" }, { 69, "E" } },
        { { 7, "7" }, { 8, "8" } },
        { { 1, "1" }, { 2, "2" } },
        { { 0, "None" }, { 1, "Xon/Xoff" }, { 2, "RTS" } },
        { { 0, "None" }, { 1, "ModBus" } },
    };
    static const std::vector<OptionButton> none;
    // A group out of range gets a shared empty list rather than an error.
    return group >= 0 && group < kPortOptionGroups ? groups[group] : none;
}

QString FOptionGroupCaption(int group)
{
    static const char *const captions[kPortOptionGroups]
        = { "Baud Rate", "Parity", "Data Bits", "Stop Bits", "&Flow Control", "Protocol" };
    return group >= 0 && group < kPortOptionGroups ? QString::fromLatin1(captions[group]) : QString();
}

QVector<PresetEntry> FPresetEntries()
{
    QVector<PresetEntry> out;
    // The literal is split on "," and each piece on ";". The text is kept with its blanks, and the
    // second part gives the preset number.
    for (const QString &piece : QString::fromLatin1(kPresetLiteral).split(u',')) {
        const QStringList parts = piece.split(u';');
        out.append({ parts.value(0), qint16(ValLong(parts.value(1))) });
    }
    return out;
}

bool FCheckIPAddress(const QString &address)
{
    const QStringList parts = address.split(u'.');
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        double value = 0;
        if (!TextToNumber(parts[i], &value))
            return false;
        const double low = i == 0 || i == 3 ? 1 : 0;
        if (value < low || value > 254)
            return false;
    }
    return true;
}

// ----- option groups and presets -----

void PortWizard::PSetOptionDefaults()
{
    m_opt.fill(kOptDefault);
}

void PortWizard::OptionClick(int group, int index)
{
    if (group < 0 || group >= kPortOptionGroups)
        return;
    // A group out of range, or an index its group does not offer, is ignored. The default value is
    // accepted but does not rebuild the string.
    if (index != kOptDefault && !FindButton(group, index))
        return;
    m_opt[size_t(group)] = index;
    if (index != kOptDefault)
        PBuildPortSetup();
}

void PortWizard::cboPreset_Click(int entry)
{
    if (entry < 0 || entry >= m_presets.size())
        return;
    m_cboPreset = entry;
    // A preset is applied only while armed. The reset disarms first, so its own cboPreset_Click(0)
    // only moves the choice back to entry 0, without applying anything or recursing.
    if (m_blnPresetArmed)
        PApplyPreset(m_presets.at(entry).preset);
}

void PortWizard::PApplyPreset(qint16 preset)
{
    if (preset < 0 || preset > 7)
        return;
    // The reset clears every label and both address boxes and sets the device address to "1". The
    // address box is cleared through TextChanged, so the built name and string follow it.
    if (preset == 0) {
        m_blnPresetArmed = false;
        cboPreset_Click(0);
        const QString devAddr = QStringLiteral("1");
        m_labels.lblPort.clear();
        m_labels.lblPortSetup.clear();
        m_labels.lblPortName.clear();
        m_labels.lblGroupName.clear();
        m_labels.lblGPIBName.clear();
        m_labels.lblGPIBAddr.clear();
        m_labels.lblDefGPIBComPortID.clear();
        m_labels.lblDefGPIBPortSetup.clear();
        m_labels.lblGPIBDevAddr = devAddr;
        m_txtTCPIP[1].clear();
        TextChanged(2, QString());
    }
    // The options return to their defaults before the preset's six clicks, and each click rebuilds
    // the string.
    PSetOptionDefaults();
    if (preset == 0) {
        // Only the reset drops the COM port and GPIB card choices.
        m_itmComPort = -1;
        List(kPwComPorts).ClearSelection();
        List(kPwGpibCards).ClearSelection();
    }
    const Preset &p = kPresets[preset];
    OptionClick(optBaud, p.baud);
    OptionClick(optParity, p.parity);
    OptionClick(optDatabits, p.data);
    OptionClick(optStopbits, p.stop);
    OptionClick(optFlowCntrl, p.flow);
    OptionClick(optProtocol, p.protocol);
    PBuildPortSetup();
    if (preset == 0)
        m_blnPresetArmed = true;
}

// ----- address boxes -----

void PortWizard::TextChanged(int box, const QString &text)
{
    if (box != 1 && box != 2)
        return;
    // Box 2 rebuilds only on a real change, so setting the same address again costs nothing.
    const bool changed = m_txtTCPIP[size_t(box)] != text;
    m_txtTCPIP[size_t(box)] = text;
    // Only the address enters the name and the string; the port number comes with the method.
    if (box == 2 && changed)
        PBuildPortSetup();
}

int PortWizard::TextKeyPress(int box, int keyAscii)
{
    // Returns the key to accept. Box 2 keeps digits, "." and backspace (8), and Enter (13) presses
    // navigation button 2. Box 1 keeps digits and backspace, Enter moves to box 2, and any other
    // key becomes 7 rather than being dropped.
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (box == 2) {
        if (keyAscii == 13) {
            NavClick(2);
            return 0;
        }
        return keyAscii == 8 || keyAscii == '.' || digit ? keyAscii : 0;
    }
    if (box == 1) {
        if (keyAscii == 13) {
            RequestFocus(QStringLiteral("txtTCPIP_2"));
            return 0;
        }
        return keyAscii == 8 || digit ? keyAscii : 7;
    }
    return keyAscii;
}

// ----- set-up string -----

void PortWizard::PBuildSerialParts()
{
    // The string parts follow the order baud, parity, data bits, stop bits, while the name tags
    // follow COM, baud, data, parity, stop, flow, protocol. For COM cell "x", 9600, N, 8, 1, flow
    // 0 and protocol 1, the name is "X 9600 8N1 None ModBus ".
    const WizRow *com = List(kPwComPorts).Row(m_itmComPort);
    if (!com) {
        // An empty tag 0 marks the COM port as missing. m_strComNumber keeps its previous value.
        m_fraParmTag[0].clear();
    } else {
        m_strComNumber = QString::number(qint16(ValLong(com->tag.toString())));
        m_fraParmTag[0] = com->Cell(1).toUpper() + u' ';
    }
    auto chosen = [this](int group) { return m_opt[size_t(group)] != kOptDefault; };

    m_strSerialParts[0] = chosen(optBaud) ? Caption(optBaud, m_opt[optBaud]).trimmed() : QString();
    m_fraParmTag[1] = chosen(optBaud) ? m_strSerialParts[0] + u' ' : QString();

    m_strSerialParts[2] = chosen(optDatabits) ? QString::number(m_opt[optDatabits]) : QString();
    m_fraParmTag[2] = m_strSerialParts[2];

    // The stored index is a character code, so QChar gives back the parity letter.
    m_strSerialParts[1] = chosen(optParity) ? QString(QChar(m_opt[optParity])) : QString();
    m_fraParmTag[3] = m_strSerialParts[1];

    m_strSerialParts[3] = chosen(optStopbits) ? QString::number(m_opt[optStopbits]) : QString();
    m_fraParmTag[4] = chosen(optStopbits) ? m_strSerialParts[3] + u' ' : QString();

    m_fraParmTag[5] = chosen(optFlowCntrl) ? Caption(optFlowCntrl, m_opt[optFlowCntrl]) + u' ' : QString();
    m_strFlowCntrl = chosen(optFlowCntrl) ? QString::number(m_opt[optFlowCntrl]) : QString();

    m_fraParmTag[6] = chosen(optProtocol) ? Caption(optProtocol, m_opt[optProtocol]) + u' ' : QString();
    m_strProtocol = chosen(optProtocol) ? QString::number(m_opt[optProtocol]) : QString();
}

void PortWizard::PBuildPortSetup()
{
    PortLabels &l = m_labels;
    // The name and string are rebuilt from scratch on each call. PCheckSetupStep copies them into
    // what is stored.
    l.lblPortName.clear();
    l.lblPort.clear();
    switch (FGroupOf(m_lngCommMethodID)) {
    case PortGroup::TcpIp:
        l.lblPortName = l.lblCommMethodName + u' ' + m_txtTCPIP[2].trimmed();
        l.lblPort = m_txtTCPIP[1].trimmed() + u';' + m_txtTCPIP[2].trimmed();
        break;
    case PortGroup::Rs232:
    case PortGroup::Rs485: {
        PBuildSerialParts();
        bool missing = false;
        // Any empty tag marks a choice as missing, giving 1011. The tags that are set are
        // concatenated into the name.
        for (const QString &tag : m_fraParmTag) {
            if (tag.isEmpty())
                missing = true;
            else
                l.lblPortName += tag;
        }
        // With the choices of the example above and COM number 1, the string is
        // "1;9600,N,8,1;0;1".
        l.lblPort = m_strComNumber + u';'
            + QStringList(m_strSerialParts.begin(), m_strSerialParts.end()).join(u',') + u';' + m_strFlowCntrl
            + u';' + m_strProtocol;
        // Modbus RTU frames are timed on the line: no flow control may hold them up.
        if (missing)
            SetStepStatus(2, 1011);
        else if (m_opt[optProtocol] == 1 && m_opt[optFlowCntrl] != 0)
            SetStepStatus(2, 1027);
        else
            SetStepStatus(2, 0);
        break;
    }
    case PortGroup::GpibCard:
        l.lblPortName = l.lblGPIBName + QStringLiteral(" IEEE PC Interface");
        l.lblPort = l.lblGPIBName.trimmed() + u';' + l.lblGPIBAddr.trimmed();
        break;
    case PortGroup::SharedGpib:
        l.lblPort = l.lblDefGPIBPortSetup.trimmed() + u';' + l.lblGPIBDevAddr.trimmed();
        // The shared GPIB name ends with the whole set-up string.
        l.lblPortName = l.lblCommMethodName + u' ' + l.lblPort;
        break;
    default:
        break;
    }
}

void PortWizard::PCopyToPortRecord()
{
    // Define mode zeroes the id.
    if (m_controlMode == wmDefine)
        m_objPort->setComPortID(0);
    m_objPort->setCommMethodID(ValLong(m_labels.lblCommMethodID));
    m_objPort->setPortSetup(m_labels.lblPortSetup);
    // An empty name, or one longer than kGroupNameMax, is replaced by the generic name, which is
    // also written back to the label.
    if (m_labels.lblGroupName.isEmpty() || m_labels.lblGroupName.size() > kGroupNameMax)
        m_labels.lblGroupName = QString::fromLatin1(kGenericGroupName);
    m_objPort->setGroupName(m_labels.lblGroupName);
}

// ----- duplicate checks -----

qint32 PortWizard::FCheckDupComPort(qint32 methodId, const QString &portSetup)
{
    // 0 means the port is free. No database, or a find of -1, gives 1999. Any other find gives
    // 1023.
    const qint32 found = GO_objDBMain ? GO_objDBMain->FFindComPort(methodId, portSetup) : -1;
    if (found == 0)
        return 0;
    return found == -1 ? 1999 : 1023;
}

qint32 PortWizard::FCheckDupServerPort(qint32 methodId, const QString &portSetup)
{
    const qint32 found = GO_objDBMain ? GO_objDBMain->FFindServerPort(methodId, portSetup) : -1;
    // The server lookup's negative results each map to their own code. Any positive find is a
    // duplicate, 1023.
    switch (found) {
    case 0:
        return 0;
    case -1:
        return 1999;
    case -2:
        return 1039;
    case -3:
        return 1015;
    default:
        return 1023;
    }
}
