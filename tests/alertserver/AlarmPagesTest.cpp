// The Alarm Setup page (a level per alert category) and the Alarm Priority page (the three priority
// definitions): loaded from and stored to a real REZEVEZU.MDE, put in force for the engine, and what a
// refused store leaves.
#include "SetupFixture.h"

#include "alertserver/engine/AlertText.h"

using AlarmPages = SetupFixture;

namespace
{
QString Levels(const AlarmSetupPage &page)
{
    QString out;
    for (int level : page.optLevel)
        out += QString::number(level);
    return out;
}
} // namespace

TEST_F(AlarmPages, categoryLevelsAreAcceptedStoredAndReadBack)
{
    loadSetup();
    AlarmSetupPage &p = frame->alarms;
    EXPECT_EQ(Levels(p), "00122012") << "the shipped levels";
    EXPECT_FALSE(p.changed());
    p.optClick(3, 0);
    p.optClick(7, 3);
    EXPECT_TRUE(p.changed());
    EXPECT_TRUE(p.cmdAcceptAlarmSetup.bold);
    EXPECT_EQ(setup().GS_strCatLevel[7], "2") << "nothing in force before Accept";
    p.cmdAcceptAlarmSetup_Click();
    EXPECT_FALSE(p.changed());
    EXPECT_EQ(engine->GetPriotiryLevel(QStringLiteral("GENERAL_STATUS")), 3);
    EXPECT_EQ(engine->GetPriotiryLevel(QStringLiteral("COMMAND_RESPONSE_ERROR")), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT PLevelID FROM SetupPriority ORDER BY CategoryID")),
        (QVariantList { "0", "0", "1", "0", "2", "0", "1", "3" }));
    restart();
    EXPECT_EQ(Levels(frame->alarms), "00102013");

    // Cancel takes the stored levels, not the ones on the page.
    frame->alarms.optClick(0, 2);
    frame->alarms.cmdCancelAlarmSetup_Click();
    EXPECT_EQ(Levels(frame->alarms), "00102013");
    EXPECT_FALSE(frame->alarms.changed());
}

TEST_F(AlarmPages, oddStoredLevelsAndShortTables)
{
    sql(QStringLiteral("UPDATE SetupPriority SET PLevelID = '7' WHERE CategoryID = 1"));
    sql(QStringLiteral("DELETE FROM SetupPriority WHERE CategoryID >= 5"));
    loadSetup();
    AlarmSetupPage &p = frame->alarms;
    EXPECT_EQ(Levels(p), "03122333") << "7 shows Ignore; rows without a table row keep Ignore";
    EXPECT_EQ(setup().GS_strCatLevel[1], "7");
    EXPECT_EQ(setup().GS_strCatLevel[5], "");
    p.optClick(0, 1);
    p.cmdAcceptAlarmSetup_Click();
    EXPECT_FALSE(p.changed());
    EXPECT_EQ(column(QStringLiteral("SELECT PLevelID FROM SetupPriority ORDER BY CategoryID")),
        (QVariantList { "1", "3", "1", "2", "2" }));
    EXPECT_TRUE(logLines().filter(QStringLiteral("ErrorHandler")).isEmpty());

    sql(QStringLiteral("DELETE FROM SetupPriority"));
    p.optClick(0, 2);
    p.cmdCancelAlarmSetup_Click();
    EXPECT_EQ(Levels(p), "23122333") << "a failed load leaves every row as it was";
    EXPECT_EQ(logLines().filter(QStringLiteral(" (DBInitAlarmCatSetup)")).size(), 1);
}

TEST_F(AlarmPages, aRefusedStoreKeepsEitherPageChangedAndSaysSo)
{
    loadSetup();
    sql(QStringLiteral("CREATE TRIGGER NoLevels BEFORE UPDATE ON SetupPriority BEGIN SELECT RAISE(ABORT, "
                       "'read-only'); END"));
    sql(QStringLiteral("CREATE TRIGGER NoDefs BEFORE UPDATE ON SetupPriorityDef WHEN NEW.PriorityID = 2 BEGIN "
                       "SELECT RAISE(ABORT, 'read-only'); END"));

    frame->alarms.optClick(0, 3);
    frame->alarms.cmdAcceptAlarmSetup_Click();
    EXPECT_TRUE(frame->alarms.changed());
    EXPECT_TRUE(frame->alarms.cmdAcceptAlarmSetup.bold);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("Alarm Setup|The category priorities were not saved: read-only"))
        << boxes[0].toStdString();
    EXPECT_EQ(setup().GS_strCatLevel[0], "3") << "in force for this run";
    EXPECT_EQ(column(QStringLiteral("SELECT PLevelID FROM SetupPriority WHERE CategoryID = 0")).value(0), "0");
    frame->alarms.cmdCancelAlarmSetup_Click();
    EXPECT_EQ(setup().GS_strCatLevel[0], "0");
    EXPECT_FALSE(frame->alarms.changed());

    // The three definitions are stored together or not at all.
    frame->priority.setCheck(0, &PriorityFrame::chkImmediate, 0);
    frame->priority.cmdAcceptPriority_Click();
    EXPECT_TRUE(frame->priority.changed());
    EXPECT_TRUE(boxes.value(1).startsWith("Alarm Priority|The priority definitions were not saved: read-only"));
    EXPECT_FALSE(setup().GT_HighPri.Immediate);
    EXPECT_EQ(column(QStringLiteral("SELECT Immediate FROM SetupPriorityDef WHERE PriorityID = 0")).value(0), -1);
    EXPECT_EQ(logLines().filter(QStringLiteral(" (DBAddPriority)")).size(), 1);
}

TEST_F(AlarmPages, clearFreesTheCategorysPendingAlertsAndMarksNothing)
{
    sql(QStringLiteral("UPDATE AlarmMsgs SET OverWrite = 0, Priority = 1, Catagory = 5002 WHERE AlarmMsgID <= 3"));
    sql(QStringLiteral("UPDATE AlarmMsgs SET OverWrite = 0, Priority = 2, Catagory = 5007 WHERE AlarmMsgID = 4"));
    loadSetup();
    EXPECT_EQ(setup().lblQueuedAlarms[2], "3");
    frame->alarms.OnClearAlmCatClick(2);
    EXPECT_EQ(setup().lblQueuedAlarms[2], "0");
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM AlarmMsgs WHERE OverWrite = 0")).value(0).toInt(), 1);
    frame->alarms.cmdClearAllAlmCat_Click();
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM AlarmMsgs WHERE OverWrite = 0")).value(0).toInt(), 0);
    EXPECT_EQ(setup().lblQueuedAlarms[7], "0");
    EXPECT_FALSE(frame->alarms.changed());
}

TEST_F(AlarmPages, priorityDefinitionsFillTheFramesAndAreStoredAndReadBack)
{
    loadSetup();
    AlarmPriorityPage &p = frame->priority;
    const PriorityFrame &high = p.fraPriorityDef[0], &mid = p.fraPriorityDef[1], &low = p.fraPriorityDef[2];
    EXPECT_EQ(high.chkImmediate.value, 1);
    EXPECT_EQ(high.chkOnceEvery.value, 0);
    EXPECT_FALSE(high.optHour.enabled);
    EXPECT_FALSE(high.cboMinutes.visible);
    // Mid reports hourly: only the minute shows, where the hours list stood.
    EXPECT_EQ(mid.optHour.value, 1);
    EXPECT_TRUE(mid.cboMinutes.visible);
    EXPECT_EQ(mid.cboMinutes.left, 600);
    EXPECT_FALSE(mid.cboHours.visible);
    EXPECT_TRUE(mid.lblMinutes.visible);
    // Low reports daily at 7:00.
    EXPECT_EQ(low.optDay.value, 1);
    EXPECT_EQ(low.cboHours.text, "7");
    EXPECT_EQ(low.cboMinutes.text, "0");
    EXPECT_TRUE(low.lblHM.visible);
    EXPECT_FALSE(low.cboWeekday.visible);
    EXPECT_EQ(low.cboResetHours.text, "12") << "kept out of sight, as stored";
    EXPECT_FALSE(p.changed());

    // Low becomes weekly, Fridays 18:30, and also at once.
    p.chooseOption(2, &PriorityFrame::optWeek);
    EXPECT_TRUE(low.cboWeekday.visible);
    EXPECT_TRUE(low.lblDay.visible);
    p.setComboText(2, &PriorityFrame::cboHours, QStringLiteral("18"));
    p.setComboText(2, &PriorityFrame::cboMinutes, QStringLiteral("30"));
    p.setComboText(2, &PriorityFrame::cboWeekday, QStringLiteral("Friday"));
    p.setCheck(2, &PriorityFrame::chkImmediate, 1);
    // High loses its report box: the time fields keep their values.
    p.setCheck(1, &PriorityFrame::chkOnceEvery, 0);
    EXPECT_FALSE(mid.cboMinutes.visible);
    EXPECT_FALSE(mid.optHour.enabled);
    EXPECT_TRUE(p.changed());
    p.cmdAcceptPriority_Click();
    EXPECT_FALSE(p.changed());

    const PriorityDef &lowDef = setup().GT_LowPri;
    EXPECT_TRUE(lowDef.Immediate);
    EXPECT_EQ(lowDef.OnceEvery, 3);
    EXPECT_EQ(lowDef.OnceEveryDayHour, 18);
    EXPECT_EQ(lowDef.OnceEveryHourMin, 30);
    EXPECT_EQ(lowDef.OnceEveryWeekDay, 5);
    EXPECT_EQ(setup().GT_MidPri.OnceEvery, -1);
    EXPECT_EQ(setup().GT_MidPri.OnceEveryHourMin, 0);
    EXPECT_EQ(lowDef.ResetHour, 12);
    EXPECT_EQ(lowDef.ResetDay, 3);
    const PriorityDef accepted = lowDef, acceptedMid = setup().GT_MidPri;
    restart();
    EXPECT_EQ(setup().GT_LowPri, accepted);
    EXPECT_EQ(setup().GT_MidPri, acceptedMid);
    EXPECT_EQ(frame->priority.fraPriorityDef[2].cboWeekday.text, "Friday");
    EXPECT_EQ(column(QStringLiteral("SELECT Immediate FROM SetupPriorityDef WHERE PriorityID = 2")).value(0), -1);
}

TEST_F(AlarmPages, priorityTextsAndCodesBeyondWhatThePageOffers)
{
    sql(QStringLiteral("UPDATE SetupPriorityDef SET OnceEvery = 0, OnceEveryWeekDay = 7 WHERE PriorityID = 0"));
    sql(QStringLiteral("UPDATE SetupPriorityDef SET OnceEvery = 4, ResetDay = 9 WHERE PriorityID = 1"));
    loadSetup();
    AlarmPriorityPage &p = frame->priority;
    EXPECT_EQ(p.fraPriorityDef[0].chkOnceEvery.value, 1);
    EXPECT_EQ(p.fraPriorityDef[0].optMinute.value, 1);
    EXPECT_FALSE(p.fraPriorityDef[0].optMinute.visible);
    EXPECT_EQ(p.fraPriorityDef[0].cboWeekday.text, "Daily");
    EXPECT_EQ(p.fraPriorityDef[1].optDay.value, 1) << "an unknown code keeps the period shown before";
    EXPECT_EQ(p.fraPriorityDef[1].cboResetWeekday.text, "");

    p.setComboText(2, &PriorityFrame::cboMinutes, QStringLiteral(" 7 5 "));
    p.setComboText(2, &PriorityFrame::cboWeekday, QStringLiteral("monday"));
    p.setComboText(2, &PriorityFrame::cboResetHours, QStringLiteral("12:00"));
    p.cmdAcceptPriority_Click();
    EXPECT_EQ(setup().GT_HighPri.OnceEvery, 0);
    EXPECT_EQ(setup().GT_HighPri.OnceEveryWeekDay, 7);
    EXPECT_EQ(setup().GT_MidPri.OnceEvery, 2);
    EXPECT_EQ(setup().GT_MidPri.ResetDay, 0);
    EXPECT_EQ(setup().GT_LowPri.OnceEveryHourMin, 75) << "not range-checked";
    EXPECT_EQ(setup().GT_LowPri.OnceEveryWeekDay, 0);
    EXPECT_EQ(setup().GT_LowPri.ResetHour, 12);

    // A number beyond 16 bits stops the Accept at its field: nothing stored, the page still changed.
    p.setComboText(0, &PriorityFrame::cboHours, QStringLiteral("70000"));
    p.setCheck(0, &PriorityFrame::chkImmediate, 0);
    p.cmdAcceptPriority_Click();
    EXPECT_TRUE(p.changed());
    EXPECT_EQ(logLines().filter(QStringLiteral("ErrorHandler 6: Overflow (cmdAcceptPriority_Click)")).size(), 1);
    EXPECT_FALSE(setup().GT_HighPri.Immediate) << "fields before the bad one are in force";
    EXPECT_EQ(column(QStringLiteral("SELECT Immediate FROM SetupPriorityDef WHERE PriorityID = 0")).value(0), -1);
}

TEST_F(AlarmPages, aPriorityTableOfOneRowLeavesThePageUnfilled)
{
    sql(QStringLiteral("DELETE FROM SetupPriorityDef WHERE PriorityID > 0"));
    loadSetup();
    EXPECT_TRUE(setup().GT_HighPri.Immediate);
    EXPECT_EQ(setup().GT_MidPri, PriorityDef());
    EXPECT_EQ(frame->priority.fraPriorityDef[0].chkImmediate.value, 0) << "as first drawn";
    EXPECT_EQ(logLines().filter(QStringLiteral(" (DBInitAlarmPriSetup)")).size(), 1);
}
