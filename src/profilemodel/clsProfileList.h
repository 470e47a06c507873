#pragma once
// A profile in memory: an ordered list of at most 1000 steps, and the text in which a profile leaves
// the editor (ProfileDataString).
//
// Positions are 1-based; the step at position p always has StepNum p. Stores and reads copy values:
// no step object is ever shared between the list and a caller. Insert, delete and move renumber the
// steps and change no Args; in particular a Loop step's jump target (Args 17) is never adjusted.
//
// ProfileDataString: one line per step, 25 fields joined by "," without blanks: StepNum, StepType,
// Args 0..22. Every line, the last included, ends with CR (no LF). Integers are written as their
// digits, Args as the plain text of the 32-bit float with at most 7 significant digits ("25.5",
// "-1000", "0.5", "33.3"). When the last step is not a Stop, one more line follows: the last StepNum
// + 1, "4", "-1000" for Args 0..21 and "0" for Args 22 (stop with outputs off). An empty list gives
// the empty text.
#include <QString>

#include <functional>
#include <vector>

#include "profilemodel/clsSTEP.h"

class clsProfileList
{
public:
    static constexpr qint16 kMaxSteps = 1000;

    // Where an operation reports a failure inside it (the editor shows it in its error box): error
    // number, description and the source text "ClsProfileList.<operation>". Without a report the
    // failure is only traced.
    using ErrorReport = std::function<void(qint32 number, const QString &description, const QString &source)>;

    // All 1000 slots are allocated here, once, and made blank; the list is empty.
    clsProfileList();

    void setErrorReport(ErrorReport report) { m_report = std::move(report); }

    // 1 done, 0 refused (position outside 1..StepCount). The steps after it move forward.
    qint16 DeleteStep(qint16 position);
    // 1 done, 0 refused: position outside 1..StepCount + 1, or a full list (nothing changes then, so
    // no step is ever lost). Position StepCount + 1 appends as AddStep does.
    qint16 InsertStep(qint16 position, const clsSTEP &step);
    // The new step's position, or -1 when the list already holds 1000 steps (nothing changes).
    qint16 AddStep(const clsSTEP &step);
    // 1 done, 0 refused (position outside 1..StepCount). Stores the step's own StepNum unchanged.
    qint16 SetStep(qint16 position, const clsSTEP &step);
    // 1 done, 0 refused (position outside 1..StepCount; the caller's step is left as it was).
    qint16 GetStep(qint16 position, clsSTEP &step) const;
    // Moves the step at from so that it stands in front of the step now at target (target StepCount
    // + 1: to the end), as inserting a copy at target and then deleting the original would, but
    // without needing a free slot, so it works on a full list too. Returns the step's new position,
    // or 0 when from or target is out of range (nothing changes).
    qint16 MoveStep(qint16 from, qint16 target);
    qint16 StepCount() const { return m_count; }

    // Every slot blank, StepCount 0.
    void ResetProfile();
    // Makes step blank.
    void InitSingleStep(clsSTEP &step) const;

    // The ProfileDataString of positions 1..StepCount.
    QString ProfileData() const;

private:
    void report(const std::exception &e, const char *operation) const;

    std::vector<clsSTEP> m_slots; // index 0 is position 1
    qint16 m_count = 0;
    ErrorReport m_report;
};
