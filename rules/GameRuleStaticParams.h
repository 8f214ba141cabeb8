#pragma once

namespace Voru::Core::Rule {

// Match, aiming-control and timing values shared by the match scene, the opponent
// and the scripts. All writable. Native code reads: the pocket width factors and
// feature distances (table build), afterDelay (seconds between the end of an offline
// shot and its judgement), PocketBottomHeight (ball views), StrechCueParamC (computer
// player's minimum power) and TrajectorySimplify (1 draws straight guide-line pieces).
struct GameRuleStaticParams {
    static inline float cornerHoleWidthFactor = 0.0f;
    static inline float sideHoleWidthFactor = 0.0f;
    static inline float featureSideHoleDist = 1.0f;
    static inline float featureCornerHoleDist = 1.0f;
    static inline float pointerAmplitude = 30.0f;
    static inline float pointerPerfectRatio = 0.05f;
    static inline float pointerLogarithmStraightness = 1.0f;
    static inline float pointerDragDeadzoneRange = 10.0f;
    static inline float pointerLogarithmMaxRange = 100.0f;
    static inline float pointerLogaMinFreq = 1.0f;
    static inline float pointerLogaMaxFreq = 3.0f;
    static inline float pointerLinearGradient = 1.0f;
    static inline float pointerDragMax = 1.5f;
    static inline float freqLeastDragged = -1.0f;
    static inline float freqMaxDragged = -1.0f;
    static inline float pointerErrorMax = -1.0f;
    static inline float perfectFunctionIndex = -1.0f;
    static inline float strikePowerMax = 2400.0f;
    static inline float halfPowerScreenRatio = 0.5f;
    static inline float minPowerScreenRatio = 0.25f;
    static inline float maxPowerScreenRatio = 0.75f;
    static inline float operateTime = 10.0f;
    static inline float strikeDelay = 1.0f;
    static inline float breakingPowerModifier = 1.5f;
    static inline float perfectTextDisplayTime = 1.0f;
    static inline float afterDelay = 1.0f;
    static inline float StrechCueParam = 1.0f;
    static inline float StrechCueParamC = 1.0f;
    static inline float FoulTipsShowTime = 3.0f;
    static inline float PocketBottomHeight = 0.1f;
    static inline float dragSpeedPixel = 150.0f;
    static inline float dragSpeedPixelMax = 1000.0f;
    static inline float dragSensitivity = 0.05f;
    static inline float dragSensitivityMax = 1.0f;
    static inline float TrajectorySimplify = 0.0f;
};

} // namespace Voru::Core::Rule
