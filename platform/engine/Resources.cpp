/*
 * Finds text files under the content folder and hands them out either as plain values or as shared
 * engine objects. Both ways go through FindText, which checks the path with SafeResourcePath
 * before looking at the disk. LoadText reads the file on every call; LoadTextObject keeps one
 * object per path until it is released.
 */
#include "platform/engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "platform/engine/AppPaths.h"
#include "platform/engine/AssetReferences.h"
#include "platform/engine/Debug.h"
#include "platform/engine/TextAssetObject.h"
#include "platform/engine/detail/ResourcePaths.h"

namespace Engine {

namespace detail {

bool SafeResourcePath(std::string_view path, const std::filesystem::path& rel) {
    // A backslash separates folders on Windows but is an ordinary character elsewhere, so it is
    // refused on every platform.
    bool safe = !path.empty() && !rel.is_absolute() && path.find('\\') == std::string_view::npos;
    // Compares whole parts: "a..b" passes, while "a/../b" is refused even though it would stay
    // inside the folder.
    for (const auto& part : rel)
        if (part == "..")
            safe = false;
    if (!safe)
        Debug::LogWarning("Resources.Load refused the path \"" + std::string(path) + "\"");
    return safe;
}

} // namespace detail

namespace {

// The text at path: the file as given (when asGiven), then with each text extension.
std::optional<TextAsset> FindText(std::string_view path, bool asGiven) {
    const std::filesystem::path rel{std::string(path)};
    if (!detail::SafeResourcePath(path, rel))
        return std::nullopt;
    const std::filesystem::path base = AppPaths::ContentPath() / rel;
    for (const char* ext : {"", ".txt", ".json", ".bytes", ".csv", ".lua", ".xml"}) {
        if (!asGiven && *ext == '\0')
            continue;
        std::filesystem::path file = base;
        // Appends instead of replacing an extension: "ui/a.b" becomes "ui/a.b.txt", not
        // "ui/a.txt".
        file += ext;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            continue;
        // Binary mode keeps line endings and other bytes as stored.
        std::ifstream in(file, std::ios::binary);
        if (!in)
            continue;
        std::ostringstream ss;
        ss << in.rdbuf();
        return TextAsset{rel.stem().string(), ss.str()};
    }
    return std::nullopt;
}

} // namespace

std::optional<TextAsset> Resources::LoadText(std::string_view path) {
    return FindText(path, true);
}

TextAssetObject* Resources::LoadTextObject(std::string_view path) {
    static std::map<std::string, Ref<TextAssetObject>, std::less<>> loaded;
    if (auto it = loaded.find(path); it != loaded.end()) {
        if (TextAssetObject* live = it->second.Get())
            return live;
        // The object was released. The dead entry has to go, as emplace below does not overwrite
        // an existing key.
        loaded.erase(it);
    }
    std::optional<TextAsset> text = FindText(path, false);
    if (!text)
        return nullptr;
    TextAssetObject* obj =
        Asset::Adopt(std::make_unique<TextAssetObject>(std::move(text->name), std::move(text->text)));
    loaded.emplace(std::string(path), obj);
    return obj;
}

namespace {
int gUnloads = 0;
}

void Resources::UnloadUnusedAssets() {
    ++gUnloads;
    AssetReferences::ReleaseUnused();
}

int Resources::UnloadUnusedAssetsCount() {
    return gUnloads;
}

} // namespace Engine
