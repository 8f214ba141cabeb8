/*
 * Picks one of two managers by the flag, asks it for the text asset and returns the converted
 * result by value.
 */
#include "resources/detail/ManagedText.h"

#include "platform/engine/TextAssetObject.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/loader/ResourcesManager.h"

namespace Velmo::Resources::detail {

std::optional<Engine::TextAsset> LoadManagedText(const std::string& path, bool useResourcesLoader) {
    ResourcesManager& manager =
        useResourcesLoader ? ResourceLoaderManager::ResourceLoader() : ResourceLoaderManager::AssetLoader();
    const Engine::TextAssetObject* asset = manager.LoadOriginalAsset<Engine::TextAssetObject>(path, false, false);
    // Only a null asset gives none; an asset with empty text still counts as found.
    if (!asset)
        return std::nullopt;
    return asset->ToTextAsset();
}

} // namespace Velmo::Resources::detail
