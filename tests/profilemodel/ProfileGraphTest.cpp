#include <gtest/gtest.h>

#include "profilemodel/ProfileGraph.h"

namespace
{

clsSTEP ramp(float ch1, float ch2, float h, float m, float s)
{
    clsSTEP st;
    st.setStepType(clsSTEP::Ramp);
    st.setArgs(0, ch1);
    st.setArgs(1, ch2);
    st.setArgs(2, h);
    st.setArgs(3, m);
    st.setArgs(4, s);
    return st;
}

clsSTEP hold(float seconds)
{
    clsSTEP st;
    st.setStepType(clsSTEP::Hold);
    st.setArgs(15, seconds);
    return st;
}

clsSTEP loop(float to, float count)
{
    clsSTEP st;
    st.setStepType(clsSTEP::Loop);
    st.setArgs(17, to);
    st.setArgs(18, count);
    return st;
}

constexpr float U = -1000;

// A point as text: "t:ch1/ch2" with a value, "-" for empty, "." for untouched.
QString describe(const ProfileGraphDrawing &d)
{
    QStringList out;
    for (const GraphPoint &p : d.points) {
        QStringList ch;
        for (size_t c = 0; c < 2; ++c)
            ch << (p.state[c] == GraphPoint::Value    ? QString::number(p.value[c])
                    : p.state[c] == GraphPoint::Empty ? QStringLiteral("-")
                                                      : QStringLiteral("."));
        out << QString::number(p.seconds) + u':' + ch.join(u'/');
    }
    return out.join(u' ');
}

struct Drawn {
    ProfileGraphDrawing drawing;
    int endlessMessages = 0;
};

Drawn draw(std::vector<clsSTEP> steps, ProfileDisplay display = { ChannelTemperature, ChannelHumidity, true })
{
    clsProfileList list;
    for (const clsSTEP &s : steps)
        list.AddStep(s);
    Drawn out;
    ProfileGraphWalk walk;
    walk.onEndlessLoop = [&out] { ++out.endlessMessages; };
    DrawProfileGraph(list, display, walk, out.drawing, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    return out;
}

} // namespace

TEST(ProfileGraph, pointsForATableOfProfiles)
{
    struct Case {
        const char *name;
        std::vector<clsSTEP> steps;
        const char *points;
        float min, max;
        qint64 length;
    };
    const std::vector<Case> cases {
        { "empty profile", {}, "0:-/-", 0, 0, 0 },
        { "two ramps on channel 1", { ramp(100, U, 1, U, U), ramp(50, U, U, 30, U) },
            "0:0/- 3600:100/- 5400:50/-", 0, 100, 5400 },
        { "zero-length steps borrow a second", { ramp(10, U, U, U, U), hold(0), ramp(20, U, U, U, 10) },
            "0:0/- 1:10/- 2:10/- 11:20/-", 0, 20, 11 },
        { "loop of two ramps jumped twice", { ramp(10, U, U, U, 10), ramp(20, U, U, U, 10), loop(1, 2) },
            "0:0/- 10:10/- 20:20/- 30:10/- 40:20/- 50:10/- 60:20/-", 0, 20, 60 },
        { "jump count 0 still jumps once", { ramp(10, U, U, U, 10), loop(1, 0) }, "0:0/- 10:10/- 20:10/-", 0,
            10, 20 },
        { "jump to step 0 ends the drawing", { ramp(10, U, U, U, 10), loop(0, 3), ramp(30, U, U, U, 10) },
            "0:0/- 10:10/-", 0, 10, 10 },
        { "uncontrolled ramp of 4 s or more leaves a gap in its middle",
            { ramp(10, 5, U, U, 10), ramp(U, 5, U, U, 10), ramp(30, 5, U, U, 10), ramp(40, 5, U, U, 10) },
            "0:0/0 10:10/5 15:-/. 20:10/5 30:30/5 40:40/5", 0, 40, 40 },
        { "a short uncontrolled ramp is flat",
            { ramp(10, U, U, U, 10), ramp(U, U, U, U, 3), ramp(30, U, U, U, 10), ramp(40, U, U, U, 10) },
            "0:0/- 10:10/- 13:10/- 23:30/- 33:40/-", 0, 40, 33 },
        { "negative set point widens the axis", { ramp(-40, U, U, U, 5) }, "0:0/- 5:-40/-", -40, 0, 5 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn d = draw(c.steps);
        EXPECT_EQ(describe(d.drawing), QLatin1String(c.points));
        EXPECT_EQ(d.drawing.GraphMin, c.min);
        EXPECT_EQ(d.drawing.GraphMax, c.max);
        EXPECT_TRUE(d.drawing.finished);
        EXPECT_EQ(d.drawing.GraphStart.secsTo(d.drawing.GraphEnd), c.length);
        EXPECT_EQ(d.endlessMessages, 0);
    }
}

TEST(ProfileGraph, fahrenheitConvertsOnlyTemperatureChannels)
{
    const Drawn d = draw({ ramp(100, 50, U, U, 10) }, { ChannelTemperature, ChannelHumidity, false });
    EXPECT_EQ(describe(d.drawing), QStringLiteral("0:32/0 10:212/50"));
    EXPECT_EQ(d.drawing.GraphMax, 212.0f);
}

TEST(ProfileGraph, endlessLoopsStopWithAMessage)
{
    // A loop to itself: 98 passes go without a message, 99 and more hit the fetch limit.
    EXPECT_EQ(draw({ hold(5), loop(2, 98) }).endlessMessages, 0);
    const Drawn endless = draw({ hold(5), loop(2, 99) });
    EXPECT_EQ(endless.endlessMessages, 1);
    EXPECT_TRUE(endless.drawing.finished);

    // The look-ahead of a ramp just before such a loop records no jumps and never leaves it.
    EXPECT_GE(draw({ ramp(10, U, U, U, 5), loop(2, 1) }).endlessMessages, 1);
}

TEST(ProfileGraph, walkTableRecordsOnlyWhenAsked)
{
    clsProfileList list;
    list.AddStep(ramp(1, U, U, U, 1));
    list.AddStep(loop(1, 1));
    ProfileGraphWalk walk;
    clsSTEP s;
    ASSERT_TRUE(walk.GetNextDrawStep(list, s, true));
    EXPECT_EQ(walk.GraphStepPos, 1);
    ASSERT_TRUE(walk.GetNextDrawStep(list, s, false));
    EXPECT_EQ(walk.GraphStepPos, 1);
    EXPECT_EQ(walk.GraphStepList[0].StepNum, 0);
    ASSERT_TRUE(walk.GetNextDrawStep(list, s, true)); // jumps back to step 1
    EXPECT_EQ(walk.GraphStepPos, 1);
    EXPECT_EQ(walk.GraphStepList[0].StepNum, 2);
    EXPECT_EQ(walk.GraphStepList[0].Passes, 1);
    EXPECT_FALSE(walk.GetNextDrawStep(list, s, true)); // loop done, end of list
    EXPECT_EQ(walk.GraphStepList[0].StepNum, 0);
}
