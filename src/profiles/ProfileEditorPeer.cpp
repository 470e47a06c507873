#include "profiles/ProfileEditorPeer.h"

#include "profiles/frmProfile.h"

GenericProfileEditor::~GenericProfileEditor()
{
    Unload();
}

void GenericProfileEditor::Show()
{
    if (!m_editor)
        m_editor = new frmProfile;
    m_editor->Show();
}

bool GenericProfileEditor::Visible() const
{
    return m_editor && m_editor->isVisible();
}

void GenericProfileEditor::Unload()
{
    if (m_editor)
        m_editor->Unload();
    m_editor.clear();
}

void PRegisterProfileEditor()
{
    MainWindowPeers peers = GetMainWindowPeers();
    peers.profileEditor = [] { return std::make_unique<GenericProfileEditor>(); };
    SetMainWindowPeers(std::move(peers));
}
