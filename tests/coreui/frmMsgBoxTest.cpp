#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "coreui/MsgBox.h"
#include "coreui/frmMsgBox.h"

namespace
{

struct Layout {
    QStringList buttons; // shown buttons, left to right
    QString icon;
};

Layout layoutOf(frmMsgBox &box)
{
    Layout l;
    std::vector<std::pair<int, QString>> shown;
    for (QPushButton *b : { box.cmdOK, box.cmdYes, box.cmdNo, box.cmdCancel })
        if (!b->isHidden())
            shown.emplace_back(box.LeftOf(b), b->text());
    std::sort(shown.begin(), shown.end());
    for (const auto &s : shown)
        l.buttons << s.second;
    l.icon = box.imgIcon->property("iconKind").toString();
    return l;
}

struct EnvAnswer {
    explicit EnvAnswer(const char *value) { qputenv("MERVANE32_AUTOANSWER", value); }
    ~EnvAnswer() { qunsetenv("MERVANE32_AUTOANSWER"); }
};

} // namespace

TEST(frmMsgBox, buttonSetsAndIcons)
{
    struct Case {
        qint16 code;
        QStringList buttons;
        const char *icon;
    };
    const Case cases[] = {
        { 0, { "OK" }, "" },
        { 1, { "OK", "Cancel" }, "" },
        { 48, { "OK" }, "warning" },
        { 64, { "OK" }, "information" },
        { 67, { "Yes", "No", "Cancel" }, "information" },
        { 291, { "Yes", "No", "Cancel" }, "question" },
        { 292, { "Yes", "No" }, "question" },
        { 16 + 5, { "Cancel" }, "critical" },
        // Sets that name no button of the dialog still show OK, so it can be closed.
        { 2, { "OK" }, "" },
        { 6, { "OK" }, "" },
        { 7, { "OK" }, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        frmMsgBox box;
        box.Prompt = QStringLiteral("Short.");
        box.Buttons = c.code;
        box.SetupMsgbox();
        const Layout l = layoutOf(box);
        EXPECT_EQ(l.buttons, c.buttons);
        EXPECT_EQ(l.icon, QLatin1String(c.icon));
    }
}

TEST(frmMsgBox, shortPromptKeepsTheDesignSize)
{
    frmMsgBox box;
    box.Prompt = QStringLiteral("Saved.");
    box.Title = QStringLiteral("T");
    box.Buttons = 0;
    box.ParentWidth = 15000;
    box.SetupMsgbox();
    EXPECT_EQ(box.WidthTwips(), 6225);
    EXPECT_EQ(box.HeightTwips(), 840 + 375 + 700);
    EXPECT_EQ(box.TopOf(box.cmdOK), 840);
    EXPECT_EQ(box.LeftOf(box.cmdOK), (6225 - 975) / 2);
    EXPECT_EQ(box.MessageText(), QStringLiteral("Saved."));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("T"));

    frmMsgBox yesNo;
    yesNo.Prompt = QStringLiteral("Sure?");
    yesNo.Buttons = 292;
    yesNo.SetupMsgbox();
    EXPECT_EQ(yesNo.TopOf(yesNo.cmdYes), 840);
    EXPECT_EQ(yesNo.LeftOf(yesNo.cmdYes), (6225 - 2 * 975 - 105) / 2);
    EXPECT_EQ(yesNo.LeftOf(yesNo.cmdNo), yesNo.LeftOf(yesNo.cmdYes) + 975 + 105);
}

TEST(frmMsgBox, longPromptWrapsAndGrowsUntilItFits)
{
    const QString prompt
        = QStringLiteral("There is an open file.  Closing this window will cause any unsaved changes "
                         "to be lost.  Do you want to save the profile first?")
              .repeated(4);
    for (qint16 parent : { qint16(0), qint16(9000), qint16(30000) }) {
        SCOPED_TRACE(parent);
        frmMsgBox box;
        box.Prompt = prompt;
        box.Buttons = 291;
        box.ParentWidth = parent;
        box.SetupMsgbox();
        const QString text = box.MessageText();
        EXPECT_TRUE(text.contains(QStringLiteral(" \r\n"))) << "wrapped lines keep their trailing blank";
        EXPECT_EQ(QString(text).remove(QStringLiteral("\r\n")), prompt + u' ');
        EXPECT_LE(240 + box.TextHeightTwips(text), box.TopOf(box.cmdYes) - 100);
        EXPECT_LE(box.WidthTwips(), std::max(6225, parent - 200 + 199));
        for (const QString &line : text.split(QStringLiteral("\r\n")))
            EXPECT_LE(box.TextWidthTwips(line), box.WidthTwips() - 2 * 960);
        EXPECT_EQ(box.HeightTwips(), box.TopOf(box.cmdYes) + 375 + 700);
    }
}

TEST(frmMsgBox, aWordWiderThanAnyLineStandsAlone)
{
    const QString word = QStringLiteral("X").repeated(400);
    frmMsgBox box;
    box.Prompt = QStringLiteral("before ") + word + QStringLiteral(" after");
    box.ParentWidth = 8000;
    box.SetupMsgbox(); // must return
    const QStringList lines = box.MessageText().split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.contains(word + u' ')) << box.MessageText().toStdString();
    EXPECT_LE(box.WidthTwips(), 8000);
}

TEST(frmMsgBox, answersFromHookOrUnattendedList)
{
    QWidget editor;
    editor.setWindowTitle(QStringLiteral("Profile Editor (Generic)"));
    QString seenTitle;
    FMsgBoxSetHook([&](const QString &title, const QString &, qint16 buttons) {
        seenTitle = title;
        return buttons == 292 ? qint16(7) : qint16(1);
    });
    EXPECT_EQ(FShowMsgBox(&editor, QStringLiteral("Q"), 292, QString()), 7);
    EXPECT_EQ(seenTitle, QStringLiteral("Profile Editor (Generic)"));
    FMsgBoxSetHook({});

    EnvAnswer env("No,Yes,Cancel,OK");
    EXPECT_EQ(FShowMsgBox(&editor, QStringLiteral("1"), 292, QStringLiteral("Warning")), 7);
    EXPECT_EQ(FShowMsgBox(&editor, QStringLiteral("2"), 291, QStringLiteral("Warning")), 6);
    EXPECT_EQ(FShowMsgBox(&editor, QStringLiteral("3"), 1, QStringLiteral("Unknown Error")), 2);
    EXPECT_EQ(FShowMsgBox(&editor, QStringLiteral("4"), 6, QString()), 1);
    // No answer left: the first button of OK, Yes, No, Cancel.
    EXPECT_EQ(FShowMsgBox(&editor, QStringLiteral("5"), 67, QString()), 6);
}

TEST(frmMsgBox, realDialogWaitsForItsButtonAndIgnoresEscape)
{
    QWidget editor;
    editor.resize(700, 530);
    QTimer::singleShot(50, [] {
        auto *box = qobject_cast<frmMsgBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->reject(); // Escape answers nothing
        EXPECT_TRUE(box->isVisible());
        box->cmdNo->click();
    });
    EXPECT_EQ(FShowMsgBox(&editor, QStringLiteral("Overwrite?"), 292, QStringLiteral("File Exists")), 7);
}

// Return answers with the button the keyboard is on, as Space does: the first shown one at the start,
// the one Tab moved to after.
TEST(frmMsgBox, returnPressesTheButtonWithTheFocus)
{
    QWidget editor;
    editor.resize(700, 530);
    const struct {
        qint16 buttons;
        int tabs;
        qint16 answer;
    } cases[] = { { 292, 0, 6 }, { 292, 1, 7 }, { 0, 0, 1 }, { 3, 2, 2 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.buttons * 10 + c.tabs);
        QTimer::singleShot(0, [&c] {
            auto *box = qobject_cast<frmMsgBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(box));
            for (int i = 0; i < c.tabs; ++i)
                QTest::keyClick(box->windowHandle(), Qt::Key_Tab);
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            if (box->isVisible()) {
                ADD_FAILURE() << "Return answered nothing";
                box->cmdCancel->isHidden() ? box->cmdOK->click() : box->cmdCancel->click();
            }
        });
        EXPECT_EQ(FShowMsgBox(&editor, QStringLiteral("Go on?"), c.buttons, QStringLiteral("Question")), c.answer);
    }
}
