#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "EditorFixture.h"
#include "core/AppGlobals.h"
#include "profilemodel/ProfileFiles.h"

namespace
{

using OpenDialog = EditorFixture;

frmOpen *shownDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<frmOpen *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

} // namespace

TEST_F(OpenDialog, typedNamesGetTheExtensionOfTheChosenType)
{
    struct Case {
        const char *typed;
        int type;
        const char *path;
    };
    const Case cases[] = {
        { "test", 0, "/test.mvp" },
        { "test", 1, "/test.tvp" },
        { "test", 2, "/test.mvp" },
        { "test.txt", 0, "/test.txt" },
        { "", 0, "/.mvp" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        frmOpen dialog;
        dialog.setFolder(home->path());
        dialog.cboFileType->setCurrentIndex(c.type);
        dialog.txtFileName->setText(QLatin1String(c.typed));
        dialog.cmdSave->click();
        EXPECT_TRUE(dialog.isClosed);
        EXPECT_FALSE(dialog.wasCanceled);
        EXPECT_EQ(dialog.FileName, QDir(home->path()).absolutePath() + QLatin1String(c.path));
    }
    EXPECT_EQ(
        QStringList({ "Chamber Profiles (*.mvp)", "Tavrel V Profiles (*.tvp)", "All Files (*.*)" }), [] {
            frmOpen d;
            QStringList items;
            for (int i = 0; i < d.cboFileType->count(); ++i)
                items << d.cboFileType->itemText(i);
            return items;
        }());
}

TEST_F(OpenDialog, listsTheChosenTypeAndRemembersTheFolder)
{
    write(QStringLiteral("a.mvp"), "\r\n");
    write(QStringLiteral("b.tvp"), "x");
    write(QStringLiteral("c.txt"), "x");
    QDir(home->path()).mkdir(QStringLiteral("sub"));
    GB_blnProfileFolderInit = true;
    GS_strProfileFolder = home->path() + QStringLiteral("/sub");
    {
        frmOpen dialog;
        EXPECT_EQ(dialog.Folder(), QDir(home->path() + QStringLiteral("/sub")).absolutePath());
        dialog.setFolder(home->path());
        ASSERT_EQ(dialog.File1->count(), 1);
        EXPECT_EQ(dialog.File1->item(0)->text(), QStringLiteral("a.mvp"));
        dialog.cboFileType->setCurrentIndex(2);
        EXPECT_EQ(dialog.File1->count(), 3);
        dialog.cmdCancel->click();
        EXPECT_TRUE(dialog.wasCanceled);
    }
    // The next dialog of the run opens where this one was left, cancelled or not.
    EXPECT_EQ(GS_strProfileFolder, QDir(home->path()).absolutePath());
    // A remembered folder that cannot be listed falls back to the program folder.
    GS_strProfileFolder = home->path() + QStringLiteral("/gone");
    frmOpen fallback;
    EXPECT_EQ(fallback.Folder(), QDir(home->path()).absolutePath());
}

TEST_F(OpenDialog, theChamberDownloadWaitsForTheRealDialogAndRefusesASecond)
{
    clsProfileList list;
    clsSTEP stop;
    stop.setArgs(22, 0);
    list.AddStep(stop);
    write(QStringLiteral("ready.mvp"), MvpFileBytes(list));
    GB_blnProfileFolderInit = true;
    GS_strProfileFolder = home->path();
    FOpenDialogSetHook({});
    frmProfile *e = editor(9, QStringLiteral("OVEN B"), 1, false);
    bool secondRefused = false;
    QTimer::singleShot(100, [&] {
        frmOpen *d = shownDialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->cmdSave->text(), QStringLiteral("Open"));
        secondRefused = !e->OpenProfile(); // the operator still has the dialog up
        d->txtFileName->setText(QStringLiteral("ready"));
        d->cmdSave->click();
    });
    ASSERT_TRUE(e->OpenProfile());
    EXPECT_TRUE(secondRefused);
    EXPECT_TRUE(e->ProfileReady());
    EXPECT_EQ(e->ProfileName(), QDir(home->path()).absolutePath() + QStringLiteral("/ready.mvp"));
    EXPECT_EQ(e->ProfileData(), list.ProfileData());
}

// The file list answers the keys as the mouse: a file the keys highlight is chosen as a click chooses
// it, its name going into the File Name box, and Return opens it as a double click does. The row the
// list makes current as it takes the focus is not chosen.
TEST_F(OpenDialog, theFileListsKeysChooseAndOpenAFileAsTheMouseDoes)
{
    QStringList profiles;
    for (const char *name : { "a.mvp", "b.mvp", "c.mvp" }) {
        clsProfileList list;
        clsSTEP hold;
        hold.setStepType(clsSTEP::Hold);
        hold.setArgs(15, float(profiles.size() + 5));
        list.AddStep(hold);
        write(QLatin1String(name), MvpFileBytes(list));
        profiles << list.ProfileData();
    }
    GB_blnProfileFolderInit = true;
    GS_strProfileFolder = home->path();
    FOpenDialogSetHook({});
    frmProfile *e = editor(9, QStringLiteral("OVEN B"), 1, false);
    QStringList chosen; // the File Name box as the focus comes in, then after each arrow key
    QTimer::singleShot(0, [&] {
        frmOpen *d = shownDialog();
        ASSERT_NE(d, nullptr);
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        d->Dir1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(d->windowHandle(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->File1);
        chosen << d->txtFileName->text();
        for (const Qt::Key key : { Qt::Key_Down, Qt::Key_Down, Qt::Key_Up }) {
            QTest::keyClick(d->windowHandle(), key);
            chosen << d->txtFileName->text();
        }
        QTest::keyClick(d->windowHandle(), Qt::Key_Return);
        if (!d->isClosed)
            d->cmdCancel->click(); // Return opened nothing: the wait for the dialog ends all the same
    });
    ASSERT_TRUE(e->OpenProfile());
    EXPECT_EQ(chosen, QStringList({ "", "b.mvp", "c.mvp", "b.mvp" }));
    EXPECT_EQ(e->ProfileName(), QDir(home->path()).absolutePath() + QStringLiteral("/b.mvp"));
    EXPECT_TRUE(e->ProfileReady());
    EXPECT_EQ(e->ProfileData(), profiles.value(1));
}

// The captions of the file name and the file type show whole, level with their boxes and clear of
// them, in the default font and in a larger one.
TEST_F(OpenDialog, captionsShowWholeBesideTheirBoxes)
{
    const QFont normal = QApplication::font();
    for (const qreal scale : { 1.0, 1.5 }) {
        SCOPED_TRACE(scale);
        QFont f = normal;
        f.setPointSizeF(normal.pointSizeF() * scale);
        QApplication::setFont(f);
        frmOpen dialog;
        const struct {
            const char *caption;
            QWidget *box;
        } rows[] = { { "File Name", dialog.txtFileName }, { "Save as Type", dialog.cboFileType } };
        for (const auto &row : rows) {
            SCOPED_TRACE(row.caption);
            QLabel *caption = nullptr;
            for (QLabel *l : dialog.findChildren<QLabel *>())
                if (l->text() == QLatin1String(row.caption))
                    caption = l;
            ASSERT_TRUE(caption);
            EXPECT_GE(caption->width(), caption->sizeHint().width());
            EXPECT_GE(caption->height(), caption->fontMetrics().height());
            EXPECT_LT(caption->geometry().right(), row.box->geometry().left());
            EXPECT_EQ(caption->geometry().center().y(), row.box->geometry().center().y());
            EXPECT_LT(row.box->geometry().right(), dialog.cmdSave->geometry().left());
        }
    }
    QApplication::setFont(normal);
}
