#include "chamberui/ChamberProfileEditor.h"

#include "chamber/ChamberWindowHost.h"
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
    if (m_editor)
        m_editor->Show();
}

bool ChamberProfileEditor::Visible() const
{
    return m_editor && m_editor->isVisible();
}

void ChamberProfileEditor::Unload()
{
    if (m_editor)
        m_editor->Unload();
    m_editor.clear();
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
