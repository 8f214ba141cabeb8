/*
 * Finds the table asset of a row type and can hold one per type for later calls. A request is met
 * from the held map, from JSON text or from the file source; refused text or an asset that is not
 * found gives a log line and null. The map and the file source are static, so all callers share
 * them.
 */
#include "resources/CsvScriptable/CsvScriptableLoader.h"

#include "resources/CsvScriptable/DefaultCsvScriptableResourcesLoader.h"

namespace Velmo::CsvScriptable {

namespace {
// Returned by reference so that SetCsvFileLoader can replace the source; the default one is
// created on first use.
std::shared_ptr<ICsvScriptableFileLoader>& FileLoader() {
    static std::shared_ptr<ICsvScriptableFileLoader> loader = std::make_shared<DefaultCsvScriptableResourcesLoader>();
    return loader;
}
} // namespace

std::shared_ptr<ICsvScriptableFileLoader> CsvScriptableLoader::CsvFileLoader() {
    return FileLoader();
}
// Null is accepted: SetPath then does nothing, and loads by name log an error and return null.
void CsvScriptableLoader::SetCsvFileLoader(std::shared_ptr<ICsvScriptableFileLoader> loader) {
    FileLoader() = std::move(loader);
}

void CsvScriptableLoader::SetPath(std::string path) {
    if (auto loader = FileLoader())
        loader->SetCsvPath(std::move(path));
}

void CsvScriptableLoader::Clear() {
    Map().clear();
}

std::unordered_map<std::type_index, std::shared_ptr<CsvScriptableObject>>& CsvScriptableLoader::Map() {
    static std::unordered_map<std::type_index, std::shared_ptr<CsvScriptableObject>> map;
    return map;
}

std::shared_ptr<CsvScriptableObject> CsvScriptableLoader::LoadAsset(std::type_index type, const std::string& simpleName,
                                                                    std::optional<std::string_view> text, bool save) {
    auto& map = Map();
    const bool noText = !text || text->empty();
    // An entry may be null, since ImportObj stores whatever it is given; such an entry is loaded
    // again.
    if (save && noText)
        if (const auto it = map.find(type); it != map.end() && it->second)
            return it->second;
    std::shared_ptr<CsvScriptableObject> asset;
    if (noText) {
        const std::string file = simpleName + "_SA";
        auto loader = FileLoader();
        asset = loader ? loader->LoadCsvFile(file) : nullptr;
        if (!asset)
            Engine::Debug::LogError("[CsvScriptable] Table asset not found: " + file);
    } else {
        try {
            asset = CsvScriptableObject::FromJson(*text);
        } catch (const std::exception& e) {
            Engine::Debug::LogError("[CsvScriptable] The table asset text of " + simpleName +
                                    " is refused: " + e.what());
        }
    }
    if (save && asset)
        map[type] = asset;
    return asset;
}

} // namespace Velmo::CsvScriptable
