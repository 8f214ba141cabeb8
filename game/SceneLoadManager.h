#pragma once

// Scene switches one at a time: idle → locked (the UI torn down) → loading (the
// engine's load in flight) → idle. A request during a switch waits (a later one
// replaces it) and starts when the scripts next call Update while idle. A scene the
// engine does not know ends the switch with an error and back in idle. Main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Coroutine.h"
#include "platform/engine/SceneManager.h"

class SceneLoadManager {
public:
    using SceneCallback = std::function<void(const std::string&)>;
    inline static SceneCallback OnLevelWasStarted;
    inline static SceneCallback OnLevelWasLoaded;

    inline static std::shared_ptr<Engine::AsyncOperation> async_operation;
    inline static std::optional<std::string> nextSceneName;
    inline static int nextTourID = 0;
    inline static bool lockForAsyncLoad = false;

    static void LoadSceneAsync(const std::string& sceneName, int tourId, bool clearAb);
    static void Update();
    static std::string GetCurrentSceneName();
    static float GetLoadingProgress();
    static void BroadcastLuaToShowLogin();

    // Back to idle with no callbacks (tests, restarts).
    static void Reset();

private:
    static Engine::Routine Loading(std::string sceneName);
    // From the loading task's start to its end (the engine's load is only part of it).
    inline static bool loading_ = false;
};
