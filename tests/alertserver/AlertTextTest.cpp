// Taking alert strings apart and the message text built from them.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "EngineFixture.h"
#include "alertserver/engine/AlertLog.h"
#include "alertserver/engine/AlertText.h"

namespace
{
QStringList lines(const QString &text)
{
    QStringList out = text.split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}
} // namespace

TEST(AlertText, clientStringGivesTheTwentySevenLinesInOrder)
{
    AlertKeyFields keys;
    const QString text = FormatErrMsg(AlertString(12345), keys, nullptr);
    ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    const QStringList l = lines(text);
    ASSERT_EQ(l.size(), 27);
    EXPECT_EQ(l[0], "Chamber Notification");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[3], "\tAlert ID: 12345");
    EXPECT_EQ(l[5], "\tChamber Name: Oven 3");
    EXPECT_EQ(l[14], "\tError Message: High Limit Alarm");
    EXPECT_EQ(l[15], "\tAlarm Category: CHAMBER_ALARM");
    EXPECT_EQ(l[16], "\tAlarm Time: 03/04/2026 10:00:00 AM");
    EXPECT_EQ(l[18], "\tCH1 Set Point: 85.0");
    EXPECT_EQ(l[26], "\tCH2 Cool/Dehumidify PID: 0");
    for (int i : { 0, 2, 12, 17, 22 })
        EXPECT_FALSE(l[i].startsWith(u'\t')) << i;
    EXPECT_EQ(keys.alertId, "12345");
    EXPECT_EQ(keys.chamberName, "Oven 3");
    EXPECT_EQ(keys.errorMessage, "High Limit Alarm");
    EXPECT_EQ(keys.categoryName, "CHAMBER_ALARM");
    EXPECT_EQ(keys.alarmTime, "03/04/2026 10:00:00 AM");
}

TEST(AlertText, separatorsAndBlanksReadAlike)
{
    AlertKeyFields a, b, c;
    const QString seven = AlertString(9);
    QString pipes = seven, semis = seven;
    pipes.replace(u';', u'|');
    semis.replace(u'|', u';');
    EXPECT_EQ(FormatErrMsg(pipes, a, nullptr), FormatErrMsg(seven, c, nullptr));
    EXPECT_EQ(FormatErrMsg(semis, b, nullptr), FormatErrMsg(seven, c, nullptr));
    // A section of a blank, 17 and a blank is the value 17; two "|" alone are three empty values.
    EXPECT_EQ(AlertValues(QStringLiteral(" 17 |x")).value(0), "17");
    EXPECT_EQ(AlertValues(QStringLiteral("||")), QStringList({ "", "", "" }));
    EXPECT_EQ(AlertValues(QStringLiteral("a;")), QStringList({ "a", "" }));
}

TEST(AlertText, categoryValueToName)
{
    const struct {
        const char *value;
        const char *name;
    } cases[] = {
        { "5005", "CHAMBER_ALARM" },
        { "5", "CHAMBER_ALARM" },
        { "5008", "" },
        { "8", "" },
        { "", "COMM_ERROR" },
        { "5004.5", "COMMAND_PARSE_ERROR" },
        { "5005.5", "PROGRAM_ALARM" },
        { "3", "COMMAND_RESPONSE_ERROR" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        AlertKeyFields keys;
        QStringList v = AlertValues(AlertString(1));
        v[19] = QString::fromLatin1(c.value);
        const QString text = FormatErrMsg(v.join(u'|'), keys, nullptr);
        EXPECT_EQ(keys.categoryName, c.name);
        EXPECT_EQ(lines(text).value(15), QStringLiteral("\tAlarm Category: ") + c.name);
    }
}

TEST(AlertText, shortStringLeavesLinesEmptyTooLongOrOversizedCategoryGivesNoText)
{
    QTemporaryDir dir;
    AlertLog log(dir.path());
    AlertKeyFields keys;
    const QStringList l = lines(FormatErrMsg(QStringLiteral("1|2;Oven"), keys, &log));
    ASSERT_EQ(l.size(), 27);
    EXPECT_EQ(l[6], "\tChamber Description: ");
    EXPECT_EQ(l[15], "\tAlarm Category: COMM_ERROR");

    AlertKeyFields tooMany;
    EXPECT_EQ(FormatErrMsg(AlertString(1) + QStringLiteral("|extra"), tooMany, &log), "");
    EXPECT_EQ(tooMany.alertId, "");
    ASSERT_GE(log.lstStatus.lines().size(), 2);
    EXPECT_EQ(log.lstStatus.lines().at(0), "ErrorHandler 9: Subscript out of range (SplitString)");
    EXPECT_TRUE(log.lstStatus.lines().at(1).endsWith(" (FormatErrMsg)"));

    AlertKeyFields oversized;
    EXPECT_EQ(FormatErrMsg(AlertString(77, 70000), oversized, &log), "");
    EXPECT_EQ(oversized.alertId, "77");
    EXPECT_EQ(oversized.categoryName, "");
    EXPECT_EQ(log.lstStatus.lines().at(2), "ErrorHandler 6: Overflow (SplitString)");
}

TEST(AlertText, timeStampAndNameTables)
{
    EXPECT_EQ(FTimeStamp(QDateTime(QDate(2006, 12, 21), QTime(16, 5, 9))), "12/21/2006  16:05:09");
    EXPECT_EQ(FTimeStamp(QDateTime(QDate(2007, 1, 2), QTime(0, 0, 5))), "01/02/2007  00:00:05");
    EXPECT_EQ(
        ParseTimeStamp(QStringLiteral("01/02/2007  00:00:05")), QDateTime(QDate(2007, 1, 2), QTime(0, 0, 5)));
    EXPECT_EQ(FWeekdayIndex(QStringLiteral("sunday")), 0);
    EXPECT_EQ(FWeekdayIndex(QStringLiteral("Daily")), 7);
    EXPECT_EQ(FWeekdayName(8), "");
    EXPECT_EQ(FCategoryIndex(QString()), 0);
    EXPECT_EQ(FPeriodName(-1), "None");
    EXPECT_EQ(FPeriodName(4), "");
    EXPECT_EQ(FPriorityName(3), "Ignore");
}
