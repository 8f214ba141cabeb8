#include "match/MatchShotHooks.h"

#include "physics/table/PocketListener.h"
#include "rules/BaseGameLogic.h"
#include "simulation/PhysicsPredictionBase.h"
#include "simulation/PhysicsPredictionManager.h"

using PhysicsPrediction::PhysicsPredictionBase;

namespace {

// The contact of the step into the events and the rule copy. It reads the balls and writes
// only the events and the rule copy, so it goes into the slot as a neutral hook: the step
// keeps what it knows of the resting balls across it. Without a contact flag it does
// nothing, so it is marked contacts-only: the step then does not call it.
void Collide(void* context, int /*frameIndex*/, float dt) {
    PhysicsPrediction::PhysicsPredictionManager::RecordContact(*static_cast<PhysicsPredictionBase*>(context), dt,
                                                               nullptr);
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
