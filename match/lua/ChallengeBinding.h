#pragma once

namespace Lua {
class LuaState;
}

// Script binding of the per-mode managers: "NineBallVoruGameManager" (with its
// "ResetBlackBall" of the 9 and the rule variants), "LuckyBoomChallengeGameManager"
// (SetLuckyBoomBall) and "StarChallengeGameManager"; installs the star layout's call of
// "GameLogicManager.GetStartBallPos".
struct ChallengeBinding {
    static void Bind(Lua::LuaState& state);
};
