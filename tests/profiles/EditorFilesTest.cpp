#include <QLineEdit>

#include "EditorFixture.h"
#include "profilemodel/ProfileFiles.h"

namespace
{

using EditorFiles = EditorFixture;

// A small profile made through the panels: a ramp to 25 C over 1 h 30 min with event 1, a hold of
// 10 min, a loop back to step 1 twice, a stop with outputs off.
void makeProfile(frmProfile *e)
{
    e->Toolbar1_ButtonClick(QStringLiteral("TB_ADD_RAMP"));
    e->P.txtSPSetpoint[0]->setText(QStringLiteral("77"));
    e->P.txtSPHours->setText(QStringLiteral("1"));
    e->P.txtSPMinutes->setText(QStringLiteral("30"));
    e->P.chkSPEvent[0]->setChecked(true);
    e->cmdApply_Click(clsSTEP::Ramp);
    e->Toolbar1_ButtonClick(QStringLiteral("TB_HOLD"));
    e->P.optHoldControl[0]->setChecked(true);
    e->P.txtHoldSetpoint[0]->setText(QStringLiteral("77"));
    e->P.optHoldDontControl[1]->setChecked(true);
    e->P.txtHoldMinutes->setText(QStringLiteral("10"));
    e->cmdApply_Click(clsSTEP::Hold);
    e->Toolbar1_ButtonClick(QStringLiteral("TB_LOOP"));
    e->P.txtJumpLine->setText(QStringLiteral("1"));
    e->P.txtJumpCount->setText(QStringLiteral("2"));
    e->cmdApply_Click(clsSTEP::Loop);
    e->Toolbar1_ButtonClick(QStringLiteral("TB_STOP"));
    e->cmdApply_Click(clsSTEP::Stop);
}

const QByteArray kExpectedMvp = "1,0,25,-1000,1,30,-1000,1,0,0,0,0,0,-1000,-1000,-1000,-1000,-1000,-1000,-"
                                "1000,-1000,-1000,-1000,-1000,-1000\r\n"
                                "2,2,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,25,-"
                                "1000,-1000,10,-1000,-1000,-1000,-1000,"
                                "-1000,-1000,-1000,-1000\r\n"
                                "3,1,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,"
                                "-1000,-1000,-1000,-1000,-1000,1,2,"
                                "-1000,-1000,-1000,-1000\r\n"
                                "4,4,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,"
                                "-1000,-1000,-1000,-1000,-1000,-1000,"
                                "-1000,-1000,-1000,-1000,0\r\n"
                                "\r\n";

} // namespace

TEST_F(EditorFiles, editSaveReopenAndHandBack)
{
    frmProfile *e = editor(7, QStringLiteral("OVEN A"), 5);
    makeProfile(e);
    ASSERT_TRUE(questions.isEmpty()) << questions.join(u'\n').toStdString();
    EXPECT_FALSE(e->ProfileReady());

    // Save without a name asks for one.
    files.push_back(file(QStringLiteral("run1.mvp")));
    e->Toolbar1_ButtonClick(QStringLiteral("TB_SAVE"));
    EXPECT_EQ(read(QStringLiteral("run1.mvp")), kExpectedMvp);
    EXPECT_TRUE(e->ProfileReady());
    EXPECT_EQ(e->ProfileName(), file(QStringLiteral("run1.mvp")));
    EXPECT_EQ(e->windowTitle(), QStringLiteral("run1 - Profile Editor (OVEN A)"));
    EXPECT_EQ(e->StatusText(), QStringLiteral("Ready to download to chamber"));
    const QString handOff = e->ProfileData();
    EXPECT_EQ(handOff.toLatin1(), QByteArray(kExpectedMvp).replace("\r\n", "\r").chopped(1));

    // A Tavrel V copy leaves the saved state and the name alone.
    e->Toolbar1_ButtonClick(QStringLiteral("TB_DELETE"));
    files.push_back(file(QStringLiteral("run1.tvp")));
    e->Toolbar1_ButtonClick(QStringLiteral("TB_SAVEAS"));
    EXPECT_FALSE(e->ProfileReady());
    EXPECT_EQ(e->ProfileName(), file(QStringLiteral("run1.mvp")));
    EXPECT_EQ(read(QStringLiteral("run1.tvp")),
        QByteArray("= QYVINFO 1 0 0 1\r\n"
                   "=STP 0 1 0  770 -10000 10 300 0 10 0 0 0 0 0 0 0 -10000\r\n"
                   "=STP 0 2 2  770 -10000 0 100 0 -10000 0 0\r\n"
                   "=STP 0 3 1 10 20\r\n"));

    // Reopen the chamber profile in a new editor and hand it back: the same text as before.
    frmProfile *again = editor(7, QStringLiteral("OVEN A"), 5);
    files.push_back(file(QStringLiteral("run1.mvp")));
    EXPECT_TRUE(again->OpenProfile());
    EXPECT_TRUE(again->ProfileReady());
    EXPECT_EQ(again->ProfileData(), handOff);
    EXPECT_EQ(again->ProfileName(), file(QStringLiteral("run1.mvp")));
    EXPECT_EQ(
        row(again, 1), (QStringList { "1", "Ramp", "77", "Off", "01:30:00 hh:mm:ss", "", "", "100000", "" }));

    // The Tavrel V file reads back into the same rows (its events of 0 come back unset, shown 0).
    const QStringList rowsBefore { row(again, 1).join(u'|'), row(again, 2).join(u'|'),
        row(again, 3).join(u'|') };
    files.push_back(file(QStringLiteral("run1.tvp")));
    again->Toolbar1_ButtonClick(QStringLiteral("TB_OPEN"));
    EXPECT_EQ(again->Steps().StepCount(), 3);
    EXPECT_EQ((QStringList { row(again, 1).join(u'|'), row(again, 2).join(u'|'), row(again, 3).join(u'|') }),
        rowsBefore);
    EXPECT_EQ(again->windowTitle(), QStringLiteral("run1 - Profile Editor (OVEN A)"));

    // Save onto a name without a dot: written, named and saved all the same.
    again->Toolbar1_ButtonClick(QStringLiteral("TB_STOP"));
    files.push_back(file(QStringLiteral("plain")));
    again->Toolbar1_ButtonClick(QStringLiteral("TB_SAVEAS"));
    EXPECT_TRUE(again->ProfileReady());
    EXPECT_EQ(again->windowTitle(), QStringLiteral("plain - Profile Editor (OVEN A)"));
    EXPECT_EQ(again->ProfileName(), file(QStringLiteral("plain")));
}

TEST_F(EditorFiles, overwriteQuestionAndReadFailures)
{
    frmProfile *e = editor();
    write(QStringLiteral("empty.mvp"), QByteArray());
    write(QStringLiteral("old.mvp"), "keep\r\n");
    e->Toolbar1_ButtonClick(QStringLiteral("TB_STOP"));
    files.push_back(file(QStringLiteral("empty.mvp")));
    e->Toolbar1_ButtonClick(QStringLiteral("TB_SAVEAS"));
    EXPECT_TRUE(questions.isEmpty()) << "an empty file is overwritten without a question";
    EXPECT_TRUE(e->ProfileReady());

    e->Toolbar1_ButtonClick(QStringLiteral("TB_STOP"));
    files.push_back(file(QStringLiteral("old.mvp")));
    answers = { 7 };
    e->Toolbar1_ButtonClick(QStringLiteral("TB_SAVEAS"));
    EXPECT_EQ(questions.last(),
        QStringLiteral("File Exists|The file already exists.  Would you like to overwrite it?|292"));
    EXPECT_EQ(read(QStringLiteral("old.mvp")), QByteArray("keep\r\n"));
    EXPECT_FALSE(e->ProfileReady());

    // A broken file: the message, and what was read is not offered for download.
    write(QStringLiteral("broken.mvp"), QByteArray(kExpectedMvp).replace("2,2,", "2,x,"));
    files.push_back(file(QStringLiteral("broken.mvp")));
    answers = { 6 };
    e->Toolbar1_ButtonClick(QStringLiteral("TB_OPEN"));
    EXPECT_TRUE(questions.last().endsWith(QStringLiteral("|There was an error loading the saved file|0")));
    EXPECT_EQ(e->Steps().StepCount(), 1);
    EXPECT_EQ(e->ProgList->topLevelItemCount(), 1);
    EXPECT_FALSE(e->ProfileReady());
}

// A save that the disk cannot take whole (full, or a page left for a profile of several pages) tells
// the operator as any failed save does and keeps the earlier file byte for byte, with no copy of the
// new one beside it; the editor keeps the name it had. With room the same save goes through. The
// profile is long enough to need more than a page and short enough to stay in the write buffer until
// the file is put in place, where a failed last write would otherwise go unseen.
TEST_F(EditorFiles, aSaveOntoAFullDiskKeepsTheEarlierFile)
{
    SmallFileSystem small;
    if (!small.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here: " << small.FailureReason().toStdString();
    auto readAll = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // 99 holds and a stop, made from the lines of the small profile.
    const QList<QByteArray> lines = kExpectedMvp.split('\n');
    QByteArray longMvp;
    for (int n = 1; n < 100; ++n)
        longMvp += QByteArray::number(n) + lines[1].mid(lines[1].indexOf(',')) + '\n';
    longMvp += "100" + lines[3].mid(lines[3].indexOf(',')) + "\n\r\n";
    write(QStringLiteral("long.mvp"), longMvp);
    frmProfile *e = editor();
    files.push_back(file(QStringLiteral("long.mvp")));
    e->Toolbar1_ButtonClick(QStringLiteral("TB_OPEN"));
    ASSERT_EQ(e->Steps().StepCount(), 100);

    struct Save {
        QString ext;
        QByteArray whole; // what the save writes where there is room
    } saves[] = { { QStringLiteral("tvp"), {} }, { QStringLiteral("mvp"), {} } };
    for (Save &s : saves) {
        files.push_back(file(QStringLiteral("whole.") + s.ext));
        e->Toolbar1_ButtonClick(QStringLiteral("TB_SAVEAS"));
        s.whole = read(QStringLiteral("whole.") + s.ext);
        ASSERT_GT(s.whole.size(), 4096) << s.ext.toStdString();
    }
    const QString savedAs = e->ProfileName();
    ASSERT_EQ(savedAs, file(QStringLiteral("whole.mvp")));

    const QByteArray earlier = "1,4,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,"
                               "-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,0\r\n\r\n";
    for (const Save &s : saves) {
        const QString name = QStringLiteral("run.") + s.ext;
        const QString path = small.file(name);
        // Room left on the disk: none, a page, and enough for the new file.
        for (const qint64 room : { 0, 4096, 64 * 1024 }) {
            SCOPED_TRACE(name.toStdString() + " with room " + std::to_string(room));
            const bool enough = room > s.whole.size();
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(earlier);
            old.close();
            ASSERT_TRUE(small.Fill(room));
            questions.clear();
            answers = { 6 }; // overwrite it
            files.push_back(path);
            e->Toolbar1_ButtonClick(QStringLiteral("TB_SAVEAS"));
            ASSERT_FALSE(questions.isEmpty());
            EXPECT_TRUE(questions.first().startsWith(QStringLiteral("File Exists|")));
            if (enough) {
                EXPECT_EQ(questions.size(), 1) << questions.join(u'\n').toStdString();
                EXPECT_EQ(readAll(path), s.whole);
            } else {
                EXPECT_EQ(
                    questions.last(), e->windowTitle() + QStringLiteral("|There was an error Saving file|0"));
                EXPECT_EQ(readAll(path), earlier);
            }
            // Only a Profile Editor file saved whole becomes the editor's profile.
            EXPECT_EQ(e->ProfileName(), enough && s.ext == QStringLiteral("mvp") ? path : savedAs);
            EXPECT_EQ(QDir(small.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                QStringList({ QStringLiteral("filler"), name }));
            small.Unfill();
        }
        QFile::remove(path);
    }
}

TEST_F(EditorFiles, closeKeepsTheWindowWhenNothingWasSaved)
{
    QPointer<frmProfile> e = editor();
    e->Toolbar1_ButtonClick(QStringLiteral("TB_STOP"));

    answers = { 2 };
    e->Toolbar1_ButtonClick(QStringLiteral("TB_BACK"));
    EXPECT_EQ(questions.last(),
        QStringLiteral("Warning|There is an open file.  Closing this window will cause any unsaved "
                       "changes to be lost.  Do you want to save the profile first?|291"));
    EXPECT_TRUE(e->isVisible());

    answers = { 6 }; // Yes, then the save dialog is cancelled
    e->Toolbar1_ButtonClick(QStringLiteral("TB_BACK"));
    EXPECT_TRUE(e->isVisible());

    answers = { 6 }; // Yes, and the write fails
    files.push_back(file(QStringLiteral("no/such/folder/x.mvp")));
    e->Toolbar1_ButtonClick(QStringLiteral("TB_BACK"));
    EXPECT_EQ(questions.last(), QStringLiteral("Profile Editor (OVEN A)|There was an error Saving file|0"));
    EXPECT_TRUE(e->isVisible());
    EXPECT_TRUE(e->UnsavedChanges());
    EXPECT_EQ(e->Steps().StepCount(), 1);

    write(QStringLiteral("other.mvp"), "keep\r\n");
    answers = { 6, 7 }; // Yes, and the overwrite is declined
    files.push_back(file(QStringLiteral("other.mvp")));
    e->Toolbar1_ButtonClick(QStringLiteral("TB_BACK"));
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(read(QStringLiteral("other.mvp")), QByteArray("keep\r\n"));

    answers = { 6 };
    files.push_back(file(QStringLiteral("closing.mvp")));
    e->Toolbar1_ButtonClick(QStringLiteral("TB_BACK"));
    EXPECT_FALSE(e->isVisible());
    processDeletes();
    EXPECT_TRUE(e.isNull());
    EXPECT_FALSE(read(QStringLiteral("closing.mvp")).isEmpty());
}

TEST_F(EditorFiles, downloadThroughAnEditorThatIsNeverShown)
{
    // The chamber's settings: channel 1 temperature; the file is in Fahrenheit.
    write(QStringLiteral("hot.tvp"),
        "= QYVINFO 1 0 0 1\r\n=STP 0 1 0  770 -10000 0 0 0 0 0 0 0 0 0 0 0 -10000\r\n");
    QPointer<frmProfile> e = editor(9, QStringLiteral("OVEN B"), 1, false);
    EXPECT_FALSE(e->ProfileReady());
    EXPECT_FALSE(e->OpenProfile()) << "no file chosen";

    files.push_back(file(QStringLiteral("hot.tvp")));
    ASSERT_TRUE(e->OpenProfile());
    EXPECT_TRUE(e->ProfileReady());
    EXPECT_TRUE(e->ProfileData().startsWith(QStringLiteral("1,0,25,-1000,")));
    EXPECT_EQ(e->ProfileName(), file(QStringLiteral("hot.tvp")));
    EXPECT_FALSE(e->isVisible());
    EXPECT_FALSE(e->FormLoaded());
    e->Unload();
    processDeletes();
    EXPECT_TRUE(e.isNull());
}

TEST_F(EditorFiles, unloadWhileAQuestionWaitsDeletesAfterTheAnswer)
{
    QPointer<frmProfile> e = editor();
    e->Toolbar1_ButtonClick(QStringLiteral("TB_STOP"));
    bool aliveDuringWait = false;
    duringQuestion = [&] {
        e->Unload(); // the chamber disconnects while the operator is asked
        processDeletes();
        aliveDuringWait = !e.isNull();
    };
    e->Toolbar1_ButtonClick(QStringLiteral("TB_NEW"));
    duringQuestion = {};
    EXPECT_TRUE(aliveDuringWait);
    EXPECT_FALSE(e.isNull()) << "still alive until the event loop takes the deletion";
    processDeletes();
    EXPECT_TRUE(e.isNull());
}
