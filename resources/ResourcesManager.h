#pragma once

// The game's resource facade (not Velmo::Resources::ResourcesManager). For now only
// the built-in data texts: content/External/LocalData/<name>.json (or any extension the
// engine's built-in resources try).

#include <string>
#include <string_view>

namespace Engine {
class AudioClip;
class GameObject;
class Sprite;
class Texture2D;
} // namespace Engine

class ResourcesManager {
public:
    // Asset loads by path. A path not beginning with "Assets/" gets it in front. Until
    // the asset managers serve them, clips and textures are files of the built-in
    // content folder at the path without "Assets/" and with an audio (".wav", ".ogg")
    // or image (".png", ".jpg") extension. A path that names nothing gives none,
    // silently; a file that does not decode gives none with a warning.
    static std::string CompletePath(std::string_view path);
    static Engine::GameObject* GetGameObjectByPath(std::string_view path) { return LoadAsset(std::string(path)); }
    // The engine owns the clip or texture (a new one per call; callers cache).
    static Engine::AudioClip* GetAudioClip(std::string_view audioPath);
    static Engine::Texture2D* GetTexture(std::string_view texturePath);
    // A sprite of an atlas: none until the atlas cache exists.
    static Engine::Sprite* GetUISprite(std::string_view atlasName, std::string_view spriteName);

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
