/*
 * Collects a match's rule objects and resets its rack arrays to match the number of balls shown,
 * with BallViewCount as the one source of that number.
 */
#include "match/detail/ManagerParts.h"

#include "match/BaseVoruGameManager.h"
#include "rules/BaseGameLogic.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"
#include "simulation/PhysicsPredictionTrajectory.h"

namespace MatchDetail {

// The list has four entries in fixed positions; nulls are kept rather than skipped, so a caller
// can rely on the position but must check each pointer.
std::vector<Voru::Core::Rule::BaseGameLogic*> AllRuleObjects(BaseVoruGameManager& game) {
    std::vector<Voru::Core::Rule::BaseGameLogic*> all{game.GameLogic.get()};
    for (PhysicsPrediction::PhysicsPredictionBase* sim :
         {static_cast<PhysicsPrediction::PhysicsPredictionBase*>(game.PhysicsPredictionManager()),
          static_cast<PhysicsPrediction::PhysicsPredictionBase*>(game.PhysicsPredictionAi()),
          static_cast<PhysicsPrediction::PhysicsPredictionBase*>(game.PhysicsPredictionTrajectory())}) {
        all.push_back(sim != nullptr ? sim->gameLogic.get() : nullptr);
    }
    return all;
}

std::size_t BallViewCount(const BaseVoruGameManager& game) {
    return !game.ballViews.empty() ? game.ballViews.size() : game.balls.size();
}

void SizeStartArraysByViews(BaseVoruGameManager& game) {
    const std::size_t views = BallViewCount(game);
    // 16 views give 15 offsets; the test for zero keeps the unsigned subtraction from wrapping to
    // a huge size.
    game._delta.assign(views > 0 ? views - 1 : 0, Engine::float2{});
    game._positions.assign(views, Engine::float3{});
    game._quaternions.assign(views, Engine::quaternion::identity());
}

} // namespace MatchDetail
