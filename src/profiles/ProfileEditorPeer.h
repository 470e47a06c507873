#pragma once
// The main window's generic profile editor ("Profile Editor" > "Start Editor"): a frmProfile with
// ChamberID 0 behind the main window's editor seam.
#include <QPointer>

#include "coreui/MainWindowPeers.h"
#include "profiles/frmProfile.h"

class GenericProfileEditor : public ProfileEditorWindow
{
public:
    ~GenericProfileEditor() override;
    // Creates the editor on first use and shows it (again).
    void Show() override;
    bool Visible() const override;
    // Unloads the editor; it is deleted once any question it is asking has returned.
    void Unload() override;
    frmProfile *Editor() const { return m_editor.data(); }

private:
    QPointer<frmProfile> m_editor;
};

// The profiles library's parts: the generic editor the main window opens.
void RegisterProfilesParts();
