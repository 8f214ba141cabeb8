#pragma once

// Workbooks through the asset containers' resource manager: Load gives the text
// asset at the path (its bytes are the workbook file), uncached, or none.

#include "resources/Excel/IExcelLoader.h"

namespace Velmo::Excel {

class DefaultExcelLoader : public IExcelLoader {
public:
    std::optional<Engine::TextAsset> Load(const std::string& excelFilePath) override;
};

} // namespace Velmo::Excel
