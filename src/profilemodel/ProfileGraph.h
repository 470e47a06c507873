#pragma once
// The profile as a graph over time: the set points of channel 1 and 2 in the display unit, from now
// on, with the profile's loops unrolled. The walk through the steps keeps a table of the loops being
// unrolled and gives up, with a message, when one call fetches more than 100 steps without reaching a
// step that is not a Loop.
#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "profilemodel/ProfileLimits.h"
#include "profilemodel/clsProfileList.h"

class ProfileGraphWalk
{
public:
    static constexpr int kEntries = 200;
    static constexpr int kMaxFetches = 100;
    struct Entry {
        qint16 StepNum = 0; // StepNum of a Loop step; 0 = free
        qint16 Passes = 0; // jumps of that loop already taken
    };

    // Shown when a call fetches more than 100 steps (the editor: "There is an infinate loop in the
    // profile.  Graphing cannot continue.").
    std::function<void()> onEndlessLoop;
    // A failure inside the walk (a jump target beyond the 16-bit range): number and description.
    std::function<void(qint32 number, const QString &description)> onError;

    // Position 0, every entry free. Always true.
    bool ResetGraphStepList();
    // The next step after GraphStepPos that is not a Loop, taking the loops' jumps on the way, copied
    // into tstep. The first time a loop is reached it always jumps, so a jump count n >= 1 gives n
    // jumps and a count of 0 or less one. False at the end of the list, when the table is full, after
    // the endless-loop message, or on a failure. With updateCounter false it only looks ahead.
    bool GetNextDrawStep(const clsProfileList &list, clsSTEP &tstep, bool updateCounter);

    qint16 GraphStepPos = 0;
    std::array<Entry, kEntries> GraphStepList {};
};

struct GraphPoint {
    // Untouched: the drawing neither set nor emptied the channel here (the line passes through).
    enum State : quint8 { Untouched, Value, Empty };
    qint64 seconds = 0; // from GraphStart
    std::array<State, 2> state { Untouched, Untouched };
    std::array<double, 2> value { 0, 0 };
};

struct ProfileGraphDrawing {
    QDateTime GraphStart;
    QDateTime GraphEnd; // null until the drawing finished
    float GraphMin = 0;
    float GraphMax = 0;
    std::vector<GraphPoint> points;
    bool finished = false;
};

// Draws the whole profile anew into drawing, starting at now. Throws on a failure (a value the
// display conversion cannot take, a time beyond range); drawing then holds the points added so far
// and is not finished. The walk's own messages and failures go through walk's callbacks.
void DrawProfileGraph(const clsProfileList &list, const ProfileDisplay &display, ProfileGraphWalk &walk,
    ProfileGraphDrawing &drawing, const QDateTime &now);
