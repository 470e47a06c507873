#pragma once
// The port wizard (frmAddPortWiz) without its window: defines, edits and deletes port definitions in
// four steps (0 the defined ports, 1 the communication method, 2 the method's set-up panel, 3 the
// review; delete runs 0 and 3). Every list choice, option click, preset, address entry, key pad action,
// probe, step check, edit load and Finish runs here against the configuration database; the window
// (frmAddPortWiz) only shows this state and forwards the operator.
#include <QString>

#include <array>
#include <memory>
#include <vector>

#include "core/clsSysPort.h"
#include "wizards/NumericKeyPad.h"
#include "wizards/PortProbe.h"
#include "wizards/WizardFrame.h"

// The list names (the controls' names on the window).
inline const QString kPwPortList = QStringLiteral("lvwPortList");
inline const QString kPwMethods = QStringLiteral("lvwCommMethods");
inline const QString kPwComPorts = QStringLiteral("lvwComPorts");
inline const QString kPwGpibCards = QStringLiteral("lvwGPIBCards");
inline const QString kPwDefGpibCards = QStringLiteral("lvwDefGPIBCards");
inline const QString kPwPortSettings = QStringLiteral("lvwPortSettings");
inline const QString kPwReview = QStringLiteral("lvwPortConfig");

// The group name stored for a port whose generated name is empty or too long.
inline constexpr const char *kGenericGroupName = "Generic Group Name";
inline constexpr int kGroupNameMax = 40;
// The key pad's open value in this wizard.
inline constexpr qint16 kPortKeyPadOpen = 15;
// The hidden button of every option group: selecting it clears the group.
inline constexpr int kOptDefault = 500;

// The hidden labels that carry the port being built.
struct PortLabels {
    QString lblCommMethodID, lblCommMethodName;
    QString lblPort, lblPortSetup, lblPortName, lblGroupName;
    QString lblGPIBName, lblGPIBAddr;
    QString lblDefGPIBComPortID, lblDefGPIBPortSetup;
    QString lblGPIBDevAddr = QStringLiteral("1");
};

// The six option groups of the serial panel.
enum PortOption : int {
    optBaud = 0,
    optParity = 1,
    optDatabits = 2,
    optStopbits = 3,
    optFlowCntrl = 4,
    optProtocol = 5,
};
inline constexpr int kPortOptionGroups = 6;

// One option button: its index (which carries its value) and caption.
struct OptionButton {
    int index;
    const char *caption;
};
// The visible buttons of a group, in the order the panel shows them.
const std::vector<OptionButton> &FOptionButtons(int group);
// The caption of a group's frame ("Baud Rate", ...).
QString FOptionGroupCaption(int group);

// One entry of the preset list: its text and preset number.
struct PresetEntry {
    QString text;
    qint16 preset;
};
// The preset entries as the literal gives them.
QVector<PresetEntry> FPresetEntries();

// The IPv4 form the address box must have: four numbers, the first and last 1 to 254, the others 0
// to 254.
bool FCheckIPAddress(const QString &address);

class PortWizard : public WizardFrame
{
public:
    // probe: the serial and GPIB probes (nullptr: the system's own).
    explicit PortWizard(std::shared_ptr<PortProbe> probe = nullptr);
    ~PortWizard() override;

    // ----- life cycle -----
    void Form_Load();
    void PResetWizard();
    void Form_Unload();

    // ----- set-up panels -----
    // The panel shown (0 serial, 1 TCP/IP, 2 GPIB card, 3 shared GPIB device), -1 none.
    int SetupPanel() const { return m_setupPanel; }
    QString SetupPanelCaption(int panel) const
    {
        return panel >= 0 && panel < 4 ? m_setupCaption[size_t(panel)] : QString();
    }

    // ----- serial options and presets -----
    // The selected button of a group (kOptDefault when it has no value).
    int Option(int group) const { return group >= 0 && group < kPortOptionGroups ? m_opt[size_t(group)] : 0; }
    // An option button clicked (also from code): selects it; any but the Default button rebuilds the
    // set-up string.
    void OptionClick(int group, int index);
    const QVector<PresetEntry> &Presets() const { return m_presets; }
    int PresetShown() const { return m_cboPreset; }
    // A preset list entry chosen.
    void cboPreset_Click(int entry);
    void PApplyPreset(qint16 preset);

    // ----- address boxes (txtTCPIP 1 port number, 2 address) -----
    QString Text(int box) const { return box == 1 || box == 2 ? m_txtTCPIP[size_t(box)] : QString(); }
    void TextChanged(int box, const QString &text);
    // A typed character: the key to pass on, 0 to drop it, 7 the bell.
    int TextKeyPress(int box, int keyAscii);

    // ----- key pad (the shared GPIB device address) -----
    bool KeyPadOpen() const { return m_intKeyPadMode == kPortKeyPadOpen; }
    const NumericKeyPad &KeyPad() const { return m_keyPad; }
    void cmdChange_Click();
    void cmdNumber_Click(int index);
    void cmdCntrl_Click(int index);
    bool Form_KeyPress(int keyAscii);

    // ----- what the window shows -----
    const PortLabels &Labels() const { return m_labels; }
    qint32 CommMethodID() const { return m_lngCommMethodID; }
    qint32 ComPortID() const { return m_lngComPortID; }
    bool PortLoaded() const { return m_blnPortLoaded; }
    bool ReviewHighlighted() const { return m_reviewHighlighted; }
    const clsSysPort &Record() const { return *m_objPort; }

    int ListKeyPress(const QString &name, int keyAscii) override;

    // ----- builder, lists, checks, Finish (public for the window and the tests) -----
    void PBuildPortSetup();
    void PCopyToPortRecord();
    void PLoadDefinedPorts(qint32 portId);
    bool FLoadCommMethods();
    qint16 FLoadDefinedGPIBCards();
    void PShowGPIBCardSettings(const QString &cardSetup);
    void PFillReviewList(qint32 methodId, const QString &portSetup, const QString &methodName);
    qint32 FLoadPortForEdit();
    qint32 FCheckPortForEdit(int row);
    qint32 FCheckPortForDelete(int row);
    qint32 FPickPort(int row, qint32 missingCode);
    qint32 FCheckDupComPort(qint32 methodId, const QString &portSetup);
    qint32 FCheckDupServerPort(qint32 methodId, const QString &portSetup);
    qint32 FCheckStep() override;
    qint32 FFinish() override;

protected:
    qint32 EnterStep(int n) override;
    std::optional<QString> MessageText(qint32 code) const override;
    void BeforeNavClick(int index) override;
    void OnRowClick(const QString &name, int row) override;
    void OnEmptyClick(const QString &name) override;

private:
    void PShowSetupPanel(int panel);
    void PSetOptionDefaults();
    void PBuildSerialParts();
    void PCheckDefineStep();
    void PCheckEditStep();
    void PCheckDeleteStep();
    void PCheckSetupStep(bool edit);
    qint32 FPromptForStep(int n) const;
    void PNewPortRecord();

    void lvwCommMethods_ItemClick(int row);
    void lvwPortList_ItemClick(int row);
    void lvwComPorts_ItemClick(int row);
    // A chosen USB adapter's entry gets its port number in comports.ini; false when none can be given.
    bool FMapChosenDevice(int row);
    QList<int> FReservedComNumbers() const;
    void lvwGPIBCards_ItemClick(int row);
    void lvwDefGPIBCards_ItemClick(int row);
    // Selects a row of a list (from code) and runs its row handler.
    void PChooseRow(const QString &name, int row);
    // Devices already on a board, without the shared device being edited when it sits there.
    qint32 FBoardDeviceCount(qint32 board) const;

    std::shared_ptr<PortProbe> m_probe;
    PortLabels m_labels;
    std::array<QString, 4> m_setupCaption;
    int m_setupPanel = -1;
    std::array<int, kPortOptionGroups> m_opt {};
    QVector<PresetEntry> m_presets;
    int m_cboPreset = -1;
    bool m_blnPresetArmed = true;
    std::array<QString, 3> m_txtTCPIP;

    // The serial builder's parts.
    QString m_strComNumber;
    std::array<QString, 4> m_strSerialParts;
    QString m_strFlowCntrl;
    QString m_strProtocol;
    std::array<QString, 7> m_fraParmTag;

    std::unique_ptr<clsSysPort> m_objPort;
    qint32 m_lngComPortID = 0;
    qint32 m_lngCommMethodID = -1;
    int m_itmPort = -1;
    int m_itmComPort = -1;
    bool m_blnPortLoaded = false;
    QString m_strCardPCStatus;
    QString m_strCardAppStatus;
    bool m_reviewHighlighted = false;

    qint16 m_intKeyPadMode = 0;
    NumericKeyPad m_keyPad { KeyPadStyle::Port() };
};
