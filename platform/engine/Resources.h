#pragma once

// Built-in resources: text assets under the content folder, named by a path
// without extension ("Internal/ResLanguage"). The file is looked up as given, then
// with the extensions .txt, .json, .bytes, .csv, .lua, .xml, in that order.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct TextAsset {
    std::string name; // last path segment, without extension
    std::string text; // the file's bytes
};

class Resources {
public:
    // The asset, or none when no file matches. A path that is absolute or that
    // climbs out of the content folder ("..") is refused with a warning.
    static std::optional<TextAsset> LoadText(std::string_view path);
    // Releases the assets nothing references. Headless nothing is cached, so only
    // the calls are counted.
    static void UnloadUnusedAssets();
    static int UnloadUnusedAssetsCount();
};

} // namespace Engine
