#pragma once
// The main window's configuration wizards: the chamber wizard, the auto-load wizard and the port
// wizard, each opened as the one wizard window of the moment (the main window's operation codes allow
// no second one). RegisterWizardsParts puts them behind the main window's wizard menu items.
#include <functional>

#include "coreui/MainWindowPeers.h"

class frmAddChamberWiz;
class frmAutoLoadWiz;
class frmAddPortWiz;

// Opens the port wizard: the caller has set GI_intPortOp to controlMode; the wizard sets it back to 0
// when it closes.
using PortWizardOpener = std::function<void(qint16 controlMode, const QString &caption)>;
// Registers the port wizard (an empty opener: the Ports menu's wizard closes at once).
void SetPortWizardOpener(PortWizardOpener opener);

class ConfigWizardWindows : public ConfigWizards
{
public:
    void ShowChamberWizard(qint16 controlMode, const QString &caption) override;
    void ShowPortWizard(qint16 controlMode, const QString &caption) override;
    void ShowAutoLoadWizard(const QString &caption) override;
};

// The windows opened last, while they are open (tests drive them).
frmAddChamberWiz *FChamberWizardWindow();
frmAutoLoadWiz *FAutoLoadWizardWindow();
frmAddPortWiz *FPortWizardWindow();

// Registers the wizards as the main window's wizards part (core/ProgramParts.h), the port wizard
// through SetPortWizardOpener.
void RegisterWizardsParts();
