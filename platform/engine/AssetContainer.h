#pragma once

// An asset container: a zip archive holding an index "container.json" and the
// asset files it names. The index:
//   {"version": 1, "name": "ui",
//    "assets": [{"name": "ui/bg", "kind": "Texture2D", "entry": "ui/bg.png",
//                "sprites": [{"name": "a", "x": 0, "y": 0, "w": 8, "h": 8, "px": 0.5, "py": 0.5}]},
//               {"name": "sfx/hit", "kind": "AudioClip", "entry": "sfx/hit.wav"}],
//    "scenes": ["Main"]}
// Asset names are lower case and unique; entries are relative paths inside the
// archive. A container is outside input (downloaded): every claim of the index
// and the archive is checked before it is used, and a bad one refuses the whole
// container with a message.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"

namespace Engine {

class AssetContainer {
public:
    static constexpr std::uint64_t kMaxEntryBytes = 256ull * 1024 * 1024;
    static constexpr std::uint64_t kMaxIndexBytes = 16ull * 1024 * 1024;

    struct SpriteRect {
        std::string name;
        int x = 0, y = 0, w = 0, h = 0;
        float px = 0.5f, py = 0.5f;
    };
    struct Entry {
        std::string name; // lower case
        // "Texture2D", "AudioClip", "TextAsset" (the entry's bytes as they are), or a kind
        // of StoredAssets ("Material", "DataAsset", ...)
        std::string kind;
        std::string entry;
        std::vector<SpriteRect> sprites;
    };

    ~AssetContainer();
    AssetContainer(const AssetContainer&) = delete;
    AssetContainer& operator=(const AssetContainer&) = delete;

    // The container in bytes, or null with the reason in error. expectedCrc is the
    // CRC-32 of the bytes (0: not checked).
    static std::unique_ptr<AssetContainer> OpenFromMemory(std::vector<std::uint8_t> bytes, std::uint32_t expectedCrc,
                                                          std::string& error);
    // The container in a file (read through the engine's guarded read).
    static std::unique_ptr<AssetContainer> OpenFromFile(const std::filesystem::path& file, std::uint32_t expectedCrc,
                                                        std::string& error);

    const std::string& name() const { return name_; }
    int version() const { return version_; }
    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<std::string>& scenes() const { return scenes_; }
    bool Contains(const std::string& assetName) const;

    // The asset of that name (matched lower case), loaded once and shared; null with
    // the reason in error when missing or undecodable. For a texture with sprites
    // LoadAll gives the texture first, then its sprites in index order.
    Asset* LoadAsset(const std::string& assetName, std::string& error);
    std::vector<Asset*> LoadAll(const std::string& assetName, std::string& error);
    // Every asset of a kind, in index order (those that fail are left out, warned).
    std::vector<Asset*> LoadAllOfKind(const std::string& kind);

    // An open container of that name (the last opened), or null. References across
    // containers (a material's texture) resolve among these, so load order shows.
    static AssetContainer* FindOpen(const std::string& name);
    // The asset of a reference: in the named open container ("" for this one); null
    // with the reason when that container is not open or lacks it.
    Asset* Resolve(const std::string& container, const std::string& assetName, std::string& error);

    // Forgets what was loaded; with destroyTaken the loaded assets are released too
    // (every Ref to them reads as none), else they stay with their takers.
    void Unload(bool destroyTaken);

    // The raw bytes of an entry (capped), or false with the reason.
    bool ReadEntry(const std::string& entry, std::vector<std::uint8_t>& out, std::string& error) const;

private:
    struct Archive;
    AssetContainer() = default;
    const Entry* Find(const std::string& assetName) const;

    std::unique_ptr<Archive> archive_;
    std::string name_;
    int version_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::string> scenes_;
    std::map<std::string, std::vector<Ref<Asset>>> loaded_;
    // Entries being read now: a reference back to one gives none, not a loop.
    std::set<std::string> loading_;
};

} // namespace Engine
