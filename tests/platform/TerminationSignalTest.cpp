#include <gtest/gtest.h>

#include <QSignalSpy>

#include <csignal>

#include "platform/TerminationSignal.h"

TEST(TerminationSignal, terminateArrivesAsASignalOnTheEventLoop)
{
    TerminationSignal term;
    QSignalSpy spy(&term, &TerminationSignal::terminationRequested);
    ASSERT_EQ(::raise(SIGTERM), 0); // the process survives: the handler only queues the request
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.takeFirst().at(0).toInt(), SIGTERM);
}
