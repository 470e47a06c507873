#pragma once
// The windows and objects of other parts of the program that the main window starts and stops: the
// configuration wizards, the generic profile editor and the alert-server client. Each part registers
// its implementation at start in the program's parts (core/ProgramParts.h: wizards, profileEditor,
// alertServer); the main window falls back on a stand-in for a part that registered none.
#include <QString>

#include <functional>
#include <memory>

class QAction;

// The chamber, port and auto-load wizards. Each Show opens the one shared, modeless wizard window.
// A wizard clears its operation code (GI_intChamberOp / GI_intPortOp) when it closes, and sets the
// list-changed flags after a finish that changed the tables.
class ConfigWizards
{
public:
    virtual ~ConfigWizards() = default;
    // controlMode 1 define, 2 edit, 3 delete; the caller has set GI_intChamberOp to it.
    virtual void ShowChamberWizard(qint16 controlMode, const QString &caption) = 0;
    // controlMode 1 define, 2 edit, 3 delete; the caller has set GI_intPortOp to it.
    virtual void ShowPortWizard(qint16 controlMode, const QString &caption) = 0;
    // The caller has set GI_intChamberOp to 6.
    virtual void ShowAutoLoadWizard(const QString &caption) = 0;
};

// The profile editor opened from the main window with no chamber. The main window shows it, reads
// Visible once a second and unloads it once the operator has hidden it.
class ProfileEditorWindow
{
public:
    virtual ~ProfileEditorWindow() = default;
    virtual void Show() = 0;
    virtual bool Visible() const = 0;
    virtual void Unload() = 0;
};

// The main window's side of the alert server. The main window owns it from load to unload.
class AlertServerClient
{
public:
    virtual ~AlertServerClient() = default;
    // The operator chose "Start Ovelin"; item is that menu item, which the client checks while the
    // server is linked.
    virtual void StartClick(QAction *item) = 0;
    // Passes a command to the linked server (3: unlink at once). Errors are passed over.
    virtual bool ServerCmd(const QString &clientName, qint16 code) = 0;
};
