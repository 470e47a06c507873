#include "platform/YieldingWait.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

bool YieldUntil(const std::function<bool()> &done, int boundMs)
{
    QDeadlineTimer deadline(qMax(0, boundMs), Qt::PreciseTimer);
    QEventLoop loop;
    // Wakes the blocking event wait when the bound expires with nothing else happening. A timer may
    // fire a little early; it is re-armed for the rest so the wait never blocks past its bound.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake, &QTimer::timeout, &loop, [] {});
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        if (!wake.isActive())
            wake.start(qMax<qint64>(1, deadline.remainingTime()));
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
