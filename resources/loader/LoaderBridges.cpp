/*
 * Makes the two loader back ends, a new one at each call, and installs two shared hooks: the group
 * lookup behind ConvertPath and the pack loader's container load. Connecting again simply replaces
 * both hooks.
 */
#include "resources/loader/LoaderBridges.h"

#include <string>

#include "resources/DeviceLevel/DeviceLevel.h"
#include "resources/PackResLoader.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/loader/AssetResourcesLoaderBridge.h"
#include "resources/loader/AssetsBundleLoaderBridge.h"

namespace Velmo::Resources {

std::shared_ptr<Interface::ILoaderBridge> MakeAssetBridge() {
    return std::make_shared<AssetsBundleLoaderBridge>();
}

std::shared_ptr<Interface::ILoaderBridge> MakeResourceBridge() {
    return std::make_shared<AssetResourcesLoaderBridge>();
}

void ConnectManagers() {
    ResourcesManager::SetGroupPathLookup(
        [](const std::string& groupId) { return ::Velmo::DeviceLevel::DeviceLevel::GetAssetPath(groupId); });
    // The manager is fetched at each load, not when connecting; cache is false, so these loads add
    // nothing to its cache.
    PackResLoader::LoadFromContainers = [](const std::string& path, bool instantiate) {
        auto& containers = ResourceLoaderManager::AssetLoader();
        return instantiate ? containers.LoadInstantiatedObject<Engine::Object>(path, false)
                           : containers.LoadOriginalAsset<Engine::Object>(path, false);
    };
}

void ClearPackQueue() {
    PackResLoader::Clear();
}

} // namespace Velmo::Resources
