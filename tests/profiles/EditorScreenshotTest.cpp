// Pictures of the editor as the operator sees it, for a look by eye. Disabled in the suite because it
// checks nothing a person does not look at; tests/profiles/screenshot-editor.sh runs it and names the
// folder in MERVANE32_SCREENSHOT_DIR.
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include "EditorFixture.h"

TEST_F(EditorFixture, DISABLED_screenshotsOfTheEditorViews)
{
    const QString out = qEnvironmentVariable("MERVANE32_SCREENSHOT_DIR");
    ASSERT_FALSE(out.isEmpty()) << "MERVANE32_SCREENSHOT_DIR names the folder for the pictures";
    QDir().mkpath(out);
    frmProfile *e = editor(4, QStringLiteral("OVEN A"), 5);
    const auto ramp = [e](const char *sp, const char *minutes) {
        e->Toolbar1_ButtonClick(QStringLiteral("TB_ADD_RAMP"));
        e->P.txtSPSetpoint[0]->setText(QLatin1String(sp));
        e->P.txtSPMinutes->setText(QLatin1String(minutes));
        e->P.chkSPEvent[0]->setChecked(true);
        e->cmdApply_Click(clsSTEP::Ramp);
    };
    ramp("77", "30");
    ramp("185", "45");
    e->Toolbar1_ButtonClick(QStringLiteral("TB_HOLD"));
    e->P.txtHoldMinutes->setText(QStringLiteral("20"));
    e->cmdApply_Click(clsSTEP::Hold);
    ramp("-4", "50");
    e->Toolbar1_ButtonClick(QStringLiteral("TB_LOOP"));
    e->P.txtJumpLine->setText(QStringLiteral("2"));
    e->P.txtJumpCount->setText(QStringLiteral("2"));
    e->cmdApply_Click(clsSTEP::Loop);
    e->Toolbar1_ButtonClick(QStringLiteral("TB_STOP"));
    e->cmdApply_Click(clsSTEP::Stop);
    click(e, 2);
    QTest::qWait(200);
    EXPECT_TRUE(e->grab().save(out + QStringLiteral("/editor-edit.png")));
    e->Toolbar1_ButtonClick(QStringLiteral("TB_GRAPH"));
    QTest::qWait(200);
    e->resize(e->width() + 40, e->height());
    QTest::qWait(200);
    EXPECT_TRUE(e->grab().save(out + QStringLiteral("/editor-graph.png")));
    e->Toolbar1_ButtonClick(QStringLiteral("TB_EDITMODE"));
    e->Toolbar1_ButtonClick(QStringLiteral("TB_SETUP"));
    e->S.tbSetup->setCurrentIndex(1);
    QTest::qWait(200);
    EXPECT_TRUE(e->grab().save(out + QStringLiteral("/editor-setup.png")));

    frmMsgBox box;
    box.Prompt = QStringLiteral(
        "There is an open file.  Closing this window will cause any unsaved changes to be lost.  "
        "Do you want to save the profile first?");
    box.Title = QStringLiteral("Warning");
    box.Buttons = 291;
    box.ParentWidth = qint16(e->width() * 15);
    box.SetupMsgbox();
    box.show();
    QTest::qWait(200);
    EXPECT_TRUE(box.grab().save(out + QStringLiteral("/msgbox.png")));

    frmOpen save;
    save.setFolder(home->path());
    save.txtFileName->setText(QStringLiteral("soak.mvp"));
    save.show();
    QTest::qWait(200);
    EXPECT_TRUE(save.grab().save(out + QStringLiteral("/editor-save.png")));
}
