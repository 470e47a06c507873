// The trend chart's ring buffer of samples.
#include <gtest/gtest.h>

#include <QStringList>

#include "coreui/MsgBox.h"
#include "logging/clsPointBuffer.h"

namespace
{

struct Case {
    const char *name;
    qint32 capacity; // -1: a new buffer, never sized
    std::vector<float> samples;
    qint32 count;
    std::vector<std::pair<qint32, float>> reads; // position, expected sample
    std::vector<float> all;
};

const Case kCases[] = {
    { "newBuffer_isEmpty", -1, {}, 0, { { 0, -1000 }, { 10, -1000 } }, {} },
    { "oneSampleOfAnHour_readsItThenZerosThenNothing", 3600, { 21.5f }, 1,
        { { 0, 21.5f }, { 1, 0 }, { 3600, 0 }, { 3601, -1000 } }, { 21.5f } },
    { "exactlyFull_keepsAllInOrder", 3, { 1, 2, 3 }, 3, { { 0, 1 }, { 2, 3 }, { 3, 1 } }, { 1, 2, 3 } },
    { "oneOverFull_dropsTheOldest", 3, { 1, 2, 3, 4 }, 3, { { 0, 2 }, { 1, 3 }, { 2, 4 }, { 3, 2 } },
        { 2, 3, 4 } },
    { "wrappedTwice_staysInOrder", 3, { 1, 2, 3, 4, 5, 6, 7, 8 }, 3, { { 0, 6 }, { 1, 7 }, { 2, 8 } },
        { 6, 7, 8 } },
    { "capacityOne_isFullAfterOneAndKeepsTheNewest", 1, { 5, 6, 7 }, 1, { { 0, 7 }, { 1, 7 }, { 2, -1000 } },
        { 7 } },
};

struct PointBufferCases : ::testing::TestWithParam<Case> {
};

TEST_P(PointBufferCases, countReadsAndCopy)
{
    const Case &c = GetParam();
    clsPointBuffer b;
    if (c.capacity >= 0)
        b.SetBufferSize(c.capacity);
    for (float s : c.samples)
        b.AddPoint(s);
    EXPECT_EQ(b.GetPointsCount(), c.count);
    for (const auto &[pos, want] : c.reads) {
        SCOPED_TRACE(pos);
        EXPECT_FLOAT_EQ(b.GetPoint(pos), want);
    }
    const QList<float> all = b.GetAllPoints();
    EXPECT_EQ(std::vector<float>(all.begin(), all.end()), c.all);
}

INSTANTIATE_TEST_SUITE_P(Table, PointBufferCases, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case> &i) { return std::string(i.param.name); });

TEST(PointBufferTest, resetEmptiesAFullBufferAndKeepsItsCapacity)
{
    clsPointBuffer b;
    b.SetBufferSize(3);
    for (float s : { 1.f, 2.f, 3.f, 4.f })
        b.AddPoint(s);
    b.ResetBuffer();
    EXPECT_EQ(b.GetPointsCount(), 0);
    EXPECT_FLOAT_EQ(b.GetPoint(0), -1000);
    EXPECT_TRUE(b.GetAllPoints().isEmpty());
    EXPECT_EQ(b.Capacity(), 3);
    // The next sample starts over at position 0, and nothing of the old ones shows through.
    b.AddPoint(9);
    EXPECT_FLOAT_EQ(b.GetPoint(0), 9);
    EXPECT_FLOAT_EQ(b.GetPoint(1), 0);
    EXPECT_EQ(b.GetAllPoints(), QList<float>({ 9 }));
}

TEST(PointBufferTest, resizingDropsEverySample)
{
    clsPointBuffer b;
    b.SetBufferSize(5);
    for (float s : { 1.f, 2.f, 3.f })
        b.AddPoint(s);
    b.SetBufferSize(4320);
    EXPECT_EQ(b.GetPointsCount(), 0);
    EXPECT_EQ(b.Capacity(), 4320);
    b.AddPoint(8);
    EXPECT_FLOAT_EQ(b.GetPoint(2), 0); // the old samples are gone, not merely hidden
}

TEST(PointBufferTest, copyIsIndependentOfTheBuffer)
{
    clsPointBuffer b;
    b.AddPoint(1);
    QList<float> all = b.GetAllPoints();
    all[0] = 42;
    EXPECT_FLOAT_EQ(b.GetPoint(0), 1);
}

TEST(PointBufferTest, refusedSizeIsToldAndLeavesTheBufferAsItWas)
{
    QStringList shown;
    MsgBoxSetHook(
        [&](const QString &, const QString &text, QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            shown.append(text);
            return QMessageBox::Ok;
        });
    clsPointBuffer b;
    b.SetBufferSize(3);
    b.AddPoint(1);
    b.AddPoint(2);
    b.SetBufferSize(-5);
    MsgBoxSetHook({});
    EXPECT_EQ(shown, QStringList({ QStringLiteral("Error resetting buffer size") }));
    EXPECT_EQ(b.Capacity(), 3);
    EXPECT_EQ(b.GetAllPoints(), QList<float>({ 1, 2 }));
}

} // namespace
