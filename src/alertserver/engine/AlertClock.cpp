#include "alertserver/engine/AlertClock.h"

#include <QTimer>

FakeAlertClock::FakeAlertClock(const QDateTime &start, QObject *parent)
    : AlertClock(parent)
    , m_start(start)
{
}

void FakeAlertClock::advance(qint64 ms)
{
    const qint64 target = m_elapsed + qMax<qint64>(0, ms);
    for (;;) {
        ClockTimer *next = nullptr;
        for (ClockTimer *t : std::as_const(m_timers))
            if (t->isRunning() && t->m_due <= target && (!next || t->m_due < next->m_due))
                next = t;
        if (!next)
            break;
        m_elapsed = next->m_due;
        next->m_due += next->m_interval;
        emit next->timeout();
    }
    m_elapsed = target;
}

void FakeAlertClock::timerChanged(ClockTimer *timer)
{
    if (!m_timers.contains(timer))
        m_timers.append(timer);
    timer->m_due = m_elapsed + timer->m_interval;
}

void FakeAlertClock::timerGone(ClockTimer *timer)
{
    m_timers.removeAll(timer);
}

ClockTimer::ClockTimer(AlertClock &clock, int intervalMs, bool enabled, QObject *parent)
    : QObject(parent)
    , m_clock(&clock)
    , m_interval(intervalMs)
    , m_enabled(enabled)
{
    if (!clock.drivesTimers()) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
    }
    replan();
}

ClockTimer::~ClockTimer()
{
    if (m_clock)
        m_clock->timerGone(this);
}

void ClockTimer::setInterval(int ms)
{
    m_interval = qMax(0, ms);
    replan();
}

void ClockTimer::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    replan();
}

void ClockTimer::replan()
{
    if (m_timer) {
        if (isRunning())
            m_timer->start(m_interval);
        else
            m_timer->stop();
    } else if (m_clock) {
        m_clock->timerChanged(this);
    }
}
