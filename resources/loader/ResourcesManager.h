#pragma once

// The one place game and framework code ask for assets by path: a cache of source
// assets keyed by the path as given, per-path counts of asynchronous loads in flight
// (an unload of that path is refused while one runs), batch preloads spread over
// PreLoadMaxTaskCount parallel tasks, and clears. The work is done by one loader back
// end, fixed at construction. Main thread.
//
// Typed operations take the wanted engine type T; an object of another type gives
// none (the cached entry keeps it). Back-end failures pass to the caller (a task
// fails); a failed, cancelled or interrupted load still gives back the path locks
// and the preload claim it took. A load that completes after a clear stores nothing
// into the emptied cache.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/AssetReferences.h"
#include "platform/engine/CancellationToken.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Task.h"
#include "resources/loader/Asset.h"
#include "resources/loader/ILoaderBridge.h"
#include "resources/loader/UnloadType.h"

namespace Velmo::Resources {

class ResourcesManager {
public:
    using Loader = std::shared_ptr<Interface::ILoaderBridge>;
    // The device tier's asset path of a group id, or none. Installed by the device tiers.
    using GroupPathLookup = std::function<std::optional<std::string>(const std::string& groupId)>;

    // The engine's own built-in resources container: never unloaded with a pack.
    static constexpr std::string_view BuiltinContainerPrefix = "engine_builtin";

    explicit ResourcesManager(Loader loader);

    // Forwards to the back end, which calls callback once ready.
    void Init(std::function<void()> callback, const std::vector<std::string>* enctyptKeys = nullptr);
    void LoadFileLists(bool isPack, std::span<const std::any> files);

    template <typename T>
    T* LoadOriginalAsset(const std::string& path, bool cache, bool checkGroup = false) {
        const std::string p = checkGroup ? ConvertPath(path) : path;
        return As<T>(cache ? LoadAndCacheAsset(p, false).Value.Get() : _loader->LoadAsset(p));
    }
    // The objects at path that are T, in order (empty when none).
    template <typename T>
    std::vector<T*> LoadAllOriginalAsset(const std::string& path, bool cache, bool checkGroup = false) {
        const std::string p = checkGroup ? ConvertPath(path) : path;
        if (!cache)
            return Filter<T>(_loader->LoadAllAssets(p));
        std::vector<T*> out;
        for (const auto& ref : LoadAndCacheAsset(p, true).Values)
            if (T* t = As<T>(ref.Get()))
                out.push_back(t);
        return out;
    }
    // A new copy of the source object (Asset::Instantiate for assets); a scene object
    // is also made from a stored template at the path. objectVoruCache has no effect.
    template <typename T>
    T* LoadInstantiatedObject(const std::string& path, bool cache, bool objectVoruCache = false,
                              bool checkGroup = false) {
        (void)objectVoruCache;
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            return InstantiateObject(LoadOriginalAsset<Engine::Object>(path, cache, checkGroup));
        else
            return InstantiateAs<T>(LoadOriginalAsset<T>(path, cache, checkGroup));
    }

    template <typename T>
    Engine::Task<T*> AsyncLoadOriginalAsset(std::string path, bool cache, bool checkGroup = false,
                                            Engine::CancellationToken token = {}) {
        if (checkGroup)
            path = ConvertPath(path);
        Engine::Task<Engine::Object*> load = cache ? AsyncLoadAndCacheAsset(path, token) : AsyncLoadLocked(path, token);
        Engine::Object* obj = co_await load;
        co_return As<T>(obj);
    }
    template <typename T>
    Engine::Task<std::vector<T*>> AsyncLoadAllOriginalAsset(std::string path, bool cache, bool checkGroup = false,
                                                            Engine::CancellationToken token = {}) {
        if (checkGroup)
            path = ConvertPath(path);
        Engine::Task<std::vector<Engine::Object*>> load =
            cache ? AsyncLoadAndCacheAllAssets(path, token) : AsyncLoadAllLocked(path, token);
        std::vector<Engine::Object*> all = co_await load;
        co_return Filter<T>(all);
    }
    template <typename T>
    Engine::Task<T*> AsyncInstantiatedObject(std::string path, bool cache, bool checkGroup = false,
                                             Engine::CancellationToken token = {}) {
        if (checkGroup) {
            std::string converted = ConvertPath(path);
            if (converted.empty()) {
                LogError("The asset load failed. path->" + path);
                co_return nullptr;
            }
            path = std::move(converted);
        }
        // A scene object may come from a stored template: loaded as any object.
        using Source = std::conditional_t<std::is_same_v<T, Engine::GameObject>, Engine::Object, T>;
        Engine::Task<Source*> load = AsyncLoadOriginalAsset<Source>(path, cache, false, token);
        Source* source = co_await load;
        T* copy = nullptr;
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            copy = InstantiateObject(source);
        else
            copy = InstantiateAs<T>(source);
        if (!copy)
            LogError("AsyncInstantiatedObject " + path + " failed, obj null");
        co_return copy;
    }

    // With checkGroup the caller's paths are replaced by their converted paths.
    Engine::Task<> AsyncPreLoadAssets(std::vector<std::string>& paths, bool checkGroup,
                                      Engine::CancellationToken token = {});
    Engine::Task<> AsyncPreLoadAssets(const std::vector<std::string>& paths, bool checkGroup,
                                      Engine::CancellationToken token = {});

    void LoadSceneAsset(const std::string& path, bool checkGroup);
    // False while an asynchronous load of the path is in flight (the entry stays).
    bool UnLoadAsset(const std::string& path, bool checkGroup);
    // Hands the object to the back end; the cache is not touched.
    void UnLoadAsset(Engine::Object* asset);
    std::string ConvertPath(const std::string& path) const;
    void ExcludeBundleOnUnload(std::string bundleName) { _excludeBundleList.push_back(std::move(bundleName)); }
    const std::vector<std::string>& ExcludeBundleList() const { return _excludeBundleList; }
    // Unloads the pack's containers with the objects taken from them (asset-container
    // back end only; excluded prefixes kept).
    void UnloadPackAsset(int packId, bool needLog);
    // False (with an error) while another clear runs.
    Engine::Task<bool> ClearAllAsset(UnloadType type);
    Engine::Routine IEClearAllAsset(UnloadType type);
    bool CheckAssetExist(const std::string& path) { return _loader->CheckAssetExist(path); }

    int PreLoadMaxTaskCount() const { return _preLoadMaxTaskCount; }
    // Refused (error, count kept) during a preload or for a negative count.
    void SetPreLoadMaxTaskCount(int count);

    // The installed group lookup (none: every path stays as it is).
    static void SetGroupPathLookup(GroupPathLookup lookup);

    // State, read-only to callers.
    const std::unordered_map<std::string, Asset>& AssetsMap() const { return _assetsMap; }
    const std::unordered_map<std::string, int>& AssetLock() const { return _assetLock; }
    const std::vector<int>& PreLoadAssetTaskCount() const { return _preLoadAssetTaskCount; }
    bool IsPreLoading() const { return _isPreLoading; }
    bool IsUnloading() const { return _isUnloading; }
    Interface::ILoaderBridge& LoaderBridge() const { return *_loader; }
    float MaxCacheTime = 300.0f;

    // Init calls and finished clears so far (start-up is observed by them).
    int initCount = 0;
    int clearCount = 0;

private:
    template <typename T>
    static T* As(Engine::Object* obj) {
        if constexpr (std::is_same_v<T, Engine::Object>)
            return obj;
        else
            return dynamic_cast<T*>(obj);
    }
    template <typename T>
    static std::vector<T*> Filter(const std::vector<Engine::Object*>& objects) {
        std::vector<T*> out;
        for (Engine::Object* o : objects)
            if (T* t = As<T>(o))
                out.push_back(t);
        return out;
    }
    template <typename T>
    static T* InstantiateAs(T* source) {
        return source ? As<T>(Instantiate(source)) : nullptr;
    }
    // A new copy of a scene object template or an asset; none for kinds without copies.
    static Engine::Object* Instantiate(Engine::Object* source);
    // A new scene object from a scene object template or a stored template; none for
    // anything else (nothing is copied).
    static Engine::GameObject* InstantiateObject(Engine::Object* source);
    static void LogError(const std::string& message);

    struct PathLocks;
    Asset& Touch(const std::string& path);
    Asset& LoadAndCacheAsset(const std::string& path, bool isAll);
    Engine::Task<Engine::Object*> AsyncLoadAndCacheAsset(std::string path, Engine::CancellationToken token);
    Engine::Task<std::vector<Engine::Object*>> AsyncLoadAndCacheAllAssets(std::string path,
                                                                          Engine::CancellationToken token);
    Engine::Task<Engine::Object*> AsyncLoadLocked(std::string path, Engine::CancellationToken token);
    Engine::Task<std::vector<Engine::Object*>> AsyncLoadAllLocked(std::string path, Engine::CancellationToken token);
    Engine::Task<> PreLoad(std::shared_ptr<const std::vector<std::string>> paths, Engine::CancellationToken token);
    Engine::Task<> PreLoadRun(std::shared_ptr<const std::vector<std::string>> paths, int startIndex, int count,
                              Engine::CancellationToken token);
    void LockPath(const std::string& path);
    void UnLockPath(const std::string& path);
    bool CheckExcludeBundle(std::string_view bundleName) const;
    void BeginClear();

    Loader _loader;
    std::unordered_map<std::string, Asset> _assetsMap;
    std::vector<int> _preLoadAssetTaskCount;
    std::vector<Engine::Task<>> _preLoadAssetTasks;
    int _preLoadMaxTaskCount = 5;
    bool _isPreLoading = false;
    bool _isUnloading = false;
    std::unordered_map<std::string, int> _assetLock;
    std::vector<std::string> _excludeBundleList;
    // Bumped by every clear: work begun before it no longer touches the cache or locks.
    std::uint64_t _clearGeneration = 0;
    // The cache keeps what it holds until UnLoadAsset or a clear.
    Engine::AssetReferences::Root _keepCached{[this](Engine::AssetReferences& refs) {
        for (const auto& [path, entry] : _assetsMap) {
            refs.Add(entry.Value);
            for (const auto& value : entry.Values)
                refs.Add(value);
        }
    }};
};

} // namespace Velmo::Resources
