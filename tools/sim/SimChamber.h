#pragma once
// The chamber a simulated controller drives: two channels whose readings move toward their set
// points at a fixed rate, the chamber's on/off state, its events, and a stored profile that runs step
// by step. Temperatures are kept in degrees C; the controller models convert for their displays.
#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>

struct SimChannel {
    double pv = 23.0;
    double sp = 23.0;
    double low = -70.0, high = 180.0;
    bool on = true;
};

// One step of a received profile, as far as the controller's own step format tells it. A target that
// the step does not set is NaN (the set point stays); a step without a time lasts the default time.
struct SimStep {
    int number = 0;
    double target[2] = { NAN, NAN };
    double seconds = -1;
    QString text; // what arrived for the step, for the profile report
};

class SimChamber
{
public:
    enum class Run { Idle, Running, Holding };
    // What the second channel measures; decides whether its values are converted to degrees F.
    enum class Channel2 { Temperature, Humidity, Pressure };

    SimChannel ch[2];
    Channel2 ch2Kind = Channel2::Humidity;
    bool on = true; // the chamber runs (controller output enabled)
    bool unitF = false;
    bool events[8] = {};
    bool extra[4] = {}; // model-specific on/off points (levels, drier ...)
    int aux[3] = {}; // auxiliary output groups
    double ambient = 23.0;
    double rate = 1.0; // units per second a reading moves toward its set point
    double timeScale = 1.0; // profile seconds per real second
    double defaultStepSeconds = 60.0;

    // The profile received last: the commands as they arrived and the steps made of them.
    QStringList received;
    QList<SimStep> steps;
    QString profileName;
    bool profileComplete = false; // the download's end command arrived (models that send one)

    Run run = Run::Idle;
    int stepIndex = -1; // index into steps while a run is active
    double stepElapsed = 0; // profile seconds into the current step

    // Advances the chamber by dt real seconds.
    void tick(double dt);

    // Profile reception and run control.
    void beginProfile();
    void receive(const QString &command) { received << command; }
    bool start(int fromStep = 1);
    void hold();
    void resume();
    void stop();
    bool running() const { return run != Run::Idle; }
    int currentStepNumber() const;
    double stepRemainingSeconds() const;

    // Heat / cool output of a channel in percent (0..100), from how far the reading is off.
    double heat(int c) const;
    double cool(int c) const;

    // Display-unit conversions: channel 1 is a temperature, channel 2 follows ch2Kind.
    bool isTemperature(int c) const { return c == 0 || ch2Kind == Channel2::Temperature; }
    double toDisplay(int c, double v) const { return unitF && isTemperature(c) ? v * 9.0 / 5.0 + 32.0 : v; }
    double fromDisplay(int c, double v) const
    {
        return unitF && isTemperature(c) ? (v - 32.0) * 5.0 / 9.0 : v;
    }
    void setSetPoint(int c, double displayValue) { ch[c].sp = fromDisplay(c, displayValue); }

    // One line per fact, for the simulator's "state" and "profile" reports.
    QString stateLine() const;
    QStringList profileLines() const;

private:
    double m_stepStart[2] = { 0, 0 };
    void enterStep(int index);
};
