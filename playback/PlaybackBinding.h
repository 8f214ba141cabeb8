#pragma once

// Script binding of playback and the ball views: "BallVoru.Mechanics.PhysicsManager"
// (the shot entry points with tip offsets in ball radii, the release flag luaInMove,
// the playback controls and the ball layouts) and "BallVoru.Mechanics.Ball" (the view
// handed to "GfxUtils.PlayInPocketGfx" and "LSlideRailController.OnBallReachPocketEnd").
// A layout that does not read raises a script error naming the element and key.
// Scripts subscribe to the events by name, pm:AddEventListener("OnEndShot", f) → token,
// pm:RemoveEventListener(name, token); handlers receive ball ids (and the cushion,
// corner or pocket id) rather than the native ball and pocket objects.

namespace Lua {
class LuaState;
}

namespace BallVoru::Mechanics {

struct PlaybackBinding {
    static void Bind(Lua::LuaState& state);
};

} // namespace BallVoru::Mechanics
