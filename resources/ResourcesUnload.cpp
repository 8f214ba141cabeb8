// The facade's unloads and clears.

#include "core/CoroutineManager.h"
#include "core/Lua/LuaGarbage.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Task.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/ResourcesManager.h"

void ResourcesManager::UnloadUnusedAssets() {
    Engine::Resources::UnloadUnusedAssets();
    LuaGarbage::Collect();
}

void ResourcesManager::Dispose() {
    // Only starts the container clear; the texts and requests below are dropped before this
    // returns.
    UnloadAllBundle();
    localDataList.clear();
    ClearWebTextureReq();
}

void ResourcesManager::StartClear(bool containers, bool assets, Callback callback) {
    // A call during a running clear is dropped whole: its callback is never called.
    if (_isUnloading)
        return;
    // Set before the routine starts, so that a second call cannot slip in ahead of it.
    _isUnloading = true;
    Velmo::Core::CoroutineManager::Instance()->StartCoroutine(ClearTask(containers, assets, std::move(callback)));
}

Engine::Routine ResourcesManager::ClearTask(bool containers, bool assets, Callback callback) {
    {
        // Also when the host stops the task.
        struct Gate {
            // Runs at the end of the inner block, before the callback, so the callback sees
            // IsUnloading() false and may start another clear.
            ~Gate() { _isUnloading = false; }
        } gate;
        if (containers)
            co_await ResourceLoaderManager::ClearAssetsWithoutManifest();
        if (assets) {
            Engine::Task<> unload = Engine::Resources::UnloadUnusedAssetsAsync();
            Engine::WaitUntil unloaded{[unload] { return unload.IsCompleted(); }};
            co_await unloaded;
        }
    }
    if (callback)
        callback();
}
