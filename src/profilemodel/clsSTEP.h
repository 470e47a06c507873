#pragma once
// One step of a profile: its number, its type and 23 parameters whose meaning depends on the type.
//
// StepType: 0 Ramp, 1 Loop, 2 Hold, 3 Start, 4 Stop.
// Args (32-bit floats; -1000 = unset):
//   Ramp   0, 1 set points of channel 1 and 2 (internal units: Celsius on a temperature channel;
//                -1000 = channel not controlled), 2..4 ramp hours, minutes, seconds, 5..10 events 1-6
//                (0 off, 1 on)
//   Hold   11, 12 values of channel 1 and 2 to wait for (-1000 = don't wait), 13..15 hold hours,
//                minutes, seconds, 16 wait for the external input (-1000 no, 0 open, 1 closed)
//   Loop   17 step number to jump to, 18 number of jumps (-1 = forever)
//   Start  19..21 delay before the rest runs: days, hours, minutes
//   Stop   22 stop mode (0 outputs off, 1 run steady state)
// Every index a type does not use holds -1000 in the steps the editor builds.
#include <QtGlobal>

#include <array>

class clsSTEP
{
public:
    static constexpr int kArgCount = 23;
    static constexpr float kUnset = -1000.0f;

    enum Type : qint16 { Ramp = 0, Loop = 1, Hold = 2, Start = 3, Stop = 4 };

    // A new step is blank (see Init).
    clsSTEP() { Init(); }

    qint16 StepType() const { return m_stepType; }
    void setStepType(qint16 type) { m_stepType = type; }
    qint16 StepNum() const { return m_stepNum; }
    void setStepNum(qint16 num) { m_stepNum = num; }

    // An index outside 0..22 throws std::out_of_range: the caller reports it as its own failure.
    float Args(int index) const;
    void setArgs(int index, float value);

    // Copies number, type and all 23 Args of other into this step.
    void setStep(const clsSTEP &other) { *this = other; }
    // A copy of this step.
    clsSTEP Step() const { return *this; }

    // Blank: StepNum -1, StepType 4 (Stop), every Args -1000.
    void Init();

    bool operator==(const clsSTEP &) const = default;

private:
    qint16 m_stepNum = -1;
    qint16 m_stepType = Stop;
    std::array<float, kArgCount> m_args {};
};
