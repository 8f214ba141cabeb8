#include "match/MatchShotHooks.h"

#include "physics/table/PocketListener.h"
#include "rules/BaseGameLogic.h"
#include "simulation/PhysicsPredictionBase.h"

using PhysicsPrediction::PhysicsPredictionBase;

namespace {

// The contact of the step into the events and the rule copy. It reads the balls and writes
// only the events and the rule copy, so it goes into the slot as a neutral hook: the step
// keeps what it knows of the resting balls across it. Without a contact flag it does
// nothing, so it is marked contacts-only: the step then does not call it.
void Collide(void* context, int /*frameIndex*/, float dt) {
    auto* s = static_cast<PhysicsPredictionBase*>(context);
    const auto& list = s->NotInHoleBallsList;
    if (s->HasCollideBall) {
        const auto& b1 = *list[static_cast<size_t>(s->StartCollideBallIndex)];
        const auto& b2 = *list[static_cast<size_t>(s->CollideBallIndex)];
        s->OnBallHitBall(b1, b2);
        s->AddPredictionEvent(b1.ID, BallEventType::BallHitBall, b2.ID, dt, &b1, &b2);
        return;
    }
    if (!s->HasCollideBoundary && !s->HasCollideCorner && !s->HasCollideInBoundary) {
        return;
    }
    const auto& ball = *list[static_cast<size_t>(s->StartCollideBallIndex)];
    auto cushion = [&](int contactId) {
        const int run = contactId / 100 - 1;
        s->AddPredictionEvent(ball.ID, BallEventType::BallHitBoundary, run, dt, &ball, nullptr);
        s->OnBallHitBoundary(ball, run);
    };
    if (s->HasCollideBoundary) {
        auto& state = s->gameState();
        if (state.tableIsOpened) {
            const int bit = 1 << (s->StartCollideBallIndex + 1);
            if ((state.ballsHitBoardMask & bit) == 0) {
                state.ballsHitBoardCount += 1;
                state.ballsHitBoardMask |= bit;
            }
        }
        cushion(s->CollideBoundaryIndex);
    } else if (s->HasCollideCorner) {
        const int id = s->CollideCornerIndex;
        if (id < 100) {
            s->AddPredictionEvent(ball.ID, BallEventType::BallHitCorner, id, dt, &ball, nullptr);
            s->OnBallHitCorner(ball, id);
        } else {
            cushion(id);
        }
    } else {
        const int id = s->CollideInBoundaryIndex;
        s->AddPredictionEvent(ball.ID, BallEventType::BallHitInBoundary, id, dt, &ball, nullptr);
        s->OnBallHitInBoundary(ball, id);
    }
}

} // namespace

void MatchShotHooks::Install(PhysicsPredictionBase& sim) {
    PhysicsPredictionBase* s = &sim;
    sim._collideEvent = PhysicsPredictionBase::NeutralCollideEvent{Collide, s, true};
    sim._ballInHoleEvent = [s](int ballIdx, int pocketIndex, int /*frameIndex*/) {
        auto& ball = *s->NotInHoleBallsList[static_cast<size_t>(ballIdx)];
        const int pocketId = pocketIndex >= 0 && static_cast<size_t>(pocketIndex) < s->pocketListeners.size()
                                 ? s->pocketListeners[static_cast<size_t>(pocketIndex)].id
                                 : pocketIndex;
        s->OnBallInPocket(ball, pocketId);
        s->AddPredictionEvent(ball.ID, BallEventType::BallHitPocket, pocketId, ball.InHoleFrameTime, &ball, nullptr);
    };
}
