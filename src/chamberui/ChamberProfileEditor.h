#pragma once
// The chamber window's profile editor: a frmProfile for the window's chamber behind the window
// model's ProfileEditor service. The editor is a top-level window of its own; it is never deleted
// directly (frmProfile::Unload defers the deletion while one of its questions or dialogs is up).
// Unload of an editor the operator has open with unsaved steps asks him first, as its close box does;
// an editor he keeps is no longer the chamber's (Kept) until Show takes it back and brings it forward.
// QueryUnload asks the same as the window is about to close; an editor he keeps there stays the
// chamber's, and the window stays open with it.
#include <QPointer>

#include "chamber/ChamberServices.h"

#include "profiles/frmProfile.h"

class ChamberProfileEditor : public ProfileEditor
{
public:
    // Creates the editor for the host's chamber: its id, name and mode are set, in this order, before
    // it loads. A visible editor is shown by the window's Show; a hidden one only opens files.
    explicit ChamberProfileEditor(ChamberWindowHost &host);
    ~ChamberProfileEditor() override;

    void Show() override;
    bool Visible() const override;
    void Unload() override;
    bool Kept() const override;
    bool QueryUnload() override;
    bool OpenProfile() override;
    bool ProfileReady() const override;
    QString ProfileData() const override;
    QString ProfileName() const override;

    frmProfile *Editor() const { return m_editor.data(); }

private:
    QPointer<frmProfile> m_editor;
    QPointer<frmProfile> m_kept; // let go, but kept open by the operator
};

// Registers the maker of the chamber windows' editors (ChamberServiceRegistry().profileEditor).
void RegisterChamberProfileEditor();
