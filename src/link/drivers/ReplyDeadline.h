#pragma once
// The reply time-out of the command a driver has out: a deadline the driver checks where it looks
// anyway (its poll tick, an arrival), instead of a timer started and stopped for every exchange. A
// time-out is reported on the first tick after the deadline, as it was on the first tick after a
// timer fired.
//
// After a time-out the line is kept quiet for a while (LineGuard). An answer names no command (and on
// a shared port no station) the driver could check it against, so an answer that comes after its
// command timed out would be taken for the next command's, or the next chamber's. Until the guard is
// over no command goes out and what comes in is dropped; an answer up to one time-out late therefore
// reaches nobody.
#include <QDeadlineTimer>

class ReplyDeadline
{
public:
    void Start(int ms)
    {
        m_deadline = QDeadlineTimer(ms, Qt::PreciseTimer);
        m_armed = true;
    }
    void Stop() { m_armed = false; }
    bool Armed() const { return m_armed; }
    // Armed and past its time.
    bool Passed() const { return m_armed && m_deadline.hasExpired(); }

private:
    QDeadlineTimer m_deadline;
    bool m_armed = false;
};

class LineGuard
{
public:
    // A reply timed out: the line stays quiet for one time-out of the port from now. The guard is
    // fixed, not stretched by what arrives during it, so an outage costs at most one extra time-out
    // per time-out, however the line chatters.
    void Begin(int timeoutMs)
    {
        m_until = QDeadlineTimer(qMax(0, timeoutMs), Qt::PreciseTimer);
        m_on = true;
    }
    void End() { m_on = false; }
    // The guard still holds: send nothing, take nothing.
    bool Holding()
    {
        if (m_on && m_until.hasExpired())
            m_on = false;
        return m_on;
    }

private:
    QDeadlineTimer m_until;
    bool m_on = false;
};
