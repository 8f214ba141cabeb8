/*
 * Turns what the shot simulation runs into, contact by contact, into rule callbacks and prediction
 * events, and repeats each one to a test match when one is found. Init must run first, because it
 * installs the two hooks through which the simulation calls back. The step hook reads the
 * collision flags and indices held by the simulator and passes them on to be recorded. Pocketed
 * balls arrive through the other hook and take their own path, with the ball's own time instead of
 * the step's.
 */
#include "simulation/PhysicsPredictionManager.h"

#include "physics/table/PocketListener.h"
#include "rules/BaseGameLogic.h"
#include "rules/PlayModeController.h"
#include "simulation/IPredictionMatchManager.h"
#include "simulation/IPredictionSceneRoot.h"
#include "simulation/IPredictionTestMatch.h"
#include "simulation/detail/BallList.h"

namespace PhysicsPrediction {

using Voru::Core::Rule::PlayModeController;

// The hooks are assigned after the base Init, so these values replace whatever it leaves in them.
void PhysicsPredictionManager::Init() {
    needAddScore = PlayModeController::NeedScore;
    PhysicsPredictionBase::Init();
    _checkBallCollideBallCondition = nullptr;
    _checkBallCollidePocketCondition = nullptr;
    _beforeCollideEvent = nullptr;
    // The rules and the test match read the balls and the events are copies: this hook is neutral,
    // and it does nothing without a contact.
    _collideEvent = NeutralCollideEvent{[](void* self, int frameIndex, float dt) {
                                            static_cast<PhysicsPredictionManager*>(self)->OnCollide(frameIndex, dt);
                                        },
                                        this, true};
    _beforeUpdateBallEvent = nullptr;
    _updateBallEvent = nullptr;
    // Both hooks hold a raw pointer to this object, so it must stay alive and at the same address
    // for as long as they can fire.
    _ballInHoleEvent = [this](int ballIdx, int pocketId, int frameIndex) {
        OnBallInHole(ballIdx, pocketId, frameIndex);
    };
}

void PhysicsPredictionManager::ResetBeforePredic() {
    // The base reset goes first so that the two flags set below have the last word.
    PhysicsPredictionBase::ResetBeforePredic();
    // The shot starts from the simulator's own balls and list, not from the live table.
    NeedResetNotInHoleBalls = false;
    // Playback shows the balls turning.
    NeedPhyGetRotInfo = true;
}

void PhysicsPredictionManager::ResetBeforePredicFix() {
    PhysicsPredictionBase::ResetBeforePredicFix();
}

void PhysicsPredictionManager::RemoveBall(int id) {
    Voru::Core::Physics::detail::RemoveBallById(NotInHoleBallsList, id);
}

// Takes a position in the list, the same kind of index as StartCollideBallIndex, whereas
// RemoveBall takes a ball ID.
void PhysicsPredictionManager::RemoveBallByIndex(int i) {
    Voru::Core::Physics::detail::RemoveBallAt(NotInHoleBallsList, i);
}

// Gives null outside TwoAiBattle, without a current scene root, or when the battle object does not
// implement the interface, so callers must check the result.
IPredictionTestMatch* PhysicsPredictionManager::TestMatch() const {
    if (PlayModeController::playMode != Voru::Core::Rule::PlayMode::TwoAiBattle) {
        return nullptr;
    }
    IPredictionSceneRoot* root = IPredictionSceneRoot::Current();
    return root != nullptr ? dynamic_cast<IPredictionTestMatch*>(root->GetGameAiBattle()) : nullptr;
}

void PhysicsPredictionManager::OnCollide(int /*frameIndex*/, float dt) {
    // Called at every step; the test match is looked for only when there is a contact.
    if (HasCollideBall || HasCollideBoundary || HasCollideCorner || HasCollideInBoundary) {
        RecordContact(*this, dt, TestMatch());
    }
}

// Records at most one contact per call, in the order ball, boundary, corner, inner boundary; a
// lower one flagged in the same step is dropped. The indices behind a set flag must be valid list
// positions, and test may be null.
void PhysicsPredictionManager::RecordContact(PhysicsPredictionBase& sim, float dt, IPredictionTestMatch* test) {
    const auto& list = sim.NotInHoleBallsList;
    if (sim.HasCollideBall) {
        const BallListener& ball1 = *list[static_cast<size_t>(sim.StartCollideBallIndex)];
        const BallListener& ball2 = *list[static_cast<size_t>(sim.CollideBallIndex)];
        sim.OnBallHitBall(ball1, ball2);
        sim.AddPredictionEvent(ball1.ID, BallEventType::BallHitBall, ball2.ID, dt, &ball1, &ball2);
        if (test != nullptr) {
            test->OnPhyBallHitBall(ball1, ball2, true);
        }
        return;
    }
    if (!sim.HasCollideBoundary && !sim.HasCollideCorner && !sim.HasCollideInBoundary) {
        return;
    }
    const BallListener& ball = *list[static_cast<size_t>(sim.StartCollideBallIndex)];
    const auto cushion = [&](int run) {
        sim.AddPredictionEvent(ball.ID, BallEventType::BallHitBoundary, run, dt, &ball, nullptr);
        sim.OnBallHitBoundary(ball, run);
        if (test != nullptr) {
            test->OnPhyBallHitBoundary(ball, run, true);
        }
    };
    if (sim.HasCollideBoundary) {
        // The break counts the balls that reach a cushion segment, each list position once.
        auto& state = sim.gameState();
        if (state.tableIsOpened) {
            // List position 3 gives 1 << 4 = 16; a second cushion hit from that position finds the
            // bit set and is not counted again.
            const int bit = 1 << (sim.StartCollideBallIndex + 1);
            if ((state.ballsHitBoardMask & bit) == 0) {
                state.ballsHitBoardCount += 1;
                state.ballsHitBoardMask |= bit;
            }
        }
        // Integer division drops the last two digits: 300 and 345 both give run 2.
        cushion(sim.CollideBoundaryIndex / 100 - 1);
    } else if (sim.HasCollideCorner) {
        const int id = sim.CollideCornerIndex;
        // Values below 100 are corners; larger ones are reported as cushion hits, so 250 becomes
        // run 1, without touching the break count.
        if (id < 100) {
            sim.AddPredictionEvent(ball.ID, BallEventType::BallHitCorner, id, dt, &ball, nullptr);
            sim.OnBallHitCorner(ball, id);
            if (test != nullptr) {
                test->OnPhyBallHitCorner(ball, id, true);
            }
        } else {
            cushion(id / 100 - 1);
        }
    } else {
        // Only the inner boundary flag can be set here, since the early return has ruled out a
        // step with no contact.
        const int id = sim.CollideInBoundaryIndex;
        sim.AddPredictionEvent(ball.ID, BallEventType::BallHitInBoundary, id, dt, &ball, nullptr);
        sim.OnBallHitInBoundary(ball, id);
        if (test != nullptr) {
            test->OnPhyBallHitInBoundary(ball, id, true);
        }
    }
}

void PhysicsPredictionManager::OnBallInHole(int ballIdx, int pocketId, int /*frameIndex*/) {
    // ballIdx is a list position, so the ball must still be in the list when this hook fires.
    const BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(ballIdx)];
    OnBallInPocket(ball, pocketId);
    // An out-of-range pocketId is still recorded: the event carries the raw number and the test
    // match gets a null pocket.
    const bool known = pocketId >= 0 && static_cast<size_t>(pocketId) < pocketListeners.size();
    const int id = known ? pocketListeners[static_cast<size_t>(pocketId)].id : pocketId;
    AddPredictionEvent(ball.ID, BallEventType::BallHitPocket, id, ball.InHoleFrameTime, &ball, nullptr);
    if (IPredictionTestMatch* test = TestMatch()) {
        test->OnPhyBallInPocket(ball, known ? &pocketListeners[static_cast<size_t>(pocketId)] : nullptr, true);
    }
}

} // namespace PhysicsPrediction
