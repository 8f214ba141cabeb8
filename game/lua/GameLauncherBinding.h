#pragma once

// Script side of start-up:
//   GameLauncher        Instance; on it StateMachine (nil after a restart tear-down),
//                       OriginalResolution {x, y}, OriginalSafeArea (Engine.Rect),
//                       GetIsRestart, GameStartUp, ClearAndRestart, ReloadHotfixAndRestart,
//                       ClearBeforeRestart (these four on the next frame, from the launcher's
//                       own task), InitEventSDK, InitAppleAuth(login, callback), InitAttListener,
//                       OnRequestATTPermissionFinished, WaitForRequestAttPermissionFinished; the older statics
//                       GetIsRestart, GetCurrentStateName, ChangeState, ChangeStateDelay, InitAttListener,
//                       OnRequestATTPermissionFinished;
//   Velmo.Fsm.StateMachine  the launcher's machine: ChangeState(name[, force]) (posted),
//                       ChangeStateDelay(name[, force]), GetCurrentStateName;
//   GlobalManagerUtils  the four manager fields, read-only (true when set, nil when not),
//                       Init and the four Add* (posted), RemoveAllManagers (next frame);
//   GameLooper          isTest, isAddLog, isHotUpdateTest, serverType; IsInDevelop,
//                       GetCurrentServerType.
// Bind also installs GameStateLuaState::RequireModule (the launcher's last state loads
// its script module through the live script host).

namespace Lua {
class LuaState;
}

struct GameLauncherBinding {
    static void Bind(Lua::LuaState& state);
};
