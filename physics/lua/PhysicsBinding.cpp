/*
 * Registers the physics singleton and the records of a simulated shot with a Lua state, under
 * fixed dotted names. Scripts reach the one Physics object through Instance, and its fields are
 * bound by member pointer, so a script reads and writes the same values the native operations work
 * on. AdvancePhysics is the one operation that goes through a wrapper, which checks the list index
 * and turns an optional rotation into a pointer. The records go the other way: a script walks from
 * the result to its frames and from a frame to its balls and events, with getters and read-only
 * lists.
 */
#include "physics/lua/PhysicsBinding.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "physics/Physics.h"
#include "physics/record/BallInfo.h"
#include "physics/record/PredictionEvent.h"
#include "physics/record/PredictionResult.h"
#include "physics/record/PredictionResultPerT.h"
#include "platform/lua/LuaClass.h"

namespace Voru::Core::Physics {

namespace {

using Engine::float2;
using Engine::float3;
using Engine::quaternion;

// The recorded arrays travel as lists; the index is the native one (0-based).
void AdvancePhysicsFromLua(Physics& p, float ax, float bx, float cx, float az, float bz, float cz, int& t_advance,
                           float3 f_advance, float3& w, float3& v, float3& PhysicsPosition,
                           std::optional<quaternion>& viewRotation, std::vector<float3>& position,
                           std::vector<float3>& V, std::vector<float3>& W, int i) {
    // The sign is tested before the cast to size_t, so the comparison only sees values of 0 or
    // more. With three elements 0 to 2 pass and 3 fails; an empty list refuses every index, since
    // 0 < 0 is false.
    auto inside = [i](const std::vector<float3>& list) { return i >= 0 && static_cast<size_t>(i) < list.size(); };
    // The same i goes to all three lists, so one short list is enough to refuse the call: with
    // sizes 5, 5 and 4, i = 4 throws. The throw comes before the native call, so t_advance, w, v
    // and the lists still hold what the script passed. A script that counts from 1, as Lua does,
    // is refused only at the last element; its smaller indices pass and mean the next element.
    if (!inside(position) || !inside(V) || !inside(W))
        throw std::out_of_range("AdvancePhysics: index i = " + std::to_string(i) + " is outside position (" +
                                std::to_string(position.size()) + "), V (" + std::to_string(V.size()) + ") or W (" +
                                std::to_string(W.size()) + "); i counts from 0");
    // A missing rotation becomes a null pointer. A present one is passed by the address of the
    // value inside the optional, so whatever is written through the pointer lands in the caller's
    // viewRotation. An optional that came in empty stays empty.
    p.AdvancePhysics(ax, bx, cx, az, bz, cz, t_advance, f_advance, w, v, PhysicsPosition,
                     viewRotation ? &*viewRotation : nullptr, position, V, W, i);
}

// A shot's record as scripts see it: read only, since the simulator reuses its frames,
// ball records and events for the next shot.
void BindRecords(Lua::LuaState& state) {
    using namespace Voru::Core::Prediction;
    using Mode = Lua::LuaClass<PredictionResult>::ListMode;
    // These getters return by value, so a position or velocity already read is a copy that a later
    // Update of the same BallInfo does not change. Velocity is in units per second, but w is in
    // degrees per second.
    Lua::LuaClass<BallInfo>(state, "Voru.Core.Prediction.BallInfo")
        .Property("ballIsOut", [](BallInfo& b) { return b.ballIsOut; })
        .Property("physicsPosition", [](BallInfo& b) { return b.physicsPosition; })
        .Property("velocity", [](BallInfo& b) { return b.velocity; })
        .Property("w", [](BallInfo& b) { return b.w; })
        .Property("rot", [](BallInfo& b) { return b.rot; });
    // Each property has a getter and no setter, so haveShow too can be read by a script but not
    // marked.
    Lua::LuaClass<PredictionEvent>(state, "Voru.Core.Prediction.PredictionEvent")
        .Property("ballId", [](PredictionEvent& e) { return e.ballId; })
        .Property("eventType", [](PredictionEvent& e) { return e.eventType; })
        .Property("targetId", [](PredictionEvent& e) { return e.targetId; })
        .Property("deltaTime", [](PredictionEvent& e) { return e.deltaTime; })
        .Property("haveShow", [](PredictionEvent& e) { return e.haveShow; });
    // The list accessors spell out their reference return types because a lambda would otherwise
    // return the vector by value: balls holds unique_ptr and could not be copied at all, and
    // events would be copied on each access. The frame owns its balls, while events holds plain
    // pointers that own nothing.
    Lua::LuaClass<PredictionResultPerT>(state, "Voru.Core.Prediction.PredictionResultPerT")
        .Property("frameCount", [](PredictionResultPerT& r) { return r.frameCount; })
        .List<std::unique_ptr<BallInfo>>(
            "balls", [](PredictionResultPerT& r) -> std::vector<std::unique_ptr<BallInfo>>& { return r.balls; },
            Lua::LuaClass<PredictionResultPerT>::ListMode::ReadOnly)
        .List<PredictionEvent*>(
            "events", [](PredictionResultPerT& r) -> std::vector<PredictionEvent*>& { return r.events; },
            Lua::LuaClass<PredictionResultPerT>::ListMode::ReadOnly);
    // This is the root of a record: allResults leads to the frames, and each frame to its balls
    // and events. The seed and the turn flag belong to the whole shot, so they are bound here and
    // not on a frame.
    Lua::LuaClass<PredictionResult>(state, "Voru.Core.Prediction.PredictionResult")
        .List<std::unique_ptr<PredictionResultPerT>>(
            "allResults",
            [](PredictionResult& r) -> std::vector<std::unique_ptr<PredictionResultPerT>>& { return r.allResults; },
            Mode::ReadOnly)
        .Property("randomSeed", [](PredictionResult& r) { return r.randomSeed; })
        .Property("needToChangeTurn", [](PredictionResult& r) { return r.needToChangeTurn; });
}

} // namespace

// Works on the given state alone, so each Lua state that needs these names needs its own call.
// Binding does not itself call Physics::Instance(); that call sits inside the Instance getter.
void PhysicsBinding::Bind(Lua::LuaState& state) {
    BindRecords(state);
    using P = Physics;
    // The strings are the names scripts use, so renaming a C++ member must leave its string alone
    // or scripts lose it. EnableLog and k are static and need no instance. getRand and getRandNow
    // are each registered twice under one name, and the casts are needed because the address of an
    // overloaded method is ambiguous by itself: getRand(1, 6) takes the int form, getRand(1.0,
    // 6.0) the float form.
    Lua::LuaClass<P>(state, "Voru.Core.Physics.Physics")
        .StaticProperty("Instance", [] { return &Physics::Instance(); })
        .StaticField("EnableLog", &P::EnableLog)
        .StaticField("k", &P::k)
        .Field("NeedLog", &P::NeedLog)
        .Field("eps", &P::eps)
        .Field("vvEps", &P::vvEps)
        .Field("Round_Switch", &P::Round_Switch)
        .Field("Physics_Switch", &P::Physics_Switch)
        .Field("Physics_Switch2", &P::Physics_Switch2)
        .Field("TypeIsSnooker", &P::TypeIsSnooker)
        .Field("PlayWithAi", &P::PlayWithAi)
        .Field("RoomID", &P::RoomID)
        .Field("randNow", &P::randNow)
        .Field("mol", &P::mol)
        .Field("tempRandNow", &P::tempRandNow)
        .Field("randSeedAfterShot", &P::randSeedAfterShot)
        .Field("deviation", &P::deviation)
        .Field("deviation_a", &P::deviation_a)
        .Field("deviation_b", &P::deviation_b)
        .Field("constantphy", &P::constantphy)
        .Field("tempf", &P::tempf)
        .Field("tempf1", &P::tempf1)
        .Field("tempf2", &P::tempf2)
        .Field("tempf3", &P::tempf3)
        .Field("vv", &P::vv)
        .Field("vnext", &P::vnext)
        .Field("wnext", &P::wnext)
        .Field("vvnext", &P::vvnext)
        // Scratch values of the last contact test or response.
        .Field("dian1dian2", &P::dian1dian2)
        .Field("qiedian", &P::qiedian)
        .Field("colliderorient", &P::colliderorient)
        .Field("juli", &P::juli)
        .Field("nowjuli", &P::nowjuli)
        .Field("m1", &P::m1)
        .Field("m2", &P::m2)
        .Field("t", &P::t)
        .Field("t1", &P::t1)
        .Field("t2", &P::t2)
        .Field("cor", &P::cor)
        .Field("miucorner", &P::miucorner)
        .Field("energylostwall", &P::energylostwall)
        .Field("v1n", &P::v1n)
        .Field("v1t", &P::v1t)
        .Field("w1n", &P::w1n)
        .Field("w1t", &P::w1t)
        .Field("v1n1", &P::v1n1)
        .Field("v1t1", &P::v1t1)
        .Field("w1t1", &P::w1t1)
        .Field("v2n", &P::v2n)
        .Field("v2t", &P::v2t)
        .Field("w2n", &P::w2n)
        .Field("w2t", &P::w2t)
        .Field("v2n1", &P::v2n1)
        .Field("v2t1", &P::v2t1)
        .Field("w2t1", &P::w2t1)
        .Field("bianhua", &P::bianhua)
        .Field("xishu1", &P::xishu1)
        .Field("xishu2", &P::xishu2)
        .Field("CosAlpha", &P::CosAlpha)
        .Field("SinAlpha", &P::SinAlpha)
        .Field("QiuJuLi", &P::QiuJuLi)
        .Field("dist", &P::dist)
        .Field("ax", &P::ax)
        .Field("ay", &P::ay)
        .Field("a", &P::a)
        .Field("vtrack", &P::vtrack)
        .Field("wtrack", &P::wtrack)
        .Field("dis", &P::dis)
        .Field("bp1", &P::bp1)
        .Field("bp3", &P::bp3)
        .Field("f2v", &P::f2v)
        .Field("normalV", &P::normalV)
        .Field("project", &P::project)
        .Method("init1", &P::init1)
        .Method("setSeed", &P::setSeed)
        .Method("getSeed", &P::getSeed)
        .Method("rand", &P::rand)
        // Lua integers take the int forms, floats the float forms.
        .Method("getRand", static_cast<int (P::*)(int, int)>(&P::getRand))
        .Method("getRand", static_cast<float (P::*)(float, float)>(&P::getRand))
        .Method("getRandNow", static_cast<int (P::*)(int, int)>(&P::getRandNow))
        .Method("getRandNow", static_cast<float (P::*)(float, float)>(&P::getRandNow))
        .Method("Shot", &P::Shot)
        .Method("NormalPhysics", &P::NormalPhysics)
        .Method("CalculateDeviationParams", &P::CalculateDeviationParams)
        .Method("AdvancePhysics", &AdvancePhysicsFromLua)
        .StaticMethod("LengthSqXz", &P::LengthSqXz)
        .StaticMethod("CrossV22", &P::CrossV22)
        .Method("CheckBoundary", &P::CheckBoundary)
        .Method("CheckCorner", &P::CheckCorner)
        .Method("CheckBallCollide", &P::CheckBallCollide)
        .Method("InHole", &P::InHole)
        .Method("FixInHoleVelocity", &P::FixInHoleVelocity)
        .Method("RealCollideBoundary", &P::RealCollideBoundary)
        .Method("RealCollideCorner", &P::RealCollideCorner)
        .Method("RealBallCollide", &P::RealBallCollide)
        .Method("Ontrack", &P::Ontrack);
}

} // namespace Voru::Core::Physics
