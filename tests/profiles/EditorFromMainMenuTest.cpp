// The generic editor as the operator reaches it: the real main window, its "Start Editor" item, the
// editor's own toolbar, and the main window's check that releases a closed editor.
#include "OpenDialogQueue.h"
#include "../shell/MainWindowFixture.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWindow>

#include <csignal>

#include "EditorFixture.h"
#include "profiles/ProfileTexts.h"
#include "profiles/ProfileEditorPeer.h"
#include "platform/TerminationSignal.h"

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
        AnswerOpenDialogsFrom(files);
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

// The exit's question is a modal dialog: the program goes on in the dialog's event loop (timers tick,
// signals arrive) until the operator answers. SIGTERM, SIGINT or SIGHUP arriving then closes the
// question unanswered, which keeps the editor and refuses the exit, and then ends the program in order,
// for File > Exit and for the main window's close box; nothing is saved. A cancelled exit leaves the
// program whole (the main window on the screen with its timer running, the exit asking again), and a
// signal after it still ends the program.
TEST_F(EditorFromMainMenu, theSystemsRequestEndsTheProgramWhileTheExitsQuestionIsUp)
{
    const QString asked = ProfileTexts::kWarning + u'|' + ProfileTexts::kCloseUnsaved;
    // The program's own wiring of the operating system's request (main.cpp).
    TerminationSignal termination;
    // The program up with its editor holding a step, and the system's request wired to it.
    const auto startWithEditorSteps = [&] {
        Start();
        QObject::connect(&termination, &TerminationSignal::terminationRequested, main.get(),
            [m = main.get()] { m->PEndForSystem(crOsRequest); });
        exits.clear();
        questions.clear();
        main->tmrMain->start();
        main->mnuStartEditor->trigger();
        QPointer<frmProfile> editor = static_cast<GenericProfileEditor *>(main->ProfileEditor())->Editor();
        if (editor)
            editor->Toolbar1_ButtonClick(QStringLiteral("TB_ADD_RAMP"));
        return editor;
    };
    const auto endRun = [this](QPointer<frmProfile> &editor) {
        main.reset();
        PReleaseDBObjects();
        delete editor.data();
    };

    const struct {
        const char *how;
        int signalNumber;
        std::function<void(frmMain &)> exit;
    } ways[] = {
        { "File > Exit, SIGTERM", SIGTERM, [](frmMain &m) { m.mnuCExit_Click(); } },
        { "the close box, SIGTERM", SIGTERM, [](frmMain &m) { m.windowHandle()->close(); } },
        { "File > Exit, SIGINT", SIGINT, [](frmMain &m) { m.mnuCExit_Click(); } },
        { "the close box, SIGHUP", SIGHUP, [](frmMain &m) { m.windowHandle()->close(); } },
    };
    {
        // The real question, which the end closes.
        FMsgBoxSetHook({});
        MsgBoxSetHook({});
        for (const auto &w : ways) {
            SCOPED_TRACE(w.how);
            QPointer<frmProfile> editor = startWithEditorSteps();
            ASSERT_FALSE(editor.isNull());
            QStringList shown;
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                auto *box = qobject_cast<frmMsgBox *>(QApplication::activeModalWidget());
                if (!box || (!shown.isEmpty() && shown.last() == box->Prompt))
                    return;
                shown << box->Prompt;
                ASSERT_EQ(::raise(w.signalNumber), 0);
            });
            watch.start(10);
            w.exit(*main);
            EXPECT_EQ(shown, QStringList { ProfileTexts::kCloseUnsaved });
            EXPECT_TRUE(exits.isEmpty()) << "the program ended under the question";
            EXPECT_TRUE(WaitFor([&] { return !exits.isEmpty(); }, 20000));
            watch.stop();
            EXPECT_EQ(exits, QList<int> { 0 }) << "the program did not end";
            EXPECT_EQ(shown.size(), 1) << "asked again";
            EXPECT_TRUE(editor.isNull() || !editor->isVisible());
            EXPECT_TRUE(QDir(home.path()).entryList({ QStringLiteral("*.mvp") }, QDir::Files).isEmpty());
            endRun(editor);
        }
    }

    std::function<void()> whileAsked;
    FMsgBoxSetHook([&](const QString &title, const QString &prompt, qint16) -> qint16 {
        questions << title + u'|' + prompt;
        if (whileAsked)
            whileAsked();
        return 2; // Cancel
    });
    // The dialog's event loop, run until done holds (bounded far beyond need).
    const auto dialogLoop = [](const std::function<bool()> &done) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        poll.start(10);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
    };
    // Cancelled after the main timer has ticked under the question: the program stays whole.
    for (const auto &w : ways) {
        SCOPED_TRACE(w.how);
        QPointer<frmProfile> editor = startWithEditorSteps();
        ASSERT_FALSE(editor.isNull());
        QSignalSpy ticks(main->tmrMain, &QTimer::timeout);
        whileAsked = [&] { dialogLoop([&] { return ticks.count() >= 2; }); };
        w.exit(*main);
        whileAsked = nullptr;
        EXPECT_EQ(questions, QStringList { asked });
        EXPECT_TRUE(exits.isEmpty());
        EXPECT_TRUE(main->isVisible());
        ASSERT_NE(main->windowHandle(), nullptr);
        EXPECT_NE(main->windowHandle()->handle(), nullptr) << "the main window was taken off the screen";
        EXPECT_TRUE(main->tmrMain->isActive());
        EXPECT_FALSE(editor.isNull());

        questions.clear();
        main->mnuCExit_Click();
        EXPECT_EQ(questions, QStringList { asked }) << "File > Exit no longer asks";
        EXPECT_TRUE(exits.isEmpty());

        // The system's request after the cancelled exits ends the program.
        ASSERT_EQ(::raise(w.signalNumber), 0);
        EXPECT_TRUE(WaitFor([&] { return !exits.isEmpty(); }, 20000));
        EXPECT_EQ(exits, QList<int> { 0 });
        endRun(editor);
    }
}

// The system's request to end (SIGTERM, SIGINT or SIGHUP) while one of the generic editor's own modal
// loops is up: its step-list pop-up menu, its Open dialog, its question and its save dialog (Close,
// Yes to saving a profile that has no file yet), and its question whether to overwrite the file chosen
// in its Save As dialog. The end closes what is up as cancelled, the editor's code that opened it goes
// on with that, and then the program ends in order (exit code 0) with nothing freed twice: nothing
// opened, nothing saved, and the editor goes.
TEST_F(EditorFromMainMenu, theSystemsRequestWhileAModalLoopOfTheEditorIsUpEndsTheProgramInOrder)
{
    // The real dialogs, not the answers of the test's queues.
    FMsgBoxSetHook({});
    FOpenDialogSetHook({});
    MsgBoxSetHook({});
    TerminationSignal termination;
    const QString existing = home.file(QStringLiteral("kept.mvp"));
    const QByteArray keptBytes = "kept as it was\r\n";
    const auto promptOf = [](QWidget *up) {
        auto *box = qobject_cast<frmMsgBox *>(up);
        return box ? box->Prompt : QString();
    };
    const struct {
        const char *what;
        int signalNumber;
        std::function<void(frmProfile &)> open; // opens the loop and returns when it has ended
        std::function<bool(QWidget *up)> isUp; // the active modal or pop-up widget is the loop's
    } kinds[] = {
        { "the step-list pop-up menu", SIGTERM,
            [](frmProfile &e) {
                e.ProgList->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(e.ProgList, Qt::Key_Menu);
            },
            [](QWidget *up) { return up->objectName() == QLatin1String("mnuPopup"); } },
        { "the Open dialog", SIGINT, [](frmProfile &e) { e.Toolbar1_ButtonClick(QStringLiteral("TB_OPEN")); },
            [](QWidget *up) {
                // Yes to opening over the unsaved step first: the dialog comes next.
                if (auto *box = qobject_cast<frmMsgBox *>(up)) {
                    box->cmdYes->click();
                    return false;
                }
                return up->objectName() == QLatin1String("frmOpen");
            } },
        { "the question of Close", SIGHUP,
            [](frmProfile &e) { e.Toolbar1_ButtonClick(QStringLiteral("TB_BACK")); },
            [](QWidget *up) { return up->objectName() == QLatin1String("frmMsgBox"); } },
        { "the save dialog of Close", SIGTERM,
            [](frmProfile &e) { e.Toolbar1_ButtonClick(QStringLiteral("TB_BACK")); },
            [](QWidget *up) {
                // Yes to the question first: the save dialog comes next.
                if (auto *box = qobject_cast<frmMsgBox *>(up)) {
                    box->cmdYes->click();
                    return false;
                }
                return up->objectName() == QLatin1String("CommonDialog1");
            } },
        { "the question whether to overwrite the file chosen in Save As", SIGINT,
            [](frmProfile &e) { e.Toolbar1_ButtonClick(QStringLiteral("TB_SAVEAS")); },
            [&](QWidget *up) {
                if (promptOf(up) == ProfileTexts::kOverwrite)
                    return true;
                // The file that exists chosen in the save dialog.
                if (auto *save = qobject_cast<frmOpen *>(up)) {
                    save->setFolder(home.path());
                    save->txtFileName->setText(QStringLiteral("kept.mvp"));
                    save->cmdSave->click();
                }
                return false;
            } },
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.what);
        {
            QFile f(existing);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(keptBytes);
        }
        Start();
        QObject::connect(&termination, &TerminationSignal::terminationRequested, main.get(),
            [m = main.get()] { m->PEndForSystem(crOsRequest); });
        exits.clear();
        main->mnuStartEditor->trigger();
        QPointer<frmProfile> editor = static_cast<GenericProfileEditor *>(main->ProfileEditor())->Editor();
        ASSERT_FALSE(editor.isNull());
        editor->Toolbar1_ButtonClick(QStringLiteral("TB_ADD_RAMP"));
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));

        // Once the loop is up the request comes; should the program not end, what is still up long
        // after is closed, so that the test goes on to say so.
        QPointer<QWidget> up;
        bool requested = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget *now = QApplication::activePopupWidget();
            if (!now)
                now = QApplication::activeModalWidget();
            if (!requested && now && k.isUp(now)) {
                up = now;
                requested = true;
                ASSERT_EQ(::raise(k.signalNumber), 0);
            }
        });
        watch.start(10);
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [] {
            while (QWidget *now = QApplication::activeModalWidget())
                static_cast<QDialog *>(now)->done(QDialog::Rejected);
        });
        giveUp.start(30000);
        k.open(*editor);
        watch.stop();
        EXPECT_TRUE(requested) << "the loop never came up";
        EXPECT_TRUE(WaitFor([&] { return !exits.isEmpty(); }, 20000));
        giveUp.stop();
        EXPECT_EQ(exits, QList<int> { 0 }) << "the program did not end";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(up.isNull());
        EXPECT_TRUE(editor.isNull()) << "the editor outlived the program's end";
        EXPECT_EQ(QDir(home.path()).entryList({ QStringLiteral("*.mvp") }, QDir::Files),
            QStringList { QStringLiteral("kept.mvp") });
        EXPECT_EQ(home.read(QStringLiteral("kept.mvp")), keptBytes);
        main.reset();
        PReleaseDBObjects();
        delete editor.data();
    }
}
