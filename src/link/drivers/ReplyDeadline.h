#pragma once
// The reply time-out of the command a driver has out: a deadline the driver checks where it looks
// anyway (its poll tick, an arrival), instead of a timer started and stopped for every exchange. A
// time-out is reported on the first tick after the deadline, as it was on the first tick after a
// timer fired.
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
