/*
 * Serves loads from the resources packaged with the app, after GetPath has cut the project prefix
 * off the path. Single loads try a decoded asset first and a text object second; batch and
 * load-all calls use decoded assets only. The asynchronous calls start an engine task and poll it
 * with WaitUntil, and a cancelled load shows as a null object from AsyncLoadAsset and as nullopt
 * from AsyncLoadAssets.
 */
#include "resources/loader/AssetResourcesLoaderBridge.h"

#include "core/Lua/LuaGarbage.h"
#include "core/Tools/Utils.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Tasks.h"
#include "platform/engine/TextAssetObject.h"

namespace Velmo::Resources {

namespace {
// Up to 20 ms of game time: the wait the back end leaves between steps.
constexpr float kStepWait = 0.02f;
} // namespace

// "Assets/Resources/UI/Icon" becomes "UI/Icon"; "UI/Icon" comes back as it is, so applying this
// twice does no harm to such a path.
std::string AssetResourcesLoaderBridge::GetPath(std::string_view path) {
    if (Core::Tools::Utils::CustomStartsWith(path, AssetsResourcesPath))
        return std::string(path.substr(AssetsResourcesPath.size()));
    return std::string(path);
}

// There is no manifest to wait for, so the callback runs before Init returns, and the keys are not
// used.
void AssetResourcesLoaderBridge::Init(std::function<void()> onManifestLoaded, const std::vector<std::string>*) {
    if (onManifestLoaded)
        onManifestLoaded();
}

void AssetResourcesLoaderBridge::LoadFileLists(bool, std::span<const std::any>) {}

Engine::Object* AssetResourcesLoaderBridge::LoadAsset(const std::string& path) {
    const std::string p = GetPath(path);
    if (Engine::Object* obj = Engine::Resources::Load(p))
        return obj;
    return Engine::Resources::LoadTextObject(p);
}

void AssetResourcesLoaderBridge::LoadSceneAsset(const std::string&) {}

std::vector<Engine::Object*> AssetResourcesLoaderBridge::LoadAllAssets(const std::string& path) {
    std::vector<Engine::Object*> out;
    for (Engine::Asset* a : Engine::Resources::LoadAll(GetPath(path)))
        out.push_back(a);
    return out;
}

void AssetResourcesLoaderBridge::UnloadAsset(Engine::Object* obj) {
    // The cast gives null for an object that is not an Engine::Asset, and that null is passed on.
    Engine::Resources::UnloadAsset(dynamic_cast<Engine::Asset*>(obj));
}

Engine::Task<Engine::Object*> AssetResourcesLoaderBridge::AsyncLoadAsset(std::string path,
                                                                         Engine::CancellationToken token) {
    Engine::Task<Engine::Asset*> load = Engine::Resources::LoadAsync(GetPath(path));
    // (Waits are built apart from their co_await: GCC 12 mishandles temporaries inside one.)
    Engine::Task<> loaded = Engine::Tasks::WaitUntil([load] { return load.IsCompleted(); }, token);
    try {
        co_await loaded;
    } catch (const Engine::OperationCanceledException&) {
    }
    // The token is tested apart from the catch, because it can also be cancelled once the load is
    // complete and the wait has ended normally. Either way the caller gets null and no exception.
    if (token.IsCancellationRequested()) {
        Engine::Debug::Log("CancelRequest: " + path);
        co_return nullptr;
    }
    Engine::Object* obj = co_await load;
    // Text files are no decoded object: read at once.
    co_return obj ? obj : Engine::Resources::LoadTextObject(GetPath(path));
}

Engine::Task<std::optional<std::vector<Engine::Object*>>>
AssetResourcesLoaderBridge::AsyncLoadAssets(std::vector<std::string> paths, Engine::CancellationToken token) {
    std::vector<Engine::Task<Engine::Asset*>> loads;
    loads.reserve(paths.size());
    for (const std::string& p : paths)
        loads.push_back(Engine::Resources::LoadAsync(GetPath(p)));
    // This wait takes no token: a cancelled batch still runs until its last load ends, and only
    // then answers nullopt. The loads live in the coroutine's frame, so the reference holds across
    // the wait.
    Engine::Task<> all = Engine::Tasks::WaitUntil([&loads] {
        for (const auto& l : loads)
            if (!l.IsCompleted())
                return false;
        return true;
    });
    co_await all;
    if (token.IsCancellationRequested())
        co_return std::nullopt;
    std::vector<Engine::Object*> out;
    out.reserve(loads.size());
    // Results keep the order of the paths, with null for a failed load: if the second of three
    // fails, the list is first, null, third.
    for (const auto& l : loads)
        out.push_back(l.IsCompletedSuccessfully() ? l.Result() : nullptr);
    co_return out;
}

Engine::Task<std::vector<Engine::Object*>>
AssetResourcesLoaderBridge::AsyncLoadAllAssets(std::string path, Engine::CancellationToken token) {
    co_await Engine::Tasks::Delay(kStepWait, token);
    co_return LoadAllAssets(path);
}

Engine::Task<> AssetResourcesLoaderBridge::AsyncUnloadAllAssets(UnloadType, Engine::CancellationToken token) {
    Engine::Task<> release = Engine::Resources::UnloadUnusedAssetsAsync();
    // The token ends only the wait, not the release already started. A cancelled wait leaves by
    // exception, before the Lua collection.
    Engine::Task<> released = Engine::Tasks::WaitUntil([release] { return release.IsCompleted(); }, token);
    co_await released;
    LuaGarbage::Collect();
    co_await Engine::Tasks::Delay(kStepWait, token);
}

Engine::Routine AssetResourcesLoaderBridge::IEUnloadAllAssets(UnloadType) {
    Engine::Task<> release = Engine::Resources::UnloadUnusedAssetsAsync();
    Engine::WaitUntil released{[release] { return release.IsCompleted(); }};
    co_await released;
    LuaGarbage::Collect();
    co_await Engine::NextFrame{};
}

bool AssetResourcesLoaderBridge::CheckAssetExist(const std::string& path) {
    // This does a real load, so it costs as much as LoadAsset and leaves the asset loaded.
    return LoadAsset(path) != nullptr;
}

} // namespace Velmo::Resources
