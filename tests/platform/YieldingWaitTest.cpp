#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/YieldingWait.h"

TEST(YieldUntil, endsWhenTheConditionHoldsOrAtItsBound)
{
    bool fired = false;
    QTimer::singleShot(30, [&] { fired = true; });
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(YieldUntil([&] { return fired; }, 5000));
    EXPECT_LT(t.elapsed(), 4000);

    // Nothing at all happens: the wait still ends, and not before its bound.
    for (int bound : { 1, 40, 120 }) {
        SCOPED_TRACE(bound);
        t.restart();
        EXPECT_FALSE(YieldUntil([] { return false; }, bound));
        EXPECT_GE(t.elapsed(), bound);
        EXPECT_LT(t.elapsed(), bound + 3000);
    }
}
