/*
 * Resolves the file name against csvPath_, which may be unset, and leaves the loading and manager
 * choice to LoadManagedText.
 */
#include "resources/DefaultCsvFileLoader.h"

#include "resources/Csv/detail/JoinPath.h"
#include "resources/detail/ManagedText.h"

namespace Velmo::Resources {

std::optional<Engine::TextAsset> DefaultCsvFileLoader::LoadCsvFile(const std::string& file) {
    return detail::LoadManagedText(Csv::detail::JoinPath(csvPath_.value_or(""), file), _useResourcesLoader);
}

} // namespace Velmo::Resources
