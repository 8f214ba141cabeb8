#pragma once

// Script binding of playback and the ball views: "BallVoru.Mechanics.PhysicsManager"
// (the shot entry points with tip offsets in ball radii, the release flag luaInMove,
// the playback controls and the ball layouts) and "BallVoru.Mechanics.Ball" (the view
// handed to "GfxUtils.PlayInPocketGfx" and "LSlideRailController.OnBallReachPocketEnd").
// A layout that does not read raises a script error naming the element and key.
// Scripts subscribe to the events by name, pm:AddEventListener("OnEndShot", f) → token,
// pm:RemoveEventListener(name, token); handlers receive ball ids (and the cushion,
// corner or pocket id) rather than the native ball and pocket objects.

#include <optional>
#include <vector>

#include "playback/PhysicsManager.h"

namespace Lua {
class LuaState;
class LuaTable;
} // namespace Lua

namespace BallVoru::Mechanics {

struct PlaybackBinding {
    // Registers the classes and installs the ball views' script calls (Ball::ScriptCall).
    static void Bind(Lua::LuaState& state);

    // Reads and checks a script layout (a list of tables of decimal texts: ballNumber,
    // holeNumber, holeRound, holeIndex, ballPosX/Y/Z, ballRotX/Y/Z/W). An element that
    // is not a table is skipped (an absent entry); a value that is not a decimal integer
    // refuses the whole layout with std::invalid_argument naming the element and key. The
    // position and rotation of an element with a pocket are read only when
    // pocketedPositions is set (the layout places pocketed balls too).
    static std::vector<std::optional<SyncBallRecord>> ReadBallsInfo(const Lua::LuaTable& ballsInfo,
                                                                    bool pocketedPositions);
    // ReadBallsInfo, then the playback's SyncBallsInfo / SyncBallsInfoForPredict.
    static void SyncBallsInfo(PhysicsManager& playback, const Lua::LuaTable& ballsInfo, bool beforeAiCal);
    static void SyncBallsInfoForPredict(PhysicsManager& playback, const Lua::LuaTable& ballsInfo);
};

} // namespace BallVoru::Mechanics
