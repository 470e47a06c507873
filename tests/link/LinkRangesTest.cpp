// Ranges, scale divisors and the connect clock.
#include "LinkTestSupport.h"

class LinkRanges : public LinkDb
{
};

TEST_F(LinkRanges, aChangedValueIsAnnouncedOnlyWhileConnected)
{
    AddCmd(1, { 100, QStringLiteral(":A:1:100") });
    clsChamberCntrl &l = MakeLink(1, 1);
    l.ChamberInit();
    LinkEventLog events(l);
    struct Case {
        std::function<void(float)> set;
        int code;
    };
    const Case cases[] = {
        { [&](float v) { l.setTempMode(int(v)); }, 1 },
        { [&](float v) { l.setR1L(v); }, 2 },
        { [&](float v) { l.setR1H(v); }, 3 },
        { [&](float v) { l.setR2L(v); }, 4 },
        { [&](float v) { l.setR2H(v); }, 5 },
        { [&](float v) { l.setTimeBase(int(v)); }, 6 },
    };
    for (const Case &c : cases)
        c.set(0); // learnt while connecting: stored silently
    EXPECT_TRUE(events.take().isEmpty());
    Next(2); // one clean cycle
    ASSERT_EQ(events.take(), QStringList({ "Connected" }));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        c.set(0); // unchanged
        EXPECT_TRUE(events.take().isEmpty());
        c.set(5);
        EXPECT_EQ(events.take(), QStringList({ QStringLiteral("Parm%1").arg(c.code) }));
    }
    EXPECT_EQ(l.R2H(), 5.0f);
    EXPECT_EQ(l.TimeBase(), 5);
}

TEST_F(LinkRanges, defaultRangesComeFromTheRowOfTheModeAndRangeKind)
{
    const char *insert = "insert into tblAControllerDefaultRanges (ControllerID, Extended, TH, T, "
                         "R1Scale, R2Scale, R1Low, R1High, R2Low, R2High) values (?,?,?,?,?,?,?,?,?,?)";
    Exec(dba, QString::fromLatin1(insert), { 8, 0, -1, 0, 1, 0, -70.0, 180.0, 10.0, 98.0 });
    Exec(dba, QString::fromLatin1(insert), { 8, -1, -1, 0, 2, 1, -73.5, 190.0, 5.0, 95.0 });
    Exec(dba, QString::fromLatin1(insert), { 8, 0, 0, -1, 0, 0, -40.0, 100.0, 0.0, 0.0 });
    clsChamberCntrl &l = MakeLink(8, 1);
    AddCmd(8, { 800, QStringLiteral(":A:1:800") });
    l.ChamberInit();
    Next(2);
    LinkEventLog events(l);

    ASSERT_TRUE(l.FGetDefaultRangeLimits(8, false, QStringLiteral("TH")));
    EXPECT_EQ(l.R1ScaleDiv(), 10);
    EXPECT_EQ(l.R2ScaleDiv(), 1);
    EXPECT_EQ(l.R1L(), -70.0f);
    EXPECT_EQ(l.R1H(), 180.0f);
    EXPECT_EQ(l.R2L(), 10.0f);
    EXPECT_EQ(l.R2H(), 98.0f);
    EXPECT_TRUE(events.names.isEmpty()); // written directly, never announced

    ASSERT_TRUE(l.FGetDefaultRangeLimits(8, true, QStringLiteral("th")));
    EXPECT_EQ(l.R1ScaleDiv(), 100);
    EXPECT_EQ(l.R1L(), -73.5f);

    // No row, or a mode text that is not one of the view's columns: nothing changes.
    for (const char *mode : { "TV", "NOSUCH", "TH] = -1 or [T", "" }) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(l.FGetDefaultRangeLimits(8, true, QString::fromLatin1(mode)));
        EXPECT_EQ(l.R1L(), -73.5f);
    }
    EXPECT_FALSE(l.FGetDefaultRangeLimits(4, false, QStringLiteral("TH")));
}

TEST_F(LinkRanges, connectClock)
{
    clsChamberCntrl l;
    const QDateTime start(QDate(2024, 3, 1), QTime(10, 59, 0));
    l.setCurrentStartTime(start);
    struct Case {
        qint64 seconds;
        QString text;
        float hours;
    };
    const Case cases[] = {
        { 120, "00:00:02:00", 1 }, // 10:59 to 11:01 is one hour change
        { 25 * 3600, "01:01:00:00", 25 },
        { 99 * 86400 + 23 * 3600, "99:23:00:00", 99 * 24 + 23 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        l.setCurrentTime(start.addSecs(c.seconds));
        EXPECT_EQ(l.CurrentConnectTime(), c.text);
        EXPECT_EQ(l.CurrElapseHours(), c.hours);
        EXPECT_EQ(l.CurrentStartTime(), start);
        EXPECT_FALSE(l.CurrElapseDays());
    }
    // At 100 days the clock starts again from this tick and says so once.
    const QDateTime tick = start.addDays(100);
    l.setCurrentTime(tick);
    EXPECT_EQ(l.CurrentStartTime(), tick);
    EXPECT_EQ(l.CurrentConnectTime(), QStringLiteral("00:00:00:00"));
    EXPECT_EQ(l.CurrElapseHours(), 0.0f);
    EXPECT_TRUE(l.CurrElapseDays());
    EXPECT_FALSE(l.CurrElapseDays());
}

TEST_F(LinkRanges, theFirstConnectionDoesNotReportAClockReset)
{
    // The window starts the clock at load, long before any connection; the unset start lies a
    // century back, which restarts the clock at once. The start set by the connection must not
    // then be announced as a 99-day reset.
    clsChamberCntrl l;
    l.setCurrentTime(QDateTime::currentDateTime());
    l.setCurrentStartTime(QDateTime::currentDateTime());
    l.setCurrentTime(QDateTime::currentDateTime().addSecs(1));
    EXPECT_FALSE(l.CurrElapseDays());
}

TEST_F(LinkRanges, everyChamberModeHasItsColumnInTheDefaultRanges)
{
    QSqlQuery q(QSqlDatabase::database(dba));
    ASSERT_TRUE(q.exec(QStringLiteral("select ModeAbbrev from tblSChamberModes")));
    int modes = 0;
    AddCmd(8, { 800, QStringLiteral(":A:1:800") });
    clsChamberCntrl &l = MakeLink(8, 1);
    const char *insert = "insert into tblAControllerDefaultRanges (ControllerID, %1, R1Scale, R2Scale, "
                         "R1Low, R1High, R2Low, R2High) values (8, -1, 0, 0, ?, 1, 0, 1)";
    while (q.next()) {
        const QString abbrev = q.value(0).toString();
        SCOPED_TRACE(abbrev.toStdString());
        Exec(dba, QString::fromLatin1(insert).arg(abbrev), { -++modes });
        ASSERT_TRUE(l.FGetDefaultRangeLimits(8, false, abbrev));
        EXPECT_EQ(l.R1L(), float(-modes));
    }
    EXPECT_EQ(modes, 8);
}
