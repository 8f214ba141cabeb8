#pragma once

// Small reads of a match manager shared by the per-mode managers.

#include <cstddef>
#include <vector>

class BaseVoruGameManager;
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

} // namespace MatchDetail
