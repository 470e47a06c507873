#include "profiles/ProfileEditorPeer.h"

#include "core/ProgramParts.h"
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

void RegisterProfilesParts()
{
    Parts().profileEditor = [] { return std::make_unique<GenericProfileEditor>(); };
}
