#pragma once
// Stand-ins the main window uses for the parts that have not registered their windows (see
// MainWindowPeers.h). None of them shows anything; each leaves the program-wide state as the real
// window leaves it when it closes straight away.
#include "coreui/MainWindowPeers.h"

// Each wizard closes as soon as it is opened: its operation code goes back to 0.
class ConfigWizardsStandIn : public ConfigWizards
{
public:
    void ShowChamberWizard(qint16 controlMode, const QString &caption) override;
    void ShowPortWizard(qint16 controlMode, const QString &caption) override;
    void ShowAutoLoadWizard(const QString &caption) override;
};

// An editor that is never visible: the main timer releases it on its next tick.
class ProfileEditorStandIn : public ProfileEditorWindow
{
public:
    void Show() override { }
    bool Visible() const override { return false; }
    void Unload() override { }
};

// No alert server to start: the menu item stays unchecked and there is nothing to unlink.
class AlertServerClientStandIn : public AlertServerClient
{
public:
    void StartClick(QAction *) override { }
    bool ServerCmd(const QString &, qint16) override { return true; }
};
