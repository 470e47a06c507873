#include "profilemodel/ProfileGraph.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "profilemodel/EditorError.h"
#include "platform/TextRules.h"

bool ProfileGraphWalk::ResetGraphStepList()
{
    GraphStepPos = 0;
    GraphStepList.fill(Entry {});
    return true;
}

bool ProfileGraphWalk::GetNextDrawStep(const clsProfileList &list, clsSTEP &tstep, bool updateCounter)
{
    try {
        int pos = GraphStepPos;
        bool result = false;
        for (int fetched = 1;; ++fetched) {
            if (fetched > kMaxFetches) {
                if (onEndlessLoop)
                    onEndlessLoop();
                return false;
            }
            ++pos;
            if (pos > std::numeric_limits<qint16>::max())
                throw std::overflow_error("Overflow");
            if (list.GetStep(static_cast<qint16>(pos), tstep) == 0) {
                result = false;
                break;
            }
            if (tstep.StepType() != clsSTEP::Loop) {
                result = true;
                break;
            }
            Entry *entry = nullptr;
            for (Entry &e : GraphStepList)
                if (e.StepNum == tstep.StepNum()) {
                    entry = &e;
                    break;
                }
            if (entry) {
                if (entry->Passes < tstep.Args(18)) {
                    if (updateCounter)
                        ++entry->Passes;
                    pos = CheckedInt16(static_cast<double>(tstep.Args(17)) - 1);
                } else if (updateCounter) {
                    *entry = Entry {};
                }
                continue;
            }
            Entry *free = nullptr;
            for (Entry &e : GraphStepList)
                if (e.StepNum == 0) {
                    free = &e;
                    break;
                }
            if (!free) {
                result = false;
                break;
            }
            if (updateCounter)
                *free = Entry { tstep.StepNum(), 1 };
            pos = CheckedInt16(static_cast<double>(tstep.Args(17)) - 1);
        }
        if (updateCounter)
            GraphStepPos = static_cast<qint16>(pos);
        return result;
    } catch (const std::exception &e) {
        const EditorErrorInfo info = EditorErrorOf(e);
        if (onError)
            onError(info.number, info.description);
        return false;
    }
}

namespace
{

bool unset(float v)
{
    return IsUnsetField(v);
}

// Whole seconds of a step's time fields (an unset field counts as 0).
qint64 part(float v, qint64 scale)
{
    if (unset(v))
        return 0;
    const double whole = std::floor(static_cast<double>(v));
    if (!std::isfinite(whole) || std::fabs(whole) > std::numeric_limits<qint32>::max())
        throw std::overflow_error("Overflow");
    return static_cast<qint64>(whole) * scale;
}

qint64 length(const clsSTEP &s, int seconds, int minutes, int hours)
{
    return part(s.Args(seconds), 1) + part(s.Args(minutes), 60) + part(s.Args(hours), 3600);
}

} // namespace

void DrawProfileGraph(const clsProfileList &list, const ProfileDisplay &display, ProfileGraphWalk &walk,
    ProfileGraphDrawing &drawing, const QDateTime &now)
{
    drawing = ProfileGraphDrawing {};
    drawing.GraphStart = now;
    qint64 t = 0;
    std::array<float, 2> last { clsSTEP::kUnset, clsSTEP::kUnset };
    std::array<float, 2> prev = last;
    std::array<float, 2> drawn { 0, 0 };
    bool pointDrawn = false;
    bool borrow = false;
    auto &pts = drawing.points;
    const auto add = [&pts](qint64 at) {
        pts.push_back(GraphPoint { at, {}, {} });
        return pts.size() - 1;
    };
    const auto setValue = [&pts](size_t idx, int ch, double v) {
        pts[idx].state[size_t(ch)] = GraphPoint::Value;
        pts[idx].value[size_t(ch)] = v;
    };
    const auto setEmpty = [&pts](size_t idx, int ch) { pts[idx].state[size_t(ch)] = GraphPoint::Empty; };
    // A step of zero length is drawn 1 s long and the next step of some length 1 s shorter, so the
    // total stays right.
    const auto zeroLength = [&borrow](qint64 d) {
        if (d == 0) {
            borrow = true;
            return qint64(1);
        }
        if (borrow) {
            borrow = false;
            return d - 1;
        }
        return d;
    };

    size_t idx = add(0);
    setEmpty(idx, 0);
    setEmpty(idx, 1);
    walk.ResetGraphStepList();
    clsSTEP step;
    while (walk.GetNextDrawStep(list, step, true)) {
        switch (step.StepType()) {
        case clsSTEP::Ramp: {
            const qint64 d = zeroLength(length(step, 4, 3, 2));
            prev = last;
            last = { step.Args(0), step.Args(1) };
            for (int ch = 0; ch < 2; ++ch) {
                if (unset(last[size_t(ch)]))
                    continue;
                const float v = FConvertTemp(display, last[size_t(ch)], qint16(ch + 1));
                drawing.GraphMax = std::max(drawing.GraphMax, v);
                drawing.GraphMin = std::min(drawing.GraphMin, v);
            }
            std::array<float, 2> next { clsSTEP::kUnset, clsSTEP::kUnset };
            clsSTEP ahead;
            if (walk.GetNextDrawStep(list, ahead, false))
                next = { ahead.Args(0), ahead.Args(1) };
            bool isolated = false;
            for (size_t ch = 0; ch < 2; ++ch)
                isolated = isolated || (unset(prev[ch]) && !unset(last[ch]) && unset(next[ch]))
                    || (!unset(prev[ch]) && unset(last[ch]) && !unset(next[ch]));
            bool mid = false;
            if (isolated && pointDrawn && d / 2 > 1) {
                idx = add(t + d / 2);
                mid = true;
            }
            t += d;
            idx = add(t);
            pointDrawn = true;
            for (int ch = 0; ch < 2; ++ch) {
                const size_t c = size_t(ch);
                if (!unset(last[c])) {
                    if (unset(prev[c]))
                        setValue(
                            mid ? idx - 2 : idx - 1, ch, FConvertTemp(display, drawn[c], qint16(ch + 1)));
                    setValue(idx, ch, FConvertTemp(display, last[c], qint16(ch + 1)));
                    drawn[c] = last[c];
                } else {
                    if (mid)
                        setEmpty(idx - 1, ch);
                    setEmpty(idx, ch);
                }
            }
            break;
        }
        case clsSTEP::Hold: {
            t += zeroLength(length(step, 15, 14, 13));
            idx = add(t);
            pointDrawn = true;
            for (int ch = 0; ch < 2; ++ch) {
                if (!unset(last[size_t(ch)]))
                    setValue(idx, ch, FConvertTemp(display, last[size_t(ch)], qint16(ch + 1)));
                else
                    setEmpty(idx, ch);
            }
            break;
        }
        case clsSTEP::Start:
            // The delay before the rest of the profile runs: days, hours and minutes.
            t += part(step.Args(19), 86400) + part(step.Args(20), 3600) + part(step.Args(21), 60);
            idx = add(t);
            setEmpty(idx, 0);
            setEmpty(idx, 1);
            break;
        default:
            // A Stop draws nothing; the steps after it are drawn too.
            break;
        }
    }
    drawing.GraphEnd = now.addSecs(t);
    drawing.finished = true;
}
