/*
 * Joins the stored folder with the table name and loads that text, caching nothing itself.
 */
#include "resources/Csv/DefaultCsvResourcesLoader.h"

#include "platform/engine/Debug.h"
#include "resources/Csv/detail/JoinPath.h"

namespace Velmo::Csv {

std::optional<Engine::TextAsset> DefaultCsvResourcesLoader::LoadCsvFile(const std::string& file) {
    // An empty path counts as set and goes on to JoinPath.
    if (!csvPath_) {
        Engine::Debug::LogError("[Csv] No table folder set (SetPath) before loading " + file);
        return std::nullopt;
    }
    return Engine::Resources::LoadText(detail::JoinPath(*csvPath_, file));
}

} // namespace Velmo::Csv
