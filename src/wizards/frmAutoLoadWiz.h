#pragma once
// The auto-load wizard's window: one page on the wizard frame with the chamber list (a check box per
// row), the box "Enable AutoLoad On Startup", the count of marked chambers, "Close / Cancel" and
// "Clear All" (the button Esc presses).
#include "wizards/AutoLoadWizard.h"
#include "wizards/frmWizardFrame.h"

class QCheckBox;

class frmAutoLoadWiz : public frmWizardFrame
{
    Q_OBJECT
public:
    explicit frmAutoLoadWiz(QWidget *parent = nullptr);
    ~frmAutoLoadWiz() override;

    AutoLoadWizard &Wizard() { return m_wizard; }

    QGroupBox *fraAutolLoadrList = nullptr;
    WizListView *lvwChamberList = nullptr;
    QCheckBox *chkAutoLoad = nullptr;
    QLabel *lblCurStep = nullptr;
    QLabel *lblCaption = nullptr;

    void Render() override;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void NavClicked(int index) override;

private:
    void Run(const std::function<void()> &action);

    AutoLoadWizard m_wizard;
};
