/*
 * Turns the static tuning values into JSON text and back, with one table of names and typed
 * pointers driving both directions. Writing walks the table from top to bottom, while reading
 * looks up each member of the text by name. Incoming values are converted and checked into pending
 * lists, and the statics are written only once the whole text has passed. A start-up copy of the
 * values, indexed like the table, serves the reset.
 */
#include "physics/PhysicsStaticParams.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "physics/Physics.h"
#include "platform/engine/Debug.h"
#include "platform/engine/LogBuffers.h"

namespace Voru::Core::Physics {

namespace {

// Floats are held as float in the document so that the writer emits the shortest
// text that reads back to the same float (0.02, not 0.019999999552965164), and the
// reader converts decimal text to float in one rounding.
using ParamsJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

using P = PhysicsStaticParams;

// The pointer type held in ref decides how a field is treated: LogToParams assigns through int*
// and float* alone, ResetToDefaults through all but const float*. The constexpr members give const
// float*, so they appear in the text but cannot be overwritten.
struct Field {
    const char* name;
    // A writable int or float, a constant float, the flag or the float array.
    std::variant<int*, float*, const float*, bool*, std::array<float, 16>*> ref;
};

// Declaration order = text order.
const Field kFields[] = {
    {"PhysicsVersion", &P::PhysicsVersion},
    {"SplitChalkCaCo", &P::SplitChalkCaCo},
    {"BaseForceValue", &P::BaseForceValue},
    {"MaxDeviationAngle", &P::MaxDeviationAngle},
    {"DeviationCycleTime", &P::DeviationCycleTime},
    {"PhyInterval", &P::PhyInterval},
    {"bounceEnergyLostBallLower", &P::bounceEnergyLostBallLower},
    {"bounceEnergyLostBallUpper", &P::bounceEnergyLostBallUpper},
    {"bounceEnergyLostBallLowerBreak", &P::bounceEnergyLostBallLowerBreak},
    {"bounceEnergyLostBallUpperBreak", &P::bounceEnergyLostBallUpperBreak},
    {"bounceEnergyLostBoundaryLower", &P::bounceEnergyLostBoundaryLower},
    {"bounceEnergyLostBoundaryUpper", &P::bounceEnergyLostBoundaryUpper},
    {"bounceEnergyLostInBoundaryLower", &P::bounceEnergyLostInBoundaryLower},
    {"bounceEnergyLostInBoundaryUpper", &P::bounceEnergyLostInBoundaryUpper},
    {"bounceEnergyLostCornerLower", &P::bounceEnergyLostCornerLower},
    {"bounceEnergyLostCornerUpper", &P::bounceEnergyLostCornerUpper},
    {"miuBall", &P::miuBall},
    {"miuBoundary", &P::miuBoundary},
    {"miuInBoundary", &P::miuInBoundary},
    {"slideFriction", &P::slideFriction},
    {"physicsG", &P::physicsG},
    {"BallRadiusScale", &P::BallRadiusScale},
    {"BallInterval", &P::BallInterval},
    {"ballDragableRadius", &P::ballDragableRadius},
    {"ballDragOffset", &P::ballDragOffset},
    {"ballDragableDrawRatio", &P::ballDragableDrawRatio},
    {"ballDragThreshold", &P::ballDragThreshold},
    {"rollMinusFactor", &P::rollMinusFactor},
    {"rollWyMinusFactor", &P::rollWyMinusFactor},
    {"sleepV", &P::sleepV},
    {"sqrSleepV", &P::sqrSleepV},
    {"sqrSleepV2", &P::sqrSleepV2},
    {"sqrSleepV3", &P::sqrSleepV3},
    {"sqrSleepV100", &P::sqrSleepV100},
    {"sleepW", &P::sleepW},
    {"sqrSleepW", &P::sqrSleepW},
    {"sqrSleepW2", &P::sqrSleepW2},
    {"sqrSleepW3", &P::sqrSleepW3},
    {"sqrSleepW100", &P::sqrSleepW100},
    {"slowrolldrag", &P::slowrolldrag},
    {"slowrolldragy", &P::slowrolldragy},
    {"strikePowerMax", &P::strikePowerMax},
    {"rolldrag", &P::rolldrag},
    {"rolldragy", &P::rolldragy},
    {"InHoleVelocity", &P::InHoleVelocity},
    {"OriPhysicsBallRadius", &P::OriPhysicsBallRadius},
    {"PhyBallRadiusShrink", &P::PhyBallRadiusShrink},
    {"BallRadius", &P::BallRadius},
    {"r_2", &P::r_2},
    {"d_2", &P::d_2},
    {"MaxRotatePower", &P::MaxRotatePower},
    {"TrajectoryInk", &P::TrajectoryInk},
    {"BallMass", &P::BallMass},
    {"g", &P::g},
    {"PerfectDeviationAngleBoundary", &P::PerfectDeviationAngleBoundary},
    {"MaxDeviationAngleShot", &P::MaxDeviationAngleShot},
    {"BasicForceValuePower", &P::BasicForceValuePower},
    {"UltimateForceValuePower", &P::UltimateForceValuePower},
    {"BasicMaxRotatePower", &P::BasicMaxRotatePower},
    {"UltimateMaxRotatePower", &P::UltimateMaxRotatePower},
    {"BasicTrajectoryInk", &P::BasicTrajectoryInk},
    {"UltimateTrajectoryInk", &P::UltimateTrajectoryInk},
    {"BasicMaxDeviationAngle", &P::BasicMaxDeviationAngle},
    {"UltimateMaxDeviationAngle", &P::UltimateMaxDeviationAngle},
    {"BasicDeviationCycleTime", &P::BasicDeviationCycleTime},
    {"UltimateDeviationCycleTime", &P::UltimateDeviationCycleTime},
    {"TrajectoryHitBoardCount", &P::TrajectoryHitBoardCount},
    {"GuideLinePowerRatio", &P::GuideLinePowerRatio},
    {"TrajectoryInkToLengthA", &P::TrajectoryInkToLengthA},
    {"TrajectoryInkToLengthB", &P::TrajectoryInkToLengthB},
    {"TrajectoryCollideDeclineA", &P::TrajectoryCollideDeclineA},
    {"TrajectoryCollideDeclineB", &P::TrajectoryCollideDeclineB},
    {"TrajectoryCollideConsume", &P::TrajectoryCollideConsume},
    {"TrajectoryCollideThetaMin", &P::TrajectoryCollideThetaMin},
    {"TrajectoryCollideThetaMax", &P::TrajectoryCollideThetaMax},
    {"TrajectoryMinInkAfterCollide", &P::TrajectoryMinInkAfterCollide},
    {"ClickBallRadiusRatio", &P::ClickBallRadiusRatio},
    {"GuideLineSensitivity", &P::GuideLineSensitivity},
    {"GuideLineSensitivity2", &P::GuideLineSensitivity2},
    {"GuideLineSpeedMultiplierAimSelf", &P::GuideLineSpeedMultiplierAimSelf},
    {"DeviationSwitch", &P::DeviationSwitch},
    {"PocketBounciness", &P::PocketBounciness},
    {"LuckyRotateStep", &P::LuckyRotateStep},
    {"LuckyRotateCount", &P::LuckyRotateCount},
    {"AITotalDeviation", &P::AITotalDeviation},
    {"AIMissionAbilityMin", &P::AIMissionAbilityMin},
    {"AIMissionAbilityMax", &P::AIMissionAbilityMax},
    {"NeedFoulBlackAddScore", &P::NeedFoulBlackAddScore},
    {"AIEvaluateSwitch", &P::AIEvaluateSwitch},
    {"AIPowerDeviationLower", &P::AIPowerDeviationLower},
    {"AIPowerDeviationUpper", &P::AIPowerDeviationUpper},
    {"AIRoundDeviationPow", &P::AIRoundDeviationPow},
    {"AIRoundNewBeePow", &P::AIRoundNewBeePow},
    {"AILeftMoreBallPow", &P::AILeftMoreBallPow},
    {"AIDeviationLevelBaseRatio", &P::AIDeviationLevelBaseRatio},
    {"AIDeviationAngleUpper", &P::AIDeviationAngleUpper},
    {"AIDeviationAngleLower", &P::AIDeviationAngleLower},
};
// Only the count is compared; the position of an entry and the pairing of name and pointer have to
// be kept by hand. A new field needs its declaration, its entry at the same place here and a
// higher FieldCount.
static_assert(std::size(kFields) == PhysicsStaticParams::FieldCount, "one entry per field, in declaration order");

// Scans the table and compares whole names by content, case included, so "sleepv" does not find
// sleepV. An unknown name gives nullptr; otherwise the result points into the static table and
// stays valid.
const Field* FindField(std::string_view name) {
    for (const Field& f : kFields) {
        if (name == f.name) {
            return &f;
        }
    }
    return nullptr;
}

// Initial values, taken before any code can change them (the fields are
// constant-initialised, this table dynamically).
struct Snapshot {
    std::vector<std::variant<int, float, bool, std::array<float, 16>>> values;
    Snapshot() {
        for (const Field& f : kFields) {
            std::visit(
                [&](auto* p) {
                    using T = std::remove_cv_t<std::remove_pointer_t<decltype(p)>>;
                    // T drops the const, so a constant is stored as a plain float like the
                    // writable ones. values[i] thus belongs to kFields[i] and holds the type
                    // behind its pointer, and ResetToDefaults depends on both.
                    values.emplace_back(T(*p));
                },
                f.ref);
        }
    }
};
// Must stay below kFields: the constructor walks that table, and objects of one translation unit
// are initialised in the order of their definition.
const Snapshot kInitial;

std::string Describe(const ParamsJson& v) {
    std::string s = v.dump();
    return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

// Takes any JSON number that is whole and fits an int; everything else gives nullopt. The parser
// keeps 5 as unsigned, -5 as signed and 5.0 as float, hence the three branches.
std::optional<int> ToInt(const ParamsJson& v) {
    // is_number_integer() is also true for unsigned values, so they are excluded here:
    // 18446744073709551615 read as int64 would become -1 and pass the range test.
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        std::int64_t n = v.get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            return static_cast<int>(n);
        }
    } else if (v.is_number_unsigned()) {
        std::uint64_t n = v.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(n);
        }
    } else if (v.is_number_float()) {
        float f = v.get<float>();
        // 2147483648.0f is exactly 2^31, while the largest int, 2147483647, has no float of its
        // own, so the upper bound is strict. The tests precede the cast because casting a float
        // outside the range of int is undefined. 3.0 gives 3; 2.5 and 1e10 are refused.
        if (std::isfinite(f) && std::trunc(f) == f && f >= -2147483648.0f && f < 2147483648.0f) {
            return static_cast<int>(f);
        }
    }
    return std::nullopt;
}

std::optional<float> ToFloat(const ParamsJson& v) {
    if (!v.is_number()) {
        return std::nullopt;
    }
    // An integer is accepted for a float field and rounded if needed: 10 gives 10.0, 16777217
    // gives 16777216. Unsigned is asked before the signed fallback because its largest values do
    // not fit int64.
    float f = v.is_number_float()      ? v.get<float>()
              : v.is_number_unsigned() ? static_cast<float>(v.get<std::uint64_t>())
                                       : static_cast<float>(v.get<std::int64_t>());
    if (!std::isfinite(f)) {
        return std::nullopt;
    }
    return f;
}

} // namespace

std::string PhysicsStaticParams::ParamsToString() {
    // The ordered_map behind ParamsJson keeps members in insertion order, which makes the table
    // order the text order; the library's default map would sort the names.
    ParamsJson doc = ParamsJson::object();
    for (const Field& f : kFields) {
        std::visit(
            [&](auto* p) {
                using T = std::remove_cv_t<std::remove_pointer_t<decltype(p)>>;
                if constexpr (std::is_same_v<T, std::array<float, 16>>) {
                    ParamsJson arr = ParamsJson::array();
                    for (float x : *p) {
                        arr.push_back(x);
                    }
                    doc[f.name] = std::move(arr);
                } else {
                    // Each value keeps its own JSON kind: an int 0 is written as 0, a float 10 as
                    // 10.0, the flag as false. A float that is not finite comes out as null, which
                    // ToFloat refuses on reading.
                    doc[f.name] = *p;
                }
            },
            f.ref);
    }
    return doc.dump(2);
}

void PhysicsStaticParams::CheckValue(std::string_view name, float value) {
    auto refuse = [&](const char* rule) {
        throw PhysicsParamsError("physics parameter \"" + std::string(name) + "\": " + std::to_string(value) + " " +
                                 rule);
    };
    if (!std::isfinite(value)) {
        refuse("is not a finite float");
    }
    if (name == "PhyInterval" && !(value >= 0.0001f && value <= 1.0f)) {
        refuse("is not a step length within [0.0001, 1] s");
    }
    // r_2 and d_2 are not compared with the radius here, so a text that changes BallRadius has to
    // bring matching values for both.
    if (name == "BallRadius" && !(value > 0.0f)) {
        refuse("is not a positive radius");
    }
    if ((name == "miuBall" || name == "miuBoundary" || name == "miuInBoundary" || name == "slideFriction") &&
        value < 0.0f) {
        refuse("is a negative friction");
    }
    // The prefix covers all ten bounceEnergyLost fields and any later one named alike. The limit
    // is 2 rather than 1 because the ball factors start above 1, at 1.01 to 1.05.
    if (name.starts_with("bounceEnergyLost") && !(value > 0.0f && value < 2.0f)) {
        refuse("is not a restitution factor within (0, 2)");
    }
}

// Fields the text leaves out keep their current values, so the outcome depends on the state before
// the call unless the text names every int and float field.
void PhysicsStaticParams::LogToParams(std::string_view log) {
    Engine::Debug::Log(std::string("Replay params : ").append(log));

    ParamsJson doc;
    try {
        // The base exception type is caught because parse can also throw out_of_range, for example
        // for 1e39, which is too large for a float.
        doc = ParamsJson::parse(log.begin(), log.end());
    } catch (const ParamsJson::exception& e) {
        throw PhysicsParamsError(std::string("physics parameter text is not valid JSON: ") + e.what());
    }
    if (!doc.is_object()) {
        throw PhysicsParamsError("physics parameter text is not a JSON object");
    }

    // Check every member first, assign afterwards: a bad text leaves the set as it was.
    std::vector<std::pair<int*, int>> ints;
    std::vector<std::pair<float*, float>> floats;
    // A name repeated in the text arrives here once, with its last value.
    for (const auto& [name, value] : doc.items()) {
        const Field* field = FindField(name);
        if (field == nullptr) {
            continue;
        }
        if (auto* const* ip = std::get_if<int*>(&field->ref)) {
            std::optional<int> n = ToInt(value);
            if (!n) {
                throw PhysicsParamsError("physics parameter \"" + std::string(name) + "\": " + Describe(value) +
                                         " is not a 32-bit integer");
            }
            ints.emplace_back(*ip, *n);
        } else if (auto* const* fp = std::get_if<float*>(&field->ref)) {
            std::optional<float> x = ToFloat(value);
            if (!x) {
                throw PhysicsParamsError("physics parameter \"" + std::string(name) + "\": " + Describe(value) +
                                         " is not a finite float");
            }
            CheckValue(name, *x);
            floats.emplace_back(*fp, *x);
        }
        // Constants, the flag and the float array are not read back.
    }
    // Nothing from here on can throw, so either all the queued values are written or none are.
    for (auto [p, v] : ints) {
        *p = v;
    }
    for (auto [p, v] : floats) {
        *p = v;
    }
}

void PhysicsStaticParams::PrintLog() {
    if (Physics::EnableLog) {
        Engine::LogBuffers::AppendLog("Percision", {"[Physics] PhyStaticParams ", ParamsToString()});
    }
}

void PhysicsStaticParams::ResetToDefaults() {
    for (size_t i = 0; i < std::size(kFields); ++i) {
        std::visit(
            [&](auto* p) {
                using T = std::remove_cv_t<std::remove_pointer_t<decltype(p)>>;
                // Constants have to be left out at compile time, since assigning through const
                // float* would not compile. std::get<T> matches because the snapshot stored the
                // same T at this index.
                if constexpr (!std::is_const_v<std::remove_pointer_t<decltype(p)>>) {
                    *p = std::get<T>(kInitial.values[i]);
                }
            },
            kFields[i].ref);
    }
}

} // namespace Voru::Core::Physics
