// The facade's loads of the record kinds (materials, shaders, animation and video clips,
// data assets), apart from the rest so that builds without the built-in object loads can
// link the facade.

#include <string>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MaterialAsset.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Shader.h"
#include "platform/engine/VideoClip.h"
#include "resources/ResourceLoader.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/ResourcesManager.h"

using Velmo::Resources::ResourceLoader;

namespace {

constexpr std::string_view AssetsPrefix = "Assets/";

// Until the shipped content is packed, a path no container list names is looked up among
// the built-in resources at the path without "Assets/" (asked first, so that a missing
// container is not reported).
template <class T, class Load>
T* Served(const std::string& path, bool useResourcesLoader, Load load) {
    if (useResourcesLoader || ResourceLoaderManager::AssetLoader().CheckAssetExist(path))
        if (T* asset = load(path))
            return asset;
    if (!path.starts_with(AssetsPrefix))
        return nullptr;
    return Engine::Resources::Load<T>(std::string_view(path).substr(AssetsPrefix.size()));
}

Engine::Asset* OfDataType(Engine::Asset* asset, const char* typeName) {
    return asset && Engine::DataAssets::TypeNameOf(*asset) == typeName ? asset : nullptr;
}

} // namespace

Engine::Shader* ResourcesManager::GetShader(std::string_view shaderPath) {
    const bool builtIn = ResourceLoader::MaterialUseResourcesLoader;
    return Served<Engine::Shader>(CompletePath(shaderPath, builtIn), false, [](const std::string& p) {
        return ResourceLoaderManager::AssetLoader().LoadOriginalAsset<Engine::Shader>(p, false);
    });
}

Engine::MaterialAsset* ResourcesManager::GetMaterial(std::string_view matPath) {
    const bool builtIn = ResourceLoader::MaterialUseResourcesLoader;
    return Served<Engine::MaterialAsset>(CompletePath(matPath, builtIn), builtIn,
                                         [](const std::string& p) { return ResourceLoader::LoadMaterial(p, false); });
}

Engine::AnimationClip* ResourcesManager::GetAnimationClip(std::string_view animPath) {
    const bool builtIn = ResourceLoader::AnimationClipUseResourcesLoader;
    return Served<Engine::AnimationClip>(CompletePath(animPath, builtIn), builtIn, [](const std::string& p) {
        return ResourceLoader::LoadAnimationClip(p, false);
    });
}

Engine::VideoClip* ResourcesManager::GetVideoClip(std::string_view path) {
    const bool builtIn = ResourceLoader::VideoClipUseResourcesLoader;
    return Served<Engine::VideoClip>(CompletePath(path, builtIn), builtIn,
                                     [](const std::string& p) { return ResourceLoader::LoadVideoClip(p, false); });
}

Engine::Asset* ResourcesManager::GetMapConfigure(std::string_view configPath, bool cache) {
    Engine::Asset* asset = Served<Engine::Asset>(CompletePath(configPath), false, [cache](const std::string& p) {
        return ResourceLoaderManager::AssetLoader().LoadOriginalAsset<Engine::Asset>(p, cache);
    });
    return OfDataType(asset, "MapConfigure");
}

Engine::Object* ResourcesManager::LoadCopy(std::string path, bool (*isT)(const Engine::Object*)) {
    // The source is checked before it is copied, so that another type leaves no copy behind.
    Engine::Object* source =
        ResourceLoaderManager::AssetLoader().LoadOriginalAsset<Engine::Object>(CompletePath(path), false);
    if (!source || !isT(source))
        return nullptr;
    if (auto* go = dynamic_cast<Engine::GameObject*>(source))
        return Engine::GameObject::Instantiate(*go);
    if (auto* asset = dynamic_cast<Engine::Asset*>(source))
        return Engine::Asset::Instantiate(*asset);
    return nullptr;
}

Engine::Asset* ResourcesManager::LoadAnimationCurvePreset(std::string_view path) {
    // As LoadAsset<T>, with the data type checked before the copy.
    Engine::Asset* source = Served<Engine::Asset>(CompletePath(path), false, [](const std::string& p) {
        return ResourceLoaderManager::AssetLoader().LoadOriginalAsset<Engine::Asset>(p, false);
    });
    source = OfDataType(source, "AnimationCurvePreset");
    return source ? Engine::Asset::Instantiate(*source) : nullptr;
}

Engine::MaterialAsset* ResourcesManager::GetSceneGroundMaterial(std::string_view matPath) {
    const std::string name(FileNamePart(matPath));
    LoadSceneAssetBundle(name, 0);
    return ResourceLoaderManager::AssetLoader().LoadInstantiatedObject<Engine::MaterialAsset>(name, false);
}
