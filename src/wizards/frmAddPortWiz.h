#pragma once
// The port wizard's window: the four step pages, the four set-up panels and the key pad on the wizard
// frame, showing the PortWizard's state and forwarding the operator's clicks and keys to it.
#include <map>
#include <memory>

#include "wizards/PortWizard.h"
#include "wizards/frmWizardFrame.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;
class KeyPadPanel;

class frmAddPortWiz : public frmWizardFrame
{
    Q_OBJECT
public:
    // probe: the probes the wizard runs (nullptr: the system's own).
    explicit frmAddPortWiz(std::shared_ptr<PortProbe> probe = nullptr, QWidget *parent = nullptr);
    ~frmAddPortWiz() override;

    void setControlMode(qint16 intMode) { m_wizard.setControlMode(intMode); }

    PortWizard &Wizard() { return m_wizard; }

    // ----- controls, named as on the window -----
    std::map<int, QGroupBox *> FraMain;
    std::map<int, QGroupBox *> fraComSetup;
    std::map<int, QGroupBox *> fraParm;
    std::map<int, std::map<int, QRadioButton *>> opt; // by PortOption, then button index
    QGroupBox *fraPreset = nullptr;
    QComboBox *cboPreset = nullptr;
    std::map<int, QLineEdit *> txtTCPIP;
    QLabel *lblDisp14 = nullptr;
    QGroupBox *fraPortName = nullptr;
    QLabel *lblPortName = nullptr;
    QGroupBox *fraGPIBDevAddr = nullptr;
    QLabel *lblGPIBDevAddr = nullptr;
    QPushButton *cmdChange = nullptr;
    KeyPadPanel *fraKeyPad = nullptr;

    void Render() override;

protected:
    void Form_Load() override;
    bool Form_KeyPress(int keyAscii) override;
    void Form_Unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildSteps();
    QWidget *BuildSerialPanel(QWidget *parent);
    QWidget *BuildTcpPanel(QWidget *parent);
    QWidget *BuildSharedPanel(QWidget *parent);

    PortWizard m_wizard;
    std::map<int, QButtonGroup *> m_groups;
};
