#pragma once
// The one clock of the alert server: wall time for stamps and the report clock, and the timers of the
// engine (intake, report clock, senders, keep-alive). Tests and the senders' tests give the engine a
// FakeAlertClock and run hours of the schedule in fake time; the program gives it the system clock.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>

class ClockTimer;
class QTimer;

class AlertClock : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The current local date and time.
    virtual QDateTime now() const = 0;

protected:
    friend class ClockTimer;
    // A timer's interval or enabled state changed; a fake clock re-plans it, the system clock lets the
    // timer's own QTimer run.
    virtual void timerChanged(ClockTimer *) { }
    virtual void timerGone(ClockTimer *) { }
    virtual bool drivesTimers() const { return false; }
};

// Wall time of the machine; timers are real QTimers.
class SystemAlertClock : public AlertClock
{
    Q_OBJECT
public:
    using AlertClock::AlertClock;
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// Fake time: starts at a given local date and time and moves only by advance(), firing every timer
// that falls due on the way, in time order (timers due at the same moment in the order they were
// made). A timer started during a tick counts its interval from the tick's moment.
class FakeAlertClock : public AlertClock
{
    Q_OBJECT
public:
    explicit FakeAlertClock(const QDateTime &start, QObject *parent = nullptr);
    QDateTime now() const override { return m_start.addMSecs(m_elapsed); }
    void advance(qint64 ms);
    void advanceTo(const QDateTime &when) { advance(now().msecsTo(when)); }

protected:
    void timerChanged(ClockTimer *timer) override;
    void timerGone(ClockTimer *timer) override;
    bool drivesTimers() const override { return true; }

private:
    QDateTime m_start;
    qint64 m_elapsed = 0;
    QList<ClockTimer *> m_timers; // in order of creation
};

// A timer with the old timer control's rules: it ticks every interval ms while enabled and its interval
// is above 0. Enabling an enabled timer changes nothing; enabling a disabled one, or changing the
// interval, starts the count again.
class ClockTimer : public QObject
{
    Q_OBJECT
public:
    ClockTimer(AlertClock &clock, int intervalMs, bool enabled, QObject *parent = nullptr);
    ~ClockTimer() override;

    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool isRunning() const { return m_enabled && m_interval > 0; }

signals:
    void timeout();

private:
    friend class FakeAlertClock;
    void replan();

    QPointer<AlertClock> m_clock;
    QTimer *m_timer = nullptr; // system clock only
    int m_interval = 0;
    bool m_enabled = false;
    qint64 m_due = 0; // fake clock only: elapsed ms of the next tick
};
