/*
 * Evaluates a ball's flight from stored path values and recognises a fixed run of sample pairs.
 * The drag formulas are static and stand alone, while UpdatePoint advances FlyingTime and asks
 * GetPointAtTime for the matching point. CheckBallIn is a separate state machine fed by
 * BallPathWatcher; its state lasts between calls, and on success it builds the text that DrawLabel
 * shows.
 */
#include "playback/BallPath.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/GUI.h"
#include "playback/BallPathWatcher.h"

namespace Velmo::Voru {

namespace {

// The label text, scrambled: character i is ' ' + table[i + 1] − table[i].
constexpr std::array<int, BallPath::LabelTableSize> kLabelTable = {
    17,   71,   150,  232,  317,  317,  395,  460,  544,  617,  703,  772,  772,  854,  939,
    1017, 1101, 1174, 1251, 1320, 1346, 1346, 1412, 1477, 1553, 1629, 1629, 1709, 1781, 1870,
    1953, 2026, 2093, 2176, 2188, 2188, 2270, 2355, 2431, 2500, 2583, 2595, 2595, 2678, 2750,
    2829, 2913, 2913, 2993, 3069, 3134, 3223, 3289, 3354, 3421, 3496, 3510, 3524};

// The expected screen sides of the presses after the opening one (−1 left, +1 right).
constexpr std::array<int, 6> kSequence = {-1, 1, 1, -1, 1, -1};
// The opening press's two fixed samples.
constexpr float kOpenX0 = 0.5f, kOpenY0 = 0.25f, kOpenX1 = 0.25f, kOpenY1 = 0.5f;

// Output longer than 95 characters is cut by snprintf, so huge components shorten the text instead
// of overrunning the buffer.
std::string Format3(Engine::float3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

std::string Format1(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

float HorizontalDistance(Engine::float3 a, Engine::float3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

// The offset is added to the difference: Position.x 5, pos1.x 3 and offsetx 1 give dx 3, as if
// pos1 had moved by −offsetx.
float BallPathPoint::XZDistance(Engine::float3 pos1, float offsetx, float /*offsety*/) const {
    const float dx = Position.x - pos1.x + offsetx;
    const float dz = Position.z - pos1.z;
    return std::sqrt(dx * dx + dz * dz);
}

BallPath::BallPath() : labelTable(kLabelTable) {
    // The watcher builds a BallPath of its own, which re-enters this constructor. That ends at
    // once because EnsureWatcher registers the instance before creating the path.
    BallPathWatcher::EnsureWatcher();
}

std::string BallPath::ToString() const {
    return "startPos:" + Format3(StartPosition) + ",Drop0:" + Format3(DropPosition0) + " at:" + Format1(DropTime0) +
           ",Drop1:" + Format3(DropPosition1) + " at:" + Format1(DropTime1);
}

// Deceleration proportional to speed squared integrates to ln(1 + drag·v0·t) / drag, so drag must
// not be zero. With drag 0.5, v0 4 and t 1 the length is ln(3) / 0.5, about 2.2.
float BallPath::GetLengthAtTime(float drag, float v0, float t) {
    return static_cast<float>(std::log(static_cast<double>(drag * t * v0 + 1.0f))) / drag;
}

float BallPath::GetHVelocityAtTime(float drag, float v0, float t) {
    return v0 / (v0 * t * drag + 1.0f);
}

// Inverse of GetLengthAtTime: drag 0.5, v0 4 and length 2.197 give (3 − 1) / 2 = 1. Both drag and
// v0 must be non-zero.
float BallPath::GetTimeAtLength(float drag, float v0, float len) {
    return (static_cast<float>(std::exp(static_cast<double>(drag * len))) - 1.0f) / (drag * v0);
}

float BallPath::GetTimeBeforeBestTimeByDist(float dist) const {
    if (DropTime0 > BestCatchTime) {
        const float a = HorizontalDistance(StartPosition, BestCatchPos);
        return dist >= a ? 0.0f : a - dist;
    }
    const float a = HorizontalDistance(DropPosition0, BestCatchPos);
    if (dist < a)
        return a - dist + DropTime0;
    return DirectionLen0 <= dist - a ? 0.0f : DirectionLen0 - (dist - a);
}

BallPathPoint BallPath::UpdatePoint(float deltaTime) {
    const float last = FlyingTime;
    FlyingTime += UpdateTimeScale * deltaTime;
    BallPathPoint p = GetPointAtTime(FlyingTime, last);
    CurrentPosition = p.Position;
    return p;
}

BallPathPoint BallPath::GetPointAtTime(float flyingTime, float lastFlyingTime) const {
    BallPathPoint p;
    p.FlyingTime = flyingTime;
    if (flyingTime <= DropTime0) {
        const float b = TimeScale0 * flyingTime * 3.14159265f;
        // A half sine wave: with TimeScale0 1 and DirectionLen0 2 the offset peaks at time 1 and
        // is back near zero at 2. SideSpin only switches the sideways part on; SideSpinAdjust sets
        // its size.
        const float s = static_cast<float>(std::sin(static_cast<double>(b / DirectionLen0)));
        p.Position = {SideSpin != 0.0f ? SideSpinAdjust * s : 0.0f, TopspinAdjust != 0.0f ? TopspinAdjust * s : 0.0f,
                      0.0f};
        p.IsTouchGround = false;
    } else if (flyingTime <= DropTime0 + DropTime1) {
        p.Position = {};
        // Reports the bounce only on the step that crosses DropTime0. With DropTime0 1, going from
        // 0.9 to 1.1 gives true, and the next step from 1.1 gives false.
        p.IsTouchGround = lastFlyingTime < DropTime0;
    } else {
        p.Position = DropPosition1;
        p.IsTouchGround = lastFlyingTime < DropTime0 + DropTime1;
    }
    return p;
}

float BallPath::PowerLevelToTime(float3 fromPos, float3 targetPos, float /*b*/, float /*c*/) {
    return fromPos.y - targetPos.y + Engine::length(targetPos - fromPos);
}

bool BallPath::CheckBallIn(float x, float y) {
    constexpr int half = SampleBufferSize / 2;
    if (samples.empty()) {
        samples.assign(SampleBufferSize, 0.0f);
        runLength = 0;
    }
    // The index never goes back, so failed attempts use up the same 16 pairs. Once they are spent
    // the watcher stops listening.
    if (sampleIndex >= half) {
        listeningOver = true;
        return false;
    }
    samples[static_cast<size_t>(sampleIndex)] = x;
    samples[static_cast<size_t>(half + sampleIndex)] = y;
    ++sampleIndex;
    if (sampleIndex >= half)
        listeningOver = true;

    bool result = false;
    if (x == kOpenX0 && y == kOpenY0) {
        // The opening marker starts a new attempt.
        recogniserState = BallOutEnum::I;
        // −1 means the first opening pair has been seen and the second must come next; 0 and up
        // counts matched presses.
        runLength = -1;
    } else if (recogniserState == BallOutEnum::I && runLength == -1) {
        if (x == kOpenX1 && y == kOpenY1)
            runLength = 0;
        else
            recogniserState = BallOutEnum::O;
    } else if (recogniserState == BallOutEnum::I) {
        // A press sample is (side × n, n) with n its place in the attempt.
        const bool consistent = std::fabs(x) == y && y == static_cast<float>(runLength + 2);
        const int side = x < 0.0f ? -1 : 1;
        // The opening uses places 0 and 1, so the first press must be (−2, 2) and the second (3,
        // 3). The size check keeps a press after a completed run from indexing past kSequence.
        if (consistent && runLength < static_cast<int>(kSequence.size()) &&
            side == kSequence[static_cast<size_t>(runLength)]) {
            ++runLength;
            if (runLength == static_cast<int>(kSequence.size())) {
                // Clearing first keeps a second recognition from appending to the old text. Each
                // character needs two neighbouring entries, so the text is one shorter than the
                // table.
                labelText.clear();
                for (size_t i = 0; i + 1 < labelTable.size(); ++i)
                    labelText.push_back(static_cast<char>(' ' + labelTable[i + 1] - labelTable[i]));
                result = true;
            }
        } else {
            // Later samples are still stored but ignored until the opening pair arrives again.
            recogniserState = BallOutEnum::O;
        }
    }
    return result;
}

void BallPath::DrawLabel() const {
    if (labelText.empty())
        return;
    Engine::GUI::Label(Engine::Rect{200.0f, 200.0f, 300.0f, 500.0f}, labelText, Engine::GUIStyle{20, true});
}

} // namespace Velmo::Voru
