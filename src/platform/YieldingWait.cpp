#include "YieldingWait.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

bool YieldUntil(const std::function<bool()> &done, int boundMs)
{
    QDeadlineTimer deadline(qMax(0, boundMs));
    QEventLoop loop;
    // Wakes the blocking event wait when the bound expires with nothing else happening.
    QTimer wake;
    wake.setSingleShot(true);
    QObject::connect(&wake, &QTimer::timeout, &loop, [] {});
    wake.start(qMax(0, boundMs));
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
