#pragma once
// The chamber wizard (frmAddChamberWiz) without its window: defines, edits and deletes chamber
// definitions in seven steps (0 the chamber, 1 name and description, 2 controller, 3 mode, 4
// communication method, 5 port and address, 6 review with the auto-load mark; delete runs 0 and 6).
// Every list choice, step check, key pad action, record load and Finish runs here over the entered
// record, against the configuration, data-log and support databases and profiler.ini; the window
// (frmAddChamberWiz) only shows this state and forwards the operator.
#include <QString>

#include <memory>

#include "wizards/NumericKeyPad.h"
#include "wizards/WizardFrame.h"

class clsChamber;

// The hidden choice labels of step 6: the definition being built.
struct ChamberChoices {
    QString lblChamberName, lblChamberDesc, lblStationID;
    QString lblControllerID, lblControllerName;
    QString lblProgramID, lblControllerModeText;
    QString lblCommMethodID, lblCommMethod;
    QString lblComPortID, lblPortSetup, lblCommPortName;
    QString lblLogSetup;
};

// The list names (the controls' names on the window).
inline const QString kChamberList = QStringLiteral("lvwChamberList");
inline const QString kControllers = QStringLiteral("lvwControllers");
inline const QString kModes = QStringLiteral("lvwControllerModes");
inline const QString kMethods = QStringLiteral("lvwCommMethods");
inline const QString kPorts = QStringLiteral("lvwDefinedPorts");
inline const QString kPortSettings = QStringLiteral("lvwPortSettings");
inline const QString kReview = QStringLiteral("lvwChamberConfig");

// The log set-up of a chamber the wizard defines: interval 1.0, no field logged, record count 0.
inline constexpr const char *kNewChamberLogSetup = "10,0,0,0,0,0,0,0,0;0";
// At most this many chambers carry the auto-load mark when the chamber wizard saves one.
inline constexpr int kChamberWizardAutoLoadLimit = 5;
// Devices one GPIB board takes.
inline constexpr int kGpibBoardDevices = 15;
// The key pad's open value in this wizard.
inline constexpr qint16 kChamberKeyPadOpen = 4;

class ChamberWizard : public WizardFrame
{
public:
    ChamberWizard();
    ~ChamberWizard() override;

    // ----- life cycle -----
    // The window's load: reset, chamber list, controller catalogue (1003 into status 0 when it is
    // empty), the chamber list coloured, enabled and focused by mode.
    void Form_Load();
    void PResetWizard();
    // The window's unload: the operation code back to 0.
    void Form_Unload();

    // ----- text boxes (txtChamber 1 name, 2 description, 3 address) -----
    QString Text(int box) const { return box >= 1 && box <= 3 ? m_txtChamber[box] : QString(); }
    // A typed character: the key to pass on, 0 to drop it. Enter in the name box moves the focus on,
    // in the description box runs Next.
    int TextKeyPress(int box, int keyAscii);
    // The box's text changed: stores it and returns it as the box must then hold it.
    QString TextChanged(int box, const QString &text);
    static int FNameKey(int keyAscii);
    static QString FNameText(const QString &text, int maxLength);
    static QString FAddressText(const QString &text);

    // ----- auto-load box -----
    bool AutoLoadTicked() const { return m_optAutoLoad; }
    bool AutoLoadEnabled() const { return m_optAutoLoadEnabled; }
    void setAutoLoadTicked(bool on) { m_optAutoLoad = on; }

    // ----- key pad -----
    bool KeyPadOpen() const { return m_intKeyPadMode == kChamberKeyPadOpen; }
    const NumericKeyPad &KeyPad() const { return m_keyPad; }
    QString KeyPadMessage() const { return m_lblNStatusMsg; }
    QString KeyPadCurrentValue() const { return m_lblNDataValue; }
    void cmdChange_Click();
    void cmdNumber_Click(int index);
    void cmdNCntrl_Click(int index);
    // The window's key preview: true when the key pad took the key.
    bool Form_KeyPress(int keyAscii);

    // ----- what the window shows -----
    const ChamberChoices &Choices() const { return m_labels; }
    QString DisplayParmsCaption() const { return m_lblDisplayParms; }
    qint32 ChamberID() const { return m_lngChamberID; }
    qint32 CommMethodID() const { return m_lngCommMethodID; }
    bool ChamberLoaded() const { return m_blnChamberLoaded; }
    // The review frame FraInfo(6) coloured as focused.
    bool ReviewHighlighted() const { return m_reviewHighlighted; }
    const clsChamber &Record() const { return *m_objChamber; }

    int ListKeyPress(const QString &name, int keyAscii) override;

    // ----- steps, checks, load, Finish (public for the window and the tests) -----
    qint32 FCheckStep() override;
    qint32 FFinish() override;
    qint32 FPickChamberForEdit(int row) { return FPickChamber(row); }
    qint32 FPickChamberForDelete(int row) { return FPickChamber(row); }
    qint32 FLoadChamber(qint32 lngChamberID);
    void PCopyToChamberRecord();
    void PFillReviewList();

protected:
    qint32 EnterStep(int n) override;
    std::optional<QString> MessageText(qint32 code) const override;
    void OnRowClick(const QString &name, int row) override;
    void OnEmptyClick(const QString &name) override;

private:
    void PCheckDefineStep();
    void PCheckEditStep();
    void PCheckDeleteStep();
    qint32 FPickChamber(int row);
    qint32 FPromptForStep(int n) const;

    // Row handlers (row selected and gate armed: a choice; otherwise a deselection).
    void lvwChamberList_ItemClick(int row);
    void lvwControllers_ItemClick(int row);
    void lvwControllerModes_ItemClick(int row);
    void lvwCommMethods_ItemClick(int row);
    void lvwDefinedPorts_ItemClick(int row);
    // The code a GPIB card port gives at the port choice (0, 1112, 1018).
    qint32 FGpibBoardStatus(const QString &cardSetup) const;
    // Selects the first row whose tag equals id and runs its row handler (the load).
    bool PSelectByTag(const QString &name, qint32 id);
    void PClearPortSettings();

    // Finish.
    qint32 FSaveChamber();
    qint32 FDeleteChamber();
    // Purges what the program keeps under a chamber's id; false with the failures named.
    bool FPurgeChamberData(qint32 chamberId, QString &failures);

    QString m_txtChamber[4];
    bool m_optAutoLoad = false;
    bool m_optAutoLoadEnabled = true;
    ChamberChoices m_labels;
    QString m_lblDisplayParms;
    std::unique_ptr<clsChamber> m_objChamber;
    QString m_strPortList;
    qint32 m_lngCommMethodID = -1;
    qint32 m_lngChamberID = -1;
    int m_itmChamber = -1;
    int m_itmController = -1;
    bool m_blnChamberLoaded = false;
    // The loaded chamber's auto-load mark as stored, which its own save does not count against the
    // limit.
    bool m_blnStoredAutoLoad = false;
    bool m_reviewHighlighted = false;

    qint16 m_intKeyPadMode = 0;
    NumericKeyPad m_keyPad { KeyPadStyle::Chamber() };
    QString m_lblNStatusMsg;
    QString m_lblNDataValue;
};
