/*
 * Binds the static physics parameters from one compile-time table that pairs each field's name
 * with its address. Bind walks the table and picks the kind of binding from the field's type: a
 * writable float gets a setter that checks the value first, the rest are bound directly. The
 * fields are static, so a script's write changes them for the whole program, though a
 * PhyMoveParams block formed earlier keeps the values it copied.
 */
#include "physics/lua/PhysicsStaticParamsBinding.h"

#include <string>
#include <tuple>
#include <type_traits>

#include "physics/PhysicsStaticParams.h"
#include "platform/lua/LuaClass.h"

namespace Voru::Core::Physics {

namespace {

using P = PhysicsStaticParams;

template <class V>
struct FieldRef {
    // Points at the string literal made by FIELD, which lives as long as the program, so a setter
    // may keep the pointer.
    const char* name;
    // For a constant V is itself const, so nothing can be stored through this pointer.
    V* field;
};

// Deduces V from the address, so a table line names no type.
template <class V>
constexpr FieldRef<V> Field(const char* name, V* field) {
    return {name, field};
}

// Every field of the set, one line each, in the order of the text form. The
// constants (OriPhysicsBallRadius, BallMass, g) bind read-only.
// clang-format off
#define FIELD(name) Field(#name, &P::name)
// FIELD(sleepV) becomes Field("sleepV", &P::sleepV), so renaming a member also renames what
// scripts see.
constexpr auto kFields = std::make_tuple(
    FIELD(PhysicsVersion),
    FIELD(SplitChalkCaCo),
    FIELD(BaseForceValue),
    FIELD(MaxDeviationAngle),
    FIELD(DeviationCycleTime),
    FIELD(PhyInterval),
    FIELD(bounceEnergyLostBallLower),
    FIELD(bounceEnergyLostBallUpper),
    FIELD(bounceEnergyLostBallLowerBreak),
    FIELD(bounceEnergyLostBallUpperBreak),
    FIELD(bounceEnergyLostBoundaryLower),
    FIELD(bounceEnergyLostBoundaryUpper),
    FIELD(bounceEnergyLostInBoundaryLower),
    FIELD(bounceEnergyLostInBoundaryUpper),
    FIELD(bounceEnergyLostCornerLower),
    FIELD(bounceEnergyLostCornerUpper),
    FIELD(miuBall),
    FIELD(miuBoundary),
    FIELD(miuInBoundary),
    FIELD(slideFriction),
    FIELD(physicsG),
    FIELD(BallRadiusScale),
    FIELD(BallInterval),
    FIELD(ballDragableRadius),
    FIELD(ballDragOffset),
    FIELD(ballDragableDrawRatio),
    FIELD(ballDragThreshold),
    FIELD(rollMinusFactor),
    FIELD(rollWyMinusFactor),
    FIELD(sleepV),
    FIELD(sqrSleepV),
    FIELD(sqrSleepV2),
    FIELD(sqrSleepV3),
    FIELD(sqrSleepV100),
    FIELD(sleepW),
    FIELD(sqrSleepW),
    FIELD(sqrSleepW2),
    FIELD(sqrSleepW3),
    FIELD(sqrSleepW100),
    FIELD(slowrolldrag),
    FIELD(slowrolldragy),
    FIELD(strikePowerMax),
    FIELD(rolldrag),
    FIELD(rolldragy),
    FIELD(InHoleVelocity),
    FIELD(OriPhysicsBallRadius),
    FIELD(PhyBallRadiusShrink),
    FIELD(BallRadius),
    FIELD(r_2),
    FIELD(d_2),
    FIELD(MaxRotatePower),
    FIELD(TrajectoryInk),
    FIELD(BallMass),
    FIELD(g),
    FIELD(PerfectDeviationAngleBoundary),
    FIELD(MaxDeviationAngleShot),
    FIELD(BasicForceValuePower),
    FIELD(UltimateForceValuePower),
    FIELD(BasicMaxRotatePower),
    FIELD(UltimateMaxRotatePower),
    FIELD(BasicTrajectoryInk),
    FIELD(UltimateTrajectoryInk),
    FIELD(BasicMaxDeviationAngle),
    FIELD(UltimateMaxDeviationAngle),
    FIELD(BasicDeviationCycleTime),
    FIELD(UltimateDeviationCycleTime),
    FIELD(TrajectoryHitBoardCount),
    FIELD(GuideLinePowerRatio),
    FIELD(TrajectoryInkToLengthA),
    FIELD(TrajectoryInkToLengthB),
    FIELD(TrajectoryCollideDeclineA),
    FIELD(TrajectoryCollideDeclineB),
    FIELD(TrajectoryCollideConsume),
    FIELD(TrajectoryCollideThetaMin),
    FIELD(TrajectoryCollideThetaMax),
    FIELD(TrajectoryMinInkAfterCollide),
    FIELD(ClickBallRadiusRatio),
    FIELD(GuideLineSensitivity),
    FIELD(GuideLineSensitivity2),
    FIELD(GuideLineSpeedMultiplierAimSelf),
    FIELD(DeviationSwitch),
    FIELD(PocketBounciness),
    FIELD(LuckyRotateStep),
    FIELD(LuckyRotateCount),
    FIELD(AITotalDeviation),
    FIELD(AIMissionAbilityMin),
    FIELD(AIMissionAbilityMax),
    FIELD(NeedFoulBlackAddScore),
    FIELD(AIEvaluateSwitch),
    FIELD(AIPowerDeviationLower),
    FIELD(AIPowerDeviationUpper),
    FIELD(AIRoundDeviationPow),
    FIELD(AIRoundNewBeePow),
    FIELD(AILeftMoreBallPow),
    FIELD(AIDeviationLevelBaseRatio),
    FIELD(AIDeviationAngleUpper),
    FIELD(AIDeviationAngleLower));
// clang-format on

#undef FIELD

// Compares counts: once FieldCount grows, the build stops until the table has a line more.
static_assert(std::tuple_size_v<decltype(kFields)> == P::FieldCount, "a field of PhysicsStaticParams is not bound");

} // namespace

void PhysicsStaticParamsBinding::Bind(Lua::LuaState& state) {
    Lua::LuaClass<P> params(state, "Voru.Core.Physics.PhysicsStaticParams");
    // Floats that scripts write are checked as the parameter text is: a step of 0 would
    // make the next playback divide by it.
    auto bind = [&](const auto& f) {
        using V = std::remove_pointer_t<decltype(f.field)>;
        // The match is exact: const float is not float, so a float constant takes the other branch
        // and gets no setter here.
        if constexpr (std::is_same_v<V, float>) {
            // The accessors run long after this call has returned, so they capture copies of the
            // pointer and the name, not references to these locals.
            float* field = f.field;
            const char* name = f.name;
            params.StaticProperty(
                name, [field] { return *field; },
                [field, name](float v) {
                    // The check comes before the store and its result is not used, so it can
                    // refuse a value only by throwing; the field then keeps its old value.
                    P::CheckValue(name, v);
                    *field = v;
                });
        } else {
            params.StaticField(f.name, f.field);
        }
    };
    // The entries have different types, so no ordinary loop can walk them; the fold calls bind
    // once for each, in table order.
    std::apply([&](const auto&... f) { (bind(f), ...); }, kFields);
    // The lambda gives scripts a LogToParams with one string argument and no result.
    params.StaticMethod("ParamsToString", &P::ParamsToString)
        .StaticMethod("LogToParams", [](const std::string& log) { P::LogToParams(log); })
        .StaticMethod("PrintLog", &P::PrintLog);
}

} // namespace Voru::Core::Physics
