// The generic editor as the operator reaches it: the real main window, its "Start Editor" item, the
// editor's own toolbar, and the main window's check that releases a closed editor.
#include "../shell/MainWindowFixture.h"

#include <QLineEdit>

#include "EditorFixture.h"
#include "profiles/ProfileTexts.h"
#include "profiles/ProfileEditorPeer.h"

namespace
{

struct EditorFromMainMenu : MainWindowFixture {
    std::deque<QString> files;
    // Each question as "title|prompt", answered from the queue (Yes or OK when it is empty).
    QStringList questions;
    std::deque<qint16> answers;
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        FMsgBoxSetHook([this](const QString &title, const QString &prompt, qint16 buttons) -> qint16 {
            questions << title + u'|' + prompt;
            if (!answers.empty()) {
                const qint16 a = answers.front();
                answers.pop_front();
                return a;
            }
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

// File > Exit takes the generic editor down only once it has asked about its unsaved steps: Cancel, and
// a Yes whose save does not happen, keep the editor with its steps and the program running; a Yes that
// saves ends the program. The operating system's request (SIGTERM) ends it without asking, as nobody
// may be there to answer.
TEST_F(EditorFromMainMenu, theProgramsExitAsksAnEditorWithUnsavedStepsFirst)
{
    const QString asked = ProfileTexts::kWarning + u'|' + ProfileTexts::kCloseUnsaved;
    Start();
    main->tmrMain->start();
    main->mnuStartEditor->trigger();
    QPointer<frmProfile> editor = static_cast<GenericProfileEditor *>(main->ProfileEditor())->Editor();
    ASSERT_FALSE(editor.isNull());
    editor->Toolbar1_ButtonClick(QStringLiteral("TB_ADD_RAMP"));

    const struct {
        const char *what;
        std::deque<qint16> answers;
        std::deque<QString> dialog; // "" cancels the save dialog
    } kept[] = {
        { "Cancel", { 2 }, {} },
        { "Yes, save dialog cancelled", { 6 }, { QString() } },
    };
    // File > Exit is typed in the main window.
    const auto activateMain = [this] {
        main->activateWindow();
        return QTest::qWaitForWindowActive(main.get());
    };
    for (const auto &k : kept) {
        SCOPED_TRACE(k.what);
        questions.clear();
        answers = k.answers;
        files = k.dialog;
        ASSERT_TRUE(activateMain());
        QTest::keyClick(main->windowHandle(), Qt::Key_E, Qt::ControlModifier); // File > Exit
        EXPECT_EQ(questions, QStringList { asked });
        EXPECT_TRUE(exits.isEmpty()) << "the program ended";
        EXPECT_FALSE(main->ExitRequested());
        EXPECT_TRUE(main->tmrMain->isActive());
        ASSERT_FALSE(editor.isNull());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->UnsavedChanges());
        EXPECT_EQ(editor->Steps().StepCount(), 1);
        // The main window's check of its editor leaves an editor on the screen alone.
        main->tmrMain_Timer();
        EXPECT_TRUE(main->mnuStartEditor->isChecked());
    }

    questions.clear();
    files = { home.file(QStringLiteral("kept.mvp")) };
    ASSERT_TRUE(activateMain());
    QTest::keyClick(main->windowHandle(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(questions, QStringList { asked });
    EXPECT_TRUE(home.read(QStringLiteral("kept.mvp")).startsWith("1,0,"));
    EXPECT_EQ(exits, QList<int> { 0 });
}

TEST_F(EditorFromMainMenu, theOperatingSystemsRequestEndsTheProgramWithoutAsking)
{
    for (CloseReason reason : { crOsRequest, crSessionEnd }) {
        SCOPED_TRACE(int(reason));
        Start();
        exits.clear();
        main->mnuStartEditor->trigger();
        QPointer<frmProfile> editor = static_cast<GenericProfileEditor *>(main->ProfileEditor())->Editor();
        ASSERT_FALSE(editor.isNull());
        editor->Toolbar1_ButtonClick(QStringLiteral("TB_ADD_RAMP"));
        questions.clear();

        EXPECT_TRUE(PCloseWindow(main.get(), reason));
        EXPECT_TRUE(questions.isEmpty()) << questions.join(u'\n').toStdString();
        EXPECT_EQ(exits, QList<int> { 0 });
        EXPECT_TRUE(editor.isNull() || !editor->isVisible());
        main.reset();
        PReleaseDBObjects();
        delete editor.data();
    }
}
