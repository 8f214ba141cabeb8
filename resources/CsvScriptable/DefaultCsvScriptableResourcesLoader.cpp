/*
 * Turns a file name into a table object by joining it to the configured folder, loading the text
 * and parsing it as JSON; parse errors become a null result.
 */
#include "resources/CsvScriptable/DefaultCsvScriptableResourcesLoader.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "resources/Csv/detail/JoinPath.h"

namespace Velmo::CsvScriptable {

std::shared_ptr<CsvScriptableObject> DefaultCsvScriptableResourcesLoader::LoadCsvFile(const std::string& file) {
    if (!csvPath_) {
        Engine::Debug::LogError("[CsvScriptable] No table asset folder set (SetPath) before loading " + file);
        return nullptr;
    }
    const std::string path = Csv::detail::JoinPath(*csvPath_, file);
    // Returns null without writing a log line here, unlike an unset folder or a refused asset.
    const auto asset = Engine::Resources::LoadText(path);
    if (!asset)
        return nullptr;
    try {
        return CsvScriptableObject::FromJson(asset->text);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[CsvScriptable] The table asset " + path + " is refused: " + e.what());
        return nullptr;
    }
}

} // namespace Velmo::CsvScriptable
