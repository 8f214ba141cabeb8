/*
 * Fetches a workbook's bytes as a text asset through the shared managed-text loader.
 */
#include "resources/Excel/DefaultExcelLoader.h"

#include "resources/detail/ManagedText.h"

namespace Velmo::Excel {

std::optional<Engine::TextAsset> DefaultExcelLoader::Load(const std::string& excelFilePath) {
    return Resources::detail::LoadManagedText(excelFilePath, false);
}

} // namespace Velmo::Excel
