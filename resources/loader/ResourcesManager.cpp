/*
 * Serves loads through one back end and keeps results in a cache keyed by path. A synchronous load
 * fills its entry directly; an asynchronous one locks its path, awaits the back end and stores the
 * result only if no clear came between. A preload splits its list into runs that fill the same
 * cache. A clear empties cache and locks and raises a generation number, which path locks and the
 * preload claim compare before they touch shared state, so work begun before a clear can end late
 * without disturbing newer work.
 */
#include "resources/loader/ResourcesManager.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/Asset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Tasks.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/engine/Time.h"

namespace Velmo::Resources {

namespace {
// One lookup shared by every manager, built on first use, so it can be set even while other files'
// statics are still being initialised.
ResourcesManager::GroupPathLookup& GroupLookup() {
    static ResourcesManager::GroupPathLookup lookup;
    return lookup;
}
} // namespace

// Locks paths for the life of a load; gives them back on every exit unless a clear
// dropped every lock meanwhile.
struct ResourcesManager::PathLocks {
    ResourcesManager& owner;
    std::vector<std::string> paths;
    std::uint64_t generation;

    PathLocks(ResourcesManager& m, std::vector<std::string> p)
        : owner(m), paths(std::move(p)), generation(m._clearGeneration) {
        // A path listed twice is counted twice here and given back twice by the destructor.
        for (const auto& path : paths)
            owner.LockPath(path);
    }
    PathLocks(const PathLocks&) = delete;
    PathLocks& operator=(const PathLocks&) = delete;
    ~PathLocks() {
        // After a clear the lock map belongs to newer loads; lowering a count here could free a
        // path one of them still holds.
        if (owner._clearGeneration != generation)
            return;
        for (const auto& path : paths)
            owner.UnLockPath(path);
    }
    bool Current() const { return owner._clearGeneration == generation; }
};

// The five slots in both preload vectors match the initial _preLoadMaxTaskCount, by which PreLoad
// indexes them. A null back end is refused here because later calls use _loader unchecked.
ResourcesManager::ResourcesManager(Loader loader)
    : _loader(std::move(loader)), _preLoadAssetTaskCount(5, 0),
      _preLoadAssetTasks(5), _excludeBundleList{std::string(BuiltinContainerPrefix), "builtin_", "packages_", "shader",
                                                "assets_spine_"} {
    if (!_loader)
        throw std::invalid_argument("ResourcesManager needs a loader back end");
}

void ResourcesManager::Init(std::function<void()> callback, const std::vector<std::string>* enctyptKeys) {
    ++initCount;
    _loader->Init(std::move(callback), enctyptKeys);
}

void ResourcesManager::LoadFileLists(bool isPack, std::span<const std::any> files) {
    _loader->LoadFileLists(isPack, files);
}

// Templates are tested before assets, so a stored template yields a scene object and not a copy of
// itself. Null fails every cast and gives null.
Engine::Object* ResourcesManager::Instantiate(Engine::Object* source) {
    if (dynamic_cast<Engine::GameObject*>(source) || dynamic_cast<Engine::TemplateAsset*>(source))
        return InstantiateObject(source);
    if (auto* asset = dynamic_cast<Engine::Asset*>(source))
        return Engine::Asset::Instantiate(*asset);
    return nullptr;
}

Engine::GameObject* ResourcesManager::InstantiateObject(Engine::Object* source) {
    if (auto* go = dynamic_cast<Engine::GameObject*>(source))
        return Engine::GameObject::Instantiate(*go);
    if (auto* t = dynamic_cast<Engine::TemplateAsset*>(source))
        return t->Instantiate();
    return nullptr;
}

void ResourcesManager::LogError(const std::string& message) {
    Engine::Debug::LogError(message);
}

// Finds or makes the entry and renews its removal time: at time 20 with MaxCacheTime 300 it
// becomes 320. The reference survives later insertions, since an unordered_map does not move its
// elements, but not the entry's removal.
Asset& ResourcesManager::Touch(const std::string& path) {
    auto [it, added] = _assetsMap.try_emplace(path);
    if (added)
        it->second.Path = path;
    it->second.NeedRemoveTime = Engine::Time::time() + MaxCacheTime;
    return it->second;
}

// A held Value is reused, while the isAll form asks the back end every time and replaces Values.
// One entry can hold both results. A single load that gave null is tried again at the next call.
Asset& ResourcesManager::LoadAndCacheAsset(const std::string& path, bool isAll) {
    Asset& entry = Touch(path);
    if (isAll) {
        std::vector<Engine::Object*> all = _loader->LoadAllAssets(path);
        entry.Values.assign(all.begin(), all.end());
        entry.HasValues = true;
    } else if (!entry.Value) {
        entry.Value = _loader->LoadAsset(path);
    }
    return entry;
}

Engine::Task<Engine::Object*> ResourcesManager::AsyncLoadAndCacheAsset(std::string path,
                                                                       Engine::CancellationToken token) {
    // Value stays empty until a load ends, so two overlapping first calls for one path both reach
    // the back end, and the path's lock count is then 2.
    if (Engine::Object* cached = Touch(path).Value.Get())
        co_return cached;
    PathLocks lock(*this, {path});
    Engine::Task<Engine::Object*> load = _loader->AsyncLoadAsset(path, token);
    Engine::Object* obj = co_await load;
    // The entry is looked up afresh because a clear may have destroyed it during the wait. The
    // caller gets the object either way.
    if (lock.Current())
        if (auto it = _assetsMap.find(path); it != _assetsMap.end())
            it->second.Value = obj;
    co_return obj;
}

Engine::Task<std::vector<Engine::Object*>>
ResourcesManager::AsyncLoadAndCacheAllAssets(std::string path, Engine::CancellationToken token) {
    Touch(path);
    PathLocks lock(*this, {path});
    Engine::Task<std::vector<Engine::Object*>> load = _loader->AsyncLoadAllAssets(path, token);
    std::vector<Engine::Object*> all = co_await load;
    if (lock.Current())
        if (auto it = _assetsMap.find(path); it != _assetsMap.end()) {
            it->second.Values.assign(all.begin(), all.end());
            it->second.HasValues = true;
        }
    co_return all;
}

// Caches nothing, but the lock lives in the coroutine's frame, so it is given back when the load
// ends, fails or is dropped.
Engine::Task<Engine::Object*> ResourcesManager::AsyncLoadLocked(std::string path, Engine::CancellationToken token) {
    PathLocks lock(*this, {path});
    Engine::Task<Engine::Object*> load = _loader->AsyncLoadAsset(path, token);
    co_return co_await load;
}

Engine::Task<std::vector<Engine::Object*>> ResourcesManager::AsyncLoadAllLocked(std::string path,
                                                                                Engine::CancellationToken token) {
    PathLocks lock(*this, {path});
    Engine::Task<std::vector<Engine::Object*>> load = _loader->AsyncLoadAllAssets(path, token);
    co_return co_await load;
}

// Not a coroutine itself, so the caller sees converted paths as soon as this returns. The shared
// copy lets the runs read the list after the caller's vector has changed or gone.
Engine::Task<> ResourcesManager::AsyncPreLoadAssets(std::vector<std::string>& paths, bool checkGroup,
                                                    Engine::CancellationToken token) {
    if (checkGroup)
        for (auto& p : paths)
            p = ConvertPath(p);
    return PreLoad(std::make_shared<const std::vector<std::string>>(paths), std::move(token));
}

Engine::Task<> ResourcesManager::AsyncPreLoadAssets(const std::vector<std::string>& paths, bool checkGroup,
                                                    Engine::CancellationToken token) {
    std::vector<std::string> copy = paths;
    return AsyncPreLoadAssets(copy, checkGroup, std::move(token));
}

Engine::Task<> ResourcesManager::PreLoad(std::shared_ptr<const std::vector<std::string>> paths,
                                         Engine::CancellationToken token) {
    // A refused call completes normally with nothing loaded; the logged error is its only sign.
    if (_isPreLoading) {
        LogError("已经在预加载过程中了！该方法不允许同时多个调用！");
        co_return;
    }
    _isPreLoading = true;
    // The claim ends with the preload, however it ends (unless a clear ended it first).
    struct Claim {
        ResourcesManager& m;
        std::uint64_t generation;
        ~Claim() {
            // A clear has already lowered the flag, and a newer preload may have raised it again,
            // so an older claim must leave it alone.
            if (m._clearGeneration == generation)
                m._isPreLoading = false;
        }
    } claim{*this, _clearGeneration};

    const int n = static_cast<int>(paths->size());
    const int k = _preLoadMaxTaskCount;
    std::vector<Engine::Task<>> tasks;
    tasks.reserve(static_cast<std::size_t>(k));
    int start = 0;
    for (int i = 0; i < k; ++i) {
        // The remainder goes one each to the first runs: 12 paths over 5 tasks give counts 3, 3,
        // 2, 2, 2 with starts 0, 3, 6, 8, 10. With 3 paths the last two shares are empty and get a
        // completed task.
        const int count = n / k + (i < n % k ? 1 : 0);
        _preLoadAssetTaskCount[static_cast<std::size_t>(i)] = count;
        Engine::Task<> task = count > 0 ? PreLoadRun(paths, start, count, token) : Engine::Tasks::CompletedTask();
        _preLoadAssetTasks[static_cast<std::size_t>(i)] = task;
        tasks.push_back(std::move(task));
        start += count;
    }
    Engine::Task<> all = Engine::Tasks::WhenAll(std::move(tasks));
    co_await all;
}

Engine::Task<> ResourcesManager::PreLoadRun(std::shared_ptr<const std::vector<std::string>> paths, int startIndex,
                                            int count, Engine::CancellationToken token) {
    std::vector<std::string> toLoad;
    const int end = std::min(static_cast<int>(paths->size()), startIndex + count);
    for (int i = startIndex; i < end; ++i) {
        const std::string& p = (*paths)[static_cast<std::size_t>(i)];
        // An existing entry skips the path, even when its Value is empty.
        if (!_assetsMap.count(p))
            toLoad.push_back(p);
    }
    PathLocks locks(*this, toLoad);
    Engine::Task<std::optional<std::vector<Engine::Object*>>> load = _loader->AsyncLoadAssets(toLoad, token);
    std::optional<std::vector<Engine::Object*>> result = co_await load;
    // The back end gives none when cancelled; throwing makes the preload fail, and unwinding gives
    // the locks back.
    if (!result)
        throw std::runtime_error("preload: the loader gave no results");
    if (!locks.Current())
        co_return;
    const float removeTime = Engine::Time::time() + MaxCacheTime;
    for (std::size_t i = 0; i < result->size() && i < toLoad.size(); ++i) {
        Asset entry;
        entry.Path = toLoad[i];
        entry.Value = (*result)[i];
        entry.NeedRemoveTime = removeTime;
        _assetsMap.insert_or_assign(toLoad[i], std::move(entry));
    }
}

void ResourcesManager::LoadSceneAsset(const std::string& path, bool checkGroup) {
    _loader->LoadSceneAsset(checkGroup ? ConvertPath(path) : path);
}

bool ResourcesManager::UnLoadAsset(const std::string& path, bool checkGroup) {
    const std::string p = checkGroup ? ConvertPath(path) : path;
    auto it = _assetsMap.find(p);
    if (it == _assetsMap.end())
        return true;
    if (_assetLock.count(p))
        return false;
    // Read before the erase, which destroys the entry, so that the object can still be handed to
    // the back end afterwards.
    Engine::Object* value = it->second.Value.Get();
    _assetsMap.erase(it);
    if (value)
        _loader->UnloadAsset(value);
    return true;
}

void ResourcesManager::UnLoadAsset(Engine::Object* asset) {
    _loader->UnloadAsset(asset);
}

// The path itself serves as the group id. An empty converted path still counts as a conversion and
// is returned; the input is kept only without a lookup or a match.
std::string ResourcesManager::ConvertPath(const std::string& path) const {
    if (const auto& lookup = GroupLookup())
        if (auto converted = lookup(path))
            return *converted;
    return path;
}

void ResourcesManager::SetGroupPathLookup(GroupPathLookup lookup) {
    GroupLookup() = std::move(lookup);
}

void ResourcesManager::LockPath(const std::string& path) {
    ++_assetLock[path];
}

void ResourcesManager::UnLockPath(const std::string& path) {
    auto it = _assetLock.find(path);
    if (it == _assetLock.end())
        return;
    // The last lock removes the entry instead of leaving 0, because UnLoadAsset tests only whether
    // the path is present.
    if (it->second <= 1)
        _assetLock.erase(it);
    else
        --it->second;
}

// A case-sensitive prefix test: "shader" matches "shader_common" but not "ui_shader". A name
// shorter than the prefix yields a shorter piece and so does not match.
bool ResourcesManager::CheckExcludeBundle(std::string_view bundleName) const {
    for (const auto& prefix : _excludeBundleList)
        if (bundleName.substr(0, prefix.size()) == prefix)
            return true;
    return false;
}

// Nothing here suspends, so a waiting load finds the locks dropped and the generation raised
// together.
void ResourcesManager::BeginClear() {
    _isUnloading = true;
    _assetsMap.clear();
    _assetLock.clear();
    _isPreLoading = false;
    ++_clearGeneration;
}

Engine::Task<bool> ResourcesManager::ClearAllAsset(UnloadType type) {
    if (_isUnloading) {
        LogError("已经在卸载过程中了！该方法不允许同时多个调用！");
        co_return false;
    }
    BeginClear();
    struct Done {
        ResourcesManager& m;
        // Lowers the flag also when the unload throws; clearCount then stays as it was.
        ~Done() { m._isUnloading = false; }
    } done{*this};
    Engine::Task<> unload = _loader->AsyncUnloadAllAssets(type, {});
    co_await unload;
    ++clearCount;
    co_return true;
}

Engine::Routine ResourcesManager::IEClearAllAsset(UnloadType type) {
    if (_isUnloading) {
        LogError("已经在卸载过程中了！该方法不允许同时多个调用！");
        co_await Engine::NextFrame{};
        co_return;
    }
    BeginClear();
    {
        // Also when the routine is stopped or its nested unload throws.
        struct Done {
            ResourcesManager& m;
            ~Done() { m._isUnloading = false; }
        } done{*this};
        co_await _loader->IEUnloadAllAssets(type);
        ++clearCount;
    }
    // The inner block has ended, so IsUnloading is already false during this last frame and
    // another clear may start.
    co_await Engine::NextFrame{};
}

void ResourcesManager::SetPreLoadMaxTaskCount(int count) {
    if (_isPreLoading) {
        LogError("正在预加载过程中，不能修改线程限制参数!");
        return;
    }
    if (count < 0) {
        LogError("PreLoadMaxTaskCount must not be negative: " + std::to_string(count));
        return;
    }
    // Both vectors follow the count, since PreLoad writes slots 0 to count - 1 unchecked.
    _preLoadAssetTaskCount.assign(static_cast<std::size_t>(count), 0);
    _preLoadAssetTasks.assign(static_cast<std::size_t>(count), Engine::Task<>());
    _preLoadMaxTaskCount = count;
}

} // namespace Velmo::Resources
