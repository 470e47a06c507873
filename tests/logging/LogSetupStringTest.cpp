// The log set-up text of a chamber record: read, written back, and the timer interval it gives.
#include <gtest/gtest.h>

#include <limits>

#include "logging/LogSetupString.h"

namespace
{

TEST(LogSetupStringTest, storedTextsRoundTripWithTheCurrentCount)
{
    const struct {
        const char *stored;
        const char *interval;
        std::array<int, 8> boxes;
        const char *count;
        const char *saved;
    } cases[] = {
        { "10,0,0,0,0,0,0,0,0;0", "1.0", {}, "0", "10,0,0,0,0,0,0,0,0;0" },
        { "25,1,1,0,0,0,0,0,0;17", "2.5", { 1, 1 }, "42", "25,1,1,0,0,0,0,0,0;42" },
        { "1,0,0,0,0,0,0,0,1;3", "0.1", { 0, 0, 0, 0, 0, 0, 0, 1 }, "3", "1,0,0,0,0,0,0,0,1;3" },
        { "1000,1,1,1,1,1,1,1,1;65535", "100.0", { 1, 1, 1, 1, 1, 1, 1, 1 }, "65535",
            "1000,1,1,1,1,1,1,1,1;65535" },
        { "3,1,0,1,0,1,0,1,0;9", "0.3", { 1, 0, 1, 0, 1, 0, 1, 0 }, "9", "3,1,0,1,0,1,0,1,0;9" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        const LogSetupFields f = FParseLogSetup(QLatin1String(c.stored));
        EXPECT_EQ(f.intervalText, QLatin1String(c.interval));
        EXPECT_EQ(f.boxes, c.boxes);
        EXPECT_EQ(FFormatLogSetup(f.intervalText, f.boxes, QLatin1String(c.count)), QLatin1String(c.saved));
    }
}

TEST(LogSetupStringTest, incompleteTextReadsMissingFieldsAsZero)
{
    const LogSetupFields f = FParseLogSetup(QStringLiteral("25,1"));
    EXPECT_EQ(f.intervalText, QStringLiteral("2.5"));
    EXPECT_EQ(f.boxes, (std::array<int, 8> { 1 }));
    EXPECT_EQ(FParseLogSetup(QString()).intervalText, QStringLiteral("0.0"));
}

// A stored interval the key pad could not have taken reads as its nearer bound, so the timer's tick
// count cannot wrap; 0 and negative intervals keep their meaning (a row on every tick).
TEST(LogSetupStringTest, outOfRangeStoredIntervalsReadAsTheKeyPadBounds)
{
    const struct {
        const char *stored;
        const char *interval;
        qint32 ticks;
    } cases[] = {
        { "400000000,1,0,0,0,0,0,0,0;0", "100.0", 6000 },
        { "1001,1,0,0,0,0,0,0,0;0", "100.0", 6000 },
        { "1000,1,0,0,0,0,0,0,0;0", "100.0", 6000 },
        { "1e12,1,0,0,0,0,0,0,0;0", "100.0", 6000 },
        { "0.4,1,0,0,0,0,0,0,0;0", "0.1", 6 },
        { "1,1,0,0,0,0,0,0,0;0", "0.1", 6 },
        { "0,1,0,0,0,0,0,0,0;0", "0.0", 0 },
        { "-25,1,0,0,0,0,0,0,0;0", "-2.5", -150 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        const LogSetupFields f = FParseLogSetup(QLatin1String(c.stored));
        EXPECT_EQ(f.intervalText, QLatin1String(c.interval));
        EXPECT_EQ(FLogIntervalTicks(f.intervalText), c.ticks);
    }
    // Even a text that never came from the set-up gives no wrapped count.
    EXPECT_EQ(FLogIntervalTicks(QStringLiteral("40000000.0")), std::numeric_limits<qint32>::max());
    EXPECT_EQ(FLogIntervalTicks(QStringLiteral("-40000000.0")), std::numeric_limits<qint32>::min());
}

TEST(LogSetupStringTest, intervalInTicksIsMinutesTimesSixty)
{
    EXPECT_EQ(FLogIntervalTicks(QStringLiteral("2.5")), 150);
    EXPECT_EQ(FLogIntervalTicks(QStringLiteral("0.1")), 6);
    EXPECT_EQ(FLogIntervalTicks(QStringLiteral("100.0")), 6000);
    EXPECT_EQ(FLogIntervalTicks(QStringLiteral("0.0")), 0);
}

} // namespace
