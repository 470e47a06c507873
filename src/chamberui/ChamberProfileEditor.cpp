#include "chamberui/ChamberProfileEditor.h"

#include "chamber/ChamberWindowHost.h"
#include "coreui/CloseReason.h"
#include "link/clsChamberCntrl.h"
#include "profiles/frmProfile.h"

ChamberProfileEditor::ChamberProfileEditor(ChamberWindowHost &host)
    : m_editor(new frmProfile)
{
    clsChamberCntrl &link = host.Cntrlr();
    m_editor->setChamberID(link.ChamberID());
    m_editor->setChamberName(link.ChamberName());
    m_editor->setChamberMode(link.ChamberMode());
}

ChamberProfileEditor::~ChamberProfileEditor()
{
    Unload();
}

void ChamberProfileEditor::Show()
{
    if (!m_editor && Kept())
        m_editor = m_kept;
    m_kept.clear();
    if (m_editor)
        m_editor->Show();
}

bool ChamberProfileEditor::Visible() const
{
    return m_editor && m_editor->isVisible();
}

void ChamberProfileEditor::Unload()
{
    // Let go first: the question below waits with the event loop running, and the chamber may drop
    // this object meanwhile.
    const QPointer<frmProfile> editor = m_editor;
    m_editor.clear();
    if (!editor)
        return;
    // The chamber lets its editor go (it disconnects, its window closes). An editor on the screen with
    // unsaved steps is closed as its close box closes it, so the operator is asked first; one he keeps
    // (Cancel, or a save that did not happen) stays open on its own and goes when he closes it.
    if (!editor->isVisible() || !editor->UnsavedChanges())
        editor->Unload();
    else if (!PCloseWindow(editor, crProgram))
        m_kept = editor;
}

bool ChamberProfileEditor::QueryUnload()
{
    // Only the editor is looked at after the question, which waits with the event loop running.
    const QPointer<frmProfile> editor = m_editor;
    if (!editor || !editor->isVisible() || !editor->UnsavedChanges())
        return true;
    return PCloseWindow(editor, crProgram);
}

bool ChamberProfileEditor::Kept() const
{
    return m_kept && m_kept->isVisible();
}

bool ChamberProfileEditor::OpenProfile()
{
    return m_editor && m_editor->OpenProfile();
}

bool ChamberProfileEditor::ProfileReady() const
{
    return m_editor && m_editor->ProfileReady();
}

QString ChamberProfileEditor::ProfileData() const
{
    return m_editor ? m_editor->ProfileData() : QString();
}

QString ChamberProfileEditor::ProfileName() const
{
    return m_editor ? m_editor->ProfileName() : QString();
}

void RegisterChamberProfileEditor()
{
    ChamberServiceRegistry().profileEditor
        = [](ChamberWindowHost &host, bool) { return std::make_unique<ChamberProfileEditor>(host); };
}
