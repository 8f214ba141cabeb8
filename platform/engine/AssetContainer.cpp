/*
 * Opens a zip archive held in memory, checks its JSON index, and turns the entries it names into
 * engine assets on request. Opening reads the index, confirms that the named entries exist, and
 * only then lists the container among the open ones. Loading goes from a name to its index entry
 * to earlier results, and decodes bytes when those are gone or incomplete. The list of open
 * containers is shared and locked; references that name a container are looked up there, so a load
 * can recurse into others. The engine owns what is loaded, while a container holds only refs.
 */
#include "platform/engine/AssetContainer.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>
#include <zip.h>
#include <zlib.h>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/StoredAssets.h"
#include "platform/engine/TextAssetObject.h"
#include "platform/engine/Texture2D.h"

namespace Engine {

struct AssetContainer::Archive {
    std::vector<std::uint8_t> bytes; // zip reads from these; kept alive with it
    zip_t* zip = nullptr;
    // The destructor body runs before the members are destroyed, so libzip lets go of the buffer
    // while the bytes still exist. The archive is discarded, not closed, since it was opened
    // read-only and has nothing to write back.
    ~Archive() {
        if (zip)
            zip_discard(zip);
    }
};

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Returns false at the first bad claim, with the outputs possibly half filled, so the caller must
// drop the container then. Assets and scenes are optional lists; version and name are required.
bool ParseIndex(const std::string& text, std::string& name, int& version, std::vector<AssetContainer::Entry>& entries,
                std::vector<std::string>& scenes, std::string& error) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "container.json is not a JSON object";
        return false;
    }
    if (!j.contains("version") || !j["version"].is_number_integer() || !j.contains("name") || !j["name"].is_string()) {
        error = "container.json has no version or name";
        return false;
    }
    version = j["version"].get<int>();
    name = j["name"].get<std::string>();
    std::set<std::string> names;
    if (j.contains("assets")) {
        if (!j["assets"].is_array()) {
            error = "container.json: assets is not a list";
            return false;
        }
        for (const auto& a : j["assets"]) {
            if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || !a.contains("kind") ||
                !a["kind"].is_string() || !a.contains("entry") || !a["entry"].is_string()) {
                error = "container.json: an asset without name, kind or entry";
                return false;
            }
            AssetContainer::Entry e{
                Lower(a["name"].get<std::string>()), a["kind"].get<std::string>(), a["entry"].get<std::string>(), {}};
            std::string why;
            if (!Files::IsValidName(e.entry, Files::NameForm::RelativePath, &why)) {
                error = "container.json: bad entry name \"" + e.entry + "\": " + why;
                return false;
            }
            // The name is already lower case here, so "UI/Bg" after "ui/bg" counts as a duplicate
            // and refuses the index.
            if (e.name.empty() || !names.insert(e.name).second) {
                error = "container.json: empty or duplicated asset name \"" + e.name + "\"";
                return false;
            }
            if (a.contains("sprites")) {
                if (!a["sprites"].is_array()) {
                    error = "container.json: sprites of \"" + e.name + "\" is not a list";
                    return false;
                }
                for (const auto& s : a["sprites"]) {
                    AssetContainer::SpriteRect r;
                    // A missing key, a wrong type or an element that is no object throws, and one
                    // handler turns them all into the message. px and py may be left out and
                    // become 0.5. Whether the rectangle fits is left to LoadAll, because the
                    // texture's size is unknown until it is decoded.
                    try {
                        r.name = s.at("name").get<std::string>();
                        r.x = s.at("x").get<int>();
                        r.y = s.at("y").get<int>();
                        r.w = s.at("w").get<int>();
                        r.h = s.at("h").get<int>();
                        r.px = s.value("px", 0.5f);
                        r.py = s.value("py", 0.5f);
                    } catch (const nlohmann::json::exception&) {
                        error = "container.json: a bad sprite of \"" + e.name + "\"";
                        return false;
                    }
                    e.sprites.push_back(std::move(r));
                }
            }
            entries.push_back(std::move(e));
        }
    }
    if (j.contains("scenes")) {
        if (!j["scenes"].is_array()) {
            error = "container.json: scenes is not a list";
            return false;
        }
        for (const auto& s : j["scenes"]) {
            if (!s.is_string()) {
                error = "container.json: a scene that is not a name";
                return false;
            }
            scenes.push_back(s.get<std::string>());
        }
    }
    return true;
}

// The open containers by name, for references across containers. Containers open on
// workers too, so under a lock; a name opened twice lists both (the later first).
std::mutex& OpenLock() {
    static std::mutex m;
    return m;
}

std::map<std::string, std::vector<const AssetContainer*>>& OpenContainers() {
    static std::map<std::string, std::vector<const AssetContainer*>> open;
    return open;
}

} // namespace

// Runs also for a container that failed to open and was never listed. If it had parsed a name
// another open container uses, std::erase finds no match and that list stays as it is. Empty lists
// are removed because FindOpen takes front() without checking.
AssetContainer::~AssetContainer() {
    std::lock_guard lock(OpenLock());
    auto it = OpenContainers().find(Lower(name_));
    if (it == OpenContainers().end())
        return;
    std::erase(it->second, this);
    if (it->second.empty())
        OpenContainers().erase(it);
}

AssetContainer* AssetContainer::FindOpen(const std::string& name) {
    std::lock_guard lock(OpenLock());
    auto it = OpenContainers().find(Lower(name));
    return it == OpenContainers().end() ? nullptr : const_cast<AssetContainer*>(it->second.front());
}

Asset* AssetContainer::Resolve(const std::string& container, const std::string& assetName, std::string& error) {
    AssetContainer* holder = container.empty() ? this : FindOpen(container);
    if (!holder) {
        error = "container \"" + container + "\" is not loaded";
        return nullptr;
    }
    // loading_ holds the assets whose stored references are being resolved. If A refers to B and B
    // back to A, the inner request for A stops here with null instead of recursing without end.
    if (holder->loading_.count(Lower(assetName))) {
        error = "the reference leads back to an asset being loaded";
        return nullptr;
    }
    return holder->LoadAsset(assetName, error);
}

std::unique_ptr<AssetContainer> AssetContainer::OpenFromFile(const std::filesystem::path& file,
                                                             std::uint32_t expectedCrc, std::string& error) {
    std::vector<std::uint8_t> bytes;
    try {
        // A container holds at most a few entries of the cap; the file read is
        // bounded the same way so a stray path cannot fill memory.
        bytes = Files::ReadGuardedBytes(file, 4 * kMaxEntryBytes);
    } catch (const FileError& e) {
        error = e.what();
        return nullptr;
    }
    return OpenFromMemory(std::move(bytes), expectedCrc, error);
}

std::unique_ptr<AssetContainer> AssetContainer::OpenFromMemory(std::vector<std::uint8_t> bytes,
                                                               std::uint32_t expectedCrc, std::string& error) {
    if (expectedCrc != 0) {
        const auto crc = static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
        if (crc != expectedCrc) {
            error = "container CRC mismatch";
            return nullptr;
        }
    }
    std::unique_ptr<AssetContainer> c(new AssetContainer());
    c->archive_ = std::make_unique<Archive>();
    // The bytes move to their final place before libzip gets a pointer to them. The source does
    // not copy the buffer, and the 0 passed below tells it not to free it, so the vector must not
    // be resized or freed while the archive is open.
    c->archive_->bytes = std::move(bytes);
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* src = zip_source_buffer_create(c->archive_->bytes.data(), c->archive_->bytes.size(), 0, &zerr);
    if (src)
        c->archive_->zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    // On success the archive owns the source. On failure it is still ours to free, and the message
    // has to be built before zip_error_fini clears zerr.
    if (!c->archive_->zip) {
        error = std::string("not a container: ") + zip_error_strerror(&zerr);
        if (src)
            zip_source_free(src);
        zip_error_fini(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);

    std::vector<std::uint8_t> index;
    zip_stat_t st;
    if (zip_stat(c->archive_->zip, "container.json", 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        error = "container has no container.json";
        return nullptr;
    }
    // ReadEntry would allow up to 256 MiB, so the index's own lower cap of 16 MiB has to be tested
    // before its bytes are read.
    if (st.size > kMaxIndexBytes) {
        error = "container.json too large";
        return nullptr;
    }
    if (!c->ReadEntry("container.json", index, error))
        return nullptr;
    if (!ParseIndex(std::string(index.begin(), index.end()), c->name_, c->version_, c->entries_, c->scenes_, error))
        return nullptr;
    for (const Entry& e : c->entries_) {
        if (zip_name_locate(c->archive_->zip, e.entry.c_str(), 0) < 0) {
            error = "container.json names a missing entry \"" + e.entry + "\"";
            return nullptr;
        }
    }
    {
        // Listed as the last step, so another thread's FindOpen cannot get a container that is
        // still being filled or is about to be refused. Insertion at the front makes the newest
        // one win.
        std::lock_guard lock(OpenLock());
        auto& named = OpenContainers()[Lower(c->name_)];
        named.insert(named.begin(), c.get());
    }
    return c;
}

// The claimed size is tested against the cap before it sizes the buffer. A failure before the read
// leaves out as it was, a damaged entry empties it, and an entry of zero bytes succeeds with out
// empty.
bool AssetContainer::ReadEntry(const std::string& entry, std::vector<std::uint8_t>& out, std::string& error) const {
    zip_stat_t st;
    if (zip_stat(archive_->zip, entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        error = "no entry \"" + entry + "\"";
        return false;
    }
    if (st.size > kMaxEntryBytes) {
        error = "entry \"" + entry + "\" larger than 256 MiB";
        return false;
    }
    zip_file_t* f = zip_fopen(archive_->zip, entry.c_str(), 0);
    if (!f) {
        error = "cannot open entry \"" + entry + "\": " + zip_strerror(archive_->zip);
        return false;
    }
    out.assign(static_cast<std::size_t>(st.size), 0);
    std::uint64_t got = 0;
    while (got < st.size) {
        const zip_int64_t n = zip_fread(f, out.data() + got, st.size - got);
        if (n <= 0)
            break;
        got += static_cast<std::uint64_t>(n);
    }
    // zip_fclose reports a CRC error of the entry.
    const int closeErr = zip_fclose(f);
    if (got != st.size || closeErr != 0) {
        error = "damaged entry \"" + entry + "\"";
        out.clear();
        return false;
    }
    return true;
}

const AssetContainer::Entry* AssetContainer::Find(const std::string& assetName) const {
    const std::string key = Lower(assetName);
    for (const Entry& e : entries_)
        if (e.name == key)
            return &e;
    return nullptr;
}

bool AssetContainer::Contains(const std::string& assetName) const {
    return Find(assetName) != nullptr;
}

std::vector<Asset*> AssetContainer::LoadAll(const std::string& assetName, std::string& error) {
    const Entry* e = Find(assetName);
    if (!e) {
        error = "no asset \"" + assetName + "\" in container " + name_;
        return {};
    }
    // Earlier results are returned as they are only while all of them are alive. If the texture of
    // a sheet is gone, the list is dropped and the entry decoded again; sprites still alive from
    // the old texture stay with their takers but are no longer tracked here.
    auto it = loaded_.find(e->name);
    if (it != loaded_.end()) {
        std::vector<Asset*> alive;
        for (const Ref<Asset>& r : it->second)
            if (Asset* a = r.Get())
                alive.push_back(a);
        if (!alive.empty() && alive.size() == it->second.size())
            return alive;
        // A sheet whose texture lives on (a sprite in use keeps it): cut again only the
        // sprites released, so the sheet stays one texture.
        auto* tex = dynamic_cast<Texture2D*>(it->second.front().Get());
        // A texture with 3 sprites has 4 refs: slot 0 is the texture, slot i + 1 is sprite i. If
        // only sprite 1 was released, slot 2 is filled again and the others are returned
        // unchanged, in the same order. The rectangles need no new check, since they passed
        // against this same texture when it was first loaded.
        if (tex && e->kind == "Texture2D" && it->second.size() == e->sprites.size() + 1) {
            std::vector<Asset*> out{tex};
            for (std::size_t i = 0; i < e->sprites.size(); ++i) {
                const SpriteRect& r = e->sprites[i];
                if (!it->second[i + 1].Get())
                    it->second[i + 1] = Asset::Adopt(
                        std::make_unique<Sprite>(r.name, tex, RectInt{r.x, r.y, r.w, r.h}, float2{r.px, r.py}));
                out.push_back(it->second[i + 1].Get());
            }
            return out;
        }
        loaded_.erase(it); // something was released: load again
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadEntry(e->entry, bytes, error))
        return {};
    std::vector<Asset*> out;
    if (e->kind == "Texture2D") {
        auto tex = Texture2D::Decode(e->name, bytes, error);
        if (!tex)
            return {};
        for (const SpriteRect& r : e->sprites) {
            // Subtracting from the texture's size avoids the overflow that x + w could have with
            // large index values. For width 64 and w 16, x may be at most 48. All sprites are
            // checked before the texture is adopted, so a refusal leaves nothing behind in the
            // engine.
            if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x > tex->width() - r.w || r.y > tex->height() - r.h) {
                error = "sprite \"" + r.name + "\" lies outside its texture";
                return {};
            }
        }
        Texture2D* t = Asset::Adopt(std::move(tex));
        out.push_back(t);
        for (const SpriteRect& r : e->sprites)
            out.push_back(
                Asset::Adopt(std::make_unique<Sprite>(r.name, t, RectInt{r.x, r.y, r.w, r.h}, float2{r.px, r.py})));
    } else if (e->kind == "AudioClip") {
        auto clip = AudioClip::Decode(e->name, bytes, error);
        if (!clip)
            return {};
        out.push_back(Asset::Adopt(std::move(clip)));
    } else if (e->kind == "TextAsset") {
        out.push_back(Asset::Adopt(std::make_unique<TextAssetObject>(
            e->name, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()))));
    } else if (StoredAssets::IsKind(e->kind)) {
        // References resolve among the containers loaded now (else none, warned).
        auto resolve = [this, e](const std::string& container, const std::string& asset) -> Asset* {
            // A reference that fails is only logged; its reason stays in why, so error is left for
            // failures of the asset itself.
            std::string why;
            Asset* found = Resolve(container, asset, why);
            if (!found)
                Debug::LogWarning("[AssetContainer] " + name_ + "/" + e->name + " refers to " +
                                  (container.empty() ? name_ : container) + "/" + asset + ", which gives none: " + why);
            return found;
        };
        auto resolveBuiltIn = [this, e](const std::string& path) -> Asset* {
            Asset* found = Resources::Load(path);
            if (!found)
                Debug::LogWarning("[AssetContainer] " + name_ + "/" + e->name + " refers to the built-in \"" + path +
                                  "\", which gives none");
            return found;
        };
        // Marked only around the read, because that is when resolve may come back to this asset.
        // The mark is removed before the result is tested, so an asset that failed can be tried
        // again.
        loading_.insert(e->name);
        auto asset = StoredAssets::Read(e->kind, e->name,
                                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                        error, resolve, resolveBuiltIn);
        loading_.erase(e->name);
        if (!asset)
            return {};
        out.push_back(Asset::Adopt(std::move(asset)));
    } else {
        error = "asset \"" + e->name + "\" has an unknown kind \"" + e->kind + "\"";
        return {};
    }
    // Reached only on success, so a failure is not remembered and the next call tries again. The
    // refs stored here do not keep the assets alive.
    auto& refs = loaded_[e->name];
    for (Asset* a : out)
        refs.emplace_back(a);
    return out;
}

Asset* AssetContainer::LoadAsset(const std::string& assetName, std::string& error) {
    auto all = LoadAll(assetName, error);
    return all.empty() ? nullptr : all.front();
}

// Goes through LoadAsset, so a texture with sprites adds just the texture. Kinds are compared
// exactly, with case.
std::vector<Asset*> AssetContainer::LoadAllOfKind(const std::string& kind) {
    std::vector<Asset*> out;
    for (const Entry& e : entries_) {
        if (e.kind != kind)
            continue;
        std::string error;
        if (Asset* a = LoadAsset(e.name, error))
            out.push_back(a);
        else
            Debug::LogWarning("[AssetContainer] " + name_ + ": " + error);
    }
    return out;
}

// Refs already released give null, which Release ignores. Without destroyTaken the old assets live
// on, and a later load of the same name makes a second copy beside them.
void AssetContainer::Unload(bool destroyTaken) {
    if (destroyTaken)
        for (auto& [name, refs] : loaded_)
            for (Ref<Asset>& r : refs)
                Asset::Release(r.Get());
    loaded_.clear();
}

} // namespace Engine
