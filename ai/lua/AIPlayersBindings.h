#pragma once

namespace Lua {
class LuaState;
}

namespace Voru::Core::AI {

// Script exposure of the per-mode players ("Voru.Core.AI.EightBallAI", NineBallAI,
// LuckyBoomAI, StarChallengeAI, TutorialEightBallAI): each reads as an AIBase (whose
// members AIBindings registers; register it first), is made with New(table, root,
// predictionAI, predictionManager, gameLogic, ballOffset, listener) and offers its
// target operations.
struct AIPlayersBindings {
    static void Register(Lua::LuaState& state);
};

} // namespace Voru::Core::AI
