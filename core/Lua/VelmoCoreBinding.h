#pragma once

// Script binding of the framework core's small facilities:
//   Velmo.Core.GameLogicLooper        SpeedMode, Enable, EnableSplitFrame, Fps1, Fps10
//                                     (read and set), FrameCount and DeltaTime (read),
//                                     Update(), ForceUpdate(), and the two step queues:
//                                     AddPreUpdateQueue(fn) / AddAfterUpdateQueue(fn) give a
//                                     token that RemovePreUpdateQueue / RemoveAfterUpdateQueue take;
//   Velmo.Timer                       Timer.New([startTime]), Start([startTime]), Stop(),
//                                     ReStart(), Time, RealTime, Stopped;
//   DebugHelper                       Log, LogWarning, LogError of any value;
//   Velmo.Core.Tools.PlayerPrefsManager  every typed access, per-user forms included;
//   Velmo.Core.Tools.PlayerPrefHelper    the key names.

namespace Lua {
class LuaState;
}

struct VelmoCoreBinding {
    static void Bind(Lua::LuaState& state);
};
