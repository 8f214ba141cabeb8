#pragma once

// The game's resource facade (not Velmo::Resources::ResourcesManager). For now only
// the built-in data texts: content/External/LocalData/<name>.json (or any extension the
// engine's built-in resources try).

#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

class ResourcesManager {
public:
    // The text of the built-in data file name ("AIParamConfig", "AIAbilityConfig"), or
    // "" when there is none. Only a plain name is looked up (else "" and a warning).
    static std::string GetLocalDataContent(std::string_view name);
    // A new copy of the scene object at path ("Assets/" is put in front when missing),
    // or null. Served from the engine's registered prefabs until the asset loaders come.
    static Engine::GameObject* LoadAsset(std::string path);
    // The local table-layout text: "" (the layouts reach the table controller from the scripts).
    static std::string GetLocalTableConfig() { return {}; }

    // Unloads every container and clears the local data texts and pending web
    // textures (none are kept yet: it counts).
    static void Dispose() { ++disposeCount; }
    inline static int disposeCount = 0;

    // The engine's unload of assets nothing references, then a garbage collection.
    static void UnloadUnusedAssets();

    static constexpr std::string_view LocalDataFolder = "External/LocalData/";
};
