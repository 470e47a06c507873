#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "EditorFixture.h"

namespace
{

using EditorPanels = EditorFixture;

clsSTEP stored(const frmProfile *e, int n)
{
    clsSTEP s;
    e->Steps().GetStep(qint16(n), s);
    return s;
}

} // namespace

TEST_F(EditorPanels, applyValidatesStoresAndTracksEdits)
{
    frmProfile *e = editor(7, QStringLiteral("OVEN A"), 5);
    e->Toolbar1_ButtonClick(QStringLiteral("TB_ADD_RAMP"));
    EXPECT_FALSE(e->StepChanged());
    EXPECT_EQ(e->P.txtSPSetpoint[0]->text(), QStringLiteral("32"));
    EXPECT_EQ(e->P.lblSPMeasure[0]->text(), QStringLiteral("F"));
    EXPECT_EQ(e->P.lblSPMeasure[1]->text(), QStringLiteral("%"));
    EXPECT_TRUE(e->P.optSPDontControl[1]->isChecked());
    EXPECT_FALSE(e->P.txtSPSetpoint[1]->isEnabled());

    // 1000 F is beyond the default 500 C: refused with the message, nothing stored, edits kept.
    e->P.txtSPSetpoint[0]->setText(QStringLiteral("1000"));
    EXPECT_TRUE(e->StepChanged());
    e->cmdApply_Click(clsSTEP::Ramp);
    EXPECT_EQ(questions.last(),
        QStringLiteral("Error in Step|Channel 1 Setpoint is too high.  CH 1 setpoint must be between -328 "
                       "and  932.\r\n|48"));
    EXPECT_EQ(stored(e, 1).Args(0), 0.0f);
    EXPECT_TRUE(e->StepChanged());
    EXPECT_EQ(e->P.txtSPSetpoint[0]->text(), QStringLiteral("1000"));

    e->P.txtSPSetpoint[0]->setText(QStringLiteral("212"));
    e->P.optSPControl[1]->setChecked(true);
    e->P.txtSPSetpoint[1]->setText(QStringLiteral("55.5"));
    e->P.txtSPHours->setText(QStringLiteral("1"));
    e->P.txtSPMinutes->setText(QStringLiteral("0.5")); // a whole part of 0 is no time
    e->P.chkSPEvent[2]->setChecked(true);
    e->cmdApply_Click(clsSTEP::Ramp);
    const clsSTEP ramp = stored(e, 1);
    EXPECT_EQ(ramp.Args(0), 100.0f);
    EXPECT_EQ(ramp.Args(1), 55.5f);
    EXPECT_EQ(ramp.Args(2), 1.0f);
    EXPECT_EQ(ramp.Args(3), -1000.0f);
    EXPECT_EQ(ramp.Args(7), 1.0f);
    EXPECT_FALSE(e->StepChanged());
    EXPECT_EQ(
        row(e, 1), (QStringList { "1", "Ramp", "212", "55.5", "01:00:00 hh:mm:ss", "", "", "001000", "" }));

    // Leaving a step with edits asks first: Cancel stays, No drops the edits and moves on.
    e->Toolbar1_ButtonClick(QStringLiteral("TB_HOLD"));
    click(e, 1);
    e->P.txtSPSeconds->setText(QStringLiteral("5"));
    answers = { 2 };
    click(e, 2);
    EXPECT_EQ(questions.last(),
        QStringLiteral("Save Step Changes?|You have made changes to the selected step.  You must "
                       "save the changes before selecting another step.  Do you want to save the "
                       "changes?|67"));
    EXPECT_EQ(e->CurrentStepTag(), QStringLiteral("1"));
    EXPECT_EQ(selected(e), 1);
    answers = { 7 };
    click(e, 2);
    EXPECT_EQ(e->CurrentStepTag(), QStringLiteral("2"));
    EXPECT_EQ(visiblePanel(e), 2);
    EXPECT_EQ(stored(e, 1).Args(4), -1000.0f);

    // Yes with a step that fails: the panel's message, then "Cannot change step"; the edit stays.
    e->P.chkHoldInput->setChecked(true);
    e->P.txtHoldMinutes->setText(QStringLiteral("75"));
    answers = { 6 };
    const qsizetype asked = questions.size();
    click(e, 1);
    ASSERT_EQ(questions.size(), asked + 3);
    EXPECT_EQ(questions[asked + 1],
        QStringLiteral("Error in Step|Too many minutes.  Waitfor minutes must be between 0 and 59.\r\n|48"));
    EXPECT_EQ(questions[asked + 2],
        QStringLiteral("Cannot change step|You must correct the step before choosing another one.|64"));
    EXPECT_EQ(e->CurrentStepTag(), QStringLiteral("2"));

    // Cancel shows the stored step again and clears the change.
    e->cmdCancel_Click(clsSTEP::Hold);
    EXPECT_FALSE(e->StepChanged());
    EXPECT_EQ(e->P.txtHoldMinutes->text(), QStringLiteral("0"));
    EXPECT_EQ(e->P.chkHoldInput->checkState(), Qt::Unchecked);

    // Yes with a valid step stores it and moves on.
    e->P.chkHoldInput->setChecked(true);
    e->P.optWaitInputClosed->setChecked(true);
    answers = { 6 };
    click(e, 1);
    EXPECT_EQ(stored(e, 2).Args(16), 1.0f);
    EXPECT_EQ(row(e, 2).at(8), QStringLiteral("Closed"));
    EXPECT_EQ(e->CurrentStepTag(), QStringLiteral("1"));
}

TEST_F(EditorPanels, fillRulesOfLoopStopHoldAndStart)
{
    frmProfile *e = editor();
    e->Toolbar1_ButtonClick(QStringLiteral("TB_LOOP"));
    EXPECT_EQ(e->P.txtJumpLine->text(), QStringLiteral("0"));
    e->P.txtJumpCount->setText(QStringLiteral("-1"));
    e->P.txtJumpLine->setText(QString());
    e->cmdApply_Click(clsSTEP::Loop); // jump to line 0 is refused
    EXPECT_TRUE(questions.last().contains(QStringLiteral("Cannot jump to line 0.")));

    e->Toolbar1_ButtonClick(QStringLiteral("TB_START"));
    e->P.txtStartHours->setText(QStringLiteral("12"));
    e->cmdApply_Click(clsSTEP::Start);
    EXPECT_EQ(row(e, 2).at(4), QStringLiteral("00:12:00 dd:hh:mm"));
    e->Toolbar1_ButtonClick(QStringLiteral("TB_LOOP"));
    e->P.txtJumpLine->setText(QStringLiteral("2"));
    e->P.txtJumpCount->setText(QStringLiteral("-1"));
    e->cmdApply_Click(clsSTEP::Loop);
    EXPECT_EQ(row(e, 3).mid(5, 2), (QStringList { "2", "-1" }));

    // A Stop whose mode is unset shows "Stop and Run Steady State" and Apply stores 1.
    e->Toolbar1_ButtonClick(QStringLiteral("TB_ADD_RAMP"));
    e->MnuPopupChange_Click();
    e->cbStepType->setCurrentIndex(4);
    e->cbStepType_KeyDown(13);
    EXPECT_TRUE(e->P.optStopRun->isChecked());
    e->cmdApply_Click(clsSTEP::Stop);
    EXPECT_EQ(stored(e, 4).Args(22), 1.0f);
}

TEST_F(EditorPanels, switchingToFahrenheitRefreshesListPanelAndLimits)
{
    frmProfile *e = editor(3, QStringLiteral("T4"), 4);
    // Start the chamber in Celsius through its own section.
    e->Toolbar1_ButtonClick(QStringLiteral("TB_SETUP"));
    EXPECT_TRUE(e->S.tbSetup->isVisible());
    EXPECT_FALSE(e->ProgList->isVisible());
    e->S.optCelcius->setChecked(true);
    e->Toolbar1_ButtonClick(QStringLiteral("TB_OK"));
    EXPECT_TRUE(e->Display.ShowCelcius);
    EXPECT_TRUE(read(QStringLiteral("profiler.ini"))
                    .endsWith("[C3]\r\nCH1Type= 1\r\nCH2Type= 1\r\nShowCelcius=True\r\n"));

    e->Toolbar1_ButtonClick(QStringLiteral("TB_ADD_RAMP"));
    e->P.txtSPSetpoint[0]->setText(QStringLiteral("25"));
    e->cmdApply_Click(clsSTEP::Ramp);
    e->P.optSPControl[1]->setChecked(true);
    e->P.txtSPSetpoint[1]->setText(QStringLiteral("40")); // typed, not applied

    const qint32 generation = LimitsGeneration;
    e->Toolbar1_ButtonClick(QStringLiteral("TB_SETUP"));
    EXPECT_EQ(e->S.txtCH1SPMax->text(), QStringLiteral("500"));
    e->S.optFahrenheit->setChecked(true);
    // Leaving the tab without applying is refused.
    e->S.tbSetup->setCurrentIndex(1);
    EXPECT_EQ(e->S.tbSetup->currentIndex(), 0);
    EXPECT_EQ(questions.last(),
        QStringLiteral("Settings Must Be Applied|Settings have changed on this tab.  You must apply "
                       "the changes before changing to the other tab|64"));
    e->Toolbar1_ButtonClick(QStringLiteral("TB_APPLY"));
    EXPECT_EQ(LimitsGeneration, generation) << "no limit changed";
    EXPECT_EQ(e->S.txtCH1SPMin->text(), QStringLiteral("-328"));
    EXPECT_EQ(e->S.txtCH2SPMax->text(), QStringLiteral("932"));
    EXPECT_EQ(e->ProgList->headerItem()->text(2), QStringLiteral("Ch 1 F"));
    EXPECT_EQ(row(e, 1).at(2), QStringLiteral("77"));
    EXPECT_EQ(e->P.txtSPSetpoint[0]->text(), QStringLiteral("77"));
    EXPECT_EQ(e->P.txtSPSetpoint[1]->text(), QStringLiteral("40")) << "a typed set point keeps its digits";
    EXPECT_TRUE(e->StepChanged());

    // A limit typed in Fahrenheit is stored in Celsius and written for every editor.
    e->S.tbSetup->setCurrentIndex(1);
    e->S.txtCH1SPMax->setText(QStringLiteral("212"));
    e->S.txtSPRHMin->setText(QStringLiteral("-5"));
    e->S.txtJumpCountMin->setText(QStringLiteral("-5"));
    e->Toolbar1_ButtonClick(QStringLiteral("TB_OK"));
    EXPECT_EQ(LimitsGeneration, generation + 1);
    EXPECT_EQ(e->ProfileLimits.SPCH1Max, 100.0f);
    EXPECT_EQ(e->ProfileLimits.SPHourMin, 0);
    EXPECT_EQ(e->ProfileLimits.JLCountMin, -5);
    const QByteArray ini = read(QStringLiteral("profiler.ini"));
    EXPECT_TRUE(ini.contains("SPCH1Max= 100\r\n"));
    EXPECT_TRUE(ini.contains("JLCountMin=-5\r\n"));
    EXPECT_TRUE(e->ProgList->isVisible());
    EXPECT_EQ(visiblePanel(e), 0);
}

TEST_F(EditorPanels, otherEditorsFollowAppliedLimitsWithinTwoSeconds)
{
    frmProfile *a = editor(1, QStringLiteral("A"), 1);
    frmProfile *b = editor(2, QStringLiteral("B"), 1);
    b->Toolbar1_ButtonClick(QStringLiteral("TB_SETUP"));
    a->Toolbar1_ButtonClick(QStringLiteral("TB_SETUP"));
    a->S.txtJumpCountMax->setText(QStringLiteral("99"));
    a->Toolbar1_ButtonClick(QStringLiteral("TB_APPLY"));
    ASSERT_EQ(a->ProfileLimits.JLCountMax, 99);
    EXPECT_TRUE(WaitFor([b] { return b->ProfileLimits.JLCountMax == 99; }, 6000));
    EXPECT_EQ(b->S.txtJumpCountMax->text(), QStringLiteral("99")) << "an open set-up page is refilled";
}

TEST_F(EditorPanels, settingsFileFailuresAreReportedOnce)
{
    // A settings file that cannot be written: one message per Apply, whatever failed in it.
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("profiler.ini"))));
    frmProfile *e = editor();
    questions.clear();
    e->Toolbar1_ButtonClick(QStringLiteral("TB_SETUP"));
    e->S.txtJumpCountMax->setText(QStringLiteral("99"));
    e->S.optCelcius->setChecked(true);
    e->Toolbar1_ButtonClick(QStringLiteral("TB_APPLY"));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(
        QStringLiteral("Unknown Error|There was an unknown error in frmProfile.OnSetupApply.  Error  75:  "
                       "Path/File access error")));
    EXPECT_TRUE(questions[0].endsWith(QStringLiteral("|1")));
    QDir(file(QStringLiteral("profiler.ini"))).removeRecursively();

    // A limits read that keeps failing is reported once, not at every check.
    write(QStringLiteral("profiler.ini"), "[LIMITS]\r\nJLCountMax=70000\r\n");
    questions.clear();
    ++LimitsGeneration; // as if another editor had written the file
    EXPECT_TRUE(WaitFor([this] { return !questions.isEmpty(); }, 6000));
    QTest::qWait(4500);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0],
        QStringLiteral("Unknown Error|There was an unknown error in frmProfile.ReadProfileLimits.  "
                       "Error  6:  Overflow|1"));
}
