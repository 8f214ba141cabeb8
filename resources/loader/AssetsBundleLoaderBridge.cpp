/*
 * Finds the container that holds an asset, opens it with its dependencies and loads objects out of
 * it. A path becomes an asset name in GetABName and a container name in GetBundleName; Locate then
 * takes file, CRC and key from the file lists, and Open reads the container. The synchronous and
 * asynchronous routes share these steps and _assetBundleDic, keyed by lower-case name, while
 * _assetBundleAsyncLoadTask lets callers join a pending load. LoadFileLists must have read the
 * base lists before anything can be located. Opened containers also make their scenes loadable,
 * until the last provider goes.
 */
#include "resources/loader/AssetsBundleLoaderBridge.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>

#include "core/Tools/Utils.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Tasks.h"
#include "resources/PackManifestUtil.h"
#include "resources/PathConst.h"
#include "resources/SecurityUtils.h"
#include "resources/loader/AssetLoadError.h"

#include <zlib.h>

namespace Velmo::Resources {

namespace {

// Seconds to pause at the end of an unload-all call.
constexpr float kStepWait = 0.02f;

// Thrown while a container is being located, where both container loaders catch it and report it.
// Thrown from LoadFileLists, it passes on to the caller.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file name from a downloaded list: a plain name inside its folder.
void CheckFileName(const std::string& name, const std::string& what) {
    std::string why;
    if (!Engine::Files::IsValidName(name, Engine::Files::NameForm::PlainName, &why))
        throw LoadError("refused " + what + " file name \"" + name + "\": " + why);
}

// What an opened container registers for its scenes, told apart from a builder of code.
struct ContainerScene {
    // Calling it does nothing; its type is the mark that target<ContainerScene>() looks for in a
    // registered builder.
    void operator()() const {}
};

// The scenes opened containers made loadable, with the open containers (of any bridge)
// that provide each: a scene is forgotten when the last of them is unloaded. Main thread.
std::map<std::string, std::vector<const Engine::AssetContainer*>>& SceneProviders() {
    // Never deleted, so a bridge destroyed during program exit can still reach the map from its
    // destructor.
    static auto* m = new std::map<std::string, std::vector<const Engine::AssetContainer*>>();
    return *m;
}

} // namespace

void AssetLoadError::Report(const std::string& bundleName, const std::string& error) {
    // An installed handler takes the place of the log line, so a handler that wants the failure
    // logged must do it itself.
    if (OnAssetLoadError)
        OnAssetLoadError(bundleName, error);
    else
        Engine::Debug::LogError("Asset container \"" + bundleName + "\" failed to load: " + error);
}

// ---- names ----

std::string AssetsBundleLoaderBridge::StrToLower(std::string_view text) {
    std::string out(text);
    // Only the ASCII letters A to Z change, whatever the locale; the bytes of UTF-8 characters
    // stay as they are.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The folder is cut off before the dot is sought, so dots in folder names do not count, and only
// the last extension goes: "Assets/UI.v2/Main.Panel.prefab" gives "main.panel". A path ending in
// LuaBundleExt keeps its extension. A path ending in a slash gives an empty name, which callers
// have to handle.
std::string AssetsBundleLoaderBridge::GetABName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!Core::Tools::Utils::CustomEndsWith(path, LuaBundleExt)) {
        const std::size_t dot = file.rfind('.');
        if (dot != std::string_view::npos)
            file = file.substr(0, dot);
    }
    return StrToLower(file);
}

// The base manifest is asked before the packs' one, so it wins when both map the asset. An asset
// in neither is taken to live in a container of its own name: "main" gives "main".
std::string AssetsBundleLoaderBridge::GetBundleName(const std::string& assetName) const {
    if (_manifest)
        if (const std::string* b = _manifest->GetBundleName(assetName))
            return *b;
    if (_packsManifest)
        if (const std::string* b = _packsManifest->GetBundleName(assetName))
            return *b;
    return assetName;
}

// The base list goes first, and a null row there falls through to the packs' list. The row belongs
// to the list, so the pointer must not be kept across a reload of the lists.
const AssetBuilder::CsvFileListInfo* AssetsBundleLoaderBridge::GetBundleInfo(const std::string& name) const {
    for (const auto* list : {&_fileList, &_packsFileList})
        if (*list)
            if (const auto* row = (*list)->Find(name); row && *row)
                return row->get();
    return nullptr;
}

// Gives the smallest power of two that holds the size, from 8192 up: 8192 stays 8192, 10000 gives
// 16384, and zero or less gives 8192. Doubling stops at 2^31, since one more shift would turn p
// into 0 and the loop would never end.
std::uint32_t AssetsBundleLoaderBridge::GetBundleBufferSize(float size) {
    const double need = std::ceil(static_cast<double>(size));
    std::uint32_t p = 8192;
    while (static_cast<double>(p) < need && p < (1u << 31))
        p <<= 1;
    return p;
}

void AssetsBundleLoaderBridge::OnAssetLoadError(const std::string& bundleName, const std::string& error) {
    AssetLoadError::Report(bundleName, error);
}

// ---- lists ----

AssetsBundleLoaderBridge::~AssetsBundleLoaderBridge() {
    // SceneProviders holds plain pointers to these containers, so they must be taken out before
    // the dictionary lets the containers go.
    ForgetContainers();
}

void AssetsBundleLoaderBridge::Init(std::function<void()> onManifestLoaded,
                                    const std::vector<std::string>* enctyptKeys) {
    // This empties the dictionary, so the UnloadAll inside LoadFileLists finds nothing: containers
    // of an earlier Init are let go without an Unload call.
    ForgetContainers();
    _assetBundleAsyncLoadTask.clear();
    m_EncryptKeys = AssetBuilder::AssetBuilderSetting::Current().GetKeyChars(enctyptKeys);
    // Throws when the base list or manifest is missing, and the callback is then not run.
    LoadFileLists(false, {});
    if (onManifestLoaded)
        onManifestLoaded();
}

// With isPack set, the rows and infos of one pack are merged into the packs' list and manifest,
// and open containers stay open. Without it, everything is unloaded and both base and pack lists
// are read again from the destination folder; files is then ignored.
void AssetsBundleLoaderBridge::LoadFileLists(bool isPack, std::span<const std::any> files) {
    using AssetBuilder::PackManifestUtil;
    if (isPack) {
        if (files.size() < 2)
            throw std::invalid_argument("LoadFileLists: a pack needs its file list and its manifest");
        // The pointer form of any_cast gives null on a mismatch instead of throwing, and it
        // matches exact types only: the manifest must be passed as this very shared_ptr type, not
        // as a raw pointer.
        const auto* list = std::any_cast<FileListMap>(&files[0]);
        const auto* manifest = std::any_cast<std::shared_ptr<AssetBuilder::PackAssetBundleManifest>>(&files[1]);
        if (!list || !manifest)
            throw std::invalid_argument("LoadFileLists: the pack's file list or manifest has the wrong type");
        if (!_packsFileList) {
            _packsFileList.emplace();
            _packsFileList->Reserve(list->Count());
        }
        for (const auto& [id, row] : *list)
            _packsFileList->Set(id, row);
        if (!_packsManifest) {
            _packsManifest = std::make_shared<AssetBuilder::PackAssetBundleManifest>();
            _packsManifest->Init();
        }
        // A null manifest is accepted: the pack then adds its rows and no asset mapping.
        if (*manifest)
            for (const auto& [key, info] : (*manifest)->Infos())
                _packsManifest->UpdateInfo(info, true);
        return;
    }
    // Containers go first, as they were opened through the lists about to be replaced. An
    // exception further down leaves them unloaded.
    UnloadAll();
    const std::filesystem::path dest = PathConst::DestPath();
    _fileList = AssetBuilder::CsvFileListUtil::LoadDicAtPath(dest / PathConst::FileListName);
    if (!_fileList)
        throw std::runtime_error(std::string("the base file list ") + PathConst::FileListName + " is missing");
    // The manifest's file name is not fixed; the list's own row for it names the file.
    const auto* row = _fileList->Find(PathConst::ManifestName);
    if (!row || !*row)
        throw std::runtime_error(std::string("the base file list has no \"") + PathConst::ManifestName + "\" row");
    CheckFileName((*row)->BundleName, "manifest");
    _manifest = PackManifestUtil::Load(dest / (*row)->BundleName);
    if (!_manifest)
        throw std::runtime_error("the base manifest " + (*row)->BundleName + " is missing");
    _manifest->Init();
    // Unlike the base files, these two may be missing, which leaves the packs' list and manifest
    // unset. Rows merged earlier with isPack are gone after this unless these files contain them,
    // so such packs have to be passed in again.
    _packsFileList = AssetBuilder::CsvFileListUtil::LoadDicAtPath(dest / PathConst::PacksFileListName);
    _packsManifest = PackManifestUtil::Load(dest / PathConst::PacksManifestName);
    if (_packsManifest)
        _packsManifest->Init();
}

// ---- containers ----

AssetsBundleLoaderBridge::Source AssetsBundleLoaderBridge::Locate(const std::string& name) const {
    // The row is found under the container's name, but the file on disk is named by the row's
    // BundleName, and the two can differ.
    const AssetBuilder::CsvFileListInfo* row = GetBundleInfo(name);
    if (!row)
        throw LoadError("no file-list row names the container");
    CheckFileName(row->BundleName, "container");
    Source s;
    s.crc = row->CRC32;
    if (row->Location == 0) {
        s.file = std::filesystem::path(PathConst::SourceOSPath()) / row->BundleName;
        return s; // built-in containers are never enciphered
    }
    s.file = std::filesystem::path(PathConst::DestPath()) / row->BundleName;
    // A negative key type means a plain file and leaves the key unset, which later makes Open read
    // straight from the file. Otherwise it is an index: with 3 slots, 0 to 2 are accepted and 3
    // throws.
    if (row->EncryptKeyType >= 0) {
        const auto slot = static_cast<std::size_t>(row->EncryptKeyType);
        if (slot >= m_EncryptKeys.size())
            throw LoadError("key index " + std::to_string(row->EncryptKeyType) + " is outside the key table");
        if (!m_EncryptKeys[slot] || m_EncryptKeys[slot]->empty())
            throw LoadError("key slot " + std::to_string(row->EncryptKeyType) + " is empty");
        s.key = *m_EncryptKeys[slot];
    }
    return s;
}

std::unique_ptr<Engine::AssetContainer> AssetsBundleLoaderBridge::OpenEnciphered(const std::filesystem::path& file,
                                                                                 std::string_view key,
                                                                                 std::uint32_t crc,
                                                                                 std::string& error) {
    std::vector<std::uint8_t> bytes = Engine::Files::ReadGuardedBytes(file, kMaxContainerBytes);
    // An installed hook gets the whole buffer in one call, so the CRC check is left to
    // OpenFromMemory.
    if (AssetBuilder::SecurityUtils::HasDecryptHook()) {
        AssetBuilder::SecurityUtils::Decrypt(bytes, key);
        return Engine::AssetContainer::OpenFromMemory(std::move(bytes), crc, error);
    }
    // One pass in blocks that stay in cache: decipher a block, then add it to the CRC.
    constexpr std::size_t kBlock = 256u * 1024u;
    // With a null buffer, crc32_z returns the starting value for a new sum.
    uLong sum = crc32_z(0L, Z_NULL, 0);
    // 600 KB (614400 bytes) goes through as blocks of 262144, 262144 and 90112 bytes. Decrypt is
    // given the block's offset because the blocks are parts of one file. The CRC is that of the
    // deciphered bytes, so deciphering has to come first in each round.
    for (std::size_t at = 0; at < bytes.size(); at += kBlock) {
        const std::span<std::uint8_t> block(bytes.data() + at, std::min(kBlock, bytes.size() - at));
        AssetBuilder::SecurityUtils::Decrypt(block, key, at);
        if (crc != 0)
            sum = crc32_z(sum, block.data(), block.size());
    }
    // A listed CRC of 0 means that none is checked.
    if (crc != 0 && static_cast<std::uint32_t>(sum) != crc) {
        error = "container CRC mismatch";
        return nullptr;
    }
    // The 0 keeps OpenFromMemory from summing the same bytes a second time.
    return Engine::AssetContainer::OpenFromMemory(std::move(bytes), 0, error);
}

// The asynchronous route runs this on a worker thread, so it must work from the Source alone and
// touch no state of the bridge. Standard exceptions become the error text, so both routes see a
// failure as a null container.
AssetsBundleLoaderBridge::Opened AssetsBundleLoaderBridge::Open(const Source& source) {
    Opened o;
    try {
        if (source.key) {
            o.container = OpenEnciphered(source.file, *source.key, source.crc, o.error);
        } else {
            o.container = Engine::AssetContainer::OpenFromFile(source.file, source.crc, o.error);
        }
    } catch (const std::exception& e) {
        o.error = e.what();
    }
    // The cause is kept behind a fixed prefix, as in "null bundle: container CRC mismatch".
    if (!o.container)
        o.error = o.error.empty() ? "null bundle" : "null bundle: " + o.error;
    return o;
}

// Gives the open container or opens it now, blocking the caller. Null comes back for an empty
// name, for a load still pending and for a failure; only the failure is reported.
AssetsBundleLoaderBridge::ContainerPtr AssetsBundleLoaderBridge::GetAssetBundle(const std::string& bundleName) {
    if (bundleName.empty())
        return nullptr;
    const std::string name = StrToLower(bundleName);
    if (auto it = _assetBundleDic.find(name); it != _assetBundleDic.end() && it->second)
        return it->second;
    // Pending loads are keyed by the spelling their caller used, the dictionary by lower case, so
    // both spellings are looked up here.
    if (_assetBundleAsyncLoadTask.count(name) || _assetBundleAsyncLoadTask.count(bundleName))
        return nullptr; // an asynchronous load is under way: no wait, no report
    try {
        const Source source = Locate(name);
        // Noted before the open, so failed attempts are in the record too.
        opens_.push_back(name);
        Opened o = Open(source);
        if (!o.container) {
            OnAssetLoadError(name, o.error);
            return nullptr;
        }
        // Stored before the scenes are registered: SceneProviders takes a plain pointer, and the
        // clean-up that removes it again walks this dictionary.
        _assetBundleDic[name] = o.container;
        RegisterScenes(*o.container);
        return o.container;
    } catch (const std::exception& e) {
        OnAssetLoadError(name, e.what());
        return nullptr;
    }
}

Engine::Task<AssetsBundleLoaderBridge::ContainerPtr>
AssetsBundleLoaderBridge::GetAssetBundleAsync(std::string bundleName, Engine::CancellationToken token) {
    if (bundleName.empty())
        co_return nullptr;
    // A second caller joins the load under way, and its own token plays no part: if the first
    // caller cancels, both get null.
    if (auto it = _assetBundleAsyncLoadTask.find(bundleName); it != _assetBundleAsyncLoadTask.end()) {
        Engine::Task<ContainerPtr> shared = it->second;
        co_return co_await shared;
    }
    Engine::Task<ContainerPtr> load = _GetAssetBundleAsync(bundleName, token);
    // A container already open or a name that cannot be located finishes without a wait, so
    // nothing is entered as pending.
    if (load.IsCompleted())
        co_return load.Result();
    _assetBundleAsyncLoadTask[bundleName] = load;
    ContainerPtr c;
    try {
        c = co_await load;
    } catch (...) {
        _assetBundleAsyncLoadTask.erase(bundleName);
        throw;
    }
    _assetBundleAsyncLoadTask.erase(bundleName);
    co_return c;
}

Engine::Task<AssetsBundleLoaderBridge::ContainerPtr>
AssetsBundleLoaderBridge::_GetAssetBundleAsync(std::string bundleName, Engine::CancellationToken token) {
    const std::string name = StrToLower(bundleName);
    if (auto it = _assetBundleDic.find(name); it != _assetBundleDic.end() && it->second)
        co_return it->second;
    Source source;
    try {
        source = Locate(name);
    } catch (const std::exception& e) {
        OnAssetLoadError(name, e.what());
        co_return nullptr;
    }
    opens_.push_back(name);
    // Read (and decipher) and open on a worker; the container is handed back whole.
    Engine::Task<Opened> open = Engine::Tasks::Run([source] { return Open(source); });
    // The token ends only this wait. The worker reads on to its end, and its container is then
    // dropped unregistered.
    Engine::Task<> opened = Engine::Tasks::WaitUntil([open] { return open.IsCompleted(); }, token);
    try {
        co_await opened;
    } catch (const Engine::OperationCanceledException&) {
        co_return nullptr; // quietly
    }
    Opened o = open.Result();
    // The dictionary is looked up again because other loads ran during the wait. "UI" and "ui" are
    // two pending loads but one dictionary key: the first to finish is kept, and the second
    // returns it and discards its own, even if its own open failed.
    if (auto it = _assetBundleDic.find(name); it != _assetBundleDic.end() && it->second)
        co_return it->second; // another path put one there meanwhile
    if (!o.container) {
        // Reported here: the synchronous retry would only see the pending load and
        // give none without a word.
        OnAssetLoadError(name, o.error);
        co_return nullptr;
    }
    _assetBundleDic[name] = o.container;
    RegisterScenes(*o.container);
    co_return o.container;
}

// Makes the container's scenes loadable and notes it as a provider of each. If two containers list
// "Arena", the first registers the builder and the second only joins the provider list; releasing
// the first then changes nothing for the scene, and releasing the second unregisters it.
void AssetsBundleLoaderBridge::RegisterScenes(const Engine::AssetContainer& container) {
    for (const std::string& scene : container.scenes()) {
        if (scene.empty())
            continue;
        const std::function<void()>* builder = Engine::SceneManager::Builder(scene);
        if (builder && !builder->target<ContainerScene>())
            continue; // built by code: it keeps its builder
        auto& providers = SceneProviders()[scene];
        // A container that lists a scene twice is still entered once.
        if (std::find(providers.begin(), providers.end(), &container) == providers.end())
            providers.push_back(&container);
        if (!builder)
            Engine::SceneManager::RegisterScene(scene, ContainerScene{});
    }
}

void AssetsBundleLoaderBridge::ReleaseScenes(const Engine::AssetContainer& container) {
    for (const std::string& scene : container.scenes()) {
        auto it = SceneProviders().find(scene);
        if (it == SceneProviders().end())
            continue;
        std::erase(it->second, &container);
        if (!it->second.empty())
            continue; // another open container still provides it
        SceneProviders().erase(it);
        // The kind of builder is tested again, since code may have registered its own for this
        // scene in the meantime, and that one must stay.
        if (const auto* builder = Engine::SceneManager::Builder(scene); builder && builder->target<ContainerScene>())
            Engine::SceneManager::UnregisterScene(scene);
    }
}

// Drops the bridge's hold on its containers without calling Unload; callers that want their
// contents unloaded do so first. Scenes are released before the clear, while the containers are
// sure to be alive.
void AssetsBundleLoaderBridge::ForgetContainers() {
    for (auto& [name, c] : _assetBundleDic)
        if (c)
            ReleaseScenes(*c);
    _assetBundleDic.clear();
}

// The packs' manifest is asked only when the base one has no entry or an empty one; the two lists
// are not joined. The result can be null or empty and belongs to its manifest.
const std::vector<std::string>* AssetsBundleLoaderBridge::Dependencies(const std::string& bundleName) const {
    const std::vector<std::string>* deps = _manifest ? _manifest->GetAllDependencies(bundleName) : nullptr;
    if ((!deps || deps->empty()) && _packsManifest)
        deps = _packsManifest->GetAllDependencies(bundleName);
    return deps;
}

void AssetsBundleLoaderBridge::LoadDependenciesBundle(const std::string& bundleName) {
    const std::vector<std::string>* deps = Dependencies(bundleName);
    if (!deps)
        return;
    // Copied because a failing load calls the error handler, which is free to reload the manifests
    // while this loop runs.
    const std::vector<std::string> list = *deps;
    // A dependency already loading asynchronously is not waited for, and one that fails is
    // reported and passed over, so the caller goes on either way.
    for (const std::string& d : list)
        if (!_assetBundleAsyncLoadTask.count(d))
            GetAssetBundle(d);
}

// Loads the dependencies one after another, each awaited before the next starts. A null container
// does not stop the loop; a cancelled token does, without an exception, so callers test the token
// themselves.
Engine::Task<> AssetsBundleLoaderBridge::LoadDependenciesBundleAsync(std::string bundleName,
                                                                     Engine::CancellationToken token) {
    const std::vector<std::string>* deps = Dependencies(bundleName);
    if (!deps)
        co_return;
    const std::vector<std::string> list = *deps; // the manifest may change while we wait
    for (const std::string& d : list) {
        if (token.IsCancellationRequested())
            co_return;
        Engine::Task<ContainerPtr> dep = GetAssetBundleAsync(d, token);
        co_await dep;
    }
}

// Closes the containers but passes false, so objects already loaded from them stay. Clearing the
// pending table does not stop the loads behind it.
void AssetsBundleLoaderBridge::ClearBundles() {
    for (auto& [name, c] : _assetBundleDic)
        if (c)
            c->Unload(false);
    ForgetContainers();
    _assetBundleAsyncLoadTask.clear();
}

// Passes true, so the objects loaded from the containers go as well. Pending loads stay listed
// here, unlike in ClearBundles.
void AssetsBundleLoaderBridge::UnloadAll() {
    for (auto& [name, c] : _assetBundleDic)
        if (c)
            c->Unload(true);
    ForgetContainers();
}

// Closes one container, found in any letter case; an unknown name does nothing, and its
// dependencies stay open. The entry is erased last because ReleaseScenes still reads the
// container's scene list.
void AssetsBundleLoaderBridge::UnloadAssetBundle(const std::string& name, bool unloadAllLoadedObjects) {
    const std::string lower = StrToLower(name);
    auto it = _assetBundleDic.find(lower);
    if (it == _assetBundleDic.end())
        return;
    if (it->second) {
        it->second->Unload(unloadAllLoadedObjects);
        ReleaseScenes(*it->second);
    }
    _assetBundleDic.erase(it);
}

// ---- assets ----

std::vector<Engine::Object*> AssetsBundleLoaderBridge::AllOf(const ContainerPtr& container) {
    std::vector<Engine::Object*> out;
    // Each entry has its own error text, which is dropped: an entry that fails to load does not
    // stop the others.
    for (const auto& e : container->entries()) {
        std::string error;
        for (Engine::Asset* a : container->LoadAll(e.name, error))
            out.push_back(a);
    }
    return out;
}

// With "Assets/UI/Main.prefab" the asset is "main", and the container is whatever the manifests
// map it to, or "main" itself. Dependencies are opened before the container that needs them. Null
// also comes back while the container is still loading asynchronously.
Engine::Object* AssetsBundleLoaderBridge::LoadAsset(const std::string& path) {
    const std::string asset = GetABName(path);
    const std::string bundle = GetBundleName(asset);
    LoadDependenciesBundle(bundle);
    if (asset.empty())
        return nullptr;
    ContainerPtr c = GetAssetBundle(bundle);
    if (!c)
        return nullptr;
    std::string error;
    // The error text stays here, so a failure inside an open container is not sent to
    // OnAssetLoadError.
    return c->LoadAsset(asset, error);
}

// Opening the container is all the work: RegisterScenes then makes its scenes known to the
// SceneManager. Nothing is returned, so a failure shows only through the error report.
void AssetsBundleLoaderBridge::LoadSceneAsset(const std::string& path) {
    const std::string bundle = GetBundleName(GetABName(path));
    LoadDependenciesBundle(bundle);
    if (!bundle.empty())
        GetAssetBundle(bundle);
}

std::vector<Engine::Object*> AssetsBundleLoaderBridge::LoadAllAssets(const std::string& path) {
    const std::string bundle = GetBundleName(GetABName(path));
    LoadDependenciesBundle(bundle);
    ContainerPtr c = bundle.empty() ? nullptr : GetAssetBundle(bundle);
    return c ? AllOf(c) : std::vector<Engine::Object*>{};
}

// Single objects are not released by this back end; they go with their container, when it is
// unloaded with true.
void AssetsBundleLoaderBridge::UnloadAsset(Engine::Object*) {}

namespace {
// The asset load of a container: decoded on the main thread in a later frame.
Engine::Task<Engine::Object*> LoadFrom(AssetsBundleLoaderBridge::ContainerPtr c, std::string asset,
                                       Engine::CancellationToken token) {
    // The container is held by value in this coroutine, so it stays alive through the frame even
    // if the dictionary drops it. A cancelled wait ends in null.
    Engine::Task<> frame = Engine::Tasks::NextFrame(token);
    try {
        co_await frame;
    } catch (const Engine::OperationCanceledException&) {
        co_return nullptr;
    }
    std::string error;
    co_return c->LoadAsset(asset, error);
}
} // namespace

Engine::Task<Engine::Object*> AssetsBundleLoaderBridge::AsyncLoadAsset(std::string path,
                                                                       Engine::CancellationToken token) {
    const std::string asset = GetABName(path);
    const std::string bundle = GetBundleName(asset);
    if (bundle.empty())
        co_return nullptr;
    Engine::Task<> deps = LoadDependenciesBundleAsync(bundle, token);
    co_await deps;
    // The dependency loader returns normally when cancelled, so the token is tested here before
    // another container is opened.
    if (token.IsCancellationRequested())
        co_return nullptr;
    Engine::Task<ContainerPtr> container = GetAssetBundleAsync(bundle, token);
    ContainerPtr c = co_await container;
    if (!c)
        co_return nullptr;
    Engine::Task<Engine::Object*> load = LoadFrom(c, asset, token);
    co_return co_await load;
}

Engine::Task<std::optional<std::vector<Engine::Object*>>>
AssetsBundleLoaderBridge::AsyncLoadAssets(std::vector<std::string> paths, Engine::CancellationToken token) {
    std::vector<std::string> assets(paths.size());
    std::vector<std::string> bundles(paths.size());
    // All names are resolved before the first wait, so the whole batch uses one state of the
    // manifests.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        assets[i] = GetABName(paths[i]);
        bundles[i] = GetBundleName(assets[i]);
    }
    std::vector<Engine::Task<Engine::Object*>> requests;
    requests.reserve(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // One path without a container name gives up the whole batch.
        if (bundles[i].empty())
            co_return std::nullopt;
        Engine::Task<> deps = LoadDependenciesBundleAsync(bundles[i], token);
        co_await deps;
        Engine::Task<ContainerPtr> container = GetAssetBundleAsync(bundles[i], token);
        ContainerPtr c = co_await container;
        // A missing container ends the batch with an exception, while a single asset that fails to
        // decode only leaves a null in its place.
        if (!c)
            throw std::runtime_error("AsyncLoadAssets: container \"" + bundles[i] + "\" is missing");
        // The decode starts here and is not awaited, so it can overlap with opening the next
        // container.
        requests.push_back(LoadFrom(c, assets[i], token));
    }
    Engine::Task<> all = Engine::Tasks::WaitUntil([&requests] {
        for (const auto& r : requests)
            if (!r.IsCompleted())
                return false;
        return true;
    });
    co_await all;
    std::vector<Engine::Object*> out;
    out.reserve(requests.size());
    // Requests were added in path order, so result number i belongs to path number i.
    for (const auto& r : requests)
        out.push_back(r.IsCompletedSuccessfully() ? r.Result() : nullptr);
    co_return out;
}

Engine::Task<std::vector<Engine::Object*>>
AssetsBundleLoaderBridge::AsyncLoadAllAssets(std::string path, Engine::CancellationToken token) {
    const std::string bundle = GetBundleName(GetABName(path));
    Engine::Task<> deps = LoadDependenciesBundleAsync(bundle, token);
    co_await deps;
    if (bundle.empty())
        co_return std::vector<Engine::Object*>{};
    Engine::Task<ContainerPtr> container = GetAssetBundleAsync(bundle, token);
    ContainerPtr c = co_await container;
    // This throws where the synchronous LoadAllAssets gives an empty list.
    if (!c)
        throw std::runtime_error("AsyncLoadAllAssets: container \"" + bundle + "\" is missing");
    // A cancellation during this frame is not caught, so it reaches the caller as an exception,
    // unlike in LoadFrom.
    Engine::Task<> frame = Engine::Tasks::NextFrame(token);
    co_await frame;
    co_return AllOf(c);
}

// Closes everything and forgets the lists too. The file lists become empty ones, so no container
// can be located until LoadFileLists or Init has run again.
void AssetsBundleLoaderBridge::ForgetAll() {
    ClearBundles();
    _manifest.reset();
    _packsManifest.reset();
    _fileList.emplace();
    _packsFileList.emplace();
}

// For a type other than All nothing is unloaded, and the call is just the pause.
Engine::Task<> AssetsBundleLoaderBridge::AsyncUnloadAllAssets(UnloadType type, Engine::CancellationToken token) {
    if (type == UnloadType::All)
        ForgetAll();
    Engine::Task<> wait = Engine::Tasks::Delay(kStepWait, token);
    co_await wait;
}

Engine::Routine AssetsBundleLoaderBridge::IEUnloadAllAssets(UnloadType type) {
    if (type == UnloadType::All)
        ForgetAll();
    co_await Engine::WaitForSeconds{kStepWait};
}

// Looks only at the lists: true means that a row names the container, not that its file is on disk
// or that the asset is inside it. Nothing is opened, so it is cheap to call.
bool AssetsBundleLoaderBridge::CheckAssetExist(const std::string& path) {
    const std::string bundle = GetBundleName(GetABName(path));
    return !bundle.empty() && GetBundleInfo(bundle) != nullptr;
}

} // namespace Velmo::Resources
