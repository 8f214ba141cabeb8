/*
 * Turns the base simulator into the aiming guide line by filling its hook slots in Init.
 * ResetBeforePredic re-arms the balls' contact switches and hands out ink; during the run the
 * check hooks read those switches. A contact passes through OnBeforeCollide, which picks the
 * moving and the struck ball, and then OnCollide, which resolves a ball contact and records the
 * event. OnUpdateBall stops balls that slipped through a cushion or jaw line. The drawer may be
 * null, so each use of it is guarded.
 */
#include "simulation/PhysicsPredictionTrajectory.h"

#include <algorithm>
#include <string>

#include "physics/MathHelper.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/BoardListener.h"
#include "physics/table/PocketListener.h"
#include "platform/engine/Debug.h"
#include "simulation/IPredictionTrajectoryDrawer.h"
#include "simulation/detail/BallList.h"

namespace PhysicsPrediction {

using Voru::Core::Physics::MathHelper;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

// A callback (a script's, through the binding) that fails must not leave the simulator
// half-way through a run (it would refuse every later run): the error is logged and the
// run goes on.
template <class F, class... A>
void CallScript(const F& f, const char* name, const A&... args) {
    // An unset callback is normal; without this test, calling the empty std::function would throw
    // std::bad_function_call and log an error at each event.
    if (!f) {
        return;
    }
    try {
        f(args...);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[Trajectory] ") + name + " failed: " + e.what());
    }
}

// Table outlines are 2D and their y is the world's z: (1, 2) becomes (1, 0, 2).
Engine::float3 Xz(Engine::float2 p) {
    return {p.x, 0.0f, p.y};
}

} // namespace

void PhysicsPredictionTrajectory::Init() {
    // The base goes first, so the slot assignments below have the last word.
    PhysicsPredictionBase::Init();
    manager = IPredictionTrajectoryDrawer::Current();
    _frameBeginEvent = nullptr;
    // The hooks capture this, so they stay valid only while the simulator keeps its address; a
    // moved or copied object needs Init again.
    _checkBallCollideBallCondition = [this](int idx, BallListener& ball) { return OnCheckBallCollide(idx, ball); };
    _checkBallCollidePocketCondition = [this] { return OnCheckBallCollidePocket(); };
    _checkBallCollideBoundaryCondition = [this](BallListener& ball) { return OnCheckBallCollideBoundary(ball); };
    _checkSetCollidePocketStateCondition = [this] { return OnSetCollidePocketState(); };
    _beforeCollideEvent = [this](int frameIndex) { OnBeforeCollide(frameIndex); };
    _collideEvent = [this](int frameIndex, float dt) { OnCollide(frameIndex, dt); };
    _beforeUpdateBallEvent = [this](int idx, int frameIndex) { OnBeforeUpdateBall(idx, frameIndex); };
    _updateBallEvent = [this](int idx, int frameIndex, float dt) { OnUpdateBall(idx, frameIndex, dt); };
    // Null here, as for the frame-begin slot: the guide line adds no stop condition of its own.
    _reachStopCondition = nullptr;
    _ballInHoleEvent = [this](int idx, int pocketId, int frameIndex) { OnBallInHole(idx, pocketId, frameIndex); };
}

void PhysicsPredictionTrajectory::ResetParams() {
    CollideBallIndex = 500;
    CollideCornerIndex = 100;
    MinCollideTime = 100.0f;
}

void PhysicsPredictionTrajectory::ResetBeforePredic() {
    PhysicsPredictionBase::ResetBeforePredic();
    manager = IPredictionTrajectoryDrawer::Current(); // the drawer may have gone since Init
    ResetParams();
    // Without a drawer the ink turns into a length by the linear formula: with A = 2, B = 1 and 10
    // units of ink it would be 21.
    const float ink = manager != nullptr ? manager->GetDrawLengthByInk(P::TrajectoryInk)
                                         : P::TrajectoryInkToLengthA * P::TrajectoryInk + P::TrajectoryInkToLengthB;
    // Goes over the simulator's own balls, not the not-in-hole list, so balls off the table are
    // re-armed too. OnCollide can switch canCollideBall off, and that would otherwise carry over
    // into the next run.
    for (auto& ball : ballsListener) {
        ball->showInk = ink;
        ball->canCollideBall = true;
        ball->canCollideBoundary = true;
    }
    // Drops the pair of the previous run; OnCollide takes a null pointer as "no pair chosen" and
    // does nothing.
    activeBall = nullptr;
    passiveBall = nullptr;
    if (manager != nullptr) {
        manager->ResetBeforePredic();
    }
}

void PhysicsPredictionTrajectory::ResetBeforePredicFix() {
    PhysicsPredictionBase::ResetBeforePredicFix();
    FirstCollideFix.HasCollide = false;
}

void PhysicsPredictionTrajectory::OnPredictComplete(PredictionResult& result) {
    PhysicsPredictionBase::OnPredictComplete(result);
    if (manager != nullptr) {
        manager->ShowPrediction(result);
    }
    // Runs after the drawer has received the result, and a script error here cannot keep the
    // result from being shown.
    CallScript(lFunPredictComplete, "lFunPredictComplete");
}

bool PhysicsPredictionTrajectory::OnBreakBallCollide(bool sleepCond, BallListener& ball) {
    // True skips the pair, the opposite sense of OnCheckBallCollide below, where true lets the
    // test go ahead.
    return sleepCond || !ball.canCollideBall;
}

void PhysicsPredictionTrajectory::RemoveBall(int id) {
    // Erases the pointer only; the ball itself stays owned by ballsListener. Later entries move
    // down by one, so list indices taken before the call no longer fit.
    Voru::Core::Physics::detail::RemoveBallById(NotInHoleBallsList, id);
}

bool PhysicsPredictionTrajectory::OnCheckBallCollide(int /*ballIdx*/, BallListener& ball) {
    return !HasCollideBall && ball.canCollideBall;
}

bool PhysicsPredictionTrajectory::OnCheckBallCollideBoundary(BallListener& ball) {
    // One recorded cushion, corner or in-boundary contact blocks further tests of all three kinds
    // while its flag is set.
    return !(HasCollideBoundary || HasCollideCorner || HasCollideInBoundary) && ball.canCollideBoundary;
}

void PhysicsPredictionTrajectory::OnBeforeCollide(int /*frameIndex*/) {
    if (HasCollideBall) {
        BallListener* first = NotInHoleBallsList[static_cast<size_t>(StartCollideBallIndex)];
        BallListener* second = NotInHoleBallsList[static_cast<size_t>(CollideBallIndex)];
        // Both positions are saved before the contact is resolved. The two indices are places in
        // NotInHoleBallsList, not ball ids.
        first->lastTrajectoryPos = first->PhysicsPosition;
        second->lastTrajectoryPos = second->PhysicsPosition;
        // The pair's first ball is the lower list index, which may be the resting one.
        if (first->v == float3{}) {
            // With entry 0 at rest and entry 3 moving, the swap makes entry 3 the active ball and
            // entry 0 the passive one.
            std::swap(first, second);
        }
        activeBall = first;
        passiveBall = second;
        // The velocity of the ball that moves, so that the drawer's deflection angle
        // is measured against the struck ball's new direction.
        if (manager != nullptr) {
            manager->SetActiveBallV(activeBall->v);
        }
    } else if (HasCollideBoundary || HasCollideCorner || HasCollideInBoundary) {
        BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(StartCollideBallIndex)];
        ball.lastTrajectoryPos = ball.PhysicsPosition;
    }
}

void PhysicsPredictionTrajectory::OnCollide(int frameIndex, float /*dt*/) {
    if (HasCollideBall) {
        if (activeBall == nullptr || passiveBall == nullptr) {
            return;
        }
        // The drawer is told before canCollideBall is read, so a switch it changes in this call
        // already counts for this contact.
        if (manager != nullptr) {
            manager->OnUpdateBall(*activeBall, frameIndex);
        }
        if (activeBall->canCollideBall) {
            // Resolved first, so the drawer's contact call and the event below receive the balls
            // as the hit leaves them.
            OnBallHitBall(*activeBall, *passiveBall);
            activeBall->hitShapeId = passiveBall->ID;
            passiveBall->hitShapeId = activeBall->ID;
            if (manager != nullptr) {
                manager->OnCollideBall(*activeBall, *passiveBall, frameIndex);
            }
            AddPredictionEvent(activeBall->ID, BallEventType::BallHitBall, passiveBall->ID, 0.0f, activeBall,
                               passiveBall);
        } else {
            // The active ball may no longer hit anything: the struck ball is held still and taken
            // out of later pair tests, and no event is recorded.
            passiveBall->v = float3{};
            passiveBall->w = float3{};
            passiveBall->canCollideBall = false;
        }
        // A ball contact takes precedence; cushion flags set in the same step are not looked at.
        return;
    }
    if (!HasCollideBoundary && !HasCollideCorner && !HasCollideInBoundary) {
        return;
    }
    BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(StartCollideBallIndex)];
    if (manager != nullptr) {
        manager->OnUpdateBall(ball, frameIndex);
    }
    // The drawer already has the position, but with the switch off the contact leaves no event and
    // hitShapeId keeps its value.
    if (!ball.canCollideBoundary) {
        return;
    }
    // Ball contacts store the other ball's id here; -1 says the last contact was not with a ball.
    ball.hitShapeId = -1;
    if (HasCollideBoundary) {
        if (manager != nullptr) {
            manager->OnCollideBoundary(ball, frameIndex);
        }
        // Boundary indices count in hundreds, and integer division makes them zero-based: 100
        // gives 0, 300 gives 2.
        AddPredictionEvent(ball.ID, BallEventType::BallHitBoundary, CollideBoundaryIndex / 100 - 1, 0.0f, &ball,
                           nullptr);
    } else if (HasCollideCorner) {
        // One index carries two kinds of contact: below 100 it is a corner and is recorded as it
        // stands, from 100 up it is a boundary, so 200 is recorded as boundary 1.
        const int id = CollideCornerIndex;
        if (id < 100) {
            if (manager != nullptr) {
                manager->OnCollideCorner(ball, frameIndex);
            }
            AddPredictionEvent(ball.ID, BallEventType::BallHitCorner, id, 0.0f, &ball, nullptr);
        } else {
            if (manager != nullptr) {
                manager->OnCollideBoundary(ball, frameIndex);
            }
            AddPredictionEvent(ball.ID, BallEventType::BallHitBoundary, id / 100 - 1, 0.0f, &ball, nullptr);
        }
    } else {
        if (manager != nullptr) {
            manager->OnCollideInBoundary(ball, frameIndex);
        }
        AddPredictionEvent(ball.ID, BallEventType::BallHitInBoundary, CollideInBoundaryIndex, 0.0f, &ball, nullptr);
    }
}

void PhysicsPredictionTrajectory::OnBeforeUpdateBall(int ballIdx, int /*frameIndex*/) {
    BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(ballIdx)];
    ball.lastTrajectoryPos = ball.PhysicsPosition;
}

bool PhysicsPredictionTrajectory::HasEventOfBall(int ballId) const {
    // The step's events fill a window of slots, cut at the end of the list: index 10 and count 3
    // cover slots 10 to 12, or 10 and 11 when the list holds 12. A window past the end finds
    // nothing.
    const int begin = predictionEventIndex;
    const int end = std::min(predictionEventIndex + predictionEventCountPerT, static_cast<int>(events.size()));
    for (int k = begin; k < end; ++k) {
        if (events[static_cast<size_t>(k)]->ballId == ballId) {
            return true;
        }
    }
    return false;
}

void PhysicsPredictionTrajectory::OnUpdateBall(int ballIdx, int frameIndex, float dt) {
    BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(ballIdx)];
    if (manager != nullptr) {
        manager->OnUpdateBall(ball, frameIndex);
    }
    // A ball that passed a cushion or jaw line in this step without a recorded contact
    // (it tunnelled) is shown one frame further along and stopped there.
    if (ball.IsSleepLastFrameEnd || ball.IsInSafeArea || !BallCrossInBoard(ball, dt)) {
        return;
    }
    if (!HasEventOfBall(ball.ID)) {
        // Moved only when no event of this step names the ball; with an event it stays where the
        // contact put it.
        ball.PhysicsPosition = ball.PhysicsPosition + ball.v * 0.02f;
        auto& frames = prediction->allResults;
        // Record entries trail the frame index by one, so frame 1 corrects entry 0 and frame 0 has
        // none to correct. The ball's slot is its id, and an empty slot is skipped.
        if (frameIndex > 0 && static_cast<size_t>(frameIndex - 1) < frames.size()) {
            auto& balls = frames[static_cast<size_t>(frameIndex - 1)]->balls;
            if (ball.ID >= 0 && static_cast<size_t>(ball.ID) < balls.size() && balls[static_cast<size_t>(ball.ID)]) {
                balls[static_cast<size_t>(ball.ID)]->physicsPosition = ball.PhysicsPosition;
            }
        }
    }
    // Outside the event test, so a crossing ball is stopped whether or not it was moved on.
    ball.v = float3{};
    ball.w = float3{};
}

void PhysicsPredictionTrajectory::OnBallInHole(int ballIdx, int pocketId, int /*frameIndex*/) {
    // ballIdx is the place in the not-in-hole list; a script that wants the ball's id must look it
    // up there.
    CallScript(lFuncBallInPocket, "lFuncBallInPocket", ballIdx, pocketId);
}

bool PhysicsPredictionTrajectory::BallCrossInBoard(const BallListener& ball, float dt) const {
    const float3 p = ball.PhysicsPosition;
    // The start of the step is rebuilt from the current velocity: at x = 1.0 with v.x = 2 and dt =
    // 0.01 it is x = 0.98.
    const float3 q = p - ball.v * dt;
    for (const auto& run : boardListeners) {
        for (const auto& seg : run.Boards) {
            if (MathHelper::CheckTwoLineCross(p, q, Xz(seg.P1), Xz(seg.P2))) {
                return true;
            }
        }
    }
    for (const auto& pk : pocketListeners) {
        if (MathHelper::CheckTwoLineCross(p, q, Xz(pk.P1), Xz(pk.P2)) ||
            MathHelper::CheckTwoLineCross(p, q, Xz(pk.P3), Xz(pk.P4))) {
            return true;
        }
        const float r2 = pk.HoleRadius * pk.HoleRadius;
        if (Engine::lengthsq(q - pk.HoleCenter) < r2 && !(Engine::lengthsq(p - pk.HoleCenter) < r2)) {
            return true;
        }
    }
    return false;
}

} // namespace PhysicsPrediction
