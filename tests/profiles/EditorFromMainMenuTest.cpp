// The generic editor as the operator reaches it: the real main window, its "Start Editor" item, the
// editor's own toolbar, and the main window's check that releases a closed editor.
#include "../shell/MainWindowFixture.h"

#include <QLineEdit>

#include "EditorFixture.h"
#include "profiles/ProfileEditorPeer.h"

namespace
{

struct EditorFromMainMenu : MainWindowFixture {
    std::deque<QString> files;
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        FMsgBoxSetHook([](const QString &, const QString &, qint16 buttons) -> qint16 {
            return (buttons & 7) == 3 || (buttons & 7) == 4 ? 6 : 1;
        });
        FOpenDialogSetHook([this](bool) {
            if (files.empty())
                return QString();
            const QString f = files.front();
            files.pop_front();
            return f;
        });
        RegisterProfilesParts();
    }
    void TearDown() override
    {
        FMsgBoxSetHook({});
        FOpenDialogSetHook({});
        MainWindowFixture::TearDown();
    }
};

} // namespace

TEST_F(EditorFromMainMenu, startEditorOpensTheGenericEditorThatEditsSavesAndCloses)
{
    Start();
    main->mnuStartEditor->trigger();
    ASSERT_NE(main->ProfileEditor(), nullptr);
    QPointer<frmProfile> editor = static_cast<GenericProfileEditor *>(main->ProfileEditor())->Editor();
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Profile Editor (Generic)"));
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("profiler.ini"))));

    editor->Toolbar1_ButtonClick(QStringLiteral("TB_ADD_RAMP"));
    editor->P.txtSPSetpoint[0]->setText(QStringLiteral("40"));
    editor->cmdApply_Click(clsSTEP::Ramp);
    files.push_back(home.file(QStringLiteral("generic.mvp")));
    editor->Toolbar1_ButtonClick(QStringLiteral("TB_SAVE"));
    EXPECT_TRUE(home.read(QStringLiteral("generic.mvp")).startsWith("1,0,40,-1000,"));
    EXPECT_EQ(
        editor->StatusText(), QStringLiteral("Generic Editor, cannot download directly.  Profile saved."));

    // A second "Start Editor" shows the same editor.
    main->mnuStartEditor->trigger();
    EXPECT_EQ(static_cast<GenericProfileEditor *>(main->ProfileEditor())->Editor(), editor.data());

    editor->Toolbar1_ButtonClick(QStringLiteral("TB_BACK"));
    main->tmrMain_Timer();
    EXPECT_FALSE(main->mnuStartEditor->isChecked());
    EXPECT_EQ(main->ProfileEditor(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
}
