// The manager's pack unload, apart so that builds without the container back end
// (the golden build) link the rest.

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "resources/IPackHotfixManager.h"
#include "resources/loader/AssetsBundleLoaderBridge.h"
#include "resources/loader/ResourcesManager.h"

namespace Velmo::Resources {

void ResourcesManager::UnloadPackAsset(int packId, bool needLog) {
    auto* containers = dynamic_cast<AssetsBundleLoaderBridge*>(_loader.get());
    if (!containers)
        return;
    const std::vector<std::string> names = IPackHotfixManager::Current().GetPackFileListNames(packId);
    for (const auto& name : names)
        if (!CheckExcludeBundle(name))
            containers->UnloadAssetBundle(name, true);
    if (needLog)
        Engine::Debug::Log("UnloadPackAsset: " + std::to_string(packId) + " count:" + std::to_string(names.size()));
}

} // namespace Velmo::Resources
