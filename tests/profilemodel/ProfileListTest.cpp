#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

#include "profilemodel/clsProfileList.h"

namespace
{

clsSTEP makeStep(qint16 type, std::initializer_list<std::pair<int, float>> args = {})
{
    clsSTEP s;
    s.setStepType(type);
    for (const auto &[i, v] : args)
        s.setArgs(i, v);
    return s;
}

// A list of n steps whose Args 0 holds the step's original position, so moves can be followed.
void fill(clsProfileList &list, int n)
{
    for (int i = 1; i <= n; ++i)
        ASSERT_EQ(list.AddStep(makeStep(clsSTEP::Ramp, { { 0, float(i) } })), i);
}

// Args 0 of every step in order, and a check that StepNum equals position throughout.
std::vector<int> order(const clsProfileList &list)
{
    std::vector<int> out;
    clsSTEP s;
    for (qint16 p = 1; p <= list.StepCount(); ++p) {
        EXPECT_EQ(list.GetStep(p, s), 1);
        EXPECT_EQ(s.StepNum(), p);
        out.push_back(int(s.Args(0)));
    }
    return out;
}

const QString kStopTail
    = QStringLiteral(",4,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,"
                     "-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,-1000,0\r");

} // namespace

TEST(ProfileData, handOffTextOfATableOfProfiles)
{
    struct Case {
        const char *name;
        std::vector<clsSTEP> steps;
        QString expected;
    };
    const std::vector<Case> cases {
        { "empty list gives empty text", {}, QString() },
        { "one ramp gains a stop line",
            { makeStep(
                0, { { 0, 25.5f }, { 2, 1 }, { 5, 0 }, { 6, 1 }, { 7, 0 }, { 8, 0 }, { 9, 0 }, { 10, 0 } }) },
            QStringLiteral("1,0,25.5,-1000,1,-1000,-1000,0,1,0,0,0,0") + QStringLiteral(",-1000").repeated(12)
                + QStringLiteral("\r2") + kStopTail },
        { "last step a stop adds nothing",
            { makeStep(2, { { 11, 0.5f }, { 16, 0 } }), makeStep(4, { { 22, 1 } }) },
            QStringLiteral("1,2") + QStringLiteral(",-1000").repeated(11)
                + QStringLiteral(",0.5,-1000,-1000,-1000,-1000,0") + QStringLiteral(",-1000").repeated(6)
                + QStringLiteral("\r2,4") + QStringLiteral(",-1000").repeated(22) + QStringLiteral(",1\r") },
        { "floats keep seven digits, small ones go to exponent form",
            { makeStep(1, { { 17, 33.3f }, { 18, -0.25f } }),
                makeStep(3, { { 19, 0.00001f }, { 20, 1234567.8f } }) },
            QStringLiteral("1,1") + QStringLiteral(",-1000").repeated(17)
                + QStringLiteral(",33.3,-0.25,-1000,-1000,-1000,-1000\r") + QStringLiteral("2,3")
                + QStringLiteral(",-1000").repeated(19) + QStringLiteral(",1E-05,1234568,-1000,-1000\r3")
                + kStopTail },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsProfileList list;
        for (const clsSTEP &s : c.steps)
            list.AddStep(s);
        const QString text = list.ProfileData();
        EXPECT_EQ(text, c.expected);
        EXPECT_FALSE(text.contains(u'\n'));
        const QStringList lines = text.split(u'\r');
        EXPECT_TRUE(lines.back().isEmpty());
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            EXPECT_EQ(lines[i].split(u',').size(), 25) << lines[i].toStdString();
    }
}

TEST(ProfileList, addAndInsertRefuseAFullListWithoutChange)
{
    clsProfileList list;
    fill(list, 999);
    EXPECT_EQ(list.AddStep(makeStep(clsSTEP::Hold)), 1000);
    const QString before = list.ProfileData();
    EXPECT_EQ(list.AddStep(makeStep(clsSTEP::Hold)), -1);
    EXPECT_EQ(list.InsertStep(1, makeStep(clsSTEP::Hold)), 0);
    EXPECT_EQ(list.InsertStep(500, makeStep(clsSTEP::Hold)), 0);
    EXPECT_EQ(list.InsertStep(1001, makeStep(clsSTEP::Hold)), 0);
    EXPECT_EQ(list.StepCount(), 1000);
    EXPECT_EQ(list.ProfileData(), before);
}

TEST(ProfileList, insertPositions)
{
    clsProfileList list;
    fill(list, 3);
    EXPECT_EQ(list.InsertStep(0, makeStep(0)), 0);
    EXPECT_EQ(list.InsertStep(5, makeStep(0)), 0);
    EXPECT_EQ(order(list), (std::vector<int> { 1, 2, 3 }));

    EXPECT_EQ(list.InsertStep(1, makeStep(0, { { 0, 9 } })), 1);
    EXPECT_EQ(order(list), (std::vector<int> { 9, 1, 2, 3 }));
    EXPECT_EQ(list.InsertStep(5, makeStep(0, { { 0, 7 } })), 1); // StepCount + 1 appends
    EXPECT_EQ(order(list), (std::vector<int> { 9, 1, 2, 3, 7 }));
}

TEST(ProfileList, deleteRenumbersAndRefusesOutOfRange)
{
    clsProfileList list;
    fill(list, 1000);
    EXPECT_EQ(list.DeleteStep(0), 0);
    EXPECT_EQ(list.DeleteStep(1001), 0);
    EXPECT_EQ(list.DeleteStep(1), 1);
    const std::vector<int> got = order(list);
    ASSERT_EQ(got.size(), 999u);
    EXPECT_EQ(got.front(), 2);
    EXPECT_EQ(got.back(), 1000);
}

TEST(ProfileList, getAndSetCopyAndRefuseOutOfRange)
{
    clsProfileList list;
    fill(list, 2);
    clsSTEP mine = makeStep(clsSTEP::Start, { { 19, 3 } });
    mine.setStepNum(2);
    EXPECT_EQ(list.SetStep(2, mine), 1);
    mine.setArgs(19, 99); // the list holds its own copy
    clsSTEP back;
    EXPECT_EQ(list.GetStep(2, back), 1);
    EXPECT_EQ(back.StepType(), clsSTEP::Start);
    EXPECT_EQ(back.Args(19), 3.0f);

    clsSTEP untouched = makeStep(clsSTEP::Loop, { { 17, 5 } });
    const clsSTEP copy = untouched;
    EXPECT_EQ(list.GetStep(0, untouched), 0);
    EXPECT_EQ(list.GetStep(3, untouched), 0);
    EXPECT_EQ(list.SetStep(3, untouched), 0);
    EXPECT_EQ(untouched, copy);
}

TEST(ProfileList, loopKeepsItsJumpTargetWhenStepsMove)
{
    clsProfileList list;
    fill(list, 3);
    list.AddStep(makeStep(clsSTEP::Loop, { { 17, 2 }, { 18, 1 } }));
    list.InsertStep(1, makeStep(clsSTEP::Hold));
    clsSTEP loop;
    list.GetStep(5, loop);
    EXPECT_EQ(loop.StepType(), clsSTEP::Loop);
    EXPECT_EQ(loop.Args(17), 2.0f);
    list.DeleteStep(1);
    list.DeleteStep(1);
    list.GetStep(3, loop);
    EXPECT_EQ(loop.Args(17), 2.0f);
}

TEST(ProfileList, moveLandsInFrontOfTheTargetRow)
{
    struct Case {
        int count, from, target, newPos;
        std::vector<int> expected;
    };
    const std::vector<Case> cases {
        { 5, 5, 2, 2, { 1, 5, 2, 3, 4 } },
        { 5, 2, 5, 4, { 1, 3, 4, 2, 5 } },
        { 5, 2, 6, 5, { 1, 3, 4, 5, 2 } }, // below the last row
        { 5, 3, 3, 3, { 1, 2, 3, 4, 5 } },
        { 5, 3, 4, 3, { 1, 2, 3, 4, 5 } }, // in front of its own successor
        { 5, 0, 2, 0, { 1, 2, 3, 4, 5 } },
        { 5, 2, 7, 0, { 1, 2, 3, 4, 5 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.target);
        clsProfileList list;
        fill(list, c.count);
        EXPECT_EQ(list.MoveStep(qint16(c.from), qint16(c.target)), c.newPos);
        EXPECT_EQ(order(list), c.expected);
    }
}

TEST(ProfileList, moveOnAFullListLosesAndDuplicatesNothing)
{
    clsProfileList list;
    fill(list, 1000);
    EXPECT_EQ(list.MoveStep(1000, 1), 1);
    EXPECT_EQ(list.MoveStep(2, 1001), 1000);
    const std::vector<int> got = order(list);
    ASSERT_EQ(got.size(), 1000u);
    EXPECT_EQ(got[0], 1000);
    EXPECT_EQ(got[1], 2);
    EXPECT_EQ(got[999], 1);
    std::vector<int> sorted = got;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(sorted[size_t(i)], i + 1);
}

TEST(ProfileStep, blankStepAndArgsBounds)
{
    clsSTEP s;
    EXPECT_EQ(s.StepNum(), -1);
    EXPECT_EQ(s.StepType(), clsSTEP::Stop);
    for (int i = 0; i < clsSTEP::kArgCount; ++i)
        EXPECT_EQ(s.Args(i), -1000.0f);
    EXPECT_THROW(s.Args(23), std::out_of_range);
    EXPECT_THROW(s.setArgs(-1, 0), std::out_of_range);
}
