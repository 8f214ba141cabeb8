#pragma once

// A loader back end: the one way the resource manager reaches assets. Paths are
// project paths with "/" between folders; each back end maps them to its storage.
// Main thread.

#include <any>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/CancellationToken.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Task.h"
#include "resources/loader/UnloadType.h"

namespace Velmo::Resources::Interface {

class ILoaderBridge {
public:
    virtual ~ILoaderBridge() = default;

    // Prepares lists, manifests and keys (keys may be none), then calls onManifestLoaded.
    virtual void Init(std::function<void()> onManifestLoaded, const std::vector<std::string>* enctyptKeys) = 0;
    // New file lists; isPack adds a pack (its file list and its manifest, in that order).
    virtual void LoadFileLists(bool isPack, std::span<const std::any> files) = 0;
    // The asset at path, or null.
    virtual Engine::Object* LoadAsset(const std::string& path) = 0;
    // Makes the scene at path available to scene loading.
    virtual void LoadSceneAsset(const std::string& path) = 0;
    // Every object stored at path (a sprite sheet: its sprites and texture).
    virtual std::vector<Engine::Object*> LoadAllAssets(const std::string& path) = 0;
    virtual void UnloadAsset(Engine::Object* obj) = 0;
    virtual Engine::Task<Engine::Object*> AsyncLoadAsset(std::string path, Engine::CancellationToken token) = 0;
    // One position per path, in order, null where missing; none when cancelled.
    virtual Engine::Task<std::optional<std::vector<Engine::Object*>>>
    AsyncLoadAssets(std::vector<std::string> paths, Engine::CancellationToken token) = 0;
    virtual Engine::Task<std::vector<Engine::Object*>> AsyncLoadAllAssets(std::string path,
                                                                          Engine::CancellationToken token) = 0;
    virtual Engine::Task<> AsyncUnloadAllAssets(UnloadType type, Engine::CancellationToken token) = 0;
    // As AsyncUnloadAllAssets, as a routine the caller runs to its end.
    virtual Engine::Routine IEUnloadAllAssets(UnloadType type) = 0;
    virtual bool CheckAssetExist(const std::string& path) = 0;
};

} // namespace Velmo::Resources::Interface
