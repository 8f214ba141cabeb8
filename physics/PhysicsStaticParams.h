#pragma once

// The process-wide tuning values of the ball simulation and the aiming aids.
//
// Plain mutable statics, read directly by every part of the simulator: a change
// takes effect at the next step. Units: table units (ball radius ~0.03, so about
// metres), seconds, units per second, degrees per second, degrees.
//
// The declaration order below is the order of the text form (ParamsToString) and
// is part of the shot-log format: do not reorder.

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Voru::Core::Physics {

// A parameter text that cannot be applied; nothing was changed.
class PhysicsParamsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PhysicsStaticParams {
    // 0: 32-bit scale counter in the truncation, anything else: 64-bit.
    static inline int PhysicsVersion = 0;
    static inline int SplitChalkCaCo = 0;
    static inline int BaseForceValue = 0;
    static inline float MaxDeviationAngle = 10.0f;
    static inline float DeviationCycleTime = 2.0f;
    // Fixed simulation step, seconds.
    static inline float PhyInterval = 0.02f;
    static inline float bounceEnergyLostBallLower = 1.01f;
    static inline float bounceEnergyLostBallUpper = 1.05f;
    static inline float bounceEnergyLostBallLowerBreak = 1.03f;
    static inline float bounceEnergyLostBallUpperBreak = 1.05f;
    static inline float bounceEnergyLostBoundaryLower = 0.845f;
    static inline float bounceEnergyLostBoundaryUpper = 0.845f;
    static inline float bounceEnergyLostInBoundaryLower = 0.845f;
    static inline float bounceEnergyLostInBoundaryUpper = 0.845f;
    static inline float bounceEnergyLostCornerLower = 0.845f;
    static inline float bounceEnergyLostCornerUpper = 0.845f;
    static inline float miuBall = 0.0f;
    static inline float miuBoundary = 0.3f;
    static inline float miuInBoundary = 0.0f;
    // Sliding friction coefficient; deceleration is slideFriction * g.
    static inline float slideFriction = 58.0f;
    static inline float physicsG = -4.9f;
    static inline float BallRadiusScale = 1.1f;
    static inline float BallInterval = 0.0f;
    static inline float ballDragableRadius = 0.6f;
    static inline float ballDragOffset = 0.1f;
    static inline float ballDragableDrawRatio = 1.0f;
    static inline float ballDragThreshold = 0.1f;
    // Largest speed loss of a rolling ball in one step (units/s).
    static inline float rollMinusFactor = 0.4f;
    // Largest loss of vertical spin of a rolling ball in one step (deg/s).
    static inline float rollWyMinusFactor = 720.0f;
    static inline float sleepV = 1.3f;
    static inline float sqrSleepV = 1.69f;
    static inline float sqrSleepV2 = 1.0f;
    static inline float sqrSleepV3 = 1.0f;
    static inline float sqrSleepV100 = 1.0f;
    static inline float sleepW = 1.0f;
    static inline float sqrSleepW = 1.0f;
    static inline float sqrSleepW2 = 1.0f;
    static inline float sqrSleepW3 = 1.0f;
    static inline float sqrSleepW100 = 1.0f;
    static inline float slowrolldrag = 0.55f;
    static inline float slowrolldragy = 3.0f;
    static inline float strikePowerMax = 3250.0f;
    static inline float rolldrag = 0.37f;
    static inline float rolldragy = 3.0f;
    static inline float InHoleVelocity = 0.001f;
    static constexpr float OriPhysicsBallRadius = 0.02846154f;
    static inline float PhyBallRadiusShrink = 0.001f;
    // Ball radius R of all physics. Whoever changes it sets r_2 = R^2 and d_2 = 4R^2
    // (each truncated) with it: physics never recomputes them.
    static inline float BallRadius = 0.031307694f;
    static inline float r_2 = 0.000980172f;
    static inline float d_2 = 0.003920688f;
    static inline float MaxRotatePower = 0.25f;
    static inline float TrajectoryInk = 300.0f;
    static constexpr float BallMass = 1.0f;
    static constexpr float g = 0.02066097f;
    static inline float PerfectDeviationAngleBoundary = 1.0f;
    static inline float MaxDeviationAngleShot = 5.0f;
    static inline float BasicForceValuePower = 2800.0f;
    static inline float UltimateForceValuePower = 3700.0f;
    static inline float BasicMaxRotatePower = 0.1f;
    static inline float UltimateMaxRotatePower = 0.25f;
    static inline float BasicTrajectoryInk = 100.0f;
    static inline float UltimateTrajectoryInk = 300.0f;
    static inline float BasicMaxDeviationAngle = 5.0f;
    static inline float UltimateMaxDeviationAngle = 1.5f;
    static inline float BasicDeviationCycleTime = 2.0f;
    static inline float UltimateDeviationCycleTime = 4.0f;
    static inline std::array<float, 16> TrajectoryHitBoardCount = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                                                   1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    static inline float GuideLinePowerRatio = 0.5f;
    static inline float TrajectoryInkToLengthA = 0.01f;
    static inline float TrajectoryInkToLengthB = 0.0f;
    static inline float TrajectoryCollideDeclineA = -0.63f;
    static inline float TrajectoryCollideDeclineB = 1.0f;
    static inline float TrajectoryCollideConsume = 100.0f;
    static inline float TrajectoryCollideThetaMin = 5.0f;
    static inline float TrajectoryCollideThetaMax = 85.0f;
    static inline float TrajectoryMinInkAfterCollide = 0.1f;
    static inline float ClickBallRadiusRatio = 2.0f;
    static inline float GuideLineSensitivity = 2.0f;
    static inline float GuideLineSensitivity2 = 2.0f;
    static inline float GuideLineSpeedMultiplierAimSelf = 2.0f;
    static inline int DeviationSwitch = 0;
    static inline float PocketBounciness = 0.5f;
    static inline float LuckyRotateStep = 1.0f;
    static inline float LuckyRotateCount = 2.0f;
    static inline float AITotalDeviation = 50.0f;
    static inline float AIMissionAbilityMin = 0.0f;
    static inline float AIMissionAbilityMax = 0.0f;
    static inline bool NeedFoulBlackAddScore = false;
    static inline int AIEvaluateSwitch = 0;
    static inline float AIPowerDeviationLower = 0.01f;
    static inline float AIPowerDeviationUpper = 0.05f;
    static inline float AIRoundDeviationPow = 1.0f;
    static inline float AIRoundNewBeePow = 1.0f;
    static inline float AILeftMoreBallPow = 2.0f;
    static inline float AIDeviationLevelBaseRatio = 0.0f;
    static inline float AIDeviationAngleUpper = 90.0f;
    static inline float AIDeviationAngleLower = 60.0f;

    // The whole set as a JSON object text: every field by name in declaration order,
    // indented two spaces, floats in their shortest round-trip form ("10.0").
    static std::string ParamsToString();

    // Writes "Replay params : " + log to the engine log, then applies the members of
    // the JSON object `log` that name int or float fields. Unknown members, the
    // constants, the flag and the float array are skipped. The whole text is checked
    // before anything is assigned: a text that is not a JSON object, or a member whose
    // value does not fit its field, throws PhysicsParamsError naming the member and
    // changes nothing.
    static void LogToParams(std::string_view log);

    // Values that parse but break the step are refused, naming the member: the step
    // PhyInterval within [0.0001, 1] s (playback divides by it and indexes with the
    // result), BallRadius > 0, frictions >= 0, restitution factors within (0, 2).
    // Other members take any finite value. Throws PhysicsParamsError.
    static void CheckValue(std::string_view name, float value);

    // With the physics log on, appends the text form to the "Percision" buffer.
    static void PrintLog();

    // Puts every field back to its initial value (tests and tools).
    static void ResetToDefaults();

    // Number of fields of the text form.
    static constexpr int FieldCount = 97;
};

} // namespace Voru::Core::Physics
