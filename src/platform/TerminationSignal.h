#pragma once
#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (the desktop session ending, a process manager, Ctrl+C) into a Qt
// signal on the GUI thread, so that the program shuts down in order instead of dying mid-write. The
// operating system's request to end takes the same path as the old system's "end task".
class TerminationSignal : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignal(QObject *parent = nullptr);
    ~TerminationSignal() override;

signals:
    void terminationRequested(int signalNumber);

private:
    QSocketNotifier *m_notifier = nullptr;
};
