#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace Voru::Core::AI {
class MaxAISolve;
}

// Shot helpers between the scripts, the scene and the physics: picking an auto-aim
// suggestion by tapping a ball, reading the suggestions, clamping and testing cue-ball
// placement, starting the aiming simulation, and forwarding cue and placement actions
// to the scripts' handlers. Positions handed to the handlers are physics units × 1e5.
class GameShotUtils {
public:
    using float2 = Engine::float2;
    using float3 = Engine::float3;
    using float4 = Engine::float4;
    using Solutions = std::vector<Voru::Core::AI::MaxAISolve>;

    static inline float2 mouseWordPositionXZ;
    static inline float2 clickBallPositionXZ;

    // The handlers the scripts set; an unset one makes its forward do nothing.
    static inline std::function<void(float3)> lFuncOnSelectBallPosition;
    static inline std::function<void(float3, float4)> lFuncOnSyncCueBallBeforeShot;
    static inline std::function<void(float3)> lFuncOnSetBallPosition;
    static inline std::function<void(float3)> lFuncOnMoveBallPosition;
    static inline std::function<void()> lFuncOnWaitAndStartShot;
    static inline std::function<void(float, float, float)> lFuncOnCueControl;
    static inline std::function<void(float, float, float)> lFuncOnForceCueControl;

    // Where the suggestions come from when set (tests, tools); unset: the current match's
    // auto-aim player (AutoAimAI).
    static inline std::function<Solutions*()> AutoAimResults;

    // The suggestion for the ball nearest the tap: -1 unless showAutoAim, when the
    // nearest ball is two ball radii (the click ratio) or farther, or no suggestion for
    // it scores above -1; of equal scores the first.
    static int IsClickBall(bool showAutoAim, float3 mouseWorldPosition);
    static int AutoAimResultCount();
    // std::out_of_range for an index outside the suggestions.
    static float3 GetAutoAimResultPivotToIndex(int index);
    // The first best suggestion; -1 when none scores above -10000.
    static int GetMaxScoreAutoAimIndex();

    // The cue ball's physics position and its view's local rotation, × 1e5 (zero without one).
    static float3 GetBallPosition();
    static float4 GetBallRotation();

    // The point clamped into the placement area: the break area while the table is
    // open, else the permitted area, clear of the balls on the table. Unchanged (y = 0)
    // without a match.
    static float3 MovingCueBall(float3 origin);
    // The world position (y = 0) of an accepted cue-ball place, else the cue ball's
    // current physics position.
    static float3 CanPutBall(float3 ballPos);
    // A free spot in the permitted area, or zero when none.
    static float3 ReactivateBallInCube();

    // isShow: the guide line's simulation of this aim (half power); else the guide line
    // is hidden. An error is logged "[Crash] TryCalculateShot" and goes no further.
    static void TryCalculateShot(float cuePivotLocalRotationY, float cueVerticalLocalRotationX,
                                 float2 cueDisplacementPos, bool isShow);
    // The guide line's simulation as a per-frame task on the scene root.
    static void SetPredict(float I, float x, float z, float phi, float cue_x, float cue_y, float deviation,
                           bool fromServer, std::int64_t randSeed);

    static void SelectBallPosition(float3 p);
    static void SetBallPosition(float3 p);
    static void MoveBallPosition(float3 p);
    static void SyncCueBallBeforeShot(float3 p, float4 q);
    static void WaitAndStartShot();
    static void CueControl(float cuePivotLocalRotationY, float cueVerticalLocalRotationX,
                           float2 cueDisplacementLocalPositionXY, float cueSliderLocalPositionZ);
    static void ForceCueControl(float cuePivotLocalRotationY, float cueVerticalLocalRotationX,
                                float2 cueDisplacementLocalPositionXY, float cueSliderLocalPositionZ);

    // 1 << (the layer's number mod 32); a missing name (-1) gives 1 << 31.
    static int NameToLayer(std::string_view layer);
};
