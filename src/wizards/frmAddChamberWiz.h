#pragma once
// The chamber wizard's window: the seven step pages and the key pad page on the wizard frame, showing
// the ChamberWizard's state and forwarding the operator's clicks and keys to it.
#include <map>

#include "wizards/ChamberWizard.h"
#include "wizards/frmWizardFrame.h"

class QCheckBox;
class QLineEdit;
class KeyPadPanel;

class frmAddChamberWiz : public frmWizardFrame
{
    Q_OBJECT
public:
    explicit frmAddChamberWiz(QWidget *parent = nullptr);
    ~frmAddChamberWiz() override;

    // Set by the opener before the caption (which loads the window).
    void setControlMode(qint16 intMode) { m_wizard.setControlMode(intMode); }

    ChamberWizard &Wizard() { return m_wizard; }

    // ----- controls, named as on the window -----
    std::map<int, QGroupBox *> FraInfo;
    std::map<int, QLineEdit *> txtChamber;
    std::map<int, QLabel *> lblCaption;
    QGroupBox *fraDefinedPortList = nullptr;
    QGroupBox *fraGPIB = nullptr;
    QPushButton *cmdChange = nullptr;
    QLabel *lblDisplayParms = nullptr;
    QCheckBox *optAutoLoad = nullptr;
    QGroupBox *fraNumPad = nullptr;
    KeyPadPanel *fraKeyPad = nullptr;
    QLabel *lblNStatusMsg = nullptr;
    QLabel *lblNMinValue = nullptr;
    QLabel *lblNMaxValue = nullptr;
    QLabel *lblNDataValue = nullptr;

    void Render() override;

protected:
    bool Form_KeyPress(int keyAscii) override;
    void Form_Unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void Form_Load() override;

private:
    void BuildSteps();
    void BuildKeyPad();
    int BoxOf(QObject *watched) const;

    ChamberWizard m_wizard;
};
