#pragma once

// Script side of start-up:
//   GameLauncher   GetIsRestart, GetCurrentStateName, ChangeState (posted),
//                  ChangeStateDelay, InitAttListener, OnRequestATTPermissionFinished;
//   GameLooper     isTest, isAddLog, isHotUpdateTest, serverType; IsInDevelop,
//                  GetCurrentServerType.
// Bind also installs GameStateLuaState::RequireModule (the launcher's last state loads
// its script module through the live script host).

namespace Lua {
class LuaState;
}

struct GameLauncherBinding {
    static void Bind(Lua::LuaState& state);
};
