#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace PhysicsPrediction {

// What a cue-ball bounce evaluation kept of its path, so that other cross lines of the
// same shot (same start, cue, pass type and seed, on the same table) are answered
// without running it again.
//
// Until a bounce run stops, its path, contacts and generator draws do not depend on the
// line: the line is read only by the crossing test of the sub-steps after the first
// cushion. A crossing in a sub-step without contact is that frame's last sub-step (it
// takes the rest of the frame); the run then moves one more frame without contact tests,
// in one sub-step whose crossing test may answer again (only on an exact equality, or
// where the path turns back), and stops. So a kept crossing sub-step without contact
// answers a line first crossed there when the kept sub-step after it had no contact
// either: that one is exactly the run's last frame. Any other first crossing (in a
// contact sub-step, or at the end of what is kept) is left to a real run. The kept
// sub-steps are those the run tested before its own line was crossed; a run that never
// crossed its line keeps all of them, and its end answers every line they do not cross.
class WhiteBallBouncePath {
public:
    // The crossing test and its answer, shared with the simulator so both compute the
    // same bits. along: the coordinate tested against the line; other: the one answered.
    static bool Crosses(float line, float alongFrom, float alongTo) {
        return (alongFrom <= line && line <= alongTo) || (alongTo <= line && line <= alongFrom);
    }
    static float CrossingAt(float line, float alongFrom, float otherFrom, float vAlong, float vOther) {
        return otherFrom + vOther * std::fabs((line - alongFrom) / vAlong);
    }

    // One tested sub-step: its start and end along the line's axis, its start on the
    // other axis, whether it was a contact, and the generator after it.
    struct Step {
        float alongFrom = 0.0f;
        float alongTo = 0.0f;
        float otherFrom = 0.0f;
        bool contact = false;
        std::int64_t randAfter = 0;
    };

    struct Answer {
        bool known = false;   // false: run the evaluation
        bool crossed = false; // the evaluation's return value
        float result = 0.0f;
        std::int64_t randAfter = 0; // the generator the evaluation leaves
    };

    // The answer of a run of that line, when what is kept gives it.
    Answer Find(float line) const {
        Answer a;
        if (!kept) {
            return a;
        }
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const Step& s = steps[k];
            if (!Crosses(line, s.alongFrom, s.alongTo)) {
                continue;
            }
            if (s.contact || k + 1 == steps.size() || steps[k + 1].contact) {
                return a;
            }
            const Step& last = steps[k + 1];
            a.known = true;
            a.crossed = true;
            a.result = CrossingAt(line, s.alongFrom, s.otherFrom, vAlong, vOther);
            if (Crosses(line, last.alongFrom, last.alongTo)) {
                a.result = CrossingAt(line, last.alongFrom, last.otherFrom, vAlong, vOther);
            }
            // No contact test in the last frame, so no draw there.
            a.randAfter = s.randAfter;
            return a;
        }
        if (complete) {
            a.known = true;
            a.crossed = endCrossed;
            a.result = endResult;
            a.randAfter = endRand;
        }
        return a;
    }

    void Clear() {
        steps.clear();
        kept = complete = endCrossed = false;
        vAlong = vOther = endResult = 0.0f;
        endRand = 0;
    }

    // Filled by the evaluation that keeps it.
    std::vector<Step> steps;
    float vAlong = 0.0f; // the cue ball's velocity right after the cue impulse, per axis
    float vOther = 0.0f;
    bool kept = false;     // an evaluation ran to its end and filled it
    bool complete = false; // ... and ended without crossing its line (nor at the frame limit)
    bool endCrossed = false;
    float endResult = 0.0f;
    std::int64_t endRand = 0;
};

} // namespace PhysicsPrediction
