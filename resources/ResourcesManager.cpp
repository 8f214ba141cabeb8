/*
 * Resolves asset names to objects and texts, asking the container manager or the typed loader
 * first and then what the program itself carries. Object loads complete the path, check the
 * container lists, load, and fall back to Engine::Prefabs, while both text getters meet in
 * LoadTextAt. A table prefab is loaded by bare name, so its scene container has to be requested
 * beforehand. The state kept here is localDataList, which GetLocalDataContent fills and
 * ClearLocalDataContent, Dispose and ResetState empty.
 */
#include "resources/ResourcesManager.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAssetObject.h"
#include "resources/ResourceLoader.h"
#include "resources/ResourceLoaderManager.h"

using Velmo::Resources::ResourceLoader;

namespace {
// The slash belongs to the prefix: "AssetsOld/x" does not count as complete and becomes
// "Assets/AssetsOld/x".
constexpr std::string_view AssetsPrefix = "Assets/";
} // namespace

std::string ResourcesManager::CompletePath(std::string_view path) {
    // substr clamps to the length of the path, so a path shorter than the prefix is merely
    // unequal; an empty one becomes "Assets/".
    if (path.substr(0, AssetsPrefix.size()) == AssetsPrefix)
        return std::string(path);
    return std::string(AssetsPrefix) + std::string(path);
}

// With the switch on, the result may lack the prefix, so callers must test for it before cutting
// it off.
std::string ResourcesManager::CompletePath(std::string_view path, bool useResourcesLoader) {
    return useResourcesLoader ? std::string(path) : CompletePath(path);
}

// "Tables/t01" gives "t01", and a path ending in a separator gives "". The result is a view into
// path and lives no longer than its characters.
std::string_view ResourcesManager::FileNamePart(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

Engine::GameObject* ResourcesManager::LoadAsset(std::string path) {
    path = CompletePath(path);
    // Until the shipped content is packed, a path no container list names is a template
    // registered in code (asked first, so that a missing container is not reported).
    auto& containers = ResourceLoaderManager::AssetLoader();
    // A scene object or a stored template; other kinds at the path are not objects.
    if (containers.CheckAssetExist(path))
        if (auto* go = containers.LoadInstantiatedObject<Engine::GameObject>(path, false))
            return go;
    // Also reached when a container lists the path but the load gave nothing.
    return Engine::Prefabs::IsRegistered(path) ? Engine::Prefabs::Instantiate(path) : nullptr;
}

// Unlike LoadAsset, this accepts whatever kind of object the container holds at the path; the
// fallback still yields scene objects only.
Engine::Object* ResourcesManager::GetObjectByPath(std::string_view path) {
    const std::string full = CompletePath(path);
    auto& containers = ResourceLoaderManager::AssetLoader();
    if (containers.CheckAssetExist(full))
        if (auto* obj = containers.LoadInstantiatedObject<Engine::Object>(full, false))
            return obj;
    return Engine::Prefabs::IsRegistered(full) ? Engine::Prefabs::Instantiate(full) : nullptr;
}

Engine::GameObject* ResourcesManager::GetTablePrefab(std::string_view tablePath) {
    const std::string name(FileNamePart(tablePath));
    LoadSceneAssetBundle(name, 0);
    if (auto* go = ResourceLoaderManager::AssetLoader().LoadInstantiatedObject<Engine::GameObject>(name, false))
        return go;
    // Until the tables are packed, a table prefab registered in code at the path.
    const std::string full = CompletePath(tablePath);
    // The fallback goes by the whole path, not the bare name: for "Tables/t01" the container is
    // asked for "t01", the registry for "Assets/Tables/t01".
    return Engine::Prefabs::IsRegistered(full) ? Engine::Prefabs::Instantiate(full) : nullptr;
}

Engine::GameObject* ResourcesManager::getGameObjectInParentByPath(std::string_view path, Engine::GameObject* parent) {
    return ResourceLoader::GetGameObjectInParentByPath(path, parent);
}

Engine::GameObject* ResourcesManager::getGameObjectInParentByName(std::string_view name, Engine::GameObject* parent) {
    return ResourceLoader::GetGameObjectInParentByName(name, parent);
}

void ResourcesManager::LoadSceneAssetBundle(const std::string& tableId, int) {
    if (tableId == "main" || tableId.empty())
        return;
    ResourceLoaderManager::AssetLoader().LoadSceneAsset(tableId, false);
}

void ResourcesManager::UnloadAssetBundle(const std::string& name, bool flag) {
    ResourceLoaderManager::AssetLoader().UnLoadAsset(name, flag);
}

void ResourcesManager::UnloadAllBundle() {
    // The clear is only started here, so it may still be under way when this returns.
    ResourceLoaderManager::ClearAllAsset();
}

std::optional<std::string> ResourcesManager::LoadTextAt(const std::string& path, bool useResourcesLoader) {
    // Until the shipped content is packed, a path no container lists is a built-in text
    // file (asked first, so that a missing container is not reported).
    if (useResourcesLoader || ResourceLoaderManager::AssetLoader().CheckAssetExist(path))
        if (Engine::TextAssetObject* text = ResourceLoader::LoadTextAsset(path, false))
            return text->text;
    // Guards the cut below, which would drop the wrong characters from an unprefixed path and
    // throw std::out_of_range on one shorter than seven characters.
    if (!path.starts_with(AssetsPrefix))
        return std::nullopt;
    auto file = Engine::Resources::LoadText(std::string_view(path).substr(AssetsPrefix.size()));
    if (!file)
        return std::nullopt;
    return std::move(file->text);
}

std::optional<std::string> ResourcesManager::GetText(std::string_view path) {
    // Read once, so that completing the path and choosing the loader follow the same switch value.
    const bool builtIn = ResourceLoader::TextAssetUseResourcesLoader;
    return LoadTextAt(CompletePath(path, builtIn), builtIn);
}

std::string ResourcesManager::GetLocalDataContent(std::string_view name) {
    const std::string key(name);
    // Only names that passed the check below are ever stored, so a hit needs no check of its own.
    if (auto it = localDataList.find(key); it != localDataList.end())
        return it->second;
    std::string why;
    if (!Engine::Files::IsValidName(name, Engine::Files::NameForm::PlainName, &why)) {
        Engine::Debug::LogWarning("[ResourcesManager] GetLocalDataContent: \"" + key + "\" is not a plain data name (" +
                                  why + "); nothing read");
        return {};
    }
    // LocalDataPath already begins with "Assets/", so the built-in fallback stays open even with
    // the switch on.
    std::optional<std::string> text =
        LoadTextAt(std::string(LocalDataPath) + key, ResourceLoader::TextAssetUseResourcesLoader);
    if (!text)
        return {};
    // An empty text is not stored, so the next call looks it up again. The cache takes its copy
    // before the text is moved out.
    if (!text->empty())
        localDataList[key] = *text;
    return std::move(*text);
}
