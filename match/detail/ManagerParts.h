#pragma once

// Small reads of a match manager shared by the per-mode managers.

#include <cstddef>
#include <memory>
#include <vector>

#include "match/BaseVoruGameManager.h"
#include "match/PublicFunction.h"
#include "playback/PhysicsManager.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"

namespace Voru::Core::Rule {
class BaseGameLogic;
}

namespace MatchDetail {

// The match's rule object, then the match, evaluation and guide-line simulators' (null
// where a simulator or its rule object is missing).
std::vector<Voru::Core::Rule::BaseGameLogic*> AllRuleObjects(BaseVoruGameManager& game);
// The scene's ball views; the scene's balls where there are no views.
std::size_t BallViewCount(const BaseVoruGameManager& game);
// The rack arrays sized by the views: one offset per object ball view, one position and
// rotation per view.
void SizeStartArraysByViews(BaseVoruGameManager& game);

// A new player of type AI over the match (its table, simulators and rules), built as the
// eight-ball opponents are, with that listener.
template <class AI>
std::unique_ptr<Voru::Core::AI::AIBase> MakePlayer(BaseVoruGameManager& game, Voru::Core::AI::IAIListener* listener) {
    BallVoru::Mechanics::PhysicsManager* playback = game.GetPlayback();
    return std::make_unique<AI>(game.TableDataController_.get(), playback != nullptr ? &playback->transform() : nullptr,
                                game.PhysicsPredictionAi(), game.PhysicsPredictionManager(), game.GameLogic.get(),
                                PublicFunction::GetBallPhysicsPosOffset(), listener);
}

} // namespace MatchDetail
