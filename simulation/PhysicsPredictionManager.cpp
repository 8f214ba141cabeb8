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
    _ballInHoleEvent = [this](int ballIdx, int pocketId, int frameIndex) {
        OnBallInHole(ballIdx, pocketId, frameIndex);
    };
}

void PhysicsPredictionManager::ResetBeforePredic() {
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

void PhysicsPredictionManager::RemoveBallByIndex(int i) {
    Voru::Core::Physics::detail::RemoveBallAt(NotInHoleBallsList, i);
}

IPredictionTestMatch* PhysicsPredictionManager::TestMatch() const {
    if (PlayModeController::playMode != Voru::Core::Rule::PlayMode::TwoAiBattle) {
        return nullptr;
    }
    IPredictionSceneRoot* root = IPredictionSceneRoot::Current();
    return root != nullptr ? dynamic_cast<IPredictionTestMatch*>(root->GetGameAiBattle()) : nullptr;
}

void PhysicsPredictionManager::OnCollide(int /*frameIndex*/, float dt) {
    // Called at every step; the test match is looked for only when there is a contact.
    if (HasCollideBall) {
        const BallListener& ball1 = *NotInHoleBallsList[static_cast<size_t>(StartCollideBallIndex)];
        const BallListener& ball2 = *NotInHoleBallsList[static_cast<size_t>(CollideBallIndex)];
        OnBallHitBall(ball1, ball2);
        AddPredictionEvent(ball1.ID, BallEventType::BallHitBall, ball2.ID, dt, &ball1, &ball2);
        if (IPredictionTestMatch* test = TestMatch()) {
            test->OnPhyBallHitBall(ball1, ball2, true);
        }
        return;
    }
    if (!HasCollideBoundary && !HasCollideCorner && !HasCollideInBoundary) {
        return;
    }
    IPredictionTestMatch* test = TestMatch();
    const BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(StartCollideBallIndex)];
    const auto cushion = [&](int run) {
        AddPredictionEvent(ball.ID, BallEventType::BallHitBoundary, run, dt, &ball, nullptr);
        OnBallHitBoundary(ball, run);
        if (test != nullptr) {
            test->OnPhyBallHitBoundary(ball, run, true);
        }
    };
    if (HasCollideBoundary) {
        // The break counts the balls that reach a cushion segment, each list position once.
        if (gameState().tableIsOpened) {
            const int bit = 1 << (StartCollideBallIndex + 1);
            if ((gameState().ballsHitBoardMask & bit) == 0) {
                gameState().ballsHitBoardCount += 1;
                gameState().ballsHitBoardMask |= bit;
            }
        }
        cushion(CollideBoundaryIndex / 100 - 1);
    } else if (HasCollideCorner) {
        const int id = CollideCornerIndex;
        if (id < 100) {
            AddPredictionEvent(ball.ID, BallEventType::BallHitCorner, id, dt, &ball, nullptr);
            OnBallHitCorner(ball, id);
            if (test != nullptr) {
                test->OnPhyBallHitCorner(ball, id, true);
            }
        } else {
            cushion(id / 100 - 1);
        }
    } else {
        const int id = CollideInBoundaryIndex;
        AddPredictionEvent(ball.ID, BallEventType::BallHitInBoundary, id, dt, &ball, nullptr);
        OnBallHitInBoundary(ball, id);
        if (test != nullptr) {
            test->OnPhyBallHitInBoundary(ball, id, true);
        }
    }
}

void PhysicsPredictionManager::OnBallInHole(int ballIdx, int pocketId, int /*frameIndex*/) {
    const BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(ballIdx)];
    OnBallInPocket(ball, pocketId);
    const bool known = pocketId >= 0 && static_cast<size_t>(pocketId) < pocketListeners.size();
    const int id = known ? pocketListeners[static_cast<size_t>(pocketId)].id : pocketId;
    AddPredictionEvent(ball.ID, BallEventType::BallHitPocket, id, ball.InHoleFrameTime, &ball, nullptr);
    if (IPredictionTestMatch* test = TestMatch()) {
        test->OnPhyBallInPocket(ball, known ? &pocketListeners[static_cast<size_t>(pocketId)] : nullptr, true);
    }
}

} // namespace PhysicsPrediction
