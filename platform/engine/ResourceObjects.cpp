/*
 * Turns a resource path into one shared engine object: look in the cache, find the file, read its
 * bytes, decode by kind, and store the result in the cache. Load does this in one go, while
 * LoadAsync moves only the file read to a worker and shares a running read through Pending. Both
 * end in Decode, which is where objects enter the Loaded map. Failures are not remembered, so a
 * later call for the same path tries again. Stored assets can refer to other resources, so Decode
 * may call Load again from inside itself.
 */
#include "platform/engine/Resources.h"

// The built-in engine objects (textures, audio clips, the stored forms of StoredAssets):
// apart from the text loads, so a build without the image and audio libraries keeps those.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "platform/engine/AppPaths.h"
#include "platform/engine/AssetContainer.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/StoredAssets.h"
#include "platform/engine/Tasks.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/detail/ResourcePaths.h"

namespace Engine {

namespace {

using detail::SafeResourcePath;

enum class Kind { None, Texture, Audio, Stored };

Kind KindOf(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // Taken as unsigned char because tolower is undefined for negative values. Lowercasing makes
    // "BG.PNG" a texture too.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg")
        return Kind::Texture;
    if (ext == ".wav" || ext == ".ogg")
        return Kind::Audio;
    if (!StoredAssets::KindOfExtension(ext).empty())
        return Kind::Stored;
    return Kind::None;
}

// The object file whose name without its last extension is the path's last part;
// of several, the first by name.
std::optional<std::filesystem::path> FindObjectFile(std::string_view path) {
    // The path is checked before it touches the disk; one ending in a slash has no filename and
    // finds nothing.
    const std::filesystem::path rel{std::string(path)};
    if (!SafeResourcePath(path, rel) || !rel.has_filename())
        return std::nullopt;
    const std::filesystem::path dir = AppPaths::ContentPath() / rel.parent_path();
    const std::filesystem::path wanted = rel.filename();
    std::error_code ec;
    std::optional<std::filesystem::path> best;
    // With the error code a missing folder ends the loop at once and gives no result, where the
    // throwing form would raise an exception.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        // Only the last extension is taken off: "bg.v2" finds "bg.v2.png", while "bg.png" does not
        // find "bg.png", whose stem is "bg".
        if (!p.has_extension() || p.stem() != wanted || KindOf(p) == Kind::None)
            continue;
        std::error_code fec;
        if (!std::filesystem::is_regular_file(p, fec))
            continue;
        // Directory order is unspecified, so the smallest name is chosen to get the same file
        // everywhere: "bg.jpg" wins over "bg.png".
        if (!best || p.filename() < best->filename())
            best = p;
    }
    return best;
}

// Loaded objects by path: one shared load per file while the asset lives.
std::map<std::string, Ref<Asset>, std::less<>>& Loaded() {
    static std::map<std::string, Ref<Asset>, std::less<>> loaded;
    return loaded;
}
// Reads still running, by path, for later LoadAsync calls to join. ReadAndDecode removes its entry
// when the read ends, whether it worked or failed.
std::map<std::string, Task<Asset*>, std::less<>>& Pending() {
    static std::map<std::string, Task<Asset*>, std::less<>> pending;
    return pending;
}

// Null both for a path not loaded yet and for one whose asset has been released, as the Ref then
// reads as none; callers load again in either case.
Asset* Cached(std::string_view path) {
    auto it = Loaded().find(path);
    return it == Loaded().end() ? nullptr : it->second.Get();
}

// Returns the adopted object, or null after a warning. Callers check Cached first, since a success
// here replaces the entry for the path.
Asset* Decode(std::string_view path, const std::filesystem::path& file, const std::string& bytes) {
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const std::string name = file.stem().string();
    std::string error;
    Asset* asset = nullptr;
    const Kind kind = KindOf(file);
    if (kind == Kind::Texture)
        asset = Asset::Adopt(Texture2D::Decode(name, data, error));
    else if (kind == Kind::Audio)
        asset = Asset::Adopt(AudioClip::Decode(name, data, error));
    else {
        // A reference back to a file being read here gives none, not a loop.
        static std::set<std::string, std::less<>> reading;
        // If a refers to b and b refers back to a, the inner load of a is not in the cache yet and
        // arrives here while "a" is still in the set. It gets null, and b is finished without that
        // reference.
        if (reading.count(path)) {
            Debug::LogWarning("Resources.Load of \"" + std::string(path) +
                              "\" gives none: the reference leads back to an asset being loaded");
            return nullptr;
        }
        // References: the built-in resources' own by path, a container's among the loaded ones.
        auto resolve = [path](const std::string& container, const std::string& asset) -> Asset* {
            // This text stands for the case of an empty container name; the container branches put
            // their own reason in its place.
            std::string why = "no such built-in resource";
            Asset* found = nullptr;
            if (container.empty())
                found = Resources::Load(asset);
            else if (AssetContainer* c = AssetContainer::FindOpen(container))
                found = c->Resolve(container, asset, why);
            else
                why = "container \"" + container + "\" is not loaded";
            if (!found)
                Debug::LogWarning("Resources.Load of \"" + std::string(path) + "\" refers to " +
                                  (container.empty() ? "" : container + "/") + asset + ", which gives none: " + why);
            return found;
        };
        auto resolveBuiltIn = [&resolve](const std::string& p) { return resolve("", p); };
        const std::string key(path);
        // Must be in the set before Read, which may come back here through resolve, and out again
        // afterwards so that the path can be loaded anew.
        reading.insert(key);
        asset = Asset::Adopt(StoredAssets::Read(StoredAssets::KindOfExtension(file.extension().string()), name, bytes,
                                                error, resolve, resolveBuiltIn));
        reading.erase(key);
    }
    if (!asset) {
        Debug::LogWarning("Resources.Load of \"" + std::string(path) + "\" failed: " + error);
        return nullptr;
    }
    // Assignment rather than emplace: a released asset leaves its dead entry behind, and emplace
    // would keep that one.
    Loaded()[std::string(path)] = asset;
    return asset;
}

constexpr std::size_t kMaxObjectFile = 256u * 1024u * 1024u;

// Takes its arguments by value, because the coroutine goes on after the caller's strings may be
// gone.
Task<Asset*> ReadAndDecode(std::string path, std::filesystem::path file) {
    std::string bytes;
    try {
        // (Built apart from the co_await: GCC 12 mishandles temporaries inside one.)
        Task<std::string> read = Tasks::Run([file] { return Files::ReadGuarded(file, kMaxObjectFile); });
        bytes = co_await read;
    } catch (const std::exception& e) {
        Debug::LogWarning("Resources.Load of \"" + path + "\" failed: " + e.what());
        Pending().erase(path);
        co_return nullptr;
    }
    // Removed before decoding, so a path whose decode fails leaves no finished task behind for
    // later calls to join.
    Pending().erase(path);
    // Another load may have finished the same path meanwhile.
    if (Asset* done = Cached(path))
        co_return done;
    co_return Decode(path, file, bytes);
}

} // namespace

// Blocks the caller for the whole read and decode. It does not look at Pending: a running
// LoadAsync of the same path finds this result in the cache when its own read ends.
Asset* Resources::Load(std::string_view path) {
    if (Asset* cached = Cached(path))
        return cached;
    const auto file = FindObjectFile(path);
    if (!file)
        return nullptr;
    std::string bytes;
    try {
        bytes = Files::ReadGuarded(*file, kMaxObjectFile);
    } catch (const std::exception& e) {
        Debug::LogWarning("Resources.Load of \"" + std::string(path) + "\" failed: " + e.what());
        return nullptr;
    }
    return Decode(path, *file, bytes);
}

// Holds one element at most, since Load settles on a single file.
std::vector<Asset*> Resources::LoadAll(std::string_view path) {
    Asset* asset = Load(path);
    return asset ? std::vector<Asset*>{asset} : std::vector<Asset*>{};
}

Task<Asset*> Resources::LoadAsync(std::string_view path) {
    if (Asset* cached = Cached(path))
        co_return cached;
    if (auto it = Pending().find(path); it != Pending().end()) {
        // A copy of the task, because the map entry is erased when the read ends, while this
        // coroutine is still waiting.
        Task<Asset*> shared = it->second;
        co_return co_await shared;
    }
    const auto file = FindObjectFile(path);
    if (!file)
        co_return nullptr;
    std::string key(path);
    Task<Asset*> load = ReadAndDecode(key, *file);
    // A load that has already completed has also done its erase; storing it now would leave an
    // entry that nothing removes.
    if (!load.IsCompleted())
        Pending()[key] = load;
    co_return co_await load;
}

// The Loaded entry stays, but its Ref reads as none, so the next Load reads the file again.
void Resources::UnloadAsset(Asset* asset) {
    Asset::Release(asset);
}

// An ordinary function, not a coroutine: the unload has happened by the time it returns, even if
// the task is never awaited.
Task<> Resources::UnloadUnusedAssetsAsync() {
    UnloadUnusedAssets();
    return Tasks::NextFrame();
}

} // namespace Engine
