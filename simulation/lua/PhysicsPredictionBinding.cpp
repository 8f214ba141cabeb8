/*
 * Exposes the shot simulator base, its balls and its contact record to Lua. Balls and lists are
 * reached in the simulator's own storage, so a script that writes a ball's field changes the state
 * the next run works with. Values that size or index buffers are given as read-only properties,
 * and ballsListener is a read-only list. NotInHoleBallsList can be replaced from a script, but a
 * check first compares the new list with the balls the simulator owns.
 */
#include "simulation/lua/PhysicsPredictionBinding.h"

#include <vector>

#include "core/CoroutineManager.h"
#include "physics/record/BallInfo.h"
#include "physics/record/PredictionResultPerT.h"
#include "platform/lua/LuaClass.h"
#include "rules/BaseGameLogic.h"
#include "simulation/PhysicsPredictionBase.h"

namespace PhysicsPrediction {

namespace {

using S = PhysicsPredictionBase;
using Voru::Core::Physics::BallListener;
using Voru::Core::Physics::PhyCheckCollideRecord;
using Voru::Core::Prediction::BallInfo;
using Voru::Core::Prediction::PredictionEvent;
using Voru::Core::Prediction::PredictionResultPerT;

} // namespace

// Classes are registered from the bottom up: BallBase before BallListener, which names it as its
// base, and the simulator that hands them out last.
void PhysicsPredictionBinding::Bind(Lua::LuaState& state) {
    // The simulator's balls reach the scripts through ballsListener and NotInHoleBallsList.
    using B = BallListener;
    // The identity part of a ball; BallListener inherits these three fields, so they are not
    // repeated in its own list.
    Lua::LuaClass<Voru::Core::Physics::BallBase>(state, "Voru.Core.BallBase")
        .Field("ID", &Voru::Core::Physics::BallBase::ID)
        .Field("Number", &Voru::Core::Physics::BallBase::Number)
        .Field("Type", &Voru::Core::Physics::BallBase::Type);
    // No constructor is registered: scripts work with the balls a simulator already has and cannot
    // make their own, which the list check further down would turn away anyway.
    Lua::LuaClass<B>(state, "Voru.Core.Physics.BallListener")
        .Base<Voru::Core::Physics::BallBase>()
        .Field("PhysicsPosition", &B::PhysicsPosition)
        .Field("v", &B::v)
        .Field("w", &B::w)
        .Field("rot", &B::rot)
        .Field("ballIsOut", &B::ballIsOut)
        .Field("IsUnRealBall", &B::IsUnRealBall)
        .Field("IsInHoleing", &B::IsInHoleing)
        .Field("pocketId", &B::pocketId)
        .Field("hitShapeId", &B::hitShapeId)
        .Field("IsSleepLastFrameEnd", &B::IsSleepLastFrameEnd)
        .Field("lastIsSleeping", &B::lastIsSleeping)
        .Field("isMoveToStop", &B::isMoveToStop)
        .Field("NeedCheckCollideBall", &B::NeedCheckCollideBall)
        .Field("NeedCheckCollideBoundary", &B::NeedCheckCollideBoundary)
        .Field("canCollideBall", &B::canCollideBall)
        .Field("canCollideBoundary", &B::canCollideBoundary)
        .Field("IsInSafeArea", &B::IsInSafeArea)
        .Field("NearestPocketIndex", &B::NearestPocketIndex)
        .Field("HitPocketVelocity", &B::HitPocketVelocity)
        .Field("InHoleFrameTime", &B::InHoleFrameTime)
        .Field("pengball", &B::pengball)
        .Field("pengj", &B::pengj)
        .Field("pengb", &B::pengb)
        .Field("frameMoveDistance", &B::frameMoveDistance)
        .Field("DefaultLocalPosition", &B::DefaultLocalPosition)
        .Field("DefaultPhysicsPosition", &B::DefaultPhysicsPosition)
        .Field("localPosition", &B::localPosition)
        .Field("localRotation", &B::localRotation)
        .Field("parentPosition", &B::parentPosition)
        .Field("vLast", &B::vLast)
        .Field("lastTrajectoryPos", &B::lastTrajectoryPos)
        .Field("showInk", &B::showInk)
        .Method("Init", &B::Init)
        .Method("ResetPosition", &B::ResetPosition)
        .Method("IsSleeping", &B::IsSleeping)
        .Method("ToString", &B::ToString);

    using R = PhyCheckCollideRecord;
    // The one class here that scripts can construct, so they can build a record of their own and
    // fill it field by field.
    Lua::LuaClass<R>(state, "Voru.Core.Physics.PhyCheckCollideRecord")
        .Constructor<>()
        .Field("HasCollide", &R::HasCollide)
        .Field("HasFixed", &R::HasFixed)
        .Field("BallId", &R::BallId)
        .Field("TargetId", &R::TargetId)
        .Field("BallPos", &R::BallPos)
        .Field("TargetPos", &R::TargetPos)
        .Field("CollideR", &R::CollideR)
        .Field("Type", &R::Type)
        .Field("TurnId", &R::TurnId)
        .Field("RoundId", &R::RoundId)
        .Method("Copy", &R::Copy);

    // Init is virtual, so calling it through a base reference still runs the derived simulator's
    // version, with its hook slots.
    Lua::LuaClass<S>(state, "PhysicsPrediction.PhysicsPredictionBase")
        .Method("Init", [](S& s) { s.Init(); })
        .Method("Predict",
                [](S& s, float I, float x, float z, float phi, Engine::float2 cue, float deviation, bool fromServer,
                   std::int64_t randSeed) {
                    // Predict hands back a coroutine, which the manager has to drive; the script
                    // gets no value from this call. On the guide-line simulator,
                    // lFunPredictComplete tells it when the run is over.
                    Velmo::Core::CoroutineManager::Instance()->StartCoroutine(
                        s.Predict(I, x, z, phi, cue, deviation, fromServer, randSeed));
                })
        .Method("GetPrediction", [](S& s) { return &s.GetPrediction(); })
        .Method("AddPredictionEvent",
                [](S& s, int ballId, BallEventType type, int targetId, float deltaTime, BallListener* ball1,
                   BallListener* ball2) { s.AddPredictionEvent(ballId, type, targetId, deltaTime, ball1, ball2); })
        .Method("CopyBallDataFromShotData", [](S& s) { s.CopyBallDataFromShotData(); })
        .Method("EvaluateAI",
                [](S& s, int turnId, Engine::float3 pos, float I, float x, float z, float phi, Engine::float2 cue,
                   float deviation, int& mine, int& other, bool fromServer, std::int64_t randSeed,
                   bool needCurChoosePocketMode) {
                    // Only the form with turnId and pos exists at this level. mine and other are
                    // references and come back to the script after the returned value.
                    return s.EvaluateAI(turnId, pos, I, x, z, phi, cue, deviation, mine, other, fromServer, randSeed,
                                        needCurChoosePocketMode);
                })
        .Method("GetTargetBalls", [](S& s, int playerId) { return s.GetTargetBalls(playerId); })
        .Method("EvaluateWhiteBallBounce",
                [](S& s, int turnId, Engine::float3 pos, bool isLeftOrRight, float crossLine, float& result, float I,
                   float x, float z, float phi, Engine::float2 cue, float deviation, bool fromServer,
                   std::int64_t randSeed) {
                    // result is a reference too: it follows the returned value, so the script
                    // reads both from one call.
                    return s.EvaluateWhiteBallBounce(turnId, pos, isLeftOrRight, crossLine, result, I, x, z, phi, cue,
                                                     deviation, fromServer, randSeed);
                })
        .Method("EvaluateTwoBall",
                [](S& s, int turnId, Engine::float3 pos, int ballId, float I, float x, float z, float phi,
                   Engine::float2 cue, float deviation, bool fromServer, std::int64_t randSeed) {
                    // Plain value parameters throughout, so nothing follows the returned value.
                    return s.EvaluateTwoBall(turnId, pos, ballId, I, x, z, phi, cue, deviation, fromServer, randSeed);
                })
        .Field("InboundaryAngleThreshold", &S::InboundaryAngleThreshold)
        .Field("predictComplete", &S::predictComplete)
        .Field("FirstCollideRecord", &S::FirstCollideRecord)
        .Field("FirstCollideFix", &S::FirstCollideFix)
        .StaticField("EnableLog", &S::EnableLog)
        .List<std::unique_ptr<PredictionEvent>>(
            "list_predictionEvent",
            [](S& s) -> std::vector<std::unique_ptr<PredictionEvent>>& { return s.list_predictionEvent; })
        .Property("gameLogic", [](S& s) { return s.gameLogic.get(); })
        .Property("playerData", [](S& s) { return &s.playerData(); })
        // A list from a script replaces the simulator's only when it is whole: no nil,
        // no ball twice, only the simulator's own balls, no more than it has room for.
        .List<BallListener*>(
            "NotInHoleBallsList", [](S& s) -> std::vector<BallListener*>& { return s.NotInHoleBallsList; },
            Lua::LuaClass<S>::ListMode::ReadWrite,
            [](S& s, const std::vector<BallListener*>& next) {
                // A list longer than the set of owned balls must hold a stranger or a repeat,
                // which the loop would also find; testing the size first gives a message that
                // names the real cause, such as 17 balls against 16.
                if (next.size() > s.ballsListener.size()) {
                    throw Lua::LuaException("NotInHoleBallsList: " + std::to_string(next.size()) +
                                            " balls, the simulator has " + std::to_string(s.ballsListener.size()));
                }
                // One mark per owned ball, indexed by its place in ballsListener and not by its
                // ID, so the check does not depend on how ids are numbered.
                std::vector<bool> seen(s.ballsListener.size());
                // Each entry is searched for among all owned balls, so the cost grows with the
                // square of the ball count; that is small for a table of balls. The loop changes
                // nothing in the simulator, so a throw part-way leaves its current list as it was.
                for (const BallListener* b : next) {
                    size_t id = 0;
                    // Compares addresses, not ids: a ball of another simulator with the same ID is
                    // still a stranger. The simulators keep separate balls, and ResetBeforePredic
                    // of the guide line re-arms only its own.
                    while (id < s.ballsListener.size() && s.ballsListener[id].get() != b) {
                        ++id;
                    }
                    // The search ran off the end: with 16 balls the places are 0 to 15, and 16
                    // means no match. The list holds raw pointers while ballsListener owns the
                    // balls, so a stranger could be destroyed while still listed here.
                    if (id == s.ballsListener.size()) {
                        throw Lua::LuaException("NotInHoleBallsList: ball " + std::to_string(b->ID) +
                                                " is not one of this simulator's balls");
                    }
                    // For a list A, B, A the third entry finds the mark of the first and is
                    // refused. Contact pairs are taken by list index, so a ball listed twice could
                    // be paired with itself.
                    if (seen[id]) {
                        throw Lua::LuaException("NotInHoleBallsList: ball " + std::to_string(b->ID) +
                                                " is listed twice");
                    }
                    // Marked only after both tests have passed, so the next entry is compared with
                    // accepted balls alone.
                    seen[id] = true;
                }
            })
        .List<std::unique_ptr<BallListener>>(
            "ballsListener", [](S& s) -> std::vector<std::unique_ptr<BallListener>>& { return s.ballsListener; },
            Lua::LuaClass<S>::ListMode::ReadOnly)
        .Field("lastBallsPosition", &S::lastBallsPosition)
        .Property("gameState", [](S& s) { return &s.gameState(); })
        // Buffers are sized and indexed with these: scripts read them only.
        .Property("MaxBallCount", [](S& s) { return s.MaxBallCount; })
        .Property("predictionEventIndex", [](S& s) { return s.predictionEventIndex; })
        .Property("predictionEventCountPerT", [](S& s) { return s.predictionEventCountPerT; })
        .List<std::unique_ptr<PredictionResultPerT>>(
            "list_predictionResultPerT",
            [](S& s) -> std::vector<std::unique_ptr<PredictionResultPerT>>& { return s.list_predictionResultPerT; })
        .List<std::unique_ptr<BallInfo>>(
            "list_ballInfo", [](S& s) -> std::vector<std::unique_ptr<BallInfo>>& { return s.list_ballInfo; })
        .Property("prediction", [](S& s) { return &s.GetPrediction(); })
        .Property("MyTurnNext", [](S& s) { return s.MyTurnNext(); })
        .Property("NeedToChangeTurn", [](S& s) { return s.NeedToChangeTurn(); });
}

} // namespace PhysicsPrediction
