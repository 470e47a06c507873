// Every way the editor is closed while it holds unsaved steps asks Close's question: the window
// manager's close (the title bar's close box, Alt+F4), which reaches the window as a close event, and
// the chamber letting its editor go. Cancel, and a Yes whose save does not happen, keep the window and
// its steps.
#include <QCloseEvent>
#include <QWindow>

#include "EditorFixture.h"
#include "chamber/ChamberWindowModel.h"
#include "chamberui/ChamberProfileEditor.h"
#include "core/clsChamber.h"
#include "profiles/ProfileTexts.h"

namespace
{

using EditorClose = EditorFixture;

const QString kCloseQuestion
    = ProfileTexts::kWarning + u'|' + ProfileTexts::kCloseUnsaved + QStringLiteral("|291");

// The window manager's close as the platform delivers it: a close event to the window itself.
void closeByWindowManager(frmProfile *e)
{
    QCloseEvent event;
    QCoreApplication::sendEvent(e->windowHandle(), &event);
}
// The same close as the program makes it (QWidget::close, which PCloseWindow uses).
void closeByCloseCall(frmProfile *e)
{
    e->close();
}

} // namespace

TEST_F(EditorClose, theCloseBoxAsksAsCloseDoesAndKeepsTheStepsUnlessTheyAreLetGo)
{
    const QByteArray old = "old";
    const struct {
        const char *what;
        bool changed; // a step added and not saved
        std::deque<qint16> answers;
        std::deque<QString> dialog; // the save dialog's answers, "" cancels
        bool closes;
        const char *writtenTo; // the file that holds the step afterwards, or none
    } cases[] = {
        { "no changes", false, {}, {}, true, nullptr },
        { "Cancel", true, { 2 }, {}, false, nullptr },
        { "No", true, { 7 }, {}, true, nullptr },
        { "Yes, saved", true, { 6 }, { QStringLiteral("saved.mvp") }, true, "saved.mvp" },
        { "Yes, save dialog cancelled", true, { 6 }, { QString() }, false, nullptr },
        { "Yes, overwrite declined", true, { 6, 7 }, { QStringLiteral("old.mvp") }, false, nullptr },
        { "Yes, write failed", true, { 6, 1 }, { QStringLiteral("no such folder/x.mvp") }, false, nullptr },
    };
    for (void (*closeIt)(frmProfile *) : { closeByWindowManager, closeByCloseCall }) {
        SCOPED_TRACE(closeIt == closeByWindowManager ? "the window manager's close" : "close()");
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            write(QStringLiteral("old.mvp"), old);
            QFile::remove(file(QStringLiteral("saved.mvp")));
            QPointer<frmProfile> e = editor();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
            if (c.changed)
                e->Toolbar1_ButtonClick(QStringLiteral("TB_ADD_RAMP"));
            questions.clear();
            answers = c.answers;
            files.clear();
            for (const QString &f : c.dialog)
                files.push_back(f.isNull() ? QString() : file(f));

            closeIt(e);
            processDeletes();

            EXPECT_EQ(questions.value(0), c.changed ? kCloseQuestion : QString());
            EXPECT_TRUE(answers.empty()) << "questions asked: " << questions.join(u'\n').toStdString();
            if (c.closes) {
                EXPECT_TRUE(e.isNull()) << "the editor stayed";
            } else {
                ASSERT_FALSE(e.isNull());
                EXPECT_TRUE(e->isVisible()) << "the editor went";
                EXPECT_EQ(types(e), QStringList { QStringLiteral("Ramp") });
                EXPECT_TRUE(e->UnsavedChanges());
                delete e.data();
            }
            EXPECT_EQ(read(QStringLiteral("old.mvp")), old);
            EXPECT_EQ(QFile::exists(file(QStringLiteral("saved.mvp"))), c.writtenTo != nullptr);
            if (c.writtenTo)
                EXPECT_TRUE(read(QLatin1String(c.writtenTo)).startsWith("1,0,"));
        }
    }
}

// The chamber lets its editor go when it disconnects or its window closes. An editor on the screen
// with unsaved steps asks first; one the operator keeps stays open, no longer the chamber's, and goes
// when he closes it himself.
TEST_F(EditorClose, aChamberLettingItsEditorGoAsksFirst)
{
    auto record = std::make_shared<clsChamber>();
    record->setChamberID(9);
    record->setChamberName(QStringLiteral("OVEN B"));
    record->setChamberMode(1);
    ChamberWindowModel window;
    window.DBChamberSet(record);

    const struct {
        const char *what;
        bool changed;
        std::deque<qint16> answers;
        bool stays;
    } cases[] = {
        { "no changes", false, {}, false },
        { "No", true, { 7 }, false },
        { "Cancel", true, { 2 }, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto held = std::make_unique<ChamberProfileEditor>(window);
        QPointer<frmProfile> e = held->Editor();
        held->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
        if (c.changed)
            e->Toolbar1_ButtonClick(QStringLiteral("TB_ADD_RAMP"));
        questions.clear();
        answers = c.answers;

        held->Unload();
        held.reset();
        processDeletes();

        EXPECT_EQ(questions.value(0), c.changed ? kCloseQuestion : QString());
        EXPECT_TRUE(answers.empty());
        if (!c.stays) {
            EXPECT_TRUE(e.isNull());
            continue;
        }
        ASSERT_FALSE(e.isNull());
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(types(e), QStringList { QStringLiteral("Ramp") });
        // Its own close box asks again; No lets it go.
        answers = { 7 };
        closeByWindowManager(e);
        processDeletes();
        EXPECT_TRUE(e.isNull());
    }
}
