#pragma once

// Built-in resources: the assets under the content folder.
// Text (LoadText): named by a path without extension ("Internal/ResLanguage"); the
// file is looked up as given, then with the extensions .txt, .json, .bytes, .csv,
// .lua, .xml, in that order.
// Engine objects (Load, LoadAll, LoadAsync): a file is known by its path without its
// last extension, matched exactly: "ui/bg" finds "ui/bg.png", "ui/bg.png" finds
// nothing. The kind comes from the extension: .png .jpg .jpeg textures, .wav .ogg
// audio clips, the stored forms' extensions (StoredAssets: .mat materials, .asset
// data assets, ...); other files are no engine object. Each file is loaded once and shared
// while the asset lives.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Task.h"

namespace Engine {

class TextAssetObject;

struct TextAsset {
    std::string name; // last path segment, without extension
    std::string text; // the file's bytes
};

class Resources {
public:
    // The asset, or none when no file matches. A path that is absolute or that
    // climbs out of the content folder ("..") is refused with a warning.
    static std::optional<TextAsset> LoadText(std::string_view path);
    // The text at path as an engine object, or null. As engine objects are, it is
    // named without its extension: only the text extensions are tried, so "ui/bg.png"
    // is no text object. One object per path while it lives; main thread.
    static TextAssetObject* LoadTextObject(std::string_view path);

    // The object at path, or null when none (missing, refused path, no object kind);
    // a file that does not decode is null with a warning.
    static Asset* Load(std::string_view path);
    template <typename T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path));
    }
    // Every object at path (empty when none).
    static std::vector<Asset*> LoadAll(std::string_view path);
    // As Load, the file read on a worker; the result comes in a later frame.
    // Concurrent loads of one path share one read.
    static Task<Asset*> LoadAsync(std::string_view path);
    // Releases one loaded asset (every Ref to it reads as none).
    static void UnloadAsset(Asset* asset);
    // As UnloadUnusedAssets (at once); completes in the next frame.
    static Task<> UnloadUnusedAssetsAsync();
    // Releases the assets nothing refers to (AssetReferences): every Ref and script
    // handle to them reads as none; a later load of one loads it again.
    static void UnloadUnusedAssets();
    // Calls so far (tests).
    static int UnloadUnusedAssetsCount();
};

} // namespace Engine
