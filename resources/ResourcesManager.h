#pragma once

// The game's resource facade (not Velmo::Resources::ResourcesManager): assets by short
// names for scripts and game code, the tables' scene containers, cached local data
// texts, cache clears reporting to a callback, and web images (at most 10 downloads at
// once, textures cached by URL).
//
// Path rule A: a path not beginning with "Assets/" (exact letter case) gets it in
// front; "unless S": not when the typed loader's switch of that kind is on. Loads go to
// the asset-container manager (or the typed loader) uncached; a path that names
// nothing gives none, silently. Until the shipped content is packed into containers,
// paths no manager serves fall back to what the app carries: scene-object templates
// registered with Engine::Prefabs, clips and images in the content folder at the path
// without "Assets/" ("Assets/External/Audio/x" -> content/External/Audio/x.wav|.ogg,
// images .png|.jpg), and the other kinds and texts among the built-in resources at the
// path without "Assets/" (Engine::Resources: "Assets/Art/Mat_Ground_01" ->
// content/Art/Mat_Ground_01.mat).
//
// Data assets come as Engine::Asset of their registered type (Engine::DataAssets):
// GetMapConfigure gives one registered as "MapConfigure", LoadAnimationCurvePreset a
// copy of one registered as "AnimationCurvePreset"; another type gives none.
//
// Web requests: a request for a URL being downloaded waits for that download, one for a
// cached URL (with cache set) is answered before the call returns; a failed download
// (error, not an image, damaged, over 8192 x 8192 or 32 MiB) calls nothing. A clear of
// the requests drops the queued and waiting ones uncalled.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {
class AnimationClip;
class Asset;
class AudioClip;
class GameObject;
class MaterialAsset;
class Object;
class Routine;
class Shader;
class Sprite;
class Texture2D;
class VideoClip;
} // namespace Engine

class ResourcesManager {
public:
    using TextureAction = std::function<void(Engine::Texture2D*, int)>;
    using SpriteAction = std::function<void(Engine::Sprite*, int)>;
    using Callback = std::function<void()>;

    static constexpr int MAX_WEB_TEXTURE_LOADING_COROTINE_NUM = 10;
    static constexpr std::string_view AtlasFolder = "Assets/External/Image/Atlas/";
    static constexpr std::string_view LocalDataPath = "Assets/External/LocalData/";

    // Rule A, and rule A unless the switch is on.
    static std::string CompletePath(std::string_view path);
    static std::string CompletePath(std::string_view path, bool useResourcesLoader);
    // The text after the last directory separator.
    static std::string_view FileNamePart(std::string_view path);

    // New copies (none when nothing is there).
    static Engine::GameObject* GetGameObjectByPath(std::string_view path) { return LoadAsset(std::string(path)); }
    static Engine::Object* GetObjectByPath(std::string_view path);
    static Engine::GameObject* LoadAsset(std::string path);
    template <class T>
    static T* LoadAsset(std::string path) {
        return static_cast<T*>(
            LoadCopy(std::move(path), [](const Engine::Object* o) { return dynamic_cast<const T*>(o) != nullptr; }));
    }
    // A copy of the "AnimationCurvePreset" data asset at the path.
    static Engine::Asset* LoadAnimationCurvePreset(std::string_view path);
    // The assets themselves (the engine owns them).
    static Engine::Texture2D* GetTexture(std::string_view texturePath);
    static Engine::Sprite* GetSprite(std::string_view texturePath);
    static Engine::AudioClip* GetAudioClip(std::string_view audioPath);
    static Engine::Shader* GetShader(std::string_view shaderPath);
    static Engine::MaterialAsset* GetMaterial(std::string_view matPath);
    static Engine::AnimationClip* GetAnimationClip(std::string_view animPath);
    static Engine::VideoClip* GetVideoClip(std::string_view path);
    // The "MapConfigure" data asset itself, cached by the core when cache is set.
    static Engine::Asset* GetMapConfigure(std::string_view configPath, bool cache);
    // The text of the text asset at the path, or none.
    static std::optional<std::string> GetText(std::string_view path);
    // atlasName is put under "Assets/External/Image/Atlas/" unless it begins with "Assets".
    static Engine::Sprite* GetUISprite(std::string_view atlasName, std::string_view spriteName);
    // The scene container named like the path's file-name part, then a copy of the
    // scene object (or a tree of the stored template) of that name; else the prefab
    // registered in code at the completed path.
    static Engine::GameObject* GetTablePrefab(std::string_view tablePath);
    // The scene container named like the path's file-name part, then a copy of the
    // material of that name.
    static Engine::MaterialAsset* GetSceneGroundMaterial(std::string_view matPath);
    static Engine::GameObject* getGameObjectInParentByPath(std::string_view path, Engine::GameObject* parent);
    static Engine::GameObject* getGameObjectInParentByName(std::string_view name, Engine::GameObject* parent);

    // The text of the data file name ("AIParamConfig"), cached once it is not empty; ""
    // when there is none. Only a plain name is looked up (else "" and a warning).
    static std::string GetLocalDataContent(std::string_view name);
    static void ClearLocalDataContent() { localDataList.clear(); }
    // The local table-layout text: "" (the layouts reach the table controller from the scripts).
    static std::string GetLocalTableConfig() { return {}; }

    // Nothing for "main"; else the scene container named tableId (tourId is not used).
    static void LoadSceneAssetBundle(const std::string& tableId, int tourId);
    // The engine's unload of assets nothing references, then a garbage collection.
    static void UnloadUnusedAssets();
    static void UnloadAssetBundle(const std::string& name, bool flag);
    static void UnloadAllBundle();
    // UnloadAllBundle, the data texts and the web requests (not the texture cache or ids).
    static void Dispose();
    // Clears on the framework's task host, then callback; ignored while one runs.
    static void ClearCacheAssetsBundle(Callback callback) { StartClear(true, false, std::move(callback)); }
    static void ClearAssets(Callback callback) { StartClear(false, true, std::move(callback)); }
    static void ClearAssetBundleAndAsset(Callback callback) { StartClear(true, true, std::move(callback)); }
    static bool IsUnloading() { return _isUnloading; }

    // Web textures: the request's id (counted from 0; By id: uid, the count untouched).
    static int LoadWebTexture(const std::string& url, TextureAction action, bool cache);
    static int LoadWebTextureById(int uid, const std::string& url, TextureAction action, bool cache);
    static int LoadWebSprite(const std::string& url, SpriteAction action, bool cache);
    static void ClearWebTextureReq();
    // Downloads running and requests waiting for a slot.
    static int WebDownloadsRunning();
    static int WebRequestsQueued();

    // Start state, texture cache and ids included (tests).
    static void ResetState();

private:
    static void StartClear(bool containers, bool assets, Callback callback);
    // A copy of the source object at the completed path when isT holds for it.
    static Engine::Object* LoadCopy(std::string path, bool (*isT)(const Engine::Object*));
    // The text of the text asset at a completed path (typed loader, else the built-in
    // text files, read each time).
    static std::optional<std::string> LoadTextAt(const std::string& path, bool useResourcesLoader);
    static Engine::Routine ClearTask(bool containers, bool assets, Callback callback);

    inline static std::unordered_map<std::string, std::string> localDataList;
    inline static bool _isUnloading = false;
    inline static int id = 0;
};
