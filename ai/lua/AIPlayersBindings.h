#pragma once

namespace Lua {
class LuaState;
}

namespace Voru::Core::AI {

// Script exposure of the per-mode players ("Voru.Core.AI.EightBallAI", NineBallAI,
// LuckyBoomAI, StarChallengeAI, TutorialEightBallAI): each reads as an AIBase (whose
// members AIBindings registers; register it first) and offers its target operations.
// Scripts get no constructor: a player observes the table, the simulators and the
// rule object it is made with, which a script could free under it; the match makes
// the players (and tells the script host when it destroys one, as for AIBase).
struct AIPlayersBindings {
    static void Register(Lua::LuaState& state);
};

} // namespace Voru::Core::AI
