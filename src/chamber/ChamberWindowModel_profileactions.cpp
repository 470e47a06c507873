// The work of the five download-control buttons: the chamber's profile editor, the download of its
// profile, the cancel, and the two views of the compiled profile.
#include "chamber/ChamberWindowModel.h"

namespace
{

const QString kNProfile = QStringLiteral("cmdNProfile");
const QString kMessages = QStringLiteral("lblProfile");
constexpr int kCompilerMessages = 900;
constexpr int kParked = 10000;

} // namespace

void ChamberWindowModel::PDropProfileEditor()
{
    // Taken out of the window first: the editor's question waits with the event loop running, and
    // nothing the window does meanwhile reaches the editor being let go.
    std::unique_ptr<ProfileEditor> editor = std::move(m_profileEditor);
    if (!editor)
        return;
    editor->Unload();
    if (editor->Kept())
        m_keptEditor = std::move(editor);
}

void ChamberWindowModel::PProfileAction(int index)
{
    clsChamberCntrl &l = *m_cntrlr;
    const auto &makeEditor = ChamberServiceRegistry().profileEditor;
    auto enableButtons = [this](std::initializer_list<int> which, bool on) {
        for (int i : which)
            m_controls.SetEnabled(kNProfile, i, on);
    };
    switch (index) {
    case 0:
        if (!m_profileEditor && m_keptEditor && m_keptEditor->Kept())
            m_profileEditor = std::move(m_keptEditor);
        m_keptEditor.reset();
        if (!m_profileEditor && makeEditor)
            m_profileEditor = makeEditor(*this, true);
        if (m_profileEditor) {
            m_profileEditor->Show();
            l.setProfileEditor(true);
        }
        break;
    case 1: {
        enableButtons({ 0, 1, 2, 3, 4 }, false);
        PShowProfileInfo(-1);
        if (!l.ProfileEnabled())
            break; // the controller takes no profiles: the buttons stay off
        if (l.ProfileEditor() != bool(m_profileEditor)) {
            // The editor flag and the held editor disagree: start afresh, so that "Start Profile
            // Editor" works again instead of leaving every button off.
            l.setProfileEditor(false);
            PDropProfileEditor();
            enableButtons({ 0, 1, 2, 3, 4 }, true);
            PShowStatusMsg(QStringLiteral("The profile editor was closed, start it again or download the "
                                          "profile from its file .... "),
                false);
            break;
        }
        // Without an open editor a hidden one lets the operator choose the file, and goes afterwards.
        std::unique_ptr<ProfileEditor> hidden;
        ProfileEditor *editor = m_profileEditor.get();
        if (!editor) {
            hidden = makeEditor ? makeEditor(*this, false) : nullptr;
            editor = hidden.get();
            if (!editor || !editor->OpenProfile()) {
                m_controls.SetCaption(
                    kMessages, kCompilerMessages, QStringLiteral("A File was not chosen .... "));
                editor = nullptr;
            }
        }
        bool started = false;
        if (editor && !editor->ProfileReady())
            m_controls.SetCaption(
                kMessages, kCompilerMessages, QStringLiteral("Problem loading Profile, Try again .... "));
        else if (editor)
            started = l.ProfileDownload(editor->ProfileData(), editor->ProfileName());
        if (hidden) {
            hidden->Unload();
            l.setProfileEditor(false);
        }
        if (started) {
            PFillProfileList(
                InterfaceID(), l.ProfileTitle(), l.GetProfileDisplay(), QStringLiteral("lvwProfile"));
            enableButtons({ 2 }, true);
        } else {
            enableButtons({ 0, 1, 2, 3, 4 }, true);
        }
        break;
    }
    case 2:
        l.ProfileDwnLdReset(true);
        PShowProfileInfo(-1);
        enableButtons({ 0, 1, 3, 4 }, true);
        break;
    case 3: {
        const QString view = QStringLiteral("fraProfileView");
        if (m_controls.Get(view).left == kParked
            && !m_controls.List(QStringLiteral("lvwProfile")).rows.isEmpty()) {
            const int left = m_controls.Get(QStringLiteral("fraProFileStats")).left;
            m_controls.Set(view, -1, [left](ControlState &c) {
                c.left = left;
                c.enabled = true;
            });
            m_controls.EditList(QStringLiteral("lvwProfile"), -1, [](ListState &s) {
                for (ListRow &r : s.rows)
                    r.selected = false;
                s.rows[0].selected = true;
                s.selectedRow = 0;
                s.ensureVisibleRow = 0;
            });
            OnProfileItemClick(0);
        } else {
            m_controls.Set(view, -1, [](ControlState &c) {
                c.enabled = false;
                c.left = kParked;
            });
            m_controls.SetCaption(
                kMessages, kCompilerMessages, QStringLiteral("No Compiled Profile Available ...."));
        }
        break;
    }
    case 4: {
        PShowProfileInfo(-3);
        const QString view = QStringLiteral("fraRunProfile");
        const QString runList = QStringLiteral("lvwRunProfile");
        auto show = [&] {
            const int left = m_controls.Get(QStringLiteral("fraProFileStats")).left;
            m_controls.Set(view, -1, [left](ControlState &c) {
                c.left = left;
                c.enabled = true;
            });
        };
        if (m_controls.Get(view).left == kParked
            && !m_controls.List(QStringLiteral("lvwProfile")).rows.isEmpty() && !l.ProfileDwnLdMode()) {
            const bool empty = m_controls.List(runList).rows.isEmpty();
            if (FResetRunControl()) {
                if (empty) {
                    PFillProfileList(InterfaceID(), l.ProfileTitle(), l.GetProfileDisplay(), runList);
                    m_controls.EditList(runList, -1, [](ListState &s) {
                        if (s.rows.isEmpty())
                            return;
                        s.rows[0].selected = true;
                        s.selectedRow = 0;
                        s.ensureVisibleRow = 0;
                    });
                    OnRunProfileItemClick(0);
                }
                show();
            } else {
                m_controls.SetCaption(kMessages, kCompilerMessages,
                    QStringLiteral("Run Control Not Available for this controller ...."));
            }
        } else {
            m_controls.Set(view, -1, [](ControlState &c) {
                c.enabled = false;
                c.left = kParked;
            });
            m_controls.EditList(runList, -1, [](ListState &s) {
                s.rows.clear();
                s.selectedRow = -1;
            });
            m_controls.SetCaption(
                kMessages, kCompilerMessages, QStringLiteral("No Compiled Profile Available ...."));
        }
        break;
    }
    case 5:
        m_controls.SetCaption(
            kMessages, kCompilerMessages, QStringLiteral("Auto Profile Start Not Available ...."));
        break;
    default:
        break;
    }
}
