#pragma once

// Script binding of the match scene: "GameManager" (the scene root: Instance, game,
// gameAiBattle, balls (the ball views), physicsManager, RootPos), "BaseVoruGameManager"
// and "EightBallVoruGameManager" (the managers' public members and the nine lFunc*
// callbacks, which hand over ball ids). A rack that does not check raises a script
// error naming the entry.

namespace Lua {
class LuaState;
}

struct MatchBinding {
    static void Bind(Lua::LuaState& state);
};
