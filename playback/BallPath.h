#pragma once

// A ball's flight-path record. Nothing in the game reads its path values; building one
// makes sure the hidden BallPathWatcher exists, whose press recogniser lives here.

#include <array>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "playback/BallOutEnum.h"
#include "playback/BallPathPoint.h"

namespace Velmo::Voru {

class BallPath {
public:
    using float3 = Engine::float3;

    BallPath();

    float Power = 0.0f;
    float FlyingTime = 0.0f;
    float3 StartPosition;
    float3 DropPosition0;
    float3 DropPosition1;
    float DropTime0 = 0.0f;
    float DropTime1 = 0.0f;
    float HeightestTime0 = 0.0f;
    float HeightestTime1 = 0.0f;
    float PassNetTime = 0.0f;
    bool WillCollionNet = false;
    float BestCatchTime = 0.0f;
    float3 BestCatchPos;
    float3 BestCatchPlayerPos;
    float BestCatchWeight = 0.0f;
    float TimeScale0 = 1.0f;
    float TimeScale1 = 1.0f;
    float Drop0Bounce = 0.0f;
    float Drop0Friction = 0.728f;
    bool Missed = false;
    bool IsLegal = true;
    float3 CurrentPosition;
    float3 unusedPosition0;
    float3 unusedPosition1;
    float3 Direction0;
    float3 DirectionAfterBounce;
    float SideSpin = 0.0f;
    float TopspinAdjust = 0.0f;
    float SideSpinAdjust = 0.0f;
    float DirectionLen0 = 0.0f;
    float DirectionLen1 = 0.0f;
    float SpeedTimeScale = 1.0f;
    float UpdateTimeScale = 1.0f;

    // The press recogniser.
    static constexpr int SampleBufferSize = 32; // x in the first half, y in the second
    static constexpr int LabelTableSize = 58;
    BallOutEnum recogniserState = BallOutEnum::None;
    int sampleIndex = 0;
    std::vector<float> samples; // created on the first press
    std::string labelText;      // empty until the sequence is recognised
    bool listeningOver = false;
    std::array<int, LabelTableSize> labelTable{};
    int runLength = 0; // samples matched in a row; set on the first press

    std::string ToString() const;
    void BallInit() {}

    // Drag-decelerated flight (log and exp in double).
    static float GetLengthAtTime(float drag, float v0, float t);
    static float GetHVelocityAtTime(float drag, float v0, float t);
    static float GetTimeAtLength(float drag, float v0, float len);
    // The per-segment forms return their first argument.
    static float GetLengthAtTime(float t, int seg) { return (void)seg, t; }
    static float GetHVelocityAtTime(float t, int seg) { return (void)seg, t; }
    static float GetTimeAtLength(float len, int seg) { return (void)seg, len; }

    float GetTimeBeforeBestTimeByDist(float dist) const;
    BallPathPoint UpdatePoint(float deltaTime);
    BallPathPoint GetPointAtTime(float flyingTime, float lastFlyingTime) const;
    // b and c are not used.
    static float PowerLevelToTime(float3 fromPos, float3 targetPos, float b, float c);

    // Feeds one sample pair; true once the whole sequence has been fed (the label
    // text is then built).
    bool CheckBallIn(float x, float y);
    // Draws labelText, when set, as a screen label (x 200, y 200, 300 × 500, size 20, wrapped).
    void DrawLabel() const;
};

} // namespace Velmo::Voru
