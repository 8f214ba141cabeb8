#pragma once

// Script binding of playback and the ball views: "BallVoru.Mechanics.PhysicsManager"
// (the shot entry points with tip offsets in ball radii, the release flag luaInMove,
// the playback controls and the ball layouts) and "BallVoru.Mechanics.Ball" (the view
// handed to "GfxUtils.PlayInPocketGfx" and "LSlideRailController.OnBallReachPocketEnd").
// A layout that does not read raises a script error naming the element and key.

namespace Lua {
class LuaState;
}

namespace BallVoru::Mechanics {

struct PlaybackBinding {
    static void Bind(Lua::LuaState& state);
};

} // namespace BallVoru::Mechanics
