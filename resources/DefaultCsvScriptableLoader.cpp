/*
 * Turns a managed text asset into a table object in two steps, loading the text and then parsing
 * it.
 */
#include "resources/DefaultCsvScriptableLoader.h"

#include <exception>

#include "platform/engine/Debug.h"
#include "resources/Csv/detail/JoinPath.h"
#include "resources/detail/ManagedText.h"

namespace Velmo::Resources {

std::shared_ptr<CsvScriptable::CsvScriptableObject> DefaultCsvScriptableLoader::LoadCsvFile(const std::string& file) {
    const std::string path = Csv::detail::JoinPath(csvPath_.value_or(""), file);
    const std::optional<Engine::TextAsset> asset = detail::LoadManagedText(path, _useResourcesLoader);
    if (!asset)
        return nullptr;
    // Parse errors stop here, so callers get null for a refused asset as for an absent one; only
    // the refusal is logged.
    try {
        return CsvScriptable::CsvScriptableObject::FromJson(asset->text);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[CsvScriptable] The table asset " + path + " is refused: " + e.what());
        return nullptr;
    }
}

} // namespace Velmo::Resources
