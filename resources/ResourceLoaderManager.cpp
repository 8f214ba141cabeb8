/*
 * Owns the two managers, one over asset containers and one over packaged resources, and clears
 * them together. Both live in one static record that State builds on first use, so any accessor
 * may be called first. The clearing calls go through the asset manager, then the resource manager,
 * and then empty the pack queue.
 */
#include "resources/ResourceLoaderManager.h"

#include <string>
#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/engine/Task.h"
#include "resources/loader/LoaderBridges.h"

using Velmo::Resources::ResourcesManager;
using Velmo::Resources::UnloadType;

namespace {

struct Managers {
    std::unique_ptr<ResourcesManager> asset;
    std::unique_ptr<ResourcesManager> resource;
    int clears = 0;
};

Managers& State() {
    static Managers m;
    // The asset pointer stands for both managers, so they must be set and dropped together.
    if (!m.asset) {
        m.asset = std::make_unique<ResourcesManager>(Velmo::Resources::MakeAssetBridge());
        m.resource = std::make_unique<ResourcesManager>(Velmo::Resources::MakeResourceBridge());
        // Runs once both pointers are set, so a call from there back into State finds the managers
        // and does not build them again.
        Velmo::Resources::ConnectManagers();
    }
    return m;
}

Engine::Task<> ClearBoth() {
    Engine::Debug::Log("[ResLoader] clear all start");
    Engine::Task<bool> assets = ResourceLoaderManager::AssetLoader().ClearAllAsset(UnloadType::All);
    co_await assets;
    Engine::Task<bool> resources = ResourceLoaderManager::ResourceLoader().ClearAllAsset(UnloadType::All);
    co_await resources;
    Velmo::Resources::ClearPackQueue();
    Engine::Debug::Log("[ResLoader] end all clear");
}

// The views are kept across the waits without copying their text, so it must outlive the routine;
// both callers pass literals.
Engine::Routine ClearBoth(UnloadType type, std::string_view start, std::string_view end) {
    Engine::Debug::Log(start);
    co_await ResourceLoaderManager::AssetLoader().IEClearAllAsset(type);
    co_await ResourceLoaderManager::ResourceLoader().IEClearAllAsset(type);
    Velmo::Resources::ClearPackQueue();
    Engine::Debug::Log(end);
}

} // namespace

ResourcesManager& ResourceLoaderManager::AssetLoader() {
    return *State().asset;
}

ResourcesManager& ResourceLoaderManager::ResourceLoader() {
    return *State().resource;
}

void ResourceLoaderManager::ClearAllAsset() {
    // The caller gets nothing to wait on; use IEClearAllAsset when later work depends on the end
    // of the clearing.
    ClearBoth().Forget();
}

Engine::Routine ResourceLoaderManager::IEClearAllAsset() {
    return ClearBoth(UnloadType::All, "[ResLoader] clear all start", "[ResLoader] clear all end");
}

Engine::Routine ResourceLoaderManager::ClearAssetsWithoutManifest() {
    // Counted at the call, not when the clearing ends; full clears leave the count alone.
    ++State().clears;
    return ClearBoth(UnloadType::WithoutManifest, "[ResLoader] clear without manifest start",
                     "[ResLoader] clear without manifest end");
}

int ResourceLoaderManager::ClearCount() {
    return State().clears;
}

void ResourceLoaderManager::Reset() {
    // Drops both managers and zeroes the count; the next access builds a new pair.
    State() = Managers{};
}

void ResourceLoaderManager::Use(std::shared_ptr<Velmo::Resources::Interface::ILoaderBridge> assetBridge,
                                std::shared_ptr<Velmo::Resources::Interface::ILoaderBridge> resourceBridge) {
    // State builds and connects the default pair first if there is none; the given bridges then
    // replace it, and the count stays.
    Managers& m = State();
    m.asset = std::make_unique<ResourcesManager>(std::move(assetBridge));
    m.resource = std::make_unique<ResourcesManager>(std::move(resourceBridge));
}
