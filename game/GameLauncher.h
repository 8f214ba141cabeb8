#pragma once

// The boot component of the first scene. Its creation prepares the screen, the
// settings, the native bridges and the error hooks once per process; GameStartUp
// (also run by the restarts) sets up the script loader, registers the managers with
// the 0.02 s GameLooper and starts the launcher state machine, which installs the
// packaged content and hands over to the scripts.

#include <array>
#include <memory>
#include <string>

#include "core/Fsm/StateMachine.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Event.h"
#include "platform/engine/GUI.h"

class SettingFileLoader;

class GameLauncher : public Engine::Component {
public:
    static constexpr const char* STATE_LAUNCHER = "GameStateLauncher";
    static constexpr const char* STATE_COPY = "GameStateCopyABFromInternal";
    static constexpr const char* STATE_LUA = "GameStateLuaState";
    static constexpr const char* STATE_LOADING = "GameStateLoading";
    static constexpr const char* STATE_SELECT_SERVER = "GameStateSelectServer";

    GameLauncher();
    ~GameLauncher() override;

    // The one live launcher, or null.
    static GameLauncher* Instance();

    Velmo::Fsm::StateMachine<GameLauncher>* StateMachine = nullptr;
    std::array<float, 2> OriginalResolution{};
    Engine::Rect OriginalSafeArea;
    bool _isRestart = false;
    bool _isHotfixRestart = false;

    void GameStartUp();
    // Fire and forget: tear down (ClearBeforeRestart), then GameStartUp.
    void ClearAndRestart();
    void ReloadHotfixAndRestart();
    Engine::Routine ClearBeforeRestart();
    bool GetIsRestart() const { return _isRestart; }

    // Called by the scripts: the analytics SDK and its attribution and help-desk
    // receivers; the Sign in with Apple bridge with the login page and callback address.
    void InitEventSDK();
    void InitAppleAuth(const std::string& strLogin, const std::string& strCallback);
    void InitAttListener();
    void OnRequestATTPermissionFinished(const std::string& result);
    // Waits until the script host has loaded its scripts, then posts the result.
    Engine::Routine WaitForRequestAttPermissionFinished(std::string result);

    static void ApplicationOnLowMemory();
    static void LuaExceptionCallback(const std::string& error);
    static void OnAssetLoadError(const std::string& bundleName, const std::string& errMsg);
    static void OnDownloadAssetError(const std::string& path, const std::string& errMsg);
    // Stops every running task of the shared task runner and of the launcher.
    static void StopAllTasks();

    // Why start-up stopped (install retries spent); empty while it goes on.
    std::string stopReason;
    // Restarts whose tear-down has finished and start-up has run again.
    int restartCount = 0;
    int tableClears = 0;

    // The settings file loader the settings asset reads through (kept for its life).
    static SettingFileLoader* FileLoader();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine Restart();
    // The table loader's cached tables, both key types.
    void ClearTables();
    void InitLuaResLoader();
    void AddManagers();
    void StartFsm();

    bool inert_ = false;
    Engine::Event<>::Token lowMemoryToken_ = 0;
    Engine::Coroutine restartTask_;
};
