#pragma once

// What the per-mode players share: the standard solver list and the "every ball in
// play but the cue ball" target list.

namespace Voru::Core::Rule {
class BaseGameLogic;
}

namespace Voru::Core::AI {

class AIBase;

namespace detail {

// Empties the player's solvers and appends placement, auto aim and, for the opponent
// only, magic aim, kicks and the fallback. Run from Init after the pocket list is
// set: the placement solver copies the open pocket ids.
void AddStandardSolvers(AIBase& player);

// targetList = every ball on the live table but the cue ball that has not left it;
// EnemyLeftBallCount = their count; TotalTargetBallCount = total.
void TakeAllBallsButCue(AIBase& player, int total);

// The live table's rule object (the match simulator's shadow, else the match's own).
Rule::BaseGameLogic* LiveRules(const AIBase& player);

} // namespace detail
} // namespace Voru::Core::AI
